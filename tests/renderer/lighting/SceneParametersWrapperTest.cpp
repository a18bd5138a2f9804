// The render-side scene-parameter set on its own: a fresh set, the built-in
// defaults, the blend of two sets and the references it holds.
#include "renderer/lighting/SceneParametersWrapper.h"
#include "rendercore/RenderingTexture.h"
#include "resources/texture/ResourceTexture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
// Checks the scene-parameter set by its visible results: zero when built, defaults after Reset,
// values mixed by Blend, and texture references counted through the setters. Most tests start from
// DefaultSet, change a few fields and compare numbers worked out by hand for a blend factor of
// 0.25. Results of Blend and InitFromTemplate go into sets that were not reset, so an expected
// non-zero value can only come from the call under test. Derived directions and matrices are
// compared with ones built from the blended angles and scales.
void ExpectVectorNear(const Vector& actual, const Vector& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
    EXPECT_NEAR(actual.w, expected.w, tolerance);
}

// Compares row by row with the default tolerance of ExpectVectorNear. The checks are non-fatal, so
// one wrong element does not hide the others.
void ExpectMatrixNear(const Matrix& actual, const Matrix& expected)
{
    for (int row = 0; row < 4; ++row)
        ExpectVectorNear(actual.rows[row], expected.rows[row]);
}

// Catches NaN as well as infinity, since a division by a zero scale can yield either (1/0 or 0/0).
// One bad component in any row is enough to fail.
bool IsFinite(const Matrix& m)
{
    for (const Vector& row : m.rows)
    {
        if (!std::isfinite(row.x) || !std::isfinite(row.y) || !std::isfinite(row.z) || !std::isfinite(row.w))
            return false;
    }
    return true;
}

// Sets are large: tests keep them on the heap.
std::unique_ptr<SceneParametersWrapper> DefaultSet()
{
    // Reset is needed because construction alone leaves the values at zero, for instance an
    // exposure of 0 where the default is 1 in x.
    auto set = std::make_unique<SceneParametersWrapper>();
    set->Reset();
    return set;
}
} // namespace

