// The textured quad element without a renderer: flip-book frames from the
// curve and at random, the alpha test's constants, the lens flare's place
// and fade, the shader option words and what Validate and the context derive
// from the properties.
#include "effects/sfx/elements/SFXQuadElement.h"
#include "effects/sfx/elements/SFXQuadMath.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace sfxquadtest
{
TEST(SFXQuadFrames, TheCurvePicksTheFrameAndBlendsTowardsTheNextOne)
{
    struct Case
    {
        float value;
        u32 count;
        u32 current;
        u32 next;
        float blend;
    };
    // Wrapping takes the value modulo the count: 35 - 2 * 16 = 3, and the frame after 15 is 16
    // modulo 16, which is 0. A value below zero loses its fraction too, so -2.5 gives a blend of 0
    // and not 0.5. A count of 0 has to become 1 first, or the modulo would divide by zero.
    const Case cases[] = {
        {3.25f, 16, 3, 4, 0.25f}, // a quarter of the way from frame 3 to 4
        {15.5f, 16, 15, 0, 0.5f}, // the last frame blends to the first
        {35.0f, 16, 3, 4, 0.0f},  // past the end: wrapped
        {-2.5f, 16, 0, 1, 0.0f},  // before the start: frame 0
        {0.75f, 1, 0, 0, 0.75f},  // a single frame only blends with itself
        {2.0f, 0, 0, 0, 0.0f},    // no grid counts as one frame
    };
    for (const Case& c : cases)
    {
        const SFXQuadFrames frames = SFXQuadFramesFromCurve(c.value, c.count);
        EXPECT_EQ(frames.current, c.current) << c.value;
        EXPECT_EQ(frames.next, c.next) << c.value;
        EXPECT_FLOAT_EQ(frames.blend, c.blend) << c.value;
    }
}

TEST(SFXQuadFrames, RandomFramesNeverRepeatTheFrameShown)
{
    // Fixed seeds give the same sequence on every run, so the bounds on switches and frames seen
    // cannot fail by chance.
    MultiplyWithCarryRandom random(0x1234u, 0xBEEFu);
    for (u32 count : {2u, 3u, 16u})
    {
        SFXQuadFrames frames;
        float timer = 0.0f;
        std::set<u32> seen;
        u32 switches = 0;
        // 400 steps of 0.05 add up to 20. At one switch per 0.2 that makes about 100 switches, so
        // the bound of 50 below leaves room for rounding.
        for (int step = 0; step < 400; ++step)
        {
            // Copied before the step, because the step changes frames in place.
            const u32 shown = frames.current;
            const u32 coming = frames.next;
            SFXQuadStepRandomFrames(frames, timer, 0.05f, 0.2f, count, random);
            // With a count of 2 this leaves a single choice for the next frame, so the two frames
            // alternate.
            ASSERT_NE(frames.current, frames.next) << "count " << count << " step " << step;
            ASSERT_LT(frames.next, count);
            // A switch shows up as a changed current frame, since the next frame differs from the
            // one shown. The first step is the exception: the timer starts at 0, so it switches at
            // once, but a fresh SFXQuadFrames may hold two equal frames. For the same reason the
            // waiting frame is reduced modulo the count below.
            if (frames.current != shown || step == 0)
            {
                // A switch shows the frame it blended towards.
                EXPECT_EQ(frames.current, coming % count);
                // The frame that was being blended in is now the current one, so the blend starts
                // over from 0 towards a new frame.
                EXPECT_FLOAT_EQ(frames.blend, 0.0f);
                ++switches;
            }
            else
            {
                EXPECT_GE(frames.blend, 0.0f);
                EXPECT_LE(frames.blend, 1.0f);
            }
            seen.insert(frames.current);
        }
        EXPECT_GT(switches, 50u);
        // Each shown frame was once a next frame below count, so a set of this size holds all of
        // them.
        EXPECT_EQ(seen.size(), count) << "every frame comes up";
    }
}

TEST(SFXQuadFrames, ASingleFrameNeverChanges)
{
    MultiplyWithCarryRandom random(7u, 11u);
    SFXQuadFrames frames;
    float timer = 0.0f;
    for (int step = 0; step < 50; ++step)
    {
        // With one frame there is no different one to choose, so the rule that current and next
        // differ gives way and both stay 0. The 50 steps of 0.1 run past the timeout of 0.2 many
        // times over.
        SFXQuadStepRandomFrames(frames, timer, 0.1f, 0.2f, 1, random);
        EXPECT_EQ(frames.current, 0u);
        EXPECT_EQ(frames.next, 0u);
        EXPECT_EQ(frames.blend, 0.0f);
    }
}

TEST(SFXQuadFrames, TheGeneratorIsMarsagliasMultiplyWithCarry)
{
    MultiplyWithCarryRandom random(1u, 2u);
    // z = 36969 * 1 + 0, w = 18000 * 2 + 0; value = (z << 16) + w.
    EXPECT_EQ(random.Next(), (36969u << 16) + 36000u);
    // Each state multiplies its own low 16 bits and adds its high 16 bits as the carry. After the
    // first call the states are 36969 and 36000, both below 65536, so the carries are still 0
    // here. The new z no longer fits in 16 bits, and the shift below drops its upper half through
    // unsigned wrap-around.
    const u32 z = 36969u * (36969u & 0xFFFFu) + (36969u >> 16);
    const u32 w = 18000u * (36000u & 0xFFFFu) + (36000u >> 16);
    EXPECT_EQ(random.Next(), (z << 16) + w);
}

TEST(SFXQuadAlphaTestConstants, ModesGiveTheirSignAndTerm)
{
    struct Case
    {
        u32 mode;
        float reference;
        float sign;
        float term;
    };
    const Case cases[] = {
        {kSFXQuadAlphaTestNone, 0.01f, 0.0f, 1.0f},
        {kSFXQuadAlphaTestGreater, 0.01f, 1.0f, -0.01f},
        {kSFXQuadAlphaTestLess, 0.01f, -1.0f, 0.01f},
        {kSFXQuadAlphaTestLess, 0.5f, -1.0f, 0.5f},
    };
    for (const Case& c : cases)
    {
        // With a reference of 0.01, greater keeps alpha - 0.01 > 0 and less keeps 0.01 - alpha >
        // 0. With no test the sum is 0 * alpha + 1, which passes for every alpha.
        const SFXQuadAlphaTest test = SFXQuadAlphaTestFor(c.mode, c.reference);
        EXPECT_FLOAT_EQ(test.sign, c.sign) << c.mode;
        EXPECT_FLOAT_EQ(test.term, c.term) << c.mode;
        // What survives: alpha * sign + term > 0.
        if (c.mode == kSFXQuadAlphaTestLess)
        {
            // A fully transparent pixel has to survive the less mode: 0 * -1 + 0.01 = 0.01.
            EXPECT_GT(0.0f * test.sign + test.term, 0.0f);
        }
    }
}

TEST(SFXLensFlare, PlacementAndFadeFollowTheDistanceAndTheEdge)
{
    struct Case
    {
        float x, y, distance;
        float placedX, placedY, fade;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 0.5f, 0.0f, 0.0f, 0.6f},    // at the centre: h + 0.6
        {0.2f, -0.1f, 0.5f, -0.1f, 0.05f, 0.8f}, // h = 0.2
        {0.5f, 0.1f, 1.0f, -0.5f, -0.1f, 1.0f},  // 0.4 <= h <= 0.6
        {0.8f, 0.0f, 0.5f, -0.4f, 0.0f, 0.5f},   // (1 - 0.8) * 2.5
        {0.95f, 0.3f, 2.0f, 0.95f, 0.3f, 0.5f},  // at the source: (1 - 0.95) * 10
        {0.5f, 0.5f, -1.0f, 0.5f, 0.5f, 1.0f},   // -0.99 and below: at the source
        {-1.2f, 0.0f, 2.0f, -1.2f, 0.0f, 0.0f},  // off the screen: faded out
    };
    for (const Case& c : cases)
    {
        // Up to a distance of 1 the source is mirrored through the centre and scaled: (0.2, -0.1)
        // at 0.5 lands on (-0.1, 0.05). At 2 and at -1 the flare stays on the source.
        const SFXLensFlarePlacement placed = SFXPlaceLensFlare(c.x, c.y, c.distance);
        EXPECT_NEAR(placed.x, c.placedX, 1e-6f) << c.x << ", " << c.y << " at " << c.distance;
        EXPECT_NEAR(placed.y, c.placedY, 1e-6f) << c.x << ", " << c.y << " at " << c.distance;
        // The fade rises from 0.6 at the centre to 1 at h = 0.4, holds, and falls after 0.6, where
        // (1 - 0.6) * 2.5 is still 1, so there is no jump. A flare on its source falls more
        // steeply, by a factor of 10, and the result is clamped: h = 1.2 would give -2 and yields
        // 0, while h = 0.5 would give 5 and yields 1.
        EXPECT_NEAR(placed.fade, c.fade, 1e-5f) << c.x << ", " << c.y << " at " << c.distance;
    }
}

