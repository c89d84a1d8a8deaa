// The model's general data as the shell holds it: the texts the user typed, the numbers
// derived from them, and the five tables' statuses; and the general-data form of the main
// screen that shows them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tav {

enum class TableStatus : int { Empty = 0, Partial = 1, Filled = 2 };

struct GeneralData {
  // The model's own values, code page 866, each at most 10 characters (typed with fewer).
  std::string elementCountText;
  std::string nodeCountText;
  std::string modulusText;
  std::string supportCountText;
  std::string stiffnessCountText;
  std::string loadedCountText;
  std::string comment;  // at most 55 characters

  // Derived by ParseGeneralData.
  std::int16_t elementCount = 0;
  std::int16_t nodeCount = 0;
  float modulus = 0;
  std::int16_t supportCount = 0;
  std::int16_t stiffnessCount = 0;
  std::int16_t loadedCount = 0;

  std::array<TableStatus, 5> tableStatus{};  // tables 1..5 at indices 0..4
};

// The form's fields by index: 0 element count, 1 node count, 2 modulus, 3 support-node count,
// 4 stiffness-type count, 5 loaded-element count, 6 ... 10 tables 1 ... 5, 11 comment.
constexpr int kFieldElements = 0, kFieldNodes = 1, kFieldModulus = 2, kFieldSupports = 3,
              kFieldStiffness = 4, kFieldLoaded = 5, kFieldFirstTable = 6, kFieldLastTable = 10,
              kFieldComment = 11;
constexpr int kLastValueField = 5;

// Where a value (fields 0 ... 5) or the comment is shown and how many characters are typed.
struct FormField {
  int column;
  int row;
  int shownWidth;
  int typedWidth;
};
FormField FormFieldOf(int field);
// The text of a value field (0 ... 5) or of the comment (11).
std::string& FieldText(GeneralData& data, int field);
const std::string& FieldText(const GeneralData& data, int field);

// "Пустая", "Не полная", "Заполнена" (code page 866).
std::string_view TableStatusLabel(TableStatus status);

// The counts as the integers their texts begin with (blanks, sign, digits; 0 without digits;
// held in 16 bits) and the modulus as the real number its text begins with.
void ParseGeneralData(GeneralData& data);
// The element, node, support-node and stiffness-type count texts are all non-empty and none
// begins with "0".
bool IsGeneralDataComplete(const GeneralData& data);
// After a value field was typed: parses, checks the field against its limits and the other
// counts (warning boxes), and gives a count's text the decimal form of its count (empty for
// a text without digits), so that text and count always agree.
void CheckGeneralField(GeneralData& data, int field);
// The number of rows of table 1 ... 5: its count, a negative count being 0.
int TableRowCount(const GeneralData& data, int table);

// Empties the texts and the comment; numbers 0, statuses "Пустая".
void ClearModel(GeneralData& data);
// The static lines of the form and the colour of the file-name area.
void DrawFormLabels();
// The six values, the five table statuses and the comment.
void ShowGeneralData(const GeneralData& data);

}  // namespace tav
