// A dweller's two target lists and their targeters: who is listed and in
// which list, the targeter built from the HUD's recipe with its own texts,
// moves between the lists, the paired show and enable counters, and the
// centre and odds pictures.
#include "DwellerTargetsFixture.h"

#include "game/items/DravonInventoryContainer.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/shelter/DravonGlobalState.h"
#include "ui/UIProperties.h"
#include "ui/UIScreen.h"
#include "ui/elements/UIPicture.h"

using namespace targetstest;

namespace dwellertargetstest
{
// The tile a picture shows of an 8 x 8 grid, read on the render side: its
// mapping offset times 8 gives column and row.
i32 ShownTile(UIElement* element)
{
    // Picture changes reach the render state through queued tasks, so they are run before it is
    // read.
    RenderTaskStream::FlushTasks(true);
    // Tiles run from 0 to 63, so -100 fails a comparison with any of them when the element is
    // missing or is not a picture.
    if (element == nullptr || !element->IsUIPicture())
        return -100;
    const Vector offset = static_cast<UIPicture*>(element)->PictureRenderState().mappingOffset;
    // Adding 0.5 before the cast rounds to the nearest whole column and row. An offset of (0.625,
    // 0.125) gives column 5 and row 1, so tile 5 + 8 * 1 = 13.
    return static_cast<i32>(offset.x * 8.0f + 0.5f) + 8 * static_cast<i32>(offset.y * 8.0f + 0.5f);
}

// Counts direct children only. That is enough to count targeters, because a targeter's root hangs
// straight from the content container.
i32 ChildCount(const UIElement* element)
{
    i32 count = 0;
    for (const UIElement* child = element->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
        ++count;
    return count;
}

const EntityTrackingRecord* TrackingOf(const UIScreen& screen, const UIElement* element)
{
    for (const EntityTrackingRecord& record : screen.GetTrackingRecords())
    {
        if (record.element.Get() == element)
            return &record;
    }
    return nullptr;
}

// One distance to try: beyondRange is added to the controller's close range to place the enemy,
// and expectClose tells which list should hold it.
struct PlacementCase
{
    const char* label;
    float beyondRange;
    bool toggleButton;
    bool expectClose;
};
} // namespace dwellertargetstest

// Covers the boundary and the weapon toggle. At the range itself the target is close, 0.5 beyond
// it is ranged, and with the toggle on outside combat mode the same 0.5 beyond still counts as
// close.
TEST_F(DwellerTargetsTest, ATargetAtTheCloseRangeIsCloseAndOnlyAStrictlyFartherOneIsRanged)
{
    const dwellertargetstest::PlacementCase cases[] = {
        {"exactly at the range", 0.0f, false, true},
        {"farther", 0.5f, false, false},
        {"farther, the weapon toggle on outside combat mode", 0.5f, true, true},
    };
    for (const dwellertargetstest::PlacementCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        GetDravonMainParams().m_enableToggleWeaponButton = c.toggleButton;
        // A new dweller per case starts with empty lists, so a size of 1 comes from this case's
        // enemy.
        Dweller& dweller = MakeDweller();
        // Asked of the controller, so the boundary is the one it really uses. The dweller is at
        // the origin and the enemy on the x axis, which makes the distance equal to x.
        const float range = dweller.controller->GetCloseCombatRange();
        DravonItemEntity& enemy = MakeEnemy("Raider", Vector(range + c.beyondRange, 0.0f, 0.0f, 1.0f));
        Sight(dweller, enemy);

        DravonTargetEntryList& listed = c.expectClose ? dweller.Close() : dweller.Ranged();
        DravonTargetEntryList& other = c.expectClose ? dweller.Ranged() : dweller.Close();
        ASSERT_EQ(listed.entries.Size(), 1);
        EXPECT_EQ(other.entries.Size(), 0);
        const DravonTargetEntry& entry = listed.entries[0];
        EXPECT_EQ(entry.target.Get(), &enemy);
        EXPECT_EQ(entry.close, c.expectClose);
        EXPECT_TRUE(entry.aware);
        EXPECT_NE(entry.id, 0u);
    }
}

// The lists live on the blackboard, which may be emptied before the
// controller leaves its host: the targeters are the controller's all the
// same, and go with it.
TEST_F(DwellerTargetsTest, TargetersWhoseListsWentWithTheBlackboardGoWithTheController)
{
    Dweller& dweller = MakeDweller();
    DravonItemEntity& enemy = MakeEnemy("Raider", Vector(5.0f, 0.0f, 0.0f, 1.0f));
    Sight(dweller, enemy);
    ASSERT_EQ(dweller.Ranged().entries.Size() + dweller.Close().entries.Size(), 1);
    DravonTargetEntryList& listed = dweller.Ranged().entries.Size() == 1 ? dweller.Ranged() : dweller.Close();
    // A safe pointer copied out of the entry reads null once the element is destroyed, so it can
    // be asked after both the entry and the controller have gone.
    SafePointer<UIElement> root(listed.entries[0].root.Get());
    ASSERT_NE(root.Get(), nullptr);

    // Drops the lists and with them the entries' links to their targeters. The controller
    // therefore can't find what to destroy through the lists alone; it needs its own record.
    dweller.entity->GetAIBlackboard().Clear();
    EXPECT_NE(root.Get(), nullptr) << "the targeter outlives its list entry";
    // From here the dweller has neither an entity nor a usable controller, so its other helpers
    // must not be called.
    dweller.entity.reset();
    EXPECT_EQ(root.Get(), nullptr) << "and goes with the controller";
}

// Each rejected enemy fails just one condition: the first lacks the Enemy tag, the second the
// attackable group, and the third carries the Dead tag. They stand at the same distance as the
// raider that is accepted, so position can't be the reason.
TEST_F(DwellerTargetsTest, OnlyLivingAttackableEnemiesAreListedAndEachOnlyOnce)
{
    Dweller& dweller = MakeDweller();
    const i32 before = dwellertargetstest::ChildCount(m_screen->GetContentContainer());
    DravonItemEntity& notAnEnemy = MakeEnemy("Neighbour", Vector(5.0f, 0.0f, 0.0f, 1.0f));
    notAnEnemy.RemoveTag(NameString("Enemy"));
    DravonItemEntity& unattackable = MakeEnemy("Ghost", Vector(5.0f, 0.0f, 0.0f, 1.0f));
    unattackable.SetGroup(unattackable.GetGroup() & ~static_cast<u32>(DRAVON_GROUP_ATTACKABLE));
    DravonItemEntity& dead = MakeEnemy("Corpse", Vector(5.0f, 0.0f, 0.0f, 1.0f), {"Dead"});
    for (DravonItemEntity* entity : {&notAnEnemy, &unattackable, &dead})
        Sight(dweller, *entity);
    dweller.Raise(DRAVON_EVENT_TARGETINSIGHTRANGE, nullptr);
    EXPECT_EQ(dweller.Ranged().entries.Size() + dweller.Close().entries.Size(), 0);

    DravonItemEntity& raider = MakeEnemy("Raider", Vector(5.0f, 0.0f, 0.0f, 1.0f));
    Sight(dweller, raider);
    // The repeated event must find the existing entry: a second one would show up in the list size
    // and, as a second targeter, in the child count.
    Sight(dweller, raider);
    EXPECT_EQ(dweller.Ranged().entries.Size() + dweller.Close().entries.Size(), 1);
    EXPECT_EQ(dwellertargetstest::ChildCount(m_screen->GetContentContainer()), before + 1) << "one targeter";
}

TEST_F(DwellerTargetsTest, EachTargeterComesFromTheRecipeWithItsOwnTextsAndFollowsItsTarget)
{
    const char* const properties[] = {"Targeter_Distance", "Targeter_Probability",
                                      "Targeter_EnemyProbability"};
    // Taken before this test makes a targeter. Comparing with these counts later shows that a
    // targeter's texts listen to the entry's own property bag, which has one listener for each
    // name, while the global bag gains none.
    std::vector<i32> globalListeners;
    for (const char* property : properties)
        globalListeners.push_back(GetUIProperties().GetListenerCount(NameString(property)));
    for (const bool skullMode : {false, true})
    {
        SCOPED_TRACE(skullMode ? "skull mode" : "classic mode");
        GetDravonMainParams().m_skullCombatModeEnabled = skullMode;
        Dweller& dweller = MakeDweller();
        DravonItemEntity& enemy = MakeEnemy("Raider", Vector(6.0f, 0.0f, 0.0f, 1.0f));
        Sight(dweller, enemy);
        DravonTargetEntry* entry = dweller.EntryOf(&enemy);
        ASSERT_NE(entry, nullptr);

        UIElement* root = entry->root.Get();
        ASSERT_NE(root, nullptr) << m_log.All();
        EXPECT_EQ(root->GetParent(), m_screen->GetContentContainer());
        UIElement* crosshair = entry->crosshair.Get();
        ASSERT_NE(crosshair, nullptr);
        EXPECT_TRUE(crosshair->IsUIButton());
        EXPECT_EQ(crosshair->GetName(), NameString("CROSSHAIR"));
        for (const SafePointer<UIElement>* part : {&entry->ring, &entry->debug})
        {
            ASSERT_NE(part->Get(), nullptr);
            EXPECT_TRUE(part->Get()->IsDescendantOf(crosshair));
        }
        for (const SafePointer<UIElement>* part : {&entry->cooldownBar, &entry->bar, &entry->skull})
        {
            ASSERT_NE(part->Get(), nullptr);
            EXPECT_TRUE(part->Get()->IsDescendantOf(root));
        }
        EXPECT_FALSE(entry->cooldownBar->IsVisibleFlag());
        EXPECT_EQ(root->FindElementByName("CENTER")->IsVisibleFlag(), !skullMode);
        EXPECT_EQ(root->FindElementByName("CENTER_SKULL")->IsVisibleFlag(), skullMode);
        EXPECT_EQ(crosshair->GetEventCallbackCount(), 2) << "click and double click";

        const EntityTrackingRecord* tracking = dwellertargetstest::TrackingOf(*m_screen, root);
        ASSERT_NE(tracking, nullptr);
        // The record keeps its entity as the common base type, so the enemy's address is converted
        // to that type before the pointers are compared.
        EXPECT_EQ(tracking->entity.Get(), static_cast<SafePointerRoot*>(&enemy));
        EXPECT_EQ(tracking->flags, UIScreen::kTrackPerspectiveScale);
        // 1.6 is the targeter height set in SetUp; it is added along z, which places the targeter
        // above the target's position.
        EXPECT_EQ(tracking->offset, Vector(0.0f, 0.0f, 1.6f, 0.0f));

        ASSERT_NE(entry->texts, nullptr);
        for (size_t i = 0; i < std::size(properties); ++i)
        {
            SCOPED_TRACE(properties[i]);
            EXPECT_EQ(entry->texts->GetListenerCount(NameString(properties[i])), 1);
            EXPECT_EQ(GetUIProperties().GetListenerCount(NameString(properties[i])), globalListeners[i])
                << "not the global bag";
        }
    }
    // The first letter is left out so that the search finds the word with a capital or a small
    // one.
    EXPECT_EQ(m_log.Count("ecipe ["), 0) << m_log.All();
}

TEST_F(DwellerTargetsTest, WithoutTheInGameScreenATargetIsListedWithoutATargeter)
{
    Dweller& dweller = MakeDweller();
    // Taken away after the dweller is made but before the sighting, which is when a targeter would
    // be built.
    m_state.screen = nullptr;
    DravonItemEntity& enemy = MakeEnemy("Raider", Vector(6.0f, 0.0f, 0.0f, 1.0f));
    Sight(dweller, enemy);
    DravonTargetEntry* entry = dweller.EntryOf(&enemy);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->root.Get(), nullptr);
    EXPECT_EQ(entry->texts, nullptr);
    // Removal has to work for an entry with no targeter to release.
    dweller.Raise(DRAVON_EVENT_TARGETOUTOFSIGHTRANGE, &enemy);
    EXPECT_EQ(dweller.EntryOf(&enemy), nullptr);
    m_state.screen = m_screen;
}

