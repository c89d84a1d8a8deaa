// The section menu: five shapes, four of them graphic calculators run in graphics mode, the
// fifth the polygon table. A calculation that faults starts its calculator anew.
#include "shell/sections/section_menu.h"

#include "platform/cp866.h"
#include "platform/graph/graph.h"
#include "platform/keys.h"
#include "platform/text_screen.h"
#include "shell/model/polygon_table.h"
#include "shell/sections/math_error.h"
#include "shell/sections/section_calculator.h"
#include "shell/ui/menus.h"
#include "shell/ui/screen_windows.h"
#include "shell/ui/text_output.h"

namespace tav {

// Help (FIXME: its header once it exists).
void ShowHelp(int topic);

namespace {

constexpr int kSectionHelpTopic = 26;
constexpr int kPolygonItem = 4;

const Menu& SectionMenuItems() {
  static const Menu menu = [] {
    Menu m;
    m.items = {"  Прямоугольник              "_cp, "  Круг                       "_cp,
               "  Кольцо тонкое              "_cp, "  Кольцо толстое             "_cp,
               "  Любой другой конфигурации  "_cp};
    m.column = 30;
    m.row = 15;
    m.count = 5;
    m.width = 29;
    m.normalAttribute = 95;
    m.highlightAttribute = 113;
    m.hotKeys = {key::F1};
    return m;
  }();
  return menu;
}

void WriteTableKeyLine() {
  PrintAt(1, 25, 112, 80, " F1-помощь F2-сечение ESC-выход."_cp);
}

// Text written as DOS wrote standard output on the text screen: at the cursor, line by
// line, scrolling at the bottom.
void WriteConsoleText(std::string_view text) {
  TextScreen& screen = Screen();
  int column = screen.cursorColumn, row = screen.cursorRow;
  auto newLine = [&] {
    column = 1;
    if (++row <= kScreenRows) return;
    row = kScreenRows;
    for (int r = 1; r < kScreenRows; ++r)
      for (int c = 1; c <= kScreenColumns; ++c) {
        const Cell below = GetCell(c, r + 1);
        PutCell(c, r, below.ch, below.attr);
      }
    for (int c = 1; c <= kScreenColumns; ++c) PutCell(c, kScreenRows, ' ', 0x07);
  };
  for (char ch : text) {
    if (ch == '\n') {
      newLine();
      continue;
    }
    PutCell(column, row, static_cast<unsigned char>(ch), 0x07);
    if (++column > kScreenColumns) newLine();
  }
  SetCursor(column, row);
}

// Graphics with the adapter detected; on failure the library's text for the error and a
// key, as the DOS program wrote them to standard output.
bool GraphicsStart() {
  int driver = bgi::Detect, mode = 0;
  InitGraph(driver, mode, "");
  const int error = GraphResult();
  if (error == bgi::grOk) return true;
  std::string text(" TAV> Ошибка графической системы: "_cp);
  text += GraphErrorMsg(error);
  text += "\n";
  text += " Нажмите любую клавишу ..."_cp;
  WriteConsoleText(text);
  ReadKey();
  return false;
}

// Leaves graphics mode and puts the text screen back however the calculator ends, also when
// the program is leaving (the window closed, a key script run out).
struct GraphicsSession {
  const ScreenCopy& copy;
  ~GraphicsSession() {
    if (!InGraphicsMode()) return;
    CloseGraph();
    RestoreScreen(copy);
  }
};

bool RunGraphicCalculator(SectionShape shape, SectionResult& result) {
  for (;;) {
    ScreenCopy copy;
    CopyScreen(copy);
    if (!GraphicsStart()) {
      RestoreScreen(copy);
      return false;
    }
    GraphicsSession session{copy};
    switch (RunSectionCalculator(shape, result)) {
      case CalculatorOutcome::Enter: return true;
      case CalculatorOutcome::Leave: return false;
      case CalculatorOutcome::MathError:
        MathErrorHandler(copy);
        result = {};  // the calculator starts anew, as if just opened
        break;
    }
  }
}

}  // namespace

bool RunSectionMenu(SectionResult& result) {
  static Window window = BuildWindowAround(SectionMenuItems(), 95, FrameStyle::Double,
                                           "  Сечения  "_cp, 95);
  PrintAt(1, 25, 112, 80, " F1-помощь ВВОД-выбор ESC-выход."_cp);
  OpenWindow(window);
  DrawShadow(window, 7);
  int selection = 0;
  for (;;) {
    const KeyCode key = RunMenu(SectionMenuItems(), selection);
    if (key == key::F1) {
      ShowHelp(kSectionHelpTopic);
      continue;
    }
    CloseWindow(window);
    WriteTableKeyLine();
    if (key == key::Esc) return false;
    break;
  }
  if (selection == kPolygonItem) return EditPolygonSection(result);
  const bool enter = RunGraphicCalculator(static_cast<SectionShape>(selection), result);
  SetCursorShape(kCursorHidden);
  return enter;
}

}  // namespace tav
