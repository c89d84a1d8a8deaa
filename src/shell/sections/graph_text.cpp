// Formatted text and the overwrite-mode line editor of the calculator screens.
#include "shell/sections/graph_text.h"

#include <cstdarg>
#include <cstdio>

#include "platform/graph/graph.h"

namespace tav {

void GraphPrintAt(int x, int y, const char* format, ...) {
  char buffer[140];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  OutTextXY(x, y, buffer);
}

KeyCode GraphEditLine(int x, int y, std::string& text, std::string_view allowed,
                      std::size_t maximum) {
  std::size_t position = text.size();
  for (;;) {
    Bar(x, y, 640, y + 15);
    OutTextXY(x, y, text);
    MoveTo(x + 8 * static_cast<int>(position), y);
    const KeyCode key = ReadKey();
    switch (key) {
      case key::Enter:
      case key::Esc:
        return key;
      case key::Home: position = 0; break;
      case key::End: position = text.size(); break;
      case key::Left:
        if (position > 0) --position;
        break;
      case key::Right:
        if (position < text.size()) ++position;
        break;
      case key::Backspace:
        if (position > 0) text.erase(--position, 1);
        break;
      case key::Del:
        if (position < text.size()) text.erase(position, 1);
        break;
      default:
        if (key >= 32 && key <= 241 && allowed.find(static_cast<char>(key)) != allowed.npos &&
            text.size() < maximum) {
          if (position == text.size()) text.push_back(static_cast<char>(key));
          else text[position] = static_cast<char>(key);
          ++position;
        }
        break;
    }
  }
}

}  // namespace tav
