/*
 * Lets a test compare the exact order of controller calls and completion callbacks with a plain
 * list of strings. A screen drives SpyPanel through the controller interface, while SpyOpener
 * supplies parameters whose callback leads back to itself. As both append to the same list, a
 * report can be placed before or after the panel calls around it. They hold that list by
 * reference, so it must outlive them.
 */
#pragma once
#include "game/ui/RecordingPanelScreen.h"
#include "game/ui/panels/DravonUIPanelController.h"
#include "game/ui/panels/DravonUIPanelParams.h"
#include "game/ui/panels/DravonUIPanelResult.h"
#include "ui/UIElement.h"

#include <string>
#include <vector>

// Panel controllers and openers that write what happens to them, in order,
// into one shared list of lines such as "A:Open" or "done A 7".
namespace panelspies
{
using Events = std::vector<std::string>;

// Bind, Open, Update and ProcessInput also run the base controller's code; the other overrides
// replace it, so what the base does there does not happen for a spy.
class SpyPanel : public DravonUIPanelController
{
public:
    SpyPanel(const char* name, Events& events) : m_name(name), m_events(events)
    {
        SetOpenSound("");
        SetCloseSound("");
    }
    ~SpyPanel() override { Note("destroyed"); }

    void Bind(DravonUIScreenWithPanels* screen, UIElement* root) override
    {
        DravonUIPanelController::Bind(screen, root);
        Note("Bind");
    }
    void Open(DravonUIPanelParams* params) override
    {
        DravonUIPanelController::Open(params);
        Note("Open");
    }
    void OnActivated() override { Note("OnActivated"); }
    void OnBecameActive() override { Note("OnBecameActive"); }
    void OnHidden() override { Note("OnHidden"); }
    i64 GetResult() override { return result; }
    // Answers true so that a test can tell a key that reached a panel from one that nobody took.
    bool ProcessKeyPressEvent(i32 key) override
    {
        Note("key " + std::to_string(key));
        return true;
    }
    bool ProcessKeyCharEvent(i32 character) override
    {
        Note("char " + std::to_string(character));
        return true;
    }
    void OnInputModeChanged(u32 mode) override { Note("mode " + std::to_string(mode)); }
    void RefreshContent() override { Note("RefreshContent"); }
    void Update() override
    {
        Note("Update");
        DravonUIPanelController::Update();
    }
    void ProcessInput() override
    {
        Note("ProcessInput");
        DravonUIPanelController::ProcessInput();
    }
    Vector GetGamepadFocusOrigin() override { return focusOrigin; }

    // Tests set this directly. It is read when the screen asks for the result, so a change counts
    // until the panel is left.
    i64 result = 0;
    Vector focusOrigin{0.25f, 0.75f, 0.0f, 1.0f};

private:
    void Note(const std::string& what) { m_events.push_back(m_name + ":" + what); }

    std::string m_name;
    Events& m_events;
};

// The target of completion callbacks: notes "done <panel> <result>" and
// checks the record's two fixed fields.
class SpyOpener : public SafePointerRoot
{
public:
    explicit SpyOpener(Events& events) : m_events(events) {}

    // The cast holds only for a target that is a SpyOpener, which Params ensures by setting
    // callback and target together.
    static void OnDone(SafePointerRoot* target, DravonUIPanelResult* result)
    {
        auto* opener = static_cast<SpyOpener*>(target);
        const std::string panel = result->Root != nullptr ? result->Root->GetName().c_str() : "<none>";
        std::string line = "done " + panel + " " + std::to_string(result->Result);
        // The suffix appears only on a mismatch: "done A 7" becomes "done A 7 (bad fields)", and a
        // test comparing whole lines fails without checking the fields itself.
        if (result->FirstField != 0xFFFF || result->SecondField != 0xFFFF)
            line += " (bad fields)";
        opener->m_events.push_back(line);
    }

    // Parameters whose completion reaches this opener.
    DravonUIPanelParams Params()
    {
        DravonUIPanelParams params;
        params.CompletionCallback = &OnDone;
        params.CompletionTarget = this;
        return params;
    }

private:
    Events& m_events;
};
} // namespace panelspies