TEST(SceneParametersWrapperTest, AFreshSetIsZeroAndResetGivesTheDefaults)
{
    // Built without DefaultSet, because the zero state has to be seen before the first Reset.
    auto set = std::make_unique<SceneParametersWrapper>();
    EXPECT_EQ(set->Sun.SunColor, Vector());
    EXPECT_EQ(set->Sun.LightPitch, 0.0f);
    EXPECT_EQ(set->Post.Exposure, Vector());
    EXPECT_EQ(set->Post.ToneMapping[1023], Vector());
    EXPECT_FALSE(set->Post.SRGB);
    EXPECT_EQ(set->Post.VignetteNoiseMode, 0u);
    EXPECT_EQ(set->Post.VignetteNoiseFrequency, 0.0f);
    EXPECT_FALSE(set->Affects.Sun || set->Affects.TextureAndColor || set->Affects.Projection ||
                 set->Affects.LayerTexture || set->Affects.LayerProjection || set->Affects.EnvironmentMap);
    EXPECT_EQ(set->CloudTexture, nullptr);
    EXPECT_EQ(set->LayerCloudTexture, nullptr);
    EXPECT_EQ(set->EnvironmentMap, nullptr);
    EXPECT_FALSE(set->IsReady());

    // What Reset leaves alone keeps its value.
    set->Post.VignetteNoiseMode = 2;
    // These values differ both from the fresh state and from each other, so a Reset that cleared
    // or swapped them would show.
    set->Post.VignetteNoiseFrequency = 3.0f;
    set->Post.VignetteNoiseRange = 4.0f;
    set->Affects.Projection = true;
    set->Reset();
    EXPECT_EQ(set->Post.VignetteNoiseMode, 2u);
    EXPECT_EQ(set->Post.VignetteNoiseFrequency, 3.0f);
    EXPECT_EQ(set->Post.VignetteNoiseRange, 4.0f);
    EXPECT_TRUE(set->Affects.Projection);

    // References, not copies, so what they read is the state after the Reset above.
    const SceneSunParameters& sun = set->Sun;
    const ScenePostParameters& post = set->Post;
    const Vector one(1.0f, 1.0f, 1.0f, 1.0f);
    const Vector zero;
    // The rows copy their values when the table is built, so it has to come after Reset. The
    // default tone mapping is a straight ramp of 4 * i / 1023: entry 300 gives about 1.173 and
    // entry 1023 gives 4. The colour lookup ramps as i / 63, so entry 21 is one third. Both ramps
    // keep w at 0.
    const struct
    {
        const char* Name;
        Vector Actual;
        Vector Expected;
    } vectors[] = {
        {"sun colour", sun.SunColor, one},
        {"sun colour always linear", sun.SunColorAlwaysLinear, one},
        {"secondary colour", sun.SecondaryColor, zero},
        {"side colour", sun.SideColor, zero},
        {"specular", sun.Specular, zero},
        {"tone mapping 0", post.ToneMapping[0], zero},
        {"tone mapping 300", post.ToneMapping[300],
         Vector(1200.0f / 1023.0f, 1200.0f / 1023.0f, 1200.0f / 1023.0f, 0)},
        {"tone mapping 1023", post.ToneMapping[1023], Vector(4.0f, 4.0f, 4.0f, 0.0f)},
        {"colour lookup 21", post.ColorLookup[21], Vector(21.0f / 63.0f, 21.0f / 63.0f, 21.0f / 63.0f, 0.0f)},
        {"colour lookup 63", post.ColorLookup[63], Vector(1.0f, 1.0f, 1.0f, 0.0f)},
        {"exposure", post.Exposure, Vector(1.0f, 0.0f, 0.0f, 0.0f)},
        {"exclude colour 0", post.ExcludeColor0, zero},
        {"exclude falloffs", post.ExcludeFalloffs, zero},
        {"fog colour", post.FogColor, one},
        {"fog and glow", post.FogAndGlow, Vector(0.0f, 0.0f, 0.8f, 2.0f)},
        {"glow colour", post.GlowColor, one},
        {"non-glow colour", post.NonGlowColor, one},
        {"vignette", post.Vignette, Vector(0.0f, 0.1f, 0.8f, 0.0f)},
        {"top colour", post.TopColor, zero},
        {"bottom colour", post.BottomColor, zero},
        {"light-probe multiplier", post.LightProbeMultiplier, one},
        {"diffuse multiplier", post.DiffuseColorMultiplier, one},
        {"no-blur correction", post.NoBlurColorCorrection, one},
        {"low-spec correction", post.LowSpecColorCorrection, one},
        {"SFX multiplier", post.SFXColorMultiplier, one},
        {"diffuse multiplier always linear", post.DiffuseColorMultiplierAlwaysLinear, one},
        {"custom params 4", post.CustomParams[3], zero},
        {"SSAO colour", post.SSAOColor, zero},
        {"cloud colour", set->CloudColor, zero},
        {"layer cloud colour", set->LayerCloudColor, zero},
    };
    for (const auto& v : vectors)
    {
        // The comparison fails inside a shared helper, so the trace is what tells which row of the
        // table was wrong.
        SCOPED_TRACE(v.Name);
        ExpectVectorNear(v.Actual, v.Expected);
    }

    const struct
    {
        const char* Name;
        float Actual;
        float Expected;
    } numbers[] = {
        {"light pitch", sun.LightPitch, 45.0f},
        {"light yaw", sun.LightYaw, 0.0f},
        {"shadow strength", sun.ShadowStrength, 0.0f},
        {"image local contrast", post.ImageLocalContrast, 1.0f},
        {"local contrast variation", post.ImageLocalContrastVariation, 0.9f},
        {"image contrast", post.ImageContrast, 1.0f},
        {"image saturation", post.ImageSaturation, 1.0f},
        {"low-spec contrast", post.LowSpecContrastMultiplier, 1.0f},
        {"low-spec saturation", post.LowSpecSaturationMultiplier, 1.0f},
        {"square contrast", post.SquareContrastFactor, 0.0f},
        {"brightness", post.Brightness, 1.0f},
        {"fake diffuse normal scale", post.FakeDiffuseNormalScale, 0.5f},
        {"zoom blur strength", post.ZoomBlurStrength, 0.0f},
        {"zoom blur source ratio", post.ZoomBlurSourceRatio, 0.0f},
        {"zoom blur blurred ratio", post.ZoomBlurBlurredRatio, 1.0f},
        {"sharpen", post.SharpenStrength, 0.0f},
        {"desaturation", post.BattleModeDesaturation, 0.0f},
        {"FXAA subpixel", post.FXAASubpixAliasing, 0.75f},
        {"FXAA edge", post.FXAAEdgeThreshold, 0.125f},
        {"FXAA edge minimum", post.FXAAEdgeThresholdMin, 0.0625f},
        {"console FXAA subpixel", post.ConsoleFXAASubpixAliasing, 0.5f},
        {"console FXAA edge", post.ConsoleFXAAEdgeThreshold, 0.125f},
        {"console FXAA edge minimum", post.ConsoleFXAAEdgeThresholdMin, 0.05f},
        {"SSAO intensity", post.SSAOIntensity, 0.0f},
        {"SSAO radius", post.SSAORadius, 15.0f},
        {"SSAO decrease", post.SSAODecreaseWithLighting, 0.0f},
        {"RGB shift 40", post.RGBShift[40], 0.0f},
        {"screen curve amplitude", post.ScreenCurveAmplitude, 1.0f},
        {"screen curve curvature", post.ScreenCurveCurvature, 1.0f},
        {"screen curve coverage", post.ScreenCurveCoverage, 0.0f},
        {"cloud pitch", set->Clouds.Pitch, 60.0f},
        {"cloud scale", set->Clouds.Scale, 5.0f},
        {"cloud yaw", set->Clouds.Yaw, 0.0f},
        {"layer height", set->LayerClouds.Height, 0.0f},
        {"layer scale", set->LayerClouds.Scale, 0.0f},
    };
    for (const auto& n : numbers)
        EXPECT_NEAR(n.Actual, n.Expected, 1e-6f) << n.Name;
    EXPECT_TRUE(post.SRGB);
    EXPECT_FALSE(post.FXAAEnabled);
    EXPECT_FALSE(post.SSAOUseNormalMaps);

    // Derived values are rebuilt: pitch 45 tips the sun's +Z half way
    // towards the vertical; the cloud matrix scales by 1/5; the layer's zero
    // scale gives a collapsed matrix, not infinities.
    EXPECT_NEAR(std::fabs(sun.SunDirection.y), std::sqrt(0.5f), 1e-5f);
    // With yaw 0 and pitch 45, y and z both have the length sqrt(0.5), about 0.7071. Only the size
    // of y is pinned, not whether the sun points up or down.
    EXPECT_NEAR(sun.SunDirection.z, std::sqrt(0.5f), 1e-5f);
    // The specular direction stays on +Z: the light pitch of 45 does not tip it.
    ExpectVectorNear(sun.SpecularDirection, Vector(0.0f, 0.0f, 1.0f, 0.0f));
    EXPECT_NEAR(set->Clouds.Projection.rows[0].x, 0.2f, 1e-5f);
    EXPECT_TRUE(IsFinite(set->LayerClouds.Projection));
}