TEST_F(DwellerTargetsTest, RemovingATargetReleasesItsTargeterAndClearsOnlyTheShootingOrder)
{
    Dweller& dweller = MakeDweller();
    const i32 before = dwellertargetstest::ChildCount(m_screen->GetContentContainer());
    const float range = dweller.controller->GetCloseCombatRange();
    DravonItemEntity& near = MakeEnemy("Near", Vector(range, 0.0f, 0.0f, 1.0f));
    DravonItemEntity& far = MakeEnemy("Far", Vector(range + 3.0f, 0.0f, 0.0f, 1.0f));
    Sight(dweller, near);
    Sight(dweller, far);
    ASSERT_EQ(dweller.Close().entries.Size(), 1);
    ASSERT_EQ(dweller.Ranged().entries.Size(), 1);
    SafePointer<UIElement> nearRoot = dweller.Close().entries[0].root;
    SafePointer<UIElement> farRoot = dweller.Ranged().entries[0].root;
    // Both orders are set by hand, so what is left of them at the end is the work of the removal.
    dweller.ForcedTarget().entity = &far;
    dweller.ForcedCloseCombat().entity = &near;

    // Something that is no longer an attackable enemy is not asked about.
    near.RemoveTag(NameString("Enemy"));
    dweller.Raise(DRAVON_EVENT_TARGETOUTOFSIGHTRANGE, &near);
    EXPECT_EQ(dweller.Close().entries.Size(), 1);
    near.AddTag(NameString("Enemy"));

    dweller.Raise(DRAVON_EVENT_TARGETOUTOFSIGHTRANGE, &near);
    dweller.Raise(DRAVON_EVENT_TARGETOUTOFSIGHTRANGE, &far);
    EXPECT_EQ(dweller.Close().entries.Size() + dweller.Ranged().entries.Size(), 0);
    EXPECT_EQ(nearRoot.Get(), nullptr);
    EXPECT_EQ(farRoot.Get(), nullptr);
    EXPECT_EQ(dwellertargetstest::ChildCount(m_screen->GetContentContainer()), before);
    // The orders are treated differently: the shooting order is dropped with its target, while the
    // close-combat order keeps pointing at an enemy that is no longer listed.
    EXPECT_EQ(dweller.ForcedTarget().entity.Get(), nullptr);
    EXPECT_EQ(dweller.ForcedCloseCombat().entity.Get(), &near) << "a close fight may already be on";
}

