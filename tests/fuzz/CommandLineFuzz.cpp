// Feeds arbitrary arguments to the command-line reader: the input split at
// zero bytes is the argument vector after the program name. The line is
// joined and read as the program entry reads it, and echoed into a start-up
// log as console modes do. A switch given as a whole argument is always
// found.
#include "FuzzScratch.h"

#include "app/config/StartupState.h"
#include "app/program/CommandLine.h"

#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    if (size > 0xFFFF)
    {
        return 0;
    }
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> arguments{"game"};
    for (size_t start = 0;;)
    {
        const size_t end = bytes.find('\0', start);
        arguments.push_back(bytes.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos)
        {
            break;
        }
        start = end + 1;
    }
    std::vector<char*> argv;
    for (std::string& argument : arguments)
    {
        argv.push_back(argument.data());
    }
    const std::string line = JoinCommandLine(static_cast<int>(argv.size()), argv.data());
    const CommandLineSwitches switches = ParseCommandLine(line.c_str());

    bool console = false;
    bool devConsole = false;
    for (size_t i = 1; i < argv.size(); ++i)
    {
        console = console || std::strcmp(argv[i], "-console") == 0;
        devConsole = devConsole || std::strcmp(argv[i], "-devconsole") == 0;
        if ((std::strcmp(argv[i], "-debugBadAlloc") == 0 && !switches.debugBadAlloc) ||
            (std::strcmp(argv[i], "-enableCrashDumps") == 0 && !switches.enableCrashDumps) ||
            (std::strcmp(argv[i], "-windowed") == 0 && !switches.windowed))
        {
            __builtin_trap();
        }
    }
    if ((console && switches.consoleMode != ConsoleMode::Console) ||
        (devConsole && switches.consoleMode == ConsoleMode::Off))
    {
        __builtin_trap();
    }

    static const std::string logPath = FuzzScratchFolder() + "/init.txt";
    StartupLog log;
    if (log.Open(logPath.c_str()))
    {
        log.WriteLine(("[" + line + "]").c_str());
    }
    return 0;
}
