// The evening on the sample's own recipes: the in-game panel rows of the
// night set-up and the inventory built from the data build's "UI/EndDayUI"
// and "UI/Inventory" with the controllers the running game gives them (the
// base controller for the night set-up until its panel comes, the
// inventory's own), and the state driven by a click on the recipe's own
// "NoScavengeButton".
#include "FlowTestSupport.h"
#include "app/game/Game.h"
#include "game/flow/DravonFlowStateAskForScavenge.h"
#include "game/flow/DravonGameFlowController.h"
#include "game/flow/DravonGameStateGame.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/panels/DravonUIPanelController.h"
#include "game/ui/panels/DravonUIPanelFactory.h"
#include "game/ui/panels/DravonUIPanelInventory.h"
#include "game/ui/panels/DravonUIPanelNightSetup.h"
#include "game/ui/panels/PendingClose.h"
#include "rendercore/RenderTaskStream.h"
#include "support/BuiltDataFixture.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace nightsetuppanelsdatatest
{
// The screen is held through a SafePointer and read with Get(), so TearDown can ask whether it is
// still there before releasing it. SetUp fills it before this state is made current.
class NightPanelsGame : public flowtest::GameStateWithFlow
{
public:
    DravonUIScreenWithPanels* GetPanelScreen() const override { return panels.Get(); }
    SafePointer<DravonUIScreenWithPanels> panels;
};

class NightSetUpPanelsData : public BuiltDataFixture
{
protected:
    // The order counts: the built data is mounted before panels are registered from their recipe
    // names, the screen is complete before the game state is entered, and the flow controller is
    // known to the game state before Init runs.
    void SetUp() override
    {
        BuildAndMount(testsupport::DataSourceDir());
        GetPendingClose().Clear();
        GetDravonGlobalState().Clear();
        auto* screen = new DravonUIScreenWithPanels();
        m_game->panels = screen;
        // The rows come from the game's own table, not from a copy, so a changed recipe or root
        // name is tested here as the game would use it. Two panel names pass the filter below.
        for (const DravonGamePanelRow& row : DravonGameStateGame::kPanelRows)
        {
            const std::string name = row.panelName;
            if (name != DravonFlowStateAskForScavenge::kNightSetUpPanel &&
                name != DravonFlowStateAskForScavenge::kInventoryPanel)
                continue;
            // Compares the row's creation function with the expected template instance. A row that
            // names another controller class stops SetUp here, before a panel is built with it.
            if (name == DravonFlowStateAskForScavenge::kInventoryPanel)
                ASSERT_EQ(row.create, &CreateDravonUIPanel<DravonUIPanelInventory>) << name;
            else
                ASSERT_EQ(row.create, &CreateDravonUIPanel<DravonUIPanelNightSetup>) << name;
            DravonUIPanelController* controller = CreateDravonUIPanelOrBase(row.create);
            // Silent: the sound entries are not loaded.
            controller->SetOpenSound("");
            controller->SetCloseSound("");
            ASSERT_NE(screen->RegisterPanel(controller, row.panelName, row.recipeName, row.rootName), nullptr)
                << name;
        }
        m_delegate.AppendGameState(m_parking);
        m_delegate.AppendGameState(m_game);
        // The parked state comes first, so that the game state is then entered by a real change
        // from another state.
        m_delegate.SetCurrentState(m_parking);
        m_delegate.SetCurrentState(m_game);
        m_controller = std::make_unique<DravonGameFlowController>(m_delegate);
        // A borrowed pointer: m_controller owns the object, and TearDown clears this copy before
        // it destroys the controller.
        m_game->controller = m_controller.get();
        m_controller->Init();
        m_scene = std::make_unique<DravonScene>();
        // The scene's root owns it from here.
        auto* dweller = new DravonItemEntity();
        dweller->SetParent(Manager.GetRootEntity());
        m_scene->AddDweller(dweller);
        GetGame().GetGameTimer().Reset();
    }
    void TearDown() override
    {
        // Leaves the running flow state while the screen and the scene it works on still exist.
        // After this the controller, the screen and the scene can go, in that order.
        if (m_controller->GetCurrentStateId() != DRAVONFLOWSTATE_NONE)
            m_controller->ChangeState(DRAVONFLOWSTATE_NONE);
        m_game->controller = nullptr;
        m_controller.reset();
        if (DravonUIScreenWithPanels* screen = m_game->panels.Get())
            screen->Release();
        RenderTaskStream::FlushTasks(true);
        m_scene.reset();
        GetPendingClose().Clear();
        GetDravonGlobalState().Clear();
        GetGame().GetGameTimer().Reset();
        BuiltDataFixture::TearDown();
    }

    // Gives null both for an unknown panel and for a panel without that button, so one check by
    // the caller covers both. The screen itself must exist.
    UIElement* Button(const char* panelName, const char* buttonName) const
    {
        UIElement* panel = m_game->panels.Get()->GetPanelByName(panelName);
        return panel != nullptr ? panel->FindElementByName(buttonName) : nullptr;
    }
    // The timer moves before the update, so the flow state sees the new time in this same frame.
    void Frame(float seconds)
    {
        GetGame().GetGameTimer().Tick(seconds);
        m_controller->PausedUpdate();
    }

    // Declared before m_controller, which is built on it: members are destroyed in reverse order,
    // so the delegate outlives the controller.
    delegatetest::TestDelegate m_delegate;
    flowtest::ParkedState* m_parking = new flowtest::ParkedState("NightPanelsParking");
    NightPanelsGame* m_game = new NightPanelsGame();
    std::unique_ptr<DravonGameFlowController> m_controller;
    std::unique_ptr<DravonScene> m_scene;
};

TEST_F(NightSetUpPanelsData, TheRecipesHoldTheEveningsButtonsAndNoScavengingEndsTheEvening)
{
    for (const auto& [panel, button] : {std::pair{DravonFlowStateAskForScavenge::kNightSetUpPanel,
                                                  DravonFlowStateAskForScavenge::kNoScavengeButton},
                                        std::pair{DravonFlowStateAskForScavenge::kNightSetUpPanel,
                                                  DravonFlowStateAskForScavenge::kDoneButton},
                                        std::pair{DravonFlowStateAskForScavenge::kInventoryPanel,
                                                  DravonFlowStateAskForScavenge::kInventoryBackButton},
                                        std::pair{DravonFlowStateAskForScavenge::kInventoryPanel,
                                                  DravonFlowStateAskForScavenge::kInventoryGoButton}})
    {
        const UIElement* found = Button(panel, button);
        ASSERT_NE(found, nullptr) << panel << " " << button;
        // The lookup goes by name alone, so an element of another kind with the same name would be
        // found too; this tells them apart.
        EXPECT_TRUE(found->IsUIButton()) << button;
    }

    m_controller->ChangeState(DRAVONFLOWSTATE_ASKFORSCAVENGE);
    // The panel comes once more than one second has passed; a single frame of 1.1 seconds is
    // enough.
    Frame(1.1f);
    ASSERT_EQ(m_delegate.GetActivePanelName(), NameString(DravonFlowStateAskForScavenge::kNightSetUpPanel));
    LogCapture log;
    // The event enters at the recipe's button instead of calling the state, so the link from
    // button to state is tested as well. The loop above has already shown that the button exists.
    Button(DravonFlowStateAskForScavenge::kNightSetUpPanel, DravonFlowStateAskForScavenge::kNoScavengeButton)
        ->DispatchStateEvent(UIEVENT_CLICK, 0, 0, 0);
    // The click only chooses the next state; the controller changes to it in the following update.
    Frame(0.02f);
    EXPECT_EQ(m_controller->GetCurrentStateId(), DRAVONFLOWSTATE_INTROMOCKUP) << log.All();
    EXPECT_EQ(m_delegate.GetActivePanelName(), NameString()) << "the night set-up is closed on leaving";
    // Hidden too: the next panel the screen opens shows without it.
    EXPECT_FALSE(m_game->panels.Get()
                     ->GetPanelByName(DravonFlowStateAskForScavenge::kNightSetUpPanel)
                     ->IsVisibleFlag());
}
} // namespace nightsetuppanelsdatatest
