#include "DelegateTestSupport.h"
#include "game/flow/DravonGameStateGame.h"
#include "game/shelter/DravonScene.h"
#include "scene/EntityManager.h"
#include "scene/entities/Entity.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// When the delegate and the in-game state end the running scene.
namespace delegatescenetest
{
using namespace delegatetest;

// Notes whether a scene still runs when it is told of a switch.
class SwitchSpy : public SpyState
{
public:
    SwitchSpy() : SpyState("Game", kGameSpy, true) {}
    void OnSwitchScene() override { sceneWhenTold = GetRunningDravonScene() != nullptr; }
    bool sceneWhenTold = false;
};

class DelegateSceneLifetime : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(
            Manager.Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f), Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
        ClearGameSystemCalls();
    }
    void TearDown() override
    {
        DravonScene::DestroyRunning();
        Manager.Close();
        ClearGameSystemCalls();
    }

    EntityManager& Manager = GetEntityManager();
};

TEST_F(DelegateSceneLifetime, ASwitchTellsTheStateWhileTheSceneRunsThenEndsItAndTheFocus)
{
    TestDelegate delegate;
    auto* spy = new SwitchSpy();
    delegate.AppendGameState(spy);
    delegate.SetCurrentState(spy);
    auto* dweller = new Entity();
    dweller->SetParent(Manager.GetRootEntity());
    DravonScene::StartNew(NameString("Shelter"));
    delegate.GetFocusData().SetFocusedDweller(dweller, false);

    delegate.OnSwitchScene("Bakery");

    EXPECT_TRUE(spy->sceneWhenTold);
    EXPECT_EQ(GetRunningDravonScene(), nullptr);
    EXPECT_EQ(delegate.GetFocusData().GetFocusedDweller(), nullptr);
}

TEST_F(DelegateSceneLifetime, LeavingOrDestroyingTheInGameStateEndsTheScene)
{
    {
        DravonGameStateGame game("Game");
        DravonScene::StartNew(NameString("Shelter"));
        game.OnExit();
        EXPECT_EQ(GetRunningDravonScene(), nullptr);
        DravonScene::StartNew(NameString("Shelter"));
    }
    EXPECT_EQ(GetRunningDravonScene(), nullptr);
}
} // namespace delegatescenetest
