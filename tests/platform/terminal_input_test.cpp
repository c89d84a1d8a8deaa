// The terminal input decoder: every sequence of the table, lone Esc, incomplete input, Alt,
// Cyrillic typed in a UTF-8 terminal.
#include <gtest/gtest.h>

#include <random>

#include "platform/cp866.h"
#include "platform/terminal_input.h"

namespace tav {
namespace {

TEST(TerminalInput, EverySequenceOfTheTableAndEachOfItsPrefixes) {
  for (const InputSequence& s : InputSequences()) {
    const InputResult r = DecodeTerminalInput(s.bytes + "x", 0);
    EXPECT_EQ(r.status, InputStatus::Found) << s.bytes.substr(1);
    EXPECT_EQ(r.key, s.key) << s.bytes.substr(1);
    EXPECT_EQ(r.length, s.bytes.size()) << s.bytes.substr(1);
    for (std::size_t n = 1; n < s.bytes.size(); ++n)
      EXPECT_EQ(DecodeTerminalInput(s.bytes.substr(0, n), 3).status, InputStatus::Incomplete)
          << s.bytes.substr(1, n - 1);
  }
}

TEST(TerminalInput, SequencesTheProgramsRelyOn) {
  const struct {
    const char* bytes;
    KeyCode key;
  } kCases[] = {
      {"\033OP", key::F1},          {"\033[11~", key::F1},         {"\033[21~", key::F10},
      {"\033[1;2P", key::ShiftF1},  {"\033[1;2S", key::ShiftF4},   {"\033[15;2~", key::ShiftF5},
      {"\033[17;2~", key::ShiftF6}, {"\033[21;2~", key::ShiftF10}, {"\033[1;5H", key::CtrlHome},
      {"\033[1;5F", key::CtrlEnd},  {"\033[1~", key::Home},        {"\033[4~", key::End},
      {"\033[H", key::Home},        {"\033[F", key::End},          {"\033OH", key::Home},
      {"\033[A", key::Up},          {"\033OB", key::Down},         {"\033[D", key::Left},
      {"\033OC", key::Right},       {"\033[5~", key::PgUp},        {"\033[6~", key::PgDn},
      {"\033[2~", key::Ins},        {"\033[3~", key::Del},         {"\033c", key::AltC},
      {"\033r", key::AltR},         {"\033R", key::AltR},          {"\033-", key::AltMinus},
      {"\033=", key::AltEquals},    {"\x7f", key::Backspace},      {"\x08", key::Backspace},
      {"\r", key::Enter},           {"\t", key::Tab},              {"\x03", 3},
      {" ", key::Space},            {"7", '7'},                    {"\033[1;2A", key::Up},
      {"\033[1;5D", key::CtrlLeft}, {"\033[Z", key::ShiftTab},     {"\033\x7f", 256 + 0x0E},
  };
  for (const auto& c : kCases) {
    const InputResult r = DecodeTerminalInput(c.bytes, 0);
    EXPECT_EQ(r.status, InputStatus::Found) << c.bytes + 1;
    EXPECT_EQ(r.key, c.key) << c.bytes + 1;
    EXPECT_EQ(r.length, std::string_view(c.bytes).size()) << c.bytes + 1;
  }
}

TEST(TerminalInput, LoneEscWaitsForTheDelay) {
  EXPECT_EQ(DecodeTerminalInput("\033", 0).status, InputStatus::Incomplete);
  EXPECT_EQ(DecodeTerminalInput("\033", kLoneEscapeDelay_ms - 1).status, InputStatus::Incomplete);
  const InputResult esc = DecodeTerminalInput("\033", kLoneEscapeDelay_ms);
  EXPECT_EQ(esc.status, InputStatus::Found);
  EXPECT_EQ(esc.key, key::Esc);
  // Two Esc presses in one read are two keys.
  EXPECT_EQ(DecodeTerminalInput("\033\033", 0).key, key::Esc);
  EXPECT_EQ(DecodeTerminalInput("\033\033", 0).length, 1u);
  // ESC [ and ESC O alone after the delay are Alt keys.
  EXPECT_EQ(DecodeTerminalInput("\033[", kLoneEscapeDelay_ms).key, 256 + 0x1A);
  EXPECT_EQ(DecodeTerminalInput("\033O", kLoneEscapeDelay_ms).key, 256 + 24);
}

TEST(TerminalInput, UnknownAndBrokenInputIsDroppedWhole) {
  const struct {
    const char* bytes;
    int elapsed_ms;
    InputStatus status;
    std::size_t length;
  } kCases[] = {
      {"\033[99~x", 0, InputStatus::NotAKey, 5},     // an unknown control sequence
      {"\033[?1;2cx", 0, InputStatus::NotAKey, 7},   // a terminal's answer
      {"\033[99", 0, InputStatus::Incomplete, 0},    // may still come to an end
      {"\033[99", 100, InputStatus::NotAKey, 4},     // never did
      {"\033[1;2", 100, InputStatus::NotAKey, 5},
      {"\033Ox", 0, InputStatus::NotAKey, 3},
      {"\xd0", 0, InputStatus::Incomplete, 0},       // half a UTF-8 character
      {"\xd0", 100, InputStatus::NotAKey, 1},
      {"\xd0" "a", 0, InputStatus::NotAKey, 1},      // broken: the 'a' stays
      {"\x80", 0, InputStatus::NotAKey, 1},
      {"\xe2\x98\x83", 0, InputStatus::NotAKey, 3},  // a snowman: no code page 866 code
  };
  for (const auto& c : kCases) {
    const InputResult r = DecodeTerminalInput(c.bytes, c.elapsed_ms);
    EXPECT_EQ(r.status, c.status) << c.bytes + 1 << " " << c.elapsed_ms;
    if (c.status != InputStatus::Incomplete) {
      EXPECT_EQ(r.length, c.length) << c.bytes + 1;
    }
  }
}

TEST(TerminalInput, CyrillicArrivesAsCodePage866AndAltCyrillicAsItsKey) {
  for (const char* letter : {"Д", "а", "я", "Ё", "№", "р"}) {
    const InputResult r = DecodeTerminalInput(letter, 0);
    EXPECT_EQ(r.status, InputStatus::Found) << letter;
    EXPECT_EQ(r.key, static_cast<unsigned char>(Utf8ToCp866(letter)[0])) << letter;
    EXPECT_EQ(r.length, std::string_view(letter).size());
  }
  EXPECT_EQ(DecodeTerminalInput("\033с", 0).key, key::AltC);  // Cyrillic es on the C key
  EXPECT_EQ(DecodeTerminalInput("\033к", 0).key, key::AltR);
  EXPECT_EQ(DecodeTerminalInput("\033\xd1", 0).status, InputStatus::Incomplete);
}

// Whatever bytes arrive, decoding makes progress, and once the delay has passed nothing is
// left waiting.
TEST(TerminalInput, AnyBytesAreConsumedInTheEnd) {
  const std::string alphabet = "\033\033\033[[O;;0123456~^HPAZa\x7f\r\xd0\xd1\x80\xe2\x98";
  std::mt19937 random(866);
  for (int round = 0; round < 5000; ++round) {
    std::string bytes;
    const int n = 1 + static_cast<int>(random() % 12);
    for (int i = 0; i < n; ++i) bytes += alphabet[random() % alphabet.size()];
    for (std::string rest = bytes; !rest.empty();) {
      const InputResult fresh = DecodeTerminalInput(rest, 0);
      if (fresh.status != InputStatus::Incomplete) {
        ASSERT_GE(fresh.length, 1u);
        ASSERT_LE(fresh.length, rest.size());
      }
      const InputResult late = DecodeTerminalInput(rest, kLoneEscapeDelay_ms);
      ASSERT_NE(late.status, InputStatus::Incomplete) << testing::PrintToString(rest);
      ASSERT_GE(late.length, 1u);
      ASSERT_LE(late.length, rest.size());
      rest.erase(0, late.length);
    }
  }
}

}  // namespace
}  // namespace tav
