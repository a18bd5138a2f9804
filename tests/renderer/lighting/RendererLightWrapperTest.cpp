// The light wrapper's deferred calls as the render thread carries them out:
// what each selector costs in the task stream and delivers to the record, the
// ambient list as kinds change, the mask references the record holds, and
// the scene's light list fed by render task 38.
#include "renderer/lighting/RendererLightWrapper.h"
#include "rendercore/RenderTaskStream.h"
#include "rendercore/RenderingTexture.h"
#include "renderer/VornexRenderer.h"
#include "support/RunningRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{
constexpr float kWrapperPi = 3.14159265358979f;
// Besides being a colour, white serves as a mask scale of 1 on each axis, and the zero vector
// below as no mask rotation.
const Vector kWrapperWhite(1.0f, 1.0f, 1.0f, 1.0f);
const Vector kWrapperZero(0.0f, 0.0f, 0.0f, 0.0f);

// A wrapper as a light entity keeps it: made ready, retired through the task
// stream when the test is done with it.
class WrapperLight
{
public:
    WrapperLight() : m_light(new RendererLightWrapper()) { m_light->MarkReady(); }
    ~WrapperLight() { Retire(); }
    // A copy would hold the same pointer, and both would destroy the wrapper.
    WrapperLight(const WrapperLight&) = delete;
    WrapperLight& operator=(const WrapperLight&) = delete;

    // Calls made through this only post work to the task stream. Their effect shows in Data()
    // after a waiting flush.
    RendererLightWrapper* operator->() const { return m_light; }
    RendererLightWrapper* Get() const { return m_light; }
    // The record as the render thread left it: read after a waiting flush.
    const RendererLightData& Data() const { return m_light->GetData(); }
    // Can be called early by a test and again by the destructor, since the pointer is cleared the
    // first time. The waiting flush makes the removal complete on return, so list and reference
    // checks can follow directly. After it, Data() has no record to return.
    void Retire()
    {
        if (m_light == nullptr)
            return;
        m_light->Destroy(true, false);
        m_light = nullptr;
        RenderTaskStream::FlushTasks(true);
    }

private:
    RendererLightWrapper* m_light;
};

// Compares w too, so a fourth component lost on the way to the record is noticed.
void ExpectWrapperVector(const Vector& actual, const Vector& expected)
{
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "component " << i;
}

// The shader's falloff at squared distance `d2`: 1 at the inner radius, 0 at
// the outer.
float WrapperFalloffAt(const RendererLightData& data, float d2)
{
    // The falloff is linear in the squared distance. For radii 1 and 3 the terms are -1/8 and 9/8,
    // which give 1 at d2 = 1 and 0 at d2 = 9.
    return d2 * data.falloffTerms[0] + data.falloffTerms[1];
}

// Gives rows 0 and 2 different lengths, so a test can tell which of the two scales the radii.
Matrix WrapperScaled(float rowZeroLength, float rowTwoLength)
{
    Matrix m = Matrix::ONE;
    m.rows[0] = Vector(rowZeroLength, 0.0f, 0.0f, 0.0f);
    m.rows[2] = Vector(0.0f, 0.0f, rowTwoLength, 0.0f);
    return m;
}

