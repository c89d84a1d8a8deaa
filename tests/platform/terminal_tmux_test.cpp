// The real terminal back end, driven in tmux: every key of the table typed with
// tmux send-keys (and every sequence of the input table as raw bytes) must come back as its
// code; colours and characters are read back with capture-pane -e; the terminal must be given
// back after a child program and on SIGTERM.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "platform/cp866.h"
#include "platform/key_names.h"
#include "platform/terminal_input.h"

namespace tav {
namespace {

std::string Shell(const std::string& command, int* status = nullptr) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    const int s = pclose(p);
    if (status) *status = s;
  } else if (status) {
    *status = -1;
  }
  return out;
}

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// tmux's name for a key of the script notation.
std::string TmuxName(const std::string& name) {
  static const std::map<std::string, std::string> kBase = {
      {"Esc", "Escape"}, {"BS", "BSpace"}, {"S-Tab", "BTab"}, {"PgUp", "PPage"},
      {"PgDn", "NPage"}, {"Ins", "IC"},    {"Del", "DC"},     {"minus", "-"},
      {"equals", "="}};
  std::string prefix, base = name;
  if (name.size() > 2 && name[1] == '-' && name != "S-Tab") {
    prefix = name[0] == 'A' ? "M-" : name.substr(0, 2);
    base = name.substr(2);
  }
  const auto it = kBase.find(base);
  return prefix + (it == kBase.end() ? base : it->second);
}

// One tmux server of our own with key_echo in its window.
class TmuxSession : public testing::Test {
 protected:
  void SetUp() override {
    int status = 0;
    Shell("tmux -V 2>&1", &status);
    if (status != 0) GTEST_SKIP() << "tmux is not installed";
  }
  void TearDown() override { Stop(); }

  // Starts key_echo (which first runs a child program) under this TERM.
  void Start(const std::string& term) {
    Stop();
    // A fresh server for every start: a new session sent right after kill-server may reach
    // the server that is still going down, and fail.
    static int count = 0;
    socket_ = "tav_test_" + std::to_string(getpid()) + "_" + std::to_string(++count);
    term_ = term;
    log_ = testing::TempDir() + "/" + socket_ + "_" + term + ".log";
    std::remove(log_.c_str());
    const std::string inner = "env TERM=" + term + " LANG=C.UTF-8 LC_ALL= " +
                              std::string(TAV_BIN_DIR) + "/key_echo " + Quote(log_) +
                              " child; echo EXIT=$?; stty -a | grep -o -- '-\\?icanon'; sleep 60";
    int status = 0;
    const std::string said = Tmux("new-session -d -x 90 -y 28 -s t " + Quote(inner), &status);
    ASSERT_EQ(status, 0) << said;
    started_ = true;
    // Wait for the pattern, drawn once the child program has run.
    ASSERT_TRUE(WaitFor([&] { return Tmux("capture-pane -p -t t").find("Привет") != std::string::npos; }))
        << Tmux("capture-pane -p -t t");
  }
  void Stop() {
    if (started_) Tmux("kill-server");
    started_ = false;
  }
  const std::string& term() const { return term_; }
  void CheckPattern();

  std::string Tmux(const std::string& args, int* status = nullptr) {
    return Shell("tmux -L " + socket_ + " -f /dev/null " + args + " 2>&1", status);
  }

  template <typename F>
  static bool WaitFor(F done, int timeout_ms = 5000) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  std::vector<std::string> Logged() {
    std::ifstream in(log_);
    std::ostringstream s;
    s << in.rdbuf();
    return Lines(s.str());
  }

  // Sends one key and returns the codes the program logged for it.
  std::vector<std::string> Send(const std::string& sendKeysArgs) {
    const std::size_t before = Logged().size();
    Tmux("send-keys -t t " + sendKeysArgs);
    WaitFor([&] { return Logged().size() > before; }, 2000);
    std::this_thread::sleep_for(std::chrono::milliseconds(kLoneEscapeDelay_ms + 5));
    const auto all = Logged();
    return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
  }

  std::string socket_, log_, term_;
  bool started_ = false;
};

class TmuxKeys : public TmuxSession, public testing::WithParamInterface<const char*> {};

