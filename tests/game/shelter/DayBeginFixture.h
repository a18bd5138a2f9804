/*
 * Lets a test run the scene's day methods and then read what they did to the entities. An event
 * sent by the scene arrives at the recorder that Add puts on an entity; the recorder keeps what it
 * needs of the payload, answers requests from its own settings, writes a line to the fixture's log
 * and hands the event on to its base class. Entities can be added only after SetUp, because Add
 * uses the scene started there. As the recorders share one log, the order of its lines is the
 * order in which the entities were reached.
 */
#pragma once
// A shelter for the morning's tests: a running scene with a "Home" item
// entity and dwellers, each carrying a component that writes the host events
// of the morning into one shared log as "<name>:<event>[:<detail>]" and
// steps parameter levels as the parameter component would; the campaign,
// diary, main parameters, sickness tuning and the shared generator are put
// back after each test.
#include "core/random/RandomLCG.h"
#include "game/characters/DravonEmotionalQueries.h"
#include "game/characters/DravonSleepRequest.h"
#include "game/config/DravonMainParams.h"
#include "game/config/DravonSickAndHeatConfig.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/RecordingParameterComponent.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "game/story/ambience/DravonSoundGroupPlayer.h"
#include "scene/EntityManager.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace daybegintest
{
using Log = std::vector<std::string>;

// The events of the morning the log keeps.
inline const std::set<i32>& LoggedEvents()
{
    // This one set decides both what a recorder subscribes to and what it writes down, so an event
    // added here also turns up in the expected logs of the tests that trigger it.
    static const std::set<i32> events = {DRAVON_EVENT_NEWSCENEPLAY,
                                         DRAVON_EVENT_BLOCKDEATHFROMPARAMS,
                                         DRAVON_EVENT_CHECKDEATHFROMPARAMS,
                                         DRAVON_EVENT_SKIPTIME,
                                         DRAVON_EVENT_TICKPARAMETERS,
                                         DRAVON_EVENT_ONDAYBEGINTICKPARAMETERS,
                                         DRAVON_EVENT_SHUTUP,
                                         DRAVON_EVENT_REQUEST_SLEEP,
                                         DRAVON_EVENT_ONENDDAYORNIGHT,
                                         DRAVON_EVENT_ONWARENDED,
                                         DRAVON_EVENT_ONSTOPAI,
                                         DRAVON_UPDATE_DWELLERHISTORYINFO};
    return events;
}

// The parameter stand-in with the morning's events written into `log`.
class MorningRecorder : public RecordingParameterComponent
{
public:
    // The log is kept by reference, so it must outlive the component.
    MorningRecorder(std::string name, Log& log) : m_name(std::move(name)), m_log(log)
    {
        for (const i32 eventId : LoggedEvents())
        {
            // The tick is in the set because it is logged, but its delivery does not come from
            // this loop.
            if (eventId != DRAVON_EVENT_TICKPARAMETERS)
                SubscribeTo(eventId);
        }
        // The history query is subscribed to but is not in the logged set: it is answered without
        // leaving a line.
        SubscribeTo(DRAVON_GET_DWELLERHISTORYINFO);
    }

    // The event id alone decides what the payload is cast to, so sender and case must agree on the
    // type. The line is written before the base class handles the event. Bed 0 offered to "A" by
    // event 196 becomes "A:196:0".
    void HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload, void* results) override
    {
        std::string detail;
        switch (eventId)
        {
        case DRAVON_EVENT_BLOCKDEATHFROMPARAMS:
            detail = *static_cast<const bool*>(payload) ? ":1" : ":0";
            break;
        case DRAVON_EVENT_SKIPTIME:
        {
            const auto& skip = *static_cast<const SkipTimeInfo*>(payload);
            // Copied, so that the test can read the record after the morning is over.
            m_skips.push_back(skip);
            break;
        }
        case DRAVON_EVENT_TICKPARAMETERS:
        {
            const auto& request = *static_cast<const DravonTickParametersRequest*>(payload);
            // Only the address of the block is kept, so a test can tell whose block it was, not
            // what it held at the time.
            m_tickBlocks.push_back(request.LockedStates);
            break;
        }
        case DRAVON_EVENT_REQUEST_SLEEP:
        {
            auto& request = *static_cast<DravonSleepRequest*>(payload);
            detail = ":" + std::to_string(request.BedIndex);
            // The answer goes back through the payload; the scene reads it to decide whether the
            // bed is gone.
            request.TookBed = m_takesBed;
            break;
        }
        case DRAVON_GET_DWELLERHISTORYINFO:
            static_cast<DravonDwellerHistoryInfo*>(payload)->interval = m_historyInterval;
            // Leaves at once, so the query reaches neither the log nor the base class.
            return;
        case DRAVON_UPDATE_DWELLERHISTORYINFO:
            detail = ":" + std::to_string(*static_cast<const i32*>(payload));
            break;
        default:
            break;
        }
        if (LoggedEvents().count(eventId) != 0)
            m_log.push_back(m_name + ":" + std::to_string(eventId) + detail);
        RecordingParameterComponent::HandleGameEvent(host, eventId, payload, results);
    }

    std::string m_name;
    Log& m_log;
    std::vector<SkipTimeInfo> m_skips;
    std::vector<const DynarraySafe<NameString>*> m_tickBlocks;
    // With the default the dweller declines, and the same bed is offered to the next one.
    bool m_takesBed = false;
    // -1 stands for a dweller without a schedule; zero counts the same way in the history test.
    i32 m_historyInterval = -1;
};

// An item entity of the scene that keeps out of the item set-up: the
// morning is tested on its own.
class MorningCharacter : public DravonItemEntity
{
public:
    void Init() override {}
    void AfterInit() override {}
};

