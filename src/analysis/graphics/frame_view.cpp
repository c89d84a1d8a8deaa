// The frame view.
#include "analysis/graphics/frame_view.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "analysis/graphics/graphics_settings.h"
#include "analysis/report_format.h"
#include "analysis/report_texts.h"
#include "common/dof_numbers.h"
#include "platform/cp866.h"
#include "platform/graph/graph.h"
#include "platform/keys.h"
#include "textui/text_windows.h"

namespace tav {

namespace {

constexpr double kPixelMin = -32768, kPixelMax = 32767;
constexpr double kHuge = 1e30;
using text::kPreviewKeys;

int previewStep = 20;  // kept between uses

double Scale() { return Settings().UserScale * Fit().FitScale; }

// Lines are cut a little outside the screen: what lies beyond it is never seen, and a far
// end would cost thousands of clipped pixels.
constexpr double kClipMargin = 8;

// Liang-Barsky: cuts the segment to the box around the screen; false when nothing of it
// lies inside.
bool ClipSegment(double& x1, double& y1, double& x2, double& y2) {
  const double left = -kClipMargin, top = -kClipMargin;
  const double right = GetMaxX() + kClipMargin, bottom = GetMaxY() + kClipMargin;
  double t0 = 0, t1 = 1;
  const double dx = x2 - x1, dy = y2 - y1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1 - left, right - x1, y1 - top, bottom - y1};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  const double ax = x1, ay = y1;
  x1 = ax + t0 * dx;
  y1 = ay + t0 * dy;
  x2 = ax + t1 * dx;
  y2 = ay + t1 * dy;
  return true;
}

// Within the box that ClipSegment cuts to (false for NaN).
bool InsideClipBox(double x, double y) {
  return x >= -kClipMargin && x <= kGraphWidth - 1 + kClipMargin && y >= -kClipMargin &&
         y <= kGraphHeight - 1 + kClipMargin;
}

// Force arrow kinds 1 (+X), 2 (-X), 3 (+Y), 4 (-Y) with the tip at the node: a 26-pixel shaft
// and a closed head 12 pixels long and 6 wide.
constexpr FigureLine kForceArrows[4][4] = {
    {{0, 0, -26, 0}, {0, 0, -12, -3}, {0, 0, -12, 3}, {-12, -3, -12, 3}},
    {{0, 0, 26, 0}, {0, 0, 12, -3}, {0, 0, 12, 3}, {12, -3, 12, 3}},
    {{0, 0, 0, 26}, {0, 0, -3, 12}, {0, 0, 3, 12}, {-3, 12, 3, 12}},
    {{0, 0, 0, -26}, {0, 0, -3, -12}, {0, 0, 3, -12}, {-3, -12, 3, -12}},
};

void ForceArrow(int kind, int x, int y) {
  if (kind >= 1 && kind <= 4) DrawFigure(kForceArrows[kind - 1], x, y);
}

// Moment symbol kinds 1 (counter-clockwise) and 2 (clockwise): a bar of 40 pixels, an arm of
// 14 at each end and at the arm's free end a closed head 9 long and 6 wide.
constexpr FigureLine kMomentSymbols[2][9] = {
    {{0, -20, 0, 20},
     {-14, -20, 0, -20}, {-14, -20, -5, -23}, {-14, -20, -5, -17}, {-5, -23, -5, -17},
     {0, 20, 14, 20}, {14, 20, 5, 17}, {14, 20, 5, 23}, {5, 17, 5, 23}},
    {{0, -20, 0, 20},
     {0, -20, 14, -20}, {14, -20, 5, -23}, {14, -20, 5, -17}, {5, -23, 5, -17},
     {-14, 20, 0, 20}, {-14, 20, -5, 17}, {-14, 20, -5, 23}, {-5, 17, -5, 23}},
};

void MomentSymbol(int kind, int x, int y) { DrawFigure(kMomentSymbols[kind == 1 ? 0 : 1], x, y); }

void LoadLabel(int x, int y, int dx, int dy, std::string_view prefix, double value) {
  if (Settings().SettingsLoaded) OutTextXY(x + dx, y + dy, std::string(prefix) + LoadValueText(value));
}

// The row of the preview's key help, in the preview's font.
int HelpRow() { return GetMaxY() - TextHeight("WH") - 10; }

// The Rectangle from (x - 2, y - 2) to (x + 2, y + 2), its sides in the order Rectangle draws them.
constexpr FigureLine kNodeSquare[] = {{-2, -2, 2, -2}, {2, -2, 2, 2}, {2, 2, -2, 2}, {-2, 2, -2, -2}};

void NodeSquare(const AnalysisModel& model, int n) {
  DrawFigure(kNodeSquare, ScreenX(model.nodeX[n].ToDouble()), ScreenY(model.nodeY[n].ToDouble()));
}

}  // namespace

