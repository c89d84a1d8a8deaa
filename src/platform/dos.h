// DOS services on Linux: files and directories with DOS name rules, running programs,
// the command interpreter, the printer, free memory.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tav {

// A DOS path text ("DATA\\NONAME.dat") as a host path: '\' becomes '/'; where a component does
// not exist exactly, the one entry of its folder whose name differs only in letter case.
std::string HostPath(std::string_view dosPath);

constexpr int kAttrDirectory = 0x10;
constexpr int kAttrFile = 0x20;
// Names (no folder) of the entries matching a DOS pattern ("DATA\\*.dat"), case-blind,
// sorted by name ignoring case; mask selects files and/or directories.
std::vector<std::string> FindFiles(std::string_view dosPattern, int attributeMask);

bool FileExists(std::string_view dosPath);
bool MakeDirectory(std::string_view dosPath);
// A missing file is no error.
bool DeleteFile(std::string_view dosPath);

// Runs a program with its arguments (fork + execvp, never through a shell), the terminal
// handed over and taken back. Returns its exit status, 128 + signal when killed, or -1 with
// errorText when it cannot be started.
int RunProgram(const std::string& program, const std::vector<std::string>& args,
               std::string* errorText = nullptr);
// The command interpreter of SHELL (/bin/sh without it): with a command, or interactive.
int RunCommandInterpreter(const std::string& command, std::string* errorText = nullptr);

// Bytes free for the heap: TAV_FREE_MEMORY, or 400000.
long FreeMemory();

// Prints code page 866 text through lpr or TAV_PRINT_COMMAND (as UTF-8); false with errorText
// when the printer command cannot be started or fails.
bool PrintText(std::string_view text, std::string* errorText = nullptr);

// Speaker tone (silent when headless, muted by TAV_MUTE, or without an audio device) and
// a plain wait; both present the screen first, and both are skipped in headless runs.
void Tone(int frequency_hz, int duration_ms);
void Pause(int duration_ms);

}  // namespace tav
