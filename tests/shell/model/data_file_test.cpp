// The data file written from tables and read back into them: lines worked out by hand from
// the file's layout, the modulus folding, sections of tables never opened, over-full files.
#include <cstdlib>
#include <filesystem>

#include "common/number_words.h"
#include "model_test_support.h"
#include "shell/model/data_file.h"

namespace tav {
namespace {

using test::FileBytes;
using test::Rows;
using test::StoredTable;
using test::StoreTable;
using test::WriteBytes;

GeneralData General(const char* elements, const char* nodes, const char* modulus, const char* supports,
                    const char* types, const char* loaded, const std::string& comment = "") {
  GeneralData g;
  g.elementCountText = elements;
  g.nodeCountText = nodes;
  g.modulusText = modulus;
  g.supportCountText = supports;
  g.stiffnessCountText = types;
  g.loadedCountText = loaded;
  g.comment = Utf8ToCp866(comment);
  ParseGeneralData(g);
  return g;
}

std::string Lines(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) text += Utf8ToCp866(line) + "\r\n";
  return text;
}

std::vector<std::string> Utf8Lines(const std::vector<ModelMessage>& messages) {
  std::vector<std::string> out;
  for (const ModelMessage& m : messages) out.push_back(Cp866ToUtf8(m.line1 + "|" + m.line2 + "|" + m.line3));
  return out;
}

// Reads a file into a cleared model the way Open does.
DataFileOutcome Load(const std::string& path, GeneralData& g) {
  g = GeneralData{};
  DataFileText text;
  EXPECT_TRUE(OpenDataFile(path, text));
  EXPECT_TRUE(ReadGeneralLines(text, g));
  ParseGeneralData(g);
  return ReadTableSections(text, g);
}

class DataFile : public test::InTempFolder {};

// Two elements on three nodes, one stiffness type with its own E under a general modulus of 1.
void StoreFrame() {
  StoreTable(1, 2, {{"1", "0", "0", "0"}, {"3", "?", "0", "?"}});
  StoreTable(2, 3, {{"1", "0", "0", "0", "0", "0"}, {"2", "0", "4", "10", "", "0"}, {"3", "5", "4", "0", "0", "-5"}});
  StoreTable(3, 1, {{"1", "0.5", "0.01", "200"}});
  StoreTable(4, 2, {{"1", "1", "2", "1", "1"}, {"2", "2", "3", "2", "1"}});
  StoreTable(5, 1, {{"2", "-10", ""}});
}

TEST_F(DataFile, SmallFrameWrittenLineByLineAndReadBack) {
  StoreFrame();
  const GeneralData g = General("2", "3", "1", "2", "1", "1", "Рама");
  const DataFileOutcome written = WriteDataFile("frame.dat", g);
  EXPECT_TRUE(written.ok);
  EXPECT_TRUE(written.messages.empty());
  EXPECT_EQ(FileBytes("frame.dat"), Lines({"2 1 1 ", "Рама", "2", "3", "1", "4   ", "1 0", "2 0", "3 0", "8 0",
                                           "0 0 0 0 0 ", "0 4 10 0 0 ", "5 4 0 0 -5 ",
                                           "1 2 1 1 ", "2 3 2 1 ",
                                           "1 100.000000 2.000000 200", "2 100.000000 2.000000 200",
                                           "2 2 -10 0 ", "0 0 0 0"}));

  for (int t = 1; t <= 5; ++t) std::filesystem::remove(SwapFileName(t));
  GeneralData back;
  const DataFileOutcome read = Load("frame.dat", back);
  EXPECT_TRUE(read.messages.empty()) << Utf8Lines(read.messages).front();
  EXPECT_EQ(Cp866ToUtf8(back.comment), "Рама");
  EXPECT_EQ(back.elementCountText, "2");
  EXPECT_EQ(back.modulusText, "1");
  EXPECT_EQ(StoredTable(1, 2), (Rows{{"1", "0", "0", "0"}, {"3", "?", "0", "?"}}));
  EXPECT_EQ(StoredTable(2, 3), (Rows{{"1", "0", "0", "0", "0", "0"}, {"2", "0", "4", "10", "0", "0"},
                                     {"3", "5", "4", "0", "0", "-5"}}));
  EXPECT_EQ(StoredTable(3, 1), (Rows{{"1", "0.5", "0.01", "200"}}));
  EXPECT_EQ(StoredTable(4, 2), (Rows{{"1", "1", "2", "1", "1"}, {"2", "2", "3", "2", "1"}}));
  EXPECT_EQ(StoredTable(5, 1), (Rows{{"2", "-10", "0"}}));
  const std::array<TableStatus, 5> filled = {TableStatus::Filled, TableStatus::Filled, TableStatus::Filled,
                                             TableStatus::Filled, TableStatus::Filled};
  EXPECT_EQ(back.tableStatus, filled);
}

TEST_F(DataFile, ModulusFolding) {
  struct Case {
    const char* general;
    Rows type;
    std::string line;
    Rows readBack;
  } cases[] = {
      {"1", {{"1", "0.5", "0.01", "200"}}, "1 100.000000 2.000000 200", {{"1", "0.5", "0.01", "200"}}},
      {"200", {{"1", "0.5", "0.01", "200"}}, "1 0.5 0.01 200", {{"1", "0.5", "0.01", "200"}}},
      {"1", {{"1", "0.5", "1e-9", "200"}}, "1 100.000000 2e-07 200", {{"1", "0.5", "1e-09", "200"}}},
      {"1", {{"1", "8.33333e-06", "1", "2e5"}}, "1 1.666666 200000.000000 2e5", {{"1", "8.33333e-06", "1", "2e5"}}},
      {"1", {{"1", "1e6", "2", "100"}}, "1 1e+08 200.000000 100", {{"1", "1e+06", "2", "100"}}},
      // Without a usable E nothing is folded or unfolded.
      {"1", {{"1", "0.5", "0.01", "0"}}, "1 0.5 0.01 0", {{"1", "0.5", "0.01", "0"}}},
      {"1", {{"1", "0.5", "0.01", ""}}, "1 0.5 0.01 0", {{"1", "0.5", "0.01", "0"}}},
      {"1", {{"1", "0.5", "0.01", "1"}}, "1 0.5 0.01 1", {{"1", "0.5", "0.01", "1"}}},
  };
  for (const Case& c : cases) {
    for (int t = 1; t <= 5; ++t) std::filesystem::remove(SwapFileName(t));
    StoreTable(1, 1, {{"1", "0", "0", "0"}});
    StoreTable(3, 1, c.type);
    StoreTable(4, 1, {{"1", "1", "2", "1", "1"}});
    const GeneralData g = General("1", "2", c.general, "1", "1", "0");
    ASSERT_TRUE(WriteDataFile("m.dat", g).ok);
    const std::string bytes = FileBytes("m.dat");
    EXPECT_NE(bytes.find("\r\n" + c.line + "\r\n"), std::string::npos) << c.line << "\n" << bytes;
    GeneralData back;
    Load("m.dat", back);
    EXPECT_EQ(StoredTable(3, 1), c.readBack) << c.line;
  }
}

TEST_F(DataFile, TablesNeverOpenedStillWriteFullSections) {
  // No swap file at all: every section from the tables' new-row contents.
  const GeneralData g = General("2", "2", "1", "1", "1", "1");
  const DataFileOutcome out = WriteDataFile("new.dat", g);
  EXPECT_TRUE(out.messages.empty());
  EXPECT_EQ(FileBytes("new.dat"), Lines({"1 1 1 ", "", "2", "2", "1", "0   ", "0 0 0 0 0 ", "0 0 0 0 0 ",
                                         "0 0 0 0 ", "0 0 0 0 ", "0 0 0 0", "0 0 0 0", "0 0 0 0 ", "0 0 0 0"}));
  // Read back, the sections still land in their own tables.
  GeneralData back;
  Load("new.dat", back);
  EXPECT_EQ(StoredTable(2, 2), (Rows{{"1", "0", "0", "0", "0", "0"}, {"2", "0", "0", "0", "0", "0"}}));
  EXPECT_EQ(back.tableStatus[0], TableStatus::Empty);
}

TEST_F(DataFile, SupportCellsWithoutValuesAndBadNodes) {
  // Only "?" and empty cells: the count line 0, and the sections still follow.
  StoreTable(1, 2, {{"1", "?", "", "?"}, {"2", "", "?", ""}});
  StoreTable(2, 2, {{"1", "1", "2", "3", "4", "5"}});
  GeneralData g = General("1", "2", "1", "2", "1", "0");
  std::vector<ModelMessage> messages;
  std::string text = FormatDataFile(g, messages);
  EXPECT_EQ(text.substr(0, Lines({"2 1 0 ", "", "1", "2", "1", "0   ", "1 2 3 4 5 "}).size()),
            Lines({"2 1 0 ", "", "1", "2", "1", "0   ", "1 2 3 4 5 "}));

  // Node 4 with "0", "?", "0" gives 10 and 12; nodes outside 1..nn are left out and named once.
  g = General("1", "5", "1", "3", "1", "1");
  StoreTable(1, 3, {{"4", "0", "?", "0"}, {"9", "1", "1", "1"}, {"", "0", "", ""}});
  messages.clear();
  text = FormatDataFile(g, messages);
  EXPECT_NE(text.find("\r\n2   \r\n10 0\r\n12 0\r\n1 2 3 4 5 \r\n"), std::string::npos) << text;
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(Utf8Lines(messages)[0], "Номера узлов в строках 2, 3|таблицы 1 вне 1..5.|Перемещения не записаны.");
}

TEST_F(DataFile, CountsOfZeroAndUnmatchedReferences) {
  StoreTable(1, 1, {{"1", "0", "0", "0"}});
  StoreTable(3, 1, {{"1", "1", "1", ""}});
  StoreTable(4, 2, {{"1", "1", "2", "1", "7"}, {"2", "2", "3", "3", "1"}});
  StoreTable(5, 2, {{"9", "1", "2"}, {"2", "3", "4"}});
  // A loaded count of 0 ends the file after the stiffness lines, with a warning.
  std::vector<ModelMessage> messages;
  std::string text = FormatDataFile(General("2", "3", "5", "1", "1", "0"), messages);
  EXPECT_EQ(text.substr(text.size() - Lines({"1 0 0 0", "3 1 1 0"}).size()), Lines({"1 0 0 0", "3 1 1 0"}));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(Utf8Lines(messages)[0], "Извините, Вы не указали|число элементов с РР нагр.|");
  EXPECT_EQ(messages[0].title, " Предупреждение "_cp);
  // A support count of no rows still writes the count line, so that the nodes keep their place.
  messages.clear();
  text = FormatDataFile(General("2", "1", "5", "-3", "1", "0"), messages);
  EXPECT_EQ(text.substr(0, Lines({"-3 1 0 ", "", "2", "1", "5", "0   ", "0 0 0 0 0 "}).size()),
            Lines({"-3 1 0 ", "", "2", "1", "5", "0   ", "0 0 0 0 0 "}));
  EXPECT_EQ(Utf8Lines(messages).front(), "Извините, Вы не указали|число опорных узлов.|");
  // A load on an element that no row has gets the type "0".
  messages.clear();
  text = FormatDataFile(General("2", "3", "5", "1", "1", "2"), messages);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(text.substr(text.size() - Lines({"9 0 1 2 ", "2 3 3 4 ", "0 0 0 0"}).size()),
            Lines({"9 0 1 2 ", "2 3 3 4 ", "0 0 0 0"}));
}

TEST_F(DataFile, CommentOfFiftyFiveCharactersSurvives) {
  const std::string comment = "Рама двухпролетная, нагрузка снеговая и ветровая, 55 с.";
  ASSERT_EQ(Utf8ToCp866(comment).size(), 55u);
  const GeneralData g = General("1", "2", "1", "1", "1", "0", comment);
  ASSERT_TRUE(WriteDataFile("c.dat", g).ok);
  GeneralData back;
  Load("c.dat", back);
  EXPECT_EQ(Cp866ToUtf8(back.comment), comment);
}

TEST_F(DataFile, ReaderTakesLineFeedsAloneAndRefusesShortHeaders) {
  WriteBytes("lf.dat", "1 1 0 \nLF\n1\n2\n2e5\n2   \n4 0\n6 0.5\n1 2 3 4 5\n");
  GeneralData g;
  Load("lf.dat", g);
  EXPECT_EQ(g.comment, "LF");
  EXPECT_EQ(g.modulusText, "2e5");
  // Node 2's X and rotation, every other cell "?"; the node line short of its node 2.
  EXPECT_EQ(StoredTable(1, 1), (Rows{{"2", "0", "?", "0.5"}}));
  EXPECT_EQ(StoredTable(2, 2), (Rows{{"1", "1", "2", "3", "4", "5"}, {"2", "0", "0", "0", "0", "0"}}));
  EXPECT_EQ(g.tableStatus[1], TableStatus::Filled);

  WriteBytes("short.dat", "1 1 0\r\ncomment\r\n1\r\n2\r\n");
  DataFileText text;
  ASSERT_TRUE(OpenDataFile("short.dat", text));
  GeneralData partial;
  EXPECT_FALSE(ReadGeneralLines(text, partial));
  EXPECT_EQ(partial.nodeCountText, "2");
  EXPECT_FALSE(OpenDataFile("missing.dat", text));
}

TEST_F(DataFile, SupportSectionRowsPerNode) {
  // Node 3 on two lines and node 7 on one; degree-of-freedom numbers below 1 are ignored.
  WriteBytes("s.dat", Lines({"2 1 0 ", "", "1", "7", "1", "5   ", "7 0", "0 5", "9 0.01", "-4 1", "19 0",
                             "0 0 0 0 0 "}));
  GeneralData g;
  const DataFileOutcome out = Load("s.dat", g);
  EXPECT_TRUE(out.messages.empty());
  EXPECT_EQ(StoredTable(1, 2), (Rows{{"3", "0", "?", "0.01"}, {"7", "0", "?", "?"}}));
  EXPECT_EQ(g.tableStatus[0], TableStatus::Filled);
}

TEST_F(DataFile, OverfullFileStaysInsideTheTablesAndIsToldOnce) {
  std::string longWord(20, '7');
  WriteBytes("big.dat", Lines({"1 1 1 ", "", "2", "2", "1",
                               "3   ", "1 0", "4 0", "7 0",                 // three support nodes, room for one
                               "1 2 3 4 5 6", longWord + " 1", "1 2 3 4 0 ", "3 1 1 9 ",  // six words, a long word
                               "1 1 1 1", "1 1 1 1",                         // types 4 and 9 beyond 1..1
                               "5 1 1 1 ", "0 0 0 0"}));
  GeneralData g;
  const DataFileOutcome out = Load("big.dat", g);
  ASSERT_EQ(out.messages.size(), 1u);
  EXPECT_EQ(Utf8Lines(out.messages)[0], "Файл данных содержит больше,|чем вмещают таблицы модели.|Лишние данные не загружены.");
  EXPECT_EQ(StoredTable(1, 1), (Rows{{"1", "0", "?", "?"}}));
  EXPECT_EQ(StoredTable(2, 2), (Rows{{"1", "1", "2", "3", "4", "5"}, {"2", std::string(15, '7'), "1", "", "", ""}}));
  EXPECT_EQ(StoredTable(4, 2), (Rows{{"1", "1", "2", "3", "4"}, {"2", "3", "1", "1", "9"}}));
  EXPECT_EQ(StoredTable(3, 1), (Rows{{"1", "", "", ""}}));  // types 4 and 9 lie beyond 1..1
}

TEST_F(DataFile, NodeCountBeyondTheTableKeepsLaterSectionsInPlace) {
  std::vector<std::string> lines = {"1 1 0 ", "", "1", "1001", "1", "1   ", "1 0"};
  for (int i = 0; i < 1001; ++i) lines.push_back(std::to_string(i) + " 0 0 0 0 ");
  lines.push_back("1 2 1 1 ");
  lines.push_back("1 0.5 0.01 1");
  std::string bytes;
  for (const std::string& l : lines) bytes += l + "\r\n";
  WriteBytes("n.dat", bytes);
  GeneralData g;
  const DataFileOutcome out = Load("n.dat", g);
  EXPECT_EQ(out.messages.size(), 1u);
  EXPECT_EQ(StoredTable(2, 1000)[999][1], "999");
  EXPECT_EQ(StoredTable(4, 1), (Rows{{"1", "1", "2", "1", "1"}}));
  EXPECT_EQ(StoredTable(3, 1), (Rows{{"1", "0.5", "0.01", "1"}}));
}

TEST_F(DataFile, UnwritableSwapFileIsNamed) {
  std::filesystem::create_directory("tav0000b.swp");
  WriteBytes("u.dat", Lines({"1 1 0 ", "", "1", "2", "1", "0   ", "1 2 3 4 5 "}));
  GeneralData g;
  const DataFileOutcome out = Load("u.dat", g);
  ASSERT_EQ(out.messages.size(), 1u);
  EXPECT_NE(out.messages[0].line1.find("tav0000b.swp"), std::string::npos);
  EXPECT_FALSE(WriteDataFile("no/such/folder/x.dat", g).ok);
}

TEST(DataFileNames, ResultNameFromDataPath) {
  DataFileNames names = DeriveResultName("DATA\\LONGERNAME.dat");
  names = DeriveResultName("DATA\\FRAME1.dat");
  EXPECT_EQ(names.dataPath, "DATA\\FRAME1.dat");
  EXPECT_EQ(names.dataStem, "DATA\\FRAME1");
  EXPECT_EQ(names.resultPath, "DATA\\FRAME1.res");
  EXPECT_EQ(DeriveResultName("DATA\\PLAIN").resultPath, "DATA\\PLAIN.res");
}

// The analysis program reads what the shell writes: a cantilever of length 2 whose tip
// load gives v = P L^3 / (3 E J), with J x E folded into the exponent form 2e-07.
TEST_F(DataFile, AnalysisProgramReadsTheWrittenFile) {
  std::filesystem::create_directory("DATA");
  StoreTable(1, 1, {{"1", "0", "0", "0"}});
  StoreTable(2, 2, {{"1", "0", "0", "0", "0", "0"}, {"2", "2", "0", "0", "-0.000001", "0"}});
  StoreTable(3, 1, {{"1", "0.01", "1e-9", "200"}});
  StoreTable(4, 1, {{"1", "1", "2", "1", "1"}});
  ASSERT_TRUE(WriteDataFile("DATA\\CANT.dat", General("1", "2", "1", "1", "1", "0")).ok);
  EXPECT_NE(FileBytes("DATA/CANT.dat").find("\r\n1 2.000000 2e-07 200\r\n"), std::string::npos);
  const std::string command = std::string("'") + TAV_BIN_DIR + "/TAV.ovl' --batch DATA/CANT >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_NE(FileBytes("DATA/CANT.res").find("  -13.333333333"), std::string::npos);
}

}  // namespace
}  // namespace tav
