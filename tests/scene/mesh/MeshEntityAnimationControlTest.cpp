/*
 * Runs two looping animations on one skeletal mesh and checks that calls naming a node and an id
 * reach just the animations they should. The shared fixture starts Walk and then Wave on the root
 * node, so later lookups go by slot: 0 for Walk, 1 for Wave. Stops and setters go in through the
 * mesh entity and are read back from the animations held by its hierarchy instance. Tag operations
 * are compared as ordered text lists, and the closing queries cover meshes with and without a
 * skeleton. Palette results need Animate and then Sync before the rendering context shows them.
 */
#include "scene/animation/AnimationParams.h"
#include "scene/animation/BaseAnimation.h"
#include "scene/mesh/MeshAnimationTestKit.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

// Stopping and adjusting running animations by id, the animation tags, and
// the questions asked of a mesh entity's skeleton.

namespace
{
using meshanimkit::kBoneHead;
using meshanimkit::kRootNode;

// Ids are chosen by the caller. They must differ from each other and from -1, which the calls
// below take as "every animation of the node".
constexpr i32 kWalkId = 1;
constexpr i32 kWaveId = 2;

class MeshAnimationControl : public meshanimkit::MeshAnimationScene
{
protected:
    // Walk (id 1) and Wave (id 2) running side by side on the root node.
    MeshEntity* PlaceWalkingAndWaving()
    {
        // One params object serves both starts, with only the id changed in between, so the two
        // animations share their loop flag and coexist mask. The final count of 2 proves that Wave
        // joined Walk instead of replacing it.
        MeshEntity* mesh = PlaceSkeletal();
        AnimationParams params;
        params.Flags = ANIMFLAG_LOOP;
        params.CoexistMask = 0x1;
        params.Id = kWalkId;
        EXPECT_TRUE(mesh->StartAnimation("root", "Walk", &params));
        params.Id = kWaveId;
        EXPECT_TRUE(mesh->StartAnimation("root", "Wave", &params));
        EXPECT_EQ(mesh->GetHierarchyInstance()->GetNodeAnimationCount(kRootNode), 2);
        return mesh;
    }
    // Slots follow the order of the starts in PlaceWalkingAndWaving. Swapping those starts would
    // silently swap what Walk() and Wave() return.
    static BaseAnimation* Walk(MeshEntity* mesh)
    {
        return mesh->GetHierarchyInstance()->GetNodeAnimation(kRootNode, 0);
    }
    static BaseAnimation* Wave(MeshEntity* mesh)
    {
        return mesh->GetHierarchyInstance()->GetNodeAnimation(kRootNode, 1);
    }
};

TEST_F(MeshAnimationControl, StopByIdFinishesOnlyThatAnimationAndMinusOneEveryOne)
{
    MeshEntity* mesh = PlaceWalkingAndWaving();
    mesh->StopAnimation("legs", kWaveId, 0.2f); // unknown node: nothing
    EXPECT_FALSE(Wave(mesh)->IsFinishing());
    mesh->StopAnimation("root", kWaveId, 0.2f);
    // Must be checked before the stop with -1 below, which makes Walk finish as well.
    EXPECT_FALSE(Walk(mesh)->IsFinishing());
    EXPECT_TRUE(Wave(mesh)->IsFinishing());
    mesh->StopAnimation("root", -1, 0.2f);
    EXPECT_TRUE(Walk(mesh)->IsFinishing());

    // Needs a new mesh, because both animations of the first one are already finishing. Even with
    // a time of 0 the stopped animations stay in their slots right after the call, so Walk() and
    // Wave() can still read them.
    MeshEntity* other = PlaceWalkingAndWaving();
    other->StopAllAnimations("root", 0.0f);
    EXPECT_TRUE(Walk(other)->IsFinishing());
    EXPECT_TRUE(Wave(other)->IsFinishing());
}

// One setter under test, with its new value fixed inside the lambda. Reading every result back as
// a float lets progress, speed and flag bits share the same comparisons.
struct SetterCase
{
    const char* label;
    // Takes the node name and the id, and returns whether the setter found an animation to change.
    std::function<bool(MeshEntity*, const char*, i32)> apply;
    std::function<float(const AnimationParams&)> read;
    // The value after PlaceWalkingAndWaving with no setter applied, so it has to follow the
    // parameter defaults and the flags set there: -1 for progress means no override.
    float untouched;
    float changed;
};

TEST_F(MeshAnimationControl, SettersAddressOneIdOrEveryAnimationOfTheNode)
{
    const SetterCase cases[] = {
        {"progress",
         [](MeshEntity* m, const char* n, i32 id) { return m->SetAnimationProgress(n, id, 0.5f); },
         [](const AnimationParams& p) { return p.OverrideProgress; }, -1.0f, 0.5f},
        {"speed",
         [](MeshEntity* m, const char* n, i32 id) { return m->SetAnimationSpeedMultiplier(n, id, 3.0f); },
         [](const AnimationParams& p) { return p.SpeedMultiplier; }, 1.0f, 3.0f},
        {"time flags",
         [](MeshEntity* m, const char* n, i32 id)
         { return m->SetAnimationTimeFlags(n, id, ANIMFLAG_SYSTEMTIME); },
         [](const AnimationParams& p) { return static_cast<float>(AnimationParams::ClockBits(p.Flags)); },
         0.0f, static_cast<float>(ANIMFLAG_SYSTEMTIME)},
        {"reverse", [](MeshEntity* m, const char* n, i32 id) { return m->ReverseAnimation(n, id); },
         [](const AnimationParams& p) { return (p.Flags & ANIMFLAG_BACKWARDS) != 0 ? 1.0f : 0.0f; }, 0.0f,
         1.0f},
    };
    for (const SetterCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        // Each case gets its own mesh, as the setters leave their change behind in the parameters.
        MeshEntity* mesh = PlaceWalkingAndWaving();
        // The -1 covers every animation only within the named node: an unknown node still answers
        // false and Walk keeps its value.
        EXPECT_FALSE(c.apply(mesh, "legs", -1));
        EXPECT_FLOAT_EQ(c.read(Walk(mesh)->GetParams()), c.untouched);

        EXPECT_TRUE(c.apply(mesh, "root", kWaveId));
        EXPECT_FLOAT_EQ(c.read(Walk(mesh)->GetParams()), c.untouched);
        EXPECT_FLOAT_EQ(c.read(Wave(mesh)->GetParams()), c.changed);

        // Wave on the first mesh is already changed and could not show that -1 reached it, so a
        // second, untouched pair is used.
        MeshEntity* every = PlaceWalkingAndWaving();
        EXPECT_TRUE(c.apply(every, "root", -1));
        EXPECT_FLOAT_EQ(c.read(Walk(every)->GetParams()), c.changed);
        EXPECT_FLOAT_EQ(c.read(Wave(every)->GetParams()), c.changed);
    }
}

TEST_F(MeshAnimationControl, ProgressPinnedForEveryAnimationHoldsAfterEvaluation)
{
    MeshEntity* mesh = PlaceWalkingAndWaving();
    ASSERT_TRUE(mesh->SetAnimationProgress("root", -1, 0.4f));
    // Time has to move for the check to mean anything. Walk lasts two seconds, so a quarter second
    // of normal playback would give at most 0.125, well away from the pinned 0.4.
    Step(0.25f);
    mesh->Animate();
    EXPECT_NEAR(mesh->GetAnimationProgress(kWalkId), 0.4f, 1e-4f);
    EXPECT_NEAR(mesh->GetAnimationProgress(kWaveId), 0.4f, 1e-4f);
}

TEST_F(MeshAnimationControl, TargetingAnglesReachTheInstance)
{
    MeshEntity* mesh = PlaceSkeletal();
    // The two angles differ in size and sign, so swapping horizontal and vertical would fail the
    // test.
    mesh->SetTargetingAngles(30.0f, -10.0f);
    EXPECT_FLOAT_EQ(mesh->GetHierarchyInstance()->GetHorizontalTargetingAngle(), 30.0f);
    EXPECT_FLOAT_EQ(mesh->GetHierarchyInstance()->GetVerticalTargetingAngle(), -10.0f);
}

// ---- Tags ----

std::vector<std::string> TagTexts(const MeshEntity* mesh)
{
    // Copied into a plain vector so that order and duplicates both count in the comparison.
    std::vector<std::string> texts;
    for (const NameString& tag : mesh->GetAnimationTags())
        texts.emplace_back(tag.c_str());
    return texts;
}

// Replaces the tags of a mesh with the given list. AddAnimationTag skips a tag that is already
// there, so a list with repeats would shrink: duplicates can only be built through
// AddAnimationTagsFrom with false.
void SetTags(MeshEntity* mesh, std::initializer_list<const char*> tags)
{
    mesh->ResetAnimationTags();
    for (const char* tag : tags)
        mesh->AddAnimationTag(NameString(tag));
}

// One tag operation: both meshes get their starting tags, the operation runs, and the tags of the
// first mesh are compared.
struct TagCase
{
    const char* label;
    // An initializer_list only points at its elements. They live as long as the array of cases
    // that is brace-initialised with them, so a TagCase must not be copied out to outlive that
    // array.
    std::initializer_list<const char*> start;
    std::initializer_list<const char*> other;
    std::function<void(MeshEntity*, MeshEntity*)> operation;
    std::vector<std::string> expected;
};

TEST_F(MeshAnimationControl, TagOperations)
{
    const TagCase cases[] = {
        {"add present",
         {"x", "y"},
         {},
         [](MeshEntity* m, MeshEntity*) { m->AddAnimationTag(NameString("x")); },
         {"x", "y"}},
        {"add empty", {"x"}, {}, [](MeshEntity* m, MeshEntity*) { m->AddAnimationTag(NameString()); }, {"x"}},
        {"add new",
         {"x"},
         {},
         [](MeshEntity* m, MeshEntity*) { m->AddAnimationTag(NameString("z")); },
         {"x", "z"}},
        {"remove keeps order",
         {"x", "y", "z"},
         {},
         [](MeshEntity* m, MeshEntity*) { m->RemoveAnimationTag(NameString("y")); },
         {"x", "z"}},
        {"add from, skipping",
         {"x", "y"},
         {"y", "z"},
         [](MeshEntity* m, MeshEntity* o) { m->AddAnimationTagsFrom(o, true); },
         {"x", "y", "z"}},
        {"add from, keeping duplicates",
         {"x", "y"},
         {"y", "z"},
         [](MeshEntity* m, MeshEntity* o) { m->AddAnimationTagsFrom(o, false); },
         {"x", "y", "y", "z"}},
        {"remove from takes duplicates",
         {"x", "y"},
         {"y", "z"},
         [](MeshEntity* m, MeshEntity* o)
         {
             // Adding without skipping gives x, y, y, z. Removing y and z must then take both
             // copies of y, which leaves x alone.
             m->AddAnimationTagsFrom(o, false);
             m->RemoveAnimationTagsFrom(o);
         },
         {"x"}},
        {"remove from itself",
         {"x", "y"},
         {},
         [](MeshEntity* m, MeshEntity*) { m->RemoveAnimationTagsFrom(m); },
         {}},
        {"reset without base tags",
         {"x", "y"},
         {},
         [](MeshEntity* m, MeshEntity*) { m->ResetAnimationTags(); },
         {}},
    };
    MeshTemplate* meshTemplate = MakeSkeletalTemplate();
    MeshEntity* mesh = PlaceSkeletal(meshTemplate);
    MeshEntity* other = PlaceSkeletal(meshTemplate);
    // The two meshes are reused, so SetTags has to run for both at the start of each case to wipe
    // what the previous one left.
    for (const TagCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        SetTags(mesh, c.start);
        SetTags(other, c.other);
        c.operation(mesh, other);
        EXPECT_EQ(TagTexts(mesh), c.expected);
    }
    SetTags(mesh, {"x"});
    EXPECT_TRUE(mesh->HasAnimationTag(NameString("x")));
    EXPECT_FALSE(mesh->HasAnimationTag(NameString("y")));
    EXPECT_FALSE(mesh->HasAnimationTag(NameString()));
}

// ---- Queries ----

TEST_F(MeshAnimationControl, AnimatePostsThePaletteToTheRenderingContext)
{
    MeshEntity* mesh = PlaceSkeletal();
    ASSERT_NE(ContextOf(mesh), nullptr);
    Sync();
    // Placing a mesh posts no bones by itself, so the size stays 0 until the first Animate.
    EXPECT_EQ(ContextOf(mesh)->GetBoneMatrices().Size(), 0);
    mesh->Animate();
    Sync();
    EXPECT_EQ(ContextOf(mesh)->GetBoneMatrices().Size(), meshanimkit::kBoneCount);
}

TEST_F(MeshAnimationControl, BoneQueriesFollowTheSkeletonAndTheWorld)
{
    MeshEntity* mesh = PlaceSkeletal(nullptr, Vector(5.0f, 0.0f, -2.0f, 1.0f));
    EXPECT_EQ(mesh->GetHierarchySubobjectIndex("Arm"), meshanimkit::kBoneArm);
    EXPECT_EQ(mesh->GetHierarchySubobjectIndex("Tail"), -1);

    // Head sits two units above the root in the bind pose.
    Matrix bind;
    mesh->GetTemplateHierarchyPosition(kBoneHead, bind);
    EXPECT_FLOAT_EQ(bind.rows[3].y, 2.0f);
    // Bone 99 does not exist. The matrix still holds the head's position from the call before, so
    // reading identity proves that it was overwritten and not left alone.
    mesh->GetTemplateHierarchyPosition(99, bind);
    EXPECT_TRUE(bind.Equals(Matrix::ONE));

    ASSERT_TRUE(mesh->StartAnimation("root", "Idle", nullptr));
    Step(0.1f);
    // Idle keeps the head at its bind height, so the local height is again 2. The entity is moved
    // but not turned, which makes the world position (0 + 5, 2 + 0, 0 - 2).
    const Matrix local = mesh->GetLocalHierarchyPosition(kBoneHead);
    EXPECT_FLOAT_EQ(local.rows[3].y, 2.0f);
    Vector global;
    mesh->GetGlobalHierarchyPositionVector(kBoneHead, global);
    EXPECT_FLOAT_EQ(global.x, 5.0f);
    EXPECT_FLOAT_EQ(global.y, 2.0f);
    EXPECT_FLOAT_EQ(global.z, -2.0f);
}

TEST_F(MeshAnimationControl, AnimationQueries)
{
    MeshTemplate* meshTemplate = MakeSkeletalTemplate();
    // Index 1 is Walk, so the user data shows up for Walk below while Idle stays at 0.
    meshTemplate->GetAnimations()[1].m_defaultPreset.m_userData = MeshTemplateAnimationPreset::kUserData01;
    MeshEntity* mesh = PlaceSkeletal(meshTemplate);
    EXPECT_EQ(mesh->FindAnimationIndex("Wave", nullptr), 2);
    EXPECT_EQ(mesh->GetAnimationUserData("Walk", nullptr), 1u);
    EXPECT_EQ(mesh->GetAnimationUserData("Idle", nullptr), 0u);
    EXPECT_EQ(mesh->GetTargetingModeIndex("aim"), -1);
    EXPECT_EQ(mesh->GetAnimationDrivenMovementSpeed(), 0.0f);

    // An id that is not running answers -1, which cannot be mistaken for a real progress of 0.
    EXPECT_EQ(mesh->GetAnimationProgress(kWalkId), -1.0f);
    AnimationParams params;
    params.Id = kWalkId;
    params.Flags = ANIMFLAG_LOOP;
    ASSERT_TRUE(mesh->StartAnimation("root", "Walk", &params));
    // The last argument is a mask on the returned bits. An id or node without a match gives 0 even
    // when the mask lets every bit through.
    EXPECT_EQ(mesh->GetAnimationStateBits("root", kWalkId, BaseAnimation::kStateAttached),
              BaseAnimation::kStateAttached);
    EXPECT_EQ(mesh->GetAnimationStateBits("root", kWaveId, BaseAnimation::kStateAttached), 0u);
    EXPECT_EQ(mesh->GetAnimationStateBits("legs", kWalkId, ~0u), 0u);
    // Evaluates once with no time passed, so the half second that follows is all the elapsed time:
    // 0.5 of Walk's 2 seconds is 0.25.
    Step(0.0f);
    mesh->Animate();
    Step(0.5f);
    mesh->Animate();
    EXPECT_NEAR(mesh->GetAnimationProgress(kWalkId), 0.25f, 1e-4f);
}

TEST_F(MeshAnimationControl, WithoutSkeletonQueriesAnswerTheirEmptyValues)
{
    MeshEntity* mesh =
        Place(MakeTemplate(meshtest::MakeMeshData({"Default"}), "Flat"), Vector(3.0f, 0.0f, 0.0f, 1.0f));
    ASSERT_EQ(mesh->GetHierarchyInstance(), nullptr);
    EXPECT_EQ(mesh->GetHierarchySubobjectIndex("Root"), -1);
    EXPECT_TRUE(mesh->GetLocalHierarchyPosition(0).Equals(Matrix::ONE));
    Matrix global;
    mesh->GetGlobalHierarchyPosition(0, global);
    // Without bones the local matrix is identity, so the global one falls back to the entity's own
    // world matrix.
    EXPECT_TRUE(global.Equals(mesh->GetGlobalLocationMatrix()));
    // Asks as widely as possible, with every id and every bit, so the empty answers come from the
    // absent skeleton and not from a failed match.
    EXPECT_EQ(mesh->GetAnimationProgress(-1), -1.0f);
    EXPECT_EQ(mesh->GetAnimationStateBits("root", -1, ~0u), 0u);
    EXPECT_EQ(mesh->GetAnimationDrivenMovementSpeed(), 0.0f);
}
} // namespace
