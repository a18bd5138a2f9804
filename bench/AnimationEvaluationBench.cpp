// One frame of 300 animated characters: each a hierarchy instance of 60
// bones with two looping keyframe animations blended on its root node
// (updated, sampled from the quantised keys with per-channel cursors,
// blended, multiplied into model-space matrices and the skinning palette),
// against the plain reference evaluator on the same data (keys decoded up
// front, every channel searched from its first key, every bone gathering its
// blend). "speedup" is the reference's time over the runtime's; the
// "*_ns_per_bone" counters give each side's time per bone per frame.
// Goal: a speedup of at least 3.
#include "BenchRatio.h"
#include "core/clock/GameTimer.h"
#include "filesystem/checksum/LittleEndian.h"
#include "resources/ResourceAnimation.h"
#include "scene/animation/AnimationClocks.h"
#include "scene/animation/AnimationParams.h"
#include "scene/animation/MeshEvaluationWorkspace.h"
#include "scene/animation/MeshHierarchy.h"
#include "scene/animation/MeshHierarchyInstance.h"
#include "scene/animation/XSIAnimation.h"
#include "support/ReferenceAnimationEvaluator.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr u32 kCharacters = 300;
constexpr u32 kBones = 60;
constexpr float kFrame = 1.0f / 60.0f;
// Keys per track: a character-sized animation.
constexpr u16 kRotations = 12;
constexpr u16 kPositions = 6;
constexpr u16 kScales = 1;

// The engine's classic generator, so the data is the same on every run.
class Lcg
{
public:
    explicit Lcg(u32 seed) : m_state(seed) {}
    i16 NextLane()
    {
        m_state = m_state * 214013u + 2531011u;
        return static_cast<i16>(((m_state >> 16) & 0x7FFF) * 2 - 32768);
    }

private:
    u32 m_state;
};

i16 TimeLane(u32 key, u32 count)
{
    const float s = 2.0f * static_cast<float>(key) / static_cast<float>(count - 1) - 1.0f;
    return static_cast<i16>(s < 0.0f ? std::lround(s * 32768.0f) : std::lround(s * 32767.0f));
}

void AppendBox(std::vector<u8>& body, float low, float high)
{
    for (const float value : {low, low, low, 0.0f, high, high, high, 1.0f})
        AppendLEFloat(body, value);
}

// The body (after the 16-byte header) of a version-4 animation file with one
// track per bone: rotations within about 60 degrees of the bind pose,
// offsets of a few centimetres, scales near one, each channel moving
// smoothly from key to key.
std::vector<u8> AnimationBody(u32 seed)
{
    std::vector<u8> body;
    AppendLE32(body, kBones);
    for (u32 bone = 0; bone < kBones; ++bone)
    {
        const std::string name = "Bone" + std::to_string(bone);
        AppendLE32(body, static_cast<u32>(name.size()));
        body.insert(body.end(), name.begin(), name.end());
        AppendLE16(body, kRotations);
        AppendLE16(body, kPositions);
        AppendLE16(body, kScales);
    }
    AppendLE32(body, kBones * (kRotations + kPositions + kScales));
    Lcg random(seed);
    for (u32 bone = 0; bone < kBones; ++bone)
    {
        for (const u16 count : {kRotations, kPositions, kScales})
        {
            // Each key moves a little from the one before, as captured
            // motion does, and the last repeats the first, so that loops
            // run on across their wrap.
            i16 first[3] = {};
            i16 previous[3] = {};
            for (u32 key = 0; key < count; ++key)
            {
                for (int lane = 0; lane < 3; ++lane)
                {
                    i16 value = random.NextLane();
                    if (key > 0)
                        value = static_cast<i16>(std::clamp(previous[lane] + value / 16, -32768, 32767));
                    if (key > 0 && key + 1 == count)
                        value = first[lane];
                    if (key == 0)
                        first[lane] = value;
                    previous[lane] = value;
                    AppendLE16(body, static_cast<u16>(value));
                }
                AppendLE16(body, static_cast<u16>(count > 1 ? TimeLane(key, count) : 0));
            }
        }
    }
    AppendBox(body, -0.5f, 0.5f);
    AppendBox(body, -0.05f, 0.05f);
    AppendBox(body, 0.9f, 1.1f);
    AppendLE32(body, 0);
    AppendLE32(body, 0);
    return body;
}

// A skeleton of 60 bones, each the child of bone (index - 1) / 2, every bone
// skinned; the palette holds the inverse bind poses. One tree node.
std::unique_ptr<MeshHierarchy> MakeSkeleton()
{
    std::vector<MeshBone> bones(kBones);
    std::vector<Matrix> bind(kBones);
    std::vector<Matrix> model(kBones);
    std::vector<Matrix> palette(kBones);
    for (u32 i = 0; i < kBones; ++i)
    {
        bones[i].name.Set(("Bone" + std::to_string(i)).c_str());
        bones[i].parent = i == 0 ? MeshBone::kNoParent : static_cast<u8>((i - 1) / 2);
        bones[i].paletteIndex = static_cast<i8>(i);
        bind[i].LoadComplexTransformation(Vector(0.02f * static_cast<float>(i % 3), 0.1f, 0.0f, 1.0f),
                                          Vector(0.0f, 7.0f * static_cast<float>(i), 0.0f, 1.0f),
                                          Vector(1.0f, 1.0f, 1.0f, 1.0f));
        if (i == 0)
            model[i] = bind[i];
        else
            model[i].Mul(model[bones[i].parent], bind[i]);
        palette[i].Inverse(model[i]);
    }
    auto hierarchy = std::make_unique<MeshHierarchy>();
    hierarchy->SetSkeleton(bones.data(), bind.data(), kBones, palette.data(), kBones);
    return hierarchy;
}

