// The charity gallery and its picture view on the real menu state's panel
// screen over the sample's built "UI/ArdenhallDLCUI" (pins "PIN_0" to
// "PIN_3", a 4 x 2 splash atlas), with pictures of the test's own and the
// game delegate's logged-in profile in a temporary home with the real
// profile file service and save worker.
#include "MenuScreenTestBase.h"
#include "core/thread/BaseThread.h"
#include "core/thread/WorkerTable.h"
#include "game/config/DravonDLCConfig.h"
#include "game/flow/DravonFoundGraffiti.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/profile/DravonGamerProfile.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/menus/DravonUIPanelArdenhallDLC.h"
#include "game/ui/panels/PendingClose.h"
#include "input/InputKeys.h"
#include "online/GamerProfile.h"
#include "resources/ResourceManager.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/UIScreenStack.h"
#include "ui/elements/UIPicture.h"
#include "ui/elements/UITextBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr const char* kGalleryProfile = "GalleryPlayer";
constexpr const char* kGallery = "ArdenhallDLC";
constexpr const char* kPictureView = "ArdenhallDLCPicture";
// The sample recipe's pins, and a list longer than that.
constexpr i32 kRecipePins = 4;
// Six pictures against four pins leaves pictures 4 and 5 without a pin, so the tests can tell "one
// pin per picture" from "as many pins as there are".
constexpr i32 kPictures = 6;

// The name links a picture in the config to the profile's unlocked list: the tests add this same
// string there, so picture 3 is "Mural_3" in both places.
std::string PictureName(i32 i)
{
    return "Mural_" + std::to_string(i);
}

// Fixture that swaps the global config's picture list for six generated ones and enters the menu
// without a logged-in profile. A test that needs a profile calls LogIn() and changes its
// achievements before OpenGallery(), because the pins' state is checked as it stands after
// opening.
class GalleryPanel : public MenuScreenTestBase
{
protected:
    void SetUp() override
    {
        // A fatal assertion inside a helper only returns from that helper; the wrapper makes SetUp
        // stop as well.
        ASSERT_NO_FATAL_FAILURE(PrepareMenuPanels({"project"}));
        // The worker runs before it is handed to GamerProfile, so a save queued by a login or by
        // opening the gallery has a thread to run on.
        ASSERT_TRUE(m_worker.Start());
        GamerProfile::SetSaveWorker(&m_worker);
        UseOwnStrings();
        LoadEnglishStrings({"DLC/"});
        DravonDLCConfig& config = GetDravonDLCConfig();
        // The config is a global shared with other tests, so its own list is kept here and put
        // back in TearDown.
        m_savedPictures.Assign(config.m_ardenhallGraffitiData);
        config.m_ardenhallGraffitiData.Clear();
        for (i32 i = 0; i < kPictures; ++i)
        {
            DravonArdenhallGraffitiDef picture;
            picture.m_name.Set(PictureName(i).c_str());
            picture.m_smallTextureName.Set("UI/Graffiti_2x1");
            // The tile reads as column, row, columns, rows. Even pictures take the left half of
            // the 2 x 1 texture and odd ones the right: picture 3 gets (1, 0, 2, 1), which the
            // tests expect as a mapping offset of 0.5.
            picture.m_smallTextureTileData = Vector(static_cast<float>(i % 2), 0.0f, 2.0f, 1.0f);
            picture.m_bigTextureName.Set("UI/Graffiti_2x1");
            picture.m_bigTextureTileData = Vector(static_cast<float>(i % 2), 0.0f, 2.0f, 1.0f);
            // Titles and descriptions are compared by their string key, so made-up keys are
            // enough. The location uses a key from the "DLC/" strings because one test checks its
            // translated text.
            picture.m_localizedTitle.Set(("Title_" + std::to_string(i)).c_str());
            picture.m_localizedDescription.Set(("Description_" + std::to_string(i)).c_str());
            picture.m_localizedLocationName.Set("DLC/Graffiti/Heron_Location");
            picture.m_author.Set(("Painter " + std::to_string(i)).c_str());
            config.m_ardenhallGraffitiData.Add(picture);
        }
        // The session's finds are global too; one left by an earlier test would make a later Add()
        // of the same picture return false.
        GetDravonFoundGraffiti().Clear();
        EnterMenu();
    }
    // The order matters: the profiles are closed while the worker still runs, so queued writes can
    // finish, and GamerProfile drops its pointer to the worker before the member is destroyed.
    void TearDown() override
    {
        LeaveMenu();
        GetDravonGameDelegate().CloseProfileList();
        m_worker.Stop();
        GamerProfile::SetSaveWorker(nullptr);
        GetDravonFoundGraffiti().Clear();
        GetDravonDLCConfig().m_ardenhallGraffitiData.Assign(m_savedPictures);
        ResourceManager::Get().Flush();
        RestoreStrings();
        // The call names BuiltDataFixture directly, so a TearDown in a class between the two is
        // not run from here; the menu and the strings are undone by hand above.
        BuiltDataFixture::TearDown();
    }

