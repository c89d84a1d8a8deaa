// Sets the environment a test program needs before any of its tests runs. Test discovery gives
// a test one ENVIRONMENT value only, so the variables are compiled into the program instead.
#include <cstdlib>
#include <string>

namespace {

// TAV_TEST_ENVIRONMENT: "NAME=value|NAME=value"; a variable already set from outside is kept.
const bool kEnvironmentSet = [] {
  const std::string all = TAV_TEST_ENVIRONMENT;
  for (std::size_t start = 0; start < all.size();) {
    std::size_t end = all.find('|', start);
    if (end == std::string::npos) end = all.size();
    const std::string item = all.substr(start, end - start);
    const std::size_t eq = item.find('=');
    if (eq != std::string::npos) setenv(item.substr(0, eq).c_str(), item.substr(eq + 1).c_str(), 0);
    start = end + 1;
  }
  return true;
}();

}  // namespace
