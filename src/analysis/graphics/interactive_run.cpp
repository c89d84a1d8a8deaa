// The interactive hooks of the analysis run.
#include "analysis/graphics/interactive_run.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "analysis/band_matrix.h"
#include "analysis/graphics/diagram_choice.h"
#include "analysis/graphics/element_diagram.h"
#include "analysis/graphics/frame_view.h"
#include "analysis/graphics/graphics_settings.h"
#include "analysis/influence_lines.h"
#include "analysis/report_format.h"
#include "analysis/report_texts.h"
#include "platform/dos.h"
#include "platform/graph/graph.h"
#include "platform/graphics_hooks.h"
#include "platform/keys.h"
#include "textui/prompts.h"
#include "textui/text_windows.h"

namespace tav {

namespace {

constexpr unsigned char kMessageAttr = 27;  // light cyan on blue

bool reportComplete = false;  // the diagrams have begun

bool OpenFailed(const std::string& message, std::string& dataName) {
  SetTextAttribute(kMessageAttr);
  WriteAt(2, 24, message + std::string(text::kPressKey), kMessageAttr);
  WaitKey();
  Beep(4000, 10);
  return EditTextLine(text::kCorrectName, 24, 2, dataName, 20, kMessageAttr, kMessageAttr);
}

void MatrixTooLarge(const std::string& title, const std::vector<std::string>& lines) {
  SetTextAttribute(kMessageAttr);
  FramedWindow(5, 5, 75, 13, std::string_view(title).substr(0, 80));
  // One line per row from the window's top; the last row is written without a line end, so
  // that the window never scrolls.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    GotoXY(1, static_cast<int>(i) + 1);
    WriteText(lines[i]);
  }
  WaitKey();
  ClearCommandTail();
}

// A stop before graphics mode: the message on the text screen, then a key.
void StopBeforeGraphics(const std::string& message) {
  SetTextAttribute(kMessageAttr);
  WriteLine(message);
  WriteLine(text::kPressAnyKey);
  WaitKey();
  ClearCommandTail();
}

bool IsWindowClosed(const std::exception& e) { return dynamic_cast<const GraphWindowClosed*>(&e); }

// A message on the text screen after graphics mode, then a key.
void StopWithMessage(std::string_view message) {
  LeaveGraphics();
  WriteLine(message);
  WaitKey();
  ClearCommandTail();
}

const AnalysisModel* picturedModel = nullptr;

// F12 in the window: the picture on the screen as DATA/NAME-NNN.png, the first number not
// taken yet, with a click; a low tone when it cannot be written.
void SavePicture() {
  const GraphicsBackEnd* g = CurrentGraphicsBackEnd();
  if (!picturedModel || !g || !g->writeSnapshot) return;
  for (int n = 1; n <= 999; ++n) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "-%03d.png", n);
    const std::string host = HostPath(picturedModel->dataName + suffix);
    std::error_code error;
    if (std::filesystem::exists(host, error)) continue;
    if (g->writeSnapshot(host)) {
      Click();
      return;
    }
    break;
  }
  Beep(1000, 40);
}

int SetUp(AnalysisModel& model) {
  picturedModel = &model;
  SetPictureKeyHandler(SavePicture);
  const long bytes = 6L * model.equationCount * model.halfBandWidth;
  const int code = SetUpGraphics(bytes, FreeMemory() - kBandBlockBytes);
  if (code != kContinueRun) return code;
  FitFrame(model);
  if (Settings().InfluenceLines) {
    const std::string_view error = CheckUnitLoads(model);
    if (!error.empty()) {
      StopWithMessage(error);
      return 0;
    }
  }
  return kContinueRun;
}

int LineColour() { return ColourOf(Settings().LineColor); }

void AddOutputs(ResultsOutputs& outputs) { outputs.html = outputs.html || Settings().HtmlReport; }

// The progress counter of the matrix clearing, drawn after every tenth entry: a thousand
// times and more in a fraction of a second, between which the run draws, presents and
// waits for nothing. Each count first clears the counter's bar; a count drawn wholly inside
// that bar is therefore erased by the next one without a trace, so it is kept pending instead
// of drawn, and only the count that stays is drawn: when the next count cannot be held so,
// and before every other hook of the run draws, reads a key or leaves graphics mode. Every
// picture shown is the same as if each count had been drawn.
long pendingCount = 0;  // 0: none

struct CounterPlace {
  int x, y0;
  TextBox bar;  // cleared before each count
};

CounterPlace Counter() {
  const int y0 = GetMaxY() - 2 * TextHeight("H");
  const int w = TextWidth("W");
  return {60 * w, y0, {60 * w, std::min(y0, GetMaxY()), 65 * w, std::max(y0, GetMaxY())}};
}

void DrawCount(const CounterPlace& at, long index) {
  ClearBar(at.bar.x1, at.bar.y1, at.bar.x2, at.bar.y2);
  StatusText(at.x, at.y0, FormatInt(index, 5), LineColour());
}