// Follows each call from posting to record: the payload size first, then the values that arrive.
// The arguments differ from one another where they could be confused, so two swapped fields show.
TEST(RendererLightWrapperTest, EachSelectorTakesItsTaskSizeAndArrivesWhole)
{
    Matrix moved = WrapperScaled(2.0f, 3.0f);
    moved.rows[3] = Vector(4.0f, 5.0f, 6.0f, 1.0f);
    const Vector colour(0.5f, 0.25f, 2.0f, 1.0f);
    const Vector rotation(30.0f, 0.0f, 0.0f, 0.0f);
    // The record keeps the reciprocal of the mask scale, so 2, 4 and 0.5 must arrive as 0.5, 0.25
    // and 2.
    const Vector scale(2.0f, 4.0f, 0.5f, 1.0f);
    const Vector reciprocal(0.5f, 0.25f, 2.0f, 1.0f);

    // Post makes the call and Check reads the record after the flush. Selector is also the index
    // of the expected size in kTaskBytes.
    struct Case
    {
        const char* Name;
        u32 Selector;
        std::function<void(RendererLightWrapper&)> Post;
        std::function<void(const RendererLightData&)> Check;
    };
    const Case cases[] = {
        {"transform", RendererLightWrapper::kSetTransform,
         [&](RendererLightWrapper& light) { light.SetTransform(moved); },
         [&](const RendererLightData& data) { EXPECT_TRUE(data.transform.Equals(moved)); }},
        {"point", RendererLightWrapper::kSetPointLight,
         [&](RendererLightWrapper& light)
         { light.SetPointLight(colour, 3.0f, 1.0f, 4.0f, nullptr, rotation, scale); },
         [&](const RendererLightData& data)
         {
             EXPECT_EQ(data.kind, static_cast<u32>(kLightKindPoint));
             ExpectWrapperVector(data.colour, colour);
             EXPECT_FLOAT_EQ(data.specularMultiplier, 3.0f);
             EXPECT_FLOAT_EQ(data.startFalloff, 1.0f);
             EXPECT_FLOAT_EQ(data.endFalloff, 4.0f);
             ExpectWrapperVector(data.maskRotation, rotation);
             ExpectWrapperVector(data.maskScale, reciprocal);
             // The end radius is 4 and the transform is still the identity, so the falloff must
             // reach 0 at the squared distance 16.
             EXPECT_NEAR(WrapperFalloffAt(data, 16.0f), 0.0f, 1e-4f);
         }},
        {"spot", RendererLightWrapper::kSetSpotLight,
         [&](RendererLightWrapper& light)
         { light.SetSpotLight(colour, 2.0f, 0.5f, 2.0f, 40.0f, 0.25f, nullptr, rotation, scale); },
         [&](const RendererLightData& data)
         {
             EXPECT_EQ(data.kind, static_cast<u32>(kLightKindSpot));
             EXPECT_FLOAT_EQ(data.endFalloff, 2.0f);
             EXPECT_FLOAT_EQ(data.spotWidth, 40.0f);
             EXPECT_FLOAT_EQ(data.spotSoftness, 0.25f);
             ExpectWrapperVector(data.maskScale, reciprocal);
             // Only the spot light gets cone terms; the falloff test expects 0 here for point and
             // tube lights.
             EXPECT_NE(data.coneTerms[0], 0.0f);
         }},
        {"tube", RendererLightWrapper::kSetTubeLight,
         [&](RendererLightWrapper& light)
         { light.SetTubeLight(colour, 1.5f, 0.5f, 3.0f, 6.0f, nullptr, rotation, scale); },
         [&](const RendererLightData& data)
         {
             EXPECT_EQ(data.kind, static_cast<u32>(kLightKindTube));
             EXPECT_FLOAT_EQ(data.tubeLength, 6.0f);
             EXPECT_FLOAT_EQ(data.specularMultiplier, 1.5f);
             ExpectWrapperVector(data.maskRotation, rotation);
         }},
        {"directional ambient", RendererLightWrapper::kSetDirectionalAmbientLight,
         [&](RendererLightWrapper& light)
         {
             light.SetDirectionalAmbientLight(colour, Vector(0.1f, 0.2f, 0.3f, 1.0f),
                                              Vector(0.4f, 0.5f, 0.6f, 0.75f), 2.5f, 2, 0.5f, nullptr,
                                              rotation, scale, 0x6);
         },
         [&](const RendererLightData& data)
         {
             EXPECT_EQ(data.kind, static_cast<u32>(kLightKindDirectionalAmbient));
             ExpectWrapperVector(data.colour, colour);
             ExpectWrapperVector(data.secondaryColour, Vector(0.1f, 0.2f, 0.3f, 1.0f));
             ExpectWrapperVector(data.sideColour, Vector(0.4f, 0.5f, 0.6f, 0.75f));
             EXPECT_FLOAT_EQ(data.specularMultiplier, 2.5f);
             // The mode was passed as the plain number 2.
             EXPECT_EQ(data.twoSidedMode, kLightTwoSidedGooch);
             EXPECT_FLOAT_EQ(data.wrapAroundFactor, 0.5f);
             ExpectWrapperVector(data.maskRotation, rotation);
             ExpectWrapperVector(data.maskScale, reciprocal);
             EXPECT_EQ(data.exclusionMask, 0x6u);
             EXPECT_TRUE(data.inAmbientList);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        WrapperLight light;
        // The counter keeps running across tests, so it is compared with its value from before the
        // call and not with 0.
        const u64 misreadBefore = RenderTaskStream::GetMisreadTaskCount();
        c.Post(*light.Get());
        // Must be read straight after the post, because the next task posted would replace the
        // value.
        EXPECT_EQ(RenderTaskStream::GetLastTaskPayloadBytes(), RendererLightWrapper::kTaskBytes[c.Selector]);
        RenderTaskStream::FlushTasks(true);
        EXPECT_EQ(RenderTaskStream::GetMisreadTaskCount(), misreadBefore);
        c.Check(light.Data());
    }
}

TEST(RendererLightWrapperTest, FalloffTermsSpanTheScaledRadii)
{
    struct Case
    {
        const char* Name;
        bool Tube;
        Matrix Transform;
        float Start;
        float End;
        float ExpectedInner;
        float ExpectedOuter;
    };
    // Point lights scale their radii by the length of row 2 and tubes by that of row 0: with
    // lengths 5 and 2, the radii 1 and 3 become 2 and 6 for a point, 5 and 15 for a tube. Equal
    // radii would make the falloff divide by zero, so the inner one is taken 0.01 smaller.
    const Case cases[] = {
        {"unit point", false, Matrix::ONE, 1.0f, 3.0f, 1.0f, 3.0f},
        {"point scaled by its axis", false, WrapperScaled(5.0f, 2.0f), 1.0f, 3.0f, 2.0f, 6.0f},
        {"tube scaled by its side", true, WrapperScaled(5.0f, 2.0f), 1.0f, 3.0f, 5.0f, 15.0f},
        {"equal radii keep a margin", false, Matrix::ONE, 2.0f, 2.0f, 1.99f, 2.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        WrapperLight light;
        // The transform is posted before the radii, so the terms must be worked out from both, not
        // only from what the last call brought.
        light->SetTransform(c.Transform);
        if (c.Tube)
            light->SetTubeLight(kWrapperWhite, 1.0f, c.Start, c.End, 4.0f, nullptr, kWrapperZero,
                                kWrapperWhite);
        else
            light->SetPointLight(kWrapperWhite, 1.0f, c.Start, c.End, nullptr, kWrapperZero, kWrapperWhite);
        RenderTaskStream::FlushTasks(true);
        const RendererLightData& data = light.Data();
        // Stops here if the terms are infinite or not a number, since the checks after it would
        // say nothing useful then.
        ASSERT_TRUE(std::isfinite(data.falloffTerms[0]));
        EXPECT_NEAR(WrapperFalloffAt(data, c.ExpectedInner * c.ExpectedInner), 1.0f, 1e-3f);
        EXPECT_NEAR(WrapperFalloffAt(data, c.ExpectedOuter * c.ExpectedOuter), 0.0f, 1e-3f);
        EXPECT_EQ(data.coneTerms[0], 0.0f);
    }
}

TEST(RendererLightWrapperTest, ConeTermsFadeOverTheSoftPartOfTheCone)
{
    struct Case
    {
        float Softness;
        float InnerFactor;
    };
    // The inner angle is (1 - softness) x width: at 0.5 it is 20 of 40 degrees, and at 1 the fade
    // starts on the axis. At softness 0 it stays just inside the edge, at 0.999 x 40 = 39.96
    // degrees, to keep the two cosines apart.
    const Case cases[] = {{0.0f, 0.999f}, {0.5f, 0.5f}, {1.0f, 0.0f}};
    // The width is the angle from the axis to the edge, not the full opening, as the cone term
    // must reach 0 at 40 degrees.
    const float width = 40.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Softness);
        WrapperLight light;
        light->SetSpotLight(kWrapperWhite, 1.0f, 0.5f, 2.0f, width, c.Softness, nullptr, kWrapperZero,
                            kWrapperWhite);
        RenderTaskStream::FlushTasks(true);
        const RendererLightData& data = light.Data();
        // cos(angle) * c - cos(width) * c: 1 at the inner angle, 0 at the edge.
        const auto coneAt = [&](float degrees)
        { return std::cos(degrees * kWrapperPi / 180.0f) * data.coneTerms[0] + data.coneTerms[1]; };
        EXPECT_NEAR(coneAt(width), 0.0f, 1e-3f);
        // At softness 0 the cosines differ by only about 0.00045, so the multiplier is over 2000
        // and magnifies rounding. The wider tolerance leaves room for that.
        EXPECT_NEAR(coneAt(c.InnerFactor * width), 1.0f, 1e-2f);
    }
}

// Only the exclusion mask varies between callers; the rest is neutral, so that these tests turn on
// list membership alone.
void PostWrapperAmbient(RendererLightWrapper& light, u32 exclusionMask)
{
    light.SetDirectionalAmbientLight(kWrapperWhite, kWrapperZero, kWrapperZero, 1.0f, 0, 0.0f, nullptr,
                                     kWrapperZero, kWrapperWhite, exclusionMask);
}

TEST(RendererLightWrapperTest, AnotherKindLeavesTheAmbientListAndCountsOneChange)
{
    struct Case
    {
        const char* Name;
        std::function<void(RendererLightWrapper&)> Post;
        bool StaysInList;
    };
    const Case cases[] = {
        {"point",
         [](RendererLightWrapper& light)
         { light.SetPointLight(kWrapperWhite, 1.0f, 0.0f, 1.0f, nullptr, kWrapperZero, kWrapperWhite); },
         false},
        {"spot",
         [](RendererLightWrapper& light) {
             light.SetSpotLight(kWrapperWhite, 1.0f, 0.0f, 1.0f, 30.0f, 0.5f, nullptr, kWrapperZero,
                                kWrapperWhite);
         },
         false},
        {"tube",
         [](RendererLightWrapper& light)
         { light.SetTubeLight(kWrapperWhite, 1.0f, 0.0f, 1.0f, 2.0f, nullptr, kWrapperZero, kWrapperWhite); },
         false},
        {"ambient again", [](RendererLightWrapper& light) { PostWrapperAmbient(light, 1); }, true},
        {"a move", [](RendererLightWrapper& light) { light.SetTransform(WrapperScaled(1.0f, 2.0f)); }, true},
    };
    // A reference to the live list and not a snapshot, so its fields are read anew after each
    // flush.
    const RendererAmbientLightList& list = GetAmbientLightList();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        WrapperLight light;
        PostWrapperAmbient(*light.Get(), 0);
        RenderTaskStream::FlushTasks(true);
        // Being the head shows that the light joined, and that the light of the previous case is
        // gone. Without this, a stale list could pass the checks below.
        ASSERT_EQ(list.head, &light.Data());
        const u32 counter = list.changeCounter;

        c.Post(*light.Get());
        RenderTaskStream::FlushTasks(true);
        EXPECT_EQ(light.Data().inAmbientList, c.StaysInList);
        EXPECT_EQ(list.head, c.StaysInList ? &light.Data() : nullptr);
        // Leaving the list, setting ambient values again and moving an ambient light each count
        // exactly once. A kind change that also counted its new values would give two.
        EXPECT_EQ(list.changeCounter, counter + 1);
    }
    EXPECT_EQ(list.head, nullptr) << "retired lights leave the list";
    EXPECT_EQ(list.tail, nullptr);
}

