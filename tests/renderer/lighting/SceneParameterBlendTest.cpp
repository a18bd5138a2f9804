// Scene parameters on the render side: what an apply does to the five sets,
// and what the frame clock task (33) then derives, for sets posted the way
// the program posts them.
#include "core/clock/EngineClock.h"
#include "rendercore/RenderTaskStream.h"
#include "rendercore/RenderingTexture.h"
#include "renderer/lighting/RendererSceneData.h"
#include "renderer/lighting/SceneParameterClocks.h"
#include "renderer/lighting/SceneParametersWrapper.h"
#include "support/SceneParameterFrames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace
{
// The low two bits deal with overrides, the next two choose the clock and the two above those the
// easing, so a choice from each group can be combined by OR. With neither clock bit set a blend
// runs on the game clock.
constexpr u32 kBlendKillOverride = 0x2;
constexpr u32 kBlendOverride = 0x1;
constexpr u32 kBlendGameplayClock = 0x4;
constexpr u32 kBlendSystemClock = 0x8;
// Both bits of the two-bit easing field. 0x00, 0x10 and 0x20 select the sine curves, so the field
// has to be compared as a whole and not bit by bit.
constexpr u32 kBlendLinear = 0x30;

// The clocks' readings when a test posts: system 100 s, game 50 s, gameplay
// 20 s, apart so that a blend on the wrong clock shows.
constexpr double kSystemStart = 100.0;
constexpr double kGameStart = 50.0;
constexpr double kGameplayStart = 20.0;

// Posts applies and frames from the test's thread and reads the results back through Settled,
// which flushes first. The clocks are set to known readings, so the start of a blend is known and
// the fraction a frame reaches can be worked out by hand.
class SceneParameterBlend : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The engine clock is shared beyond this fixture, so its time is kept here and put back in
        // TearDown.
        m_savedEngineTime = GetEngineClock().GetTime();
        GetEngineClock().Reset(Time::FromSeconds(kSystemStart));
        // Hands over the addresses of two members, so TearDown has to withdraw them before the
        // fixture is destroyed.
        SceneParameterClocks::SetGameClocks(&m_game, &m_gameplay);
        m_data.Init();
    }
    void TearDown() override
    {
        // Close returns once the posted tasks have run, so nothing the test queued is left when
        // the clocks are withdrawn.
        m_data.Close();
        SceneParameterClocks::SetGameClocks(nullptr, nullptr);
        GetEngineClock().Reset(m_savedEngineTime);
    }

    // A set that affects every group, at the defaults but for its fog end.
    static std::unique_ptr<SceneParametersWrapper> FogSet(float fogEnd)
    {
        // Fog start stays at its default of 0, so the fog end in FogAndGlow.y works as a
        // one-number probe of which set is shown and how far a blend has got.
        auto set = std::make_unique<SceneParametersWrapper>();
        set->Reset();
        set->Affects = {true, true, true, true, true, true};
        set->Post.FogAndGlow.y = fogEnd;
        return set;
    }

    // A frame at these seconds on the three clocks.
    void Frame(double system, double game, double gameplay, float gameStep = 0.0f)
    {
        // Posts the frame without waiting; its effect is visible after the next flush. A
        // `gameStep` of zero leaves the clouds where they are.
        testsupport::PostFrameClocks(Time::FromSeconds(system), Time::FromSeconds(game),
                                     Time::FromSeconds(gameplay), gameStep);
    }
    // The render side once everything posted has run.
    const RendererSceneData& Settled()
    {
        // No posted task is still writing to the sets when the reference is handed out, which is
        // what lets the test's thread read them.
        RenderTaskStream::FlushTasks(true);
        return m_data;
    }
    const SceneParametersWrapper& Current() { return *Settled().GetCurrentSet(); }
    const SceneParametersWrapper& Active() { return *Settled().GetActiveSceneParameters(); }
    float CurrentFogEnd() { return Current().Post.FogAndGlow.y; }

    RendererSceneData m_data;
    Time m_game = Time::FromSeconds(kGameStart);
    Time m_gameplay = Time::FromSeconds(kGameplayStart);

private:
    Time m_savedEngineTime;
};

