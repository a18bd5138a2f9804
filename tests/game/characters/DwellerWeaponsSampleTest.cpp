/*
 * Runs the sample's weapon setup through a live dweller and checks that three views of the hand
 * agree. A test equips items from the shared stock, then switches combat mode by game event or
 * cycles through the controller. It reads the outcome from the blackboard's carried item, the
 * walker's gun slot and the body's animation tag. The fixture swaps the sample's weapon list into
 * the global parameters for each test and puts the old one back afterwards.
 */
#include "game/movement/MovementComponentFixture.h"

#include "game/characters/DravonDwellerControllerComponent.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/movement/DravonCombatModeRequest.h"
#include "game/shelter/DravonGlobalState.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// The sample's dweller with the sample's weapons: the controller's combat
// mode and weapon cycling through the real walker, which mounts the
// carbine's prop on the body and takes it off again.
namespace dwellerweaponssampletest
{
using Item = DravonItemElementConfig;

class SampleDwellerWeapons : public MovementDwellerFixture
{
protected:
    void SetUp() override
    {
        MovementDwellerFixture::SetUp();
        // The dweller's inventory is the shelter's stock: none of another
        // test's stacks, whose definitions may be gone.
        GetDravonGlobalState().Clear();
        ASSERT_TRUE(GetDravonItemConfig().Load()) << m_log.All();
        // Loaded into a separate object so that only the weapon list reaches the global
        // parameters; their other values stay as they were.
        auto sample = std::make_unique<DravonMainParams>();
        ASSERT_TRUE(sample->Load()) << m_log.All();
        m_sampleWeapons.Assign(sample->m_dwellerWeapons);
        // Must come before the next line, which overwrites the list saved here.
        m_savedWeapons.Assign(GetDravonMainParams().m_dwellerWeapons);
        GetDravonMainParams().m_dwellerWeapons.Assign(m_sampleWeapons);
        m_controller = ControllerOf(*m_dweller);
        ASSERT_NE(m_controller, nullptr);
        m_log.Clear();
    }

    void TearDown() override
    {
        GetDravonMainParams().m_dwellerWeapons.Assign(m_savedWeapons);
        // A test may end in combat mode, and this flag lives in the global delegate, so it would
        // carry over into the next test.
        GetDravonGameDelegate().SetCombatLighting(false);
        DravonDwellerControllerComponent::ForgetGamepadCombatPanelShown();
        MovementDwellerFixture::TearDown();
        GetDravonGlobalState().Clear();
        // Comes last because the carried item on the blackboard points at a definition held here.
        GetDravonItemConfig().Reset();
    }

    static DravonDwellerControllerComponent* ControllerOf(DravonGameEntity& entity)
    {
        for (DravonComponent* component : entity.GetComponents())
        {
            if (auto* controller = dynamic_cast<DravonDwellerControllerComponent*>(component))
                return controller;
        }
        return nullptr;
    }

    // A failed ASSERT leaves only this helper; the calling test runs on with the failure recorded.
    void Equip(const char* name)
    {
        DravonItemEntity* item = DravonItemEntity::From(m_dweller);
        ASSERT_NE(item, nullptr);
        item->GetInventoryContainer().AddItems(NameString(name), 1);
        ASSERT_TRUE(item->EquipItem(NameString(name))) << name;
    }

    void SetCombatMode(bool on)
    {
        DravonCombatModeRequest request;
        request.combatMode = on;
        m_dweller->SendGameEvent(DRAVON_EVENT_SETCOMBATMODE, &request, true);
    }

    // Gives an empty string both for an empty hand and for a missing blackboard variable.
    std::string Carried() const
    {
        const DravonCarriedItem* carried = GetCarriedItemVariable(m_dweller->GetAIBlackboard());
        return carried != nullptr && carried->item != nullptr ? carried->item->m_name.c_str() : "";
    }
    Entity* GunProp() const { return Access::carriedItemSlots(*m_movement)[Item::kSlotGun].Prop.Get(); }

    DynarraySafe<NameString> m_sampleWeapons;
    DravonDwellerControllerComponent* m_controller = nullptr;

private:
    DynarraySafe<NameString> m_savedWeapons;
};

TEST_F(SampleDwellerWeapons, TheSampleDrawsTheCarbineBeforeTheKnife)
{
    // Fatal, since the lines below index both entries.
    ASSERT_EQ(m_sampleWeapons.Size(), 2);
    EXPECT_EQ(m_sampleWeapons[0], NameString("Carbine"));
    EXPECT_EQ(m_sampleWeapons[1], NameString("Knife"));
    for (const NameString& weapon : m_sampleWeapons)
        EXPECT_NE(GetDravonItemConfig().FindEntry(weapon), nullptr) << weapon.c_str();
}

TEST_F(SampleDwellerWeapons, CombatModeMountsTheCarbineAndClosesInToTheKnifesRange)
{
    Equip("Carbine");
    Equip("Knife");
    const Item* knife = GetDravonItemConfig().FindEntry(NameString("Knife"));
    ASSERT_NE(knife, nullptr);

    SetCombatMode(true);
    EXPECT_EQ(Carried(), "Carbine");
    EXPECT_NE(GunProp(), nullptr) << "the walker mounts the carbine";
    EXPECT_TRUE(m_body->HasAnimationTag(NameString("HoldsCarbine")));
    // The carbine is in hand, but the equipped knife decides the range, so the expected value
    // comes from the knife's definition.
    EXPECT_FLOAT_EQ(m_controller->GetCloseCombatRange(), knife->m_weaponDwellerCloseCombatRange);

    SetCombatMode(false);
    EXPECT_EQ(Carried(), "");
    EXPECT_EQ(GunProp(), nullptr);
    EXPECT_FALSE(m_body->HasAnimationTag(NameString("HoldsCarbine")));
}

TEST_F(SampleDwellerWeapons, CyclingToTheEmptyHandTakesTheCarbineOffTheBody)
{
    // No ammunition: the carbine drawn by combat mode is no usable weapon,
    // and the next cycle leaves the hand empty.
    Equip("Carbine");
    SetCombatMode(true);
    ASSERT_NE(GunProp(), nullptr);

    // False means that nothing is selected, not that the call failed: entry 0 lacks ammunition and
    // entry 1, the knife, isn't equipped.
    EXPECT_FALSE(m_controller->CycleWeapon(1));
    EXPECT_EQ(Carried(), "");
    EXPECT_EQ(GunProp(), nullptr) << "the empty hand holds no carbine";
    EXPECT_FALSE(m_body->HasAnimationTag(NameString("HoldsCarbine")));
}
} // namespace dwellerweaponssampletest
