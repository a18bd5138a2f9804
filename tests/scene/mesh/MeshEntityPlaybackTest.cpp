/*
 * Places meshes in a test scene, asks them to start animations by name or slot, and reads back
 * what ends up on the root and upper nodes. A request travels as AnimationParams into
 * StartAnimation, and the running animation keeps its own set of values, which the tests compare
 * with the request. Results are read through the hierarchy instance, so CountOn and On need a mesh
 * that has a skeleton. Tests that depend on time advance it with Frame, beginning with a frame of
 * zero length. The queue tests also check the caller's record, because starting a queued entry
 * writes into it.
 */
#include "scene/animation/AnimationParams.h"
#include "scene/animation/XSIAnimation.h"
#include "scene/mesh/MeshAnimationTestKit.h"
#include "scene/templates/MeshTemplateAnimationOverlay.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

// Starting animations on a mesh entity: reuse, the not-found and no-skeleton
// paths, start-progress synchronisation and the follow-up queues.

namespace
{
using meshanimkit::kRootNode;
using meshanimkit::kUpperNode;

// These must follow the order of the kit's DefaultAnimations(): the tests index that list with
// them and also compare them with the slots found by name.
constexpr i32 kIdleSlot = 0;
constexpr i32 kWalkSlot = 1;
constexpr i32 kWaveSlot = 2;

// The given flags replace whatever AnimationParams sets by default, they are not added to it. An
// id of -1 is replaced by the animation's slot when it starts.
AnimationParams Params(u32 flags, i32 id = -1, u32 coexistMask = 0)
{
    AnimationParams params;
    params.Flags = flags;
    params.Id = id;
    params.CoexistMask = coexistMask;
    return params;
}

class MeshPlayback : public meshanimkit::MeshAnimationScene
{
protected:
    // Animations that are fading out still count, so a replaced animation and its successor give
    // 2.
    static i32 CountOn(MeshEntity* mesh, i32 node)
    {
        return mesh->GetHierarchyInstance()->GetNodeAnimationCount(node);
    }
    // Index 0 is the oldest animation on the node and new ones are appended. The cast is
    // unchecked, so it holds only for keyframe animations such as the clips started here.
    static XSIAnimation* On(MeshEntity* mesh, i32 node, i32 index)
    {
        return static_cast<XSIAnimation*>(mesh->GetHierarchyInstance()->GetNodeAnimation(node, index));
    }
    // One frame: the clocks move, then the skeleton is evaluated.
    void Frame(MeshEntity* mesh, float seconds)
    {
        // The clock has to move before the evaluation, otherwise Animate would work with the time
        // of the previous frame.
        Step(seconds);
        mesh->Animate();
    }
};

TEST_F(MeshPlayback, StartsAKeyframeAnimationOnTheNamedNode)
{
    MeshEntity* mesh = PlaceSkeletal();
    ASSERT_TRUE(mesh->StartAnimation("upper", "Walk", nullptr));
    ASSERT_EQ(CountOn(mesh, kUpperNode), 1);
    // The start affects the named node only; the root does not receive a copy.
    EXPECT_EQ(CountOn(mesh, kRootNode), 0);
    const XSIAnimation* walk = On(mesh, kUpperNode, 0);
    EXPECT_STREQ(walk->GetName().c_str(), "Walk");
    EXPECT_EQ(walk->GetAnimationIndex(), kWalkSlot);
    EXPECT_FLOAT_EQ(walk->GetLength(), 2.0f);
    // Id -1 becomes the slot; the parameters are the defaults otherwise.
    EXPECT_EQ(walk->GetParams().Id, kWalkSlot);
    EXPECT_EQ(walk->GetParams().AnimationIndex, kWalkSlot);
    EXPECT_EQ(walk->GetParams().Flags, AnimationParams().Flags);
}

struct ReuseCase
{
    const char* label;
    // Added to ANIMFLAG_LOOP in the second request; the first request never carries it.
    u32 flag;
    // The second request.
    const char* animation;
    i32 id;
    u32 coexistMask;
    bool reused;
};

// The running animation is Walk with id 7 and coexist mask 0. Each flag compares one thing only:
// the id, the slot or the mask. The "same mask" row asks for Wave with id 8 and is still reused
// because both masks are 0, while each "other" row changes just the value its flag compares.
TEST_F(MeshPlayback, ReusesARunningAnimationUnderEachIgnoreFlag)
{
    const ReuseCase cases[] = {
        {"same id", ANIMFLAG_IGNORESAME, "Walk", 7, 0, true},
        {"other id", ANIMFLAG_IGNORESAME, "Walk", 8, 0, false},
        {"same index", ANIMFLAG_IGNORESAMEINDEX, "Walk", 8, 0, true},
        {"other index", ANIMFLAG_IGNORESAMEINDEX, "Wave", 7, 0, false},
        {"same mask", ANIMFLAG_IGNORESAMEMASK, "Wave", 8, 0, true},
        {"other mask", ANIMFLAG_IGNORESAMEMASK, "Walk", 7, 2, false},
        {"no flag", 0, "Walk", 7, 0, false},
    };
    MeshTemplate* meshTemplate = MakeSkeletalTemplate();
    for (const ReuseCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        // A new mesh for each row, so that the animations of an earlier row cannot be found for
        // reuse.
        MeshEntity* mesh = PlaceSkeletal(meshTemplate);
        const AnimationParams looping = Params(ANIMFLAG_LOOP, 7, 0);
        ASSERT_TRUE(mesh->StartAnimation("root", "Walk", &looping));
        // Kept to prove identity later: reuse has to leave this very object on the node, not an
        // equal replacement.
        XSIAnimation* first = On(mesh, kRootNode, 0);

        AnimationParams again = Params(ANIMFLAG_LOOP | c.flag, c.id, c.coexistMask);
        // The speed marks the second request. Finding 2 on the first animation means it took over
        // the new parameters, finding 1 means it was left alone.
        again.SpeedMultiplier = 2.0f;
        // Reuse counts as success too, so the return value cannot tell the two outcomes apart.
        EXPECT_TRUE(mesh->StartAnimation("root", c.animation, &again));
        if (c.reused)
        {
            ASSERT_EQ(CountOn(mesh, kRootNode), 1);
            EXPECT_EQ(On(mesh, kRootNode, 0), first);
            EXPECT_FALSE(first->IsFinishing());
            EXPECT_FLOAT_EQ(first->GetParams().SpeedMultiplier, 2.0f) << "the running one takes the request";
        }
        else
        {
            // The new animation joins the old one, which is told to finish because the masks share
            // no bit (0 with 0, or 0 with 2). It stays on the node while it fades, hence two.
            ASSERT_EQ(CountOn(mesh, kRootNode), 2);
            EXPECT_TRUE(first->IsFinishing());
            EXPECT_FLOAT_EQ(first->GetParams().SpeedMultiplier, 1.0f);
        }
        Manager.DestroyEntity(mesh);
    }
}

TEST_F(MeshPlayback, AnUnknownAnimationFailsLoudlyUnlessQuiet)
{
    // The template is named because the message quotes the template's name, not the entity's.
    MeshEntity* mesh = PlaceSkeletal(MakeSkeletalTemplate("Hero"));
    {
        LogCapture log;
        const AnimationParams quiet = Params(ANIMFLAG_NOTFOUNDQUIET);
        EXPECT_FALSE(mesh->StartAnimation("root", "Dance", &quiet));
        EXPECT_TRUE(log.Lines().empty()) << log.All();
    }
    {
        LogCapture log;
        EXPECT_FALSE(mesh->StartAnimation("root", "Dance", nullptr));
        ASSERT_EQ(log.Count("Animation Dance not found in Hero"), 1) << log.All();
        // The count above says nothing about the channel, so the matching line is looked up again
        // to check where it was written.
        for (const LogCapture::Line& line : log.Lines())
        {
            if (line.text.find("not found in") != std::string::npos)
            {
                EXPECT_EQ(line.channel, kChannelEngine);
            }
        }
    }
    EXPECT_EQ(CountOn(mesh, kRootNode), 0);
}

TEST_F(MeshPlayback, AMeshWithoutSkeletonStartsNothingSilently)
{
    // The template does get a playable "Idle", so the failures below come from the missing
    // skeleton and not from an unknown name.
    MeshTemplate* flat = MakeTemplate(meshtest::MakeMeshData({"Default"}), "Flat");
    ASSERT_TRUE(flat->GetAnimations().SetSize(1));
    MeshTemplateAnimationPreset& preset = flat->GetAnimations()[0].m_defaultPreset;
    preset.m_name.Set("Idle");
    preset.AdoptAnimationResource(MakeClip("Idle", meshanimkit::DefaultAnimations()[0].keyTable));
    // Has to follow the change to the animation list, since the slots are worked out from it.
    flat->ComputeAnimationIndexSpace();
    MeshEntity* mesh = Place(flat);
    ASSERT_EQ(mesh->GetHierarchyInstance(), nullptr);

    LogCapture log;
    // A missing skeleton is an ordinary state for a mesh: these calls return false or do nothing,
    // and unlike an unknown node they write no message.
    EXPECT_FALSE(mesh->StartAnimation("root", "Idle", nullptr));
    EXPECT_FALSE(mesh->SetAnimationProgress("root", -1, 0.5f));
    EXPECT_FALSE(mesh->ReverseAnimation("root", -1));
    mesh->StopAllAnimations("root", 0.0f);
    mesh->Animate();
    EXPECT_TRUE(log.Lines().empty()) << log.All();
}

TEST_F(MeshPlayback, AnUnknownNodeIsReportedAndNothingStarts)
{
    MeshEntity* mesh = PlaceSkeletal();
    LogCapture log;
    EXPECT_FALSE(mesh->StartAnimation("legs", "Walk", nullptr));
    EXPECT_EQ(log.Count("Cannot start animation because the node legs cannot be found"), 1) << log.All();
    // Both nodes are summed to show that an unknown node does not fall back to one the skeleton
    // has.
    EXPECT_EQ(CountOn(mesh, kRootNode) + CountOn(mesh, kUpperNode), 0);
}

TEST_F(MeshPlayback, SlotsThatCannotPlayFailWithoutAMessage)
{
    std::vector<meshanimkit::AnimationRecipe> animations = meshanimkit::DefaultAnimations();
    // Emptying the key table keeps slot 2 in place, so the slot is in range but has nothing to
    // play.
    animations[kWaveSlot].keyTable.clear(); // no resource
    MeshEntity* mesh = PlaceSkeletal(MakeSkeletalTemplate("Skeletal", animations));
    LogCapture log;
    // The three animations fill slots 0 to 2, so -1 lies just below the range, 3 just above it and
    // 99 far above. kWaveSlot passes the range check and fails for lack of a resource.
    for (const i32 slot : {-1, 3, 99, kWaveSlot})
        EXPECT_FALSE(mesh->_StartAnimation("root", slot, nullptr)) << "slot " << slot;
    EXPECT_TRUE(log.Lines().empty()) << log.All();
    EXPECT_EQ(CountOn(mesh, kRootNode), 0);
    // The same mesh plays a good slot, so the refusals above were due to the slots and not to the
    // mesh.
    EXPECT_TRUE(mesh->_StartAnimation("root", kIdleSlot, nullptr));
}

TEST_F(MeshPlayback, TheEntitysTagsPickTheOverlayThatPlays)
{
    MeshTemplate* meshTemplate = MakeSkeletalTemplate();
    // "Idle" played by a tired entity is Wave, at twice its length.
    auto* overlay = new MeshTemplateAnimationOverlay();
    overlay->m_tags.Add(NameString("tired"));
    overlay->SetAnimation(NameString("Wave"));
    overlay->m_timeMultiplier = 2.0f;
    auto* list = new MeshTemplateAnimationOverlayList();
    list->m_name.Set("Idle");
    list->m_overlays.Add(overlay);
    meshTemplate->GetOverlayLists().Add(list);
    // Run again after adding the list, which gives it slot 3, right after the three plain
    // animations.
    meshTemplate->ComputeAnimationIndexSpace();

    MeshEntity* mesh = PlaceSkeletal(meshTemplate);
    ASSERT_TRUE(mesh->StartAnimation("root", "Idle", nullptr));
    // Without the tag no overlay matches, and the name resolves to the plain "Idle".
    EXPECT_STREQ(On(mesh, kRootNode, 0)->GetName().c_str(), "Idle");
    mesh->AddAnimationTag(NameString("tired"));
    // Started on the other node so that the earlier Idle is not involved and the new animation is
    // at index 0. The tag is looked at when the animation starts, so it has to be added first.
    ASSERT_TRUE(mesh->StartAnimation("upper", "Idle", nullptr));
    const XSIAnimation* played = On(mesh, kUpperNode, 0);
    EXPECT_STREQ(played->GetName().c_str(), "Wave");
    // Wave lasts 0.5 s and the overlay's time multiplier is 2, which gives 1.0 s.
    EXPECT_FLOAT_EQ(played->GetLength(), 1.0f);
    EXPECT_EQ(played->GetParams().AnimationIndex, 3) << "the overlay list's slot";
}

TEST_F(MeshPlayback, SyncProgressStartsWhereTheMatchingAnimationIs)
{
    MeshEntity* mesh = PlaceSkeletal();
    const AnimationParams walking = Params(ANIMFLAG_LOOP, 1, 0x1);
    ASSERT_TRUE(mesh->StartAnimation("root", "Walk", &walking));
    Frame(mesh, 0.0f);
    Frame(mesh, 0.5f);
    // 0.5 s of Walk's 2 s is a progress of 0.25.
    ASSERT_NEAR(mesh->GetAnimationProgress(1), 0.25f, 1e-4f);

    AnimationParams synced = Params(ANIMFLAG_SYNCPROGRESS, 2, 0x1);
    // The two masks do separate jobs: SyncMask picks the animation whose progress is taken over,
    // the coexist mask keeps that animation from being told to finish.
    synced.SyncMask = 0x1;
    ASSERT_TRUE(mesh->StartAnimation("root", "Wave", &synced));
    ASSERT_EQ(CountOn(mesh, kRootNode), 2);
    // A quarter of Wave's half second.
    EXPECT_NEAR(On(mesh, kRootNode, 1)->GetParams().StartTimeOffset, 0.125f, 1e-4f);
    EXPECT_FALSE(On(mesh, kRootNode, 0)->IsFinishing()) << "the masks share a bit";
}

// ---- Follow-up queues ----

AnimationFollowUp FollowUp(const char* name, u32 flags, i32 id)
{
    AnimationFollowUp followUp;
    followUp.name.Set(name);
    followUp.params = Params(flags, id);
    return followUp;
}

TEST_F(MeshPlayback, AnEmptyQueueStartsNothing)
{
    MeshEntity* mesh = PlaceSkeletal();
    AnimationParams record;
    EXPECT_FALSE(mesh->StartQueuedAnimations("root", record));
    EXPECT_FALSE(mesh->StartNextQueuedAnimation(record));
    EXPECT_EQ(CountOn(mesh, kRootNode), 0);
}

TEST_F(MeshPlayback, TheFirstEntryStartsOnTheGivenNodeWithTheRecordsQueue)
{
    MeshEntity* mesh = PlaceSkeletal();
    // The loop flag and id 40 are there to be overwritten; neither may survive the start of the
    // first entry.
    AnimationParams record = Params(ANIMFLAG_LOOP, 40);
    record.FollowUps.Add(FollowUp("Wave", ANIMFLAG_QUEUE, 5));
    record.FollowUps.Add(FollowUp("Idle", ANIMFLAG_LOOP, 6));
    record.FollowUps[0].params.AttackTime = 0.1f;

    // Entry 0 is copied into the record, ANIMFLAG_AUTOFINISH is added, and the animation is then
    // started from the record.
    ASSERT_TRUE(mesh->StartQueuedAnimations("upper", record));
    ASSERT_EQ(CountOn(mesh, kUpperNode), 1);
    const AnimationParams& running = On(mesh, kUpperNode, 0)->GetParams();
    EXPECT_EQ(running.AnimationIndex, kWaveSlot);
    EXPECT_EQ(running.Id, 5);
    EXPECT_EQ(running.Flags, ANIMFLAG_QUEUE | ANIMFLAG_AUTOFINISH);
    EXPECT_FLOAT_EQ(running.AttackTime, 0.1f);
    // The running animation carries the whole queue and its position in it, which lets it start
    // the next entry without the caller.
    EXPECT_EQ(running.FollowUps.Size(), 2);
    EXPECT_EQ(running.FollowUpIndex, 0u);
    // The caller's record keeps the first entry's values.
    EXPECT_EQ(record.Id, 5);
    EXPECT_EQ(record.Flags, ANIMFLAG_QUEUE | ANIMFLAG_AUTOFINISH);
}

TEST_F(MeshPlayback, AnAutoFinishingQueuedAnimationHandsOverToTheNextEntryOnRoot)
{
    MeshEntity* mesh = PlaceSkeletal();
    AnimationParams record;
    record.FollowUps.Add(FollowUp("Wave", ANIMFLAG_QUEUE, 5));
    record.FollowUps.Add(FollowUp("Idle", ANIMFLAG_LOOP, 6));
    ASSERT_TRUE(mesh->StartQueuedAnimations("root", record));
    XSIAnimation* wave = On(mesh, kRootNode, 0);

    // Wave lasts 0.5 s; the finishing window is the last 0.3 s.
    Frame(mesh, 0.0f);
    Frame(mesh, 0.1f);
    // After 0.1 s there are 0.4 s left, which is still outside the window.
    EXPECT_EQ(CountOn(mesh, kRootNode), 1);
    // The total is now 0.3 s with 0.2 s left, so this frame falls inside the window and starts the
    // next entry while Wave is still on the node.
    Frame(mesh, 0.2f);
    ASSERT_EQ(CountOn(mesh, kRootNode), 2);
    const XSIAnimation* idle = On(mesh, kRootNode, 1);
    EXPECT_STREQ(idle->GetName().c_str(), "Idle");
    EXPECT_EQ(idle->GetParams().Id, 6);
    // ANIMFLAG_AUTOFINISH is added to the last entry as well, although nothing follows it.
    EXPECT_EQ(idle->GetParams().Flags, ANIMFLAG_LOOP | ANIMFLAG_AUTOFINISH);
    EXPECT_EQ(idle->GetParams().FollowUpIndex, 1u);
    EXPECT_TRUE(wave->IsFinishing());
    // The handing-over record keeps the entry's values but its own flags.
    EXPECT_EQ(wave->GetParams().Id, 6);
    EXPECT_EQ(wave->GetParams().Flags, ANIMFLAG_QUEUE | ANIMFLAG_AUTOFINISH);
}

TEST_F(MeshPlayback, TheNextEntryEndsTheQueueOrKeepsItsFlagsWhenNotFound)
{
    MeshEntity* mesh = PlaceSkeletal();
    // FollowUpIndex starts at 0, which stands for Wave as the entry already playing, so the next
    // one is "Dance".
    AnimationParams record = Params(ANIMFLAG_QUEUE | ANIMFLAG_AUTOFINISH);
    record.FollowUps.Add(FollowUp("Wave", 0, 5));
    record.FollowUps.Add(FollowUp("Dance", ANIMFLAG_NOTFOUNDQUIET, 6));

    LogCapture log;
    EXPECT_FALSE(mesh->StartNextQueuedAnimation(record));
    EXPECT_TRUE(log.Lines().empty()) << log.All();
    // The position moves on even though the start failed, so a failed entry is not tried again.
    EXPECT_EQ(record.FollowUpIndex, 1u);
    EXPECT_EQ(record.Id, 6);
    // The record gets its own flags back only after a successful start, as in the handover to Idle
    // above. Here the entry's flags remain, with ANIMFLAG_AUTOFINISH added.
    EXPECT_EQ(record.Flags, ANIMFLAG_NOTFOUNDQUIET | ANIMFLAG_AUTOFINISH) << "not restored";

    // The last entry has no next one.
    EXPECT_FALSE(mesh->StartNextQueuedAnimation(record));
    // Position 2 would equal the queue's size, so the call returns false and leaves the position
    // on the last entry.
    EXPECT_EQ(record.FollowUpIndex, 1u);
    EXPECT_EQ(CountOn(mesh, kRootNode), 0);
}
} // namespace
