// The HUD's weapon menu on the sample's "UI/HudUI" for a recording dweller
// that answers DRAVON_EVENT_GETDWELLERWEAPONS: no weapons, bare hands, two
// weapons with and without ammunition, a frozen menu, and the combat events
// its buttons send.
#include "HudFixture.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonDwellerWeaponsRequest.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/movement/DravonCombatModeRequest.h"
#include "ui/UIEvent.h"
#include "ui/elements/UIPicture.h"

#include <gtest/gtest.h>

namespace hudtest
{
// Hands out its weapons and writes down the combat requests it gets.
class WeaponsRecorder : public DravonComponent
{
public:
    // HandleGameEvent has one case for each of these four subscriptions. An event added to one
    // side needs its counterpart on the other.
    WeaponsRecorder()
    {
        SubscribeTo(DRAVON_EVENT_GETDWELLERWEAPONS);
        SubscribeTo(DRAVON_EVENT_ISINCOMBATMODE);
        SubscribeTo(DRAVON_EVENT_SETCOMBATMODE);
        SubscribeTo(DRAVON_EVENT_DWELLERTAKEWEAPON);
    }
    void HandleGameEvent(DravonComponentHost&, i32 eventId, void* payload, void*) override
    {
        switch (eventId)
        {
        case DRAVON_EVENT_GETDWELLERWEAPONS:
        {
            auto* request = static_cast<DravonDwellerWeaponsRequest*>(payload);
            // Notes the state the request arrives in. Anything other than an empty list with index
            // -1 is written down as "asked dirty", so comparing with "asked" also checks that the
            // HUD hands over a fresh request.
            asked.push_back(request->weapons.Size() == 0 && request->activeIndex == -1 ? "asked"
                                                                                       : "asked dirty");
            // The weapons are appended, not assigned, so entries already in the request would stay
            // in front of these.
            for (const DravonDwellerWeaponEntry& entry : weapons)
                request->weapons.Add(entry);
            request->activeIndex = active;
            return;
        }
        // The answer goes back through the payload, which is the asker's own bool.
        case DRAVON_EVENT_ISINCOMBATMODE:
            *static_cast<bool*>(payload) = inCombat;
            return;
        case DRAVON_EVENT_SETCOMBATMODE:
        {
            const auto* request = static_cast<const DravonCombatModeRequest*>(payload);
            calls.push_back(std::string("combat ") + (request->combatMode ? "on" : "off") +
                            (request->secondFlag ? " 1" : " 0"));
            // Keeping the mode makes the recorder behave like a dweller: the next
            // DRAVON_EVENT_ISINCOMBATMODE answers with what was last set, which decides what a
            // later click sends.
            inCombat = request->combatMode;
            return;
        }
        case DRAVON_EVENT_DWELLERTAKEWEAPON:
            calls.push_back(std::string("take ") + static_cast<const NameString*>(payload)->c_str());
            return;
        default:
            return;
        }
    }