TEST_F(DwellerTargetsTest, ARemovedEntryLeavesItsPlaceToTheLastOne)
{
    Dweller& dweller = MakeDweller();
    DravonItemEntity& a = MakeEnemy("A", Vector(5.0f, 0.0f, 0.0f, 1.0f));
    DravonItemEntity& b = MakeEnemy("B", Vector(6.0f, 0.0f, 0.0f, 1.0f));
    DravonItemEntity& c = MakeEnemy("C", Vector(7.0f, 0.0f, 0.0f, 1.0f));
    for (DravonItemEntity* enemy : {&a, &b, &c})
        Sight(dweller, *enemy);
    // The list goes from A, B, C to C, B: the last entry is moved into the gap instead of shifting
    // the rest. Order is not kept, so an index or entry pointer must not be held across a removal.
    dweller.Raise(DRAVON_EVENT_TARGETOUTOFSIGHTRANGE, &a);
    ASSERT_EQ(dweller.Ranged().entries.Size(), 2);
    EXPECT_EQ(dweller.Ranged().entries[0].target.Get(), &c);
    EXPECT_EQ(dweller.Ranged().entries[1].target.Get(), &b);
}

TEST_F(DwellerTargetsTest, DetachingTheControllerDestroysEveryTargeter)
{
    Dweller& dweller = MakeDweller();
    const i32 before = dwellertargetstest::ChildCount(m_screen->GetContentContainer());
    DravonItemEntity& near = MakeEnemy("Near", Vector(0.5f, 0.0f, 0.0f, 1.0f));
    DravonItemEntity& far = MakeEnemy("Far", Vector(9.0f, 0.0f, 0.0f, 1.0f));
    Sight(dweller, near);
    Sight(dweller, far);
    ASSERT_EQ(dwellertargetstest::ChildCount(m_screen->GetContentContainer()), before + 2);
    // The entity and its blackboard live on, so unlike after a destroyed entity the lists can
    // still be read, and they must be empty.
    dweller.entity->RemoveAllComponents();
    EXPECT_EQ(dwellertargetstest::ChildCount(m_screen->GetContentContainer()), before);
    EXPECT_EQ(dweller.Close().entries.Size() + dweller.Ranged().entries.Size(), 0);
}

