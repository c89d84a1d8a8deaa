// The main screen right after start-up, as the layout of the form and its windows gives it:
// text and attributes, for the scenarios in memory, headless and in a real terminal.
#pragma once

#include <string>

namespace tav::test {

// The main screen right after start-up: background, frame and shadow, the form of the
// general data with its empty values, the menu label and the key line.
inline constexpr const char* kStartScreen[25] = {
    "   Меню                                                                         ",
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░╔═══════════════════════════════════════════════════════════╗░░░░░░░░░░",
    "░░░░░░░░░║  ┌──────────────────────┐                                 ║░░░░░░░░░░",
    "░░░░░░░░░║  │ Текущий файл данных: │     Число элементов             ║░░░░░░░░░░",
    "░░░░░░░░░║  │ ..\\DATA\\NONAME.dat   │         Число узлов             ║░░░░░░░░░░",
    "░░░░░░░░░║  └──────────────────────┘    Модуль упругости             ║░░░░░░░░░░",
    "░░░░░░░░░║                           Число опорных узлов             ║░░░░░░░░░░",
    "░░░░░░░░░║                        Число типов жесткостей             ║░░░░░░░░░░",
    "░░░░░░░░░║       Число элементов с равномерной нагрузкой             ║░░░░░░░░░░",
    "░░░░░░░░░║                                                           ║░░░░░░░░░░",
    "░░░░░░░░░║  Таблица 1.  Известные узловые перемещения     Пустая     ║░░░░░░░░░░",
    "░░░░░░░░░║  Таблица 2.  Характеристики узлов схемы        Пустая     ║░░░░░░░░░░",
    "░░░░░░░░░║  Таблица 3.  Типы жесткостей в схеме           Пустая     ║░░░░░░░░░░",
    "░░░░░░░░░║  Таблица 4.  Характеристики элементов          Пустая     ║░░░░░░░░░░",
    "░░░░░░░░░║  Таблица 5.  Распределенные нагрузки           Пустая     ║░░░░░░░░░░",
    "░░░░░░░░░║                                                           ║░░░░░░░░░░",
    "░░░░░░░░░║  Комментарий к задаче:                                    ║░░░░░░░░░░",
    "░░░░░░░░░║                                                           ║░░░░░░░░░░",
    "░░░░░░░░░╚═══════════════════════════════════════════════════════════╝░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    " F1-помощь F2-сохранить F3-открыть F4-расчет F10-меню ESC-выход.                ",
};

// Attributes, one letter a cell: k 0x70 key line and menu label, . 0x39 background,
// f 0x1B frame and form, F 0x1F file name, v 0x1E values, h 0x3F the highlight, s 0x07
// shadow. The element count is current.
inline constexpr const char* kStartAttributes[25] = {
    "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
    "................................................................................",
    "................................................................................",
    ".........fffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff..........",
    ".........fffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffss........",
    ".........fffffffffffffffffffffffffffffffffffffffffffffffffffhhhhhhffffss........",
    ".........fffffFFFFFFFFFFFFFFFFFFFFfffffffffffffffffffffffffffvvvvfffffss........",
    ".........fffffffffffffffffffffffffffffffffffffffffffffffffvvvvvvvvvvffss........",
    ".........ffffffffffffffffffffffffffffffffffffffffffffffffffffvvvvfffffss........",
    ".........ffffffffffffffffffffffffffffffffffffffffffffffffffffvvvvfffffss........",
    ".........ffffffffffffffffffffffffffffffffffffffffffffffffffffvvvvfffffss........",
    ".........fffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffss........",
    ".........fffffffffffffffffffffffffffffffffffffffffffffffffvvvvvvvvvfffss........",
    ".........fffffffffffffffffffffffffffffffffffffffffffffffffvvvvvvvvvfffss........",
    ".........fffffffffffffffffffffffffffffffffffffffffffffffffvvvvvvvvvfffss........",
    ".........fffffffffffffffffffffffffffffffffffffffffffffffffvvvvvvvvvfffss........",
    ".........fffffffffffffffffffffffffffffffffffffffffffffffffvvvvvvvvvfffss........",
    ".........fffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffss........",
    ".........fffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffss........",
    ".........fffvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvfffss........",
    ".........fffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffss........",
    "...........sssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss........",
    "................................................................................",
    "................................................................................",
    "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
};

// Row 1 ... 25 of kStartAttributes as two hex digits a cell.
inline std::string StartAttributesHex(int row) {
  std::string out;
  for (const char* letter = kStartAttributes[row - 1]; *letter; ++letter) {
    switch (*letter) {
      case 'k': out += "70"; break;
      case '.': out += "39"; break;
      case 'f': out += "1B"; break;
      case 'F': out += "1F"; break;
      case 'v': out += "1E"; break;
      case 'h': out += "3F"; break;
      case 's': out += "07"; break;
      default: out += "??";
    }
  }
  return out;
}

}  // namespace tav::test
