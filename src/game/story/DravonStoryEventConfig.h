#pragma once
#include "core/containers/Dynarray.h"
#include "game/config/DravonConfigStandIn.h"
#include "game/ui/hud/DravonHUDMessage.h"

// The story's event groups and the events that show a message on the HUD.
// The game reads the HUD messages ("Display HUD messages on events"); the
// other keys load, reset and report in the table's order like every other
// configuration.
class DravonStoryEventConfig : public RTTIReflected<DravonStoryEventConfig, DravonConfigStandIn>
{
public:
    static constexpr const char* kRTTIClassName = "DravonStoryEventConfig";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    // A file is read into a fresh object first, so the class is created by
    // name.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonStoryEventConfig>& builder);

    const char* GetFileName() const override { return "StoryEventConfig"; }
    const char* GetDisplayName() const override { return "Events Config"; }
    // Remembers the request, then empties the HUD messages.
    void Reset() override;

    // ---- HUD messages ----
    // The first record of the list for the event `eventId` of `eventGroup`
    // (an empty id in the record matches none but an empty id), or null.
    const DravonHUDMessage* FindHUDMessage(const NameString& eventGroup, const NameString& eventId) const;
    DynarraySafe<DravonHUDMessage> m_displayHUDMessagesOnEvents;
    // ---- End of HUD messages ----
};

// The game's one DravonStoryEventConfig, built before main and destroyed at exit.
DravonStoryEventConfig& GetDravonStoryEventConfig();
