// Linked into the test programs of every library that posts render tasks:
// the render thread runs for every test, as it does in the program, so what
// a test posts is carried out on the "Renderer" thread and only reaches the
// render side through the stream. A test that stops the thread gets it back
// at the start of the next one; whatever a test left posted runs before the
// next begins.
#include "rendercore/thread/RenderThread.h"

#include <gtest/gtest.h>

namespace
{
class RenderThreadForEveryTest : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo&) override { GetRenderThread().Begin(); }
    void OnTestEnd(const ::testing::TestInfo&) override { GetRenderThread().FlushTasks(true); }
    void OnTestProgramEnd(const ::testing::UnitTest&) override { GetRenderThread().Stop(); }
};

const bool g_installed = []
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new RenderThreadForEveryTest);
    return true;
}();
} // namespace