// The easings, written from their definitions.
constexpr double kBlendPi = 3.14159265358979323846;
// Slow at both ends: 0.25 gives 0.146, 0.5 gives 0.5 and 0.75 gives 0.854.
double SineEasing(double f)
{
    return (std::sin((f - 0.5) * kBlendPi) + 1.0) * 0.5;
}
// Fast at the start and slow at the end: 0.25 gives 0.383 and 0.5 gives 0.707.
double HalfSineEasing(double f)
{
    return std::sin(f * kBlendPi / 2.0);
}
double InverseHalfSineEasing(double f)
{
    return 1.0 - std::sin((1.0 - f) * kBlendPi / 2.0);
}
double LinearEasing(double f)
{
    return f;
}
} // namespace

// Four clock choices, four easings and three fractions make 48 blends, each from fog end 0 to 1000
// over 4 s.
TEST_F(SceneParameterBlend, EachEasingRunsOnTheClockItsFlagsChoose)
{
    const struct
    {
        const char* Name;
        u32 Flag;
        double (*Ease)(double);
    } easings[] = {
        {"sine", 0x00, SineEasing},
        {"half sine", 0x10, HalfSineEasing},
        {"inverse half sine", 0x20, InverseHalfSineEasing},
        {"linear", 0x30, LinearEasing},
    };
    const struct
    {
        const char* Name;
        u32 Flag;
        int Advanced; // 0 system, 1 game, 2 gameplay
    } clocks[] = {
        {"game", 0x0, 1},
        {"gameplay", kBlendGameplayClock, 2},
        {"system", kBlendSystemClock, 0},
        {"both bits: game", 0xC, 1},
    };
    const auto target = FogSet(1000.0f);
    constexpr double kDuration = 4.0;
    for (const auto& clock : clocks)
    {
        for (const auto& easing : easings)
        {
            for (double f : {0.25, 0.5, 0.75})
            {
                SCOPED_TRACE(std::string(clock.Name) + ", " + easing.Name + ", f " + std::to_string(f));
                // Snaps back to the defaults, so that every blend starts from fog end 0 and not
                // from where the last one stopped.
                m_data.ApplySceneParameters(nullptr, 0, 0.0f);
                m_data.ApplySceneParameters(target.get(), clock.Flag | easing.Flag,
                                            static_cast<float>(kDuration));
                // Only the chosen clock has moved on since the post.
                double at[3] = {kSystemStart, kGameStart, kGameplayStart};
                // A fraction of 0.25 puts the chosen clock 1 s on. A blend that read another clock
                // would see no time pass and stay at 0.
                at[clock.Advanced] += f * kDuration;
                Frame(at[0], at[1], at[2]);
                // The sine at 0.25, for example, expects about 146.4.
                EXPECT_NEAR(CurrentFogEnd(), 1000.0 * easing.Ease(f), 0.05);
                // No fraction in the list reaches 1, so the blend must still be running.
                EXPECT_TRUE(Settled().IsBlendActive());
                EXPECT_TRUE(Settled().IsChanged());
            }
        }
    }
}

TEST_F(SceneParameterBlend, ABlendEndsOnTimeAndANewOneStartsFromWhereItGot)
{
    const auto first = FogSet(1000.0f);
    const auto second = FogSet(2000.0f);
    m_data.ApplySceneParameters(first.get(), kBlendLinear | kBlendSystemClock, 2.0f);
    EXPECT_EQ(CurrentFogEnd(), 0.0f) << "nothing moves before a frame";
    // The blend runs on the system clock, so the zeros on the other two, far behind their readings
    // at the post, must not matter.
    Frame(kSystemStart + 1.0, 0.0, 0.0);
    EXPECT_NEAR(CurrentFogEnd(), 500.0f, 0.01f) << "half way at 1 s of 2";

    // One second later on the main thread's clock, a new blend starts from
    // the half-way values.
    GetEngineClock().Reset(Time::FromSeconds(kSystemStart + 1.0));
    // The start is taken from the engine clock, now 101 s, so that clock had to be moved before
    // this call. A start of 100 s would end the blend at 102 s already.
    m_data.ApplySceneParameters(second.get(), kBlendLinear | kBlendSystemClock, 2.0f);
    Frame(kSystemStart + 2.0, 0.0, 0.0);
    // Half way from 500 to 2000 is 500 + 0.5 * 1500 = 1250. Starting from 0 would give 1000, and
    // from the first target 1500.
    EXPECT_NEAR(CurrentFogEnd(), 1250.0f, 0.01f);
    Frame(kSystemStart + 3.0, 0.0, 0.0);
    // Compared exactly: a finished blend has to land on the target's own value, without a rounding
    // remainder.
    EXPECT_EQ(CurrentFogEnd(), 2000.0f);
    EXPECT_FALSE(Settled().IsBlendActive());
    // Ended: later frames change nothing.
    m_data.ClearChanged();
    // The changed flag was cleared after a flush, so this frame alone could raise it again.
    Frame(kSystemStart + 9.0, 0.0, 0.0);
    EXPECT_FALSE(Settled().IsChanged());
}

