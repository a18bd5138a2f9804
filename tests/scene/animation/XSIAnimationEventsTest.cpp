#include "XSIAnimationTestKit.h"
#include "audio/SoundEntriesContainer.h"
#include "audio/SoundParamWrapper.h"
#include "scene/animation/XSIFrameCrossings.h"
#include "support/SoundCommandLog.h"
#include "support/SoundSourceTestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Frame events of the keyframe animation: which frames a step crosses, the
// item actions they apply, and the frame sounds played and followed in
// volume (checked on what reaches the sound thread).

using namespace xsitest;

namespace
{
// The sound thread's commands the code under test queued (the worker does
// not run in this program).
SoundCommandLog& XSIEventSoundCommands()
{
    static SoundCommandLog log;
    return log;
}

using Frame = MeshTemplateAnimationFrameData;

std::vector<i32> Crossed(const DynarraySafe<Frame>& frames, const XSIFrameStep& step)
{
    std::vector<i32> indices;
    VisitCrossedFrames(frames.Data, frames.Size(), step, [&](i32 index) { indices.push_back(index); });
    return indices;
}

const char* ActionName(u32 action)
{
    const char* const names[] = {"None", "Show", "Hide", "BreakLoop"};
    return action < 4 ? names[action] : "?";
}

std::string Describe(const NameString& item, u32 action)
{
    return std::string(ActionName(action)) + " " + item.c_str();
}

// Sounds at 0.25 and 0.75, an item frame between them.
DynarraySafe<Frame> StepFrames()
{
    return Frames({{0.25f, "Step"}, {0.5f, nullptr, "Gun", Frame::kItemActionShow}, {0.75f, "Scuff"}});
}

void AddStepEntry(const char* name, float volume)
{
    SoundEntryParams params;
    params.AddSound((std::string(name) + ".ogg").c_str());
    params.Volume = volume;
    params.RangeMin = 1.0f;
    params.RangeMax = 10.0f;
    params.True3D = true;
    SoundEntriesContainer::AddSoundEntry(name, params);
}

class XSIAnimationSounds : public ::testing::Test
{
protected:
    void SetUp() override { DefineStepSounds(); }
    void TearDown() override
    {
        SoundEntriesContainer::RemoveAllSoundEntries();
        XSIEventSoundCommands().Clear();
    }

    // Entries of volume 0.5 and 0.8; what was played before is forgotten.
    void DefineStepSounds()
    {
        SoundEntriesContainer::RemoveAllSoundEntries();
        AddStepEntry("Step", 0.5f);
        AddStepEntry("Scuff", 0.8f);
        sounds.HandleQueued();
        sounds.ClearPlays();
        XSIEventSoundCommands().Clear();
    }
    // The plays that reached the sound thread since the last definition.
    const std::vector<SourcePlay>& Plays()
    {
        sounds.HandleQueued();
        return sounds.Plays();
    }
    std::vector<std::string> PlayedEntries()
    {
        std::vector<std::string> names;
        for (const SourcePlay& play : Plays())
            names.push_back(play.EntryName);
        return names;
    }

    SoundSourceTestEngine sounds;
    MeshEntity owner;
};
} // namespace

TEST(XSIFrameCrossings, StepsCrossFramesByDirectionAndWrap)
{
    const DynarraySafe<Frame> frames = Frames({{0.0f}, {0.25f}, {0.5f}, {0.75f}, {1.0f}});
    struct Case
    {
        XSIFrameStep step;
        std::vector<i32> expected;
        bool wrapped;
    };
    const Case cases[] = {
        {{0.0f, 0.3f, false, false}, {0, 1}, false},  // a start at 0 includes 0
        {{0.25f, 0.5f, false, false}, {2}, false},    // open below, closed above
        {{0.5f, 0.5f, false, true}, {}, false},       // standing still
        {{0.0f, 0.0f, false, false}, {0}, false},     // standing at the start
        {{0.8f, 0.3f, false, true}, {4, 0, 1}, true}, // wrapped: the rest, then the start
        {{0.8f, 0.3f, false, false}, {}, false},      // a jump back without looping
        {{0.6f, 0.2f, true, false}, {2, 1}, false},   // backward, reverse order
        {{0.3f, 0.0f, true, false}, {1, 0}, false},   // reaching 0 includes 0
        {{0.2f, 0.8f, true, true}, {0, 4}, true},     // backward wrap
        {{0.2f, 0.8f, true, false}, {}, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.expected, Crossed(frames, c.step))
            << c.step.Previous << " -> " << c.step.Current << " backward " << c.step.Backward;
        EXPECT_EQ(c.wrapped, c.step.Wrapped()) << c.step.Previous << " -> " << c.step.Current;
    }
}

