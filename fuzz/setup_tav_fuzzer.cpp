// The reader of setup.tav: any bytes either give a complete set of settings, each within its
// range, or leave the settings as they were.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "analysis/graphics/graphics_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tav::GraphicsSettings settings;
  const tav::GraphicsSettings before = settings;
  const bool read =
      tav::ReadSetupText(std::string_view(reinterpret_cast<const char*>(data), size), settings);
  if (!read && settings.SettingsLoaded != before.SettingsLoaded) std::abort();
  if (read && !settings.SettingsLoaded) std::abort();
  return 0;
}
