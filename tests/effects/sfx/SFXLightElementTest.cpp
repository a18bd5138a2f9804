// The point and spot light elements: their properties, what an update puts
// into the context's light record, and (on the real renderer) how a draw in
// the G-buffer pass joins the renderer's collected lights, up to their cap.
#include "effects/sfx/elements/SFXLightElement.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"
#include "renderer/RendererWithShaders.h"
#include "renderer/passes/SceneLists.h"
#include "support/RunningRenderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sfxlighttest
{
// Keeps the record's own order, so comparing the result with an expected list checks the order of
// the properties as well as their names.
std::vector<std::string> PropertyNames(const RTTIClass* record)
{
    std::vector<std::string> names;
    for (const RTTIProperty* property : record->GetProperties())
        names.emplace_back(property->GetName());
    return names;
}

Matrix Translation(float x, float y, float z)
{
    Matrix m;
    m.LoadTranslation(x, y, z);
    return m;
}

TEST(SFXLightElementDefinition, PropertiesPassMaskAndEnvelopes)
{
    const std::vector<std::string> point = {"Range", "Mask texture", "Draw light wireframe"};
    const std::vector<std::string> spot = {"Range", "Spot width", "Spot softness", "Mask texture",
                                           "Draw light wireframe"};
    EXPECT_EQ(PropertyNames(SFXPointLightElementDefinition::GetStaticRTTIClass()), point);
    EXPECT_EQ(PropertyNames(SFXSpotLightElementDefinition::GetStaticRTTIClass()), spot);
    EXPECT_STREQ(SFXSpotLightElementDefinition::GetStaticRTTIClass()->GetBaseClass()->GetClassName(),
                 "SFXElementDefinition");

    SFXSpotLightElementDefinition light;
    EXPECT_STREQ(light.GetClassName(), "SFXSpotLightElementDefinition");
    EXPECT_FLOAT_EQ(light.m_spotWidth, 30.0f);
    EXPECT_FLOAT_EQ(light.m_spotSoftness, 1.0f);
    Vector range;
    light.GetRange().GetConstantValue(range);
    EXPECT_FLOAT_EQ(range.x, 0.5f);
    EXPECT_FLOAT_EQ(range.y, 1.0f);
    light.Validate(true);
    EXPECT_EQ(light.GetPassMask(), 2u);
    // The range is the last of six envelopes, at index 5, and sits in the first slot left to the
    // element kind. Validate has to run before this, since the list and the pass mask are checked
    // as it leaves them.
    ASSERT_EQ(light.GetAnimatedEnvelopes().Size(), 6u);
    EXPECT_EQ(light.GetAnimatedEnvelopes()[5].envelope, &light.GetRange());
    EXPECT_EQ(light.GetAnimatedEnvelopes()[5].slot, kSFXSlotKindFirst);
}

TEST(SFXLightElementContext, AnUpdateFillsTheLightRecord)
{
    SFXSpotLightElementDefinition spot;
    spot.m_spotWidth = 40.0f;
    spot.m_spotSoftness = 0.25f;
    spot.EditRange().SetConstantValue(Vector(5.0f, 2.0f, 0.0f, 0.0f)); // radii in either order
    spot.EditPosition().SetConstantValue(Vector(0.0f, 1.0f, 0.0f, 1.0f));
    spot.EditColor().SetConstantValue(HDRColor(255, 255, 255, 255, 2.0f));
    spot.Validate(true);
    // CreateContext hands over a raw pointer that the caller owns, so it goes straight into a
    // unique_ptr.
    std::unique_ptr<SFXElementContext> context(spot.CreateContext());
    ASSERT_NE(context, nullptr);
    context->Init(spot, Matrix::ONE, 0, 0, 0);
    context->Update(Time::ZERO, 0.1f, spot, Translation(3.0f, 0.0f, 0.0f));

    const auto& light = static_cast<SFXLightElementContext&>(*context);
    EXPECT_EQ(light.Light.kind, kLightKindSpot);
    // The range was set as (5, 2). The update sorts the pair, so the smaller radius starts the
    // falloff and the larger one ends it.
    EXPECT_FLOAT_EQ(light.Light.startFalloff, 2.0f);
    EXPECT_FLOAT_EQ(light.Light.endFalloff, 5.0f);
    EXPECT_FLOAT_EQ(light.Light.spotWidth, 40.0f);
    EXPECT_FLOAT_EQ(light.Light.spotSoftness, 0.25f);
    EXPECT_EQ(light.Light.maskTexture, nullptr);
    // The element's position, then the placement.
    EXPECT_FLOAT_EQ(light.Light.transform[3][0], 3.0f);
    // The element at (0, 1, 0) moved by the placement's (3, 0, 0) ends at (3, 1, 0), read from the
    // matrix's translation row.
    EXPECT_FLOAT_EQ(light.Light.transform[3][1], 1.0f);
    // The box reaches as far as the larger radius and leaves the placement out: with its 3 added
    // on x, this would be -2 instead of -5.
    EXPECT_FLOAT_EQ(light.Bounds.min.x, -5.0f);
    EXPECT_FLOAT_EQ(light.Bounds.max.z, 5.0f);
    EXPECT_GT(light.Light.colour.x, 1.0f) << "an intensity of 2 brightens past 1";
    EXPECT_FLOAT_EQ(light.Light.colour.x, light.Light.colour.z);
}

TEST(SFXLightElementContext, ANegativeColourIsClampedToBlack)
{
    SFXPointLightElementDefinition point;
    // At an intensity of -3, red and green would fall below zero while blue is 0 to begin with, so
    // the clamp has to work on each channel by itself.
    point.EditColor().SetConstantValue(HDRColor(255, 128, 0, 255, -3.0f));
    point.Validate(true);
    std::unique_ptr<SFXElementContext> context(point.CreateContext());
    context->Init(point, Matrix::ONE, 0, 0, 0);
    context->Update(Time::ZERO, 0.1f, point, Matrix::ONE);
    const auto& light = static_cast<SFXLightElementContext&>(*context);
    EXPECT_EQ(light.Light.kind, kLightKindPoint);
    EXPECT_FLOAT_EQ(light.Light.startFalloff, 0.5f);
    EXPECT_FLOAT_EQ(light.Light.endFalloff, 1.0f);
    for (float channel : {light.Light.colour.x, light.Light.colour.y, light.Light.colour.z})
        EXPECT_EQ(channel, 0.0f);
}

// Drawing on the program's renderer, inside the gathering window a frame
// opens for the scene's contexts and lights.
class SFXLightDrawing : public RendererWithShaders
{
protected:
    void SetUp() override
    {
        // A failed start becomes a skip when m_skipReason says why; a failure without a reason is
        // not turned into one.
        if (!StartRenderer("vx-sfx-light", 64, 64) && !m_skipReason.empty())
            GTEST_SKIP() << m_skipReason;
    }
    void TearDown() override
    {
        // gtest calls TearDown even after SetUp has skipped, so the renderer may not be running
        // here. When it is, the contexts are freed on the render thread, and that has to come
        // before StopRenderer ends it.
        if (Renderer().IsRunning())
            OnRenderThread([&] { m_contexts.clear(); });
        StopRenderer();
    }
    static void OnRenderThread(std::function<void()> work)
    {
        // Callers capture their locals by reference and read the results on the next line, so the
        // work has to be finished when this function returns.
        testsupport::RenderThreadCall call(std::move(work));
    }
    // The returned reference is to the heap object and not to the vector's slot, so it stays valid
    // when later calls make m_contexts grow. The vector owns the context until TearDown clears it.
    SFXElementContext& NewContext(const SFXElementDefinition& definition)
    {
        m_contexts.emplace_back(definition.CreateContext());
        m_contexts.back()->Init(definition, Matrix::ONE, 0, 0, 0);
        return *m_contexts.back();
    }

    std::vector<std::unique_ptr<SFXElementContext>> m_contexts;
};

TEST_F(SFXLightDrawing, OnlyTheGBufferPassCollectsTheLightScaledByAlpha)
{
    SFXPointLightElementDefinition point;
    point.Validate(true);
    SFXElementContext& context = NewContext(point);
    const auto& light = static_cast<SFXLightElementContext&>(context);
    const Vector halfAlpha(1.0f, 1.0f, 1.0f, 0.5f);
    std::vector<u32> counts;
    OnRenderThread(
        [&]
        {
            SceneLists& lists = Renderer().GetSceneLists();
            lists.BeginGathering();
            context.Update(Time::ZERO, 0.1f, point, Matrix::ONE);
            // The light count is noted after each pass. Three zeros followed by a 1 show that the
            // G-buffer draw alone added the light.
            for (u32 pass : {kScenePassForward, kScenePassSolidNonDeferred, kScenePassImmediate})
            {
                point.Draw(Matrix::ONE, halfAlpha, context, SFXDrawArguments{pass, 0, nullptr, 0});
                counts.push_back(lists.GetLightCount());
            }
            point.Draw(Matrix::ONE, halfAlpha, context, SFXDrawArguments{kScenePassGBuffer, 0, nullptr, 0});
            counts.push_back(lists.GetLightCount());
            // The list holds the address of the context's own record, not a copy, so the context
            // has to stay alive while the list is in use.
            EXPECT_EQ(lists.GetLight(0), &light.Light);
            // A second frame's draw starts again from the update's colour.
            point.Draw(Matrix::ONE, halfAlpha, context, SFXDrawArguments{kScenePassGBuffer, 0, nullptr, 0});
            lists.EndGathering();
        });
    EXPECT_EQ(counts, (std::vector<u32>{0, 0, 0, 1}));
    // Two G-buffer draws at alpha 0.5 still leave 0.5, because each one scales the colour that
    // Update left. Scaling the result of the draw before would give 0.25.
    EXPECT_FLOAT_EQ(light.Light.colour.x, 0.5f);
    EXPECT_FLOAT_EQ(light.Light.colour.w, 0.5f);
}

TEST_F(SFXLightDrawing, AFullLightListDropsTheEffectLight)
{
    SFXPointLightElementDefinition point;
    point.Validate(true);
    SFXElementContext& context = NewContext(point);
    // The list keeps plain pointers to these records, so they are owned out here and cleared only
    // after EndGathering.
    std::vector<std::unique_ptr<RendererLightData>> others;
    for (u32 i = 0; i < SceneLists::kLightCapacity; ++i)
        others.push_back(std::make_unique<RendererLightData>(kLightKindPoint));
    OnRenderThread(
        [&]
        {
            SceneLists& lists = Renderer().GetSceneLists();
            lists.BeginGathering();
            for (const auto& other : others)
                lists.AddLight(other.get());
            // Update fills the light record before the draw offers it to the list, which has no
            // room left by now.
            context.Update(Time::ZERO, 0.1f, point, Matrix::ONE);
            point.Draw(Matrix::ONE, Vector(1, 1, 1, 1), context,
                       SFXDrawArguments{kScenePassGBuffer, 0, nullptr, 0});
            EXPECT_EQ(lists.GetLightCount(), SceneLists::kLightCapacity);
            // The count alone would not show whether the effect's light had pushed out one of the
            // others, so every entry's address is compared as well.
            for (u32 i = 0; i < lists.GetLightCount(); ++i)
                EXPECT_NE(lists.GetLight(i), &static_cast<SFXLightElementContext&>(context).Light);
            lists.EndGathering();
            others.clear();
        });
}
} // namespace sfxlighttest
