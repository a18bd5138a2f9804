/*
 * Drives effect contexts from start to destruction and checks their commands, timeline, loops,
 * update list, rebuilds, bounds and drawing. A test fills a definition with probe elements,
 * validates it, builds a context from it and starts it. Commands are posted as render tasks and
 * take effect when Sync runs them, so a Sync stands between a post and its check; Step then moves
 * the clocks directly. Contexts have to be destroyed and synced while the scene is still up. The
 * update list is shared by all contexts, which is why its count is compared with an earlier
 * reading.
 */
#include "effects/sfx/SFXContext.h"
#include "effects/EffectTestScene.h"
#include "effects/sfx/SFXDefinition.h"
#include "effects/sfx/SFXProbeElement.h"
#include "effects/sfx/elements/SFXEmbeddedSfxElement.h"
#include "renderer/RenderFrontEnd.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace effecttest;
using sfxprobe::ProbeElementContext;
using sfxprobe::ProbeElementDefinition;

static const RTTIRegistration<ProbeElementDefinition> s_probeElementRegistration;

namespace sfxcontexttest
{
// A probe whose position runs from 0 to 1 s (keys at 0 and 1 s), with an
// optional loop over its whole length.
ProbeElementDefinition* TimedProbe(const char* name, const char* loop = nullptr)
{
    // The tests hand the new element to a definition and never delete it themselves.
    auto* element = new ProbeElementDefinition();
    element->SetDescription(name);
    EXPECT_TRUE(element->EditPosition().AddKey(0, Vector(0.0f, 0.0f, 0.0f, 0.0f)));
    // Key times count 1024 to the second, so this key lies at 1 s and x runs from 0 to 2 over that
    // second.
    EXPECT_TRUE(element->EditPosition().AddKey(1024, Vector(2.0f, 0.0f, 0.0f, 0.0f)));
    if (loop != nullptr)
    {
        EXPECT_TRUE(element->EditPosition().AddLoop(0, 1024, loop));
    }
    return element;
}

// A definition of the given elements, validated, and one started context of
// it; the scene runs the render tasks on this thread at each Sync.
class SFXContextTest : public EffectScene
{
protected:
    void TearDown() override
    {
        // Destroy is only posted, so the Sync must run it before the base class takes the scene
        // down. Definition is a member and outlives both steps.
        for (SFXContext* context : m_contexts)
            context->Destroy();
        Sync();
        EffectScene::TearDown();
    }

    SFXContext* Play(u32 renderFlags = 0, bool start = true)
    {
        // The order matters: elements are validated before contexts are built from them, the start
        // is posted after the build, and the Sync runs both, so the caller gets a context that is
        // already playing.
        Definition.ValidateElements(true);
        auto* context = new SFXContext(0, nullptr, nullptr, renderFlags, false);
        context->BuildElementContexts(&Definition, Matrix::ONE, false, 0);
        if (start)
            context->PostStart(1, 0);
        Sync();
        m_contexts.push_back(context);
        return context;
    }
    // One frame of `step` seconds on every clock.
    static void Step(SFXContext& context, float step)
    {
        // The time stays at 1.0 on every frame; it is the step that moves the effect forward. The
        // three pairs are the separate clocks, all given the same values.
        const Time now = Time::FromSeconds(1.0);
        context.Update(now, step, now, step, now, step);
    }
    static ProbeElementContext& Probe(SFXContext& context, u32 index)
    {
        // The cast is unchecked: the index must name an existing probe, not an embedded element or
        // an empty slot.
        return *static_cast<ProbeElementContext*>(context.GetElementContext(index));
    }

