#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/config/DravonConfigBase.h"
#include "game/story/DravonStoryEventConfigEntry.h"
#include "game/story/DravonStoryEventGroupConfigEntry.h"
#include "game/ui/hud/DravonHUDMessage.h"

// The texts and pictures of every event the diary can record, in groups
// ("EventGroups"), and the events that raise a message on the HUD when
// recorded ("Display HUD messages on events"). Read from
// "StoryEventConfig.bin"; never changed after loading except for the
// end-log picks' used lists.
//
// Main thread only.
class DravonStoryEventConfig : public RTTIReflected<DravonStoryEventConfig, DravonConfigBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonStoryEventConfig";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    // A file is read into a fresh object first, so the class is created by
    // name.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonStoryEventConfig>& builder);

    // The id of a group's main event, taken for an empty event id.
    static constexpr const char* kDefaultEventId = "default";

    DravonStoryEventConfig() = default;
    DravonStoryEventConfig(const DravonStoryEventConfig&) = delete;
    DravonStoryEventConfig& operator=(const DravonStoryEventConfig&) = delete;

    const char* GetFileName() const override { return "StoryEventConfig"; }
    const char* GetDisplayName() const override { return "Events Config"; }
    // Deletes every group with its events; the HUD messages stay (the next
    // load replaces them).
    void Reset() override;
    // The texture names of every group's events (in group order, each once,
    // empty ones left out). `kind` is ignored.
    void CollectResourceNames(u32 kind, DynarraySafe<NameString>& names) override;
    // Every group's events' resource hook.
    void RequestResources() const;

    // The event `eventId` of the group `groupId`: the groups with that id in
    // list order, each one's events in list order; the first event whose id
    // is `eventId`, or null. A null or empty `eventId` is "default". Names
    // compare as interned names (exact text).
    const DravonStoryEventConfigEntry* FindEntry(const NameString& groupId, const char* eventId) const;
    // The first group whose id is `groupId`, or null.
    const DravonStoryEventGroupConfigEntry* FindGroup(const NameString& groupId) const;
    // The first HUD message of the list for the event `eventId` of
    // `eventGroup`, or null.
    const DravonHUDMessage* FindHUDMessage(const NameString& eventGroup, const NameString& eventId) const;

    DynarraySafe<DravonStoryEventGroupConfigEntry> m_eventGroups;
    DynarraySafe<DravonHUDMessage> m_displayHUDMessagesOnEvents;
};

// The game's one DravonStoryEventConfig, built before main and destroyed at exit.
DravonStoryEventConfig& GetDravonStoryEventConfig();
