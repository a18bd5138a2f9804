#pragma once
// Scripted fights between characters of the sample's templates, played as
// the game plays them and written down event by event: characters made from
// the built data's templates (their real combat, health, sensor,
// controller and emotional components, their scripts) in a running scene on
// a gameplay clock that moves only when the script says so. A stand-in
// movement answers for their walkers (whether the fight animation still
// runs) and a recorder answers their names.
//
// The log holds the combat's events each fighter receives, as
// "<entity>: <event name> <payload>", the hit points the health component
// answers after each act, the "CLOSE COMBAT" and diary lines the run logs,
// the scene's live gameplay sounds and the diary's fight entries; a test
// compares it line by line with its expected log beside it
// (ExpectLogMatches). VX_UPDATE_GOLDENS=1 rewrites the expected log instead;
// read every changed line against the rules before committing it.
#include "../SampleScriptHost.h"
#include "core/random/Rand.h"
#include "core/random/RandomMWC.h"
#include "core/weak/SafePointer.h"
#include "game/characters/DravonCloseCombatRecords.h"
#include "game/characters/DravonCloseCombatStateInfo.h"
#include "game/characters/DravonCombatComponent.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/config/DravonMainParams.h"
#include "game/config/DravonNameStringConstants.h"
#include "game/content/DravonScenariosConfig.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/components/DravonDamageEvent.h"
#include "game/entities/components/DravonHPQuery.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/movement/RecordingMovementComponent.h"
#include "game/script/GameScriptPackage.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/shelter/DravonSoundEntry.h"
#include "game/story/DravonDiary.h"
#include "game/story/ambience/DravonSoundParams.h"
#include "game/story/entries/DravonDiaryCharacterEntries.h"
#include "script/LuaWrapper.h"
#include "support/BuiltDataFixture.h"
#include "support/ConsoleCapture.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace scriptedfight
{
inline std::string NameOf(const Entity* entity)
{
    if (entity == nullptr)
        return "-";
    return entity->GetName().IsEmpty() ? "?" : entity->GetName().c_str();
}

inline std::string Number(float value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.2f", static_cast<double>(value) + 0.0);
    return text;
}

inline std::string PointText(const Vector& point)
{
    // Adding 0 turns a negative zero into zero: "-0.00" tells nothing.
    return "(" + Number(point.x + 0.0f) + ", " + Number(point.y + 0.0f) + ", " + Number(point.z + 0.0f) + ")";
}

inline std::string EventName(i32 eventId)
{
    const char* name = GetGameEventName(eventId);
    return name != nullptr ? name : "event " + std::to_string(eventId);
}

// Records the combat's events its host receives, with a summary of each
// payload as the components before it left it, and answers the personal
// information with the entity's name (the personality's part).
class FightRecorder : public DravonComponent
{
public:
    // `beforeLine` runs before each line is written, so that the log lines
    // logged meanwhile come first.
    FightRecorder(std::vector<std::string>& log, DravonGameEntity& owner, std::function<void()> beforeLine)
        : m_log(log), m_owner(owner), m_beforeLine(std::move(beforeLine))
    {
        for (const i32 id :
             {DRAVON_EVENT_FORCECLOSECOMBAT, DRAVON_EVENT_NOTIFYCLOSECOMBAT,
              DRAVON_EVENT_ENTERCLOSECOMBATSTATE, DRAVON_EVENT_LEAVECLOSECOMBATSTATE,
              DRAVON_EVENT_FINISHCLOSECOMBAT, DRAVON_EVENT_REDUCEHP, DRAVON_EVENT_REDUCESTAMINA,
              DRAVON_EVENT_PUSHAFTERCLOSECOMBAT, DRAVON_EVENT_PUSHDOWN, DRAVON_EVENT_BEGINCOMBATCOOLDOWN,
              DRAVON_EVENT_ENDCOMBATCOOLDOWN, DRAVON_EVENT_BEGINCLOSECOMBATSCHEDULE,
              DRAVON_EVENT_ENDCLOSECOMBATSCHEDULE, DRAVON_EVENT_TARGETTRULYINSIGHTRANGE,
              DRAVON_EVENT_TARGETTRULYOUTOFSIGHTRANGE, DRAVON_EVENT_DIE, DRAVON_EVENT_ONSTORYEVENT,
              DRAVON_EVENT_GETPERSONALINFO_SIMPLE})
            SubscribeTo(id);
    }

    void HandleGameEvent(DravonComponentHost&, i32 eventId, void* payload, void*) override
    {
        if (eventId == DRAVON_EVENT_GETPERSONALINFO_SIMPLE)
        {
            if (payload != nullptr)
                static_cast<DravonPersonalInfo*>(payload)->m_name = m_owner.GetName();
            return;
        }
        m_beforeLine();
        m_log.push_back(NameOf(&m_owner) + ": " + EventName(eventId) + Summary(eventId, payload));
    }

private:
    static std::string Summary(i32 eventId, const void* payload)
    {
        if (payload == nullptr)
            return "";
        switch (eventId)
        {
        case DRAVON_EVENT_FORCECLOSECOMBAT:
        case DRAVON_EVENT_NOTIFYCLOSECOMBAT:
        case DRAVON_EVENT_TARGETTRULYINSIGHTRANGE:
        case DRAVON_EVENT_TARGETTRULYOUTOFSIGHTRANGE:
            return " " + NameOf(static_cast<const Entity*>(payload));
        case DRAVON_EVENT_ENTERCLOSECOMBATSTATE:
        {
            const auto& state = *static_cast<const DravonCloseCombatStateInfo*>(payload);
            return " with " + NameOf(state.Opponent) + " at " + PointText(state.Spot) + " facing " +
                   Number(state.Facing.x) + (state.Winner ? ", winner" : ", loser") + ", mode " +
                   std::to_string(state.Mode);
        }
        case DRAVON_EVENT_FINISHCLOSECOMBAT:
        {
            const auto& finish = *static_cast<const DravonFinishCloseCombatInfo*>(payload);
            return " cooldown " + Number(finish.Cooldown) +
                   (finish.KeepTimers ? ", timers kept" : ", timers anew");
        }
        case DRAVON_EVENT_REDUCEHP:
        {
            const auto& hit = *static_cast<const DravonDamageEvent*>(payload);
            return " " + Number(hit.Damage) + " by " + NameOf(hit.Attacker.Get()) + ", kind " +
                   std::to_string(hit.HitKind) + (hit.InstantKill ? ", instant kill" : "") +
                   (hit.Killed ? ", killed" : "") + ", direction " + Number(hit.HitDirection);
        }
        case DRAVON_EVENT_REDUCESTAMINA:
            return " " + Number(*static_cast<const float*>(payload));
        case DRAVON_EVENT_PUSHAFTERCLOSECOMBAT:
            return " " + std::to_string(*static_cast<const i32*>(payload));
        default:
            return "";
        }
    }

    std::vector<std::string>& m_log;
    DravonGameEntity& m_owner;
    std::function<void()> m_beforeLine;
};

class ScriptedFight : public BuiltDataFixture
{
protected:
    void SetUp() override
    {
        BuildAndMount(testsupport::DataSourceDir());
        m_console = std::make_unique<testsupport::ConsoleCapture>(m_home.Path());
        ASSERT_TRUE(m_scripts.Start());
        m_errors = LuaWrapper::GetErrorCount();
        ASSERT_TRUE(GetDravonItemConfig().Load());
        ASSERT_TRUE(GetDravonScenariosConfig().Load());
        ASSERT_TRUE(GetDravonSoundParams().Load());
        m_constantsWereEmpty = GetDravonNameStringConstants().SleepInBedTag.IsEmpty();
        GetDravonNameStringConstants().Fill();
        GetDravonGameDelegate().SetScavengeForTesting(false);
        GetDravonGameDelegate().SetDayForTesting(true);
        GetDravonGameDelegate().GetFocusData().SetFocusedDweller(nullptr, false);
        GetGame().GetGameplayTimer().Reset();
        SeedRand(11);
        ReadRandomMWCSeed(m_savedZ, m_savedW);
        GetDravonDiary().Clear();
        m_scene = &DravonScene::StartNew();
    }
    void TearDown() override
    {
        GetDravonGameDelegate().GetFocusData().SetFocusedDweller(nullptr, false);
        Manager.Close();
        DravonScene::StartNew();
        GetDravonDiary().Clear();
        GetDravonGameDelegate().ClearPendingVibration();
        m_scripts.Stop();
        m_console.reset();
        // The shelter's stock holds stacks that point into the item
        // definitions: it goes before them.
        GetDravonGlobalState().Clear();
        GetDravonItemConfig().Reset();
        GetDravonScenariosConfig().Reset();
        GetDravonSoundParams().Reset();
        GetDravonGameDelegate().SetDayForTesting(true);
        GetGame().GetGameplayTimer().Reset();
        SeedRandomMWC(m_savedZ, m_savedW);
        if (m_constantsWereEmpty)
            GetDravonNameStringConstants().Clear();
        BuiltDataFixture::TearDown();
    }

    // As the Shelter scene places its characters: turned about the height
    // axis only, looking along +x (`lookX` 1, yaw 0) or -x (-1, yaw 180);
    // the character's template stands its body upright.
    static Matrix StandingAt(float x, float lookX)
    {
        Matrix location = Matrix::ONE;
        location[0] = Vector(lookX, 0.0f, 0.0f, 0.0f);
        location[1] = Vector(0.0f, lookX, 0.0f, 0.0f);
        location[2] = Vector(0.0f, 0.0f, 1.0f, 0.0f);
        location[3] = Vector(x, 0.0f, 0.0f, 1.0f);
        return location;
    }

    // A dweller of the sample's template made in the running game at x and
    // set up by the running scene, with the stand-ins and the recorder.
    DravonItemEntity* SpawnDweller(const char* name, float x, float lookX)
    {
        return SpawnCharacter("Characters/DwellerEntity", name, x, lookX);
    }

    // A character of the sample's template `templateName` made as
    // SpawnDweller makes a dweller.
    DravonItemEntity* SpawnCharacter(const char* templateName, const char* name, float x, float lookX)
    {
        Entity* entity = Manager.CreateEntityInGame(templateName, nullptr, StandingAt(x, lookX), 0);
        EXPECT_NE(entity, nullptr) << m_log.All();
        if (entity == nullptr)
            return nullptr;
        entity->SetName(name);
        m_scene->AddEntity(entity);
        auto* dweller = static_cast<DravonItemEntity*>(DravonGameEntity::From(entity));
        auto* movement = new RecordingMovementComponent();
        dweller->AddComponent(movement);
        m_movements.push_back({SafePointer<DravonGameEntity>(dweller), movement});
        dweller->AddComponent(new FightRecorder(m_events, *dweller, [this] { TakeLines(); }));
        return dweller;
    }

    static void Turn(DravonGameEntity& entity, float lookX)
    {
        const Vector at = entity.GetGlobalPosition();
        entity.SetGlobalLocationMatrix(StandingAt(at.x, lookX));
    }

    void Note(const std::string& heading) { m_events.push_back("-- " + heading); }

    // One game step of `seconds` of gameplay time through the running scene.
    void Step(float seconds)
    {
        GetGame().GetGameplayTimer().Tick(seconds);
        m_scene->UpdateScene();
        TakeLines();
    }

    void SetAnimating(bool on)
    {
        // A dweller taken away took its movement with it.
        for (const auto& [owner, movement] : m_movements)
        {
            if (owner.Get() != nullptr)
                movement->Answers.DuringCloseCombatAnimation = on;
        }
    }

    // The fight and diary lines logged since the last look.
    void TakeLines()
    {
        const std::vector<LogCapture::Line> lines = m_log.Snapshot();
        for (size_t i = m_linesSeen; i < lines.size(); ++i)
        {
            const std::string& text = lines[i].text;
            if (text.find("CLOSE COMBAT") != std::string::npos ||
                text.find("DIARY ENTRY") != std::string::npos)
                m_events.push_back("log: " + text);
        }
        m_linesSeen = lines.size();
    }

    void NoteHealth(DravonGameEntity& entity)
    {
        DravonHPQuery hp;
        entity.SendGameEvent(DRAVON_EVENT_GETHP, &hp, false);
        m_events.push_back(NameOf(&entity) + ": health " + Number(hp.Current) + " of " + Number(hp.Maximum) +
                           (static_cast<DravonGameEntity&>(entity).IsDead() ? ", dead" : ""));
    }

    void NoteSounds()
    {
        for (const DravonSoundEntry* sound : m_scene->GetGameplaySounds())
            m_events.push_back("scene: gameplay sound " + std::string(sound->Name.c_str()) + " of " +
                               NameOf(sound->Source.Get()));
    }

    void NoteDiary()
    {
        for (const DravonDiaryEntry* entry : GetDravonDiary().GetEntries())
        {
            const auto* fight = dynamic_cast<const DravonDiaryEntryCombat*>(entry);
            if (fight == nullptr)
                continue;
            m_events.push_back(
                std::string("diary: ") + entry->GetClassName() + " of " + entry->m_dwellerName.c_str() +
                " against " + fight->m_opponentName.c_str() +
                (fight->m_dwellerInitiated ? ", begun by the dweller" : ", begun by the other") +
                (fight->m_closeCombat ? ", close combat" : ""));
        }
    }

    // The log against the expected log at `relativePath` (from the source
    // tree's root), line by line; with VX_UPDATE_GOLDENS=1 the log is
    // written there instead and the test skipped.
    void ExpectLogMatches(const char* relativePath)
    {
        const std::string log = Log();
        const std::string path = testsupport::SourcePath(relativePath);
        const char* update = std::getenv("VX_UPDATE_GOLDENS");
        if (update != nullptr && std::string(update) == "1")
        {
            std::ofstream(path, std::ios::binary) << log;
            GTEST_SKIP() << "wrote " << path;
        }
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in.good()) << "no expected log at " << path << " (VX_UPDATE_GOLDENS=1 writes it)";
        std::vector<std::string> expected;
        for (std::string line; std::getline(in, line);)
            expected.push_back(line);
        for (size_t i = 0; i < expected.size() || i < m_events.size(); ++i)
        {
            const std::string want = i < expected.size() ? expected[i] : "(end of log)";
            const std::string got = i < m_events.size() ? m_events[i] : "(end of log)";
            ASSERT_EQ(got, want) << "first difference at line " << i + 1 << " of " << relativePath
                                 << "\nwhole log:\n"
                                 << log;
        }
    }

    std::string Log() const
    {
        std::string text;
        for (const std::string& line : m_events)
            text += line + "\n";
        return text;
    }

    DravonScene* m_scene = nullptr;
    std::vector<std::string> m_events;
    // Each dweller's recording movement, valid while its dweller lives.
    std::vector<std::pair<SafePointer<DravonGameEntity>, RecordingMovementComponent*>> m_movements;
    LogCapture m_log;
    i32 m_errors = 0;

private:
    size_t m_linesSeen = 0;
    std::unique_ptr<testsupport::ConsoleCapture> m_console;
    SampleScriptHost m_scripts;
    bool m_constantsWereEmpty = true;
    u32 m_savedZ = 0;
    u32 m_savedW = 0;
};
} // namespace scriptedfight
