// The word reader: number grammar, line ends, the end of the file, run-time errors.
#include "analysis/data_reader.h"

#include <gtest/gtest.h>
#include <locale.h>
#include <stdlib.h>

#include <random>
#include <string>
#include <vector>

#include "analysis/run_time_error.h"
#include "platform/cp866.h"

namespace tav {
namespace {

DataReader Reader(const std::string& text) {
  DataReader r;
  r.name = "DATA\\T.dat";
  r.text = text;
  return r;
}

TEST(DataReader, NumbersStandOnAnyLineAndTheLineEnds) {
  DataReader r = Reader("  7 rest of line\r\n\r\n\t-2.5e1 x\n  3");
  EXPECT_EQ(ReadInteger(r, "a"), 7);
  EndLine(r);
  EXPECT_EQ(ReadReal(r, "b").ToDouble(), -25.0);  // after an empty line and a tab
  EXPECT_EQ(r.line, 3);
  EndLine(r);
  EXPECT_EQ(ReadInteger(r, "c"), 3);
  // At the end of the file a wanted number reads as 0.
  EXPECT_EQ(ReadInteger(r, "d"), 0);
  EXPECT_EQ(ReadReal(r, "e").ToDouble(), 0.0);
  EndLine(r);
}

// Line ends become LF (CR LF and a CR alone alike) and the text ends at the first ^Z: a
// table of edge cases, then random texts of those bytes against the rule byte by byte.
TEST(DataReader, TextEndsLinesWithLineFeedsAndStopsAtControlZ) {
  const auto asRead = [](std::string text) {
    MakeDataFileText(text);
    return text;
  };
  const struct {
    std::string bytes, text;
  } kCases[] = {{"", ""},
                {"\r", "\n"},
                {"a\r\nb\rc\n", "a\nb\nc\n"},
                {"\r\r\n\n\r", "\n\n\n\n"},
                {"x\r\x1A\r\ny", "x\n"},
                {"\x1A\r", ""},
                {"no line end", "no line end"}};
  for (const auto& c : kCases) EXPECT_EQ(asRead(c.bytes), c.text) << c.bytes;

  auto byRule = [](std::string_view bytes) {
    std::string text;
    for (std::size_t i = 0; i < bytes.size() && bytes[i] != '\x1A'; ++i) {
      if (bytes[i] != '\r')
        text += bytes[i];
      else if (i + 1 == bytes.size() || bytes[i + 1] != '\n')
        text += '\n';
    }
    return text;
  };
  std::mt19937 random(18);
  static constexpr char kBytes[] = {'\r', '\n', 'a', ' ', '\x1A'};
  for (int n = 0; n < 20000; ++n) {
    std::string bytes(random() % 40, ' ');
    for (char& b : bytes) b = kBytes[random() % (random() % 50 == 0 ? 5 : 4)];
    ASSERT_EQ(asRead(bytes), byRule(bytes)) << n;
  }
}

TEST(DataReader, TextLinesDropTheCarriageReturnAndKeep255Characters) {
  DataReader r = Reader("first\r\n" + std::string(300, 'x') + "\r\nthird");
  EXPECT_EQ(ReadTextLine(r), "first");
  EXPECT_EQ(ReadTextLine(r), std::string(255, 'x'));
  EXPECT_EQ(ReadTextLine(r), "third");
  EXPECT_EQ(ReadTextLine(r), "");
}

TEST(DataReader, BadWordsAreRunTimeErrorsNamingFileLineAndWord) {
  const struct {
    const char* text;
    bool integer;
    int code;
  } kCases[] = {
      {"\n\n abc", false, 106}, {"\n\n2.0", true, 106},   {"\n\n40000", true, 201},
      {"\n\n-32769", true, 201}, {"\n\n1e39", false, 205}, {"\n\n99999999999999999999", true, 201},
  };
  for (const auto& c : kCases) {
    DataReader r = Reader(c.text);
    try {
      if (c.integer)
        ReadInteger(r, "число узлов"_cp);
      else
        ReadReal(r, "X узла 1"_cp);
      ADD_FAILURE() << c.text;
    } catch (const RunTimeError& e) {
      EXPECT_EQ(e.code, c.code) << c.text;
      const std::string message = e.what();
      EXPECT_NE(message.find("DATA\\T.dat"), std::string::npos) << message;
      EXPECT_NE(message.find(std::string("строка 3"_cp)), std::string::npos) << message;
      const std::string text = c.text;
      EXPECT_NE(message.find("\"" + text.substr(text.find_first_not_of("\n "), 5)), std::string::npos) << message;
    }
  }
  DataReader r = Reader("-32768 32767 1e-50");
  EXPECT_EQ(ReadInteger(r, "a"), -32768);
  EXPECT_EQ(ReadInteger(r, "a"), 32767);
  EXPECT_EQ(ReadReal(r, "b").ToDouble(), 0.0);  // below the smallest Real48: zero
}

// A real's text becomes a Real48 through its nearest long double, as strtold in the C locale
// gives it: words near the ties of Real48's last bit, with many digits, and at the ends of
// the ranges of Real48 and of long double.
TEST(DataReader, RealsRoundAsThroughTheNearestLongDouble) {
  std::vector<std::string> words = {
      "0.1", "-0.1", "1e-39", "2.9e-39", "1.7e38", "-1.7e38", "+7", "5.", ".5", "0e99999",
      "1e-4940", "-1e-5000", "3.3621031431120935063e-4932", "0.000000000000000000000000001234",
      "123456789012345678901234567890e-20",
      // 1 + 2^-40, half of Real48's last bit above 1, and just off it
      "1.0000000000009094947017729282379150390625",
      "1.00000000000090949470177292823791503906250001",
      "1.00000000000090949470177292823791503906249999", "1.000000000000909494701772928237915",
  };
  std::mt19937_64 random(17);
  for (int k = 0; k < 2000; ++k) {
    std::string w = std::to_string(random() % 1000000000) + "." + std::to_string(random());
    w += "e" + std::to_string(static_cast<int>(random() % 70) - 45);
    words.push_back(random() % 2 ? w : "-" + w);
  }
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  for (const std::string& w : words) {
    DataReader r = Reader(w);
    const Real48 read = ReadReal(r, "x");
    EXPECT_EQ(read.ToBytes(), R(strtold_l(w.c_str(), nullptr, c)).ToBytes()) << w;
  }
}

}  // namespace
}  // namespace tav