// Whatever TERM says, the keys come back the same.
TEST_P(TmuxKeys, EveryKeyOfTheTableComesBackAsItsCode) {
  Start(GetParam());
  for (const NamedKey& k : NamedKeys())
    EXPECT_EQ(Send(TmuxName(k.name)), std::vector<std::string>{std::to_string(k.code)})
        << k.name << " as " << TmuxName(k.name) << " under " << term();
  for (const char* letter : {"Д", "я", "ё", "№", "z"}) {
    const int code = static_cast<unsigned char>(Utf8ToCp866(letter)[0]);
    EXPECT_EQ(Send("-l " + Quote(letter)), std::vector<std::string>{std::to_string(code)}) << letter;
  }
}

TEST_F(TmuxSession, EverySequenceOfTheInputTableAsRawBytes) {
  Start("tmux-256color");
  for (const InputSequence& s : InputSequences()) {
    std::string hex = "-H";
    char byte[8];
    for (unsigned char c : s.bytes) {
      std::snprintf(byte, sizeof byte, " %02x", c);
      hex += byte;
    }
    EXPECT_EQ(Send(hex), std::vector<std::string>{std::to_string(s.key)}) << s.bytes.substr(1);
  }
  EXPECT_EQ(Send("-H 1b d1 81"), std::vector<std::string>{"302"}) << "Alt with Cyrillic es";
}

// A cell's colours from capture-pane -e: SGR sequences before the characters.
struct Colours {
  int fg = 7, bg = 0;
  bool bold = false;
  bool operator==(const Colours&) const = default;
};

std::vector<Colours> ParseColours(const std::string& line, std::string* text) {
  std::vector<Colours> cells;
  Colours now;
  for (std::size_t i = 0; i < line.size();) {
    if (line[i] == '\033' && i + 1 < line.size() && line[i + 1] == '[') {
      const std::size_t end = line.find('m', i);
      std::vector<int> codes;
      std::istringstream params(line.substr(i + 2, end - i - 2));
      for (std::string p; std::getline(params, p, ';');) codes.push_back(p.empty() ? 0 : std::stoi(p));
      for (std::size_t k = 0; k < codes.size(); ++k) {
        const int c = codes[k];
        if (c == 0) now = Colours{};
        else if (c == 1) now.bold = true;
        else if (c == 22) now.bold = false;
        else if (c >= 30 && c <= 37) now.fg = c - 30;
        else if (c >= 90 && c <= 97) now.fg = c - 90 + 8;
        else if (c == 39) now.fg = 7;
        else if (c >= 40 && c <= 47) now.bg = c - 40;
        else if (c >= 100 && c <= 107) now.bg = c - 100 + 8;
        else if (c == 49) now.bg = 0;
        else if ((c == 38 || c == 48) && k + 2 < codes.size() && codes[k + 1] == 5) {
          (c == 38 ? now.fg : now.bg) = codes[k + 2];
          k += 2;
        }
      }
      i = end + 1;
      continue;
    }
    const auto b = static_cast<unsigned char>(line[i]);
    const std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    *text += line.substr(i, n);
    cells.push_back(now);
    i += n;
  }
  return cells;
}