void DrawPendingCount() {
  if (pendingCount == 0) return;
  DrawCount(Counter(), pendingCount);
  pendingCount = 0;
}

void ClearingMatrix(long index) {
  if (index == 0) {
    DrawPendingCount();
    const CounterPlace at = Counter();
    StatusText(1, at.y0, text::kWait, LineColour());
    StatusText(30 * TextWidth("W"), at.y0, text::kAllocating, LineColour());
    return;
  }
  // A pending count lies inside the bar this count clears first: it would leave nothing.
  pendingCount = 0;
  const CounterPlace at = Counter();
  const std::string count = FormatInt(index, 5);
  const TextBox bar = StatusTextBar(at.x, at.y0, count);
  if (bar.x1 >= at.bar.x1 && bar.y1 >= at.bar.y1 && bar.x2 <= at.bar.x2 && bar.y2 <= at.bar.y2)
    pendingCount = index;
  else
    DrawCount(at, index);
}

void Preview(const AnalysisModel& model) { ModelPreview(model); }

void ElementRead(const AnalysisModel& model, int e) {
  if (model.elemType[e] != ElementType::kRigid)
    DrawHinges(model, model.elemType[e], model.elemNi[e], model.elemNj[e]);
}

void LoadRead(const AnalysisModel& model, int e, Real48 qy) {
  DrawDistributedLoad(model, e, qy.ToDouble(), 0);
}

bool CalculationPrompt() {
  if (Settings().Monochrome) {
    Click();
    WaitKey();
  }
  const int h = TextHeight("H");
  ClearBar(0, GetMaxY() - 3 * h, GetMaxX(), GetMaxY());
  StatusText(10, GetMaxY() - 2 * h, text::kCalculatePrompt, LineColour());
  Click();
  KeyCode k;
  do k = ReadKey();
  while (k != key::Esc && k != key::F4);
  FlushKeys();
  if (k == key::Esc) return false;
  ClearBar(0, GetMaxY() - 3 * h, GetMaxX(), GetMaxY());
  return true;
}

void ResidualFailure() {
  const int h = TextHeight("H");
  OutTextXY(10, GetMaxY() / 2, text::kResidualTooLarge);
  OutTextXY(10, GetMaxY() / 2 + 2 * h, text::kCheckStructure);
  for (int i = 0; i < 10; ++i) {
    Beep(1000, 20);
    Pause(200);
  }
  Pause(2000);
  WaitKey();
}

int AfterReport(AnalysisModel& model, DiagramFiles& files) {
  if (!ComputeInfluenceScale(model, Settings().InfluenceLines)) {
    Beep(1000, 40);
    LeaveGraphics();
    WriteAt(2, 24, text::kNoUnitLoads, kMessageAttr);
    WaitKey();
    ClearCommandTail();
    return 0;
  }
  reportComplete = true;
  DiagramData data;
  data.model = &model;
  data.endForces = ReadEndForces(model, files);
  DiagramChoice(data);
  return kContinueRun;
}

}  // namespace

// Leaving graphics mode sets the text mode again, which clears the screen as the video mode
// switch did: messages that follow stand on an empty screen, from its top.
void LeaveGraphics() {
  DrawPendingCount();
  if (!InGraphicsMode()) return;
  CloseGraph();
  SetTextAttribute(0x07);
  SetTextWindow(1, 1, 80, 25);
  ClearTextWindow();
  SetTextAttribute(kMessageAttr);
}

int WindowClosedExitCode() { return reportComplete ? 0 : 1; }

namespace {

// A hook that draws, reads a key or leaves graphics mode, run after the pending count is drawn.
template <auto hook>
struct AfterCount;
template <class R, class... A, R (*hook)(A...)>
struct AfterCount<hook> {
  static R Call(A... args) {
    DrawPendingCount();
    return hook(std::forward<A>(args)...);
  }
};

}  // namespace

RunHooks InteractiveHooks() {
  RunHooks hooks;
  hooks.openFailed = AfterCount<OpenFailed>::Call;
  hooks.stopWithMessage = AfterCount<StopBeforeGraphics>::Call;
  hooks.matrixTooLarge = AfterCount<MatrixTooLarge>::Call;
  hooks.setUpGraphics = AfterCount<SetUp>::Call;
  hooks.addOutputs = AddOutputs;
  hooks.clearingMatrix = ClearingMatrix;
  hooks.modelPreview = AfterCount<Preview>::Call;
  hooks.elementRead = AfterCount<ElementRead>::Call;
  hooks.loadRead = AfterCount<LoadRead>::Call;
  hooks.calculationPrompt = AfterCount<CalculationPrompt>::Call;
  hooks.residualFailure = AfterCount<ResidualFailure>::Call;
  hooks.afterReport = AfterCount<AfterReport>::Call;
  hooks.leaveGraphics = LeaveGraphics;
  hooks.isWindowClosed = IsWindowClosed;
  hooks.messageStopCode = 0;
  return hooks;
}

}  // namespace tav
