// Tones and pauses: real waits that first show the screen; skipped in headless runs.
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/dos.h"
#include "platform/graphics_hooks.h"
#include "platform/session_state.h"

namespace tav {

void Tone(int frequency_hz, int duration_ms) {
  if (detail::Session().headless) return;
  detail::PresentVisible();
  const TonePlayer player = CurrentTonePlayer();
  if (player && frequency_hz > 0 && !std::getenv("TAV_MUTE")) player(frequency_hz, duration_ms);
  if (duration_ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(duration_ms));
}

void Pause(int duration_ms) {
  if (detail::Session().headless) return;
  detail::PresentVisible();
  if (duration_ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(duration_ms));
}

}  // namespace tav
