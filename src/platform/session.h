// The options both programs take before their own arguments, and the choice of back end:
// --keys SCRIPT, --headless, --snapshots DIR, --help, --version.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/keys.h"

namespace tav {

struct SessionOptions {
  std::string keysPath;            // --keys
  bool headless = false;           // --headless
  std::string snapshotsDir;        // --snapshots
  std::vector<std::string> rest;   // the program's own arguments, in order
};

struct ProgramInfo {
  const char* name;    // "TAV", "TAV.ovl"
  const char* usage;   // the program's own arguments and options, for --help
  const char* summary; // one line, for --help
};

// Parses the common options, leaving the program's own in rest. --help and --version print
// and set exitNow; a bad option prints its message and sets exitNow with exitCode 2.
struct ParsedOptions {
  SessionOptions options;
  bool exitNow = false;
  int exitCode = 0;
};
ParsedOptions ParseSessionOptions(int argc, char** argv, const ProgramInfo& info);

// Thrown when a headless run wants a key after its script has run out; main turns it into
// "key script exhausted" on standard error and exit code 250.
struct KeyScriptExhausted : std::runtime_error {
  KeyScriptExhausted() : std::runtime_error("key script exhausted") {}
};
constexpr int kExitKeyScriptExhausted = 250;

// Parses a key script ("Enter F4 \"12.5\" S-F1 A-minus N"); throws std::invalid_argument
// naming the bad token.
std::vector<KeyCode> ParseKeyScript(const std::string& script);
// The script notation of one key ("F1", "S-F10", "A-c", "Enter", "7"); empty when it has none.
std::string KeyName(KeyCode key);

// Starts the session: in memory when headless, else on the terminal. Keys of the script come first.
void StartSession(const SessionOptions& options, const std::vector<KeyCode>& script);
// Tests: a headless session with these keys and no snapshots.
void StartHeadlessSession(const std::vector<KeyCode>& script);
// Gives the terminal back (also done at exit and on SIGTERM/SIGHUP).
void EndSession();
bool IsHeadless();

// Hands the terminal over for a child program and takes it back (the screen redrawn whole).
void SuspendTerminal();
void ResumeTerminal();

}  // namespace tav
