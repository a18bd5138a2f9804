#pragma once
#include "core/log/GameConsole.h"

#include <string>

// What the command-line switches ask for. Each switch is found as a
// case-sensitive substring anywhere in the raw command line, as the
// original platform hands it over (no tokenising).
struct CommandLineSwitches
{
    // "-console" (1) wins over "-devconsole" (2).
    ConsoleMode consoleMode = ConsoleMode::Off;
    bool debugBadAlloc = false;    // "-debugBadAlloc"
    bool enableCrashDumps = false; // "-enableCrashDumps"
    bool windowed = false;         // "-windowed": recognised, no effect
};

CommandLineSwitches ParseCommandLine(const char* rawCommandLine);

// The raw command line of a POSIX argument vector: the arguments after the
// program name joined by single spaces (empty without arguments).
std::string JoinCommandLine(int argc, char** argv);
