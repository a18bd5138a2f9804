#pragma once
// Widgets built from the sample UI layouts the data tool built and mounted,
// with the render side driven by frame clocks the test posts: every render
// command runs on the program's render thread, and the clock that lists and
// scroll panes stamp their motion with reads what the test handed over.
#include "core/time/Time.h"
#include "support/SourcePaths.h"
#include "core/weak/SafePointer.h"
#include "input/InputManager.h"
#include "rendercore/RenderTaskStream.h"
#include "rendercore/thread/RenderFrameTiming.h"
#include "rendercore/thread/RenderTaskTable.h"
#include "support/BuiltDataFixture.h"
#include "support/LogCapture.h"
#include "ui/UIElement.h"

#include <functional>
#include <vector>

namespace uiwidget
{
// A frame clock for the render thread, posted without waiting for it: the
// engine clock reads `seconds` and the frame lasted `frameLength`.
inline void PostRenderClock(double seconds, float frameLength)
{
    RenderTaskWriter writer(
        RenderTaskStream::BeginTask(kRenderTaskFrameTiming, RenderFrameTiming::kPayloadBytes));
    const Time clock = Time::FromSeconds(seconds);
    for (int i = 0; i < 3; ++i)
    {
        writer.Write(clock.Ticks());
        writer.Write(frameLength);
    }
    writer.Write(0u);
}

class UIWidgetTest : public BuiltDataFixture
{
protected:
    void SetUp() override
    {
        m_misread = RenderTaskStream::GetMisreadTaskCount();
        m_previousInput = GetGameInputManager();
        SetGameInputManager(&m_input);
        BuildAndMount(testsupport::DataSourceDir());
        SetRenderClock(0.0, 0.0f);
    }
    void TearDown() override
    {
        // A kept element released meanwhile (by the test, or with a kept
        // ancestor released just before) reads null: the render thread may
        // already have freed it.
        for (const SafePointer<UIElement>& kept : m_kept)
            if (UIElement* element = kept.Get())
                element->Release();
        m_kept.clear();
        RenderTaskStream::FlushTasks(true);
        EXPECT_EQ(RenderTaskStream::GetMisreadTaskCount(), m_misread) << "a payload was misread";
        SetGameInputManager(m_previousInput);
        BuiltDataFixture::TearDown();
    }

    // The tree of a sample recipe (`templatePath`, sub-recipe `name`), kept
    // for release at the end; the render side has taken every command.
    UIElement* FromSample(const char* templatePath, const char* name)
    {
        UIElement* element = UIElement::CreateFromRecipe(templatePath, name, nullptr);
        if (element != nullptr)
            m_kept.emplace_back(element);
        RenderTaskStream::FlushTasks(true);
        return element;
    }
    // An element made by the test, released at the end.
    template <typename T> T* Keep(T* element)
    {
        m_kept.emplace_back(element);
        return element;
    }
    template <typename T> static T* Find(UIElement* root, const char* name)
    {
        return root != nullptr ? dynamic_cast<T*>(root->FindElementByName(name)) : nullptr;
    }

    // Hands the render thread a frame clock: the engine clock reads
    // `seconds` and the frame lasted `frameLength`; returns once it and
    // everything posted before it have run.
    static void SetRenderClock(double seconds, float frameLength)
    {
        PostRenderClock(seconds, frameLength);
        RenderTaskStream::FlushTasks(true);
    }
    // Runs `work` on the render thread behind everything posted so far and
    // waits for it.
    static void OnRenderThread(const std::function<void()>& work)
    {
        RenderTaskWriter writer = RenderTaskStream::BeginDeferredCall(
            [](u32, RenderTaskReader& reader) { (*reader.ReadPointer<const std::function<void()>>())(); }, 0,
            RenderTaskWriter::kPointerBytes);
        writer.WritePointer(&work);
        RenderTaskStream::FlushTasks(true);
    }

    // The game's input object while the test runs (taps for pinches).
    InputManager m_input;
    LogCapture m_log;

private:
    std::vector<SafePointer<UIElement>> m_kept;
    InputManager* m_previousInput = nullptr;
    u64 m_misread = 0;
};
} // namespace uiwidget