    std::vector<DravonDwellerWeaponEntry> weapons;
    // -1 means no weapon in hand; otherwise this is an index into weapons.
    i32 active = -1;
    bool inCombat = false;
    std::vector<std::string> asked;
    std::vector<std::string> calls;
};

// A test scripts the dweller's answer with Give, calls RefreshWeaponMenu, then reads the buttons
// back through m_hud and the requests through m_recorder.
class HudWeaponMenu : public HudFixture
{
protected:
    void SetUp() override
    {
        HudFixture::SetUp();
        DynarraySafe<DravonItemElementConfig>& entries = GetDravonItemConfig().GetEntries();
        // Must be read before the first AddDefinition. TearDown trims the global config back to
        // this size, so a later reading would leave test definitions behind for other tests.
        m_itemCount = entries.Size();
        AddDefinition("HudKnife", "Items/Test/Knife", 5);
        AddDefinition("HudPistol", "Items/Test/Pistol", 12);
        // Icon 30 turns up in no expected tile: a pistol with bullets shows the pistol's own icon
        // plus the entry's offset.
        AddDefinition("HudBullets", "Items/Test/Bullets", 30);
        SetEnglish("Items/Test/Knife", u"Knife");
        SetEnglish("Items/Test/Pistol", u"Pistol");
        SetEnglish("Items/Test/Bullets", u"Bullets");
        SetEnglish(DravonUIHud::kFistsTextKey, u"Bare hands");
        m_dweller = AddItem("Dweller");
        m_recorder = new WeaponsRecorder();
        m_dweller->AddComponent(m_recorder);
    }
    void TearDown() override
    {
        DynarraySafe<DravonItemElementConfig>& entries = GetDravonItemConfig().GetEntries();
        // Removing from the end leaves the indexes of the earlier definitions unchanged.
        while (entries.Size() > m_itemCount)
            entries.RemoveAt(entries.Size() - 1);
        HudFixture::TearDown();
    }
    static void AddDefinition(const char* name, const char* text, u32 icon)
    {
        DynarraySafe<DravonItemElementConfig>& entries = GetDravonItemConfig().GetEntries();
        // Grow's result serves as the index of the new entry.
        DravonItemElementConfig& definition = entries[entries.Grow(1, true)];
        definition.m_name = NameString(name);
        // This is a text key, not the shown text. SetEnglish supplies the words, so "HudKnife"
        // appears as "Knife".
        definition.m_stringName = NameString(text);
        definition.m_iconIndex = icon;
    }
    void Give(std::vector<DravonDwellerWeaponEntry> weapons, i32 active)
    {
        // Changes only what the recorder will answer. The menu sees it at the next
        // RefreshWeaponMenu that asks.
        m_recorder->weapons = std::move(weapons);
        m_recorder->active = active;
    }
    // An empty second name stands for a weapon without ammunition.
    static DravonDwellerWeaponEntry W(const char* weapon, const char* second = "", u32 offset = 0)
    {
        DravonDwellerWeaponEntry entry;
        entry.weaponName = NameString(weapon);
        entry.secondItemName = NameString(second);
        entry.iconOffset = offset;
        return entry;
    }
    std::u16string NameOf(i32 index) const
    {
        UIElement* button = m_hud->GetWeaponButton(index);
        return Shown(button != nullptr ? button->FindElementByName("WeaponName") : nullptr);
    }
    // The tile the button's icon shows, as (column, row), once posted.
    Vector IconMapping(i32 index) const
    {
        // Unlike NameOf, this uses the button without a null check, so callers assert the button
        // count first.
        UIElement* icon = m_hud->GetWeaponButton(index)->FindElementByName("ITEMICON");
        RenderTaskStream::FlushTasks(true);
        // No Tile result is negative, so a missing or non-picture icon fails the comparison
        // instead of crashing.
        return icon != nullptr && icon->IsUIPicture()
                   ? static_cast<UIPicture*>(icon)->PictureRenderState().mappingOffset
                   : Vector(-1.0f, -1.0f, 0.0f, 0.0f);
    }
    static Vector Tile(i32 column, i32 row)
    {
        return Vector(static_cast<float>(column) / DravonUIHud::kWeaponIconColumns,
                      static_cast<float>(row) / DravonUIHud::kWeaponIconRows, 0.0f, 0.0f);
    }
    static void Click(UIElement* element)
    {
        // A fatal gtest assertion leaves only the function it stands in. After a null element the
        // failure is recorded, but the calling test goes on with its next step.
        ASSERT_NE(element, nullptr);
        UIEventInfo info;
        info.element = element;
        element->RunEventCallbacks(UIEVENT_CLICK, info);
    }