TEST_F(SceneParameterBlend, ZeroSnapsAtOnceAndShortOrBrokenTimesEndOnTheNextFrame)
{
    const auto target = FogSet(1000.0f);
    m_data.ApplySceneParameters(target.get(), 0, 0.0f);
    EXPECT_EQ(CurrentFogEnd(), 1000.0f) << "in the apply itself, no frame needed";
    EXPECT_FALSE(Settled().IsBlendActive());

    // None of these compares equal to zero, NaN included, so none snaps in the apply; each starts
    // a blend that the next frame finishes.
    for (float time : {-1.0f, 0.0005f, std::numeric_limits<float>::quiet_NaN()})
    {
        SCOPED_TRACE(time);
        m_data.ApplySceneParameters(nullptr, 0, 0.0f);
        m_data.ApplySceneParameters(target.get(), kBlendLinear, time);
        EXPECT_TRUE(Settled().IsBlendActive());
        EXPECT_EQ(CurrentFogEnd(), 0.0f);
        // The clocks read the same as at the post. With 0 s elapsed, dividing by 0.0005 would give
        // a fraction of 0, so a time this short has to count as already over.
        Frame(kSystemStart, kGameStart, kGameplayStart);
        EXPECT_EQ(CurrentFogEnd(), 1000.0f);
        EXPECT_FALSE(Settled().IsBlendActive());
    }
}

TEST_F(SceneParameterBlend, AClockBehindTheBlendsStartHoldsItAtItsSource)
{
    // The game clock restarts with a new game; a blend begun before must not
    // run backwards past where it began.
    const auto target = FogSet(1000.0f);
    m_data.ApplySceneParameters(target.get(), kBlendLinear, 2.0f);
    // 1 s before the start of a 2 s linear blend is a fraction of -0.5, which unclamped would give
    // a fog end of -500.
    Frame(kSystemStart, kGameStart - 1.0, kGameplayStart);
    EXPECT_EQ(CurrentFogEnd(), 0.0f);
    EXPECT_TRUE(Settled().IsBlendActive());
    // Two seconds past the original start finishes the blend, so the backward frame must not have
    // moved that start.
    Frame(kSystemStart, kGameStart + 2.0, kGameplayStart);
    EXPECT_EQ(CurrentFogEnd(), 1000.0f);
}

// Each set has its own fog end, 100, 200, 300 or 400, so one number tells which set is in force.
// The UI set goes before the override, and the override before the current set.
TEST_F(SceneParameterBlend, OverridesAndTheUISetTakeOverWithoutBlending)
{
    const auto shown = FogSet(100.0f);
    const auto over = FogSet(200.0f);
    const auto next = FogSet(300.0f);
    const auto ui = FogSet(400.0f);
    m_data.ApplySceneParameters(shown.get(), 0, 0.0f);

    // An override replaces what the passes see at once, whatever the time,
    // and leaves the current set and its blend alone.
    m_data.ApplySceneParameters(over.get(), kBlendOverride, 5.0f);
    EXPECT_TRUE(Settled().IsOverrideActive());
    EXPECT_EQ(Active().Post.FogAndGlow.y, 200.0f);
    EXPECT_EQ(CurrentFogEnd(), 100.0f);
    // The 5 s came with an override, so they start no blend.
    EXPECT_FALSE(Settled().IsBlendActive());
    m_data.ApplySceneParameters(nullptr, kBlendOverride, 0.0f);
    EXPECT_FALSE(Settled().IsOverrideActive()) << "a null override ends it";
    EXPECT_EQ(Active().Post.FogAndGlow.y, 100.0f);
    EXPECT_EQ(Settled().GetOverrideSet()->Post.FogAndGlow.y, 200.0f) << "and changes nothing else";

    // A normal apply goes on under the override unless it kills it.
    m_data.ApplySceneParameters(over.get(), kBlendOverride, 0.0f);
    m_data.ApplySceneParameters(next.get(), 0, 0.0f);
    EXPECT_TRUE(Settled().IsOverrideActive());
    EXPECT_EQ(Active().Post.FogAndGlow.y, 200.0f);
    EXPECT_EQ(CurrentFogEnd(), 300.0f);
    // The current set already shows 300, so the visible effect here is that the override ends.
    m_data.ApplySceneParameters(next.get(), kBlendKillOverride, 0.0f);
    EXPECT_FALSE(Settled().IsOverrideActive());
    EXPECT_EQ(Active().Post.FogAndGlow.y, 300.0f);

    // The UI set wins over both while it is in force.
    m_data.ApplySceneParameters(over.get(), kBlendOverride, 0.0f);
    m_data.SetUISceneParameters(ui.get());
    EXPECT_EQ(Active().Post.FogAndGlow.y, 200.0f) << "set, not yet in force";
    m_data.BeginUISceneParameters();
    EXPECT_EQ(Active().Post.FogAndGlow.y, 400.0f);
    m_data.EndUISceneParameters();
    // Back to the override, which stayed active under the UI set, and not to the current set's
    // 300.
    EXPECT_EQ(Active().Post.FogAndGlow.y, 200.0f);
}