// A mirroring transform marks spot and tube lights mirrored whichever call
// comes first: the light pass culls their volumes by it. A light entity may
// send its place before its kind, and its template may change the kind later.
TEST(RendererLightWrapperTest, MirroredFollowsTheKindWhicheverArrivesFirst)
{
    // Reversing one row flips the handedness of the transform, which is what mirrored stands for.
    Matrix mirroring = Matrix::ONE;
    mirroring.rows[0] = Vector(-1.0f, 0.0f, 0.0f, 0.0f);
    struct Case
    {
        const char* Name;
        std::function<void(RendererLightWrapper&)> Post;
        bool Mirrored;
    };
    const Case cases[] = {
        {"spot",
         [](RendererLightWrapper& light) {
             light.SetSpotLight(kWrapperWhite, 1.0f, 0.0f, 1.0f, 30.0f, 0.5f, nullptr, kWrapperZero,
                                kWrapperWhite);
         },
         true},
        {"tube",
         [](RendererLightWrapper& light)
         { light.SetTubeLight(kWrapperWhite, 1.0f, 0.0f, 1.0f, 2.0f, nullptr, kWrapperZero, kWrapperWhite); },
         true},
        {"point",
         [](RendererLightWrapper& light)
         { light.SetPointLight(kWrapperWhite, 1.0f, 0.0f, 1.0f, nullptr, kWrapperZero, kWrapperWhite); },
         false},
        {"ambient", [](RendererLightWrapper& light) { PostWrapperAmbient(light, 0); }, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // The two lights get the same two calls in opposite order, and the flag must come out
        // alike. If only SetTransform worked it out, the light placed first would keep the answer
        // for its former kind.
        WrapperLight placedFirst;
        placedFirst->SetTransform(mirroring);
        c.Post(*placedFirst.Get());
        WrapperLight kindFirst;
        c.Post(*kindFirst.Get());
        kindFirst->SetTransform(mirroring);
        RenderTaskStream::FlushTasks(true);
        EXPECT_EQ(placedFirst.Data().mirrored, c.Mirrored);
        EXPECT_EQ(kindFirst.Data().mirrored, c.Mirrored);

        // A mirrored spot that becomes this kind.
        WrapperLight turned;
        // Starts from a light whose flag is set, so point and ambient must clear it, while spot
        // and tube must keep it although no new transform arrives.
        turned->SetSpotLight(kWrapperWhite, 1.0f, 0.0f, 1.0f, 30.0f, 0.5f, nullptr, kWrapperZero,
                             kWrapperWhite);
        turned->SetTransform(mirroring);
        c.Post(*turned.Get());
        RenderTaskStream::FlushTasks(true);
        EXPECT_EQ(turned.Data().mirrored, c.Mirrored);
    }
}

TEST(RendererLightWrapperTest, CallsApplyOnTheRenderThreadInPostingOrder)
{
    const RendererAmbientLightList& list = GetAmbientLightList();
    WrapperLight first;
    WrapperLight second;
    // Runs what the constructors may have posted, so the counter read next is a fixed starting
    // point.
    RenderTaskStream::FlushTasks(true);
    const u32 counter = list.changeCounter;

    // Nothing reaches the record before the block is handed over.
    PostWrapperAmbient(*first.Get(), 0);
    PostWrapperAmbient(*second.Get(), 0);
    // A new record is a point light, so this kind means that the ambient calls haven't run yet.
    EXPECT_EQ(first.Data().kind, static_cast<u32>(kLightKindPoint));
    EXPECT_EQ(list.head, nullptr);
    // The first becomes a point light and then an ambient light again: it
    // joins behind the second.
    first->SetPointLight(kWrapperWhite, 1.0f, 0.0f, 1.0f, nullptr, kWrapperZero, kWrapperWhite);
    PostWrapperAmbient(*first.Get(), 0x8);
    RenderTaskStream::FlushTasks(true);

    EXPECT_EQ(list.head, &second.Data());
    EXPECT_EQ(list.tail, &first.Data());
    EXPECT_EQ(second.Data().next, &first.Data());
    EXPECT_EQ(first.Data().exclusionMask, 0x8u);
    // Four changes: the first joins, the second joins, the first leaves as a point light, and the
    // first joins again.
    EXPECT_EQ(list.changeCounter, counter + 4);

    second.Retire();
    // With the old head gone, the remaining light must become head and lose its link back, or the
    // list would still point to the retired record.
    EXPECT_EQ(list.head, &first.Data());
    EXPECT_EQ(first.Data().previous, nullptr);
    EXPECT_EQ(list.changeCounter, counter + 5);
}

// A texture holder as the resource system hands one out (no device texture
// is needed to count references); the test keeps one reference.
RenderingTexture* NewWrapperMask()
{
    return new RenderingTexture();
}

TEST(RendererLightWrapperTest, TheRecordHoldsExactlyOneReferenceOnItsMask)
{
    // Each texture starts with the test's own reference, so a count of 2 below means the test and
    // the record, and 1 means the test alone.
    RenderingTexture* first = NewWrapperMask();
    RenderingTexture* second = NewWrapperMask();
    WrapperLight light;

    light->SetPointLight(kWrapperWhite, 1.0f, 0.0f, 1.0f, first, kWrapperZero, kWrapperWhite);
    RenderTaskStream::FlushTasks(true);
    EXPECT_EQ(light.Data().maskTexture, first);
    EXPECT_EQ(first->GetRefCount(), 2);

    // The same texture again, through another kind: still one reference.
    light->SetSpotLight(kWrapperWhite, 1.0f, 0.0f, 1.0f, 30.0f, 0.5f, first, kWrapperZero, kWrapperWhite);
    RenderTaskStream::FlushTasks(true);
    EXPECT_EQ(first->GetRefCount(), 2);

    light->SetDirectionalAmbientLight(kWrapperWhite, kWrapperZero, kWrapperZero, 1.0f, 0, 0.0f, second,
                                      kWrapperZero, kWrapperWhite, 0);
    RenderTaskStream::FlushTasks(true);
    // Changing masks must release the old texture as well as take the new one, and a null mask
    // further down must release without taking.
    EXPECT_EQ(first->GetRefCount(), 1);
    EXPECT_EQ(second->GetRefCount(), 2);

    light->SetTubeLight(kWrapperWhite, 1.0f, 0.0f, 1.0f, 2.0f, nullptr, kWrapperZero, kWrapperWhite);
    RenderTaskStream::FlushTasks(true);
    EXPECT_EQ(light.Data().maskTexture, nullptr);
    EXPECT_EQ(second->GetRefCount(), 1);

    // When the record holds the last reference, setting that texture again
    // keeps it alive: the new reference is taken before the old one goes.
    light->SetPointLight(kWrapperWhite, 1.0f, 0.0f, 1.0f, second, kWrapperZero, kWrapperWhite);
    RenderTaskStream::FlushTasks(true);
    // From here on the record holds the only reference to this texture. The test no longer owns
    // one, so it must not release it again or use it once the light has another mask.
    second->Release();
    light->SetPointLight(kWrapperWhite, 1.0f, 0.0f, 1.0f, second, kWrapperZero, kWrapperWhite);
    RenderTaskStream::FlushTasks(true);
    ASSERT_EQ(light.Data().maskTexture, second);
    EXPECT_EQ(second->GetRefCount(), 1);

    // Retiring the light lets go of its mask.
    light->SetPointLight(kWrapperWhite, 1.0f, 0.0f, 1.0f, first, kWrapperZero, kWrapperWhite);
    light.Retire();
    // The count is back to the test's own reference, which the next line gives up. This relies on
    // Retire having waited for the render thread.
    EXPECT_EQ(first->GetRefCount(), 1);
    first->Release();
}

// Lights posted inside a gathering window join the scene's light list on
// the real render thread; one posted outside a window is dropped, a record
// retired while listed leaves the list at once, and the frame's end empties
// it.
TEST(RendererLightWrapperTest, GatheredLightsJoinTheSceneListUntilRetiredOrTheFrameEnds)
{
    // Declared before the lights, because the gathering window, the frame calls and the scene list
    // belong to a running renderer. Where it can't start, the test is skipped, not failed.
    testsupport::RunningRenderer running;
    std::string why;
    if (!running.Start("vx-light-gathering", 64, 36, why))
        GTEST_SKIP() << why;
    VornexRenderer& renderer = GetVornexRenderer();
    // Copies the list on the render thread, which owns it, and returns pointers that the test can
    // compare at leisure. Reading the list directly from here would race with that thread.
    const auto listed = [&renderer]
    {
        std::vector<const RendererLightData*> lights;
        testsupport::RenderThreadCall(
            [&]
            {
                const SceneLists& lists = renderer.GetSceneLists();
                for (u32 i = 0; i < lists.GetLightCount(); ++i)
                    lights.push_back(lists.GetLight(i));
            });
        return lights;
    };
    {
        // The inner scope ends before the renderer stops, so the lights are retired while the
        // render thread is still there to carry it out.
        WrapperLight kept;
        WrapperLight retired;
        // The call itself doesn't report that the light is dropped; only the empty list after the
        // flush shows it.
        renderer.AddLight(kept.Get());
        renderer.FlushTasks(true);
        EXPECT_TRUE(listed().empty()) << "outside a gathering window";

        renderer.BeginSceneGathering();
        renderer.AddLight(kept.Get());
        renderer.AddLight(retired.Get());
        // A null light must be passed over: the list checked next holds just the two real ones, in
        // the order they were added.
        renderer.AddLight(nullptr);
        renderer.FlushTasks(true);
        EXPECT_EQ(listed(), (std::vector<const RendererLightData*>{&kept.Data(), &retired.Data()}));

        retired.Retire();
        // Checked without a new window or frame, so the record must be gone from the list as soon
        // as it is retired, or a later pass would read a dead light.
        EXPECT_EQ(listed(), std::vector<const RendererLightData*>{&kept.Data()});

        // A whole frame is run, from begin to present. The kept light is still alive at this
        // point, so the list is emptied by the frame and not by a retirement.
        renderer.BeginFrame(nullptr, false);
        renderer.EndFrame();
        renderer.Present(0);
        renderer.FlushTasks(true);
        EXPECT_TRUE(listed().empty()) << "the frame's end empties the list";
    }
    running.Stop();
}
} // namespace
