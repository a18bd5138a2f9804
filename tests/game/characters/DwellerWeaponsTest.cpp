#include "game/characters/DwellerControllerFixture.h"

#include "game/characters/DravonCloseCombatRecords.h"
#include "game/characters/DravonCloseCombatStateInfo.h"
#include "game/entities/DravonDwellerWeaponsRequest.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/flow/DravonGameStateBase.h"
#include "game/items/DravonItemConfig.h"
#include "game/movement/DravonCarryItemRequest.h"
#include "game/movement/DravonCombatModeRequest.h"
#include "game/movement/DravonCoverInfo.h"
#include "game/ui/DravonUIScreenInGame.h"
#include "game/ui/RecordingPanelScreen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

// A dweller's weapons as its controller keeps them: the close-combat range,
// the usable weapons and cycling through them, taking one from the weapon
// menu, the menu's list, combat mode on and off, and the controller's
// answers to the combat events. The weapons are the test's own items; the
// hand is a stand-in for the walker that carries what it is told and writes
// it into "CarriedItem" as the walker does.
namespace dwellerweaponstest
{
using controllertest::Calls;
using controllertest::Character;
using Slot = DravonItemElementConfig;

// The walker as far as weapons go: "carry:<name>:<flag>" for each carry
// request (the definition goes into "CarriedItem"), "stop-when-possible"
// with ":record" or ":none", and the cover answer.
class WeaponHand : public DravonComponent
{
public:
    explicit WeaponHand(Calls& calls) : m_calls(calls)
    {
        SubscribeTo(DRAVON_EVENT_CARRYITEM);
        SubscribeTo(DRAVON_EVENT_STOPMOVEMENTWHENPOSSIBLE);
        SubscribeTo(DRAVON_EVENT_ISINCOVER);
    }

    void HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload, void*) override
    {
        switch (eventId)
        {
        case DRAVON_EVENT_CARRYITEM:
        {
            const auto* request = static_cast<const DravonCarryItemRequest*>(payload);
            m_calls.push_back("carry:" + std::string(request->itemName.c_str()) + ":" +
                              std::to_string(request->value));
            if (auto* entity = dynamic_cast<DravonGameEntity*>(&host))
            {
                const DravonItemElementConfig* definition = nullptr;
                for (const DravonItemElementConfig& entry : GetDravonItemConfig().GetEntries())
                {
                    if (entry.m_name == request->itemName)
                        definition = &entry;
                }
                GetCarriedItemVariable(entity->GetAIBlackboard())->item = definition;
            }
            return;
        }
        case DRAVON_EVENT_STOPMOVEMENTWHENPOSSIBLE:
            m_calls.push_back(payload != nullptr ? "stop-when-possible:record" : "stop-when-possible:none");
            return;
        case DRAVON_EVENT_ISINCOVER:
            static_cast<DravonCoverInfo*>(payload)->InCover = m_inCover;
            return;
        default:
            return;
        }
    }

    bool m_inCover = false;

private:
    Calls& m_calls;
};

// A state with a real in-game screen and a panel screen whose openings are
// recorded; it lives for the whole program, as the delegate keeps pointing
// at its current state.
class WeaponsScreenState : public DravonGameStateBase
{
public:
    WeaponsScreenState() : DravonGameStateBase("WeaponsHUDGame") {}
    DravonUIScreenInGame* GetInGameScreen() const override { return &m_screen; }
    DravonUIScreenWithPanels* GetPanelScreen() const override { return m_panels.Get(); }
    mutable DravonUIScreenInGame m_screen;
    RecordingPanelScreen m_panels;
};

WeaponsScreenState& TheWeaponsScreenState()
{
    static WeaponsScreenState* s_state = new WeaponsScreenState;
    return *s_state;
}

i32 CountCalls(const char* call)
{
    i32 count = 0;
    for (const char* recorded : GetGameSystemCalls())
        count += std::strcmp(recorded, call) == 0 ? 1 : 0;
    return count;
}