    // Logs the profile in, reading its files (none at first).
    static DravonGamerProfile* LogIn()
    {
        // The profile is added on every call because LogOut() closes the whole list. A pointer
        // from before a LogOut() must not be used again; the tests take the new return value. A
        // failed login is only a non-fatal failure here, so callers check for null.
        GetDravonGameDelegate().AddProfile(kGalleryProfile);
        EXPECT_TRUE(GetDravonGameDelegate().LogIn(kGalleryProfile, 0));
        return GetLoggedInDravonProfile();
    }
    // Logged out once its queued writes are done.
    static void LogOut() { GetDravonGameDelegate().CloseProfileList(); }

    // Needs the menu to be entered and the panel registered under this name, since the result of
    // the cast is dereferenced at once.
    DravonUIPanelArdenhallDLC& Gallery() const
    {
        return *dynamic_cast<DravonUIPanelArdenhallDLC*>(Screen().GetPanelController(kGallery));
    }
    void OpenGallery() const
    {
        ASSERT_NE(GetDravonGameDelegate().OpenUIPanel(kGallery, nullptr, false), nullptr);
    }

    // The children come in picture order, so pins[i] is compared with picture i. Call it after
    // OpenGallery().
    std::vector<UIElement*> Pins() const { return ChildrenOf(Gallery().GetPinsParent()); }
    static UIElement* ButtonOf(UIElement* pin) { return pin->GetFirstChild(); }
    static std::string KeyOf(UIElement* element)
    {
        auto* text = dynamic_cast<UITextBase*>(element);
        return text != nullptr ? text->GetTextKey().c_str() : "<none>";
    }
    // One menu frame, input before update. It is used to let a panel finish closing.
    void Frame() const
    {
        Screen().ProcessActivePanelInput();
        Screen().UpdateActivePanel();
    }

    BaseThread m_worker{kResourceManagerWorker};
    DynarraySafe<DravonArdenhallGraffitiDef> m_savedPictures;
};