TEST(XSIFrameCrossings, ItemActionsReverseBackwardAndOnlyTakeItemsAwayWhileFinishing)
{
    const DynarraySafe<Frame> frames = Frames({
        {0.1f, nullptr, "Gun", Frame::kItemActionShow},
        {0.3f, nullptr, "Gun", Frame::kItemActionHide},
        {0.5f, nullptr, "Gun", Frame::kItemActionBreakLoop},
        {0.6f, "Step", "Gun", Frame::kItemActionNone},    // no action
        {0.7f, nullptr, nullptr, Frame::kItemActionShow}, // no item
        {0.9f, nullptr, "Knife", Frame::kItemActionShow},
    });
    struct Case
    {
        XSIFrameStep step;
        bool finishing;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {{0.0f, 1.0f, false, false}, false, {"Show Gun", "Hide Gun", "BreakLoop Gun", "Show Knife"}},
        {{0.0f, 1.0f, false, false}, true, {"Hide Gun", "BreakLoop Gun"}},
        {{1.0f, 0.0f, true, false}, false, {"Hide Knife", "Show Gun", "Show Gun", "Hide Gun"}},
        {{1.0f, 0.0f, true, false}, true, {"Hide Knife", "Hide Gun"}},
        {{0.8f, 0.2f, false, true}, false, {"Show Knife", "Show Gun"}},
        {{0.2f, 0.8f, true, true}, false, {"Hide Gun", "Hide Knife"}},
    };
    for (const Case& c : cases)
    {
        std::vector<std::string> fired;
        VisitItemEvents(frames.Data, frames.Size(), c.step, c.finishing,
                        [&](const NameString& item, u32 action) { fired.push_back(Describe(item, action)); });
        EXPECT_EQ(c.expected, fired) << c.step.Previous << " -> " << c.step.Current << " finishing "
                                     << c.finishing;
    }

    // What a removed animation takes away: forward the hides it did not
    // reach, backward the shows still ahead of it (as hides).
    struct Removal
    {
        float progress;
        bool backward;
        std::vector<std::string> expected;
    };
    const Removal removals[] = {
        {0.4f, false, {"BreakLoop Gun"}},
        {0.2f, false, {"Hide Gun", "BreakLoop Gun"}},
        {0.95f, true, {"Hide Gun", "Hide Knife"}},
        {0.5f, true, {"Hide Gun"}},
        {1.0f, false, {}},
    };
    for (const Removal& r : removals)
    {
        std::vector<std::string> fired;
        VisitItemsLeftBehind(frames.Data, frames.Size(), r.progress, r.backward,
                             [&](const NameString& item, u32 action)
                             { fired.push_back(Describe(item, action)); });
        EXPECT_EQ(r.expected, fired) << r.progress << " backward " << r.backward;
    }
}

TEST_F(XSIAnimationSounds, FrameSoundsPlayWhenCrossedForwardBackwardAndAcrossTheWrap)
{
    struct Case
    {
        u32 flags;
        // Sounds each 0.3 s update plays, and the followed sounds after it.
        std::vector<std::vector<std::string>> played;
        std::vector<i32> followed;
    };
    // Forward: 0.3, 0.6, 0.9, wrap to 0.2, 0.5. Backward from the end: 0.7,
    // 0.4, 0.1, wrap to 0.8, 0.5. A wrap forgets the followed sounds.
    const Case cases[] = {
        {ANIMFLAG_SOUNDS | ANIMFLAG_LOOP, {{"Step"}, {}, {"Scuff"}, {}, {"Step"}}, {1, 1, 2, 0, 1}},
        {ANIMFLAG_SOUNDS | ANIMFLAG_LOOP | ANIMFLAG_BACKWARDS,
         {{"Scuff"}, {}, {"Step"}, {}, {"Scuff"}},
         {1, 1, 2, 0, 1}},
    };
    for (const Case& c : cases)
    {
        XSIRig rig({"Root"}, std::string(), &owner);
        rig.Start(Params(c.flags), Timing(), StepFrames());
        for (size_t update = 0; update < c.played.size(); ++update)
        {
            DefineStepSounds();
            rig.Step(0.3f);
            EXPECT_EQ(c.played[update], PlayedEntries()) << c.flags << " update " << update;
            EXPECT_EQ(c.followed[update], rig.animation->GetFrameSounds().Size()) << update;
        }
    }
}