// The weapons "Rifle", "Pistol" (guns) and "Axe" (melee), most preferred
// first, with the sample's "Knife" definition beside them (its range is the
// one a gun holder with a melee weapon at the belt closes in to) and
// "Ammo". Close-combat ranges: plain 2, in cover 1.25; Rifle 1.5, Axe 2.25,
// Knife 3.
class DwellerWeapons : public controllertest::DwellerControllerTest
{
protected:
    void SetUp() override
    {
        DwellerControllerTest::SetUp();
        DravonMainParams& params = GetDravonMainParams();
        m_savedWeapons.Assign(params.m_dwellerWeapons);
        m_savedRange = params.m_dwellerCloseCombatRange;
        m_savedCoverRange = params.m_dwellerCloseCombatRangeInCover;
        params.m_dwellerWeapons.Clear();
        for (const char* weapon : {"Rifle", "Pistol", "Axe"})
            params.m_dwellerWeapons.Add(NameString(weapon));
        params.m_dwellerCloseCombatRange = 2.0f;
        params.m_dwellerCloseCombatRangeInCover = 1.25f;
        GetDravonItemConfig().Reset();
        Define("Rifle", Slot::kSlotGun, 1.5f);
        Define("Pistol", Slot::kSlotGun, 1.5f);
        Define("Axe", Slot::kSlotMeelee, 2.25f).m_weaponImageIndex = 7;
        Define("Knife", Slot::kSlotMeelee, 3.0f);
        Define("Ammo", Slot::kSlotNone, 0.0f);
        DravonDwellerControllerComponent::ForgetGamepadCombatPanelShown();
        GetDravonGameDelegate().SetCombatLighting(false);
    }

    void TearDown() override
    {
        m_characters.clear();
        TheWeaponsScreenState().m_panels.Release();
        DravonMainParams& params = GetDravonMainParams();
        params.m_dwellerWeapons.Assign(m_savedWeapons);
        params.m_dwellerCloseCombatRange = m_savedRange;
        params.m_dwellerCloseCombatRangeInCover = m_savedCoverRange;
        GetDravonItemConfig().Reset();
        DravonDwellerControllerComponent::ForgetGamepadCombatPanelShown();
        GetDravonGameDelegate().SetCombatLighting(false);
        DwellerControllerTest::TearDown();
    }

    static DravonItemElementConfig& Define(const char* name, u32 slot, float range)
    {
        DynarraySafe<DravonItemElementConfig>& entries = GetDravonItemConfig().GetEntries();
        DravonItemElementConfig definition;
        definition.m_name = NameString(name);
        definition.m_slot = slot;
        definition.m_weaponDwellerCloseCombatRange = range;
        return entries[entries.Add(definition)];
    }

    // A character that has `equipped` on (and "Ammo" in its equipment when
    // `ammo`) before its controller attaches, as a dweller joins with its
    // kit; its walker is the stand-in hand.
    Character& MakeArmed(std::initializer_list<const char*> equipped, bool ammo)
    {
        m_characters.push_back(std::make_unique<Character>());
        Character& character = *m_characters.back();
        character.entity = std::make_unique<DravonItemEntity>();
        DravonItemEntity& entity = *character.entity;
        for (const char* item : equipped)
        {
            entity.GetEquipmentContainer().AddItems(NameString(item), 1);
            EXPECT_TRUE(entity.EquipItem(NameString(item))) << item;
        }
        if (ammo)
            entity.GetEquipmentContainer().AddItems(NameString("Ammo"), 3);
        m_hand = new WeaponHand(character.calls);
        entity.AddComponent(m_hand);
        character.body = new controllertest::CharacterBody(character.calls);
        entity.AddComponent(character.body);
        character.controller = static_cast<DravonDwellerControllerComponent*>(m_config.CreateComponent(0));
        entity.AddComponent(character.controller);
        character.calls.clear();
        return character;
    }

    static void SetCombatMode(Character& character, bool on)
    {
        DravonCombatModeRequest request;
        request.combatMode = on;
        character.Raise(DRAVON_EVENT_SETCOMBATMODE, &request);
    }

    static std::string Carried(Character& character)
    {
        const DravonCarriedItem* carried = GetCarriedItemVariable(character.entity->GetAIBlackboard());
        return carried != nullptr && carried->item != nullptr ? carried->item->m_name.c_str() : "";
    }

    WeaponHand* m_hand = nullptr;

private:
    DynarraySafe<NameString> m_savedWeapons;
    float m_savedRange = 0.0f;
    float m_savedCoverRange = 0.0f;
};