TEST(SFXQuadElementDefinition, PropertiesComeInOrderWithTheirDefaults)
{
    SFXQuadElementDefinition quad;
    EXPECT_STREQ(quad.GetClassName(), "SFXQuadElementDefinition");
    EXPECT_STREQ(quad.m_textureFileName.GetText(), "SFX/glow.dds");
    EXPECT_EQ(quad.m_blendingMode, 3u);
    EXPECT_EQ(quad.m_alphaTestMode, kSFXQuadAlphaTestGreater);
    EXPECT_FLOAT_EQ(quad.m_alphaReferenceValue, 0.01f);
    EXPECT_EQ(quad.m_refractionLevel, 2u);
    EXPECT_TRUE(quad.m_twoSided);
    EXPECT_TRUE(quad.m_depthRead);
    EXPECT_EQ(quad.GetPassMask(), 0x11u);

    const RTTIClass* record = SFXQuadElementDefinition::GetStaticRTTIClass();
    ASSERT_NE(record, nullptr);
    ASSERT_NE(record->GetBaseClass(), nullptr);
    EXPECT_STREQ(record->GetBaseClass()->GetClassName(), "SFXElementDefinition");
    const std::vector<std::string> expected = {"Texture file name",
                                               "Texture frames X",
                                               "Texture frames Y",
                                               "Random frame timeout",
                                               "Frame animation curve",
                                               "Blending mode",
                                               "Alpha test mode",
                                               "Alpha reference value",
                                               "Refraction power",
                                               "Refraction granularity",
                                               "Refraction level",
                                               "UV center",
                                               "Softness",
                                               "2-sided",
                                               "Depth read",
                                               "Lens flare",
                                               "Render as lens flare",
                                               "Flare distance"};
    std::vector<std::string> own;
    for (const RTTIProperty* property : record->GetProperties())
        own.emplace_back(property->GetName());
    // The lists are compared as a whole, so a property that is moved, renamed or added fails here
    // as well as a missing one.
    EXPECT_EQ(own, expected);
}

