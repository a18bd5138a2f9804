#pragma once
#include <string>
#include <vector>

namespace testsupport
{
// Captures what the logger writes, for tests that assert on log lines.
// While it lives: console mode is on, the user folder is `folder`, and the
// console thread writes to "TestLog.html" there. Destroying it ends the
// thread and restores the previous mode and user folder. Use inside a
// TempHome, one capture at a time:
//
//     TempHome home;
//     ConsoleCapture log(home.Path());
//     DoSomethingThatLogs();
//     EXPECT_TRUE(log.Contains("the expected message"));
class ConsoleCapture
{
public:
    explicit ConsoleCapture(const std::string& folder);
    ~ConsoleCapture();
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    // Every line written so far (flushed first), as logged: without the HTML
    // colour tags, the line break or the escaping.
    std::vector<std::string> Lines() const;
    // Whether any line contains `text`.
    bool Contains(const std::string& text) const;
    // The log file's bytes as written so far (flushed first).
    std::string Html() const;
    const std::string& LogPath() const { return m_logPath; }

private:
    std::string m_logPath;
    std::string m_savedUserDir;
    int m_savedMode;
};
} // namespace testsupport
