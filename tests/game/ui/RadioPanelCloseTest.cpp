// The radio set's ways out: a box opened over the set leaves it playing and
// the game held, and the back key closes it as the exit button does, the
// set's sound off and the game's clocks given back; a set taken away
// without closing (a script's pop, a panel that hides it) goes quiet too.
#include "RadioPanelFixture.h"
#include "game/ui/panels/DravonUIPanelParams.h"

#include <gtest/gtest.h>

namespace radiopanel
{
namespace
{
bool Playing()
{
    return (GetDravonSoundGroupPlayer().GetRadioState() &
            (DravonSoundGroupPlayer::kRadioFadingOut | DravonSoundGroupPlayer::kRadioOff)) == 0;
}
} // namespace

TEST_F(RadioPanelTest, ABoxOverTheSetKeepsItPlayingAndTheBackKeyTurnsItOffAndFreesTheClocks)
{
    // Whatever pause an earlier test left behind is not the set's.
    GetGame().GetGameplayTimer().Reset();
    GetGame().GetSmoothGameplayTimer().Reset();
    ASSERT_FALSE(GetGame().IsGameplayPaused());
    DravonUIPanelRadio* radio = Open();
    ASSERT_NE(radio, nullptr);
    EXPECT_TRUE(GetGame().IsGameplayPaused());
    EXPECT_TRUE(Playing());

    DravonUIMessageBoxParams box;
    box.m_mode = DravonUIMessageBoxParams::kModeOk;
    box.m_mainText = N("UI/MessageBox/LossProgressWarning");
    ASSERT_NE(Screen().OpenPanel("MessageBox", &box), nullptr);
    EXPECT_TRUE(Playing()) << "the set is still open under the box";
    EXPECT_TRUE(GetGame().IsGameplayPaused());
    Click(Element("MessageBox", "BUTTON_OK"));
    ASSERT_EQ(Screen().GetActiveController(), radio);
    EXPECT_TRUE(Playing());
    EXPECT_TRUE(GetGame().IsGameplayPaused());

    radioInput.keysDown.insert(boxpanels::kEscape);
    Frame();
    radioInput.keysDown.clear();
    Frame();
    EXPECT_EQ(Screen().GetActiveController(), nullptr) << "closed by the back key";
    EXPECT_FALSE(Playing());
    EXPECT_EQ(radio->GetRootElement()->IsModalFlag(), 0u);
    EXPECT_FALSE(GetGame().IsGameplayPaused());
    EXPECT_EQ(radio->GetResult(), 0);
}

TEST_F(RadioPanelTest, ASetPoppedWithoutClosingGoesQuietAndPlaysAgainWhenItComesBack)
{
    DravonUIPanelRadio* radio = Open();
    ASSERT_NE(radio, nullptr);
    ASSERT_TRUE(Playing());
    // As a script's PopUIPanel takes it away.
    Screen().ClosePanel(true);
    EXPECT_EQ(Screen().GetActiveController(), nullptr);
    EXPECT_FALSE(Playing());
    EXPECT_EQ(radio->GetRootElement()->IsModalFlag(), 0u);

    // Hidden under another panel and shown again, it plays on.
    Open();
    ASSERT_TRUE(Playing());
    DravonUIMessageBoxParams box;
    box.m_mode = DravonUIMessageBoxParams::kModeOk;
    ASSERT_NE(Screen().OpenPanelEx("MessageBox", &box, true), nullptr);
    EXPECT_FALSE(Playing()) << "out of sight";
    Click(Element("MessageBox", "BUTTON_OK"));
    ASSERT_EQ(Screen().GetActiveController(), radio);
    EXPECT_TRUE(Playing());
    Click(Find(DravonUIPanelRadio::kExitButtonName));
    EXPECT_FALSE(Playing());
}
} // namespace radiopanel
