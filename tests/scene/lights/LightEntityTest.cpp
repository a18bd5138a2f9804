/*
 * These tests place a light entity in a small scene, change it through setters or its property
 * record, and read back three results: its bounds, the record held by its render-side light, and
 * the shapes it draws in the editor. Changes reach the render side as queued tasks, so the stream
 * must be flushed before that record is read. The light's type belongs to the fixture's shared
 * template and not to the entity.
 */
#include "LightTestScene.h"

#include "core/math/BoundingBox4.h"
#include "reflection/RTTIClass.h"
#include "rendercore/RenderTaskStream.h"
#include "renderer/lighting/RendererLightWrapper.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace lighttest
{
namespace
{
using LightEntityTest = LightScene;

constexpr float kLightPi = 3.14159265358979f;

struct ExpectedBox
{
    Vector Min;
    Vector Max;
};

// The reach of each light type, written out from the falloffs as entered.
ExpectedBox ReachOf(u32 type, float start, float end, float widthDegrees, float tubeLength)
{
    // The larger value is the reach whichever way round the two falloffs were entered.
    const float outer = std::max(start, end);
    switch (type)
    {
    case kLightTypePoint:
        return {Point(-outer, -outer, -outer), Point(outer, outer, outer)};
    case kLightTypeSpot:
    {
        // The width acts as the angle between axis and edge, so the far end of the cone has the
        // half-size tan(width) times the reach. With 45 degrees and a reach of 2 the box runs from
        // (-2, -2, -0.1) to (2, 2, 2).
        const float f = std::tan(widthDegrees * kLightPi / 180.0f) * outer;
        return {Point(-f, -f, -0.1f), Point(f, f, outer)};
    }
    case kLightTypeTube:
        // The length is centred on the origin: a tube of 6 spans z from -3 to 3, and the falloff
        // widens x and y only.
        return {Point(-outer, -outer, -tubeLength / 2.0f), Point(outer, outer, tubeLength / 2.0f)};
    default:
        // The directional ambient light has a fixed box, so its falloffs of 7 and 1 in the test
        // leave no trace here.
        return {Point(-0.5f, -0.5f, -4.0f), Point(0.5f, 0.5f, 1.0f)};
    }
}

// All four components count, so expected positions need w = 1, which Point supplies.
void ExpectLightNear(const Vector& actual, const Vector& expected)
{
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "component " << i;
}

// What the light has sent its render-side light so far, once the render
// thread has carried it out.
const RendererLightData& SentBy(const LightEntity* light)
{
    // Without the flush the record could still hold older values. What is returned is a reference
    // to the live record and not a snapshot, so it changes with later sends and must not be used
    // once the entity is destroyed.
    RenderTaskStream::FlushTasks(true);
    return light->GetRendererLight()->GetData();
}

TEST_F(LightEntityTest, BoxAndRendererLightFollowTheTypeWithFalloffsInEitherOrder)
{
    struct Case
    {
        const char* Name;
        u32 Type;
        float Start;
        float End;
        float Width;
        float TubeLength;
    };
    const Case cases[] = {
        {"point", kLightTypePoint, 2.0f, 3.0f, 30.0f, 2.0f},
        {"point swapped", kLightTypePoint, 3.0f, 2.0f, 30.0f, 2.0f},
        {"spot 45", kLightTypeSpot, 0.5f, 2.0f, 45.0f, 2.0f},
        {"spot swapped", kLightTypeSpot, 4.0f, 1.5f, 20.0f, 2.0f},
        {"tube", kLightTypeTube, 0.5f, 1.5f, 30.0f, 6.0f},
        {"tube swapped", kLightTypeTube, 5.0f, 1.0f, 30.0f, 3.0f},
        {"ambient", kLightTypeDirectionalAmbient, 7.0f, 1.0f, 30.0f, 2.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        LightEntity* light = PlaceLight(c.Type, Point(10.0f, 0.0f, -5.0f));
        ASSERT_NE(light, nullptr);
        light->SetFalloffs(c.Start, c.End);
        light->SetSpotlight(c.Width, 0.25f);
        light->SetTubeLength(c.TubeLength);
        // The box is rebuilt from the values set above, so the update has to follow all the
        // setters.
        light->UpdateLight(true);

        const ExpectedBox expected = ReachOf(c.Type, c.Start, c.End, c.Width, c.TubeLength);
        ExpectLightNear(light->GetLocalBounds().min, expected.Min);
        ExpectLightNear(light->GetLocalBounds().max, expected.Max);
        // The world box follows at once.
        const BoundingBox4 world = light->ComputeWorldBounds();
        // The light is placed without rotation or scale, so the world box is the local one shifted
        // by the position, here by 10 along x.
        EXPECT_NEAR(world.max.x, 10.0f + expected.Max.x, 1e-4f);

        const RendererLightData& sent = SentBy(light);
        EXPECT_EQ(sent.kind, c.Type);
        if (c.Type != kLightTypeDirectionalAmbient)
        {
            // The record receives the falloffs sorted: "spot swapped" enters 4 and 1.5 and sends
            // start 1.5 and end 4.
            EXPECT_FLOAT_EQ(sent.startFalloff, std::min(c.Start, c.End));
            EXPECT_FLOAT_EQ(sent.endFalloff, std::max(c.Start, c.End));
        }
        Manager.DestroyEntity(light);
    }
}

TEST_F(LightEntityTest, UnknownTypeSendsNothingAndKeepsTheBox)
{
    LightEntity* light = PlaceLight(kLightTypePoint, Point(0.0f, 0.0f, 0.0f));
    ASSERT_NE(light, nullptr);
    light->SetFalloffs(1.0f, 2.0f);
    light->UpdateLight(true);
    // This is a copy, because a reference to the bounds would follow the second update and prove
    // nothing.
    const BoundingBox4 before = light->GetLocalBounds();

    // Changing the shared template changes the type of the light already placed. If the update
    // were still carried out, the falloff of 8 would show in the box and in the record, which must
    // both stay at 2.
    Kind.SetLightType(9);
    light->SetFalloffs(1.0f, 8.0f);
    light->UpdateLight(true);
    EXPECT_EQ(light->GetLocalBounds().min, before.min);
    EXPECT_EQ(light->GetLocalBounds().max, before.max);
    EXPECT_FLOAT_EQ(SentBy(light).endFalloff, 2.0f);
}

TEST_F(LightEntityTest, RendererLightTakesEveryMoveAndLeavesWithTheEntity)
{
    LightEntity* light = PlaceLight(kLightTypeDirectionalAmbient, Point(1.0f, 2.0f, 3.0f));
    ASSERT_NE(light, nullptr);
    light->UpdateLight(true);
    EXPECT_TRUE(light->GetRendererLight()->IsReady());
    EXPECT_EQ(SentBy(light).transform.rows[3], Point(1.0f, 2.0f, 3.0f));
    // No UpdateLight follows: moving the entity is enough to send the new transform, whose row 3
    // holds the position.
    light->SetGlobalPosition(Point(-4.0f, 0.0f, 6.0f));
    EXPECT_EQ(SentBy(light).transform.rows[3], Point(-4.0f, 0.0f, 6.0f));
    EXPECT_TRUE(light->UpdateRendererObject(0));

    // The render-side light dies on the render thread after the entity, and
    // its record leaves the ambient list.
    ASSERT_EQ(GetAmbientLightList().head, &SentBy(light));
    Manager.DestroyEntity(light);
    RenderTaskStream::FlushTasks(true);
    EXPECT_EQ(GetAmbientLightList().head, nullptr);
}

TEST_F(LightEntityTest, PropertiesSendTheLinearColourMaskScaleAndAmbientValues)
{
    LightEntity* light = PlaceLight(kLightTypeDirectionalAmbient, Point(0.0f, 0.0f, 0.0f));
    ASSERT_NE(light, nullptr);
    // Sends left over from creating the light must be carried out before the counter is read, or
    // they would be counted as part of the edit below.
    RenderTaskStream::FlushTasks(true);
    const u32 changesBefore = GetAmbientLightList().changeCounter;
    ASSERT_TRUE(light->SetPropertyFromString("Mask texture scale", "2 4 0.5 1"));
    ASSERT_TRUE(light->SetPropertyFromString("Wrap around factor", "0.75"));
    light->OnPropertyChanged("Wrap around factor");

    const RendererLightData& sent = SentBy(light);
    EXPECT_EQ(sent.kind, static_cast<u32>(kLightTypeDirectionalAmbient));
    EXPECT_FLOAT_EQ(sent.wrapAroundFactor, 0.75f);
    // The scale is sent as its reciprocal per component: 2, 4, 0.5 and 1 arrive as 0.5, 0.25, 2
    // and 1.
    ExpectLightNear(sent.maskScale, Vector(0.5f, 0.25f, 2.0f, 1.0f));
    Vector secondary;
    // The test never sets the secondary colour, so this is the default of 63 in each channel,
    // converted to linear form like the sent value.
    HDRColor(63, 63, 63, 63, 1.0f).ToLinearVector(secondary);
    ExpectLightNear(sent.secondaryColour, secondary);
    EXPECT_TRUE(sent.inAmbientList);
    EXPECT_GT(GetAmbientLightList().changeCounter, changesBefore);

    // Becoming a point light leaves the ambient list.
    Kind.SetLightType(kLightTypePoint);
    // The type was changed on the template, which the entity reads, so the entity has to refresh
    // before its record can leave the list.
    light->RefreshRenderingState();
    EXPECT_FALSE(SentBy(light).inAmbientList);
    EXPECT_EQ(GetAmbientLightList().head, nullptr);
}

TEST_F(LightEntityTest, EditorHelpersDrawTheLightsOwnReach)
{
    struct Case
    {
        u32 Type;
        const char* Shape;
        std::vector<float> Sizes;
    };
    // The falloffs are entered as 3 and 1 below but drawn in sorted order, and the tube passes
    // half its length, 2.5 for 5. The ambient shape takes no sizes.
    const Case cases[] = {
        {kLightTypePoint, "point", {1.0f, 3.0f}},
        {kLightTypeSpot, "spot", {1.0f, 3.0f, 40.0f}},
        {kLightTypeTube, "tube", {1.0f, 3.0f, 2.5f}},
        {kLightTypeDirectionalAmbient, "ambient", {}},
    };
    Vector wireframe;
    Kind.GetWireframeColor().ToLinearVector(wireframe);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Shape);
        LightEntity* light = PlaceLight(c.Type, Point(5.0f, 1.0f, 2.0f));
        ASSERT_NE(light, nullptr);
        light->SetFalloffs(3.0f, 1.0f);
        light->SetSpotlight(40.0f, 0.5f);
        light->SetTubeLength(5.0f);
        // A new queue for each case starts empty, so the count of two covers just the two calls
        // below, one with flags 0 and one with 0x2, which switches the colour to white.
        InstalledLightQueue installed;
        light->DrawEditorHelpers(0);
        light->DrawEditorHelpers(0x2);
        ASSERT_EQ(installed.Queue.Gizmos.size(), 2u);
        EXPECT_STREQ(installed.Queue.Gizmos[0].Shape, c.Shape);
        EXPECT_EQ(installed.Queue.Gizmos[0].Sizes, c.Sizes);
        EXPECT_EQ(installed.Queue.Gizmos[0].World.rows[3], Point(5.0f, 1.0f, 2.0f));
        EXPECT_EQ(installed.Queue.Gizmos[0].Colour, wireframe);
        EXPECT_EQ(installed.Queue.Gizmos[1].Colour, Vector(1.0f, 1.0f, 1.0f, 1.0f));
        Manager.DestroyEntity(light);
    }
}

TEST(LightEntityRecordTest, PropertiesKeepTheirSavedNamesAndOrder)
{
    const RTTIClass* record = GetRTTIClassOf<LightEntity>();
    ASSERT_STREQ(record->GetBaseClass()->GetClassName(), "Entity");
    // Names are compared letter by letter and by position, so "Specualar multiplier" has to keep
    // exactly this spelling, and a new property needs its entry at the matching place.
    const char* const names[] = {"Color",
                                 "Specualar multiplier",
                                 "Start falloff",
                                 "End falloff",
                                 "Spotlight specific",
                                 "Spotlight width",
                                 "Spotlight softness",
                                 "Tube specific",
                                 "Tube length",
                                 "Directional ambient specific",
                                 "Two sided mode",
                                 "Wrap around factor",
                                 "Secondary color",
                                 "Side color",
                                 "Mask",
                                 "Mask texture file name",
                                 "Mask texture rotation",
                                 "Mask texture scale"};
    ASSERT_EQ(record->GetProperties().Size(), static_cast<i32>(std::size(names)));
    for (i32 i = 0; i < record->GetProperties().Size(); ++i)
        EXPECT_STREQ(record->GetProperties()[i]->GetName(), names[i]) << i;
}
} // namespace
} // namespace lighttest