TEST_F(SceneParameterBlend, TexturesSwitchAtOnceOnTheCurrentSetAndNeverBlend)
{
    // Each texture starts with one reference, held by the test until the loop at the end.
    auto* cloud = new RenderingTexture();
    auto* layer = new RenderingTexture();
    auto* environment = new RenderingTexture();
    {
        // The enclosing block destroys the local sets, and their references with them, before the
        // final counts are checked.
        auto textured = FogSet(100.0f);
        textured->CloudColor = Vector(1.0f, 1.0f, 1.0f, 1.0f);
        textured->SetCloudTexture(cloud);
        textured->SetLayerCloudTexture(layer);
        textured->SetEnvironmentMap(environment);
        m_data.ApplySceneParameters(textured.get(), kBlendLinear, 2.0f);
        const SceneParametersWrapper& current = Current();
        EXPECT_EQ(current.CloudTexture, cloud);
        EXPECT_EQ(current.LayerCloudTexture, layer);
        EXPECT_EQ(current.EnvironmentMap, environment);
        EXPECT_EQ(current.CloudColor, Vector()) << "the colour blends; only the texture switched";
        EXPECT_EQ(cloud->GetRefCount(), 3) << "ours, the posted set's and the current set's";
        Frame(kSystemStart, kGameStart + 1.0, kGameplayStart);
        // 1 s of 2 takes the colour half way from 0 to 1, while the texture stays as it was.
        EXPECT_NEAR(Current().CloudColor.x, 0.5f, 1e-5f);
        EXPECT_EQ(Current().CloudTexture, cloud);

        // A set that does not affect textures leaves them; one that does,
        // without textures, lets them go.
        auto plain = FogSet(200.0f);
        plain->Affects.TextureAndColor = false;
        plain->Affects.LayerTexture = false;
        plain->Affects.EnvironmentMap = false;
        m_data.ApplySceneParameters(plain.get(), 0, 0.0f);
        EXPECT_EQ(Current().CloudTexture, cloud);
        EXPECT_EQ(Current().EnvironmentMap, environment);
        auto bare = FogSet(300.0f);
        m_data.ApplySceneParameters(bare.get(), 0, 0.0f);
        EXPECT_EQ(Current().CloudTexture, nullptr);
        EXPECT_EQ(Current().LayerCloudTexture, nullptr);
        EXPECT_EQ(Current().EnvironmentMap, nullptr);
        // The current set has let go; the test and `textured` still hold one each.
        EXPECT_EQ(cloud->GetRefCount(), 2);
    }
    for (RenderingTexture* texture : {cloud, layer, environment})
    {
        EXPECT_EQ(texture->GetRefCount(), 1);
        texture->Release();
    }
}