TEST_F(DwellerTargetsTest, EntriesFartherThanARangeMoveBetweenTheListsWithTheirTargeters)
{
    // Outside combat mode with the weapon toggle on, every target is close.
    GetDravonMainParams().m_enableToggleWeaponButton = true;
    Dweller& dweller = MakeDweller();
    DravonItemEntity& inside = MakeEnemy("Inside", Vector(0.5f, 0.0f, 0.0f, 1.0f));
    DravonItemEntity& atRange = MakeEnemy("AtRange", Vector(0.0f, 0.0f, 1.0f, 1.0f));
    // 3-D distance: the depth counts.
    DravonItemEntity& deep = MakeEnemy("Deep", Vector(0.0f, 3.0f, 0.0f, 1.0f));
    for (DravonItemEntity* enemy : {&inside, &atRange, &deep})
        Sight(dweller, *enemy);
    ASSERT_EQ(dweller.Close().entries.Size(), 3);
    const SafePointer<UIElement> deepRoot = dweller.EntryOf(&deep)->root;

    // True moves entries from close to ranged. The distances are 0.5, 1 and 3, and the comparison
    // is strict: the enemy exactly at 1 stays and only the one at 3 moves.
    dweller.controller->MoveTargetsFartherThan(1.0f, true);
    ASSERT_EQ(dweller.Ranged().entries.Size(), 1);
    EXPECT_EQ(dweller.Close().entries.Size(), 2);
    const DravonTargetEntry& moved = dweller.Ranged().entries[0];
    EXPECT_EQ(moved.target.Get(), &deep);
    EXPECT_FALSE(moved.close);
    EXPECT_EQ(moved.root.Get(), deepRoot.Get()) << "the widget moves with the entry";

    // False moves the other way, but it is still the farther ones that move: 3 is not beyond 5, so
    // nothing happens, while 3 is beyond the 2 used next.
    dweller.controller->MoveTargetsFartherThan(5.0f, false);
    EXPECT_EQ(dweller.Ranged().entries.Size(), 1) << "not farther than 5";
    dweller.controller->MoveTargetsFartherThan(2.0f, false);
    EXPECT_EQ(dweller.Ranged().entries.Size(), 0);
    ASSERT_NE(dweller.EntryOf(&deep), nullptr);
    EXPECT_TRUE(dweller.EntryOf(&deep)->close);
    EXPECT_EQ(dweller.EntryOf(&deep)->icon, 13) << "icons refreshed for a close target";
}