    SFXDefinition Definition;

private:
    std::vector<SFXContext*> m_contexts;
};

TEST_F(SFXContextTest, CommandsTakeThePayloadSizesOfTheirKinds)
{
    Definition.AddElement(TimedProbe("Flame", "Burn"));
    SFXContext* context = Play();
    struct Case
    {
        const char* what;
        std::function<void()> post;
        u32 bytes;
    };
    // A name costs its letters plus one byte, so "Burn" adds 5 to the 24 bytes of a null name. For
    // "Flame" that extra byte is already in the 41 and 29, and the 5 is the letters alone. The two
    // differ by 12 because one carries a four-float colour and the other a single float.
    const Case cases[] = {
        {"start", [&] { context->PostStart(1, 0); }, 22},
        {"stop", [&] { context->PostStop(); }, 20},
        {"swap", [&] { context->BuildElementContexts(&Definition, Matrix::ONE, false, 0); }, 33},
        {"speed", [&] { context->PostSpeedMultiplier(2.0f); }, 24},
        {"spawn rate", [&] { context->PostSpawnRateMultiplier(2.0f); }, 24},
        {"local colour", [&] { context->PostElementLocalColor("Flame", Vector(1, 0, 0, 1)); }, 41 + 5},
        {"element speed", [&] { context->PostElementSpeedMultiplier("Flame", 0.5f); }, 29 + 5},
        {"break named", [&] { context->PostBreakLoop("Burn"); }, 24 + 5},
        {"break every loop", [&] { context->PostBreakLoop(nullptr); }, 24},
        {"activate named", [&] { context->PostActivateLoop("Burn"); }, 24 + 5},
        {"advance", [&] { context->PostAdvanceTime(0.5f); }, 24},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.post();
        // The size is that of the last task posted, so it is read before anything else can post
        // another.
        EXPECT_EQ(RenderTaskStream::GetLastTaskPayloadBytes(), c.bytes);
        // The fixture checks that the handler read exactly those bytes.
        Sync();
    }
}

TEST_F(SFXContextTest, CommandsReachTheNamedElementsOnly)
{
    Definition.AddElement(TimedProbe("Flame"));
    Definition.AddElement(TimedProbe("Smoke"));
    SFXContext* context = Play();
    context->PostElementLocalColor("Smoke", Vector(0.5f, 0.5f, 0.5f, 1.0f));
    context->PostElementSpeedMultiplier("Flame", 3.0f);
    // No element has this name, so the command must pass without effect: no 4 appears in either
    // list of speeds below.
    context->PostElementSpeedMultiplier("Nobody", 4.0f);
    context->PostSpeedMultiplier(0.0f);
    context->PostSpawnRateMultiplier(-2.0f);
    Sync();
    EXPECT_EQ(context->GetElementContext(0)->LocalColor, Vector(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(context->GetElementContext(1)->LocalColor, Vector(0.5f, 0.5f, 0.5f, 1.0f));
    // Tasks run in the order posted. Flame gets its own 3 and then the 0 meant for the whole
    // effect, while Smoke sees just the 0.
    EXPECT_EQ(Probe(*context, 0).Speeds, (std::vector<float>{3.0f, 0.0f}));
    EXPECT_EQ(Probe(*context, 1).Speeds, (std::vector<float>{0.0f}));
    EXPECT_FLOAT_EQ(context->GetSpawnRateMultiplier(), 0.0f) << "a negative spawn rate is stored as 0";
    // The elements are given the clamped value, not the -2 that was posted.
    EXPECT_EQ(Probe(*context, 1).SpawnRates, (std::vector<float>{0.0f}));

    // A speed of 0 freezes the timeline.
    Step(*context, 0.5f);
    // Half a second times a speed of 0 adds nothing, and an effect standing still inside its keys
    // has not finished.
    EXPECT_FLOAT_EQ(context->GetTotalTime(), 0.0f);
    EXPECT_FLOAT_EQ(context->GetElementContext(0)->GetState(kSFXSlotPosition).m_time, 0.0f);
    EXPECT_FALSE(context->IsFinished());
}

TEST_F(SFXContextTest, UpdateSummariesDecideWhenAnEffectFinishes)
{
    struct Case
    {
        const char* what;
        bool withElement;
        const char* loop;
        float step;
        bool finished;
    };
    // The probe's keys end at 1 s, so 0.5 s lies inside and 1.5 s past them. With the loop, 5.5 s
    // is several rounds on and the effect still runs.
    const Case cases[] = {
        {"no elements: finished on the first update", false, nullptr, 0.01f, true},
        {"inside its keys: running", true, nullptr, 0.5f, false},
        {"past its last key: finished", true, nullptr, 1.5f, true},
        {"inside a loop: running for ever", true, "Burn", 5.5f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SFXDefinition definition;
        if (c.withElement)
            definition.AddElement(TimedProbe("Flame", c.loop));
        definition.ValidateElements(true);
        auto* context = new SFXContext(0, nullptr, nullptr, 0, false);
        context->BuildElementContexts(&definition, Matrix::ONE, false, 0);
        context->PostStart(1, 0);
        Sync();
        // Finishing is decided by an update, so even an effect without elements is unfinished
        // until its first one.
        EXPECT_FALSE(context->IsFinished());
        Step(*context, c.step);
        EXPECT_EQ(context->IsFinished(), c.finished);
        // The total time takes the whole step and is not cut at the last key: 1.5 s stays 1.5.
        EXPECT_FLOAT_EQ(context->GetTotalTime(), c.step);
        context->Destroy();
        // The definition is local to this turn of the loop, so the context is destroyed and the
        // task run before it goes out of scope.
        Sync();
    }
}

TEST_F(SFXContextTest, BreakingLoopsEndsOnlyTheNamedLoopAndActivatingRestartsIt)
{
    Definition.AddElement(TimedProbe("Flame", "Burn"));
    SFXContext* context = Play();
    Step(*context, 0.25f);

    context->PostBreakLoop("Nothing");
    Sync();
    // 3.25 s have now passed against keys that end at 1 s, so only a loop still in force can keep
    // the effect from finishing.
    Step(*context, 3.0f);
    EXPECT_FALSE(context->IsFinished()) << "a loop no envelope has leaves the effect looping";

    context->PostBreakLoop("Burn");
    Sync();
    EXPECT_TRUE(context->IsPlaying()) << "a registered context finishes through its update";
    // The loop is 1 s long, so a step of 1.5 s passes its end from whatever point the break found
    // it at.
    Step(*context, 1.5f);
    EXPECT_TRUE(context->IsFinished());

    context->PostActivateLoop("Burn");
    Sync();
    // Activating the loop sends the envelope back to 0 although the effect had already finished.
    EXPECT_FLOAT_EQ(context->GetElementContext(0)->GetState(kSFXSlotPosition).m_time, 0.0f);
    // Three times the length of the keys: without a restored loop the element would have ended
    // within this step.
    Step(*context, 3.0f);
    EXPECT_NE(context->GetElementContext(0)->Flags & kSFXElementRunning, 0) << "the loop repeats again";
    EXPECT_EQ(context->GetElementContext(0)->Flags & kSFXElementNotLooping, 0);
}

TEST_F(SFXContextTest, AContextOutsideTheUpdateListStopsWhenItsLoopsBreak)
{
    Definition.AddElement(TimedProbe("Flame", "Burn"));
    SFXContext* context = Play(kSFXFlagStopWhenNotDrawn);
    // Four frames without a draw are one more than allowed, so the next update takes the context
    // off the list.
    for (int i = 0; i < 4; ++i)
        RenderFrontEnd::AdvanceFrame();
    Step(*context, 0.25f);
    ASSERT_FALSE(context->IsRegistered());
    EXPECT_TRUE(context->IsPlaying()) << "a looping effect keeps playing off screen";

    // A null name breaks every loop. No Step follows, because a context off the list gets no
    // further updates; the command itself has to stop the effect.
    context->PostBreakLoop(nullptr);
    Sync();
    EXPECT_FALSE(context->IsPlaying());
    EXPECT_TRUE(context->IsFinished());
}

TEST_F(SFXContextTest, AnEffectNotDrawnStopsUpdatingAndResumesWhenDrawn)
{
    Definition.AddElement(TimedProbe("Flame", "Burn"));
    Definition.AddElement(TimedProbe("Spark"));
    SFXContext* looping = Play(kSFXFlagStopWhenNotDrawn);
    SFXContext* everywhere = Play(0);
    // Contexts of other owners may be on the shared list, so the checks below use the change from
    // this count, not a fixed number.
    const u32 registered = SFXContext::GetRegisteredCount();

    for (int i = 0; i < 3; ++i)
        RenderFrontEnd::AdvanceFrame();
    Step(*looping, 0.1f);
    EXPECT_TRUE(looping->IsRegistered()) << "three frames are allowed";
    RenderFrontEnd::AdvanceFrame();
    Step(*looping, 0.1f);
    Step(*everywhere, 0.1f);
    // The fourth undrawn frame crosses the limit. Both contexts had the same frames and step, so
    // the flag alone explains why just one leaves the list.
    EXPECT_FALSE(looping->IsRegistered());
    EXPECT_TRUE(everywhere->IsRegistered()) << "only contexts that ask for it stop";
    EXPECT_EQ(SFXContext::GetRegisteredCount(), registered - 1);
    EXPECT_TRUE(looping->IsPlaying()) << "one element still loops";

    // Drawing is what puts the context back on the list; no new start is posted.
    looping->_Render(Vector(1.0f, 1.0f, 1.0f, 1.0f), 0, 16);
    EXPECT_TRUE(looping->IsRegistered()) << "drawn again, updated again";
    EXPECT_EQ(SFXContext::GetRegisteredCount(), registered);
}

TEST_F(SFXContextTest, AnEffectWhoseElementsAllEndedStopsOffScreen)
{
    Definition.AddElement(TimedProbe("Spark"));
    SFXContext* context = Play(kSFXFlagStopWhenNotDrawn);
    for (int i = 0; i < 4; ++i)
        RenderFrontEnd::AdvanceFrame();
    // The step passes the probe's last key at 1 s. With no loop left to wait for, the update that
    // takes the context off the list also stops it.
    Step(*context, 2.0f);
    EXPECT_FALSE(context->IsRegistered());
    EXPECT_FALSE(context->IsPlaying());
    EXPECT_TRUE(context->IsFinished());
}

TEST_F(SFXContextTest, RebuildsKeepStateOnlyWithAnEqualElementCount)
{
    Definition.AddElement(TimedProbe("Flame", "Burn"));
    Definition.AddElement(TimedProbe("Smoke"));
    SFXContext* context = Play();
    Step(*context, 0.5f);
    // Kept for comparing addresses only. The rebuild replaces the element contexts, so this
    // pointer must not be followed afterwards.
    SFXElementContext* oldFlame = context->GetElementContext(0);

    // The call covers the contexts of all definitions, hence at least 1 and not exactly 1.
    EXPECT_GE(SFXDefinition::RebuildAllContexts(), 1u);
    Sync();
    EXPECT_NE(context->GetElementContext(0), oldFlame) << "fresh element contexts";
    EXPECT_FLOAT_EQ(context->GetElementContext(0)->GetState(kSFXSlotPosition).m_time, 0.5f);
    EXPECT_FLOAT_EQ(context->GetElementContext(1)->GetState(kSFXSlotColor).m_time, 0.5f);
    EXPECT_NE(Probe(*context, 0).CopiedFrom, nullptr);
    // The elements keep their 0.5 s, but the context's own total starts again from 0.
    EXPECT_FLOAT_EQ(context->GetTotalTime(), 0.0f);
    EXPECT_TRUE(context->IsPlaying()) << "a rebuild does not stop the effect";

    // Without keeping state every element starts from 0.
    Step(*context, 0.25f);
    // Called without arguments, this rebuild does not carry state over, unlike the one for all
    // contexts.
    Definition.RebuildContexts();
    Sync();
    EXPECT_FLOAT_EQ(context->GetElementContext(0)->GetState(kSFXSlotPosition).m_time, 0.0f);
    EXPECT_EQ(Probe(*context, 0).CopiedFrom, nullptr);

    // A changed count starts every element from 0 even when keeping state.
    Step(*context, 0.25f);
    // The definition grows from two elements to three. Flame keeps index 0 but still loses its
    // time, because state is carried over only when the counts match, not element by element.
    Definition.AddElement(TimedProbe("Glow"));
    Definition.ValidateElements(true);
    SFXDefinition::RebuildAllContexts();
    Sync();
    ASSERT_EQ(context->GetElementCount(), 3u);
    EXPECT_FLOAT_EQ(context->GetElementContext(0)->GetState(kSFXSlotPosition).m_time, 0.0f);
    EXPECT_EQ(Probe(*context, 0).CopiedFrom, nullptr);
}

TEST_F(SFXContextTest, AnEmbeddedEffectRefusesEmbeddedElements)
{
    Definition.AddElement(TimedProbe("Flame"));
    Definition.AddElement(new SFXEmbeddedSfxElementDefinition());
    Definition.ValidateElements(true);
    LogCapture log;
    // The last argument marks the context as embedded in another effect; the root context below
    // passes false.
    auto* embedded = new SFXContext(0, nullptr, nullptr, kRenderFlagNotInGrid, true);
    embedded->BuildElementContexts(&Definition, Matrix::ONE, false, 0);
    Sync();
    EXPECT_EQ(log.Count("SFXes with nested SFXes with nested SFXes are not allowed! Don't be silly..."), 1);
    // The refused element keeps its place as a null entry, so indices still match the definition.
    // Code that walks the elements has to expect null.
    ASSERT_EQ(embedded->GetElementCount(), 2u);
    EXPECT_NE(embedded->GetElementContext(0), nullptr);
    EXPECT_EQ(embedded->GetElementContext(1), nullptr);
    EXPECT_FALSE(embedded->IsRegistered()) << "embedded contexts are updated by their element";

    // A context of its own may embed effects.
    auto* root = new SFXContext(0, nullptr, nullptr, 0, false);
    root->BuildElementContexts(&Definition, Matrix::ONE, false, 0);
    Sync();
    // Still 1 from the embedded context: building the root from the same definition logs nothing.
    EXPECT_EQ(log.Count("nested SFXes"), 1);
    EXPECT_NE(root->GetElementContext(1), nullptr);
    EXPECT_TRUE(root->IsRegistered());
    embedded->Destroy();
    root->Destroy();
    Sync();
}

TEST_F(SFXContextTest, BoundsAreHandedOverOncePerUpdateTheMainThreadTook)
{
    auto* still = new ProbeElementDefinition();
    ASSERT_TRUE(still->EditPosition().AddKey(0, Vector(2.0f, 0.0f, 0.0f, 0.0f)));
    // Both keys hold the same position and the second lies at 4 s, so the element stays put and
    // keeps running through the short steps below.
    ASSERT_TRUE(still->EditPosition().AddKey(4096, Vector(2.0f, 0.0f, 0.0f, 0.0f)));
    Definition.AddElement(still);
    auto* facing = new ProbeElementDefinition();
    // An element that turns to the camera can swing its offset in any direction, so its bounds
    // have to be a cube around the origin and not a box at y = -3.
    ASSERT_TRUE(facing->SetPropertyFromString("Face camera mode", "1"));
    ASSERT_TRUE(facing->EditPosition().AddKey(0, Vector(0.0f, -3.0f, 0.0f, 0.0f)));
    ASSERT_TRUE(facing->EditPosition().AddKey(4096, Vector(0.0f, -3.0f, 0.0f, 0.0f)));
    Definition.AddElement(facing);
    // Four values, with only x scaled: the bounds should double along x and keep their size along
    // y and z.
    ASSERT_TRUE(Definition.SetPropertyFromString("Scale for all elements", "2 1 1 1"));
    SFXContext* context = Play();

    BoundingBox4 box;
    EXPECT_FALSE(context->GetCurrentLocalBounds(box, 0, 0)) << "nothing written yet";
    Step(*context, 0.1f);
    ASSERT_TRUE(context->GetCurrentLocalBounds(box, 0, 0));
    // The unit cube at x = 2, and the facing one as the cube of half size 4
    // around the origin; then x doubles and 0.01 is added on each side.
    EXPECT_NEAR(box.min.x, -8.01f, 1e-4f);
    EXPECT_NEAR(box.max.x, 8.01f, 1e-4f);
    // The facing element's cube, from -4 to 4, encloses the still one and so sets every side
    // checked here. Scaling gives 8 on x and leaves 4 on y and z, and the margin of 0.01 comes
    // after the scale, otherwise x would end at 8.02.
    EXPECT_NEAR(box.min.y, -4.01f, 1e-4f);
    EXPECT_NEAR(box.max.z, 4.01f, 1e-4f);
    EXPECT_FLOAT_EQ(box.min.w, 1.0f);
    EXPECT_FALSE(context->GetCurrentLocalBounds(box, 0, 0)) << "taken once";

    // Two updates run with no read between them. Had the second box been queued, the second read
    // below would succeed as well.
    Step(*context, 0.1f);
    Step(*context, 0.1f);
    EXPECT_TRUE(context->GetCurrentLocalBounds(box, 0, 0));
    EXPECT_FALSE(context->GetCurrentLocalBounds(box, 0, 0)) << "one slot: the second update waited";
}

TEST_F(SFXContextTest, DrawingHonoursPassesViewsAlphaAndTints)
{
    auto* solid = TimedProbe("Solid");
    auto* light = TimedProbe("Light");
    // Restricts this probe to the pass with bit 0x2, so the forward pass with bit 0x1 must skip
    // it.
    light->PassMask = 0x2;
    auto* hidden = TimedProbe("Hidden");
    ASSERT_TRUE(hidden->SetPropertyFromString("Visible in tactical view", "0"));
    auto* clear = TimedProbe("Clear");
    // Full white with alpha 0, so it can only be the alpha that keeps this element from being
    // drawn.
    clear->EditColor().SetConstantValue(HDRColor(255, 255, 255, 0, 1.0f));
    for (ProbeElementDefinition* element : {solid, light, hidden, clear})
        Definition.AddElement(element);
    SFXContext* context = Play();
    context->PostElementLocalColor("Solid", Vector(0.5f, 1.0f, 1.0f, 1.0f));
    Sync();

    struct Case
    {
        const char* what;
        u32 flags;
        u32 passBits;
        size_t solid, light, hidden;
    };
    // The hidden probe is lost only in the 0x1000 view. The last two rows keep the forward pass
    // bit, so the flags alone explain why nothing is drawn.
    const Case cases[] = {
        {"forward pass, combat view", 0, 0x1, 1, 0, 1},
        {"light pass", 0, 0x2, 0, 1, 0},
        {"tactical view", 0x1000, 0x1, 1, 0, 0},
        {"draws nothing", 0x1, 0x1, 0, 0, 0},
        {"meshes only", 0x10, 0x1, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Draws are recorded on the element definitions and add up, so they are cleared before
        // each case.
        for (ProbeElementDefinition* element : {solid, light, hidden, clear})
            element->Draws.clear();
        Vector given(1.0f, 0.5f, 1.0f, 1.0f);
        context->Draw(Matrix::ONE, &given, c.flags, c.passBits);
        EXPECT_EQ(solid->Draws.size(), c.solid);
        EXPECT_EQ(light->Draws.size(), c.light);
        EXPECT_EQ(hidden->Draws.size(), c.hidden);
        EXPECT_TRUE(clear->Draws.empty()) << "alpha 0 is never drawn";
    }
    // With no colour given, what remains is the element's white envelope times its local colour,
    // so x is 0.5.
    context->Draw(Matrix::ONE, nullptr, 0, 0x1);
    ASSERT_FALSE(solid->Draws.empty());
    const Vector& colour = solid->Draws.back().Colour;
    EXPECT_FLOAT_EQ(colour.x, 0.5f) << "the element's local colour";
    EXPECT_FLOAT_EQ(colour.w, 1.0f);
}

TEST_F(SFXContextTest, ADefinitionDestroyedFirstLeavesItsContextsPlayingNothing)
{
    auto definition = std::make_unique<SFXDefinition>();
    definition->AddElement(TimedProbe("Flame"));
    definition->ValidateElements(true);
    auto* context = new SFXContext(0, nullptr, nullptr, 0, false);
    context->BuildElementContexts(definition.get(), Matrix::ONE, false, 0);
    context->PostStart(1, 0);
    Sync();
    // The definition goes while a started context still uses it. The context must let go of it
    // here, since the update, draw and destroy below would otherwise reach freed memory.
    definition.reset();
    EXPECT_EQ(context->GetDefinition(), nullptr);
    // With nothing left to play, one update finishes the effect, as it does for a definition
    // without elements.
    Step(*context, 0.5f);
    EXPECT_TRUE(context->IsFinished());
    context->Draw(Matrix::ONE, nullptr, 0, 0x1);
    context->Destroy();
    Sync();
}
} // namespace sfxcontexttest