TEST_F(SceneParameterBlend, EachAffectsFlagTakesItsGroupAndThePostValuesAlwaysCome)
{
    // The shown set and a second one that differs from it in every group.
    auto shown = FogSet(100.0f);
    // One texture serves all three slots. The checks can still tell them apart, as each slot is a
    // separate member of the set.
    auto* texture = new RenderingTexture();
    auto incoming = FogSet(200.0f);
    incoming->Sun.LightYaw = 40.0f;
    incoming->CloudColor = Vector(0.5f, 0.5f, 0.5f, 0.5f);
    incoming->Clouds.Yaw = 30.0f;
    incoming->LayerCloudColor = Vector(0.25f, 0.25f, 0.25f, 0.25f);
    incoming->LayerClouds.Height = 7.0f;
    incoming->SetCloudTexture(texture);
    incoming->SetLayerCloudTexture(texture);
    incoming->SetEnvironmentMap(texture);

    // Follows the order of the flags in Affects and of `names`, since the loop index stands for
    // all three. A new group has to go in at the same place in each.
    enum Group
    {
        kSun,
        kTextureAndColor,
        kProjection,
        kLayerTexture,
        kLayerProjection,
        kEnvironmentMap,
        kGroups
    };
    const char* const names[kGroups] = {"sun",           "texture and colour", "projection",
                                        "layer texture", "layer projection",   "environment map"};
    for (int only = 0; only < kGroups; ++only)
    {
        SCOPED_TRACE(names[only]);
        // `shown` affects every group and carries no textures, so it wipes what the previous round
        // left and each round starts alike.
        m_data.ApplySceneParameters(shown.get(), 0, 0.0f);
        incoming->Affects = {only == kSun,          only == kTextureAndColor, only == kProjection,
                             only == kLayerTexture, only == kLayerProjection, only == kEnvironmentMap};
        m_data.ApplySceneParameters(incoming.get(), 0, 0.0f);
        const SceneParametersWrapper& current = Current();
        // Expected in every round, whichever single flag is set.
        EXPECT_EQ(current.Post.FogAndGlow.y, 200.0f);
        EXPECT_EQ(current.Sun.LightYaw, only == kSun ? 40.0f : 0.0f);
        EXPECT_EQ(current.CloudColor.x, only == kTextureAndColor ? 0.5f : 0.0f);
        EXPECT_EQ(current.CloudTexture, only == kTextureAndColor ? texture : nullptr);
        EXPECT_EQ(current.Clouds.Yaw, only == kProjection ? 30.0f : 0.0f);
        EXPECT_EQ(current.LayerCloudColor.x, only == kLayerTexture ? 0.25f : 0.0f);
        EXPECT_EQ(current.LayerCloudTexture, only == kLayerTexture ? texture : nullptr);
        EXPECT_EQ(current.LayerClouds.Height, only == kLayerProjection ? 7.0f : 0.0f);
        EXPECT_EQ(current.EnvironmentMap, only == kEnvironmentMap ? texture : nullptr);
    }
    // `incoming` holds three references, and the last round left a fourth in the current set's
    // environment map. Destroying `incoming` and applying `shown` brings the count back to the
    // test's own.
    incoming.reset();
    m_data.ApplySceneParameters(shown.get(), 0, 0.0f);
    RenderTaskStream::FlushTasks(true);
    EXPECT_EQ(texture->GetRefCount(), 1);
    texture->Release();
}

TEST_F(SceneParameterBlend, ANullSetReturnsToTheDefaultsKeepingTheTextures)
{
    auto* texture = new RenderingTexture();
    auto shown = FogSet(100.0f);
    shown->Sun.LightPitch = 10.0f;
    shown->Post.Exposure.x = 3.0f;
    // Blanks one entry of the tone mapping table, to show that the table returns to its defaults
    // too.
    shown->Post.ToneMapping[500] = Vector();
    shown->Clouds.Scale = 2.0f;
    shown->SetCloudTexture(texture);
    m_data.ApplySceneParameters(shown.get(), 0, 0.0f);
    ASSERT_EQ(CurrentFogEnd(), 100.0f);

    // Null restores the values but leaves the textures, unlike a set that affects textures and has
    // none, which clears them.
    m_data.ApplySceneParameters(nullptr, 0, 0.0f);
    auto defaults = FogSet(0.0f);
    const SceneParametersWrapper& current = Current();
    EXPECT_EQ(current.Sun.LightPitch, 45.0f);
    EXPECT_EQ(current.Sun.SunDirection, defaults->Sun.SunDirection);
    EXPECT_EQ(current.Post.FogAndGlow, defaults->Post.FogAndGlow);
    EXPECT_EQ(current.Post.Exposure, defaults->Post.Exposure);
    EXPECT_EQ(current.Post.ToneMapping[500], defaults->Post.ToneMapping[500]);
    EXPECT_EQ(current.Clouds.Projection, defaults->Clouds.Projection);
    EXPECT_EQ(current.CloudTexture, texture) << "textures never blend, so the defaults have none to give";

    shown.reset();
    // With `shown` gone, the current set holds the one reference besides the test's. Close returns
    // after the sets are deleted, so the count can be read straight away.
    m_data.Close();
    EXPECT_EQ(texture->GetRefCount(), 1);
    texture->Release();
}