// Follows both counters step by step. A crosshair is visible while the visible counter is above
// zero and the dweller is focused, and enabled while the enabled counter is above zero. With focus
// given, the counters begin at 0 and 1.
TEST_F(DwellerTargetsTest, TheCountersShowAndEnableTheCrosshairsInPairs)
{
    Dweller& dweller = MakeDweller();
    dweller.Focus(true);
    // A dweller's targeting stays hidden until it enters combat mode.
    EXPECT_EQ(dweller.controller->GetTargetingVisibleCounter(), 0);
    EXPECT_EQ(dweller.controller->GetTargetingEnabledCounter(), 1);
    DravonItemEntity& enemy = MakeEnemy("Raider", Vector(6.0f, 0.0f, 0.0f, 1.0f));
    Sight(dweller, enemy);
    UIElement* crosshair = dweller.EntryOf(&enemy)->crosshair.Get();
    ASSERT_NE(crosshair, nullptr);
    EXPECT_FALSE(crosshair->IsVisibleFlag());

    // The visible counter goes from 0 to 1, then to 2 and back to 1, so the crosshair stays shown
    // until the last caller hides it.
    dweller.controller->ShowTargeting();
    EXPECT_TRUE(crosshair->IsVisibleFlag());
    EXPECT_TRUE(crosshair->IsEnabledFlag());
    dweller.controller->ShowTargeting();
    dweller.controller->HideTargeting();
    EXPECT_TRUE(crosshair->IsVisibleFlag()) << "one caller still shows it";

    // The enabled counter goes from 1 to 0, then to -1 and back to 0. It has to go below zero: if
    // it stopped at 0, the single enable would already switch the crosshair on.
    dweller.controller->DisableTargeting();
    EXPECT_FALSE(crosshair->IsEnabledFlag());
    dweller.controller->DisableTargeting();
    dweller.controller->EnableTargeting();
    EXPECT_FALSE(crosshair->IsEnabledFlag()) << "one caller still disables it";
    // A new crosshair follows the counters.
    DravonItemEntity& second = MakeEnemy("Second", Vector(7.0f, 0.0f, 0.0f, 1.0f));
    // Created while the enabled counter is 0 and the visible counter 1, so it must start out
    // disabled but shown.
    Sight(dweller, second);
    UIElement* secondCrosshair = dweller.EntryOf(&second)->crosshair.Get();
    ASSERT_NE(secondCrosshair, nullptr);
    EXPECT_FALSE(secondCrosshair->IsEnabledFlag());
    EXPECT_TRUE(secondCrosshair->IsVisibleFlag()) << "attached to the focused dweller";
    dweller.controller->EnableTargeting();
    EXPECT_TRUE(crosshair->IsEnabledFlag());
    EXPECT_TRUE(secondCrosshair->IsEnabledFlag());

    dweller.controller->HideTargeting();
    EXPECT_FALSE(crosshair->IsVisibleFlag());
    EXPECT_FALSE(secondCrosshair->IsVisibleFlag());

    // Shown again while not focused: the crosshairs stay hidden.
    dweller.Focus(false);
    // The counter still rises to 1 without focus, so the request is counted though nothing is
    // shown.
    dweller.controller->ShowTargeting();
    EXPECT_FALSE(crosshair->IsVisibleFlag());
    EXPECT_EQ(dweller.controller->GetTargetingVisibleCounter(), 1);
}

