// One fight between two of the sample's dwellers, played as the game plays
// it and written down event by event: two characters made from the
// sample's "Characters/DwellerEntity" template (their real combat, health,
// sensor, controller and emotional components, their scripts) in a running
// scene on a gameplay clock that moves only when the script says so. A
// stand-in movement answers for their walkers (whether the fight animation
// still runs) and a stand-in personality answers their names.
//
// Wren walks up to Ash, who watches it come, and attacks: the draw decides,
// the two play the fight, the loser is hurt, pushed and both cool down.
// Later Ash turns its back and sees no dweller for long; Wren falls on it
// from behind and kills it at once; the scene takes the dead away while the
// animation plays, and Wren's fight ends without further damage.
//
// The log (ScriptedFightFixture.h) must match ScriptedFightEvents.txt beside
// this file line by line.
//
// To rewrite the log after a deliberate change of the rules, run
//   VX_UPDATE_GOLDENS=1 build/tests/game/test_game --gtest_filter='ScriptedFight.*'
// and read every changed line against the rules before committing it.
#include "ScriptedFightFixture.h"

#include "core/random/RandomMWC.h"
#include "core/weak/SafePointer.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/movement/DravonCarriedItemQuery.h"
#include "game/movement/DravonCombatModeRequest.h"
#include "game/movement/RecordingMovementComponent.h"
#include "scene/MeshEntity.h"

#include <string>

namespace scriptedfight
{
constexpr const char* kExpectedLog = "tests/game/characters/ScriptedFightEvents.txt";
} // namespace scriptedfight

// Only the fixture: the helpers' names are shared with the other scripted
// tests built with this file.
using scriptedfight::ScriptedFight;

TEST_F(ScriptedFight, TwoDwellersOfTheSampleFightFaceToFaceThenOneFallsOnTheOtherFromBehind)
{
    DravonItemEntity* wren = SpawnDweller("Wren", 0.0f, 1.0f);
    DravonItemEntity* ash = SpawnDweller("Ash", 3.0f, -1.0f);
    ASSERT_NE(wren, nullptr);
    ASSERT_NE(ash, nullptr);
    ASSERT_TRUE(wren->IsInGroups(DRAVON_GROUP_ATTACKABLE));
    ASSERT_TRUE(ash->IsInGroups(DRAVON_GROUP_ATTACKABLE));
    TakeLines();

    Note("the two dwellers face each other across the hall");
    Step(0.5f);
    NoteHealth(*wren);
    NoteHealth(*ash);

    Note("Wren attacks Ash");
    SeedRandomMWC(2026, 1229);
    wren->SendGameEvent(DRAVON_EVENT_BEGINCLOSECOMBAT, ash, false);
    TakeLines();
    NoteSounds();
    SetAnimating(true);
    Note("the fight animation plays");
    Step(0.5f);
    Note("the fight animation is over");
    SetAnimating(false);
    Step(0.5f);
    NoteHealth(*wren);
    NoteHealth(*ash);
    Note("both cool down");
    Step(1.0f);
    Step(3.0f);

    Note("Ash turns its back and sees no dweller for long");
    Turn(*ash, 1.0f);
    Step(1.0f);
    for (int i = 0; i < 12; ++i)
        Step(1.0f);
    Note("Wren falls on Ash from behind");
    wren->SendGameEvent(DRAVON_EVENT_BEGINCLOSECOMBAT, ash, false);
    TakeLines();
    NoteHealth(*ash);
    SetAnimating(true);
    Note("the fight animation plays; the killed dweller is taken away");
    const SafePointer<DravonGameEntity> victim(ash);
    Step(0.5f);
    m_events.push_back(victim.Get() == nullptr ? "Ash: taken away" : "Ash: still there");
    SetAnimating(false);
    Step(0.5f);
    NoteDiary();

    EXPECT_EQ(LuaWrapper::GetErrorCount(), m_errors) << m_log.All();
    ExpectLogMatches(scriptedfight::kExpectedLog);
}

