#pragma once
// Test elements and callback targets for the event tests: every capture,
// filter, hook and callback they see is noted as "name:what" in one shared
// log, in the order it happened.
#include "core/weak/SafePointerRoot.h"
#include "rendercore/RenderTaskStream.h"
#include "ui/UIElement.h"
#include "ui/UIScreen.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace uitest
{
using EventLog = std::vector<std::string>;

// A callback target. Its callback notes "<name>:<user data>" and then runs
// `action` (which may change the element, its callbacks or the tree).
class EventListener : public SafePointerRoot
{
public:
    EventListener(std::string name, EventLog& log) : m_name(std::move(name)), m_log(log) {}

    static void Fire(SafePointerRoot* target, UIEventInfo* info)
    {
        auto* listener = static_cast<EventListener*>(target);
        listener->m_log.push_back(listener->m_name + ":" + std::to_string(info->userData));
        listener->lastInfo = *info;
        // A copy: the action may destroy the listener.
        if (const std::function<void()> action = listener->action)
            action();
    }

    std::function<void()> action;
    UIEventInfo lastInfo;

private:
    std::string m_name;
    EventLog& m_log;
};

// An element whose container behaviour is set by the test: it may be a list
// or a button, keep presets out, raise dispatch flags when it captures or
// filters, and it notes its captures, filters and show/hide/enable/disable
// hooks.
class EventTestElement : public UIElement
{
public:
    EventTestElement(std::string name, EventLog& log) : m_label(std::move(name)), m_log(log)
    {
        SetName(m_label.c_str());
    }

    bool IsUIList() const override { return isList; }
    bool IsUIButton() const override { return isButton; }
    bool IsDraggable() const override { return draggable; }
    bool StopsPresetPropagation() const override { return stopsPresets; }

    void CaptureModal(UIEventData& event) override
    {
        Note("capture");
        UIElement::CaptureModal(event);
        event.dispatchFlags |= captureFlags;
    }
    void AfterCaptureModal(UIEventData& event) override
    {
        Note("after");
        UIElement::AfterCaptureModal(event);
    }
    bool FilterEvent(UIEventData& event) override
    {
        Note("filter");
        event.dispatchFlags |= filterFlags;
        return UIElement::FilterEvent(event);
    }
    bool HandleEvent(UIEventData& event) override
    {
        seenModal = event.modalElement;
        return UIElement::HandleEvent(event);
    }
    bool OnShow(bool immediate) override
    {
        NoteHook("OnShow", immediate);
        // A copy: the action may release (and free) this element.
        if (const std::function<void()> action = onShow)
            action();
        return true;
    }
    bool OnHide(bool immediate) override
    {
        NoteHook("OnHide", immediate);
        return true;
    }
    bool OnEnable(bool immediate) override
    {
        NoteHook("OnEnable", immediate);
        return true;
    }
    bool OnDisable(bool immediate) override
    {
        NoteHook("OnDisable", immediate);
        return true;
    }

    // The state bits without the setters (their hooks and events are not
    // what these tests look at).
    void SetOwnBits(u32 bits, bool on)
    {
        SetStateFlags(on ? (GetStateFlags() | bits) : (GetStateFlags() & ~bits));
    }

    bool isList = false;
    bool isButton = false;
    bool draggable = false;
    bool stopsPresets = false;
    u32 captureFlags = 0;
    u32 filterFlags = 0;
    UIElement* seenModal = nullptr;
    std::function<void()> onShow;

private:
    void Note(const char* what) { m_log.push_back(m_label + ":" + what); }
    void NoteHook(const char* hook, bool immediate)
    {
        m_log.push_back(m_label + ":" + hook + (immediate ? "(1)" : "(0)"));
    }

    std::string m_label;
    EventLog& m_log;
};

// Builds trees of test elements and listeners sharing one log; releases the
// roots still alive at the end and checks that the render side read every
// command it was posted.
class EventTreeTest : public ::testing::Test
{
protected:
    void SetUp() override { m_misreads = RenderTaskStream::GetMisreadTaskCount(); }
    void TearDown() override
    {
        for (const SafePointer<UIElement>& root : m_roots)
            if (UIElement* element = root.Get())
                element->Release();
        RenderTaskStream::FlushTasks(true);
        EXPECT_EQ(RenderTaskStream::GetMisreadTaskCount(), m_misreads);
    }

    // A new element under `parent`, or a new root.
    EventTestElement* Make(const char* name, UIElement* parent = nullptr)
    {
        auto* element = new EventTestElement(name, log);
        if (parent)
            parent->AddChild(element);
        else
            m_roots.emplace_back(element);
        return element;
    }
    UIScreen* MakeScreen()
    {
        auto* screen = new UIScreen;
        m_roots.emplace_back(screen);
        return screen;
    }
    // A callback target noting "<name>:<user data>", kept to the end.
    EventListener* NewListener(const char* name)
    {
        m_listeners.push_back(std::make_unique<EventListener>(name, log));
        return m_listeners.back().get();
    }

    EventLog log;

private:
    std::vector<SafePointer<UIElement>> m_roots;
    std::vector<std::unique_ptr<EventListener>> m_listeners;
    u64 m_misreads = 0;
};
} // namespace uitest
