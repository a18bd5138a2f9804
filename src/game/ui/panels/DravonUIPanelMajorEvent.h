#pragma once
#include "core/containers/Dynarray.h"
#include "core/weak/SafePointer.h"
#include "game/ui/panels/DravonUIPanelController.h"
#include "platform/Types.h"
#include "reflection/SimpleGUID.h"

struct UIEventInfo;

// The morning's major events ("MajorEvent" of "UI/LogUI", root
// "MAJOR_EVENT_ROOT"), opened by the events log with a
// DravonUIPanelMajorEventInfoParams: one event at a time, from the last of
// the list to the first, each as its big picture ("PICTURE"), title
// ("TITLE") and text ("DESCRIPTION"). A click anywhere on the page, or the
// pad's A, shows the next one; after the last the panel closes.
//
// The events are kept by their event GUID and found again in the diary as
// each is shown: one the diary no longer holds is passed over.
//
// Main thread only.
class DravonUIPanelMajorEvent : public DravonUIPanelController
{
public:
    static constexpr const char* kPictureName = "PICTURE";
    static constexpr const char* kTitleName = "TITLE";
    static constexpr const char* kDescriptionName = "DESCRIPTION";

    // The base Bind; the picture and the two texts kept; a release of the
    // pointer anywhere on the root advances.
    void Bind(DravonUIScreenWithPanels* screen, UIElement* root) override;
    // The base Open; the events of the parameters copied; the last shown.
    void Open(DravonUIPanelParams* params) override;
    // The pad's A pressed this frame: consumed, and the next event; then
    // the base Update.
    void Update() override;

    // The next event, from the last to the first; Close after the last.
    void Advance();
    i32 GetRemaining() const { return m_remaining; }

private:
    static void OnPageReleased(SafePointerRoot* target, UIEventInfo* info);

    i32 m_remaining = 0;
    DynarraySafe<SimpleGUID> m_entries;
    SafePointer<UIElement> m_picture;
    SafePointer<UIElement> m_title;
    SafePointer<UIElement> m_description;
};