TEST(SFXQuadElementDefinition, FrameSettersKeepCountAndScaleInStep)
{
    SFXQuadElementDefinition quad;
    quad.SetFramesX(4);
    quad.SetFramesY(2);
    EXPECT_EQ(quad.GetFrameCount(), 8u);
    // One cell of a 4 by 2 grid covers 1/4 of the texture across and 1/2 down. The pair is
    // repeated in z and w.
    EXPECT_FLOAT_EQ(quad.GetUVScale().x, 0.25f);
    EXPECT_FLOAT_EQ(quad.GetUVScale().y, 0.5f);
    EXPECT_FLOAT_EQ(quad.GetUVScale().z, 0.25f);
    EXPECT_FLOAT_EQ(quad.GetUVScale().w, 0.5f);
    // A zero side never divides by zero and counts as one frame.
    quad.SetFramesX(0);
    // The other side is still 2, yet the count is 1 and not 2: a zero on one side makes the whole
    // grid count as a single frame.
    EXPECT_EQ(quad.GetFrameCount(), 1u);
    EXPECT_FLOAT_EQ(quad.GetUVScale().x, 1.0f);
}

TEST(SFXQuadElementDefinition, OptionWordsFollowSoftnessFramesAndAlphaTest)
{
    struct Case
    {
        bool softness;
        u32 framesX;
        u32 alphaTest;
        const char* words;
    };
    // The words come in a fixed order and each ends with a space, which the exact comparison below
    // depends on. The animation word needs more than one frame, so a framesX of 1 leaves it out.
    const Case cases[] = {
        {false, 1, kSFXQuadAlphaTestNone, ""},
        {false, 1, kSFXQuadAlphaTestGreater, "ALPHA_TEST "},
        {true, 4, kSFXQuadAlphaTestLess, "SOFTNESS TEXTURE_ANIMATION ALPHA_TEST "},
        {true, 1, kSFXQuadAlphaTestNone, "SOFTNESS "},
        {false, 2, kSFXQuadAlphaTestNone, "TEXTURE_ANIMATION "},
    };
    for (const Case& c : cases)
    {
        SFXQuadElementDefinition quad;
        quad.m_softness = c.softness;
        quad.SetFramesX(c.framesX);
        quad.m_alphaTestMode = c.alphaTest;
        char words[128];
        quad.BuildShaderOptions(words, sizeof(words));
        EXPECT_STREQ(words, c.words);
    }
}

