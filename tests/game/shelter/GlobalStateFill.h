/*
 * Builds a campaign state from fixed values and writes a state in the layout of a chosen class
 * version. Fill appends to the lists without clearing them, so it expects a newly made state; a
 * second call would double their contents. StoredAsVersion uses none of those values: it walks the
 * properties of the class record and leaves out the ones the version did not have. Because the
 * values are fixed, tests can name them directly, and two filled states start out equal.
 */
#pragma once
#include "game/shelter/DravonGlobalState.h"
#include "reflection/OldSaveRule.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"
#include "reflection/SerializationMode.h"
#include "reflection/SolidStream.h"

#include <cstring>

// A campaign state with every saved property unlike its default, and the
// saved form an older class version of the state wrote.
namespace globalstatefill
{
inline NameString Name(const char* text)
{
    return NameString(text);
}

// Sixteen consecutive byte values starting at the seed, so different seeds give different GUIDs.
// Guid(8) holds 8 to 23; sums past 255 wrap round to 0.
inline SimpleGUID Guid(u8 seed)
{
    SimpleGUID guid;
    for (u8 i = 0; i < 16; ++i)
        guid.m_bytes[i] = static_cast<u8>(seed + i);
    return guid;
}

// Grow returns the index of the new element. The reference holds only until the same list grows
// again, as that may move its elements.
template <class T> T& Append(DynarraySafe<T>& list)
{
    return list[list.Grow(1, true)];
}

// The template GUID uses the seed plus 100, so it differs from the entity's own: seed 80 gives 80
// and 180. Seeds above 155 wrap round.
inline void FillEntityState(DravonGameStateEntityState& state, u8 seed)
{
    state.m_guid = Guid(seed);
    state.m_templateGUID = Guid(static_cast<u8>(seed + 100));
    // Five characters without a closing zero, matching the size given to Append. They are plain
    // filler, not the state of a real entity.
    const char data[] = {'s', 't', 'a', 't', 'e'};
    state.m_stateData.Append(data, 5);
    DravonGameStateCompomenetState& component = Append(state.m_componentData);
    (void)component;
    state.m_flags = 5;
    state.m_layer = 3;
}

inline void Fill(DravonGlobalState& s)
{
    // The seeds passed in this function (1, 20, 40, 60 and 80) all differ, so an entity state that
    // ends up in the wrong member can be told by its GUID.
    FillEntityState(Append(s.m_homeEntities.m_entities), 1);
    // The entry was put straight into the list, so the container's empty mark is cleared
    // separately.
    s.m_homeEntities.SetEmpty(false);
    Append(s.m_globalInventory.GetElements());
    s.m_shelterLocationState.m_roomVisibilityFlags.Resize(40);
    s.m_shelterLocationState.m_roomVisibilityFlags.Set(3, true);
    // Bits 3 and 37 lie on either side of bit 32, so flags cut off after 32 bits would lose one of
    // them.
    s.m_shelterLocationState.m_roomVisibilityFlags.Set(37, true);
    DravonUnlockLocationData& unlock = Append(s.m_unlockedScavengeLocations);
    unlock.m_location = Name("Loc_Mill");
    unlock.m_unlockedOnDay = 2;
    unlock.m_isShelterToChange = true;
    DravonWinterLocationData& winter = Append(s.m_winterLocationsData);
    winter.m_location = Name("Loc_Mill");
    winter.m_removedChoppingComponents = 4;
    s.m_currentDay = 7;
    s.m_townName = Name("Shelter_Alpha");
    DravonScavengeLocationState& location = Append(s.m_scavengeLocationStates);
    location.m_locationId = Name("Loc_Mill");
    FillEntityState(Append(location.m_entities.m_entities), 20);
    location.m_entities.SetEmpty(false);
    location.m_roomVisibilityFlags.Resize(5);
    // The last of the five bits, which a size one too small would drop.
    location.m_roomVisibilityFlags.Set(4, true);
    location.m_originalItemCount = 9;
    location.m_scavengeProgress = 0.25f;
    location.m_visitedOnDay = 6;
    location.m_removedEntities.Add(Guid(40));
    location.m_visitCount = 2;
    DravonPreservedAIValueEntry& value = Append(location.m_preservedAIValues);
    value.m_name = Name("Mood");
    value.m_value = Name("Calm");
    s.m_scavengeTime = 42.5f;
    s.m_victory = true;
    s.m_escaped = true;
    s.m_zk1AlternateVictory = true;
    s.m_constantGlobalItemModifiers.Add(Name("Fill_Heater"));
    DravonLocationStateInfo& info = Append(s.m_locationStates);
    info.m_visited = true;
    info.m_group = 2;
    s.m_illnessProbabilityTable.Add(0.1f);
    s.m_illnessProbabilityTable.Add(0.2f);
    s.m_freezeProbabilityTable.Add(0.3f);
    s.m_temperatureTable.Add(12.0f);
    s.m_temperatureTable.Add(18.0f);
    s.m_isWinter = true;
    s.m_isWinterEffects = true;
    s.m_gameSetup.SetTimelineName(Name("Tl_Fill"));
    // Two entries share the index reached: the later one is the ending.
    for (i32 index : {2, 3, 3})
    {
        DravonCustomEndingDef& ending = Append(s.m_gameSetup.m_customEndings);
        ending.m_endingIndex = index;
        // The size is read after the append, so it is 1, 2 and 3 over the three passes and only
        // the last entry is a victory. That tells it apart from the second, which has the same
        // ending index.
        ending.m_isVictory = s.m_gameSetup.m_customEndings.Size() == 3;
    }
    // Each list gets two channels with one event each, on days 3 and 4 with logs 1 and 2.
    for (DynarraySafe<DravonRadioChannelData>* channels : {&s.m_fmChannels, &s.m_amChannels})
    {
        for (i32 c = 0; c < 2; ++c)
        {
            DravonRadioEventData& event = Append(Append(*channels).m_events);
            event.m_day = 3 + c;
            event.m_log = 1 + c;
        }
    }
    s.m_logCounter = 4;
    s.m_lastUnlockedLocationGroup = 2;
    s.m_lastDayOverallState = 1.5f;
    s.m_averageDepression = 0.75f;
    s.m_finished = true;
    s.m_combatGamepadUIDisplayed = true;
    DravonLayerVisibilityData& layer = Append(s.m_layerVisibilityData);
    layer.m_layerName = Name("Layer_Ruin");
    layer.m_visibility = true;
    s.m_firstDayAfterMemoryHole = true;
    s.m_zk1VirelleCure = 3;
    s.m_zk1VirelleFeed = 2;
    Append(s.m_announcements).m_name = Name("Ann_Pending");
    Append(s.m_usedAnnouncements).m_name = Name("Ann_Used");
    Append(s.m_broadcastRadioFeedback).m_name = Name("Feedback");
    // Matches the ending index of the last two custom endings appended above.
    s.m_customEndingIndex = 3;
    Append(s.m_dilemmas).m_location = Name("Loc_Mill");
    DravonLevelSequencesDef& sequence = Append(s.m_levelSequences);
    sequence.m_locationName = Name("Loc_Mill");
    sequence.m_sequence = Name("Seq_Fire");
    sequence.m_isUsed = true;
    s.m_currentCommentTimeline.m_timeline = Name("Comments_Fill");
    s.m_currentTriggerTimeline.m_timeline = Name("Triggers_Fill");
    FillEntityState(s.m_zk2TorvikState, 60);
    DravonAdditionalSheltersDef& shelter = Append(s.m_additionalShelters);
    shelter.m_homeSceneName = Name("Scene_Tower");
    shelter.m_wasUsed = true;
    s.m_justShelterChanged = true;
    s.m_shelterGfxMoved = true;
    FillEntityState(Append(s.m_dwellers), 80);
    s.m_prologueFinished = true;
    s.m_shelterChangeInvCapacity = 14;
    DravonEventDef& seen = Append(s.m_headquartersSeenEntries);
    seen.m_eventGroupId = Name("HQ");
    seen.m_eventId = Name("Report1");
    s.m_headquartersHasNewEntry = true;
    // Run-time members, never saved.
    s.m_loadedOnDay = 6;
    s.m_continuedGame = true;
}

// The saved form of `state` as class version `version` wrote it: only the
// properties that version had, behind the level's marker and version (none
// at version 1). `oldSaveFile`: as the saves of the old-save rule's days
// wrote it, without the properties the rule skips.
inline Dynarray<u8> StoredAsVersion(const DravonGlobalState& state, u32 version, bool oldSaveFile = false)
{
    const RTTIClass& record = *GetRTTIClassOf<DravonGlobalState>();
    const void* object = RTTIObjectAddress(&state);
    constexpr u32 mode = kModeSkipFlagged;
    Dynarray<u8> buffer;
    // The 16 extra bytes cover the marker and version, four bytes each, written ahead of the
    // properties. Leaving properties out only makes the result shorter. If the buffer cannot be
    // sized, it is returned with nothing written.
    if (!buffer.SetSize(static_cast<i32>(record.MeasureSolidProperties(object, mode) + 16)))
        return buffer;
    SolidWriter writer(buffer.Data, static_cast<u32>(buffer.Size()), mode);
    // The marker comes first and the version second; at version 1 the properties start at offset
    // 0.
    if (version > 1)
    {
        writer.WriteU32Raw(kSolidLevelMarker);
        writer.WriteU32Raw(version);
    }
    for (const RTTIProperty* property : record.GetProperties())
    {
        // A property introduced in the requested version is still written: for version 3, one
        // since 3 stays and one since 4 is left out.
        if (property->GetSinceVersion() > version)
            continue;
        // The rule is consulted only for old save files, and it can only remove further properties
        // from those the version had.
        if (oldSaveFile && IsOldSaveSkippedProperty(property->GetName(), property->GetSinceVersion()))
            continue;
        property->SolidSerialize(writer, object);
    }
    // Cuts the buffer down to the bytes written, so the spare room does not look like trailing
    // data.
    buffer.SetSize(static_cast<i32>(writer.GetSize()));
    return buffer;
}
} // namespace globalstatefill
