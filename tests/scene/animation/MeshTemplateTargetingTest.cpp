#include "scene/animation/MeshHierarchy.h"
#include "scene/animation/TargetingPoseTable.h"
#include "scene/templates/MeshTemplate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The template's side of the targeting tables: which definitions and which
// skeleton it hands to the table builder. The poses themselves are covered
// with the builder; animation data here is absent, so every pose is the
// identity and every mode has empty ranges.

namespace
{
MeshHierarchy* MakeSkeleton(const std::vector<const char*>& names)
{
    std::vector<MeshBone> bones(names.size());
    std::vector<Matrix> bind(names.size(), Matrix::ONE);
    for (size_t i = 0; i < names.size(); ++i)
    {
        bones[i].name.Set(names[i]);
        bones[i].parent = i == 0 ? MeshBone::kNoParent : 0;
    }
    auto* hierarchy = new MeshHierarchy;
    EXPECT_TRUE(
        hierarchy->SetSkeleton(bones.data(), bind.data(), static_cast<u32>(bones.size()), nullptr, 0));
    return hierarchy;
}

void SetDefinitions(MeshTemplate& mesh, const std::vector<const char*>& names)
{
    DynarraySafe<MeshTemplateAnimationDefinition>& definitions = mesh.GetAnimations();
    definitions.SetSize(static_cast<i32>(names.size()));
    for (size_t i = 0; i < names.size(); ++i)
        definitions[static_cast<i32>(i)].m_defaultPreset.m_name.Set(names[i]);
}

std::vector<std::string> ModeNames(const MeshTemplate& mesh)
{
    std::vector<std::string> names;
    for (i32 i = 0; i < mesh.GetTargetingModeCount(); ++i)
        names.push_back(mesh.GetTargetingMode(i).name.c_str());
    return names;
}
} // namespace

TEST(MeshTemplateTargeting, ModesFollowTheDefinitionsOfTheLevelZeroSkeleton)
{
    MeshTemplate mesh;
    SetDefinitions(mesh, {"idle", "targeting-pistol-down", "targeting-rifle-center", "targeting-rifle-up",
                          "targeting-up", "walk"});
    mesh.BuildTargetingTables(false);
    EXPECT_EQ(0, mesh.GetTargetingModeCount()) << "no skeleton, no table";

    // A skeleton of another level does not count.
    mesh.SetHierarchy(1, MakeSkeleton({"Hips", "Head"}));
    mesh.BuildTargetingTables(false);
    EXPECT_EQ(0, mesh.GetTargetingModeCount());

    mesh.SetHierarchy(0, MakeSkeleton({"Hips", "Head"}));
    for (int round = 0; round < 2; ++round)
    {
        mesh.BuildTargetingTables(true);
        EXPECT_EQ((std::vector<std::string>{"pistol", "rifle", ""}), ModeNames(mesh)) << round;
        for (i32 i = 0; i < mesh.GetTargetingModeCount(); ++i)
            EXPECT_EQ(0, mesh.GetTargetingMode(i).pairs.Size());
    }

    // Losing the skeleton empties the table on the next rebuild.
    mesh.SetHierarchy(0, nullptr);
    mesh.BuildTargetingTables(false);
    EXPECT_EQ(0, mesh.GetTargetingModeCount());
}

TEST(MeshTemplateTargeting, UnknownSourceTemplateFallsBackToOwnDefinitions)
{
    MeshTemplate mesh;
    SetDefinitions(mesh, {"targeting-rifle-up"});
    mesh.SetHierarchy(0, MakeSkeleton({"Hips"}));
    // No template directory knows this path.
    ASSERT_TRUE(mesh.SetPropertyFromString("Animation source template", "Characters/Nobody"));
    ASSERT_STREQ("Characters/Nobody", mesh.GetAnimationSourceTemplate().c_str());
    mesh.BuildTargetingTables(true);
    EXPECT_EQ((std::vector<std::string>{"rifle"}), ModeNames(mesh));
}