TEST_F(XSIAnimationSounds, FrameSoundsNeedTheFlagStopWhileFinishingAndCanPlayWithoutPosition)
{
    struct Case
    {
        u32 flags;
        std::vector<std::string> played;
    };
    // A one-shot at 0.3, 0.6, 0.9: with auto-finish and a 0.3 s window it
    // starts finishing on the way to 0.9, so "Scuff" is not played.
    const Case cases[] = {
        {ANIMFLAG_SOUNDS, {"Step", "Scuff"}},
        {ANIMFLAG_SOUNDS | ANIMFLAG_AUTOFINISH, {"Step"}},
        {ANIMFLAG_SOUNDS | ANIMFLAG_SOUNDS2D, {"Step", "Scuff"}},
        {0, {}},
    };
    for (const Case& c : cases)
    {
        DefineStepSounds();
        XSIRig rig({"Root"}, std::string(), &owner);
        rig.Start(Params(c.flags), Timing(), StepFrames());
        for (int update = 0; update < 3; ++update)
            rig.Step(0.3f);
        EXPECT_EQ(c.played, PlayedEntries()) << c.flags;
        for (const SourcePlay& play : Plays())
        {
            const u32 expectedFlags =
                (c.flags & ANIMFLAG_SOUNDS2D) != 0 ? SoundParamWrapper::kFlagNoPosition : 0;
            EXPECT_EQ(expectedFlags, play.Params.Flags) << c.flags;
            EXPECT_EQ(play.EntryName == "Step" ? 0.5f : 0.8f, play.Params.Volume) << "the entry's own volume";
            EXPECT_EQ(owner.FindSoundSource(), play.Source);
            EXPECT_NE(0u, play.Id);
        }
    }
}

TEST_F(XSIAnimationSounds, FollowedSoundsTakeTheWeightTimesTheirEntryVolume)
{
    XSIRig rig({"Root"}, std::string(), &owner);
    XSIAnimation& animation = rig.Start(Params(ANIMFLAG_SOUNDS | ANIMFLAG_LOOP), Timing(), StepFrames());
    animation.FadeWeight(1.0f, 0.0f, INTERPOLATION_LINEAR);

    rig.Step(0.3f); // plays "Step", then follows the new weight
    const std::vector<SourcePlay> plays = Plays();
    ASSERT_EQ(1u, plays.size());
    std::vector<QueuedSoundCommand> volumes = XSIEventSoundCommands().Of(kSoundCommandSetVolume);
    ASSERT_EQ(1u, volumes.size());
    EXPECT_EQ(plays[0].Id, volumes[0].Id);
    EXPECT_FLOAT_EQ(0.5f, volumes[0].Volume);
    EXPECT_EQ(0.0f, volumes[0].FadeTime);

    rig.Step(0.3f); // same weight: nothing to follow
    rig.Step(0.3f); // plays "Scuff" at the weight already followed
    EXPECT_EQ(1u, XSIEventSoundCommands().Count(kSoundCommandSetVolume));

    animation.FadeWeight(0.5f, 0.0f, INTERPOLATION_LINEAR);
    rig.Step(0.05f);
    volumes = XSIEventSoundCommands().Of(kSoundCommandSetVolume);
    ASSERT_EQ(3u, volumes.size());
    EXPECT_FLOAT_EQ(0.25f, volumes[1].Volume);
    EXPECT_FLOAT_EQ(0.4f, volumes[2].Volume);
}
