// The word reader: number grammar, line ends, the end of the file, run-time errors.
#include "analysis/data_reader.h"

#include <gtest/gtest.h>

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

TEST(DataReader, WordGrammar) {
  const struct {
    const char* word;
    bool integer, real;
  } kCases[] = {
      {"12", true, true},  {"-7", true, true},     {"+3", true, true},   {"2.0", false, true},
      {"5.", false, true}, {".5", false, true},    {"1e5", false, true}, {"-2.5E-03", false, true},
      {".", false, false}, {"1e", false, false},   {"e5", false, false}, {"1.2.3", false, false},
      {"-", false, false}, {"0x10", false, false}, {"1,5", false, false}, {"inf", false, false},
      {"?", false, false}, {"1e+", false, false},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(IsIntegerWord(c.word), c.integer) << c.word;
    EXPECT_EQ(IsRealWord(c.word), c.real) << c.word;
  }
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

}  // namespace
}  // namespace tav