TEST(GallerySplash, APicturesTileWrapsAroundTheAtlas)
{
    struct Case
    {
        // The expected column is index % across and the row is (index / across) % down. Index 5 in
        // 4 x 2 gives column 1, row 1; index 8 gives row 2 % 2 = 0 and so starts over at the first
        // tile. A zero in either dimension must give tile (0, 0) and not divide by zero.
        i32 index, across, down, column, row;
    };
    const Case cases[] = {
        {0, 4, 2, 0, 0}, {3, 4, 2, 3, 0}, {5, 4, 2, 1, 1}, {7, 4, 2, 3, 1},
        {8, 4, 2, 0, 0}, {9, 3, 1, 0, 0}, {4, 0, 2, 0, 0}, {4, 2, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        // Starting at -1, which is no valid tile, shows up a call that leaves its outputs unset.
        i32 column = -1;
        i32 row = -1;
        DravonUIPanelArdenhallDLC::SplashTile(c.index, c.across, c.down, column, row);
        EXPECT_EQ(column, c.column) << c.index << " in " << c.across << "x" << c.down;
        EXPECT_EQ(row, c.row) << c.index << " in " << c.across << "x" << c.down;
    }
}

TEST_F(GalleryPanel, EachPinShowsItsPictureUntilTheRecipeRunsOutOfPinsAndOnlyUnlockedOnesAreEnabled)
{
    DravonGamerProfile* profile = LogIn();
    ASSERT_NE(profile, nullptr);
    // Picture 5 is unlocked but has no pin, so it must not affect any of the four buttons checked
    // below.
    for (i32 unlocked : {1, 3, 5})
        profile->GetAchievementProgress().m_unlockedArdenhallGraffiti.Add(
            NameString(PictureName(unlocked).c_str()));
    OpenGallery();
    ASSERT_EQ(Active(), kGallery);
    // Queued render tasks are run first because the checks below read render states.
    RenderTaskStream::FlushTasks(true);

    const std::vector<UIElement*> pins = Pins();
    ASSERT_EQ(static_cast<i32>(pins.size()), kRecipePins) << "six pictures, four pins in the recipe";
    UIElement* root = Gallery().GetRootElement();
    // The button the pins are modelled on must not remain beside them as a direct child of the
    // root, where it would show as an extra entry.
    for (UIElement* child = root->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
        EXPECT_STRNE(child->GetName().c_str(), DravonUIPanelArdenhallDLC::kButtonTemplate)
            << "the sample is gone";

    for (i32 i = 0; i < kRecipePins; ++i)
    {
        SCOPED_TRACE(i);
        UIElement* button = ButtonOf(pins[i]);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->IsUIButton());
        EXPECT_EQ(button->IsEnabledFlag(), i == 1 || i == 3);
        EXPECT_EQ(KeyOf(button->FindElementByName("TITLE")), "Title_" + std::to_string(i));
        EXPECT_EQ(KeyOf(button->FindElementByName("LOCATION_NAME")), "DLC/Graffiti/Heron_Location");
        EXPECT_EQ(menupaneltest::Shown(button->FindElementByName("AUTHOR")), "Painter " + std::to_string(i));

        // Splash tile i of the 4 x 2 atlas; the photo's own tile.
        auto* splash = dynamic_cast<UIPicture*>(button->FindElementByName("SPLASH"));
        ASSERT_NE(splash, nullptr);
        // Four columns make each tile 0.25 wide: pin 3 starts at 0.75. With four pins the index
        // stays below 4, so the row, and with it the y offset, is 0.
        EXPECT_FLOAT_EQ(splash->PictureRenderState().mappingOffset.x, 0.25f * static_cast<float>(i % 4));
        EXPECT_FLOAT_EQ(splash->PictureRenderState().mappingOffset.y, 0.0f);
        EXPECT_FLOAT_EQ(splash->PictureRenderState().mappingScale.x, 0.25f);
        auto* photo = dynamic_cast<UIPicture*>(button->FindElementByName("PHOTO"));
        ASSERT_NE(photo, nullptr);
        EXPECT_FLOAT_EQ(photo->PictureRenderState().mappingOffset.x, 0.5f * static_cast<float>(i % 2));

        // The tilted pin's content is turned back upright.
        UIElement* upright = button->FindElementByName("REVERSE_ROTATION");
        ASSERT_NE(upright, nullptr);
        // Checked before the comparison below, which a pin with no tilt would pass without any
        // counter-rotation.
        EXPECT_NE(pins[i]->RenderState().rotation.z, 0.0f) << "the sample's pins are tilted";
        EXPECT_FLOAT_EQ(upright->RenderState().rotation.z, -pins[i]->RenderState().rotation.z);
    }
}

TEST_F(GalleryPanel, OnlyAnUnlockedPictureOpensItsLargeViewWhichBackCloses)
{
    DravonGamerProfile* profile = LogIn();
    ASSERT_NE(profile, nullptr);
    profile->GetAchievementProgress().m_unlockedArdenhallGraffiti.Add(NameString(PictureName(1).c_str()));
    OpenGallery();
    const std::vector<UIElement*> pins = Pins();
    ASSERT_GE(pins.size(), 2u);

    // Picture 0 is not in the unlocked list, so its button is disabled and the click must leave
    // the gallery active.
    Click(ButtonOf(pins[0]));
    EXPECT_EQ(Active(), kGallery) << "a locked picture cannot be opened";

    Click(ButtonOf(pins[1]));
    ASSERT_EQ(Active(), kPictureView);
    DravonUIPanelController* view = Screen().GetPanelController(kPictureView);
    UIElement* viewRoot = view->GetRootElement();
    ASSERT_NE(viewRoot, nullptr);
    EXPECT_TRUE(viewRoot->IsVisibleFlag());
    EXPECT_TRUE(Gallery().GetRootElement()->IsVisibleFlag()) << "the gallery stays under it";
    EXPECT_EQ(KeyOf(viewRoot->FindElementByName("TITLE")), "Title_1");
    EXPECT_EQ(KeyOf(viewRoot->FindElementByName("DESCRIPTION")), "Description_1");
    EXPECT_EQ(menupaneltest::Shown(viewRoot->FindElementByName("AUTHOR")), "Painter 1");
    // The shown text is compared here, not the key, so this also covers the lookup of the
    // location's string.
    EXPECT_EQ(menupaneltest::Shown(viewRoot->FindElementByName("LOCATION_NAME")), "The river wall");
    auto* big = dynamic_cast<UIPicture*>(viewRoot->FindElementByName("PICTURE"));
    ASSERT_NE(big, nullptr);
    // Picture 1 is column 1 of 2: offset 1 / 2 = 0.5, and half the texture's width as scale.
    EXPECT_FLOAT_EQ(big->PictureRenderState().mappingOffset.x, 0.5f);
    EXPECT_FLOAT_EQ(big->PictureRenderState().mappingScale.x, 0.5f);

    Click(viewRoot->FindElementByName("BUTTON_BACK"));
    // The close may take effect in a later frame. Up to three are run, stopping as soon as the
    // gallery is active, so the test does not depend on the exact number.
    for (int i = 0; i < 3 && Active() != kGallery; ++i)
        Frame();
    EXPECT_EQ(Active(), kGallery);
}

TEST_F(GalleryPanel, OpeningMarksThePicturesSeenInTheStoredProfileEvenWithNoneOpened)
{
    DravonGamerProfile* profile = LogIn();
    ASSERT_NE(profile, nullptr);
    // Without this the later EXPECT_FALSE would prove nothing, as the flag might have been off
    // from the start.
    ASSERT_TRUE(profile->GetAchievementProgress().m_newArdenhallGraffiti) << "a fresh profile";
    // The rest of the achievements, which the stored record must keep.
    profile->GetAchievementProgress().m_unlockedArdenhallGraffiti.Add(NameString(PictureName(3).c_str()));
    // These values are changed in memory only, and the test itself asks for no save. Finding them
    // in the file later shows that opening the gallery wrote the whole record and not just the
    // flag.
    profile->GetAchievementProgress().m_radioUsageCounter = 7;
    profile->GetAchievementProgress().m_visitedLocationNames.Add(NameString("Warehouse"));
    OpenGallery();
    EXPECT_FALSE(profile->GetAchievementProgress().m_newArdenhallGraffiti);

    LogOut();
    profile = LogIn();
    ASSERT_NE(profile, nullptr);
    // This refers to the profile of the second login, whose data came from the file and not from
    // the object changed above.
    const DravonAchievementProfileData& stored = profile->GetAchievementProgress();
    EXPECT_FALSE(stored.m_newArdenhallGraffiti) << "read back from its file";
    ASSERT_EQ(stored.m_unlockedArdenhallGraffiti.Size(), 1) << "the achievements are stored whole";
    EXPECT_STREQ(stored.m_unlockedArdenhallGraffiti[0].c_str(), PictureName(3).c_str());
    EXPECT_EQ(stored.m_radioUsageCounter, 7u);
    ASSERT_EQ(stored.m_visitedLocationNames.Size(), 1);
}

TEST_F(GalleryPanel, WithoutAProfileTheButtonsKeepTheirRecipeStateAndNothingIsStored)
{
    ASSERT_EQ(GetLoggedInDravonProfile(), nullptr);
    OpenGallery();
    const std::vector<UIElement*> pins = Pins();
    ASSERT_EQ(static_cast<i32>(pins.size()), kRecipePins);
    // With no profile there is no unlocked list to apply, so the buttons stay enabled as the
    // recipe has them.
    for (UIElement* pin : pins)
        EXPECT_TRUE(ButtonOf(pin)->IsEnabledFlag());
    LogIn();
    // The flag of a profile logged in afterwards is still on: the opening without a profile did
    // not mark anything as seen.
    EXPECT_TRUE(GetLoggedInDravonProfile()->GetAchievementProgress().m_newArdenhallGraffiti);
}

TEST_F(GalleryPanel, APictureFoundInPlayIsUnlockedNewAndStored)
{
    DravonGamerProfile* profile = LogIn();
    ASSERT_NE(profile, nullptr);
    // A fresh profile starts with the flag on, so it is switched off to show that the find is what
    // raises it.
    profile->GetAchievementProgress().m_newArdenhallGraffiti = false;
    DravonFoundGraffiti& found = GetDravonFoundGraffiti();
    EXPECT_TRUE(found.Add(NameString(PictureName(2).c_str())));
    found.Store();
    EXPECT_FALSE(found.Add(NameString(PictureName(2).c_str()))) << "found once";
    EXPECT_TRUE(profile->GetAchievementProgress().m_newArdenhallGraffiti);

    LogOut();
    profile = LogIn();
    ASSERT_NE(profile, nullptr);
    // One entry after two Add() calls: the repeated find was not stored twice.
    ASSERT_EQ(profile->GetAchievementProgress().m_unlockedArdenhallGraffiti.Size(), 1);
    EXPECT_TRUE(profile->GetAchievementProgress().m_newArdenhallGraffiti);
    OpenGallery();
    const std::vector<UIElement*> pins = Pins();
    ASSERT_EQ(static_cast<i32>(pins.size()), kRecipePins);
    for (i32 i = 0; i < kRecipePins; ++i)
        EXPECT_EQ(ButtonOf(pins[i])->IsEnabledFlag(), i == 2) << i;
}

TEST_F(GalleryPanel, APictureTheProfileAlreadyHoldsIsNoNewFindInALaterSession)
{
    DravonGamerProfile* profile = LogIn();
    ASSERT_NE(profile, nullptr);
    profile->GetAchievementProgress().m_unlockedArdenhallGraffiti.Add(NameString(PictureName(2).c_str()));
    profile->GetAchievementProgress().m_newArdenhallGraffiti = false;
    // A new game session: nothing found in it yet.
    GetDravonFoundGraffiti().Clear();
    // With the session's own list empty, only the profile can tell that picture 2 is known, so the
    // false result has to come from there.
    EXPECT_FALSE(GetDravonFoundGraffiti().Add(NameString(PictureName(2).c_str())))
        << "unlocked in an earlier session: no new find, no store, no effects replayed";
    EXPECT_FALSE(profile->GetAchievementProgress().m_newArdenhallGraffiti);
    EXPECT_EQ(profile->GetAchievementProgress().m_unlockedArdenhallGraffiti.Size(), 1);
}

TEST_F(GalleryPanel, ThePinLabelsFollowTheInputModeAndTheHighlightedPin)
{
    OpenGallery();
    const std::vector<UIElement*> pins = Pins();
    ASSERT_EQ(static_cast<i32>(pins.size()), kRecipePins);
    // Joins the label keys of the pins in order, so one comparison covers all four and a failure
    // shows which pin differs.
    auto labels = [&]
    {
        std::string shown;
        for (UIElement* pin : pins)
            shown += (shown.empty() ? "" : ",") + KeyOf(pin->FindElementByName("BUTTON_NAME"));
        return shown;
    };

    // The mode is set in the shared input state and also passed to the panel, so code reading
    // either one sees the same value.
    m_input.inputMode = static_cast<u32>(kInputModeGamepad);
    Gallery().OnInputModeChanged(m_input.inputMode);
    EXPECT_EQ(labels(), "DLC/ViewA,DLC/ViewA,DLC/ViewA,DLC/ViewA");
    ButtonOf(pins[2])->SetHighlight(true);
    EXPECT_EQ(labels(), "DLC/View,DLC/View,DLC/ViewA,DLC/View")
        << "the highlighted pin takes the pad's label";

    m_input.inputMode = 1;
    Gallery().OnInputModeChanged(m_input.inputMode);
    // Pin 2 was highlighted when the mode changed, and it keeps a label different from the others
    // even though its highlight is gone.
    EXPECT_EQ(labels(), "DLC/ViewA,DLC/ViewA,DLC/View,DLC/ViewA");
    EXPECT_FALSE(ButtonOf(pins[2])->IsHighlightedFlag()) << "unhighlighted outside gamepad mode";
    ButtonOf(pins[1])->SetHighlight(true);
    EXPECT_EQ(labels(), "DLC/ViewA,DLC/ViewA,DLC/View,DLC/ViewA") << "a pointer highlight changes no label";
}
} // namespace
