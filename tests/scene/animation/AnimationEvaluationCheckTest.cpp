#include "AnimationClockTestKit.h"
#include "support/SourcePaths.h"
#include "ReferenceAnimationKit.h"
#include "SkeletonConversion.h"
#include "scene/animation/MeshEvaluationWorkspace.h"
#include "scene/animation/MeshHierarchy.h"
#include "scene/animation/MeshHierarchyInstance.h"
#include "scene/animation/XSIAnimation.h"
#include "support/ReferenceAnimationEvaluator.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// The runtime (keyframe animations blended by the hierarchy instance) plays
// the project's civilian and must give the skinning palette of the plain
// reference evaluator, step after step, through loop wraps, one-shot ends,
// backward play, fade-ins and blends on the root and a child node.

using namespace testsupport;

namespace
{
constexpr float kStep = 1.0f / 32.0f;
constexpr int kSteps = 300;
constexpr float kTolerance = 1e-5f;
constexpr float kHierarchyTranslationScale = 0.75f;

std::string ReadSource(const std::string& pathInData)
{
    std::ifstream file(std::string(testsupport::DataSourceDir()) + "/" + pathInData, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The civilian as the data build reads it: its skeleton with the template's
// animation tree, and the length ("Time") of each animation file it names.
struct CivilianSource
{
    MeshHierarchy hierarchy;
    std::map<std::string, float> lengths;
};

const char* PropValue(const TiXmlElement& properties, const char* name)
{
    for (const TiXmlElement* prop = properties.FirstChildElement("Prop"); prop != nullptr;
         prop = prop->NextSiblingElement("Prop"))
    {
        const char* propName = prop->Attribute("Name");
        if (propName != nullptr && std::string(propName) == name)
            return prop->Attribute("Value");
    }
    return nullptr;
}

void CollectTemplate(const TiXmlElement& element, std::string& tree, std::map<std::string, float>& lengths)
{
    const char* className = element.Attribute("ClassName");
    if (element.ValueStr() == "Properties" && className != nullptr)
    {
        const std::string kind = className;
        if (kind == "MeshTemplate" && PropValue(element, "Animation tree definition") != nullptr)
            tree = PropValue(element, "Animation tree definition");
        const char* file = PropValue(element, "File name");
        const char* time = PropValue(element, "Time");
        if (kind == "MeshTemplateAnimationPreset" && file != nullptr && time != nullptr)
            lengths[file] = std::stof(time);
    }
    for (const TiXmlElement* child = element.FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement())
        CollectTemplate(*child, tree, lengths);
}

void LoadCivilian(CivilianSource& civilian)
{
    std::string error;
    ASSERT_TRUE(databuild::ReadSkeletonSource(ReadSource("templates/Characters/Civilian.skeleton"),
                                              "Civilian.skeleton", civilian.hierarchy, error))
        << error;
    TiXmlDocument document;
    document.Parse(ReadSource("templates/Characters/Civilian.template").c_str());
    ASSERT_FALSE(document.Error()) << document.ErrorDesc();
    std::string tree;
    for (const TiXmlElement* root = document.FirstChildElement(); root != nullptr;
         root = root->NextSiblingElement())
        CollectTemplate(*root, tree, civilian.lengths);
    civilian.hierarchy.ParseAnimationTree(tree.c_str(), "Characters/Civilian");
    ASSERT_EQ(6u, civilian.hierarchy.GetTreeNodeCount()) << "root, UpperBody, Head, RightArm and both legs";
}

// One animation file, for the runtime and for the reference.
struct Clip
{
    Clip(const char* name, const std::string& table)
        : resource(referencekit::ResourceFromKeyTable(name, table)), reference(resource->GetAnimationData())
    {
    }
    std::unique_ptr<ResourceAnimation> resource;
    ReferenceClip reference;
};

// How one animation plays, said once for both sides.
struct Play
{
    const char* node;
    const Clip* clip;
    float length;
    float trimmed = 0.0f;
    bool loop = false;
    bool backwards = false;
    float speed = 1.0f;
    float startProgress = 0.0f;
    float weightMultiplier = 1.0f;
};

// Starts every animation on a fresh instance and the reference, then steps
// both; answers the steps compared (kSteps unless one failed).
int PlayAndCompare(const MeshHierarchy& hierarchy, const std::vector<Play>& plays)
{
    TestAnimationClocks clocks;
    MeshHierarchyInstance instance(hierarchy.GetPaletteCount(), hierarchy.GetTreeNodeCount(), nullptr);
    ReferenceEvaluator reference(hierarchy, 1.0f, kHierarchyTranslationScale);
    for (const Play& play : plays)
    {
        AnimationParams params;
        params.Flags = (play.loop ? ANIMFLAG_LOOP : 0u) | (play.backwards ? ANIMFLAG_BACKWARDS : 0u);
        // One shared bit: every start keeps the others running.
        params.CoexistMask = 1;
        params.SpeedMultiplier = play.speed;
        params.StartProgress = play.startProgress;
        params.WeightMultiplier = play.weightMultiplier;
        auto* animation = new XSIAnimation(params, play.clip->resource.get(), play.length, 0.0f, nullptr, 0,
                                           {}, play.trimmed, 0.0f);
        if (!instance.StartAnimation(hierarchy, NameString(play.node), animation, 1.0f,
                                     kHierarchyTranslationScale))
        {
            delete animation;
            ADD_FAILURE() << "no tree node " << play.node;
            return 0;
        }
        ReferencePlayback playback;
        playback.clip = &play.clip->reference;
        playback.treeNode = hierarchy.FindTreeNode(NameString(play.node));
        playback.length = play.length;
        playback.trimmedTime = play.trimmed;
        playback.loop = play.loop;
        playback.backwards = play.backwards;
        playback.speed = play.speed;
        playback.startProgress = play.startProgress;
        playback.attackTime = params.AttackTime;
        playback.weightMultiplier = play.weightMultiplier;
        reference.Add(playback);
    }

    const u32 floats = hierarchy.GetPaletteCount() * 12;
    for (int step = 1; step <= kSteps; ++step)
    {
        clocks.TickAll(kStep);
        instance.Evaluate(MeshEvaluationWorkspace::Get(), hierarchy, kHierarchyTranslationScale, nullptr);
        reference.Evaluate(step * static_cast<double>(kStep));
        const float* ours = instance.GetSkinningMatrices();
        const std::vector<float>& expected = reference.GetPalette();
        if (ours == nullptr || instance.GetPaletteCount() * 12 != expected.size())
        {
            ADD_FAILURE() << "palette of " << instance.GetPaletteCount() << " entries";
            return step - 1;
        }
        for (u32 i = 0; i < floats; ++i)
        {
            if (std::fabs(ours[i] - expected[i]) > kTolerance)
            {
                ADD_FAILURE() << "step " << step << ", palette entry " << i / 12 << ", row " << i % 12 / 4
                              << ", column " << i % 4 << ": " << ours[i] << " against " << expected[i];
                return step - 1;
            }
        }
    }
    return kSteps;
}

// "rotation t x y z w" for a turn of `degrees` about a unit axis.
std::string Rotation(float time, float ax, float ay, float az, float degrees)
{
    const float half = degrees * 3.14159265f / 360.0f;
    const float s = std::sin(half);
    std::ostringstream line;
    line.precision(9);
    line << "rotation " << time << " " << ax * s << " " << ay * s << " " << az * s << " " << std::cos(half)
         << "\n";
    return line.str();
}
} // namespace

TEST(AnimationEvaluationCheck, CivilianMatchesTheReferenceThroughLoopsAndOneShots)
{
    CivilianSource civilian;
    ASSERT_NO_FATAL_FAILURE(LoadCivilian(civilian));
    const Clip walk("Civilian_Walk", ReadSource("animations/Civilian_Walk.keys"));
    const Clip idle("Civilian_Idle", ReadSource("animations/Civilian_Idle.keys"));
    const float walkLength = civilian.lengths["Civilian_Walk"];
    const float idleLength = civilian.lengths["Civilian_Idle"];
    ASSERT_GT(walkLength, 0.0f);
    ASSERT_GT(idleLength, 0.0f);

    // On the root: the walk loops with three frames trimmed (eight wraps in
    // the run) under a one-shot idle that ends after two seconds. On the
    // upper body: the idle loops backwards from 30 % (three wraps). The walk
    // starts at 10 % so that no step lands on a wrap itself: a trimmed loop
    // jumps there, and the side a position exactly on it falls to depends on
    // the last bit of its sum.
    Play walking{"root", &walk, walkLength};
    walking.trimmed = XSIAnimation::TrimmedTimeOf(3);
    walking.loop = true;
    walking.startProgress = 0.1f;
    walking.weightMultiplier = 0.7f;
    Play breathing{"root", &idle, idleLength};
    breathing.speed = 1.5f;
    breathing.weightMultiplier = 0.5f;
    Play upper{"UpperBody", &idle, idleLength};
    upper.loop = true;
    upper.backwards = true;
    upper.speed = 1.25f;
    upper.startProgress = 0.3f;
    upper.weightMultiplier = 0.6f;
    EXPECT_EQ(kSteps, PlayAndCompare(civilian.hierarchy, {walking, breathing, upper}));
}

TEST(AnimationEvaluationCheck, KeysInsideTheLoopInterpolateAcrossTheSeamAsTheReference)
{
    CivilianSource civilian;
    ASSERT_NO_FATAL_FAILURE(LoadCivilian(civilian));
    // Keys that neither start at 0 nor end at 1: a looping play spends part
    // of every cycle between the last key and the first, a one-shot holds
    // its first and last keys; positions and scales ride along.
    const Clip seam("Seam", "track Spine\n" + Rotation(0.15f, 1, 0, 0, 12) + Rotation(0.55f, 0, 1, 0, -20) +
                                Rotation(0.8f, 0, 0, 1, 15) + "track Head\nposition 0.1 0 0.02 0\n" +
                                "position 0.7 0.01 -0.03 0.02\n" + Rotation(0.4f, 0, 1, 0, 30) +
                                "track Chest\nscale 0.2 1 1 1\nscale 0.9 1.1 0.95 1.05\n" +
                                "track LeftShin\n" + Rotation(0.3f, 1, 0, 0, -35) +
                                Rotation(0.6f, 1, 0, 0, -5));
    const Clip walk("Civilian_Walk", ReadSource("animations/Civilian_Walk.keys"));

    Play looping{"root", &seam, 0.8f};
    looping.loop = true;
    Play backward{"root", &walk, civilian.lengths["Civilian_Walk"]};
    backward.backwards = true;
    backward.speed = 0.5f;
    backward.weightMultiplier = 0.4f;
    Play head{"Head", &seam, 2.5f};
    head.weightMultiplier = 0.8f;
    EXPECT_EQ(kSteps, PlayAndCompare(civilian.hierarchy, {looping, backward, head}));
}
