/*
 * Builds characters from a real emotional component and a scripted body, then drives both by game
 * events. A test raises an event on a character's entity; the emotional component keeps its
 * schedule and memory, while BiographyBody answers questions about the character from fields the
 * test can set. SetUp empties the diary and configuration and starts a scene, so a test adds its
 * biographies and events itself, before raising the event that reads them. Results come back
 * through query events or by counting diary entries.
 */
#pragma once
// Characters whose emotional component keeps a biography and comments on
// the day's events, over the game's real diary, campaign state and
// emotional influence configuration (each put back afterwards), with the
// shared multiply-with-carry generator seeded per test.
#include "../ScratchStringManager.h"
#include "DialogueStringTree.h"
#include "core/random/RandomMWC.h"
#include "game/characters/DravonAreWeFriendsQuery.h"
#include "game/characters/DravonBioLogRecords.h"
#include "game/characters/DravonEmotionalComponent.h"
#include "game/characters/DravonEmotionalComponentConfig.h"
#include "game/characters/DravonEmotionalEventData.h"
#include "game/characters/DravonEmotionalEventRecords.h"
#include "game/characters/DravonEmotionalInfluenceConfig.h"
#include "game/characters/DravonEmotionalQueries.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/characters/DravonRelationQueries.h"
#include "game/content/DravonGameSetup.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonCurrentDateTime.h"
#include "game/flow/DravonTimeline.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/RecordingParameterComponent.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace biographytest
{
inline SimpleGUID Guid(u8 tag)
{
    // The fixed last byte keeps the GUID from being all zeros even for tag 0. Two characters given
    // the same tag would share one identity.
    SimpleGUID guid;
    guid.m_bytes[0] = tag;
    guid.m_bytes[15] = 0x5B;
    return guid;
}

// The string `key` ("A/B/C": groups A and B, string C) with its English
// text.
inline void AddString(ScratchStringManager& strings, const std::string& key, const char16_t* text)
{
    AddTreeStrings(*strings.Manager().GetRootGroup(), {key.c_str()});
    strings.SetEnglish(key.c_str(), reinterpret_cast<const unichar*>(text));
}

// The rest of a character as its biography and comments ask: its personal
// information (the simple request leaves the group tags out), friendship by
// a shared group tag ignoring case, the one character it was ever the
// protector of, and its child.
class BiographyBody : public DravonComponent
{
public:
    BiographyBody()
    {
        for (const i32 eventId : {DRAVON_EVENT_GETPERSONALINFO, DRAVON_EVENT_GETPERSONALINFO_SIMPLE,
                                  DRAVON_EVENT_AREWEFRIENDS, DRAVON_EVENT_WASEVERPROTECTOR, DRAVON_EVENT_GETCHILD})
            SubscribeTo(eventId);
    }
    // The event decides the type behind payload and the casts are unchecked, so a sender must
    // pass, for example, a SimpleGUID with DRAVON_EVENT_GETCHILD. Answers are written in place.
    void HandleGameEvent(DravonComponentHost&, i32 eventId, void* payload, void*) override
    {
        switch (eventId)
        {
        case DRAVON_EVENT_GETPERSONALINFO:
            *static_cast<DravonPersonalInfo*>(payload) = m_info;
            return;
        case DRAVON_EVENT_GETPERSONALINFO_SIMPLE:
        {
            auto* info = static_cast<DravonPersonalInfo*>(payload);
            *info = m_info;
            // Cleared after the copy, so that only the answer loses the tags and m_info keeps them
            // for the full request and the friendship test.
            info->m_groupTags.Clear();
            return;
        }
        case DRAVON_EVENT_AREWEFRIENDS:
        {
            auto* query = static_cast<DravonAreWeFriendsQuery*>(payload);
            DravonPersonalInfo other;
            query->m_other->SendGameEvent(DRAVON_EVENT_GETPERSONALINFO, &other, false);
            query->m_otherIsMale = other.m_isMale;
            // One matching pair is enough, and a true already in the query is kept. With tags {A,
            // B} against {b, C}, the pair B and b makes them friends; an empty list on either side
            // adds no friendship.
            for (const NameString& mine : m_info.m_groupTags)
                for (const NameString& theirs : other.m_groupTags)
                    query->m_friends = query->m_friends || mine.EqualsNoCase(theirs);
            return;
        }
        case DRAVON_EVENT_WASEVERPROTECTOR:
        {
            auto* query = static_cast<DravonWasEverProtectorQuery*>(payload);
            // Without the null check, a query with a null GUID would match a character that has
            // protected nobody.
            query->wasProtector = !m_protectorOf.IsNull() && query->characterGUID == m_protectorOf;
            return;
        }
        case DRAVON_EVENT_GETCHILD:
            *static_cast<SimpleGUID*>(payload) = m_info.m_childGUID;
            return;
        default:
            return;
        }
    }

    DravonPersonalInfo m_info;
    SimpleGUID m_protectorOf;
};

struct BiographyCharacter
{
    // The entity receives the components; body and emotions are kept as a way in for tests and are
    // not deleted here. For a schedule, bioLogId must match the dweller id given to AddBiography.
    BiographyCharacter(DravonEmotionalComponentConfig& config, const char* name, u8 guidTag, const char* bioLogId)
    {
        auto* parameters = new RecordingParameterComponent;
        parameters->m_maxLevel = 5;
        entity.AddComponent(parameters);
        body = new BiographyBody;
        body->m_info.m_name = NameString(name);
        // The character's GUID is its entity's, as the personality fills it.
        entity.SetGUID(Guid(guidTag));
        body->m_info.m_characterGUID = Guid(guidTag);
        body->m_info.m_bioLogID = NameString(bioLogId);
        entity.AddComponent(body);
        emotions = static_cast<DravonEmotionalComponent*>(config.CreateComponent(0));
        entity.AddComponent(emotions);
    }
    void Raise(i32 eventId, void* payload = nullptr) { entity.SendGameEvent(eventId, payload, false); }
    DravonDwellerHistoryInfo History()
    {
        DravonDwellerHistoryInfo info;
        Raise(DRAVON_GET_DWELLERHISTORYINFO, &info);
        return info;
    }
    bool HasBioNews()
    {
        DravonBioLogIndicatorRequest request;
        Raise(DRAVON_EVENT_UPDATEBIOLOGINDICATOR, &request);
        return request.value;
    }

    DravonItemEntity entity;
    BiographyBody* body = nullptr;
    DravonEmotionalComponent* emotions = nullptr;
};

class BiographyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Saved here but not seeded: a test that depends on drawn countdowns calls SeedRandomMWC
        // itself.
        ReadRandomMWCSeed(m_savedZ, m_savedW);
        DravonGlobalState& campaign = GetDravonGlobalState();
        m_savedWarDays = campaign.GetGameSetup().GetTimeline().m_warDurationInDays;
        m_savedTimeline = campaign.GetGameSetup().GetTimelineName();
        // A story name can hold the countdowns still, as TheFirstStoryHoldsTheCountdown shows with
        // ZK_Story1, so no name is carried in from earlier tests.
        campaign.GetGameSetup().SetTimelineName(NameString());
        GetDravonDiary().Clear();
        GetDravonEmotionalInfluenceConfig().Reset();
        DravonScene::StartNew();
        SetDay(1);
    }
    void TearDown() override
    {
        // The characters go while the scene and the configuration still exist; references from
        // MakeCharacter are dead from here on.
        m_characters.clear();
        DravonScene::DestroyRunning();
        GetDravonDiary().Clear();
        GetDravonEmotionalInfluenceConfig().Reset();
        DravonGlobalState& campaign = GetDravonGlobalState();
        campaign.GetGameSetup().GetTimeline().m_warDurationInDays = m_savedWarDays;
        campaign.GetGameSetup().SetTimelineName(m_savedTimeline);
        campaign.SetCurrentDay(0);
        GetDravonCurrentDateTime().m_time = DravonTime();
        SeedRandomMWC(m_savedZ, m_savedW);
    }

    static void SetDay(u32 day) { GetDravonGlobalState().SetCurrentDay(static_cast<i32>(day)); }
    static void SetWarEnd(u32 day) { GetDravonGlobalState().GetGameSetup().GetTimeline().m_warDurationInDays = day; }

    BiographyCharacter& MakeCharacter(const char* name, u8 guidTag, const char* bioLogId = "", bool inScene = false)
    {
        // The vector may reallocate as it grows, but each character sits in its own allocation, so
        // earlier references and the entity pointers given to the scene stay valid.
        m_characters.push_back(std::make_unique<BiographyCharacter>(m_config, name, guidTag, bioLogId));
        // Dwellers join in the order of the MakeCharacter calls, which matters to
        // SpreadDwellerHistory: the third of three dwellers gets floor(3 x 10 / 3 + 0.5) = 10 days
        // when the shortest interval is 10.
        if (inScene)
            GetRunningDravonScene()->AddDweller(&m_characters.back()->entity);
        return *m_characters.back();
    }

    // A biography "DwellerID" with `tiers` history tiers, each of one text
    // without requirements ("<id>/Tier<n>").
    static DravonBioLogSettingsEntry& AddBiography(const char* dwellerId, i32 tiers)
    {
        DynarraySafe<DravonBioLogSettingsEntry>& list = GetDravonEmotionalInfluenceConfig().m_bioLogSettings;
        // Grow adds one element and gives its index. The returned reference points into this list,
        // so use it before adding another biography, which may move the elements.
        DravonBioLogSettingsEntry& settings = list[list.Grow(1, true)];
        settings.m_dwellerId = NameString(dwellerId);
        for (i32 tier = 0; tier < tiers; ++tier)
        {
            DravonBioLogDwellerHistory& history =
                settings.m_dwellerHistory[settings.m_dwellerHistory.Grow(1, true)];
            DravonBioLogDwellerHistoryEntry& text =
                history.m_dwellerHistoryEntries[history.m_dwellerHistoryEntries.Grow(1, true)];
            // Tiers count from 0: AddBiography("Hanna", 3) names Hanna/Tier0 to Hanna/Tier2, the
            // keys under which AddString can put a text.
            text.m_text = NameString((std::string(dwellerId) + "/Tier" + std::to_string(tier)).c_str());
        }
        return settings;
    }

    // An event definition of `group`/`eventId` moving others by `others`,
    // with a witness's text `othersText` at every morale level (none when
    // null); the configuration owns it.
    static DravonEmotionalEventData& AddEvent(const char* group, const char* eventId, float others,
                                              const char* othersText = nullptr)
    {
        auto* data = new DravonEmotionalEventData;
        data->m_groupId = NameString(group);
        data->m_eventId = NameString(eventId);
        data->m_defaultOthersDepressionModifier = others;
        // A null text skips the loop; otherwise five entries share one path, for levels 0 to 4.
        for (u32 level = 0; othersText != nullptr && level < 5; ++level)
        {
            DravonEventTextData& text = data->m_othersTexts[data->m_othersTexts.Grow(1, true)];
            text.m_textsPath = NameString(othersText);
            text.m_morale = level;
        }
        GetDravonEmotionalInfluenceConfig().m_eventsData.Add(data);
        return *data;
    }

    static int StampsOfKind(u32 kind, const NameString& name)
    {
        int count = 0;
        // Counts over the whole diary by name, not by GUID, so a test that reuses a name must
        // clear the diary between runs.
        for (const DravonDiaryEntry* entry : GetDravonDiary().GetEntries())
            count += entry->GetEntryType() == kind && entry->m_dwellerName == name ? 1 : 0;
        return count;
    }

    static constexpr u32 kHistoryStampKind = 18;

    DravonEmotionalComponentConfig m_config;
    std::vector<std::unique_ptr<BiographyCharacter>> m_characters;
    u32 m_savedZ = 0;
    u32 m_savedW = 0;
    u32 m_savedWarDays = 0;
    NameString m_savedTimeline;
};
} // namespace biographytest
