/*
 * Redirects the game console's log to a file in a chosen folder and turns the written HTML back
 * into plain lines. The constructor restarts the console thread on that file, the readers flush
 * before they load it, and the destructor puts the earlier mode and user folder back.
 */
#include "support/ConsoleCapture.h"

#include "core/log/GameConsole.h"
#include "core/log/HtmlLog.h"
#include "core/system/UserDir.h"
#include "support/TempHome.h"

namespace testsupport
{
namespace
{
constexpr const char* kCaptureFileName = "TestLog.html";

void ReplaceAll(std::string& text, const std::string& from, const std::string& to)
{
    // The search resumes behind the inserted text, so a replacement is never scanned again. An
    // empty search text would never end the loop.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Undoes the colour tags and the escaping of one written line.
std::string PlainLine(std::string line)
{
    if (line.rfind("<FONT COLOR=", 0) == 0)
    {
        const size_t close = line.find('>');
        line.erase(0, close == std::string::npos ? line.size() : close + 1);
        const std::string endTag = "</FONT>";
        if (line.size() >= endTag.size() &&
            line.compare(line.size() - endTag.size(), endTag.size(), endTag) == 0)
            line.erase(line.size() - endTag.size());
    }
    ReplaceAll(line, "&lt;", "<");
    ReplaceAll(line, "&gt;", ">");
    ReplaceAll(line, "&quot;", "\"");
    // The ampersand must come last. A logged "&lt;" is written as "&amp;lt;"; decoding "&amp;"
    // first would turn it into "<".
    ReplaceAll(line, "&amp;", "&");
    return line;
}
} // namespace

ConsoleCapture::ConsoleCapture(const std::string& folder)
    : m_logPath(folder + "/" + kCaptureFileName), m_savedUserDir(GetUserDir()),
      m_savedMode(static_cast<int>(GameConsole::GetConsoleMode()))
{
    // The old mode and folder are saved in the initializer list, before anything changes. The user
    // folder must be set before the new thread starts.
    GameConsole::DestroyThread();
    SetUserDir(folder);
    GameConsole::SetConsoleMode(ConsoleMode::Console);
    GameConsole::CreateThread(kCaptureFileName);
    // The console thread opens its file in the user folder when it starts;
    // wait for that, so code that moves the user folder afterwards (platform
    // start-up) cannot redirect the capture.
    GameConsole::Flush();
}

ConsoleCapture::~ConsoleCapture()
{
    GameConsole::DestroyThread();
    GameConsole::SetConsoleMode(static_cast<ConsoleMode>(m_savedMode));
    SetUserDir(m_savedUserDir);
}

std::string ConsoleCapture::Html() const
{
    GameConsole::Flush();
    return ReadFileBytes(m_logPath);
}

std::vector<std::string> ConsoleCapture::Lines() const
{
    std::string html = Html();
    const std::string_view header = HtmlLogHeader();
    if (html.compare(0, header.size(), header) == 0)
        html.erase(0, header.size());
    std::vector<std::string> lines;
    const std::string lineEnd = "<br>\r\n";
    size_t start = 0;
    // Text after the last line end is left out, so an unfinished line is not reported.
    for (size_t end = html.find(lineEnd); end != std::string::npos; end = html.find(lineEnd, start))
    {
        lines.push_back(PlainLine(html.substr(start, end - start)));
        start = end + lineEnd.size();
    }
    return lines;
}

bool ConsoleCapture::Contains(const std::string& text) const
{
    for (const std::string& line : Lines())
    {
        if (line.find(text) != std::string::npos)
            return true;
    }
    return false;
}
} // namespace testsupport
