#include "ModsManagerFixture.h"

#include "game/content/BaseWorkshopHelper.h"
#include "game/ui/editors/DravonUIPanelWorkshopUpload.h"
#include "support/OfflineWorkshopFolders.h"
#include "ui/elements/UIUniTextInput.h"

// The modding centre and the workshop: no way to the upload without one,
// the offline workshop's mods listed and published with their stored texts,
// and the workshop's notifications.
using namespace modsmanagertest;

namespace
{
constexpr const char* kLocalMod = "nights|\xD0\x9D\xD0\xBE\xD1\x87\xD1\x96|Darker evenings.|enabled|local\n";

// The "item.txt" of every offline workshop item folder under `root`, joined.
std::string ItemTexts(const std::string& root)
{
    std::string texts;
    if (!std::filesystem::is_directory(root))
        return texts;
    for (const auto& folder : std::filesystem::directory_iterator(root))
        texts += testsupport::ReadFileBytes(folder.path().string() + "/item.txt");
    return texts;
}
} // namespace

TEST_F(ModsManagerTest, WithoutAWorkshopTheUploadIsNeitherShownEnabledNorOnY)
{
    UseList(kLocalMod);
    Open();
    ASSERT_EQ(SelectedKey(), "nights");
    UIElement* upload = Element("BUTTON_UPLOAD_TO_WORKSHOP");
    ASSERT_NE(upload, nullptr);
    EXPECT_FALSE(IsShown(upload));
    EXPECT_FALSE(IsEnabled(upload));
    EXPECT_EQ(NavigationTarget(GAMEPAD_ACTION_Y), nullptr);

    m_input.inputMode = kInputModeGamepad;
    Panel().OnInputModeChanged(kInputModeGamepad);
    EXPECT_EQ(NavigationTarget(GAMEPAD_ACTION_Y), nullptr) << "nor after a change of input mode";
    Click(upload);
    Panel().PublishSelectedMod(-1, 0);
    Frame();
    EXPECT_EQ(Active(), kPanel) << "neither the upload nor the endless wait opens";
    EXPECT_FALSE(Panel().IsPublishPending());
}

TEST_F(ModsManagerTest, TheOfflineWorkshopsModsAreListedAndOnlyLocalModsMayBePublished)
{
    testsupport::MakeOfflineWorkshopItem(testsupport::OfflineWorkshopRoot(m_home.Path() + "/locals"),
                                         "b-lamps", "title=Lamps\ntags=Mod\n");
    UseList("nights|Nights|Darker evenings.|disabled|local\n");
    ASSERT_NO_FATAL_FAILURE(UseOfflineWorkshop());
    Mods().SetWorkshopItemRoot(testsupport::OfflineWorkshopRoot(m_home.Path() + "/locals").c_str());
    Open();

    EXPECT_EQ(ListShown(), "Lamps (Workshop):on*,Nights:off");
    UIElement* upload = Element("BUTTON_UPLOAD_TO_WORKSHOP");
    EXPECT_TRUE(IsShown(upload));
    EXPECT_FALSE(IsEnabled(upload)) << "a workshop mod is the workshop's already";
    EXPECT_EQ(NavigationTarget(GAMEPAD_ACTION_Y), upload);
    Click(upload);
    EXPECT_EQ(Active(), kPanel);

    SelectRow(1);
    EXPECT_TRUE(IsEnabled(upload));
    Click(upload);
    EXPECT_EQ(Active(), DravonUIPanelModsManager::kUploadPanel);
}

