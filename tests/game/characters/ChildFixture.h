#pragma once
// A shelter for the child's tests: a running scene in a fresh world, the
// real diary (its entries are the record of what the child logged), the
// achievement list over a recording store, an emotional configuration with
// a small interaction table, and fixture dwellers made from named item
// templates. Each dweller answers its personal information and has a diary
// character record; an adult may carry a real protector component. Every
// global the tests change is put back afterwards.
#include "ai/blackboard/AIBlackboard.h"
#include "game/characters/DravonChildComponent.h"
#include "game/characters/DravonChildInteractionRecord.h"
#include "game/characters/DravonChildProtectorComponent.h"
#include "game/characters/DravonEmotionalInfluenceConfig.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonAchievementList.h"
#include "game/flow/RecordingStore.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/items/RecordingParameterComponent.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "game/story/entries/DravonDiaryDwellerEntries.h"
#include "game/story/entries/DravonDiaryEntryStamp.h"
#include "game/story/entries/DravonDiaryTraumaEntries.h"
#include "scene/CompoundEntity.h"
#include "scene/EntityManager.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace childtest
{
// A character's identity as its personality would give it.
class ChildTestPersona : public DravonComponent
{
public:
    explicit ChildTestPersona(const char* name)
    {
        m_name = NameString(name);
        SubscribeTo(DRAVON_EVENT_GETPERSONALINFO_SIMPLE);
    }
    void HandleGameEvent(DravonComponentHost&, i32, void* payload, void*) override
    {
        static_cast<DravonPersonalInfo*>(payload)->m_name = m_name;
    }
    NameString m_name;
};

// A named item template; entities made from it answer its name as their
// template's full name.
struct ChildTestTemplate : DravonItemEntityTemplate
{
    explicit ChildTestTemplate(const char* fullName) { SetResourceName(fullName); }
};

class ChildShelter : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(GetEntityManager().Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f),
                                            Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
        GetDravonGlobalState().Clear();
        GetDravonDiary().Clear();
        GetDravonItemConfig().Reset();
        DravonEmotionalInfluenceConfig& emotions = GetDravonEmotionalInfluenceConfig();
        emotions.Reset();
        AddInteraction("Play", 4.0f);
        AddInteraction("Cheer", 1.5f);
        emotions.m_daysToNewProtector = 2;
        m_savedDayEndHour = GetDravonMainParams().m_dayEndHour;
        m_savedDayBeginHour = GetDravonMainParams().m_dayBeginHour;
        GetDravonMainParams().m_dayEndHour = 20;
        GetDravonMainParams().m_dayBeginHour = 6;
        SetDay(5);
        GetDravonAchievementList().SetStoreService(&m_store);
        GetDravonAchievementList().BuildList();
        m_scene = &DravonScene::StartNew();
    }
    void TearDown() override
    {
        DravonScene::DestroyRunning();
        GetEntityManager().Close();
        GetDravonAchievementList().DestroyList();
        GetDravonAchievementList().SetStoreService(nullptr);
        GetDravonDiary().Clear();
        GetDravonGlobalState().Clear();
        GetDravonItemConfig().Reset();
        GetDravonEmotionalInfluenceConfig().Reset();
        GetDravonMainParams().m_dayEndHour = m_savedDayEndHour;
        GetDravonMainParams().m_dayBeginHour = m_savedDayBeginHour;
    }

    // A fresh shelter for the next case of a table, the store forgetting
    // its achievements too.
    void Restart()
    {
        TearDown();
        m_store.calls.clear();
        m_store.unlocked.clear();
        SetUp();
    }

    static void AddInteraction(const char* name, float points)
    {
        DravonChildInteractionData& row =
            GetDravonEmotionalInfluenceConfig()
                .m_interactions[GetDravonEmotionalInfluenceConfig().m_interactions.Grow(1, true)];
        row.m_interactionName = NameString(name);
        row.m_interactionPoints = points;
    }
    static void SetDay(u32 day) { GetDravonGlobalState().m_currentDay = day; }

    // A character of the world made from the template `templateName`, with
    // a diary record; a dweller of the scene unless `inScene` is false.
    DravonItemEntity& AddCharacter(const char* name, const char* templateName, bool inScene = true,
                                   bool male = true)
    {
        m_templates.push_back(std::make_unique<ChildTestTemplate>(templateName));
        auto* entity = new DravonItemEntity();
        entity->InitFromTemplate(m_templates.back().get(), CompoundEntity::kCreationFlagNoParts);
        entity->SetName(name);
        entity->SetParent(GetEntityManager().GetRootEntity());
        entity->AddComponent(new RecordingParameterComponent);
        entity->AddComponent(new ChildTestPersona(name));
        m_scene->AddEntity(entity);
        if (inScene)
            m_scene->AddDweller(entity);
        DravonPersonalInfo record;
        record.m_name = NameString(name);
        record.m_characterGUID = entity->GetGUID();
        record.m_isMale = male;
        record.m_localizedProtectorName = NameString((std::string(name) + "_Protector").c_str());
        GetDravonDiary().AddCharacter(record);
        return *entity;
    }
    // An adult with a protector component of `multiplier`.
    DravonItemEntity& AddAdult(const char* name, float multiplier = 1.0f, bool inScene = true)
    {
        DravonItemEntity& adult = AddCharacter(name, "Dwellers/Adult", inScene);
        m_protectorConfigs.push_back(std::make_unique<DravonChildProtectorComponentConfig>());
        m_protectorConfigs.back()->m_childInteractionPointsMultiplier = multiplier;
        adult.AddComponent(m_protectorConfigs.back()->CreateComponent(0));
        return adult;
    }
    // The child "Kid" ("Kid"-tagged, so it is no adult of the scene).
    DravonChildComponent& AddChild(const char* firstProtectorTemplate = "", float threshold = 0.0f,
                                   const char* extraTag = nullptr)
    {
        m_childConfig.m_initialProtectorTemplateName = NameString(firstProtectorTemplate);
        m_childConfig.m_protectorInteractionPointsThreshold = threshold;
        DravonItemEntity& kid = AddCharacter("Kid", "Dwellers/Kid");
        kid.AddTag(NameString("Kid"));
        if (extraTag != nullptr)
            kid.AddTag(NameString(extraTag));
        m_kid = &kid;
        auto* child = static_cast<DravonChildComponent*>(m_childConfig.CreateComponent(0));
        kid.AddComponent(child);
        return *child;
    }

    void DayBegin() { m_kid->SendGameEvent(DRAVON_EVENT_DAYBEGIN, nullptr, true); }
    void Interact(DravonItemEntity& adult, const char* interaction)
    {
        DravonChildInteractionRecord record;
        record.Adult = &adult;
        record.InteractionName = NameString(interaction);
        m_kid->SendGameEvent(DRAVON_EVENT_ADDCHILDINTERACTIONPOINTS, &record, true);
    }
    // Records `entry` about `who`, dated `day` at `hour`:00.
    static void Log(DravonDiaryEntry* entry, const DravonItemEntity& who, u32 day, u32 hour)
    {
        entry->m_dwellerGuid = who.GetGUID();
        entry->m_dwellerName = NameString(who.GetName().c_str());
        entry->m_day = day;
        entry->m_time = DravonTime(hour, 0);
        GetDravonDiary().AddEntry(entry, true);
    }
    static void LogDeath(const DravonItemEntity& who, u32 day, u32 hour)
    {
        Log(new DravonDiaryEntryDwellerDied(), who, day, hour);
    }

    i32 Blackboard()
    {
        return m_kid->GetAIBlackboard().GetInt(DravonChildComponent::kBlackboardDaysSinceParentDeath);
    }
    static i32 Entries(const char* className)
    {
        DynarraySafe<const DravonDiaryEntry*> entries;
        GetDravonDiary().GetEntriesOfClass(entries, className);
        return entries.Size();
    }
    int Unlocks(const char* id) const { return m_store.CountCalls(std::string("SetAchievement ") + id); }
    static SimpleGUID ChildOf(DravonItemEntity& adult)
    {
        SimpleGUID child;
        adult.SendGameEvent(DRAVON_EVENT_GETCHILD, &child, false);
        return child;
    }

    DravonScene* m_scene = nullptr;
    DravonItemEntity* m_kid = nullptr;
    DravonChildComponentConfig m_childConfig;
    std::vector<std::unique_ptr<ChildTestTemplate>> m_templates;
    std::vector<std::unique_ptr<DravonChildProtectorComponentConfig>> m_protectorConfigs;
    achievementtest::RecordingStore m_store;
    LogCapture m_log;
    u32 m_savedDayEndHour = 0;
    u32 m_savedDayBeginHour = 0;
};
} // namespace childtest