TEST(SceneParametersWrapperTest, BlendMixesValuesTakesSwitchesFromTheTargetAndRebuildsMatrices)
{
    // Fields left untouched are equal at both ends, so they blend to their default. The checks
    // below rely on this for the light pitch of 45, the cloud pitch of 60 and the cloud scale of
    // 5.
    auto from = DefaultSet();
    auto to = DefaultSet();
    to->Sun.LightYaw = 10.0f;
    from->Sun.LightYaw = 350.0f;
    to->Sun.ShadowStrength = 1.0f;
    to->Post.FogAndGlow = Vector(100.0f, 500.0f, 0.4f, 6.0f);
    // Default entries have w = 0, so w alone shows the mix plainly: 0.75 * 0 + 0.25 * 1 = 0.25.
    to->Post.ToneMapping[10] = Vector(1.0f, 1.0f, 1.0f, 1.0f);
    to->Post.RGBShift[5] = 2.0f;
    // Reset does not write this field, so the source still holds the zero from construction and
    // the blend gives 0.25 * 8 = 2.
    to->Post.VignetteNoiseFrequency = 8.0f;
    to->Post.SRGB = false;
    to->Post.FXAAEnabled = true;
    to->Post.SSAORadius = 40.0f;
    to->Post.ScreenCurveCoverage = 0.7f;
    to->Post.VignetteNoiseMode = 3;
    to->CloudColor = Vector(1.0f, 1.0f, 1.0f, 1.0f);
    to->Clouds.Yaw = 80.0f;
    to->Clouds.Rotation = 40.0f;
    to->Clouds.Drift = Vector(0.4f, 0.0f, 0.0f, 0.0f);
    to->LayerClouds.Height = 20.0f;
    to->LayerClouds.Rotation = 90.0f;
    to->LayerClouds.Scale = 4.0f;

    // Deliberately not reset: a field that Blend failed to write would stay zero instead of
    // passing with a default.
    auto out = std::make_unique<SceneParametersWrapper>();
    SceneParametersWrapper::Blend(*out, *from, *to, 0.25f);

    // Mixed, angles as plain numbers (350 to 10 goes the long way).
    EXPECT_NEAR(out->Sun.LightYaw, 265.0f, 1e-4f);
    // The yaw above is 0.75 * 350 + 0.25 * 10 = 265; the short way round would have given 355.
    EXPECT_NEAR(out->Sun.ShadowStrength, 0.25f, 1e-6f);
    // The source holds the defaults (0, 0, 0.8, 2), so z is 0.6 + 0.1 = 0.7 and w is 1.5 + 1.5 =
    // 3.
    ExpectVectorNear(out->Post.FogAndGlow, Vector(25.0f, 125.0f, 0.7f, 3.0f));
    EXPECT_NEAR(out->Post.ToneMapping[10].w, 0.25f, 1e-6f);
    EXPECT_NEAR(out->Post.RGBShift[5], 0.5f, 1e-6f);
    EXPECT_NEAR(out->Post.VignetteNoiseFrequency, 2.0f, 1e-6f);
    ExpectVectorNear(out->CloudColor, Vector(0.25f, 0.25f, 0.25f, 0.25f));
    EXPECT_NEAR(out->Clouds.Drift.x, 0.1f, 1e-6f);
    // Taken from the target whatever the factor.
    EXPECT_FALSE(out->Post.SRGB);
    EXPECT_TRUE(out->Post.FXAAEnabled);
    // Mixing would have given 0.75 * 15 + 0.25 * 40 = 21.25. Exact equality is right here because
    // the value is copied, not computed.
    EXPECT_EQ(out->Post.SSAORadius, 40.0f);
    EXPECT_EQ(out->Post.ScreenCurveCoverage, 0.7f);
    EXPECT_EQ(out->Post.VignetteNoiseMode, 3u);

    // Directions and both matrices follow the blended angles.
    SceneSunParameters sun;
    // The expected direction is built from the blended angles, which is not the same as mixing the
    // two end directions. UpdateDirections has to run after both angles are set.
    sun.LightYaw = 265.0f;
    sun.LightPitch = 45.0f;
    sun.UpdateDirections();
    ExpectVectorNear(out->Sun.SunDirection, sun.SunDirection);
    CloudProjection clouds;
    // Yaw is a quarter of 80 and rotation a quarter of 40, while pitch and scale are equal at both
    // ends. Drift is not set here although the blended set holds 0.1 in x, so the match also shows
    // that drift stays out of the matrix.
    clouds.Yaw = 20.0f;
    clouds.Pitch = 60.0f;
    clouds.Rotation = 10.0f;
    clouds.Scale = 5.0f;
    clouds.UpdateMatrix();
    ExpectMatrixNear(out->Clouds.Projection, clouds.Projection);
    // The layer turns by 22.5 degrees and scales by 1 / 1 (0 to 4 at 0.25).
    EXPECT_NEAR(out->LayerClouds.Height, 5.0f, 1e-6f);
    // Rotation blends from 0 to 90 and gives 22.5 degrees; with a scale of 1 the row holds the
    // bare cosine, about 0.924. The sine next to it, about 0.383, is checked without its sign, so
    // the turning direction is not pinned.
    EXPECT_NEAR(out->LayerClouds.Projection.rows[0].x, std::cos(22.5f * 3.14159265f / 180.0f), 1e-5f);
    EXPECT_NEAR(std::fabs(out->LayerClouds.Projection.rows[0].y), std::sin(22.5f * 3.14159265f / 180.0f),
                1e-5f);
}