FrameFit& Fit() {
  static FrameFit fit;
  return fit;
}

int RoundPixel(double v) {
  // Most positions are whole pixels already: they round to themselves.
  if (v >= kPixelMin && v <= kPixelMax) {
    const int whole = static_cast<int>(v);
    if (whole == v) return whole;
  }
  if (std::isnan(v)) return 0;
  return static_cast<int>(std::round(std::clamp(v, kPixelMin, kPixelMax)));
}

void FitFrame(const AnalysisModel& model) {
  double xMin = kHuge, yMin = kHuge, xMax = -kHuge, yMax = -kHuge;
  for (int n = 1; n <= model.nn && n <= kMaxNodes; ++n) {
    xMin = std::min<double>(xMin, model.nodeX[n].ToDouble());
    xMax = std::max<double>(xMax, model.nodeX[n].ToDouble());
    yMin = std::min<double>(yMin, model.nodeY[n].ToDouble());
    yMax = std::max<double>(yMax, model.nodeY[n].ToDouble());
  }
  const GraphicsSettings& s = Settings();
  const double sx = xMax == xMin ? kHuge : (GetMaxX() - 2 * s.MarginX) / (xMax - xMin);
  const double sy = yMax == yMin ? kHuge : (GetMaxY() - 2 * s.MarginY) / (yMax - yMin);
  FrameFit& fit = Fit();
  fit.Xmin = xMin;
  fit.Ymax = yMax;
  fit.FitScale = std::min(sx, sy);
}

// The product is rounded first, as the mapping says, then the margins and offsets added.
double ScreenXf(double x) {
  const GraphicsSettings& s = Settings();
  return std::round(Scale() * (x - Fit().Xmin)) + s.MarginX + s.FrameOffsetX;
}

double ScreenYf(double y) {
  const GraphicsSettings& s = Settings();
  return std::round(Scale() * (Fit().Ymax - y)) + s.MarginY + s.FrameOffsetY;
}

int ScreenX(double x) { return RoundPixel(ScreenXf(x)); }
int ScreenY(double y) { return RoundPixel(ScreenYf(y)); }

void ClippedLine(double x1, double y1, double x2, double y2) {
  if (InsideClipBox(x1, y1) && InsideClipBox(x2, y2)) {
    // Nothing to cut: the clipping would give t0 = 0 and t1 = 1, and these ends.
    Line(RoundPixel(x1), RoundPixel(y1), RoundPixel(x1 + (x2 - x1)), RoundPixel(y1 + (y2 - y1)));
    return;
  }
  if (std::isnan(x1) || std::isnan(y1) || std::isnan(x2) || std::isnan(y2)) return;
  if (!ClipSegment(x1, y1, x2, y2)) return;
  Line(RoundPixel(x1), RoundPixel(y1), RoundPixel(x2), RoundPixel(y2));
}

void ModelLine(double x1, double y1, double x2, double y2) {
  ClippedLine(ScreenXf(x1), ScreenYf(y1), ScreenXf(x2), ScreenYf(y2));
}

std::string NumberText(int n) { return std::to_string(n); }

std::string LoadValueText(double value) { return FormatFixed(std::fabs(value), 0, 1); }

