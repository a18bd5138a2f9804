#pragma once
#include "TimelineRecordFills.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/characters/DravonEmotionalInfluenceConfig.h"
#include "game/characters/DravonTraumaSystem.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonCurrentDateTime.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The days a timeline's rules are judged on: the campaign's current day
// (the diary's) and the calendar's day of the war, moved together as the
// day flow moves them, and a diary that dates what it is told on the day it
// is told. Each test starts from day 1 with an empty diary, no running
// scene and no trauma effect definitions.
namespace timelinetest
{
// A character's name key in answer to the personal-information request.
class TimelineNamedCharacter : public DravonComponent
{
public:
    explicit TimelineNamedCharacter(const char* name) : m_name(name)
    {
        SubscribeTo(DRAVON_EVENT_GETPERSONALINFO_SIMPLE);
    }
    void HandleGameEvent(DravonComponentHost&, i32, void* payload, void*) override
    {
        static_cast<DravonPersonalInfo*>(payload)->m_name = m_name;
    }

private:
    NameString m_name;
};

class TimelineDays : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DravonScene::DestroyRunning();
        m_savedCalendar = GetDravonCurrentDateTime().m_dayOfWar;
        GetDravonDiary().Clear();
        GetDravonEmotionalInfluenceConfig().Reset();
        GetDravonGlobalState().Clear();
        GoToDay(1);
        ClearGameSystemCalls();
    }
    void TearDown() override
    {
        DravonScene::DestroyRunning();
        m_characters.clear();
        GetDravonDiary().Clear();
        GetDravonEmotionalInfluenceConfig().Reset();
        GetDravonGlobalState().Clear();
        GetDravonCurrentDateTime().m_dayOfWar = m_savedCalendar;
        ClearGameSystemCalls();
    }

    static void GoToDay(u32 day)
    {
        GetDravonGlobalState().SetCurrentDay(day);
        GetDravonCurrentDateTime().m_dayOfWar = day;
    }
    // The event `group`/`id` happens today.
    static void Happen(const char* group, const char* id)
    {
        GetDravonDiary().LogQuestEvent(N(group), N(id), true, 0);
    }

    // A running scene of the location `location` with no dwellers; the
    // current day is kept.
    static DravonScene& StartScene(const char* location)
    {
        const u32 day = GetDravonGlobalState().GetCurrentDay();
        DravonScene& scene = DravonScene::StartNew(N(location));
        GoToDay(day);
        return scene;
    }

    // A character named `name`, dead or alive, with `tag` (none for null),
    // owned by the fixture. Dying happens before any scene holds it, so no
    // scene reacts to the death.
    DravonItemEntity& MakeCharacter(const char* name, const char* tag = nullptr, bool dead = false)
    {
        m_characters.push_back(std::make_unique<DravonItemEntity>());
        DravonItemEntity& character = *m_characters.back();
        character.AddComponent(new TimelineNamedCharacter(name));
        if (tag != nullptr)
            character.AddTag(N(tag));
        if (dead)
            character.Die(N("Cold"), 0, false, 0.0f);
        return character;
    }

    u32 m_savedCalendar = 0;
    // Destroyed after the scene, which only holds them weakly.
    std::vector<std::unique_ptr<DravonItemEntity>> m_characters;
};
} // namespace timelinetest
