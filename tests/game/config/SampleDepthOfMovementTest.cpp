#include "game/config/DravonMainParams.h"
#include "scene/EntityManager.h"
#include "scene/entities/Entity.h"
#include "scene/loading/BinarySceneFormat.h"
#include "support/BuiltDataFixture.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

#include <memory>

// The sample's main configuration and its default scene agree on the side
// view's depth plane: the characters of the Shelter stand at the depth (y)
// the main configuration's "DepthOfMovement" names, where the game moves
// its characters.
namespace
{
class SampleDepthOfMovement : public BuiltDataFixture
{
protected:
    LogCapture m_log;
};
} // namespace

TEST_F(SampleDepthOfMovement, TheShelterCiviliansStandInTheMainConfigurationsPlane)
{
    BuildAndMount(testsupport::DataSourceDir());
    auto params = std::make_unique<DravonMainParams>();
    ASSERT_TRUE(params->Load()) << m_log.All();

    Manager.NewScene();
    ASSERT_TRUE(Manager.LoadBinaryScene("Shelter", "scenes", kSceneLoadGame, 0, kSceneFilterAll))
        << m_log.All();
    for (const char* name : {"Resident", "Guard", "~Guard", "~Sentry"})
    {
        const Entity* civilian = Manager.FindEntityByName(name);
        ASSERT_NE(civilian, nullptr) << name;
        EXPECT_NEAR(civilian->GetGlobalPosition().y, params->m_depthOfMovement, 1e-5f) << name;
    }
}