void DrawSupports(const AnalysisModel& model) {
  for (int p = 1; p <= model.prescribedCount && p <= kMaxPrescribed; ++p) {
    const int d = model.prescribedDof[p];
    const int n = (d - 1) / 3 + 1;
    if (n < 1 || n > kMaxNodes) continue;
    const int x = ScreenX(model.nodeX[n].ToDouble()), y = ScreenY(model.nodeY[n].ToDouble());
    switch (d % 3) {
      case 1:
        Circle(x, y, 3); Line(x + 3, y, x + 6, y); Circle(x + 9, y, 3);
        Line(x + 12, y + 3, x + 12, y - 3); Line(x + 14, y + 3, x + 14, y - 3);
        break;
      case 2:
        Circle(x, y, 3); Line(x, y + 3, x, y + 6); Circle(x, y + 9, 3);
        Line(x + 3, y + 12, x - 3, y + 12); Line(x + 3, y + 14, x - 3, y + 14);
        break;
      default:
        for (int j = 1; j <= 6; ++j) {
          const int m = 3 * j;
          Line(x - 9, y + 9 - m, x - 9 + m, y + 9);
          Line(x - 9 + m, y - 9, x + 9, y + 9 - m);
        }
        Rectangle(x - 9, y - 9, x + 9, y + 9);
        break;
    }
  }
}

void DrawHinges(const AnalysisModel& model, ElementType type, int ni, int nj) {
  if (!HingedAtNj(type)) return;
  SetLineStyle(bgi::SolidLn, 0, bgi::ThickWidth);
  Circle(ScreenX(model.nodeX[nj].ToDouble()), ScreenY(model.nodeY[nj].ToDouble()), 2);
  if (HingedAtNi(type))
    Circle(ScreenX(model.nodeX[ni].ToDouble()), ScreenY(model.nodeY[ni].ToDouble()), 2);
  SetLineStyle(bgi::SolidLn, 0, bgi::NormWidth);
}

void DrawNodalLoads(const AnalysisModel& model) {
  const GraphicsSettings& s = Settings();
  for (int n = 1; n <= model.nn && n <= kMaxNodes; ++n) {
    const int x = ScreenX(model.nodeX[n].ToDouble()), y = ScreenY(model.nodeY[n].ToDouble());
    const double px = model.nodalVector[DofNumber(n, kAlongX)].ToDouble(),
                 py = model.nodalVector[DofNumber(n, kAlongY)].ToDouble(),
                 mz = model.nodalVector[DofNumber(n, kRotation)].ToDouble();
    for (const auto& [value, negative, positive] :
         {std::tuple{px, 2, 1}, std::tuple{py, 4, 3}}) {
      if (std::fabs(value) <= 0.001) continue;
      ForceArrow(value < 0 ? negative : positive, x, y);
      LoadLabel(x, y, s.ForceLabelDX, s.ForceLabelDY, "P=", value);
    }
    if (std::fabs(mz) > 0.001) {
      MomentSymbol(mz > 0 ? 1 : 2, x, y);
      LoadLabel(x, y, s.MomentLabelDX, s.MomentLabelDY, "M=", mz);
    }
  }
}

void DrawDistributedLoad(const AnalysisModel& model, int e, double qy, double qx) {
  if (e < 1 || e > kMaxElements) return;
  double sign = 1;
  if (qy != 0) sign = qy < 0 ? -1 : 1;
  else if (qx < 0) sign = -1;
  const int ni = model.elemNi[e], nj = model.elemNj[e];
  const double length = model.elemLength[e].ToDouble();
  if (length == 0) return;
  const double c = (model.nodeX[nj].ToDouble() - model.nodeX[ni].ToDouble()) / length;
  const double s = (model.nodeY[nj].ToDouble() - model.nodeY[ni].ToDouble()) / length;
  // A spacing of 0 is taken as 1 pixel.
  const int spacing = std::max(1, Settings().LoadTickSpacing);
  const double ticks = std::clamp(Scale() * length / spacing, 2.0, 50.0);
  const int count = static_cast<int>(std::round(ticks));
  const double dx = std::round(12 * s * sign), dy = std::round(12 * c * sign);
  const double x1 = ScreenXf(model.nodeX[ni].ToDouble()), y1 = ScreenYf(model.nodeY[ni].ToDouble());
  const double x2 = ScreenXf(model.nodeX[nj].ToDouble()), y2 = ScreenYf(model.nodeY[nj].ToDouble());
  ClippedLine(x1 + dx, y1 + dy, x2 + dx, y2 + dy);
  ClippedLine(x1, y1, x1 + dx, y1 + dy);
  ClippedLine(x2, y2, x2 + dx, y2 + dy);
  // Whole pixels per tick, the division truncating towards zero.
  const double stepX = std::trunc((x2 - x1) / count), stepY = std::trunc((y2 - y1) / count);
  for (int i = 1; i < count; ++i) {
    const double x = x1 + i * stepX, y = y1 + i * stepY;
    ClippedLine(x, y, x + dx, y + dy);
  }
}