struct Animation
{
    std::unique_ptr<ResourceAnimation> resource;
    std::unique_ptr<testsupport::ReferenceClip> reference;
};

Animation MakeAnimation(const char* name, u32 seed)
{
    Animation animation;
    animation.resource = std::make_unique<ResourceAnimation>(name);
    const std::vector<u8> body = AnimationBody(seed);
    animation.resource->ReadBodyFromMemory(body.data(), static_cast<u32>(body.size()), 4);
    animation.reference =
        std::make_unique<testsupport::ReferenceClip>(animation.resource->GetAnimationData());
    return animation;
}

// Every character plays both animations with its own speed and phase.
struct Crowd
{
    GameTimer game;
    GameTimer system;
    ScopedAnimationClocks clocks{AnimationClockSet{&game, nullptr, nullptr, nullptr, &system}};
    std::unique_ptr<MeshHierarchy> hierarchy = MakeSkeleton();
    Animation walk = MakeAnimation("BenchWalk", 1);
    Animation look = MakeAnimation("BenchLook", 2);
    std::vector<std::unique_ptr<MeshHierarchyInstance>> instances;
    std::vector<std::unique_ptr<testsupport::ReferenceEvaluator>> references;
    double seconds = 0.0;

    Crowd()
    {
        const NameString root("root");
        for (u32 c = 0; c < kCharacters; ++c)
        {
            auto instance = std::make_unique<MeshHierarchyInstance>(kBones, 1, nullptr);
            auto reference = std::make_unique<testsupport::ReferenceEvaluator>(*hierarchy, 1.0f, 1.0f);
            const float phase = static_cast<float>(c) / kCharacters;
            const Animation* animations[2] = {&walk, &look};
            for (int a = 0; a < 2; ++a)
            {
                AnimationParams params;
                params.Flags = ANIMFLAG_LOOP;
                params.CoexistMask = 1;
                params.SpeedMultiplier = 0.8f + 0.4f * phase;
                params.StartProgress = a == 0 ? phase : 1.0f - phase;
                params.WeightMultiplier = a == 0 ? 0.6f : 0.4f;
                const float length = a == 0 ? 1.2f : 2.5f;
                auto* animation = new XSIAnimation(params, animations[a]->resource.get(), length, 0.0f,
                                                   nullptr, a, {}, 0.0f, 0.0f);
                if (!instance->StartAnimation(*hierarchy, root, animation, 1.0f, 1.0f))
                    delete animation;
                testsupport::ReferencePlayback playback;
                playback.clip = animations[a]->reference.get();
                playback.length = length;
                playback.loop = true;
                playback.speed = params.SpeedMultiplier;
                playback.startProgress = params.StartProgress;
                playback.attackTime = params.AttackTime;
                playback.weightMultiplier = params.WeightMultiplier;
                reference->Add(playback);
            }
            instances.push_back(std::move(instance));
            references.push_back(std::move(reference));
        }
    }

    void Tick()
    {
        game.Tick(kFrame);
        system.Tick(kFrame);
        seconds += kFrame;
    }
    void EvaluateRuntime()
    {
        for (auto& instance : instances)
            instance->Evaluate(MeshEvaluationWorkspace::Get(), *hierarchy, 1.0f, nullptr);
    }
    void EvaluateReference()
    {
        for (auto& reference : references)
            reference->Evaluate(seconds);
    }

    // The largest palette difference between the two sides this frame.
    float LargestDifference() const
    {
        float largest = 0.0f;
        for (u32 c = 0; c < kCharacters; ++c)
        {
            const float* ours = instances[c]->GetSkinningMatrices();
            const std::vector<float>& expected = references[c]->GetPalette();
            for (size_t i = 0; i < expected.size(); ++i)
                largest = std::fmax(largest, std::fabs(ours[i] - expected[i]));
        }
        return largest;
    }
};

void BM_AnimationEvaluationVsReference(benchmark::State& state)
{
    Crowd crowd;
    // Both sides must compute the same palettes, fade-ins included. The
    // runtime sums its position in floats frame by frame where the reference
    // computes it from the time played; on this deep skeleton the two part
    // by up to about 2e-5.
    for (int frame = 0; frame < 30; ++frame)
    {
        crowd.Tick();
        crowd.EvaluateRuntime();
        crowd.EvaluateReference();
        const float difference = crowd.LargestDifference();
        if (difference > 1e-4f)
        {
            state.SkipWithError(
                ("the runtime and the reference differ by " + std::to_string(difference)).c_str());
            return;
        }
    }
    InterleavedRatio ratio;
    ratio.Run(
        state, [&] { crowd.Tick(); }, [&] { crowd.EvaluateRuntime(); }, [&] { crowd.EvaluateReference(); });
    const double bonesPerFrame = static_cast<double>(kCharacters) * kBones;
    const double frames = static_cast<double>(state.iterations());
    state.counters["ours_ns_per_bone"] = state.counters["ours_ns"].value / frames / bonesPerFrame;
    state.counters["baseline_ns_per_bone"] = state.counters["baseline_ns"].value / frames / bonesPerFrame;
}
} // namespace

BENCHMARK(BM_AnimationEvaluationVsReference)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
