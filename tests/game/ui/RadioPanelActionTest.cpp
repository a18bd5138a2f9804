// The sample's radio item over the built data and the sample's scripts: the
// template "Shelter/Radio" with its script class offers the player one
// action, its radio icon, and a dweller who runs it opens the radio set
// through the script API; the item's smart-item action stays for the
// dwellers' own visits, out of the player's menu.
#include "../SampleScriptHost.h"
#include "RadioPanelFixture.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "scene/EntityManager.h"
#include "support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <memory>

namespace radiopanel
{
class RadioAction : public RadioPanelTest
{
protected:
    void SetUp() override
    {
        RadioPanelTest::SetUp();
        m_console = std::make_unique<testsupport::ConsoleCapture>(m_home.Path());
        ASSERT_TRUE(m_scripts.Start());
        GetDravonGameDelegate().RegisterScriptAPI();
        ASSERT_TRUE(GetDravonItemConfig().Load());
        m_scene = &DravonScene::StartNew();
    }
    void TearDown() override
    {
        Manager.Close();
        DravonScene::StartNew();
        m_scripts.Stop();
        m_console.reset();
        GetDravonItemConfig().Reset();
        RadioPanelTest::TearDown();
    }

    static VCDravonItemAction* ActionOf(DravonItemEntity& item, const char* luaClass)
    {
        for (VCDravonItemAction* action : item.GetActions())
            if (action != nullptr && action->GetLuaClass() == N(luaClass))
                return action;
        return nullptr;
    }

    DravonScene* m_scene = nullptr;
    SampleScriptHost m_scripts;
    std::unique_ptr<testsupport::ConsoleCapture> m_console;
};

TEST_F(RadioAction, TheSampleRadiosActionOpensTheSetForTheDwellerWhoRunsIt)
{
    LogCapture log;
    DravonItemEntity* radio =
        DravonItemEntity::From(Manager.CreateEntityInGame("Shelter/Radio", nullptr, Matrix::ONE, 0));
    ASSERT_NE(radio, nullptr) << log.All();
    radio->SetName("Radio");
    m_scene->AddEntity(radio);

    // A sample dweller: scripts see it under its own class.
    DravonItemEntity* dweller = DravonItemEntity::From(
        Manager.CreateEntityInGame("Characters/DwellerEntity", nullptr, Matrix::ONE, 0));
    ASSERT_NE(dweller, nullptr) << log.All();
    dweller->SetName("Resident");
    m_scene->AddEntity(dweller);

    VCDravonItemAction* listen = ActionOf(*radio, "RadioListenAction");
    ASSERT_NE(listen, nullptr) << log.All();
    EXPECT_TRUE(listen->m_visibleInContextMenu);
    EXPECT_EQ(listen->m_iconIndex, 10u) << "the atlas's radio";
    VCDravonItemAction* tree = ActionOf(*radio, "TreeItemAction");
    ASSERT_NE(tree, nullptr) << "the dwellers' own visits still find the set";
    EXPECT_TRUE(tree->HasTag("TreeItem"));
    EXPECT_FALSE(tree->m_visibleInContextMenu) << "one radio icon for the player";

    ASSERT_TRUE(listen->IsEnabled(dweller));
    ASSERT_TRUE(listen->Begin(dweller)) << log.All();
    EXPECT_EQ(Screen().GetActiveController(), Radio()) << log.All();
    EXPECT_TRUE(m_console->Contains("RadioListenAction: Resident switches on Radio, panel open"))
        << log.All();
    EXPECT_FALSE(listen->GetIsRunning()) << "the action ends as the set opens";
    EXPECT_FALSE(log.Contains("LUA: error")) << log.All();
}
} // namespace radiopanel