TEST_F(SceneParameterBlend, TheFogVectorAndSkyColoursComeFromTheSetInForce)
{
    // x is 1 / (end - start) and y is -start / (end - start), so d * x + y runs from 0 at the
    // start to 1 at the end. For 10 to 30 that is 0.05 and -0.5. Ends that are equal or 0.0005
    // apart give a constant 1 in place of a huge or infinite scale.
    const struct
    {
        float Start;
        float End;
        Vector Expected;
    } cases[] = {
        {10.0f, 30.0f, Vector(1.0f / 20.0f, -10.0f / 20.0f, 0.0f, 0.0f)},
        {30.0f, 10.0f, Vector(-1.0f / 20.0f, 30.0f / 20.0f, 0.0f, 0.0f)},
        {5.0f, 5.0f, Vector(0.0f, 1.0f, 0.0f, 0.0f)},
        {5.0f, 5.0005f, Vector(0.0f, 1.0f, 0.0f, 0.0f)},
        {5.0f, 4.9995f, Vector(0.0f, 1.0f, 0.0f, 0.0f)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.Start << " to " << c.End);
        auto set = FogSet(c.End);
        set->Post.FogAndGlow.x = c.Start;
        m_data.ApplySceneParameters(set.get(), 0, 0.0f);
        // The fog vector is derived by the frame task, so the apply needs a frame after it before
        // the vector is read.
        Frame(kSystemStart, kGameStart, kGameplayStart);
        const Vector fog = Settled().GetFogScaleOffset();
        EXPECT_NEAR(fog.x, c.Expected.x, 1e-6f);
        EXPECT_NEAR(fog.y, c.Expected.y, 1e-6f);
        EXPECT_EQ(fog.z, 0.0f);
        EXPECT_EQ(fog.w, 0.0f);
    }

    // Sky colours: the alpha folds each colour over white.
    auto over = FogSet(30.0f);
    over->Post.FogAndGlow.x = 20.0f;
    over->Post.TopColor = Vector(0.5f, 0.2f, 0.0f, 0.5f);
    over->Post.BottomColor = Vector(0.3f, 0.3f, 0.3f, 1.0f);
    m_data.ApplySceneParameters(over.get(), kBlendOverride, 0.0f);
    Frame(kSystemStart, kGameStart, kGameplayStart);
    {
        const RendererSceneData& data = Settled();
        // 1 / (30 - 20) = 0.1. The current set, left at 5 to 4.9995, would give 0.
        EXPECT_NEAR(data.GetFogScaleOffset().x, 0.1f, 1e-6f) << "from the override in force";
        const Vector top = data.GetSkyTopColor();
        // Each channel is colour * alpha + (1 - alpha): 0.5 * 0.5 + 0.5 = 0.75, 0.2 * 0.5 + 0.5 =
        // 0.6 and 0 + 0.5 = 0.5. The bottom colour has alpha 1 and comes through unchanged.
        EXPECT_NEAR(top.x, 0.75f, 1e-6f);
        EXPECT_NEAR(top.y, 0.6f, 1e-6f);
        EXPECT_NEAR(top.z, 0.5f, 1e-6f);
        EXPECT_EQ(top.w, 1.0f);
        EXPECT_EQ(data.GetSkyBottomColor(), Vector(0.3f, 0.3f, 0.3f, 1.0f));
    }
}

