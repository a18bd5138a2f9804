#include "support/BuiltDataFixture.h"
#include "support/SourcePaths.h"

#include "scene/CompoundEntity.h"
#include "scene/EntityManager.h"
#include "scene/MeshEntity.h"
#include "scene/loading/BinarySceneFormat.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

// The Shelter scene's guard post: a compound of the project's civilian and
// barrel templates, read as the game reads the scene.

namespace
{
class ShelterGuardPost : public BuiltDataFixture
{
protected:
    void SetUp() override { BuildAndMount(testsupport::DataSourceDir()); }

    LogCapture m_log;
};
} // namespace

TEST_F(ShelterGuardPost, TheCompoundBuildsItsPartsWithFreshGUIDsAndItsColour)
{
    Manager.NewScene();
    ASSERT_TRUE(Manager.LoadBinaryScene("Shelter", "scenes", kSceneLoadGame, 0, kSceneFilterAll))
        << m_log.All();
    EXPECT_FALSE(m_log.Contains("Unable to")) << m_log.All();
    EXPECT_FALSE(m_log.Contains("Cannot create compound")) << m_log.All();

    CompoundEntity* post = CompoundEntity::From(Manager.FindEntityByName("GuardPost"));
    ASSERT_NE(post, nullptr);
    EXPECT_EQ(post->GetLocalColor(), HDRColor(230, 220, 200, 255, 1.0f));
    Dynarray<Entity*> parts;
    post->GetParts(parts, true);
    std::vector<std::string> names;
    std::set<std::string> guids;
    for (Entity* part : parts)
    {
        names.push_back(part->GetName().c_str());
        EXPECT_FALSE(part->GetGUID().IsNull()) << part->GetName().c_str();
        guids.insert(part->GetGUID().ToStringUnsafe());
        if (const MeshEntity* mesh = MeshEntity::From(part))
        {
            EXPECT_EQ(mesh->GetLocalColor(), post->GetLocalColor()) << part->GetName().c_str();
        }
    }
    EXPECT_EQ(names, (std::vector<std::string>{"~Guard", "~Sentry", "~Barrel"}));
    EXPECT_EQ(guids.size(), static_cast<size_t>(parts.Size()));
    EXPECT_EQ(post->GetElementLightmapMappings().Size(), 2) << "one entry per child";
    EXPECT_FLOAT_EQ(parts[2]->GetGlobalPosition().x, 9.0f + 0.8f) << "the barrel stands behind the sentry";
    // The post stands on the upper floor, stood up (the compound is
    // modelled with y up): the sentry faces the back wall (-y), the barrel
    // at its back, towards the camera.
    EXPECT_FLOAT_EQ(parts[2]->GetGlobalPosition().z, 4.0f);
    EXPECT_FLOAT_EQ(parts[2]->GetGlobalPosition().y, 0.7f);
}