// What the terminal must show for a DOS attribute: curses colour {0,4,2,6,1,5,3,7}[n&7]+(n&8);
// with eight colours, a bright foreground as bold and backgrounds without their bright bit.
Colours Expected(int attr, bool eightColours = false) {
  static const int kMap[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  const int fg = attr & 15, bg = attr >> 4;
  if (eightColours) return {kMap[fg & 7], kMap[bg & 7], (fg & 8) != 0};
  return {kMap[fg & 7] + (fg & 8), kMap[bg & 7] + (bg & 8), false};
}

TEST_F(TmuxSession, ColoursAndCharactersOnTheScreen) {
  for (const char* t : {"tmux-256color", "xterm-256color", "screen"}) {
    ASSERT_NO_FATAL_FAILURE(Start(t));
    CheckPattern();
  }
}

void TmuxSession::CheckPattern() {
  // Where the terminal erases with the background colour (xterm's bce), ncurses clears the
  // ends of rows, and capture-pane leaves cleared cells out: only tmux-256color shows them all.
  const bool everyCell = term() == "tmux-256color";
  const bool eight = term() == "screen";
  // The pattern reaches the pane in pieces on a busy machine: wait for its last cell.
  std::vector<std::string> lines;
  WaitFor([&] {
    lines = Lines(Tmux("capture-pane -p -e -t t"));
    std::string last;
    if (lines.size() >= 25) ParseColours(lines[24], &last);
    return last.size() >= 80 && last.substr(79, 1) == "Z" &&
           Tmux("display -p -t t '#{cursor_flag}'") == "0\n";
  });
  ASSERT_GE(lines.size(), 25u);
  const struct {
    int row;
    const char* text;
    int attr;
  } kRows[] = {
      {1, "Привет ►◄↑↓→← ╔═╗", 0x1E}, {2, "red", 0x4F}, {3, "bright", 0xE0}, {25, " ", 0x17}};
  for (const auto& r : kRows) {
    std::string text;
    const auto cells = ParseColours(lines[static_cast<std::size_t>(r.row - 1)], &text);
    EXPECT_EQ(text.rfind(r.text, 0), 0u) << text;
    ASSERT_GE(cells.size(), 1u) << r.row;
    EXPECT_EQ(cells[0], Expected(r.attr, eight))
        << term() << " row " << r.row << ": " << cells[0].fg << "/" << cells[0].bg << "/" << cells[0].bold;
    if (everyCell) {
      ASSERT_GE(cells.size(), 80u) << r.row;
      EXPECT_EQ(cells[r.row == 25 ? 78 : 79], Expected(0x17, eight)) << "row " << r.row;
    }
  }
  // The last cell of the screen, which a terminal may not advance past.
  std::string last;
  const auto cells = ParseColours(lines[24], &last);
  ASSERT_GE(cells.size(), 80u);
  EXPECT_EQ(last.substr(79, 1), "Z");
  EXPECT_EQ(cells[79], Expected(0x70, eight)) << term();
  EXPECT_EQ(Tmux("display -p -t t '#{cursor_flag}'"), "0\n") << "the cursor shape 0x7777 hides it";
}

TEST_F(TmuxSession, SmallTerminalIsToldUntilItGrowsAndSigtermGivesItBack) {
  Start("tmux-256color");
  Tmux("resize-window -t t -x 70 -y 20");
  ASSERT_TRUE(WaitFor([&] { return Tmux("capture-pane -p -t t").find("80 x 25") != std::string::npos; }))
      << Tmux("capture-pane -p -t t");
  Tmux("resize-window -t t -x 90 -y 28");
  ASSERT_TRUE(WaitFor([&] { return Tmux("capture-pane -p -t t").find("Привет") != std::string::npos; }))
      << Tmux("capture-pane -p -t t");
  EXPECT_EQ(Send("F2"), std::vector<std::string>{"316"});

  std::ifstream pidFile(log_ + ".pid");
  int pid = 0;
  pidFile >> pid;
  ASSERT_GT(pid, 0);
  kill(pid, SIGTERM);
  ASSERT_TRUE(WaitFor([&] { return Tmux("capture-pane -p -t t").find("EXIT=") != std::string::npos; }));
  ASSERT_TRUE(WaitFor([&] { return Tmux("capture-pane -p -t t").find("canon") != std::string::npos; }));
  const std::string shown = Tmux("capture-pane -p -t t");
  EXPECT_NE(shown.find("CHILD RAN"), std::string::npos) << shown;  // the terminal's own screen
  EXPECT_NE(shown.find("key_echo ended"), std::string::npos) << shown;
  EXPECT_NE(shown.find("EXIT=143"), std::string::npos) << shown;
  EXPECT_NE(shown.find("\nicanon"), std::string::npos) << "terminal modes not restored: " << shown;
  EXPECT_EQ(Tmux("display -p -t t '#{alternate_on}'"), "0\n");
}

INSTANTIATE_TEST_SUITE_P(Terms, TmuxKeys,
                         testing::Values("tmux-256color", "xterm-256color", "screen"),
                         [](const auto& param) {
                           std::string n = param.param;
                           for (char& c : n)
                             if (c == '-') c = '_';
                           return n;
                         });

}  // namespace
}  // namespace tav