class Shelter : public ::testing::Test
{
protected:
    // Also called by hand, after TearDown, by tests that loop over cases, so it has to build the
    // whole state again and not rely on a new fixture object.
    void SetUp() override
    {
        ASSERT_TRUE(GetEntityManager().Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f),
                                            Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
        GetDravonGlobalState().Clear();
        GetDravonGlobalState().SetStoriesMode(false);
        GetDravonDiary().Clear();
        DravonMainParams& params = GetDravonMainParams();
        // The old values must be read before the assignments below; TearDown uses the same three
        // indices.
        m_savedHours[0] = params.m_dayBeginHour;
        m_savedHours[1] = params.m_dayEndHour;
        m_savedHours[2] = params.m_nightEndHour;
        m_savedDayLength = params.m_dayDurationInSeconds;
        // These numbers give round results: 6 to 20 is a day of 14 hours, 700 s over 14 hours is
        // 50 s an hour, and the night from 20 to 6 is 10 hours or 500 s.
        params.m_dayBeginHour = 6;
        params.m_dayEndHour = 20;
        params.m_nightEndHour = 6;
        params.m_dayDurationInSeconds = 700.0f;
        m_savedSickAndHeat = GetDravonSickAndHeatConfig().GetBaseParams();
        m_savedLcg = ReadRandomLCGSeed();
        // A seed whose first draws are none of them 0, which a probability of 0
        // would take.
        SeedRandomLCG(0x9E3779B9u);
        m_scene = &DravonScene::StartNew();
        // Cleared after the scene has started, so that calls and messages from starting it do not
        // count as the test's own.
        ClearGameSystemCalls();
        m_capture.Clear();
        m_log.clear();
    }
    void TearDown() override
    {
        // The scene goes before the entity manager in which its entities were placed is closed.
        DravonScene::DestroyRunning();
        GetEntityManager().Close();
        GetDravonDiary().SetBlocked(false);
        GetDravonDiary().Clear();
        GetDravonGlobalState().SetStoriesMode(false);
        GetDravonGlobalState().Clear();
        // The winter test takes the tag away only in its second morning, which a failed ASSERT
        // before it would skip.
        GetDravonSoundGroupPlayer().RemoveAmbientTag(NameString("winter"));
        DravonMainParams& params = GetDravonMainParams();
        params.m_dayBeginHour = m_savedHours[0];
        params.m_dayEndHour = m_savedHours[1];
        params.m_nightEndHour = m_savedHours[2];
        params.m_dayDurationInSeconds = m_savedDayLength;
        GetDravonSickAndHeatConfig().GetBaseParams() = m_savedSickAndHeat;
        SeedRandomLCG(m_savedLcg);
        ClearGameSystemCalls();
    }

    // A game entity of the scene named `name`; a dweller with `dweller`.
    MorningCharacter& Add(const char* name, bool dweller)
    {
        auto* entity = new MorningCharacter;
        entity->SetName(name);
        entity->SetEntityKind(DRAVON_TEMPLATE_ITEMENTITY);
        entity->SetParent(GetEntityManager().GetRootEntity());
        auto* recorder = new MorningRecorder(name, m_log);
        // The recorder is the first component added here, and RecorderOf counts on finding it at
        // index 0.
        entity->AddComponent(recorder);
        m_scene->AddEntity(entity);
        // A dweller is in both lists, so it gets what is sent to the game entities as well as what
        // is sent to dwellers.
        if (dweller)
            m_scene->AddDweller(entity);
        return *entity;
    }
    MorningCharacter& AddHome() { return Add("Home", false); }
    MorningCharacter& AddDweller(const char* name) { return Add(name, true); }

    // The cast is unchecked: pass only entities made by Add.
    static MorningRecorder& RecorderOf(DravonItemEntity& entity)
    {
        return *static_cast<MorningRecorder*>(entity.GetComponents()[0]);
    }
    static void SetSickLevel(DravonItemEntity& dweller, i32 level)
    {
        static const NameString kSick("Sick");
        dweller.GetParameters()[dweller.FindParameterIndex(kSick, true)].m_level = level;
        // Stored after the level is written, so that the day-begin values include it.
        dweller.StoreParametersOnDayBegin();
    }
    static i32 SickLevel(const DravonItemEntity& dweller)
    {
        return dweller.GetParameterLevelOfName(NameString("Sick"));
    }
    // Replaces both tables; an empty list leaves its table empty.
    static void SetTables(std::initializer_list<float> illness, std::initializer_list<float> freeze)
    {
        DravonGlobalState& campaign = GetDravonGlobalState();
        campaign.m_illnessProbabilityTable.Clear();
        campaign.m_freezeProbabilityTable.Clear();
        for (float value : illness)
            campaign.m_illnessProbabilityTable.Add(value);
        for (float value : freeze)
            campaign.m_freezeProbabilityTable.Add(value);
    }
    // The causes of the deaths the scene was told of, in order.
    std::vector<std::string> DeathCauses() const
    {
        std::vector<std::string> causes;
        for (const DravonSceneDeath& death : m_scene->GetDeaths())
            causes.push_back(death.cause.c_str());
        return causes;
    }
    static i32 DiaryCount(const char* className)
    {
        DynarraySafe<const DravonDiaryEntry*> entries;
        GetDravonDiary().GetEntriesOfClass(entries, className);
        return entries.Size();
    }

    DravonScene* m_scene = nullptr;
    Log m_log;
    LogCapture m_capture;
    u32 m_savedHours[3] = {};
    float m_savedDayLength = 0.0f;
    DravonSickAndHeatParams m_savedSickAndHeat;
    u32 m_savedLcg = 0;
};
} // namespace daybegintest
