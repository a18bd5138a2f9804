// The in-game screen of the sample's "UI/GameUI" with its HUD: built and
// owned by the screen above its tree, reached through the screen's HUD
// forwards and ticked with it.
#include "../../flow/DelegateTestSupport.h"
#include "HudFixture.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/ui/DravonUIScreenInGame.h"

#include <gtest/gtest.h>

namespace hudtest
{
class HudInGameScreen : public HudFixture
{
protected:
    void SetUp() override
    {
        HudFixture::SetUp();
        m_screen = new DravonUIScreenInGame();
        m_watch = m_screen;
        GetDravonGameDelegate().SetInput(&m_input);
        ClearGameSystemCalls();
    }
    void TearDown() override
    {
        GetDravonGameDelegate().SetInput(nullptr);
        if (DravonUIScreenInGame* screen = m_watch.Get())
            screen->Release();
        ClearGameSystemCalls();
        HudFixture::TearDown();
    }
    DravonUIHud& Hud() const { return *m_screen->GetHud(); }

    DravonUIScreenInGame* m_screen = nullptr;
    SafePointer<DravonUIScreenInGame> m_watch;
    delegatetest::ScriptedInput m_input;
};

TEST_F(HudInGameScreen, TheScreenOwnsItsHudAboveItsTreeAndFindsItsElements)
{
    ASSERT_NE(m_screen->GetHud(), nullptr) << m_log.All();
    UIElement* root = Hud().GetRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetParent(), m_screen);
    EXPECT_EQ(m_screen->FindHUDElement("TEMP_BUTTON"), Hud().Find("TEMP_BUTTON"));
    EXPECT_NE(m_screen->FindHUDElement("ContentContainer"), nullptr) << "the screen's own tree first";

    // Shown and hidden through the screen, each recorded.
    EXPECT_TRUE(m_screen->IsHudVisible());
    m_screen->HideHud(0.0f);
    EXPECT_FALSE(m_screen->IsHudVisible());
    m_screen->ShowHud(0.0f);
    EXPECT_TRUE(m_screen->IsHudVisible());
    const Dynarray<const char*>& calls = GetGameSystemCalls();
    ASSERT_EQ(calls.Size(), 2);
    EXPECT_STREQ(calls[0], "DravonUIScreenInGame::HideHud");
    EXPECT_STREQ(calls[1], "DravonUIScreenInGame::ShowHud");

    // The screen's release takes the HUD with it.
    SafePointer<UIElement> watchRoot(root);
    m_screen->Release();
    EXPECT_EQ(watchRoot.Get(), nullptr);
}

TEST_F(HudInGameScreen, ATickMovesTheClockAndTheMessageTimer)
{
    GetDravonCurrentDateTime().m_time = DravonTime(14, 20);
    GetDravonCurrentDateTime().m_progress = 0.5f;
    m_screen->ShowHUDMessage(true, DravonHUDMessage::kNewObjective, 1.0f, 0.0f);
    GetGame().GetGameTimer().Tick(0.25f);
    m_screen->Tick(0.0f);
    EXPECT_EQ(Shown(m_screen->FindHUDElement("VALUE")), u"02:20");
    EXPECT_FLOAT_EQ(Hud().GetMessageTimer(), 0.75f);

    // A frozen clock keeps its hand where it stood.
    m_screen->SetClockFrozen(true);
    GetDravonCurrentDateTime().m_progress = 0.75f;
    m_screen->Tick(0.0f);
    RenderTaskStream::FlushTasks(true);
    EXPECT_FLOAT_EQ(m_screen->FindHUDElement("HAND")->RenderState().rotation.z, 180.0f);
    EXPECT_TRUE(Hud().IsClockFrozen());
}

TEST_F(HudInGameScreen, TheForwardsReachTheHud)
{
    // Temperature, recorded as before.
    AddHome(12.0f);
    ClearGameSystemCalls();
    m_screen->UpdateTemperature();
    EXPECT_EQ(Shown(m_screen->FindHUDElement("TEMP")), u"+12");
    ASSERT_EQ(GetGameSystemCalls().Size(), 1);
    EXPECT_STREQ(GetGameSystemCalls()[0], "DravonUIScreenInGame::UpdateTemperature");

    // Notices and modes.
    m_screen->ShowVisitorText(true, 0.0f);
    EXPECT_TRUE(m_screen->IsVisitorTextVisible());
    m_screen->ShowNewRadioMessageText(true, 0.0f);
    m_screen->ShowHUDMessage(true, DravonHUDMessage::kFailedQuest, 3.0f, 0.0f);
    m_screen->EnterNightMode();
    EXPECT_FALSE(m_screen->IsVisitorTextVisible());
    EXPECT_FALSE(Hud().IsNoticeVisible(DravonUIHud::kNewRadioMessageText));
    EXPECT_FALSE(m_screen->FindHUDElement("FailedText")->IsVisibleFlag());

    // The weapon menu: locked, a rebuild keeps what it has.
    EXPECT_FALSE(Hud().IsWeaponMenuFrozen());
    m_screen->SetWeaponButtonLocked(true);
    EXPECT_TRUE(Hud().IsWeaponMenuFrozen());
    m_screen->SetWeaponMenuFrozen(false);
    EXPECT_FALSE(Hud().IsWeaponMenuFrozen());
    m_screen->HideWeaponMenu();
    EXPECT_FALSE(m_screen->FindHUDElement("Weapon_Menu")->IsVisibleFlag());
    m_screen->ShowWeaponMenu();
    EXPECT_TRUE(m_screen->FindHUDElement("Weapon_Menu")->IsVisibleFlag());
}

TEST_F(HudInGameScreen, AScreenWithoutItsTreeHasNoHud)
{
    auto* screen = new DravonUIScreenInGame("UI/NoSuchRecipe");
    EXPECT_EQ(screen->GetHud(), nullptr);
    EXPECT_FALSE(screen->IsHudVisible());
    screen->ShowHud(0.0f);
    screen->UpdateClock();
    screen->UpdateWeaponButton(nullptr);
    screen->Tick(0.0f);
    EXPECT_FALSE(screen->IsHudVisible());
    screen->Release();
}
} // namespace hudtest