// The stored title and description go to the workshop as UTF-8, whatever the
// dialog held; the wait panel opens on the next update.
TEST_F(ModsManagerTest, PublishingSendsTheStoredTitleAndOpensTheWaitOnTheNextUpdate)
{
    UseList(kLocalMod);
    std::filesystem::create_directories(ModsFolder());
    ASSERT_TRUE(testsupport::WriteFileBytes(ModsFolder() + "/nights_common.dat", "common"));
    ASSERT_NO_FATAL_FAILURE(UseOfflineWorkshop());
    Open();
    ASSERT_EQ(SelectedKey(), "nights");

    Panel().PublishSelectedMod(-1, 2);
    EXPECT_TRUE(Panel().IsPublishPending());
    EXPECT_EQ(Active(), kPanel);
    Frame();
    EXPECT_EQ(Active(), DravonUIPanelModsManager::kWaitPanel);
    EXPECT_FALSE(Panel().IsPublishPending());
    m_store.ProcessData();
    const std::string items = ItemTexts(testsupport::OfflineWorkshopRoot(m_home.Path() + "/locals"));
    EXPECT_NE(items.find("title=\xD0\x9D\xD0\xBE\xD1\x87\xD1\x96\n"), std::string::npos) << items;
    EXPECT_NE(items.find("description=Darker evenings.\n"), std::string::npos) << items;
}

// The dialog starts from the stored texts; what the player types there is
// not sent, only the dialog's item and visibility are.
TEST_F(ModsManagerTest, PublishingThroughTheDialogSendsTheStoredTitleNotTheTypedOne)
{
    UseList(kLocalMod);
    std::filesystem::create_directories(ModsFolder());
    ASSERT_TRUE(testsupport::WriteFileBytes(ModsFolder() + "/nights_common.dat", "common"));
    ASSERT_NO_FATAL_FAILURE(UseOfflineWorkshop());
    Open();
    Click("BUTTON_UPLOAD_TO_WORKSHOP");
    ASSERT_EQ(Active(), DravonUIPanelModsManager::kUploadPanel);
    auto* upload = dynamic_cast<DravonUIPanelWorkshopUpload*>(Screen().GetPanelController(Active().c_str()));
    ASSERT_NE(upload, nullptr);
    UIUniTextInput* title = upload->GetTitleInput();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(ShownWide(upload->GetRootElement()->FindElementByName("TITLE_INPUT")),
              u"\u041D\u043E\u0447\u0456");
    title->SetInputText(u"Typed over");

    Click(upload->GetRootElement()->FindElementByName("BUTTON_PUBLISHNEW"));
    Frame();
    EXPECT_EQ(Active(), kPanel);
    EXPECT_TRUE(Panel().IsPublishPending());
    Frame();
    EXPECT_EQ(Active(), DravonUIPanelModsManager::kWaitPanel);
    m_store.ProcessData();
    const std::string items = ItemTexts(testsupport::OfflineWorkshopRoot(m_home.Path() + "/locals"));
    EXPECT_NE(items.find("title=\xD0\x9D\xD0\xBE\xD1\x87\xD1\x96\n"), std::string::npos) << items;
    EXPECT_EQ(items.find("Typed over"), std::string::npos) << items;
}

// Kinds 0 to 2 rebuild the list while the panel is active; the others, or
// any while another panel is over it, change nothing. A record the list no
// longer holds is never acted on.
TEST_F(ModsManagerTest, WorkshopNotificationsRebuildTheListOnlyWhileThePanelIsActive)
{
    UseList(kThreeMods);
    Open();
    UseList(kThreeMods + std::string("ruins|The Ruins|Rubble.|enabled|local\n"));
    WorkshopEvent event;
    event.Type = 3;
    Panel().OnWorkshopEvent(event);
    EXPECT_FALSE(IsShown(Element("ITEM_RESTART")));

    event.Type = 1;
    Panel().OnWorkshopEvent(event);
    EXPECT_EQ(ListShown(), "The Ruins:on,The Warehouse:on,The River:off,The Square:on*");
    EXPECT_TRUE(IsShown(Element("ITEM_RESTART")));

    Click("BUTTON_DELETE");
    ASSERT_EQ(Active(), "MessageBox");
    const char* other = "well|The Well|Cold water.|enabled|local\n";
    UseList(other);
    event.Type = 2;
    Panel().OnWorkshopEvent(event);
    EXPECT_EQ(Rows().size(), 4u) << "not rebuilt under the question";
    Panel().OnDeleteAnswer(1);
    EXPECT_EQ(Order(), "well") << "the selected record is gone: nothing is deleted";
    Panel().OnEnableDisable();
    Panel().OnPriorityUp();
    EXPECT_TRUE(Mods().GetMods()[0]->m_enabled);
}
