// One fight between a dweller of the sample and the sample's raider, played
// as the game plays it and written down event by event
// (ScriptedFightFixture.h): Wren is made from "Characters/DwellerEntity",
// the raider from "Characters/RaiderEntity", both read from the built data,
// and the raider patrols the yard: its path "YardRound" runs over the four
// flags of the patrol graph "YardPatrol" as the Shelter lays them out, and
// the scene's set-up gives it that path.
//
// Wren and the raider face each other; Wren attacks and the draw decides;
// after the cool-down the raider attacks Wren; later the raider turns its
// back and sees no dweller for long, and Wren falls on it from behind and
// kills it at once. The health component's hit points after each act, the
// damage each blow does, the diary's lines and entries (the fights, begun
// by the dweller and by the raider, and the raider's death) are in the log,
// which must match EnemyFightEvents.txt beside this file line by line.
//
// To rewrite the log after a deliberate change of the rules, run
//   VX_UPDATE_GOLDENS=1 build/tests/game/test_game --gtest_filter='EnemyFight.*'
// and read every changed line against the rules before committing it.
#include "ScriptedFightFixture.h"

#include "core/random/Rand.h"
#include "core/random/RandomMWC.h"
#include "core/weak/SafePointer.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonEnemyEntity.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/EnemyPatrolPath.h"
#include "game/items/DravonItemEntity.h"
#include "game/story/DravonDiary.h"
#include "game/story/entries/DravonDiaryCharacterEntries.h"
#include "script/LuaWrapper.h"

#include <string>

namespace enemyfight
{
constexpr const char* kExpectedLog = "tests/game/characters/EnemyFightEvents.txt";

class EnemyFight : public scriptedfight::ScriptedFight
{
protected:
    // An enemy's cool-downs apart from a dweller's, so that the log tells
    // whose were given.
    void SetUp() override
    {
        ScriptedFight::SetUp();
        DravonMainParams& params = GetDravonMainParams();
        m_savedEnemyCooldownOnWin = params.m_closeCombatEnemyCooldownOnWin;
        m_savedEnemyCooldownOnLoose = params.m_closeCombatEnemyCooldownOnLoose;
        params.m_closeCombatEnemyCooldownOnWin = 1.5f;
        params.m_closeCombatEnemyCooldownOnLoose = 4.5f;
    }
    void TearDown() override
    {
        DravonMainParams& params = GetDravonMainParams();
        params.m_closeCombatEnemyCooldownOnWin = m_savedEnemyCooldownOnWin;
        params.m_closeCombatEnemyCooldownOnLoose = m_savedEnemyCooldownOnLoose;
        ScriptedFight::TearDown();
    }

    // The yard's patrol graph at the scene's root with its four flags along
    // the ground line, as the Shelter lays them out west of its entry.
    void LayOutYardPatrol()
    {
        Entity* graph = Manager.CreateEntityInGame("Graph/PatrolGraph", nullptr, Matrix::ONE, 0);
        ASSERT_NE(graph, nullptr) << m_log.All();
        graph->SetName("YardPatrol");
        const float flagX[] = {-7.4f, -6.6f, -5.8f, -5.0f};
        for (int i = 0; i < 4; ++i)
        {
            Matrix at = Matrix::ONE;
            at[3] = Vector(flagX[i], 0.0f, 0.0f, 1.0f);
            Entity* flag = Manager.CreateEntityInGame("Graph/PatrolFlag", graph, at, 0);
            ASSERT_NE(flag, nullptr) << m_log.All();
            flag->SetName(("YardFlag" + std::to_string(i + 1)).c_str());
        }
    }

    // The raider's round of the yard, its default path, as the Shelter
    // places it.
    static void GiveYardRound(DravonEnemyEntity& raider)
    {
        EnemyPatrolPath round;
        round.m_pathName = NameString("YardRound");
        round.m_patrolGraphName = NameString("YardPatrol");
        for (int i = 1; i <= 4; ++i)
        {
            PatrolPathNodeEntry node;
            node.m_nodeName = NameString(("YardFlag" + std::to_string(i)).c_str());
            round.m_patrolPathNodeNames.Add(node);
        }
        raider.m_patrolPaths.Add(round);
        raider.m_defaultPatrolPath = NameString("YardRound");
        raider.m_randomDefaultPatrolPath = false;
    }

    void NotePatrol(DravonEnemyEntity& raider)
    {
        const std::string current = GetTextVariable(raider.GetAIBlackboard(), "CurrentPatrolPath")->Get();
        std::string line = scriptedfight::NameOf(&raider) + ": patrols \"" + current + "\"";
        if (const EnemyPatrolPath* path = raider.FindPatrolPath(NameString(current.c_str())))
        {
            const Entity* graph = path->m_graph.Get();
            line += " over " + scriptedfight::NameOf(graph);
            if (graph != nullptr && (graph->GetGroup() & DRAVON_GROUP_TAKEN) != 0)
                line += " (taken)";
            for (const PatrolPathNodeEntry& node : path->m_patrolPathNodeNames)
                line += ", " + scriptedfight::NameOf(node.m_node.Get());
        }
        m_events.push_back(line);
    }

