// The SDL2 window: the picture drawn into the window surface, each pixel a square of the
// scale factor; keys from key presses and text input, queued as the BIOS buffer queues them.
#include "platform/graph/window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <string>

#include "platform/graph/graph.h"
#include "platform/graph/graph_state.h"
#include "platform/graph/key_map.h"
#include "platform/graph/sdl_setup.h"

namespace tav::graph {

namespace {

constexpr std::size_t kKeyBufferSize = 16;

struct WindowState {
  SDL_Window* window = nullptr;
  std::string title;
  int scale = 1;
  std::deque<KeyCode> keys;
  bool textAfterAltCtrl = false;  // the last key press had Alt or Ctrl: drop its text
  bool closeRequested = false;
};

WindowState& W() {
  static WindowState state;
  return state;
}

// Without an explicit SDL_VIDEODRIVER, SDL could take the console's display (KMS/DRM) from
// under the terminal: only a desktop display counts.
bool DisplayAvailable() {
  return std::getenv("SDL_VIDEODRIVER") || std::getenv("DISPLAY") ||
         std::getenv("WAYLAND_DISPLAY");
}

unsigned Modifiers(Uint16 mod) {
  unsigned m = 0;
  if (mod & KMOD_SHIFT) m |= kModShift;
  if (mod & KMOD_CTRL) m |= kModCtrl;
  if (mod & KMOD_ALT) m |= kModAlt;
  if (mod & KMOD_NUM) m |= kModNumLock;
  return m;
}

void Queue(KeyCode k) {
  if (k != 0 && W().keys.size() < kKeyBufferSize) W().keys.push_back(k);
}

void Draw();

void Handle(const SDL_Event& e) {
  WindowState& w = W();
  switch (e.type) {
    case SDL_QUIT:
      w.closeRequested = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) w.closeRequested = true;
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED) Draw();
      break;
    case SDL_KEYDOWN: {
      const unsigned m = Modifiers(e.key.keysym.mod);
      w.textAfterAltCtrl = (m & (kModAlt | kModCtrl)) != 0;
      Queue(WindowKey(e.key.keysym.scancode, m));
      break;
    }
    case SDL_TEXTINPUT:
      if (w.textAfterAltCtrl) break;
      for (KeyCode k : WindowText(e.text.text)) Queue(k);
      break;
    default:
      break;
  }
}

void TakeEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(e);
}

// Writes the picture into a 32-bit surface, each pixel scale x scale.
void Blit32(SDL_Surface* surface, int scale) {
  const Picture& picture = State().picture;
  Uint32 colours[16];
  for (int i = 0; i < 16; ++i) {
    const std::uint32_t rgb = PaletteRgb(i);
    colours[i] = SDL_MapRGB(surface->format, static_cast<Uint8>(rgb >> 16),
                            static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb));
  }
  const int width = std::min(surface->w, kGraphWidth * scale);
  const int height = std::min(surface->h, kGraphHeight * scale);
  for (int y = 0; y < height; ++y) {
    auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    if (y % scale != 0) {  // a repeated row
      std::copy_n(reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                            (y - 1) * surface->pitch),
                  width, out);
      continue;
    }
    const std::uint8_t* in = picture.data() + (y / scale) * kGraphWidth;
    for (int x = 0; x < width; ++x) out[x] = colours[in[x / scale] & 15];
  }
}

void Draw() {
  WindowState& w = W();
  if (!w.window) return;
  SDL_Surface* surface = SDL_GetWindowSurface(w.window);
  if (!surface) return;
  if (surface->format->BytesPerPixel == 4) {
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    Blit32(surface, w.scale);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  } else {  // an unusual display depth: draw at 1:1 and let SDL stretch and convert
    SDL_Surface* plain =
        SDL_CreateRGBSurfaceWithFormat(0, kGraphWidth, kGraphHeight, 32, SDL_PIXELFORMAT_XRGB8888);
    if (!plain) return;
    Blit32(plain, 1);
    SDL_BlitScaled(plain, nullptr, surface, nullptr);
    SDL_FreeSurface(plain);
  }
  SDL_UpdateWindowSurface(w.window);
}

}  // namespace

bool OpenWindow(const std::string& title) {
  WindowState& w = W();
  w.closeRequested = false;
  w.keys.clear();
  if (w.window) {
    SDL_SetWindowTitle(w.window, title.c_str());
    SDL_ShowWindow(w.window);
    SDL_RaiseWindow(w.window);
    return true;
  }
  if (!DisplayAvailable()) return false;
  w.title = title;
  return StartSdlSubsystem(SDL_INIT_VIDEO, [] {
    WindowState& ws = W();
    SDL_Rect usable{0, 0, kGraphWidth, kGraphHeight};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
    ws.scale = std::max(1, std::min(usable.w / kGraphWidth, usable.h / kGraphHeight));
    ws.window = SDL_CreateWindow(ws.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                 SDL_WINDOWPOS_CENTERED, kGraphWidth * ws.scale,
                                 kGraphHeight * ws.scale, SDL_WINDOW_SHOWN);
    if (!ws.window) return false;
    SDL_StartTextInput();
    SDL_RaiseWindow(ws.window);
    TakeEvents();
    return true;
  });
}

void CloseWindow() {
  WindowState& w = W();
  if (!w.window) return;
  SDL_DestroyWindow(w.window);
  w.window = nullptr;
  w.keys.clear();
  StopSdlSubsystem(SDL_INIT_VIDEO);
}

bool WindowOpen() { return W().window != nullptr; }

void HideWindow() {
  if (W().window) SDL_HideWindow(W().window);
}

int WindowScale() { return W().scale; }

void PresentWindow() {
  if (!W().window) return;
  TakeEvents();
  Draw();
}

KeyCode WindowReadKey() {
  WindowState& w = W();
  if (!w.window) throw GraphWindowClosed();
  PresentWindow();
  while (w.keys.empty() && !w.closeRequested) {
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, 100)) Handle(e);
  }
  if (w.closeRequested) throw GraphWindowClosed();
  const KeyCode k = w.keys.front();
  w.keys.pop_front();
  return k;
}

bool WindowKeyWaiting() {
  if (W().window) TakeEvents();
  return !W().keys.empty() || W().closeRequested;
}

void WindowFlushKeys() {
  if (W().window) TakeEvents();
  W().keys.clear();
}

bool WindowCloseRequested() { return W().closeRequested; }

}  // namespace tav::graph
