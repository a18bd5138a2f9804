/*
 * Turns the raw command line into switches by plain substring search, and joins an argument array
 * into one such line.
 */
#include "app/program/CommandLine.h"

#include <cstring>

CommandLineSwitches ParseCommandLine(const char* rawCommandLine)
{
    CommandLineSwitches switches;
    const char* text = rawCommandLine ? rawCommandLine : "";
    // "-devconsole" does not contain "-console", as its dash is followed by "dev", so the order
    // only matters when both are given: "-console" wins.
    if (std::strstr(text, "-console"))
        switches.consoleMode = ConsoleMode::Console;
    else if (std::strstr(text, "-devconsole"))
        switches.consoleMode = ConsoleMode::DevConsole;
    switches.debugBadAlloc = std::strstr(text, "-debugBadAlloc") != nullptr;
    switches.enableCrashDumps = std::strstr(text, "-enableCrashDumps") != nullptr;
    switches.windowed = std::strstr(text, "-windowed") != nullptr;
    return switches;
}

std::string JoinCommandLine(int argc, char** argv)
{
    std::string line;
    // Starts at 1 to leave out the program name.
    for (int i = 1; i < argc && argv; ++i)
    {
        if (!argv[i])
            continue;
        if (!line.empty())
            line += ' ';
        line += argv[i];
    }
    return line;
}
