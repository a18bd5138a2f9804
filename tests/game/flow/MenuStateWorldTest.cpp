/*
 * Checks two dealings of the menu with the world, each on a menu object made by the test and not
 * handed to the delegate. The first test swaps the dweller sets in the global scenarios config,
 * enters the menu and asks the template manager which templates now exist. The second puts named
 * markers into a small scene and reads the camera position after each move.
 */
#include "GameCameraStage.h"
#include "app/game/Game.h"
#include "game/content/DravonScenariosConfig.h"
#include "game/flow/DravonGameStateMenu.h"
#include "rendercore/RenderTaskStream.h"
#include "resources/templates/EntityTemplateStub.h"
#include "support/BuiltDataFixture.h"
#include "support/SourcePaths.h"
#include "ui/UIScreenStack.h"

#include <gtest/gtest.h>

#include <utility>

// What the menu state asks of the world: the camera on the menu scene's
// camera points, and the dweller sets' character templates loading while
// the menu shows (over the project's built sample data).
namespace
{
class MenuStateTemplates : public BuiltDataFixture
{
protected:
    // A stub can be known before its template exists, so only a held template counts as created.
    // An unknown path gives false as well.
    static bool IsCreated(const char* path)
    {
        EntityTemplateStub* stub = TemplateManager::Get().FindStub(path);
        return stub != nullptr && stub->GetHeldTemplate() != nullptr;
    }
};
} // namespace

TEST_F(MenuStateTemplates, EnteringRequestsTheCharacterTemplatesOfEveryDwellerSet)
{
    BuildAndMount(testsupport::DataSourceDir());
    for (const char* path : {"Characters/Civilian", "Shelter/Lamp"})
    {
        // Both paths must be known but not yet created, or the checks after OnEnter would prove
        // nothing.
        ASSERT_NE(TemplateManager::Get().FindStub(path), nullptr) << path;
        ASSERT_FALSE(IsCreated(path)) << path;
    }
    DravonScenariosConfig& scenarios = GetDravonScenariosConfig();
    // The checks from here to the restore are EXPECTs, which do not leave the test. An ASSERT
    // among them could skip the restore.
    DynarraySafe<DravonInitialDwellerSet> saved = std::move(scenarios.m_dwellerSets);
    scenarios.m_dwellerSets.Clear();
    // Grow returns the index of the new element. The unknown name comes before the real one, so
    // the walk has to carry on past a template it cannot find.
    DravonInitialDwellerSet& first = scenarios.m_dwellerSets[scenarios.m_dwellerSets.Grow(1, true)];
    first.m_dwellerTemplates.Add(NameString("Characters/NoSuchDweller"));
    first.m_dwellerTemplates.Add(NameString("Characters/Civilian"));
    scenarios.m_dwellerSets.Grow(1, true); // a set without dwellers

    {
        // The inner block destroys the menu before the render tasks are flushed and the config is
        // restored.
        DravonGameStateMenu menu;
        menu.OnEnter();
        EXPECT_TRUE(IsCreated("Characters/Civilian"));
        EXPECT_FALSE(IsCreated("Shelter/Lamp")) << "only the sets' dwellers";
        EXPECT_NE(menu.GetPanelScreen(), nullptr) << "a menu whose recipes are missing still has its screen";
        menu.OnExit();
    }
    RenderTaskStream::FlushTasks(true);
    GetGame().GetUIScreenStack().Clear(false);
    scenarios.m_dwellerSets = std::move(saved);
}

TEST(MenuStateCamera, TheCameraGoesToACameraPointAtOnceAndStaysWithoutOne)
{
    GameCameraStage stage{1280, 720};
    DravonGameCamera& camera = GetDravonGameCamera();
    camera.Setup();
    stage.StartScene(-100.0f, 100.0f, -100.0f, 100.0f);
    struct Point
    {
        const char* name;
        Vector position;
    };
    for (const Point& point : {Point{"CameraCenter", Vector(7.0f, 0.0f, -3.0f, 1.0f)},
                               Point{"CameraCenter_000", Vector(-20.0f, 0.0f, 15.0f, 1.0f)}})
    {
        Entity* marker = stage.AddMarker();
        marker->SetName(point.name);
        marker->SetGlobalPosition(point.position);
    }

    DravonGameStateMenu menu;
    // The menu was never entered, so moving the camera must not depend on its panels or screen.
    menu.MoveCameraToCenter();
    Vector at = camera.GetPosition();
    EXPECT_FLOAT_EQ(at.x, 7.0f);
    EXPECT_FLOAT_EQ(at.z, -3.0f);
    EXPECT_FALSE(camera.IsMoving()) << "no animation";

    menu.MoveCameraToEntity(NameString("CameraCenter_000"));
    at = camera.GetPosition();
    EXPECT_FLOAT_EQ(at.x, -20.0f);
    EXPECT_FLOAT_EQ(at.z, 15.0f);

    // Neither an unknown nor an empty name finds a marker, so the camera has to stay where the
    // second move left it, at x -20 and z 15.
    menu.MoveCameraToEntity(NameString("NoSuchPoint"));
    menu.MoveCameraToEntity(NameString());
    EXPECT_EQ(camera.GetPosition(), at);
}