// ---- The close-combat range ----

TEST_F(DwellerWeapons, TheCloseCombatRangeFollowsCoverTheHandAndTheKnifeRule)
{
    const struct
    {
        const char* what;
        std::initializer_list<const char*> equipped;
        bool combat;
        // Taken from the menu after combat mode is set; null: none.
        const char* take;
        bool inCover;
        bool knifeRange;
        float range;
    } cases[] = {
        {"nothing in hand: the plain range", {}, false, nullptr, false, false, 2.0f},
        {"cover comes before everything", {"Rifle", "Axe"}, true, nullptr, true, true, 1.25f},
        {"a gun alone: the gun's range", {"Rifle"}, true, nullptr, false, false, 1.5f},
        {"a gun with a melee weapon at the belt: the knife's range", {"Rifle", "Axe"}, true, nullptr, false, true,
         3.0f},
        {"the melee weapon in hand: its own range", {"Rifle", "Axe"}, true, "Axe", false, false, 2.25f},
        {"a gun taken outside combat mode: its own range", {"Rifle", "Axe"}, false, "Rifle", false, false, 1.5f},
        {"the empty hand taken: the plain range", {"Rifle", "Axe"}, true, "Fists", false, false, 2.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Character& character = MakeArmed(c.equipped, true);
        m_hand->m_inCover = c.inCover;
        if (c.combat)
            SetCombatMode(character, true);
        if (c.take != nullptr)
        {
            NameString weapon(c.take);
            character.Raise(DRAVON_EVENT_DWELLERTAKEWEAPON, &weapon);
        }
        EXPECT_EQ(character.controller->HasKnifeRange(), c.knifeRange);
        EXPECT_FLOAT_EQ(character.controller->GetCloseCombatRange(), c.range);
    }
}

TEST_F(DwellerWeapons, WithoutAKnifeDefinitionTheKnifeRuleFallsBackToThePlainRange)
{
    DynarraySafe<DravonItemElementConfig>& entries = GetDravonItemConfig().GetEntries();
    for (i32 i = 0; i < entries.Size(); ++i)
    {
        if (entries[i].m_name == NameString("Knife"))
            entries.RemoveAt(i);
    }
    Character& character = MakeArmed({"Rifle", "Axe"}, true);
    SetCombatMode(character, true);
    ASSERT_TRUE(character.controller->HasKnifeRange());
    EXPECT_FLOAT_EQ(character.controller->GetCloseCombatRange(), 2.0f);
}

// ---- Usable weapons and cycling ----

TEST_F(DwellerWeapons, CyclingSkipsGunsWithoutAmmoAndOffersTheEmptyHandOnlyWithoutAMeleeWeapon)
{
    const struct
    {
        const char* what;
        std::initializer_list<const char*> equipped;
        bool ammo;
        i32 step;
        // The usable count, and whether a melee weapon and a gun were among them.
        i32 usable;
        bool melee;
        bool gun;
        // The selection after attaching (which cycles once forward), then
        // after each further cycle by `step`.
        std::vector<i32> selections;
    } cases[] = {
        {"one gun and no melee weapon: the gun and the empty hand by turns", {"Rifle"}, true, 1, 1, false, true,
         {0, -1, 0, -1}},
        {"a gun and a melee weapon: never the empty hand", {"Rifle", "Axe"}, true, 1, 2, true, true, {0, 2, 0, 2}},
        {"backwards: past the empty hand to the last entry, down to the gun", {"Pistol", "Axe"}, true, -1, 2, true,
         true, {1, 2, 1, 2}},
        {"no ammo: the gun is skipped, the melee weapon stays", {"Rifle", "Axe"}, false, 1, 1, true, false,
         {2, 2, 2}},
        {"no ammo and only a gun: nothing to select", {"Rifle"}, false, 1, 0, false, false, {-1, -1}},
        {"nothing equipped", {}, true, 1, 0, false, false, {-1, -1}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Character& character = MakeArmed(c.equipped, c.ammo);
        bool melee = !c.melee;
        bool gun = !c.gun;
        EXPECT_EQ(character.controller->CountUsableWeapons(&melee, &gun), c.usable);
        EXPECT_EQ(melee, c.melee);
        EXPECT_EQ(gun, c.gun);
        EXPECT_EQ(character.controller->GetUsableWeaponCount(), c.usable);
        std::vector<i32> selections{character.controller->GetSelectedWeapon()};
        for (size_t i = 1; i < c.selections.size(); ++i)
        {
            const bool selected = character.controller->CycleWeapon(c.step);
            EXPECT_EQ(selected, character.controller->GetSelectedWeapon() >= 0);
            selections.push_back(character.controller->GetSelectedWeapon());
        }
        EXPECT_EQ(selections, c.selections);
        EXPECT_TRUE(character.calls.empty()) << "outside combat mode nothing is carried";
    }
}

TEST_F(DwellerWeapons, AReloadedWeaponListKeepsTheSelectionInsideIt)
{
    Character& character = MakeArmed({"Rifle", "Axe"}, true);
    ASSERT_TRUE(character.controller->CycleWeapon(1));
    ASSERT_EQ(character.controller->GetSelectedWeapon(), 2);
    // Fewer weapons now: the old index is past the list's end.
    DynarraySafe<NameString>& weapons = GetDravonMainParams().m_dwellerWeapons;
    weapons.Clear();
    weapons.Add(NameString("Axe"));
    EXPECT_TRUE(character.controller->CycleWeapon(1));
    EXPECT_EQ(character.controller->GetSelectedWeapon(), 0);
    weapons.Clear();
    EXPECT_FALSE(character.controller->CycleWeapon(1));
    EXPECT_EQ(character.controller->GetSelectedWeapon(), -1);
}

TEST_F(DwellerWeapons, InCombatModeACycledWeaponIsCarriedAndTheEmptyHandPutsTheGunAway)
{
    Character& character = MakeArmed({"Rifle"}, true);
    SetCombatMode(character, true);
    ASSERT_EQ(Carried(character), "Rifle");
    character.calls.clear();

    EXPECT_FALSE(character.controller->CycleWeapon(1));
    // Put away by the gun's own slot: a slot-0 request would leave the gun
    // in the walker's hand while "CarriedItem" says it is empty.
    EXPECT_EQ(character.calls, (Calls{"carry::1"}));
    EXPECT_EQ(Carried(character), "");
    EXPECT_FALSE(character.controller->HasKnifeRange());

    character.calls.clear();
    EXPECT_TRUE(character.controller->CycleWeapon(1));
    EXPECT_EQ(character.calls, (Calls{"carry:Rifle:0"}));
    EXPECT_EQ(Carried(character), "Rifle");
}

// ---- Combat mode ----

TEST_F(DwellerWeapons, CombatModeDrawsTheFirstEquippedWeaponAndPutsItAwayAgain)
{
    Character& character = MakeArmed({"Rifle", "Axe"}, true);
    // The melee weapon was selected before: entering draws the first
    // equipped weapon of the list all the same.
    character.controller->CycleWeapon(1);
    ASSERT_EQ(character.controller->GetSelectedWeapon(), 2);
    character.calls.clear();

    SetCombatMode(character, true);
    EXPECT_TRUE(character.controller->IsInCombatMode());
    EXPECT_EQ(character.controller->GetSelectedWeapon(), 0);
    EXPECT_EQ(character.calls, (Calls{"carry:Rifle:0", "stop-when-possible:record"}));
    EXPECT_TRUE(character.controller->HasKnifeRange());
    EXPECT_TRUE(GetDravonGameDelegate().IsCombatLighting()) << "the game flow's combat flag";
    bool answer = false;
    character.Raise(DRAVON_EVENT_ISINCOMBATMODE, &answer);
    EXPECT_TRUE(answer);

    // Asking again for the mode it is in changes nothing.
    character.calls.clear();
    SetCombatMode(character, true);
    EXPECT_TRUE(character.calls.empty());

    // Leaving while standing: the gun goes by its slot, no stop is asked.
    SetCombatMode(character, false);
    EXPECT_FALSE(character.controller->IsInCombatMode());
    EXPECT_EQ(character.calls, (Calls{"carry::1"}));
    EXPECT_FALSE(character.controller->HasKnifeRange());
    EXPECT_FALSE(GetDravonGameDelegate().IsCombatLighting());

    // Leaving while walking stops the walk; nothing equipped: nothing drawn.
    Character& unarmed = MakeArmed({}, false);
    SetCombatMode(unarmed, true);
    EXPECT_EQ(unarmed.calls, (Calls{"carry::0", "stop-when-possible:record"}));
    unarmed.calls.clear();
    unarmed.body->m_movement.DuringMovement = true;
    SetCombatMode(unarmed, false);
    EXPECT_EQ(unarmed.calls, (Calls{"carry::0", "stop-when-possible:none"}));
}

TEST_F(DwellerWeapons, TheWeaponMenuTakesAWeaponOrTheEmptyHand)
{
    const delegatetest::ScopedCurrentState current(&TheWeaponsScreenState());
    Character& character = MakeArmed({"Rifle", "Axe"}, true);
    SetCombatMode(character, true);
    ClearGameSystemCalls();
    character.calls.clear();

    const struct
    {
        const char* take;
        const char* call;
        i32 selected;
        bool knifeRange;
    } steps[] = {
        {"Axe", "carry:Axe:0", 2, false},
        {"Rifle", "carry:Rifle:0", 0, true},
        // The empty hand is put away by the slot of what is carried.
        {"Fists", "carry::1", -1, false},
        // An item the list does not name is carried; the selection stays.
        {"Ammo", "carry:Ammo:0", -1, false},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.take);
        NameString weapon(step.take);
        character.Raise(DRAVON_EVENT_DWELLERTAKEWEAPON, &weapon);
        EXPECT_EQ(character.calls, (Calls{step.call}));
        EXPECT_EQ(character.controller->GetSelectedWeapon(), step.selected);
        EXPECT_EQ(character.controller->HasKnifeRange(), step.knifeRange);
        character.calls.clear();
    }
    EXPECT_EQ(CountCalls("DravonUIScreenInGame::UpdateWeaponButton"), 4) << "the HUD hears of every take";
}

TEST_F(DwellerWeapons, TheWeaponListPairsTheMeleeWeaponWithTheGunsOrEndsWithTheEmptyHand)
{
    const struct
    {
        const char* what;
        std::initializer_list<const char*> equipped;
        bool ammo;
        bool combat;
        const char* take;
        // "<weapon>[+<second>/<image>]" per entry, space-separated.
        const char* list;
        i32 active;
    } cases[] = {
        {"a gun and a melee weapon", {"Rifle", "Axe"}, true, true, nullptr, "Rifle+Axe/7 Axe", 0},
        {"the melee weapon in hand", {"Rifle", "Axe"}, true, true, "Axe", "Rifle+Axe/7 Axe", 1},
        {"only a gun: the empty hand appended", {"Pistol"}, true, true, nullptr, "Pistol Fists", 0},
        {"only a gun, the empty hand in hand", {"Pistol"}, true, true, "Fists", "Pistol Fists", 1},
        {"no ammo: the gun is left out", {"Pistol"}, false, true, nullptr, "Fists", 0},
        {"no ammo, a melee weapon: only it", {"Rifle", "Axe"}, false, true, "Axe", "Axe", 0},
        {"outside combat mode nothing is active", {"Rifle", "Axe"}, true, false, "Rifle", "Rifle+Axe/7 Axe", -1},
        {"outside combat mode, nothing equipped", {}, true, false, nullptr, "Fists", -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Character& character = MakeArmed(c.equipped, c.ammo);
        if (c.combat)
            SetCombatMode(character, true);
        if (c.take != nullptr)
        {
            NameString weapon(c.take);
            character.Raise(DRAVON_EVENT_DWELLERTAKEWEAPON, &weapon);
        }
        // The HUD hands a list of its own: it is emptied first.
        DravonDwellerWeaponsRequest request;
        request.weapons.Add(DravonDwellerWeaponEntry{NameString("Stale"), NameString(), 0});
        request.activeIndex = 5;
        character.Raise(DRAVON_EVENT_GETDWELLERWEAPONS, &request);
        std::string list;
        for (const DravonDwellerWeaponEntry& entry : request.weapons)
        {
            list += list.empty() ? "" : " ";
            list += entry.weaponName.c_str();
            if (!entry.secondItemName.IsEmpty())
                list += "+" + std::string(entry.secondItemName.c_str()) + "/" + std::to_string(entry.iconOffset);
        }
        EXPECT_EQ(list, c.list);
        EXPECT_EQ(request.activeIndex, c.active);
    }
}

// ---- The combat events ----

TEST_F(DwellerWeapons, CloseCombatAndBeingShotPutTheCharacterIntoCombatMode)
{
    const struct
    {
        const char* what;
        i32 eventId;
    } cases[] = {
        {"entering a close combat", DRAVON_EVENT_ENTERCLOSECOMBATSTATE},
        {"being shot", DRAVON_EVENT_ONBEINGSHOT},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Character& character = MakeArmed({"Rifle"}, true);
        DravonCloseCombatStateInfo state;
        character.Raise(c.eventId, c.eventId == DRAVON_EVENT_ENTERCLOSECOMBATSTATE ? &state : nullptr);
        EXPECT_TRUE(character.controller->IsInCombatMode());
        EXPECT_EQ(character.calls, (Calls{"carry:Rifle:0", "stop-when-possible:record"}));
        // Already in combat mode: the weapon in hand stays.
        character.calls.clear();
        character.Raise(c.eventId, c.eventId == DRAVON_EVENT_ENTERCLOSECOMBATSTATE ? &state : nullptr);
        EXPECT_TRUE(character.calls.empty());
    }
}

TEST_F(DwellerWeapons, TheControllerAnswersTheCombatQuestionsFromItsOwnState)
{
    Character& character = MakeArmed({}, false);
    const auto ask = [&](i32 eventId) {
        bool answer = true;
        character.Raise(eventId, &answer);
        return answer;
    };
    EXPECT_FALSE(ask(DRAVON_EVENT_ISINCOMBATMODE));
    EXPECT_FALSE(ask(DRAVON_EVENT_HASATTACKEDFROMBACK));
    DravonShadowAttackInfo shadow;
    shadow.FromShadow = true;
    shadow.HiddenInTwoSidedCover = true;
    character.Raise(DRAVON_EVENT_ISATTACKINGFROMSHADOW, &shadow);
    EXPECT_FALSE(shadow.FromShadow);
    EXPECT_FALSE(shadow.HiddenInTwoSidedCover);
    // Null payloads are ignored.
    for (const i32 eventId : {DRAVON_EVENT_ISINCOMBATMODE, DRAVON_EVENT_HASATTACKEDFROMBACK,
                              DRAVON_EVENT_ISATTACKINGFROMSHADOW, DRAVON_EVENT_SETCOMBATMODE,
                              DRAVON_EVENT_GETDWELLERWEAPONS, DRAVON_EVENT_DWELLERTAKEWEAPON})
        character.Raise(eventId, nullptr);
    EXPECT_FALSE(character.controller->IsInCombatMode());

    // The end of a close combat lets a run order mark the character again.
    Matrix there = Matrix::ONE;
    character.controller->OrderGoTo(there, true, nullptr);
    ASSERT_FALSE(character.controller->MayRun());
    character.Raise(DRAVON_EVENT_LEAVECLOSECOMBATSTATE);
    EXPECT_TRUE(character.controller->MayRun());
}

TEST_F(DwellerWeapons, TheGamepadCombatPanelOpensOnceAProgramRunAndOnlyWithTheGamepad)
{
    WeaponsScreenState& state = TheWeaponsScreenState();
    state.m_panels.Create({"GamepadCombat"});
    const delegatetest::ScopedCurrentState current(&state);
    Character& character = MakeArmed({"Rifle"}, true);

    m_input.inputMode = 1;
    SetCombatMode(character, true);
    SetCombatMode(character, false);
    EXPECT_EQ(state.m_panels.GetOpenedPanels().Size(), 0) << "not with the mouse";

    m_input.inputMode = 0;
    for (i32 i = 0; i < 3; ++i)
    {
        SetCombatMode(character, true);
        SetCombatMode(character, false);
    }
    Character& second = MakeArmed({"Rifle"}, true);
    SetCombatMode(second, true);
    ASSERT_EQ(state.m_panels.GetOpenedPanels().Size(), 1);
    EXPECT_EQ(state.m_panels.GetOpenedPanels()[0].panelName, NameString("GamepadCombat"));
}
} // namespace dwellerweaponstest
