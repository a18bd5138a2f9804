// The night set-up's dweller rows on the real recipe and the real choice
// record: the roles proposed for sets of dwellers, the chains a change
// starts (a second scavenger, too many bed sleepers), the bed labels and
// the roles written into the dwellers' controllers.
#include "NightSetupFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace nightsetuprowstest
{
using namespace nightsetup;
using P = DravonUIPanelNightSetup;

class NightSetupRows : public NightSetupTest
{
protected:
    void SetUp() override
    {
        NightSetupTest::SetUp();
        AddLocation("Warehouse");
    }
    bool Enabled(i32 row, const char* name)
    {
        UIElement* button = Button(row, name);
        return button != nullptr && button->IsEnabledFlag();
    }
};

struct RowSetCase
{
    const char* label;
    std::vector<DwellerSpec> dwellers;
    i32 beds;
    i32 ammo;
    const char* timeline;
    u32 day;
    std::vector<std::string> chosen;
    // Row 0's scavenge and guard buttons enabled, and its scavenge label.
    bool scavengeEnabled;
    bool guardEnabled;
    std::string scavengeLabel;
};

TEST_F(NightSetupRows, EachSetOfDwellersGetsItsProposedRolesAndRefusals)
{
    const std::vector<RowSetCase> cases = {
        {"the first fit dweller scavenges, the next ones take the beds, the rest the floor",
         {{}, {}, {}, {}},
         2,
         0,
         "",
         5,
         {P::kScavengeButton, P::kSleepInBedButton, P::kSleepInBedButton, P::kSleepButton},
         true,
         true,
         "Scavenge"},
        {"a wounded woman cannot go out nor guard, and reads why",
         {{{}, "ScavengeDisabled_Wounded", false}, {}},
         1,
         0,
         "",
         5,
         {P::kSleepInBedButton, P::kScavengeButton},
         false,
         false,
         "Wounded"},
        {"a drunk cannot scavenge",
         {{{}, "Drunk"}, {}},
         0,
         0,
         "",
         5,
         {P::kSleepButton, P::kScavengeButton},
         false,
         false,
         "Drunk"},
        {"a kid is unfit but keeps its label",
         {{{"Kid"}}, {}},
         0,
         0,
         "",
         5,
         {P::kSleepButton, P::kScavengeButton},
         false,
         false,
         "Scavenge"},
        {"a defective dweller has no bed outside its trigger (there is none)",
         {{}, {{"Defective"}}},
         1,
         0,
         "",
         5,
         {P::kScavengeButton, P::kSleepButton},
         true,
         true,
         "Scavenge"},
        {"nobody may scavenge: everybody sleeps",
         {{{"PreventScavenge"}}, {{"Kid"}}},
         1,
         0,
         "",
         5,
         {P::kSleepInBedButton, P::kSleepButton},
         false,
         true,
         "Scavenge"},
        {"the sick story character keeps one bed for itself",
         {{}, {}, {}, {{"SickChild"}}},
         2,
         0,
         "",
         5,
         {P::kScavengeButton, P::kSleepInBedButton, P::kSleepButton, P::kSleepInBedButton},
         true,
         true,
         "Scavenge"},
        {"the first episode's early days: no beds, the floor refused but chosen",
         {{}, {}},
         2,
         0,
         "ZK_Story1",
         3,
         {P::kScavengeButton, P::kSleepButton},
         true,
         true,
         "Scavenge"},
        {"the first episode's fourth day: the scavenger looks for medicine",
         {{}, {}},
         1,
         0,
         "ZK_Story1",
         4,
         {P::kScavengeButton, P::kSleepInBedButton},
         true,
         true,
         "Find medicine"},
    };
    for (const RowSetCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        GetDravonGlobalState().Clear();
        AddLocation("Warehouse");
        GetDravonGlobalState().SetCurrentDay(static_cast<i32>(c.day));
        GetDravonGlobalState().GetGameSetup().m_info.m_timelineName = N(c.timeline);
        ResetScene();
        AddDwellers(c.dwellers);
        AddBeds(c.beds);
        AddAmmo(c.ammo);
        Open();
        EXPECT_EQ(ChosenAll(), c.chosen);
        EXPECT_EQ(Enabled(0, P::kScavengeButton), c.scavengeEnabled);
        EXPECT_EQ(Enabled(0, P::kGuardButton), c.guardEnabled);
        EXPECT_EQ(Label(0, P::kScavengeButton), c.scavengeLabel);
        EXPECT_FALSE(Enabled(0, P::kWeaponGuardButton)) << "no ammunition";
        Screen().OpenPanel("", nullptr);
    }
}

TEST_F(NightSetupRows, AKidAndItsParentShareOneBedAndItsSlot)
{
    AddDwellers({{}, {{"Kid"}}, {{}, nullptr, false, true}});
    AddBeds(1);
    Open();
    EXPECT_EQ(ChosenAll(),
              (std::vector<std::string>{P::kScavengeButton, P::kSleepInBedButton, P::kSleepButton}));
    EXPECT_EQ(Label(1, P::kSleepInBedButton), "Bed [1/1]");
    EXPECT_EQ(Label(2, P::kSleepInBedButton), "With child") << "the kid sleeps in a bed";
    // The parent joins the kid: both in one bed, one slot, and no one drops.
    Choose(2, P::kSleepInBedButton);
    EXPECT_EQ(ChosenAll(),
              (std::vector<std::string>{P::kScavengeButton, P::kSleepInBedButton, P::kSleepInBedButton}));
    EXPECT_EQ(Label(1, P::kSleepInBedButton), "Bed [1/1]");
    EXPECT_EQ(Label(2, P::kSleepInBedButton), "With child [1/1]");
}

TEST_F(NightSetupRows, BedLabelsKeepTheirTextInAnyScript)
{
    const std::u16string bed = u"\u0141\u00f3\u017cko \u4f4d \U0001F6CF";
    m_strings->SetEnglish("UI/Scavenge/ButtonSleepInBed", bed.c_str());
    AddDwellers({{}, {}, {}});
    AddBeds(1);
    Open();
    std::u16string shown[2];
    UIElement* labels[2] = {Button(1, P::kSleepInBedButton)->FindElementByName("TEXT"),
                            Button(2, P::kSleepInBedButton)->FindElementByName("TEXT")};
    RenderTaskStream::FlushTasks(true);
    uitest::RunOnRenderThread(
        [&]
        {
            for (i32 i = 0; i < 2; ++i)
            {
                if (auto* text = dynamic_cast<UIText*>(labels[i]))
                    shown[i] = text->_GetRenderText();
                else if (auto* box = dynamic_cast<UITextBox*>(labels[i]))
                    shown[i] = box->_GetRenderText();
            }
        });
    EXPECT_EQ(shown[0], bed + u" [1/1]");
    EXPECT_EQ(shown[1], bed);
}

TEST_F(NightSetupRows, ASecondScavengerSendsTheFirstToAFreeBedOrTheFloor)
{
    for (const i32 beds : {2, 1})
    {
        SCOPED_TRACE(beds);
        ResetScene();
        AddDwellers({{}, {}, {}});
        AddBeds(beds);
        Open();
        Choose(2, P::kScavengeButton);
        const char* first = beds == 2 ? P::kSleepInBedButton : P::kSleepButton;
        EXPECT_EQ(ChosenAll(), (std::vector<std::string>{first, P::kSleepInBedButton, P::kScavengeButton}));
        EXPECT_EQ(m_selection.m_selectedScavenger.Get(), m_dwellers[2]);
        EXPECT_EQ(Roles(), (std::vector<i32>{beds == 2 ? P::kRoleSleepInBed : P::kRoleSleep,
                                             P::kRoleSleepInBed, P::kRoleScavenge}));
        Screen().OpenPanel("", nullptr);
    }
}

TEST_F(NightSetupRows, AThirdBedSleeperForTwoBedsDropsTheLeastRecentlyChangedOther)
{
    AddDwellers({{}, {}, {}, {}});
    AddBeds(2);
    ASSERT_EQ(m_scene->GetBedCount(), 2);
    Open();
    ASSERT_EQ(ChosenAll(), (std::vector<std::string>{P::kScavengeButton, P::kSleepInBedButton,
                                                     P::kSleepInBedButton, P::kSleepButton}));
    // Row 2 changed last of the two sleepers; row 3 now takes a bed: row 1
    // goes to the floor.
    Choose(2, P::kGuardButton);
    Choose(2, P::kSleepInBedButton);
    Choose(3, P::kSleepInBedButton);
    EXPECT_EQ(ChosenAll(), (std::vector<std::string>{P::kScavengeButton, P::kSleepButton,
                                                     P::kSleepInBedButton, P::kSleepInBedButton}));
    EXPECT_EQ(Label(2, P::kSleepInBedButton), "Bed [1/2]");
    EXPECT_EQ(Label(3, P::kSleepInBedButton), "Bed [2/2]");
    EXPECT_EQ(Label(1, P::kSleepInBedButton), "Bed");
}

TEST_F(NightSetupRows, ADefectiveDwellerTakesABedWhereTheStoryFloorTriggerHoldsOne)
{
    AddDwellers({{}, {{"Defective"}}});
    AddBeds(1);
    Open();
    ASSERT_EQ(ChosenAll(), (std::vector<std::string>{P::kScavengeButton, P::kSleepButton}));
    Screen().OpenPanel("", nullptr);
    // The shelter's own floor trigger, around the bed (the beds stand at
    // the origin).
    Entity* trigger = Manager.CreateEntityInGame("Shelter/EntryTrigger", nullptr, Matrix::ONE, 0);
    ASSERT_NE(trigger, nullptr);
    trigger->SetName("StoryFloorTrigger");
    Open();
    EXPECT_EQ(ChosenAll(), (std::vector<std::string>{P::kScavengeButton, P::kSleepInBedButton}));
}

TEST_F(NightSetupRows, WeaponGuardsAreLimitedByTheAmmunition)
{
    AddDwellers({{}, {}, {}, {{}, "ScavengeDisabled_Wounded"}});
    AddAmmo(1);
    Open();
    EXPECT_FALSE(Enabled(3, P::kWeaponGuardButton)) << "a wounded dweller never guards";
    EXPECT_TRUE(Enabled(1, P::kWeaponGuardButton));
    Choose(1, P::kWeaponGuardButton);
    EXPECT_FALSE(Enabled(2, P::kWeaponGuardButton)) << "the one piece of ammunition is taken";
    EXPECT_TRUE(Enabled(1, P::kWeaponGuardButton));
    EXPECT_EQ(Chosen(0), P::kScavengeButton) << "a row that does not guard keeps its role";
    Choose(1, P::kGuardButton);
    EXPECT_TRUE(Enabled(2, P::kWeaponGuardButton)) << "the ammunition is free again";
    EXPECT_FALSE(Enabled(3, P::kWeaponGuardButton)) << "but not for the wounded";
    EXPECT_EQ(Roles(), (std::vector<i32>{P::kRoleScavenge, P::kRoleGuard, P::kRoleSleep, P::kRoleSleep}));
    EXPECT_EQ(m_selection.m_guardCount, 1);
}

TEST_F(NightSetupRows, RolesAreWrittenAndTheCloseButtonsFollowTheScavenger)
{
    AddDwellers({{}, {}});
    AddBeds(1);
    Open();
    EXPECT_EQ(Roles(), (std::vector<i32>{P::kRoleScavenge, P::kRoleSleepInBed}));
    EXPECT_TRUE(Find("DoneButton")->IsEnabledFlag());
    EXPECT_FALSE(Find("NoScavengeButton")->IsEnabledFlag());
    Choose(0, P::kSleepButton);
    EXPECT_EQ(Roles(), (std::vector<i32>{P::kRoleSleep, P::kRoleSleepInBed}));
    EXPECT_TRUE(m_selection.m_selectedScavengerGUID.IsNull());
    EXPECT_FALSE(Find("DoneButton")->IsEnabledFlag());
    EXPECT_TRUE(Find("NoScavengeButton")->IsEnabledFlag());
    EXPECT_EQ(Panel().GetSelectionOrder()[Panel().GetSelectionOrder().Size() - 1], 0);

    // A choice the roles do not know is logged and leaves the role.
    LogCapture log;
    log.Clear();
    Button(1, P::kGuardButton)->SetName("OddButton");
    Choose(1, "OddButton");
    EXPECT_NE(log.All().find("[DravonUIPanelNightSetup] Unsuported button name: \"OddButton\""),
              std::string::npos)
        << log.All();
    EXPECT_EQ(Roles()[1], P::kRoleSleepInBed);
}

TEST_F(NightSetupRows, TheRowCardListsTheShownStatesInTheDwellersForm)
{
    TaggedEntity* woman = AddDweller({{}, nullptr, false});
    woman->SetParameterValue(N("Hungry"), 0.5f, 2);
    woman->SetParameterValue(N("Tired"), 0.2f, 1);
    woman->SetParameterValue(N("Sleepy"), 0.9f, 1);
    Open();
    UIElement* row = Panel().GetRowRadio(0)->GetParent();
    EXPECT_EQ(Shown(row->FindElementByName("STATE")), "She is hungry, Drowsy");
}
} // namespace nightsetuprowstest