TEST(SceneParametersWrapperTest, ZoomBlurRatiosFollowTheStrengthsAtBothEnds)
{
    // The ratios depend on which ends have a strength above zero. With only the target blurred,
    // its ratios apply at once, since the source's mean nothing yet. With only the source blurred,
    // they head for (1, 0), the unblurred picture: 0.75 * 0.2 + 0.25 = 0.4 and 0.75 * 0.8 = 0.6.
    // With both blurred they mix: 0.15 + 0.15 = 0.3 and 0.6 + 0.1 = 0.7.
    const struct
    {
        const char* Name;
        float FromStrength;
        float ToStrength;
        float Source;  // expected at t = 0.25
        float Blurred; // expected at t = 0.25
    } cases[] = {
        // From (0.2, 0.8) towards (0.6, 0.4).
        {"fading in takes the target's ratios at once", 0.0f, 0.5f, 0.6f, 0.4f},
        {"a negative strength counts as none", -1.0f, 0.5f, 0.6f, 0.4f},
        {"fading out opens towards the unblurred picture", 0.5f, 0.0f, 0.75f * 0.2f + 0.25f, 0.75f * 0.8f},
        {"both blurred: the ratios blend", 0.5f, 1.0f, 0.3f, 0.7f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // Both sets are made anew for each case, because the in-place blend at the end of the loop
        // overwrites the source.
        auto from = DefaultSet();
        from->Post.ZoomBlurStrength = c.FromStrength;
        from->Post.ZoomBlurSourceRatio = 0.2f;
        from->Post.ZoomBlurBlurredRatio = 0.8f;
        auto to = DefaultSet();
        to->Post.ZoomBlurStrength = c.ToStrength;
        to->Post.ZoomBlurSourceRatio = 0.6f;
        to->Post.ZoomBlurBlurredRatio = 0.4f;

        auto out = std::make_unique<SceneParametersWrapper>();
        SceneParametersWrapper::Blend(*out, *from, *to, 0.25f);
        EXPECT_NEAR(out->Post.ZoomBlurSourceRatio, c.Source, 1e-6f);
        EXPECT_NEAR(out->Post.ZoomBlurBlurredRatio, c.Blurred, 1e-6f);
        // The strength itself is mixed without clamping, even where a negative one counts as none
        // for the ratios: -1 and 0.5 give -0.625.
        EXPECT_NEAR(out->Post.ZoomBlurStrength, 0.75f * c.FromStrength + 0.25f * c.ToStrength, 1e-6f);

        // The same when the result overwrites the source, as the running
        // blend does with the current set.
        SceneParametersWrapper::Blend(*from, *from, *to, 0.25f);
        // Holds only if the ratios are chosen from the source's old strength. When fading in from
        // 0 to 0.5, the blended strength is already 0.125; judged by that, the source would count
        // as blurred and the ratio would come out as 0.3 instead of 0.6.
        EXPECT_NEAR(from->Post.ZoomBlurSourceRatio, c.Source, 1e-6f);
        EXPECT_NEAR(from->Post.ZoomBlurBlurredRatio, c.Blurred, 1e-6f);
    }
}

TEST(SceneParametersWrapperTest, TextureSettersHoldOneReferenceEachAndCopiesLeaveThem)
{
    // Each texture starts with one reference that belongs to the test, so every count below is
    // that one plus the slots holding the texture.
    auto* first = new RenderingTexture();
    auto* second = new RenderingTexture();
    {
        // The inner block destroys both sets before the final count, while the test's own
        // references keep the textures alive to be asked.
        auto set = DefaultSet();
        set->SetCloudTexture(first);
        set->SetLayerCloudTexture(first);
        // One for the test, one for the cloud slot and one for the layer slot: a texture held
        // twice is counted twice.
        EXPECT_EQ(first->GetRefCount(), 3);
        set->SetCloudTexture(first);
        EXPECT_EQ(first->GetRefCount(), 3) << "setting the held texture again keeps one reference";
        set->SetCloudTexture(second);
        set->SetEnvironmentMap(second);
        // Replacing the cloud texture gives back one reference to the old one; the layer slot and
        // the test still hold it.
        EXPECT_EQ(first->GetRefCount(), 2);
        EXPECT_EQ(second->GetRefCount(), 3);
        set->SetLayerCloudTexture(nullptr);
        // Setting null releases the held texture and empties the slot, leaving just the test's
        // reference.
        EXPECT_EQ(first->GetRefCount(), 1);
        EXPECT_EQ(set->LayerCloudTexture, nullptr);

        // Values only: the copy keeps its own textures and affects flags.
        auto copy = DefaultSet();
        // The flag is false in the source set, so it stays true only if the copy leaves the flags
        // alone.
        copy->Affects.Sun = true;
        set->Post.FogAndGlow.y = 77.0f;
        set->LayerClouds.Height = 3.0f;
        copy->CopyValuesFrom(*set);
        EXPECT_EQ(copy->Post.FogAndGlow.y, 77.0f);
        EXPECT_EQ(copy->LayerClouds.Height, 3.0f);
        EXPECT_EQ(copy->CloudTexture, nullptr);
        EXPECT_TRUE(copy->Affects.Sun);
        // Still the test plus two slots of the source set. A copied pointer without its own
        // reference would be released twice when both sets are destroyed.
        EXPECT_EQ(second->GetRefCount(), 3);
    }
    EXPECT_EQ(second->GetRefCount(), 1) << "the set's destructor releases what it held";
    // Gives up the test's own references, so the textures must not be touched after this.
    first->Release();
    second->Release();
}

TEST(SceneParametersWrapperTest, InitFromTemplateTakesTheValuesAndOnlyLoadedTextures)
{
    auto values = std::make_unique<SceneParameterValues>();
    values->Sun.LightYaw = 12.0f;
    values->Post.FogAndGlow = Vector(1.0f, 2.0f, 3.0f, 4.0f);
    values->Post.ToneMapping[7] = Vector(0.5f, 0.5f, 0.5f, 0.5f);
    values->LayerClouds.Height = 9.0f;
    // Unlike CopyValuesFrom, InitFromTemplate does take over the affects flags.
    values->Affects.LayerTexture = true;
    // A texture that never loaded has no render-side object to hold.
    ResourceTexture unloaded("Never/Loaded.dds");
    // A non-null template texture, so the null checked below comes from its missing render-side
    // object. The layer texture covers the other case, a template that names none.
    values->CloudTexture = &unloaded;

    auto set = std::make_unique<SceneParametersWrapper>();
    set->InitFromTemplate(*values, false);
    // Exact comparisons, since the values are taken over without arithmetic.
    EXPECT_EQ(set->Sun.LightYaw, 12.0f);
    EXPECT_EQ(set->Post.FogAndGlow, Vector(1.0f, 2.0f, 3.0f, 4.0f));
    EXPECT_EQ(set->Post.ToneMapping[7], Vector(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(set->LayerClouds.Height, 9.0f);
    EXPECT_TRUE(set->Affects.LayerTexture);
    EXPECT_EQ(set->CloudTexture, nullptr);
    EXPECT_EQ(set->LayerCloudTexture, nullptr);
}