TEST_F(ScriptedFight, AFighterTakesItsMeleeWeaponForTheFightAndItsGunBackAfterIt)
{
    DravonItemEntity* wren = SpawnDweller("Wren", 0.0f, 1.0f);
    DravonItemEntity* ash = SpawnDweller("Ash", 3.0f, -1.0f);
    ASSERT_NE(wren, nullptr);
    ASSERT_NE(ash, nullptr);
    RecordingMovementComponent& wrenMoves = *m_movements[0].second;
    const DravonItemElementConfig* carbine = GetDravonItemConfig().FindEntry(NameString("Carbine"));
    const DravonItemElementConfig* knife = GetDravonItemConfig().FindEntry(NameString("Knife"));
    ASSERT_NE(carbine, nullptr);
    ASSERT_NE(knife, nullptr);
    // Wren holds the carbine and has a knife at its belt.
    wren->GetInventoryContainer().AddItems(NameString("Knife"), 1);
    ASSERT_TRUE(wren->EquipItem(NameString("Knife")));
    ASSERT_EQ(wren->GetEquippedItemInSlot(DravonItemElementConfig::kSlotMeelee), NameString("Knife"));
    // Wren is in combat mode already: entering it would draw a weapon of
    // its own, and only the fight's weapon changes are counted below.
    DravonCombatModeRequest combatMode;
    combatMode.combatMode = true;
    wren->SendGameEvent(DRAVON_EVENT_SETCOMBATMODE, &combatMode, true);
    GetCarriedItemVariable(wren->GetAIBlackboard())->item = carbine;
    wrenMoves.Answers.Carried.slotItems[DravonItemElementConfig::kSlotGun] = carbine;
    const i32 carriesBefore = wrenMoves.Orders.CarryRequestCount;
    Step(0.5f);

    SeedRandomMWC(2026, 1229);
    wren->SendGameEvent(DRAVON_EVENT_BEGINCLOSECOMBAT, ash, false);
    // The knife comes into the hand for the fight.
    ASSERT_EQ(wrenMoves.Orders.CarryRequestCount, carriesBefore + 1);
    EXPECT_EQ(wrenMoves.Orders.LastCarryRequest.itemName, NameString("Knife"));
    // Ash's fight animation follows what Wren holds: its carbine (by the
    // carbine's animation tag), the only weapon the stand-in walker holds.
    MeshEntity* ashBody = ash->GetCollidableChild();
    ASSERT_NE(ashBody, nullptr);
    EXPECT_TRUE(ashBody->HasAnimationTag(NameString("Enemy-HoldsCarbine")));

    // As the walker would: the knife is in hand now, for the next fights too.
    GetCarriedItemVariable(wren->GetAIBlackboard())->item = knife;
    wrenMoves.Answers.Carried.slotItems[DravonItemElementConfig::kSlotMeelee] = knife;
    SetAnimating(true);
    Step(0.5f);
    SetAnimating(false);
    Step(0.5f);
    // The fight is over: the carbine goes back into the hand.
    ASSERT_EQ(wrenMoves.Orders.CarryRequestCount, carriesBefore + 2);
    EXPECT_EQ(wrenMoves.Orders.LastCarryRequest.itemName, NameString("Carbine"));

    // A next fight: the knife is the melee weapon now, and Ash's animation
    // follows it instead of the carbine.
    Step(4.0f);
    wren->SendGameEvent(DRAVON_EVENT_BEGINCLOSECOMBAT, ash, false);
    EXPECT_TRUE(ashBody->HasAnimationTag(NameString("Enemy-Knife")));
    EXPECT_FALSE(ashBody->HasAnimationTag(NameString("Enemy-HoldsCarbine")));
    EXPECT_EQ(LuaWrapper::GetErrorCount(), m_errors) << m_log.All();
    combatMode.combatMode = false;
    wren->SendGameEvent(DRAVON_EVENT_SETCOMBATMODE, &combatMode, true);
}
