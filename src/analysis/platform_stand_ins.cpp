// Stand-ins for platform services that the text platform provides; its definitions replace
// these weak ones at link time.
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/dos.h"

namespace tav {

__attribute__((weak)) std::string HostPath(std::string_view dosPath) {
  std::string path(dosPath);
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
}

__attribute__((weak)) long FreeMemory() {
  const char* figure = std::getenv("TAV_FREE_MEMORY");
  return figure ? std::atol(figure) : 400000;
}

}  // namespace tav