TEST_F(DwellerTargetsTest, TheCentrePicturesShowTheTargetsIcons)
{
    for (const bool skullMode : {false, true})
    {
        SCOPED_TRACE(skullMode ? "skull mode" : "classic mode");
        GetDravonMainParams().m_skullCombatModeEnabled = skullMode;
        Dweller& dweller = MakeDweller();
        const float range = dweller.controller->GetCloseCombatRange();
        DravonItemEntity& enemy = MakeEnemy("Raider", Vector(range, 0.0f, 0.0f, 1.0f));
        Sight(dweller, enemy);
        DravonTargetEntry& entry = *dweller.EntryOf(&enemy);
        ASSERT_TRUE(entry.close);
        EXPECT_EQ(entry.icon, 13) << "the fist without a melee weapon";
        EXPECT_EQ(entry.criticalIcon, 21);
        UIElement* centre = entry.root->FindElementByName(skullMode ? "CENTER_SKULL" : "CENTER");
        UIElement* fistFight = entry.root->FindElementByName("CENTER_FISTFIGHT");
        EXPECT_EQ(dwellertargetstest::ShownTile(centre), 13);
        EXPECT_EQ(dwellertargetstest::ShownTile(fistFight), 13);

        // One call has to update the entry and the two pictures. Both showed 13 before, so a
        // picture left out would still show 13.
        dweller.controller->SetTargetIcons(entry, 42, 50);
        EXPECT_EQ(entry.icon, 42);
        EXPECT_EQ(entry.criticalIcon, 50);
        EXPECT_EQ(dwellertargetstest::ShownTile(centre), 42);
        EXPECT_EQ(dwellertargetstest::ShownTile(fistFight), 42);
        UIElement* other = entry.root->FindElementByName(skullMode ? "CENTER" : "CENTER_SKULL");
        EXPECT_EQ(dwellertargetstest::ShownTile(other), 0) << "the other centre is left alone";
    }
}

