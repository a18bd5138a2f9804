#pragma once
// The UI package's rows through the real host, the real UI and the real
// render thread, over the sample data the data tool built and mounted. The
// host's script calls are installed, as the program installs them, so that a
// released element forgets its script value.
//
// Case scripts read back what the rows did through these globals (each
// flushes the render side first and reads render-side state on the render
// thread):
//   RenderOf(e)          table: position, anchor, rotation, scale, size,
//                        color, extraParam (Vectors), flags, state,
//                        windowAlignment, aspectScaling, colorMode,
//                        blendMode, tag, childCount
//   ActionsOf(e, ch)     list of {kind, duration, flags, channel, target}
//                        queued on channel ch (kind: "Wait", "Move",
//                        "Rotate", "Scale", "ChangeSize", "Color", "BlendIn",
//                        "BlendOut", "Hide", "Delete", "Content", "Other")
//   StepActions(e)       steps e's actions once on the render thread
//   FlagsOf(e)           game side: flag word, state word, default action
//                        flags
//   PictureOf(p)         {scale, offset, channel, texture0, texture1}
//                        (textures: the game side holds one in the slot)
//   AtlasOf(a)           list of {colour, position, uv} per vertex
//   BlurOf(b)            softness, pass count, saturation
//   RoundedRectOf(r)     radius, number of pieces holding a texture
//   TemplateViewOf(t)    {hasTemplate, preset, restartPending, row0..row3}
//   NewProbe()           a new engine-owned UIElement that records the
//                        events it handles as its target
//   EventsOf(p)          the probe's events since the last call, as
//                        "kind/immediate" joined by spaces
#include "bindings/support/BoundHostTest.h"
#include "support/SourcePaths.h"

#include "script/LuaScriptCalls.h"
#include "support/BuiltDataFixture.h"

namespace uirows
{
// Mounts the sample data the way built-data tests do; held by the fixture
// and driven by hand (it is a test class itself).
class SampleData : public BuiltDataFixture
{
public:
    void TestBody() override {}
    void Mount() { BuildAndMount(testsupport::DataSourceDir()); }
    void Unmount() { BuiltDataFixture::TearDown(); }
};

class UIRowsTest : public BoundHostTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The live element in the script global `name`, or null.
    UIElement* Global(const char* name);

    LuaScriptCalls m_calls{m_host};

private:
    SampleData m_data;
    u64 m_misreads = 0;
};
} // namespace uirows
