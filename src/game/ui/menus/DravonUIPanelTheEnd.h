#pragma once
#include "game/ui/panels/DravonUIPanelController.h"

struct UIEventInfo;

// The closing panel of a finished run, over the ending state's black card:
// its button "CONTINUE" (and the back and confirm keys) closes the panel and
// then switches to the menu scene, the main configuration's
// "MenuSceneName". A main configuration without that name only closes the
// panel, with a warning.
//
// Least form of the end card: the panel shows what its recipe holds; the
// run's texts come with the end screens.
//
// Main thread only.
class DravonUIPanelTheEnd : public DravonUIPanelController
{
public:
    static constexpr const char* kContinueButtonName = "CONTINUE";

    DravonUIPanelTheEnd();

    // The base Bind, then the button's click callback.
    void Bind(DravonUIScreenWithPanels* screen, UIElement* root) override;
    // The base Open; the panel may be left again.
    void Open(DravonUIPanelParams* params) override;
    // Leaves for the menu scene; a second request while the first closes is
    // ignored.
    void Continue();
    bool IsLeaving() const { return m_leaving; }

private:
    static void OnContinueClicked(SafePointerRoot* target, UIEventInfo* info);
    static void OnContinueKey(DravonUIPanelController* panel, void* pointer);

    bool m_leaving = false;
};