    // Every entry of the diary, in order, with what tells a fight and a
    // death apart.
    void NoteWholeDiary()
    {
        for (const DravonDiaryEntry* entry : GetDravonDiary().GetEntries())
        {
            std::string line = std::string("diary: ") + entry->GetClassName() + " of \"" +
                               entry->m_dwellerName.c_str() + "\"";
            if (const auto* fight = dynamic_cast<const DravonDiaryEntryCombat*>(entry))
                line += std::string(" against ") + fight->m_opponentName.c_str() +
                        (fight->m_dwellerInitiated ? ", begun by the dweller" : ", begun by the other") +
                        (fight->m_closeCombat ? ", close combat" : "");
            else if (const auto* killed = dynamic_cast<const DravonDiaryEntryCharacterKilled*>(entry))
                line += std::string(", killed ") + killed->m_characterName.c_str();
            m_events.push_back(line);
        }
    }

    // Plays out one fight begun by `attacker` and its end.
    void Fight(DravonItemEntity& attacker, DravonItemEntity& target)
    {
        attacker.SendGameEvent(DRAVON_EVENT_BEGINCLOSECOMBAT, &target, false);
        TakeLines();
        NoteSounds();
        SetAnimating(true);
        Note("the fight animation plays");
        Step(0.5f);
        Note("the fight animation is over");
        SetAnimating(false);
        Step(0.5f);
    }

private:
    float m_savedEnemyCooldownOnWin = 0.0f;
    float m_savedEnemyCooldownOnLoose = 0.0f;
};
} // namespace enemyfight

using enemyfight::EnemyFight;

TEST_F(EnemyFight, ADwellerFightsThePatrollingRaiderTwiceThenKillsItFromBehind)
{
    LayOutYardPatrol();
    // The raider where the Shelter places it in the yard, looking towards
    // the entry; Wren has come out of the entry, 3 m from it.
    DravonItemEntity* spawned = SpawnCharacter("Characters/RaiderEntity", "Raider", -6.0f, 1.0f);
    DravonItemEntity* wren = SpawnDweller("Wren", -3.0f, -1.0f);
    ASSERT_NE(wren, nullptr);
    ASSERT_NE(spawned, nullptr);
    DravonEnemyEntity* raider = DravonEnemyEntity::From(spawned);
    ASSERT_NE(raider, nullptr) << "the raider's template makes no enemy";
    ASSERT_TRUE(raider->IsInGroups(DRAVON_GROUP_ENEMY | DRAVON_GROUP_ATTACKABLE));
    GiveYardRound(*raider);
    // The scene's set-up done: the raider takes its round of the yard.
    raider->OnAfterSceneInit();
    TakeLines();
    NotePatrol(*raider);

    Note("Wren and the raider face each other in the yard");
    Step(0.5f);
    NoteHealth(*wren);
    NoteHealth(*raider);

    Note("Wren attacks the raider");
    SeedRandomMWC(2026, 1229);
    Fight(*wren, *raider);
    NoteHealth(*wren);
    NoteHealth(*raider);
    Note("both cool down");
    Step(1.0f);
    Step(3.0f);

    Note("the raider attacks Wren");
    SeedRandomMWC(1229, 2026);
    Fight(*raider, *wren);
    NoteHealth(*wren);
    NoteHealth(*raider);
    Note("both cool down");
    Step(1.0f);
    Step(3.0f);

    Note("the raider turns its back and sees no dweller for long");
    Turn(*raider, -1.0f);
    for (int i = 0; i < 13; ++i)
        Step(1.0f);
    Note("Wren falls on the raider from behind");
    const SafePointer<DravonGameEntity> victim(raider);
    wren->SendGameEvent(DRAVON_EVENT_BEGINCLOSECOMBAT, spawned, false);
    TakeLines();
    NoteHealth(*raider);
    SetAnimating(true);
    Note("the fight animation plays");
    Step(0.5f);
    SetAnimating(false);
    Step(0.5f);
    m_events.push_back(victim.Get() == nullptr
                           ? "Raider: taken away"
                           : std::string("Raider: still there") + (victim->IsDead() ? ", dead" : ", alive"));
    NoteWholeDiary();

    EXPECT_EQ(LuaWrapper::GetErrorCount(), m_errors) << m_log.All();
    ExpectLogMatches(enemyfight::kExpectedLog);
}
