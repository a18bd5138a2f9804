#pragma once
#include "resources/ResourceAnimation.h"
#include "scene/animation/AnimationClockTestKit.h"
#include "scene/animation/MeshEvaluationWorkspace.h"
#include "scene/animation/MeshHierarchy.h"
#include "scene/animation/MeshHierarchyInstance.h"
#include "scene/animation/ReferenceAnimationKit.h"
#include "scene/mesh/MeshEntityScene.h"
#include "scene/templates/MeshTemplate.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// Mesh entities with a skeleton and animations, all made in memory, on
// clocks the test ticks itself.
//
// The skeleton has four bones: "Root" (no parent), "Spine" (child of Root),
// "Head" and "Arm" (both children of Spine); bind matrices move each bone one
// unit up from its parent, and every bone skins one palette entry. The
// animation tree has node 0 "root" (every bone) and node 1 "upper" (Spine,
// Head and Arm).
//
// The default animations (slots in this order, names sorted as templates
// store them):
//   0 "Idle": 1 s, holds every bone at its bind pose;
//   1 "Walk": 2 s, movement speed 1.5, turns Spine a quarter turn about Y
//             over the animation;
//   2 "Wave": 0.5 s, moves Arm up by 1 over the animation.
// Each preset carries a loaded animation resource the fixture owns.
namespace meshanimkit
{
inline constexpr const char* kTreeDefinition = "<Node Name=\"upper\" Bone=\"Spine\"/>";
inline constexpr i32 kRootNode = 0;
inline constexpr i32 kUpperNode = 1;
inline constexpr i32 kBoneRoot = 0;
inline constexpr i32 kBoneSpine = 1;
inline constexpr i32 kBoneHead = 2;
inline constexpr i32 kBoneArm = 3;
inline constexpr i32 kBoneCount = 4;

// One animation definition: its default preset's name and timing, and the
// key table (the data build's text) its resource is converted from; an empty
// table leaves the preset without a resource.
struct AnimationRecipe
{
    const char* name;
    float length = 1.0f;
    std::string keyTable;
    float movementSpeed = 0.0f;
};

inline std::vector<AnimationRecipe> DefaultAnimations()
{
    return {
        {"Idle", 1.0f, "track Root\nrotation 0 0 0 0 1\n", 0.0f},
        {"Walk", 2.0f, "track Spine\nrotation 0 0 0 0 1\nrotation 1 0 0.7071068 0 0.7071068\n", 1.5f},
        {"Wave", 0.5f, "track Arm\nposition 0 0 0 0\nposition 1 0 1 0\n", 0.0f},
    };
}

// The four-bone skeleton described above.
inline MeshHierarchy* MakeSkeleton()
{
    const char* names[kBoneCount] = {"Root", "Spine", "Head", "Arm"};
    const u8 parents[kBoneCount] = {MeshBone::kNoParent, 0, 1, 1};
    std::vector<MeshBone> bones(kBoneCount);
    std::vector<Matrix> binds(kBoneCount, Matrix::ONE);
    std::vector<Matrix> palette(kBoneCount, Matrix::ONE);
    for (i32 i = 0; i < kBoneCount; ++i)
    {
        bones[i].name.Set(names[i]);
        bones[i].parent = parents[i];
        bones[i].paletteIndex = static_cast<i8>(i);
        if (i > 0)
            binds[i].LoadTranslation(0.0f, 1.0f, 0.0f);
    }
    auto* hierarchy = new MeshHierarchy;
    EXPECT_TRUE(hierarchy->SetSkeleton(bones.data(), binds.data(), kBoneCount, palette.data(), kBoneCount));
    return hierarchy;
}

// A mesh scene whose templates may carry the skeleton and animations above.
// Animations run on the fixture's clocks: Step(seconds) is one frame.
class MeshAnimationScene : public meshtest::MeshScene
{
protected:
    void TearDown() override
    {
        meshtest::MeshScene::TearDown();
        // The templates' presets hold references on the clips: templates go
        // first.
        Templates.clear();
        Clips.clear();
    }