    i32 m_itemCount = 0;
    DravonItemEntity* m_dweller = nullptr;
    WeaponsRecorder* m_recorder = nullptr;
};

TEST_F(HudWeaponMenu, WithoutWeaponsTheMenuIsEmptyAndTheCombatButtonOff)
{
    UIElement* combat = Find("Main_Button");
    ASSERT_NE(combat, nullptr) << m_log.All();
    m_hud->RefreshWeaponMenu(m_dweller);
    EXPECT_EQ(m_recorder->asked, (std::vector<std::string>{"asked"}));
    EXPECT_EQ(m_hud->GetWeaponButtonCount(), 0);
    EXPECT_FALSE(combat->IsEnabledFlag());
    EXPECT_FALSE(Find("HiddenIconsText")->IsVisibleFlag());

    m_hud->RefreshWeaponMenu(nullptr);
    // Still one request, the one from the call before: without a dweller nobody is asked.
    EXPECT_EQ(m_recorder->asked.size(), 1u);
}

TEST_F(HudWeaponMenu, BareHandsShowTileZeroAndTheirText)
{
    // No definition is added under this name. The text comes from the key set in SetUp and the
    // tile is icon 0.
    Give({W(DravonUIHud::kFistsName)}, 0);
    m_hud->RefreshWeaponMenu(m_dweller);
    ASSERT_EQ(m_hud->GetWeaponButtonCount(), 1);
    EXPECT_EQ(NameOf(0), u"Bare hands");
    EXPECT_EQ(IconMapping(0), Tile(0, 0));
    EXPECT_TRUE(Find("Main_Button")->IsEnabledFlag());
    EXPECT_TRUE(Find("HiddenIconsText")->IsVisibleFlag());
    EXPECT_EQ(m_log.Count("Equipment element with name: Fists"), 0)
        << "bare hands need no definition: " << m_log.All();
}

TEST_F(HudWeaponMenu, TwoWeaponsWithAndWithoutAmmunitionStackBelowTheCombatButton)
{
    // The knife's offset of 7 must have no effect because it has no second item: its icon stays 5
    // and does not become 12.
    Give({W("HudKnife", "", 7), W("HudPistol", "HudBullets", 2)}, 1);
    m_hud->RefreshWeaponMenu(m_dweller);
    ASSERT_EQ(m_hud->GetWeaponButtonCount(), 2);
    EXPECT_EQ(m_hud->GetWeaponNames().Size(), 2);

    // Names, and the icon offset only with a second item.
    EXPECT_EQ(NameOf(0), u"Knife");
    EXPECT_EQ(NameOf(1), u"Pistol + Bullets");
    EXPECT_EQ(IconMapping(0), Tile(5, 0));
    EXPECT_EQ(IconMapping(1), Tile(6, 1)) << "12 + 2 = 14: column 6 of row 1";

    // 45 apart below the combat button, under the menu.
    Vector combat(0.0f, 0.0f, 0.0f, 0.0f);
    Find("Main_Button")->LoadRecipeVectorProperty(combat, "Position", nullptr);
    // The positions are read from the render state, which the posted tasks fill in, so they have
    // to run first.
    RenderTaskStream::FlushTasks(true);
    for (i32 i = 0; i < 2; ++i)
    {
        UIElement* button = m_hud->GetWeaponButton(i);
        EXPECT_EQ(button->GetParent(), Find("Weapon_Menu"));
        EXPECT_FLOAT_EQ(button->RenderState().position.x, combat.x);
        // The factor starts at 1, which puts the buttons 45 and 90 from the combat button, so the
        // first does not cover it.
        EXPECT_FLOAT_EQ(button->RenderState().position.y, combat.y + 45.0f * static_cast<float>(i + 1));
        EXPECT_TRUE(button->IsVisibleFlag());
    }
    // The one in hand looks active.
    const Vector inactive = m_hud->GetWeaponButton(0)->FindElementByName("FACE")->RenderState().color;
    // Index 1 was given as active. Only a difference between the two colours is checked, so
    // restyling the buttons does not break the test.
    const Vector active = m_hud->GetWeaponButton(1)->FindElementByName("FACE")->RenderState().color;
    EXPECT_NE(active, inactive);

    // A second menu replaces the first.
    SafePointer<UIElement> old(m_hud->GetWeaponButton(0));
    Give({W("HudKnife")}, -1);
    m_hud->RefreshWeaponMenu(m_dweller);
    EXPECT_EQ(m_hud->GetWeaponButtonCount(), 1);
    EXPECT_NE(m_hud->GetWeaponButton(0), old.Get());
    // Either outcome passes: the old button is destroyed and the safe pointer reads null, or it
    // still exists but is hidden.
    EXPECT_FALSE(old.Get() != nullptr && old->IsVisibleFlag());
}

TEST_F(HudWeaponMenu, UnknownItemsGetAButtonWithoutNameAndAMissingAmmunitionReadsAsBareHands)
{
    Give({W("NoSuchWeapon"), W("HudPistol", "NoSuchAmmo", 1)}, -1);
    m_hud->RefreshWeaponMenu(m_dweller);
    // Entries that cannot be resolved still count, so button indexes keep matching the weapon
    // list.
    ASSERT_EQ(m_hud->GetWeaponButtonCount(), 2);
    EXPECT_EQ(NameOf(0), u"");
    EXPECT_EQ(NameOf(1), u"Pistol + Bare hands");
}

TEST_F(HudWeaponMenu, AFrozenMenuIsNotRebuilt)
{
    Give({W("HudKnife")}, 0);
    m_hud->RefreshWeaponMenu(m_dweller);
    m_hud->SetWeaponMenuFrozen(true);
    Give({W("HudKnife"), W("HudPistol")}, 1);
    m_hud->RefreshWeaponMenu(m_dweller);
    // The count stays at 1, so a frozen menu returns before it even asks the dweller.
    EXPECT_EQ(m_recorder->asked.size(), 1u);
    EXPECT_EQ(m_hud->GetWeaponButtonCount(), 1);

    m_hud->SetWeaponMenuFrozen(false);
    // The two weapons given during the freeze were not lost; this refresh asks again and picks
    // them up.
    m_hud->RefreshWeaponMenu(m_dweller);
    EXPECT_EQ(m_hud->GetWeaponButtonCount(), 2);
}

TEST_F(HudWeaponMenu, TheButtonsSendTheCombatEvents)
{
    Give({W("HudKnife"), W("HudPistol", "HudBullets")}, 0);
    m_hud->RefreshWeaponMenu(m_dweller);
    ASSERT_EQ(m_hud->GetWeaponButtonCount(), 2);

    // Out of combat, a weapon enters combat, then is taken.
    Click(m_hud->GetWeaponButton(1));
    // The comparison is ordered: entering combat has to come before taking the weapon. The
    // recorder is now in combat, which the next click relies on.
    EXPECT_EQ(m_recorder->calls, (std::vector<std::string>{"combat on 1", "take HudPistol"}));
    // In combat, only taken.
    m_recorder->calls.clear();
    Click(m_hud->GetWeaponButton(0));
    EXPECT_EQ(m_recorder->calls, (std::vector<std::string>{"take HudKnife"}));
    // The combat button leaves combat, and only while in it.
    m_recorder->calls.clear();
    Click(Find("Main_Button"));
    // The first click made the recorder leave combat, so this one finds it out of combat and must
    // add nothing to the list.
    Click(Find("Main_Button"));
    EXPECT_EQ(m_recorder->calls, (std::vector<std::string>{"combat off 1"}));
    // The close button always asks to leave.
    m_recorder->calls.clear();
    // The recorder is already out of combat here and the request is still sent, so this button
    // does not depend on the mode.
    Click(m_hud->GetCloseWeaponMenuButton());
    EXPECT_EQ(m_recorder->calls, (std::vector<std::string>{"combat off 1"}));

    // Once the dweller is gone, the buttons do nothing.
    UIElement* button = m_hud->GetWeaponButton(0);
    m_dweller->Release();
    m_dweller = nullptr;
    // No expectation follows these clicks, and the recorder is not read after its dweller's
    // release. The clicks only have to return without touching the dweller.
    Click(button);
    Click(Find("Main_Button"));
    Click(m_hud->GetCloseWeaponMenuButton());
}
} // namespace hudtest
