#pragma once
#include "game/characters/DravonEmotionalComponent.h"
#include "game/characters/DravonEmotionalComponentConfig.h"
#include "game/characters/DravonEmotionalEventData.h"
#include "game/characters/DravonEmotionalInfluenceConfig.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonCurrentDateTime.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/RecordingParameterComponent.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "game/story/DiaryTestEntries.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace emotionaltest
{
// The rest of a character as far as its emotions ask: its name, GUID and
// protected child's GUID (DRAVON_EVENT_GETPERSONALINFO_SIMPLE).
class EmotionBody : public DravonComponent
{
public:
    EmotionBody(const char* name, u8 guidByte, u8 childByte)
    {
        SubscribeTo(DRAVON_EVENT_GETPERSONALINFO_SIMPLE);
        m_info.m_name = NameString(name);
        m_info.m_characterGUID.m_bytes[0] = guidByte;
        m_info.m_childGUID.m_bytes[0] = childByte;
    }
    void HandleGameEvent(DravonComponentHost&, i32, void* payload, void*) override
    {
        auto* info = static_cast<DravonPersonalInfo*>(payload);
        info->m_name = m_info.m_name;
        info->m_characterGUID = m_info.m_characterGUID;
        info->m_childGUID = m_info.m_childGUID;
    }

    DravonPersonalInfo m_info;
};

// One character: an item entity with a parameter component (five morale
// levels), its body and its emotional component.
struct EmotionalCharacter
{
    EmotionalCharacter(DravonEmotionalComponentConfig& config, const char* name, u8 guidByte, u8 childByte = 0,
                       bool kid = false)
    {
        auto* parameters = new RecordingParameterComponent;
        parameters->m_maxLevel = 5;
        entity.AddComponent(parameters);
        entity.AddComponent(new EmotionBody(name, guidByte, childByte));
        emotions = static_cast<DravonEmotionalComponent*>(config.CreateComponent(0));
        entity.AddComponent(emotions);
        if (kid)
            entity.AddTag(NameString("Kid"));
    }

    float Depressed() const { return entity.GetParameterValue(NameString("Depressed")); }
    void SetDepressed(float value) { entity.SetParameterValue(NameString("Depressed"), value); }
    i32 Morale() const { return entity.GetParameterLevelOfName(NameString("Morale")); }
    void SetMorale(i32 level)
    {
        entity.GetParameters()[entity.FindParameterIndex(NameString("Morale"), true)].m_level = level;
    }
    void Raise(i32 eventId, void* payload = nullptr) { entity.SendGameEvent(eventId, payload, false); }

    DravonItemEntity entity;
    DravonEmotionalComponent* emotions = nullptr;
};

// Runs each test on an empty diary, a scene on day 3 and an emotional
// influence configuration of its own, all put back afterwards.
class EmotionalTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GetDravonDiary().Clear();
        DravonScene::StartNew().AdvanceCharactersToDay(kToday);
        DravonEmotionalInfluenceConfig& influence = GetDravonEmotionalInfluenceConfig();
        m_savedFade = influence.m_fadeAngryPointAfter;
        m_savedLimit = influence.m_angryPointLimit;
        influence.Reset();
    }
    void TearDown() override
    {
        DravonEmotionalInfluenceConfig& influence = GetDravonEmotionalInfluenceConfig();
        influence.Reset();
        influence.m_fadeAngryPointAfter = m_savedFade;
        influence.m_angryPointLimit = m_savedLimit;
        m_characters.clear();
        GetDravonCurrentDateTime().m_time = DravonTime();
        GetDravonGameDelegate().SetScavengeForTesting(false);
        GetDravonDiary().Clear();
        DravonScene::StartNew();
    }

    EmotionalCharacter& MakeCharacter(const char* name, u8 guidByte, u8 childByte = 0, bool kid = false)
    {
        m_characters.push_back(std::make_unique<EmotionalCharacter>(m_config, name, guidByte, childByte, kid));
        return *m_characters.back();
    }

    // An event definition of `group`/`eventId` moving the owner by `owner`
    // and everybody else by `others`; the configuration owns it.
    static DravonEmotionalEventData& AddEvent(const char* group, const char* eventId, float owner, float others)
    {
        auto* data = new DravonEmotionalEventData;
        data->m_groupId = NameString(group);
        data->m_eventId = NameString(eventId);
        data->m_defaultOwnerDepressionModifier = owner;
        data->m_defaultOthersDepressionModifier = others;
        GetDravonEmotionalInfluenceConfig().m_eventsData.Add(data);
        return *data;
    }

    // A diary entry about the character named `name` (whose GUID's first
    // byte is `guidByte`), dated today, as the diary would hold it: a death
    // of the cause `eventId` for the death type, an event of the group
    // "Quest" for the quest type, a stamp of `type` otherwise.
    static std::unique_ptr<DravonDiaryEntry> Entry(u32 type, const char* name, const char* eventId = "",
                                                   u8 guidByte = 0)
    {
        std::unique_ptr<DravonDiaryEntry> entry;
        if (type == kDwellerDiedEntryType)
            entry = diarytest::DeathEntry(name, eventId);
        else if (type == kQuestEntryType)
            entry = diarytest::EventEntry("Quest", eventId, name);
        else
            entry = diarytest::StampEntry(type, name);
        entry->m_dwellerGuid.m_bytes[0] = guidByte;
        entry->m_day = kToday;
        return entry;
    }

    // Makes the character of `entry` a protector: the diary's record of it
    // (by the entry's GUID) names a child.
    static void MakeProtector(const DravonDiaryEntry& entry, u8 childByte)
    {
        DravonPersonalInfo record;
        record.m_name = entry.m_dwellerName;
        record.m_characterGUID = entry.m_dwellerGuid;
        record.m_childGUID.m_bytes[0] = childByte;
        GetDravonDiary().AddCharacter(record);
    }

    static int DiaryEntriesOfType(u32 type)
    {
        int count = 0;
        for (const DravonDiaryEntry* entry : GetDravonDiary().GetEntries())
            count += entry->GetEntryType() == type ? 1 : 0;
        return count;
    }

    static constexpr u32 kQuestEntryType = 1;
    static constexpr u32 kDwellerDiedEntryType = 4;

    static constexpr u32 kToday = 3;
    DravonEmotionalComponentConfig m_config;
    std::vector<std::unique_ptr<EmotionalCharacter>> m_characters;
    u32 m_savedFade = 0;
    u32 m_savedLimit = 0;
};
} // namespace emotionaltest