namespace dwellertargetstest
{
// One combination of inputs and the tile it should give. With icon 20 and critical icon 30, an
// expected 20 or 30 is one of the entry's own icons; 12, 28, 56 and 57 match neither. The flag is
// handed to UpdateCloseCombatOdds, while alternative is stored in the entry.
struct OddsCase
{
    bool close;
    bool flag;
    bool alternative;
    i32 expectTile;
};
} // namespace dwellertargetstest

TEST_F(DwellerTargetsTest, TheOddsPictureFollowsTheFlagAndTheLookAndItsHeightTheShownOdds)
{
    // Icon 20, critical icon 30.
    const dwellertargetstest::OddsCase cases[] = {
        {true, true, true, 12},   {true, true, false, 20},   {true, false, true, 30},
        {true, false, false, 28}, {false, true, true, 30},   {false, true, false, 20},
        {false, false, true, 57}, {false, false, false, 56},
    };
    Dweller& dweller = MakeDweller();
    DravonItemEntity& enemy = MakeEnemy("Raider", Vector(6.0f, 0.0f, 0.0f, 1.0f));
    Sight(dweller, enemy);
    DravonTargetEntry& entry = *dweller.EntryOf(&enemy);
    UIElement* skull = entry.skull.Get();
    ASSERT_NE(skull, nullptr);
    for (const dwellertargetstest::OddsCase& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "close " << c.close << " flag " << c.flag << " alternative " << c.alternative);
        // Writing the fields straight into the entry lets one enemy at 6 units serve the close
        // cases as well, without moving between lists.
        entry.close = c.close;
        entry.alternativeLook = c.alternative;
        dweller.controller->SetTargetIcons(entry, 20, 30);
        // Differs from the 0.75 passed below, so the height shows which value is used: 24 * 0.25 =
        // 6, where 0.75 would give 18.
        entry.shownOdds = 0.25f;
        dweller.controller->UpdateCloseCombatOdds(entry, 0.75f, c.flag);
        EXPECT_FLOAT_EQ(entry.odds, 0.75f);
        EXPECT_EQ(entry.aware, c.flag);
        EXPECT_EQ(dwellertargetstest::ShownTile(skull), c.expectTile);
        // The recipe's 16 x 24, its height scaled by the shown odds.
        EXPECT_FLOAT_EQ(skull->RenderState().size.x, 16.0f);
        // No flush is needed here because ShownTile has just run the queued tasks.
        EXPECT_FLOAT_EQ(skull->RenderState().size.y, 6.0f);
    }
    entry.shownOdds = 1.0f;
    // Resizes from shownOdds: 24 * 1 = 24. The render state is then read directly, so the tasks
    // must be flushed by hand.
    dweller.controller->ResizeOddsBar(entry);
    RenderTaskStream::FlushTasks(true);
    EXPECT_FLOAT_EQ(skull->RenderState().size.y, 24.0f);
}