// What a frame derived belongs to the sets it came from: a close retires it
// with them, so the next Init's sets read the defaults (no fog, white sky,
// clouds at rest) even before their first frame.
TEST_F(SceneParameterBlend, CloseRetiresTheDerivedValuesWithTheSets)
{
    auto scene = FogSet(40.0f);
    scene->Post.TopColor = Vector(0.5f, 0.2f, 0.0f, 0.5f);
    scene->Post.BottomColor = Vector(0.3f, 0.3f, 0.3f, 1.0f);
    scene->Clouds.Drift = Vector(0.25f, 0.5f, 0.0f, 0.0f);
    scene->LayerClouds.Drift = Vector(0.5f, 0.25f, 0.0f, 0.0f);
    m_data.ApplySceneParameters(scene.get(), 0, 0.0f);
    // The 1 s game step moves the clouds; with the default step of 0 there would be no offset for
    // Close to retire.
    Frame(kSystemStart, kGameStart, kGameplayStart, 1.0f);
    ASSERT_NEAR(Settled().GetFogScaleOffset().x, 1.0f / 40.0f, 1e-6f);
    ASSERT_NE(Settled().GetCloudOffset(), Vector(0.0f, 0.0f, 0.0f, 0.0f));

    m_data.Close();
    m_data.Init();
    // Flushes the close and the init but posts no frame, so the values below cannot come from a
    // new derivation.
    const RendererSceneData& data = Settled();
    EXPECT_EQ(data.GetFogScaleOffset(), Vector(0.0f, 1.0f, 0.0f, 0.0f));
    EXPECT_EQ(data.GetSkyTopColor(), Vector(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(data.GetSkyBottomColor(), Vector(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(data.GetCloudOffset(), Vector(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(data.GetLayerCloudOffset(), Vector(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(data.GetCloudProjectionMatrix(), Matrix::ONE);
}

TEST_F(SceneParameterBlend, CloudDriftWrapsKeepingItsSignOnTheGameClockStep)
{
    auto drifting = FogSet(0.0f);
    drifting->Clouds.Drift = Vector(-0.3f, 0.7f, 0.2f, 0.0f);
    drifting->LayerClouds.Drift = Vector(0.45f, -0.8f, 0.0f, 0.0f);
    m_data.ApplySceneParameters(drifting.get(), 0, 0.0f);

    // Each row adds 2 s of drift to the one before and drops whole units, keeping the sign. Cloud
    // y goes 1.4 to 0.4, then 1.8 to 0.8, then 2.2 to 0.2; cloud x goes -0.6, then -1.2 to -0.2,
    // then -0.8. The rows hold in this order alone.
    const struct
    {
        Vector Clouds;
        Vector Layer;
    } frames[] = {
        {Vector(-0.6f, 0.4f, 0.4f, 0.0f), Vector(0.9f, -0.6f, 0.0f, 0.0f)},
        {Vector(-0.2f, 0.8f, 0.8f, 0.0f), Vector(0.8f, -0.2f, 0.0f, 0.0f)},
        {Vector(-0.8f, 0.2f, 0.2f, 0.0f), Vector(0.7f, -0.8f, 0.0f, 0.0f)},
    };
    for (const auto& expected : frames)
    {
        // Two seconds of game time per frame; the other clocks' steps play
        // no part.
        Frame(kSystemStart, kGameStart, kGameplayStart, 2.0f);
        const RendererSceneData& data = Settled();
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_NEAR(data.GetCloudOffset()[i], expected.Clouds[i], 1e-5f) << i;
            EXPECT_NEAR(data.GetLayerCloudOffset()[i], expected.Layer[i], 1e-5f) << i;
        }
        // The cloud matrix acts first, then the offset moves the result.
        const Matrix& projection = data.GetCloudProjectionMatrix();
        const Matrix& clouds = data.GetCurrentSet()->Clouds.Projection;
        // The offset goes into row 3, the translation row, so the first three rows must match the
        // set's matrix exactly.
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(projection.rows[row], clouds.rows[row]);
        EXPECT_NEAR(projection.rows[3].x, expected.Clouds.x, 1e-5f);
        EXPECT_NEAR(projection.rows[3].y, expected.Clouds.y, 1e-5f);
        EXPECT_EQ(projection.rows[3].w, 1.0f);
    }
    // Unlike the cloud matrix, the layer's does not have the drift folded in; that is read
    // separately through GetLayerCloudOffset.
    EXPECT_EQ(Settled().GetLayerCloudMatrix(), Settled().GetCurrentSet()->LayerClouds.Projection);
}
