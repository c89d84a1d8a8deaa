// The window's keys: the scan-code table, text input, and the event handling of the window
// under SDL's dummy video driver (events pushed as the desktop would send them).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/cp866.h"
#include "platform/graph/graph.h"
#include "platform/graph/graph_state.h"
#include "platform/graph/key_map.h"
#include "platform/graph/window.h"
#include "platform/keys.h"

namespace tav::graph {
namespace {

TEST(WindowKeys, ScanCodesWithModifiers) {
  struct Case {
    SDL_Scancode scancode;
    unsigned mods;
    KeyCode expected;
  } cases[] = {
      {SDL_SCANCODE_F1, 0, key::F1},
      {SDL_SCANCODE_F10, 0, key::F10},
      {SDL_SCANCODE_F1, kModShift, key::ShiftF1},
      {SDL_SCANCODE_F6, kModShift, key::ShiftF6},
      {SDL_SCANCODE_HOME, kModCtrl, key::CtrlHome},
      {SDL_SCANCODE_END, kModCtrl, key::CtrlEnd},
      {SDL_SCANCODE_UP, 0, key::Up},
      {SDL_SCANCODE_DOWN, kModShift, key::Down},
      {SDL_SCANCODE_PAGEDOWN, 0, key::PgDn},
      {SDL_SCANCODE_DELETE, 0, key::Del},
      {SDL_SCANCODE_RETURN, 0, key::Enter},
      {SDL_SCANCODE_KP_ENTER, kModNumLock, key::Enter},
      {SDL_SCANCODE_ESCAPE, 0, key::Esc},
      {SDL_SCANCODE_BACKSPACE, 0, key::Backspace},
      {SDL_SCANCODE_TAB, kModShift, key::ShiftTab},
      {SDL_SCANCODE_C, kModAlt, key::AltC},
      {SDL_SCANCODE_R, kModAlt | kModShift, key::AltR},
      {SDL_SCANCODE_MINUS, kModAlt, key::AltMinus},
      {SDL_SCANCODE_EQUALS, kModAlt, key::AltEquals},
      {SDL_SCANCODE_EQUALS, kModAlt | kModShift, key::AltEquals},  // Alt with "+"
      {SDL_SCANCODE_C, kModCtrl, 3},
      {SDL_SCANCODE_KP_8, 0, key::Up},  // keypad without NumLock: the arrows
      {SDL_SCANCODE_KP_1, 0, key::End},
      {SDL_SCANCODE_KP_PERIOD, 0, key::Del},
      {SDL_SCANCODE_KP_8, kModNumLock, 0},  // with NumLock: its digit comes as text
      {SDL_SCANCODE_A, 0, 0},               // characters come as text
      {SDL_SCANCODE_A, kModShift, 0},
      {SDL_SCANCODE_MINUS, 0, 0},
      {SDL_SCANCODE_LSHIFT, kModShift, 0},  // modifier keys alone give nothing
      {SDL_SCANCODE_RALT, kModAlt, 0},
      {SDL_SCANCODE_LCTRL, kModCtrl, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WindowKey(c.scancode, c.mods), c.expected)
        << SDL_GetScancodeName(c.scancode) << " mods " << c.mods;
}

TEST(WindowKeys, TextInputBecomesCodePage866) {
  EXPECT_EQ(WindowText("1.5"), (std::vector<KeyCode>{'1', '.', '5'}));
  const std::string_view cyr = "Жё"_cp;
  EXPECT_EQ(WindowText("Жё"), (std::vector<KeyCode>{static_cast<unsigned char>(cyr[0]),
                                                     static_cast<unsigned char>(cyr[1])}));
  EXPECT_TRUE(WindowText("€").empty());
}

TEST(Window, NoDisplayMeansNoWindow) {
  const std::string driver = std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "";
  const char* display = std::getenv("DISPLAY");
  const std::string savedDisplay = display ? display : "";
  unsetenv("SDL_VIDEODRIVER");
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  EXPECT_FALSE(OpenWindow("nowhere"));  // the console's display is never taken
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  EXPECT_FALSE(OpenWindow("nowhere"));
  EXPECT_FALSE(WindowOpen());
  if (!driver.empty()) setenv("SDL_VIDEODRIVER", driver.c_str(), 1);
  if (display) setenv("DISPLAY", savedDisplay.c_str(), 1);
}

class DummyWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGraphState();
    ASSERT_TRUE(OpenWindow("TAV window test")) << SDL_GetError();
  }
  void TearDown() override { CloseWindow(); }

  static void PushKey(SDL_Scancode scancode, Uint16 mod) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = scancode;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
  }
  static void PushText(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    SDL_PushEvent(&e);
  }
};