void DrawModel(const AnalysisModel& model) {
  const GraphicsSettings& s = Settings();
  for (int e = 1; e <= model.ne && e <= kMaxElements; ++e) {
    const int ni = model.elemNi[e], nj = model.elemNj[e];
    ModelLine(model.nodeX[ni].ToDouble(), model.nodeY[ni].ToDouble(), model.nodeX[nj].ToDouble(), model.nodeY[nj].ToDouble());
    NodeSquare(model, ni);
    if (e == model.ne) NodeSquare(model, nj);
  }
  for (int n = 1; n <= model.nn && n <= kMaxNodes; ++n)
    StatusText(ScreenX(model.nodeX[n].ToDouble()) + s.NodeLabelDX, ScreenY(model.nodeY[n].ToDouble()) + s.NodeLabelDY,
               NumberText(n), ColourOf(s.LineColor));
  DrawSupports(model);
  DrawNodalLoads(model);
}

void ModelPreview(const AnalysisModel& model) {
  GraphicsSettings& s = Settings();
  const int progressRow = GetMaxY() - 2 * TextHeight("H");  // in the user's font
  SetTextStyle(bgi::SmallFont, bgi::HorizDir, 5);
  ClearBar(1, progressRow, GetMaxX(), GetMaxY());
  KeyCode last = 0;
  // Enter draws the frame once more on a cleared viewport, with nothing changed: when the
  // picture on the screen was drawn so too (on a cleared viewport, clipped at it), it is the
  // picture the drawing would leave. Every drawing after the first begins so.
  bool drawnOnClear = ViewPortIsClear() && GetViewSettings().clip;
  for (;;) {
    DrawModel(model);
    OutTextXY(20, HelpRow(), kPreviewKeys);
    if (last == key::Enter) break;
    for (;;) {
      last = ReadKey();
      if (last == key::ShiftF1 || last == key::ShiftF2 || last == key::ShiftF3 ||
          last == key::ShiftF4 || last == key::AltMinus || last == key::AltEquals ||
          last == key::Enter || last == '+' || last == '=' || last == '-')
        break;
    }
    FlushKeys();
    Beep(4700, 2);
    if (last == key::Enter && drawnOnClear) {
      MoveTo(0, 0);  // where ClearViewPort leaves the current position
      break;
    }
    ClearViewPort();
    drawnOnClear = GetViewSettings().clip;
    switch (last) {
      case key::ShiftF1: s.FrameOffsetX -= previewStep; break;
      case key::ShiftF2: s.FrameOffsetY -= previewStep; break;
      case key::ShiftF3: s.FrameOffsetY += previewStep; break;
      case key::ShiftF4: s.FrameOffsetX += previewStep; break;
      case key::AltMinus: if (s.UserScale > 1e-6) s.UserScale *= 0.975; break;
      case key::AltEquals: if (s.UserScale < 1000) s.UserScale *= 1.025; break;
      case '-': previewStep = previewStep * 2 / 3 + 1; break;
      case '+':
      case '=': if (previewStep < 100) previewStep = previewStep * 3 / 2; break;
    }
  }
  ClearBar(20, HelpRow(), GetMaxX(), GetMaxY());
  UseUserFont();
}

}  // namespace tav
