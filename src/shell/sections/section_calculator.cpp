// The calculator's loop over its one or two dimension fields: typing starts a field anew,
// Enter moves on, Up and Down move and wrap, F3 computes, Space enters, Esc leaves.
#include "shell/sections/section_calculator.h"

#include <array>
#include <string>

#include "platform/graph/graph.h"
#include "shell/sections/calculator_drawing.h"
#include "shell/sections/graph_text.h"

namespace tav {

namespace {

constexpr std::string_view kFieldCharacters = "1234567890.";
constexpr std::size_t kFieldLength = 15;

struct Fields {
  std::array<std::string, 2> text;
  int count;
  int current = 0;
};

void PaintField(const Fields& fields, int color) {
  const int y = FieldY(fields.current);
  SetFillStyle(bgi::SolidFill, color);
  Bar(kFieldX, y, kFieldBarRight, y + 15);
  OutTextXY(kFieldX, y, fields.text[static_cast<std::size_t>(fields.current)]);
}

// F3: A and Jx from the fields, shown with six decimals from the unrounded values.
bool Calculate(SectionShape shape, const SectionScreen& screen, const Fields& fields,
               SectionResult& result) {
  const PixelBox& area = screen.resultArea;
  SetFillStyle(bgi::SolidFill, bgi::LightGray);
  Bar(area.x1, area.y1, area.x2, area.y2);
  const SectionProperties p = ComputeSection(shape, ReadFieldValue(fields.text[0]),
                                             ReadFieldValue(fields.text[1]));
  const auto stored = StoreSectionResult(p);
  if (!stored) return false;
  result = *stored;
  GraphPrintAt(kFieldX, screen.areaY, "%f", p.area);
  GraphPrintAt(kFieldX, screen.inertiaY, "%f", p.inertia);
  return true;
}

}  // namespace

CalculatorOutcome RunSectionCalculator(SectionShape shape, SectionResult& result) {
  const SectionScreen& screen = SectionScreenOf(shape);
  DrawCalculator(screen);
  Fields fields{{}, screen.fieldCount};
  // A single field stays green: it is always the current one.
  const int offColor = fields.count == 1 ? bgi::Green : bgi::LightGray;
  KeyCode key = 0;
  for (;;) {
    PaintField(fields, offColor);
    if (key == key::Space) return CalculatorOutcome::Enter;
    if (key == key::F3) {
      if (!Calculate(shape, screen, fields, result)) return CalculatorOutcome::MathError;
    } else if (key == key::Up) {
      --fields.current;
    } else if (key == key::Down) {
      ++fields.current;
    } else if (key > 0 && key < 256 && kFieldCharacters.find(static_cast<char>(key)) !=
                                           kFieldCharacters.npos) {
      std::string& text = fields.text[static_cast<std::size_t>(fields.current)];
      text.assign(1, static_cast<char>(key));
      if (GraphEditLine(kFieldX, FieldY(fields.current), text, kFieldCharacters,
                        kFieldLength) == key::Enter)
        ++fields.current;
    }
    if (fields.current < 0) fields.current = fields.count - 1;
    if (fields.current > fields.count - 1) fields.current = 0;
    PaintField(fields, bgi::Green);
    key = ReadKey();
    if (key == key::Esc) return CalculatorOutcome::Leave;
  }
}

}  // namespace tav