TEST_F(DummyWindow, KeysArriveInOrderWithoutTheTextOfAltOrCtrlKeys) {
  EXPECT_GE(WindowScale(), 1);
  EXPECT_FALSE(WindowKeyWaiting());
  PushKey(SDL_SCANCODE_LALT, KMOD_LALT);
  PushKey(SDL_SCANCODE_C, KMOD_LALT);
  PushText("c");  // the desktop's text for Alt+c is dropped
  PushKey(SDL_SCANCODE_EQUALS, KMOD_LSHIFT);
  PushText("+");
  PushKey(SDL_SCANCODE_F1, KMOD_LSHIFT);
  PushKey(SDL_SCANCODE_KP_4, KMOD_NONE);
  EXPECT_TRUE(WindowKeyWaiting());
  EXPECT_EQ(WindowReadKey(), key::AltC);
  EXPECT_EQ(WindowReadKey(), '+');
  EXPECT_EQ(WindowReadKey(), key::ShiftF1);
  EXPECT_EQ(WindowReadKey(), key::Left);
  EXPECT_FALSE(WindowKeyWaiting());

  PushKey(SDL_SCANCODE_F2, KMOD_NONE);
  PushKey(SDL_SCANCODE_F3, KMOD_NONE);
  WindowFlushKeys();
  EXPECT_FALSE(WindowKeyWaiting());
}

TEST_F(DummyWindow, ACloseRequestEndsKeyReading) {
  EXPECT_FALSE(WindowCloseRequested());
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  EXPECT_TRUE(WindowKeyWaiting());
  EXPECT_TRUE(GraphWindowCloseRequested());
  EXPECT_THROW(WindowReadKey(), GraphWindowClosed);
  EXPECT_THROW(WindowReadKey(), GraphWindowClosed);  // and stays so
}

TEST_F(DummyWindow, TheBufferHoldsSixteenKeys) {
  for (int i = 0; i < 20; ++i) PushKey(SDL_SCANCODE_F5, KMOD_NONE);
  int read = 0;
  while (WindowKeyWaiting()) {
    EXPECT_EQ(WindowReadKey(), key::F5);
    ++read;
  }
  EXPECT_EQ(read, 16);
}

// The one window there is (the dummy driver keeps its surface in memory).
SDL_Surface* WindowSurface() {
  for (Uint32 id = 1; id < 1000; ++id)
    if (SDL_Window* w = SDL_GetWindowFromID(id)) return SDL_GetWindowSurface(w);
  return nullptr;
}

Uint32 ShownAt(SDL_Surface* surface, int x, int y) {
  const int s = WindowScale();
  return static_cast<Uint32*>(surface->pixels)[(y * s + s - 1) * surface->pitch / 4 + x * s + s - 1];
}

Uint32 Rgb(SDL_Surface* surface, int color) {
  const std::uint32_t rgb = PaletteRgb(color);
  return SDL_MapRGB(surface->format, static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                    static_cast<Uint8>(rgb));
}

TEST_F(DummyWindow, PresentingShowsThePictureScaledAndKeepsUpWithChanges) {
  ClearDevice();
  PutPixel(3, 2, bgi::Yellow);
  PutPixel(639, 479, bgi::LightRed);
  PresentWindow();
  SDL_Surface* surface = WindowSurface();
  ASSERT_NE(surface, nullptr);
  ASSERT_EQ(surface->format->BytesPerPixel, 4);
  EXPECT_EQ(surface->w, 640 * WindowScale());
  EXPECT_EQ(ShownAt(surface, 3, 2), Rgb(surface, bgi::Yellow));
  EXPECT_EQ(ShownAt(surface, 4, 2), Rgb(surface, bgi::Black));
  EXPECT_NE(Rgb(surface, bgi::Yellow), Rgb(surface, bgi::Black));
  EXPECT_EQ(ShownAt(surface, 639, 479), Rgb(surface, bgi::LightRed));

  PutPixel(3, 2, bgi::Green);  // one row changed
  PresentWindow();
  EXPECT_EQ(ShownAt(surface, 3, 2), Rgb(surface, bgi::Green));
  EXPECT_EQ(ShownAt(surface, 639, 479), Rgb(surface, bgi::LightRed));

  SetBkColor(bgi::Blue);  // a palette change shows everywhere
  PresentWindow();
  EXPECT_EQ(ShownAt(surface, 100, 300), Rgb(surface, bgi::Blue));
  SetBkColor(bgi::Black);

  OpenWindow("again");  // reopening keeps the one window
  EXPECT_TRUE(WindowOpen());
}

}  // namespace
}  // namespace tav::graph
