/*
 * Feeds Lua case files to the fixture's host and turns script errors into test failures; the
 * shared helpers run before the case file because it relies on them.
 */
#include "bindings/support/BoundHostTest.h"
#include "support/SourcePaths.h"

#include <fstream>
#include <lua.hpp>
#include <sstream>

namespace
{
// A file that can't be opened yields an empty string, which `RunCases` treats as a failure.
std::string ReadCaseScript(const std::string& relativePath)
{
    std::ifstream file(testsupport::SourcePath("tests/bindings") + "/" + relativePath, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}
} // namespace

void BoundHostTest::RunCases(const char* relativePath)
{
    LogCapture log;
    const i32 errorsBefore = LuaWrapper::GetErrorCount();
    for (const char* script : {"ScriptCases.lua", relativePath})
    {
        const std::string text = ReadCaseScript(script);
        ASSERT_FALSE(text.empty()) << script;
        m_host.ExecuteFileContents(script, nullptr, text.data(), text.size());
    }
    EXPECT_EQ(LuaWrapper::GetErrorCount(), errorsBefore) << log.All();
    // Without this count, a script that never reached a case would pass, as it raises no error.
    ASSERT_TRUE(m_host.ExecuteString("return casesRun", 1));
    EXPECT_GT(m_host.ToDouble(-1), 0.0) << relativePath << " ran no cases";
    m_host.Pop(1);
}

double BoundHostTest::Number(const char* text)
{
    if (!m_host.ExecuteString(text, 1))
    {
        ADD_FAILURE() << text;
        return 0.0;
    }
    const double value = m_host.ToDouble(-1);
    m_host.Pop(1);
    return value;
}