    // A template with mesh data (shader preset "Default"), the skeleton and
    // tree above and `animations`; its animation index space is computed.
    MeshTemplate* MakeSkeletalTemplate(const char* name = "Skeletal",
                                       const std::vector<AnimationRecipe>& animations = DefaultAnimations())
    {
        MeshTemplate* meshTemplate = MakeTemplate(meshtest::MakeMeshData({"Default"}), name);
        DynarraySafe<MeshTemplateAnimationDefinition>& definitions = meshTemplate->GetAnimations();
        EXPECT_TRUE(definitions.SetSize(static_cast<i32>(animations.size())));
        for (size_t i = 0; i < animations.size(); ++i)
        {
            MeshTemplateAnimationPreset& preset = definitions[static_cast<i32>(i)].m_defaultPreset;
            preset.m_name.Set(animations[i].name);
            preset.m_fileName.Set(animations[i].name);
            preset.m_time = animations[i].length;
            preset.m_movementSpeed = animations[i].movementSpeed;
            if (!animations[i].keyTable.empty())
                preset.AdoptAnimationResource(MakeClip(animations[i].name, animations[i].keyTable));
        }
        meshTemplate->SetHierarchy(0, MakeSkeleton());
        EXPECT_TRUE(meshTemplate->SetPropertyFromString("Animation tree definition", kTreeDefinition));
        // Parses the tree and numbers the animations.
        meshTemplate->OnPropertyChanged("Animation tree definition");
        return meshTemplate;
    }

    // A mesh entity of a new skeletal template (or of `meshTemplate`).
    MeshEntity* PlaceSkeletal(MeshTemplate* meshTemplate = nullptr,
                              const Vector& position = Vector(0.0f, 0.0f, 0.0f, 1.0f))
    {
        MeshEntity* mesh = Place(meshTemplate != nullptr ? meshTemplate : MakeSkeletalTemplate(), position);
        EXPECT_NE(mesh, nullptr);
        if (mesh != nullptr)
        {
            EXPECT_NE(mesh->GetHierarchyInstance(), nullptr) << "a skeletal mesh has its instance";
        }
        return mesh;
    }

    // A loaded clip owned by the fixture, with one reference for the caller
    // to hand on (AdoptAnimationResource).
    ResourceAnimation* MakeClip(const char* name, const std::string& keyTable)
    {
        Clips.push_back(referencekit::ResourceFromKeyTable(name, keyTable));
        Clips.back()->AddRef();
        return Clips.back().get();
    }

    // One frame of `seconds` on every animation clock.
    void Step(float seconds) { Clocks.TickAll(seconds); }

    // Evaluates the mesh's skeleton now (once per frame, as the instance
    // allows), placing its mounted entities; nothing without an instance.
    static void Evaluate(MeshEntity* mesh)
    {
        MeshHierarchyInstance* instance = mesh->GetHierarchyInstance();
        const MeshHierarchy* hierarchy = mesh->GetHierarchy();
        if (instance == nullptr || hierarchy == nullptr)
            return;
        const MeshTemplate* meshTemplate = mesh->GetMeshTemplate();
        instance->Evaluate(MeshEvaluationWorkspace::Get(), *hierarchy,
                           meshTemplate->GetHierarchyTranslationScale(), nullptr);
    }

    // Model-space matrix of `bone`, evaluating first; identity without an
    // instance.
    static Matrix BoneModel(MeshEntity* mesh, i32 bone)
    {
        MeshHierarchyInstance* instance = mesh->GetHierarchyInstance();
        const MeshHierarchy* hierarchy = mesh->GetHierarchy();
        if (instance == nullptr || hierarchy == nullptr)
            return Matrix::ONE;
        return instance->GetBoneMatrix(MeshEvaluationWorkspace::Get(), bone, *hierarchy,
                                       mesh->GetMeshTemplate()->GetHierarchyTranslationScale());
    }

    TestAnimationClocks Clocks;
    std::vector<std::unique_ptr<ResourceAnimation>> Clips;
};
} // namespace meshanimkit