TEST_F(DwellerTargetsTest, TheCentreShowsTheSelectedGunForRangedTargetsAndTheEquippedMeleeWeaponForCloseOnes)
{
    ASSERT_TRUE(GetDravonItemConfig().Load()) << m_log.All();
    DravonMainParams& params = GetDravonMainParams();
    // The weapon list is shared with other tests, so a copy is kept and put back at the end. Here
    // it holds Carbine at index 0 and Knife at 1, which is why taking the carbine selects 0.
    DynarraySafe<NameString> savedWeapons;
    savedWeapons.Assign(params.m_dwellerWeapons);
    params.m_dwellerWeapons.Clear();
    params.m_dwellerWeapons.Add(NameString("Carbine"));
    params.m_dwellerWeapons.Add(NameString("Knife"));
    const DravonItemElementConfig* carbine = GetDravonItemConfig().FindEntry(NameString("Carbine"));
    const DravonItemElementConfig* knife = GetDravonItemConfig().FindEntry(NameString("Knife"));
    ASSERT_NE(carbine, nullptr);
    ASSERT_NE(knife, nullptr);

    Dweller& dweller = MakeDweller();
    for (const char* item : {"Carbine", "Knife"})
    {
        dweller.entity->GetInventoryContainer().AddItems(NameString(item), 1);
        ASSERT_TRUE(dweller.entity->EquipItem(NameString(item))) << item;
    }
    dweller.entity->GetEquipmentContainer().AddItems(NameString("Ammo"), 3);
    // 0.1 and 40 lie well to either side of the close range, and the two asserts below check the
    // placement before icons are compared.
    DravonItemEntity& near = MakeEnemy("Near", Vector(0.1f, 0.0f, 0.0f, 1.0f));
    DravonItemEntity& far = MakeEnemy("Far", Vector(40.0f, 0.0f, 0.0f, 1.0f));
    Sight(dweller, near);
    Sight(dweller, far);
    ASSERT_TRUE(dweller.EntryOf(&near)->close);
    ASSERT_FALSE(dweller.EntryOf(&far)->close);

    NameString weapon("Carbine");
    dweller.Raise(DRAVON_EVENT_DWELLERTAKEWEAPON, &weapon);
    ASSERT_EQ(dweller.controller->GetSelectedWeapon(), 0);
    EXPECT_EQ(dweller.EntryOf(&far)->icon, static_cast<i32>(carbine->m_weaponIconIndex));
    EXPECT_EQ(dweller.EntryOf(&far)->criticalIcon, static_cast<i32>(carbine->m_criticalWeaponIconIndex));
    EXPECT_EQ(dweller.EntryOf(&near)->icon, static_cast<i32>(knife->m_weaponIconIndex));
    EXPECT_EQ(dweller.EntryOf(&near)->criticalIcon, static_cast<i32>(knife->m_criticalWeaponIconIndex));
    EXPECT_EQ(dwellertargetstest::ShownTile(dweller.EntryOf(&far)->root->FindElementByName("CENTER")),
              static_cast<i32>(carbine->m_weaponIconIndex));

    // The empty hand: close targets show the fist, ranged ones keep theirs.
    weapon = NameString("Fists");
    dweller.Raise(DRAVON_EVENT_DWELLERTAKEWEAPON, &weapon);
    ASSERT_EQ(dweller.controller->GetSelectedWeapon(), -1);
    EXPECT_EQ(dweller.EntryOf(&near)->icon, 13);
    EXPECT_EQ(dweller.EntryOf(&far)->icon, static_cast<i32>(carbine->m_weaponIconIndex));

    // The controller goes first, so it is no longer attached when the weapon list, the shared
    // stock and the item config change.
    dweller.entity->RemoveAllComponents();
    params.m_dwellerWeapons.Assign(savedWeapons);
    // A dweller's inventory is the shelter's stock, which later tests must
    // find as empty as this one did.
    GetDravonGlobalState().Clear();
    GetDravonItemConfig().Reset();
}