TEST(SFXQuadElementContext, InitAndUpdateFollowTheDefinition)
{
    SFXQuadElementDefinition quad;
    quad.m_textureFileName = NameString(); // nothing to load
    quad.SetFramesX(4);
    quad.SetFramesY(4);
    quad.m_alphaTestMode = kSFXQuadAlphaTestLess;
    quad.m_uvCenter = Vector(0.25f, 0.5f, 0.0f, 0.0f);
    // A constant curve, not combined: the frame position itself.
    quad.EditFrameCurve().SetConstantValue(Vector(3.25f, 0.0f, 0.0f, 0.0f));
    // Has to follow the setters, because the alpha test's constants and the envelope list are
    // checked as Validate leaves them.
    quad.Validate(true);
    EXPECT_FLOAT_EQ(quad.GetAlphaTest().sign, -1.0f);
    EXPECT_FLOAT_EQ(quad.GetAlphaTest().term, 0.01f);
    // The five common envelopes, then the frame curve in the kind's slot.
    const auto& envelopes = quad.GetAnimatedEnvelopes();
    ASSERT_EQ(envelopes.Size(), 6u);
    EXPECT_EQ(envelopes[5].envelope, &quad.GetFrameCurve());
    EXPECT_EQ(envelopes[5].slot, kSFXSlotKindFirst);

    std::unique_ptr<SFXElementContext> context(quad.CreateContext());
    ASSERT_NE(context, nullptr);
    context->Init(quad, Matrix::ONE, 0, 0, 0);
    // The unit quad is shifted so that the UV centre lies at its origin: x runs from 0 - 0.25 to 1
    // - 0.25, and y from 0 - 0.5 to 1 - 0.5.
    EXPECT_FLOAT_EQ(context->Bounds.min.x, -0.25f);
    EXPECT_FLOAT_EQ(context->Bounds.max.x, 0.75f);
    EXPECT_FLOAT_EQ(context->Bounds.min.y, -0.5f);
    EXPECT_FLOAT_EQ(context->Bounds.max.y, 0.5f);
    context->Update(Time::ZERO, 0.1f, quad, Matrix::ONE);
    const SFXQuadFrames& frames = static_cast<SFXQuadElementContext&>(*context).Frames;
    // The curve's 3.25 splits into frame 3 and a blend of 0.25 towards frame 4. Both frames exist
    // because the 4 by 4 grid has 16.
    EXPECT_EQ(frames.current, 3u);
    EXPECT_EQ(frames.next, 4u);
    EXPECT_FLOAT_EQ(frames.blend, 0.25f);
    quad.ReleaseResources(true);
}

TEST(SFXQuadElementContext, RandomFramesStartAnywhereButSingleFramesStayPut)
{
    SFXQuadElementDefinition quad;
    quad.m_textureFileName = NameString();
    // A timeout above zero makes the context pick its frames at random instead of following the
    // curve.
    quad.m_randomFrameTimeout = 0.2f;
    std::unique_ptr<SFXElementContext> single(quad.CreateContext());
    single->Init(quad, Matrix::ONE, 0, 0, 0);
    // Ten updates of 0.15 add up to 1.5, well past the timeout of 0.2, so a grid with more frames
    // would have switched by now.
    for (int i = 0; i < 10; ++i)
        single->Update(Time::ZERO, 0.15f, quad, Matrix::ONE);
    EXPECT_EQ(static_cast<SFXQuadElementContext&>(*single).Frames.current, 0u);

    quad.SetFramesX(8);
    std::set<u32> starts;
    for (int i = 0; i < 40; ++i)
    {
        std::unique_ptr<SFXElementContext> context(quad.CreateContext());
        context->Init(quad, Matrix::ONE, 0, 0, 0);
        // This is a reference into the context, so it shows the new values after Update; the
        // starting frame has to be copied out before that.
        const SFXQuadFrames& frames = static_cast<SFXQuadElementContext&>(*context).Frames;
        ASSERT_LT(frames.current, 8u);
        const u32 start = frames.current;
        starts.insert(start);
        // The first switch keeps the starting frame on screen.
        context->Update(Time::ZERO, 0.01f, quad, Matrix::ONE);
        // A switch shows the frame that was waiting, so the picture can only stay the same if Init
        // left the starting frame waiting as well. The update then picks a different next frame.
        EXPECT_EQ(frames.current, start);
        EXPECT_NE(frames.next, frames.current);
    }
    // The test passes no seed here, so the bound is loose: 40 fair picks among 8 frames give more
    // than 3 different ones almost without fail.
    EXPECT_GT(starts.size(), 3u);
}
} // namespace sfxquadtest
