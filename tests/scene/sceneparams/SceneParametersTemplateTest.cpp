/*
 * Checks how a scene parameters template is registered, how its properties are named, stored and
 * read as text, and which render values come out of them. The value tests set properties by their
 * display names, then pass the template through FillParameterValues and compare the result with
 * numbers worked out by hand. Since those numbers depend on a global colour space switch, the
 * value tests share a fixture that turns it off; the remaining tests run without it. Two further
 * tests compare the template's own render-side set with a fresh fill, and send a template through
 * XML and solid form into new objects.
 */
#include "scene/templates/SceneParametersTemplate.h"
#include "core/math/ColorSpace.h"
#include "reflection/RTTIClass.h"
#include "reflection/SerializationMode.h"
#include "reflection/TemplateTypeTable.h"
#include "reflection/xml/XMLObjectText.h"
#include "renderer/SceneParameterValues.h"
#include "renderer/lighting/SceneParametersWrapper.h"
#include "scene/SceneParametersEntity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>

namespace
{
// Colours below are checked in gamma space; "always linear" values are the
// gamma values raised to 2.2 whatever the switch says.
class SceneParametersValuesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The switch outlives a single test, so its old value has to be read before it is
        // overwritten. TearDown puts it back, and tests that run later in the same process see
        // what they would have seen without this fixture.
        m_savedLinear = IsLinearColorSpace();
        SetLinearColorSpace(false);
    }
    void TearDown() override { SetLinearColorSpace(m_savedLinear); }

    // The values of `parameters` as its render-side copy receives them.
    static std::unique_ptr<SceneParameterValues> ValuesOf(const SceneParametersTemplate& parameters)
    {
        // Each call fills a new object, so nothing from an earlier fill can hide a value that the
        // template failed to write. It lives on the heap because the tables inside are large: the
        // tone mapping table alone is indexed up to 1023 with four floats per entry.
        auto values = std::make_unique<SceneParameterValues>();
        parameters.FillParameterValues(*values);
        return values;
    }

    bool m_savedLinear = false;
};

// Compares all four components with the same tolerance. The checks are EXPECT, so a mismatch in x
// still reports y, z and w, and the calling test carries on.
void ExpectNear(const Vector& actual, const Vector& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
    EXPECT_NEAR(actual.w, expected.w, tolerance);
}

float ToLinear(float channel)
{
    return std::pow(channel, 2.2f);
}
} // namespace

TEST(SceneParametersTemplateTest, IsKindNineMadeByItsTypeIdAndMakesBoxes)
{
    const TemplateTypeEntry* table = GetTemplateTypeTable();
    ASSERT_NE(table[ENTITY_SCENEPARAMBOX].m_className, nullptr);
    EXPECT_STREQ(table[ENTITY_SCENEPARAMBOX].m_className, "SceneParametersTemplate");
    // The parent is a kind number from the same table, not the C++ base class. The base class is
    // checked through the RTTI record in the next test.
    EXPECT_EQ(table[ENTITY_SCENEPARAMBOX].m_parent, static_cast<u32>(ENTITY_NULL));

    // The unique_ptr owns the new template; the typed pointer taken from it below is only a view
    // and must not be deleted or used after it.
    std::unique_ptr<EntityTemplate> made(EntityTemplate::CreateOfType("Looks/Dusk", ENTITY_SCENEPARAMBOX));
    SceneParametersTemplate* parameters = SceneParametersTemplate::Of(made.get());
    ASSERT_NE(parameters, nullptr);
    EXPECT_EQ(parameters->GetTypeId(), static_cast<u32>(ENTITY_SCENEPARAMBOX));
    EXPECT_STREQ(parameters->GetTemplateClassName(), "SceneParametersTemplate");
    EXPECT_STREQ(parameters->GetEntityClassName(), "SceneParametersEntity");
    EXPECT_EQ(parameters->GetWireframeColor(), HDRColor(255, 127, 0, 255, 1.0f));
    EXPECT_EQ(parameters->GetRendererData(), nullptr) << "nothing is built before loading or an edit";

    // The caller owns the created entity. Declared after the template, it is destroyed first, so
    // the box never outlives the template that made it.
    std::unique_ptr<Entity> box(parameters->CreateEntity());
    ASSERT_NE(SceneParametersEntity::From(box.get()), nullptr);
    EXPECT_STREQ(box->GetRTTIClass()->GetClassName(), "SceneParametersEntity");
    EXPECT_STREQ(box->GetRTTIClass()->GetBaseClass()->GetClassName(), "Entity");
}

// Walks the property record by index, then looks up selected properties by name to compare their
// flags. Adding, removing, renaming or moving a property means changing the rows here at the same
// position.
TEST(SceneParametersTemplateTest, RecordListsEveryRowInOrderWithGroupsAndTheSeparator)
{
    // Group rows carry type code 0, the separator 1; everything else a value.
    struct Row
    {
        const char* Name;
        u32 TypeCode;
    };
    // A marker for the table below, not a type code. Rows that carry it accept any code except
    // group and separator, whereas rows with a real code, such as the embedded curves, must match
    // exactly.
    const u32 value = ~0u;
    // Names are compared character by character, and the same strings serve as keys for
    // SetPropertyFromString and GetPropertyValueAsString in the other tests. The spelling, as in
    // "Layer cloud heigh", is therefore part of what is fixed here.
    const Row rows[] = {
        {"Attack time", value},
        {"SUN", kTypeGroup},
        {"Affects sun", value},
        {"Light yaw", value},
        {"Light pitch", value},
        {"Color", value},
        {"Two sided mode", value},
        {"Wrap around factor", value},
        {"Secondary color", value},
        {"Side color", value},
        {"Shadow strength", value},
        {"Fake shadow strength", value},
        {"Specular", kTypeSeparator},
        {"Separate specular params", value},
        {"Specular yaw", value},
        {"Specular pitch", value},
        {"Specular color", value},
        {"Specular multiplier", value},
        {"Cloud look", kTypeGroup},
        {"Affects texture and color", value},
        {"Cloud texture file name", value},
        {"Cloud color", value},
        {"Cloud projection", kTypeGroup},
        {"Affects projection", value},
        {"Cloud projection yaw", value},
        {"Cloud projection pitch", value},
        {"Cloud projection scale", value},
        {"Cloud projection rotation", value},
        {"Cloud drift", value},
        {"Layer clouds", kTypeGroup},
        {"Affects layer texture", value},
        {"Texture file name", value},
        {"Layer cloud color", value},
        {"Affects layer projection", value},
        {"Layer cloud heigh", value},
        {"Layer projection scale", value},
        {"Layer projection rotation", value},
        {"Layer cloud drift", value},
        {"Environment map", kTypeGroup},
        {"Affects environment map", value},
        {"Env map file name", value},
        {"Fog", kTypeGroup},
        {"Fog color", value},
        {"Fog start", value},
        {"Fog end", value},
        {"Glow", kTypeGroup},
        {"Glow threshold", value},
        {"Glow softness", value},
        {"Glow color", value},
        {"Non glow color", value},
        {"Tone mapping", kTypeGroup},
        {"Tone mapping curve", kTypeEmbeddedObject},
        {"Exposition", value},
        {"SRGB", value},
        {"Low spec mode color correction", value},
        {"Color lookup", kTypeGroup},
        {"Color lookup curve", kTypeEmbeddedObject},
        {"Exclude color 0", value},
        {"Exclude color 1", value},
        {"Exclude color 0 falloff start", value},
        {"Exclude color 0 falloff end", value},
        {"Exclude color 1 falloff start", value},
        {"Exclude color 1 falloff end", value},
        {"Screen color", kTypeGroup},
        {"Top color", value},
        {"Bottom color", value},
        {"Vignette", kTypeGroup},
        {"Vignette start", value},
        {"Vignette end", value},
        {"Vignette aspect", value},
        {"Vignette noise mode", value},
        {"Vignette noise frequency", value},
        {"Vignette noise range", value},
        {"Contrast and saturation", kTypeGroup},
        {"Image local contrast", value},
        {"Image local contrast variation", value},
        {"Image contrast", value},
        {"Image saturation", value},
        {"Low spec contrast multiplier", value},
        {"Low spec saturation multiplier", value},
        {"Zoom blur", kTypeGroup},
        {"Zoom blur strength", value},
        {"Zoom blur source ratio", value},
        {"Zoom blur blurred ratio", value},
        {"Mac zoom blur source ratio multiplier", value},
        {"Mac zoom blur blurred ratio multiplier", value},
        {"No blur color correction", value},
        {"Sharpen", kTypeGroup},
        {"Sharpen strength", value},
        {"Screen curve effect", kTypeGroup},
        {"Screen curve amplitude", value},
        {"Screen curve curvature", value},
        {"Screen curve coverage", value},
        {"RGB shift", kTypeGroup},
        {"RGB shift scale curve", kTypeEmbeddedObject},
        {"RGB shift scale curve length (max=5)", value},
        {"FXAA", kTypeGroup},
        {"FXAA enabled", value},
        {"Subpix aliasing (0.5 - sharper, 1.0 - softer)", value},
        {"Edge treshold", value},
        {"Edge treshold min", value},
        {"Console subpix aliasing (0.33 - sharper, 0.5 - default)", value},
        {"Console edge treshold", value},
        {"Console edge treshold min", value},
        {"SSAO", kTypeGroup},
        {"SSAO intensity", value},
        {"SSAO radius", value},
        {"SSAO use normal maps", value},
        {"SSAO decrease with lighting", value},
        {"SSAO color", value},
        {"Shader effect", kTypeGroup},
        {"Battle mode desaturation", value},
        {"Diffuse color multiplier", value},
        {"SFX color multiplier", value},
        {"iOS specific", kTypeGroup},
        {"iPad2 square contrast factor", value},
        {"iPad2 brightness", value},
        {"Fake diffuse normal scale", value},
        {"Lightmaps", kTypeGroup},
        {"Light proble multiplier", value},
        {"Custom params", kTypeGroup},
        {"Param 1", value},
        {"Param 2", value},
        {"Param 3", value},
        {"Param 4", value},
    };
    const RTTIClass* record = SceneParametersTemplate::GetStaticRTTIClass();
    EXPECT_STREQ(record->GetBaseClass()->GetClassName(), "EntityTemplate");
    const Dynarray<RTTIProperty*>& properties = record->GetProperties();
    // Must stop the test on a mismatch: the loop runs to the record's size and indexes rows with
    // the same i, so a longer record would read past the end of the array.
    ASSERT_EQ(properties.Size(), static_cast<i32>(std::size(rows)));
    for (i32 i = 0; i < properties.Size(); ++i)
    {
        const RTTIProperty* property = properties[i];
        ASSERT_NE(property->GetName(), nullptr) << i;
        EXPECT_STREQ(property->GetName(), rows[i].Name) << i;
        const u32 code = property->GetTypeCode();
        // The marker has to be handled before comparing codes, because a property's real code is
        // not expected to equal it.
        if (rows[i].TypeCode == value)
            EXPECT_TRUE(code != kTypeGroup && code != kTypeSeparator) << rows[i].Name;
        else
            EXPECT_EQ(code, rows[i].TypeCode) << rows[i].Name;
    }

    // Flags are compared as whole values, not as masks, so an extra bit fails as well as a missing
    // one. Side color is listed with 0 to pin down that it lacks the 0x8 the other listed colours
    // have.
    const struct
    {
        const char* Name;
        u32 Flags;
    } flagged[] = {{"Color", 0x8},
                   {"Secondary color", 0x8},
                   {"Side color", 0},
                   {"Specular color", 0x8},
                   {"SSAO color", 0x8},
                   {"Two sided mode", kPropertyEnumerated},
                   {"Vignette noise mode", kPropertyEnumerated},
                   {"Cloud texture file name", 0x800},
                   {"Texture file name", 0x800},
                   {"Env map file name", 0x800}};
    for (const auto& row : flagged)
    {
        const RTTIProperty* property = record->FindProperty(row.Name);
        ASSERT_NE(property, nullptr) << row.Name;
        EXPECT_EQ(property->GetFlags(), row.Flags) << row.Name;
    }
}

// Reads an untouched template through its text interface, which checks both the constructor's
// values and the format. Floats print with six decimals; colours print as four integer channels
// followed by the intensity as a float, so opaque black is "0 0 0 255 1.000000".
TEST(SceneParametersTemplateTest, DefaultsReadBackByName)
{
    SceneParametersTemplate parameters;
    const struct
    {
        const char* Name;
        const char* Text;
    } defaults[] = {
        {"Attack time", "1.000000"},
        {"Light pitch", "45.000000"},
        {"Color", "255 255 255 255 1.000000"},
        {"Two sided mode", "0"},
        {"Secondary color", "63 63 63 0 1.000000"},
        {"Side color", "0 0 0 0 1.000000"},
        {"Shadow strength", "0.500000"},
        {"Fake shadow strength", "0.800000"},
        {"Specular pitch", "45.000000"},
        {"Cloud projection pitch", "60.000000"},
        {"Cloud projection scale", "10.000000"},
        {"Layer cloud heigh", "50.000000"},
        {"Layer projection scale", "10.000000"},
        {"Fog start", "700.000000"},
        {"Fog end", "1500.000000"},
        {"Glow threshold", "0.800000"},
        {"Glow softness", "2.000000"},
        {"SRGB", "1"},
        {"Vignette end", "0.100000"},
        {"Vignette aspect", "0.800000"},
        {"Vignette noise range", "0.300000"},
        {"Image local contrast variation", "0.900000"},
        {"Zoom blur blurred ratio", "1.000000"},
        {"Mac zoom blur source ratio multiplier", "1.500000"},
        {"Mac zoom blur blurred ratio multiplier", "0.800000"},
        {"Subpix aliasing (0.5 - sharper, 1.0 - softer)", "0.750000"},
        {"Edge treshold min", "0.062500"},
        {"Console edge treshold min", "0.050000"},
        {"SSAO radius", "15.000000"},
        {"SSAO use normal maps", "1"},
        {"SSAO color", "0 0 0 255 1.000000"},
        {"Fake diffuse normal scale", "0.500000"},
        {"RGB shift scale curve length (max=5)", "1.000000"},
    };
    for (const auto& row : defaults)
    {
        // The text is compared before the next property is asked for, so the loop does not rely on
        // the returned string surviving a further call.
        const char* text = parameters.GetPropertyValueAsString(row.Name);
        ASSERT_NE(text, nullptr) << row.Name;
        EXPECT_STREQ(text, row.Text) << row.Name;
    }
}

// Looks first at the keys of the three default curves, then at the tables sampled from them, so a
// failure shows whether the keys or the sampling changed.
TEST_F(SceneParametersValuesTest, DefaultCurvesSampleIntoTheirTables)
{
    SceneParametersTemplate parameters;
    // The curves' own keys: constant mode 0, linear, in input order.
    const TEnvelope<Vector>& tone = parameters.GetToneMappingCurve();
    EXPECT_EQ(tone.GetConstantMode(), 0);
    EXPECT_EQ(tone.GetInterpolationType(), static_cast<u32>(kEnvelopeInterpolationLinear));
    ASSERT_EQ(tone.KeyTimes().Size(), 3);
    // Key times are integers with 1024 units to 1.0 of curve input, so this last key sits at input
    // 4, the end of the range that the tone mapping table covers.
    EXPECT_EQ(tone.KeyTimes()[2], 4u * 1024u);
    const TEnvelope<HDRColor>& lookup = parameters.GetColorLookupCurve();
    ASSERT_EQ(lookup.Keys().Size(), 2);
    EXPECT_EQ(lookup.Keys()[1], HDRColor(255, 255, 255, 0, 1.0f));
    // The constant is opaque white while the last key is white with alpha 0. The zero alpha
    // expected from the table below thus shows that it is sampled from the keys and not from this
    // constant.
    HDRColor lookupConstant;
    lookup.GetConstantValue(lookupConstant);
    EXPECT_EQ(lookupConstant, HDRColor(255, 255, 255, 255, 1.0f));
    ASSERT_EQ(parameters.GetRGBShiftScaleCurve().KeyTimes().Size(), 2);
    EXPECT_EQ(parameters.GetRGBShiftScaleCurve().KeyTimes()[1], 10u * 1024u);

    const auto values = ValuesOf(parameters);
    const ScenePostParameters& post = values->Post;
    // Tone mapping: entry i is the curve at 4i/1023, the identity up to 1
    // and 1 after it.
    for (u32 i : {0u, 100u, 255u, 256u, 700u, 1023u})
    {
        // Entries 255 and 256 lie on either side of the bend: 4 * 255 / 1023 is about 0.997 and
        // still follows the identity, 4 * 256 / 1023 is about 1.001 and is already held at 1.
        // Entry 700 has input 2.737 and also expects 1.
        const float input = 4.0f * static_cast<float>(i) / 1023.0f;
        const float expected = std::min(input, 1.0f);
        ExpectNear(post.ToneMapping[i], Vector(expected, expected, expected, expected), 1e-3f);
    }
    // Colour lookup: a grey ramp with alpha 0, to the nearest channel step.
    for (u32 i : {0u, 21u, 40u, 63u})
    {
        // The lookup has 64 entries from black to white. Entry 21 is exactly 1/3, or channel 85,
        // but entry 40 is 0.6349, which falls between channels 161 and 162; hence the tolerance of
        // one channel step.
        const float expected = static_cast<float>(i) / 63.0f;
        ExpectNear(post.ColorLookup[i], Vector(expected, expected, expected, 0.0f), 1.0f / 255.0f);
    }
    for (float shift : post.RGBShift)
        EXPECT_EQ(shift, 0.0f);
}

// Gives the curve the identity as its shape, so that each table entry directly shows the input it
// was sampled at, after wrapping.
TEST_F(SceneParametersValuesTest, RGBShiftInputWrapsAtTheCurveLength)
{
    // A curve whose first component is its input over 0..5.
    SceneParametersTemplate parameters;
    TEnvelope<Vector>& curve = parameters.GetRGBShiftScaleCurve();
    // Times, flags and keys describe the same keys in separate arrays. All three are emptied
    // together so that they stay equally long and no default key remains to bend the new line.
    curve.KeyTimes().Clear();
    curve.KeyFlags().Clear();
    curve.Keys().Clear();
    ASSERT_TRUE(curve.AddKey(0, Vector(0.0f, 0.0f, 0.0f, 0.0f)));
    ASSERT_TRUE(curve.AddKey(5 * 1024, Vector(5.0f, 0.0f, 0.0f, 0.0f)));

    // The table spreads inputs 0 to 5 over 64 entries, about 0.0794 apart. With length 1, entry 12
    // samples 0.952, entry 13 wraps from 1.032 to 0.032, and entry 26 wraps twice from 2.063 to
    // 0.063. With length 5, entry 62 samples 4.921 and does not wrap.
    const float step = 5.0f / 63.0f;
    const struct
    {
        const char* Length;
        u32 Index;
        float Expected;
    } cases[] = {
        {"1", 12, 12.0f * step},        // still below the length
        {"1", 13, 13.0f * step - 1.0f}, // past it: what was overshot
        {"1", 26, 26.0f * step - 2.0f}, // the second time round
        {"5", 62, 62.0f * step},        // the whole range stays below 5
    };
    for (const auto& c : cases)
    {
        ASSERT_TRUE(parameters.SetPropertyFromString("RGB shift scale curve length (max=5)", c.Length));
        // The length takes effect when the table is sampled, so the values have to be filled again
        // after every change.
        const auto values = ValuesOf(parameters);
        EXPECT_NEAR(values->Post.RGBShift[c.Index], c.Expected, 1e-3f) << c.Length << " / " << c.Index;
    }
}

// Covers which of the secondary and side colours reach the render values in each mode, and then
// the always-linear copies. One template is used throughout, so every step starts with the
// properties left by the one before.
TEST_F(SceneParametersValuesTest, SunColoursFollowTheTwoSidedMode)
{
    SceneParametersTemplate parameters;
    ASSERT_TRUE(parameters.SetPropertyFromString("Color", "255 0 0 255 2.0"));
    ASSERT_TRUE(parameters.SetPropertyFromString("Secondary color", "0 0 255 255 1.0"));
    // Intensity scales red, green and blue but not alpha: "255 0 0 255 2.0" becomes (2, 0, 0, 1).
    const Vector sun(2.0f, 0.0f, 0.0f, 1.0f);
    const Vector secondary(0.0f, 0.0f, 1.0f, 1.0f);
    const Vector zero(0.0f, 0.0f, 0.0f, 0.0f);

    // Mode 0 clears the secondary colour, alpha included; mode 1 passes it on; mode 2 also sets
    // the side colour to the average of both: (2, 0, 0, 1) and (0, 0, 1, 1) give (1, 0, 0.5, 1).
    // The last row shows that an explicit side colour works even in mode 0.
    const struct
    {
        const char* Mode;
        const char* SideText;
        Vector Secondary;
        Vector Side;
    } cases[] = {
        {"0", "0 0 0 0 1.0", zero, zero},
        {"1", "0 0 0 0 1.0", secondary, zero},
        {"2", "0 0 0 0 1.0", secondary, Vector(1.0f, 0.0f, 0.5f, 1.0f)},
        // A side colour with alpha 1 replaces what the mode gave.
        {"2", "0 255 0 255 1.0", secondary, Vector(0.0f, 1.0f, 0.0f, 1.0f)},
        {"0", "0 255 0 255 1.0", zero, Vector(0.0f, 1.0f, 0.0f, 1.0f)},
    };
    for (const auto& c : cases)
    {
        // Both properties are written for every row, so no row depends on what the previous one
        // left behind.
        ASSERT_TRUE(parameters.SetPropertyFromString("Two sided mode", c.Mode));
        ASSERT_TRUE(parameters.SetPropertyFromString("Side color", c.SideText));
        const auto values = ValuesOf(parameters);
        SCOPED_TRACE(std::string("mode ") + c.Mode + ", side " + c.SideText);
        ExpectNear(values->Sun.SunColor, sun);
        ExpectNear(values->Sun.SecondaryColor, c.Secondary);
        ExpectNear(values->Sun.SideColor, c.Side);
    }

    // Always linear: the gamma channels raised to 2.2 (intensity applied first).
    ASSERT_TRUE(parameters.SetPropertyFromString("Two sided mode", "1"));
    const auto values = ValuesOf(parameters);
    EXPECT_NEAR(values->Sun.SunColorAlwaysLinear.x, ToLinear(2.0f), 1e-3f);
    EXPECT_NEAR(values->Sun.SecondaryColorAlwaysLinear.z, 1.0f, 1e-5f);

    // Gooch lighting mixes the always-linear side from the always-linear
    // colours, not from the converted ones.
    ASSERT_TRUE(parameters.SetPropertyFromString("Two sided mode", "2"));
    // The last table row left a side colour with alpha 1, which would replace the mix. Alpha 0
    // lets the mode decide again.
    ASSERT_TRUE(parameters.SetPropertyFromString("Side color", "0 0 0 0 1.0"));
    const auto gooch = ValuesOf(parameters);
    // Averaging after the conversion gives 0.5 * 4.595 = 2.297 for red and 0.5 for blue.
    // Converting the finished gamma mix (1, 0, 0.5) instead would give 1 and about 0.218, so the
    // two orders cannot be confused.
    ExpectNear(gooch->Sun.SideColorAlwaysLinear, Vector(0.5f * ToLinear(2.0f), 0.0f, 0.5f, 1.0f), 1e-3f);
}

TEST_F(SceneParametersValuesTest, SpecularFollowsTheSunUnlessSeparate)
{
    SceneParametersTemplate parameters;
    // The first element spells out std::pair to fix the element type of the list; the plain braces
    // after it are converted to that type. Removing the first entry means spelling out the type on
    // the next one.
    for (const auto& [name, text] : {std::pair{"Color", "255 255 0 255 2.0"},
                                     {"Light yaw", "90"},
                                     {"Light pitch", "0"},
                                     {"Specular color", "0 0 255 255 3.0"},
                                     {"Specular yaw", "10"},
                                     {"Specular pitch", "20"},
                                     {"Specular multiplier", "0.5"}})
        ASSERT_TRUE(parameters.SetPropertyFromString(name, text)) << name;

    auto values = ValuesOf(parameters);
    // The specular multiplier applies to the sun's colour too: intensity 2.0 times 0.5 gives 1.
    // Here alpha is scaled along with the channels, unlike in SunColor, where it stays 1 at
    // intensity 2.
    ExpectNear(values->Sun.Specular, Vector(1.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(values->Sun.SpecularYaw, 90.0f);
    EXPECT_EQ(values->Sun.SpecularPitch, 0.0f);
    // Pitch 0: the direction stays horizontal and turns with the yaw.
    EXPECT_NEAR(values->Sun.SunDirection.y, 0.0f, 1e-5f);
    // At yaw 90 the horizontal direction lies along the x axis. The absolute value leaves open
    // which way it points.
    EXPECT_NEAR(std::fabs(values->Sun.SunDirection.x), 1.0f, 1e-5f);
    ExpectNear(values->Sun.SpecularDirection, values->Sun.SunDirection);

    // The specular colour, yaw and pitch were set from the start and had no effect until now. Only
    // this switch changes, so the differences below come from it alone.
    ASSERT_TRUE(parameters.SetPropertyFromString("Separate specular params", "1"));
    values = ValuesOf(parameters);
    // Intensity 3.0 times multiplier 0.5 gives 1.5 for blue and, as above, for alpha as well.
    ExpectNear(values->Sun.Specular, Vector(0.0f, 0.0f, 1.5f, 1.5f));
    EXPECT_EQ(values->Sun.SpecularYaw, 10.0f);
    EXPECT_EQ(values->Sun.SpecularPitch, 20.0f);
    EXPECT_NEAR(values->Sun.SpecularDirection.LengthSquared3(), 1.0f, 1e-5f);
}

TEST_F(SceneParametersValuesTest, PostValuesAndCloudsCopyTheTemplate)
{
    SceneParametersTemplate parameters;
    for (const auto& [name, text] : {std::pair{"Fog start", "10"},
                                     {"Fog end", "30"},
                                     {"Exposition", "1.5"},
                                     {"iPad2 brightness", "0.7"},
                                     {"Exclude color 0", "255 0 0 128 1.0"},
                                     {"Vignette noise mode", "2"},
                                     {"Param 3", "1 2 3 4"},
                                     {"Cloud color", "255 255 255 255 1.0"},
                                     {"Cloud projection scale", "4"},
                                     {"Layer projection scale", "0"},
                                     {"Layer cloud heigh", "80"}})
        ASSERT_TRUE(parameters.SetPropertyFromString(name, text)) << name;

    const auto values = ValuesOf(parameters);
    // One vector carries four properties: fog start, fog end, glow threshold and glow softness.
    // The last two were not set here, so they show the defaults 0.8 and 2.
    ExpectNear(values->Post.FogAndGlow, Vector(10.0f, 30.0f, 0.8f, 2.0f));
    EXPECT_EQ(values->Post.Exposure.x, 1.5f);
    EXPECT_EQ(values->Post.Brightness, 0.7f);
    ExpectNear(values->Post.ExcludeColor0, Vector(1.0f, 0.0f, 0.0f, 128.0f / 255.0f));
    EXPECT_EQ(values->Post.VignetteNoiseMode, 2u);
    // Property names count from 1 and the array from 0, so "Param 3" lands at index 2.
    ExpectNear(values->Post.CustomParams[2], Vector(1.0f, 2.0f, 3.0f, 4.0f));

    // Without a cloud texture the cloud colour is dark.
    ExpectNear(values->CloudColor, Vector(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(values->CloudTexture, nullptr);
    // Defaults yaw 0, pitch 60, rotation 0: the scale shrinks what the
    // rotations give by 4.
    EXPECT_NEAR(values->Clouds.Projection.rows[0].x, 0.25f, 1e-5f);
    EXPECT_EQ(values->LayerClouds.Height, 80.0f);
    // A zero layer scale gives no infinities.
    for (const Vector& row : values->LayerClouds.Projection.rows)
        EXPECT_TRUE(std::isfinite(row.x) && std::isfinite(row.y) && std::isfinite(row.z));
}

// Compares the set held by the template with an independent fill from the same properties. Most of
// the properties are moved off their defaults first, so that a set built from default values would
// not pass.
TEST_F(SceneParametersValuesTest, TheRenderSideSetHoldsTheTemplatesValues)
{
    SceneParametersTemplate parameters;
    for (const auto& [name, text] : {std::pair{"Light yaw", "33"},
                                     {"Two sided mode", "2"},
                                     {"Fog end", "250"},
                                     {"Affects layer projection", "1"},
                                     {"Layer projection rotation", "15"},
                                     {"Layer projection scale", "2"},
                                     {"Cloud projection yaw", "70"},
                                     {"RGB shift scale curve length (max=5)", "1"}})
        ASSERT_TRUE(parameters.SetPropertyFromString(name, text)) << name;
    parameters.CreateRendererData(false);
    // The template keeps ownership of the set; the pointer is borrowed and valid only while the
    // template holds it.
    const SceneParametersWrapper* set = parameters.GetRendererData();
    ASSERT_NE(set, nullptr);
    EXPECT_TRUE(set->IsReady());

    const auto values = ValuesOf(parameters);
    // These comparisons are exact, with no tolerance, so both paths must arrive at the same
    // floats. Computing a value differently on one side fails here even if the rounding difference
    // is tiny.
    EXPECT_EQ(set->Sun.SunDirection, values->Sun.SunDirection);
    EXPECT_EQ(set->Sun.SideColor, values->Sun.SideColor);
    EXPECT_EQ(set->Post.FogAndGlow, values->Post.FogAndGlow);
    EXPECT_TRUE(std::equal(std::begin(set->Post.ToneMapping), std::end(set->Post.ToneMapping),
                           std::begin(values->Post.ToneMapping)));
    EXPECT_TRUE(std::equal(std::begin(set->Post.ColorLookup), std::end(set->Post.ColorLookup),
                           std::begin(values->Post.ColorLookup)));
    EXPECT_TRUE(std::equal(std::begin(set->Post.RGBShift), std::end(set->Post.RGBShift),
                           std::begin(values->Post.RGBShift)));
    EXPECT_EQ(set->Clouds.Projection, values->Clouds.Projection);
    EXPECT_EQ(set->LayerClouds.Projection, values->LayerClouds.Projection);
    EXPECT_EQ(set->LayerClouds.Rotation, 15.0f) << "the layer turns by its own rotation";
    EXPECT_TRUE(set->Affects.LayerProjection);
    // The switch was left off, yet the sun values above are still expected in the set. The Affects
    // flags travel beside the values and do not decide whether they are copied.
    EXPECT_FALSE(set->Affects.Sun);
    EXPECT_EQ(set->CloudTexture, nullptr) << "no texture named, none held";
}

// Writes one edited template in both forms and applies the same checks to each copy. The values
// differ from the defaults, for example attack time 3.5 against 1, so a copy that read nothing
// fails.
TEST(SceneParametersTemplateTest, RoundTripsInXMLAndSolidFormAndRebuildsAfterReading)
{
    SceneParametersTemplate source;
    ASSERT_TRUE(source.SetPropertyFromString("Attack time", "3.5"));
    ASSERT_TRUE(source.SetPropertyFromString("Layer cloud heigh", "12"));
    ASSERT_TRUE(source.SetPropertyFromString("Exclude color 1", "1 2 3 4 0.5"));
    // Time 8 * 1024 lies beyond the last default key at 4 * 1024, so the new key becomes the
    // fourth, which the check reads at index 3.
    ASSERT_TRUE(source.GetToneMappingCurve().AddKey(8 * 1024, Vector(2.0f, 2.0f, 2.0f, 2.0f)));

    auto check = [](SceneParametersTemplate& copy, const char* form)
    {
        EXPECT_EQ(copy.GetAttackTime(), 3.5f) << form;
        EXPECT_STREQ(copy.GetPropertyValueAsString("Layer cloud heigh"), "12.000000") << form;
        EXPECT_STREQ(copy.GetPropertyValueAsString("Exclude color 1"), "1 2 3 4 0.500000") << form;
        // Guards the access to key 3 below. Inside a lambda a failed ASSERT leaves only the
        // lambda, so the solid form is still tested when the XML copy fails here.
        ASSERT_EQ(copy.GetToneMappingCurve().Keys().Size(), 4) << form;
        EXPECT_EQ(copy.GetToneMappingCurve().Keys()[3].x, 2.0f) << form;
        // The copy was constructed with the two default keys of this curve already in place. Still
        // finding two after reading shows that the stored keys replace them and are not added to
        // them.
        EXPECT_EQ(copy.GetColorLookupCurve().Keys().Size(), 2) << form;
        EXPECT_NE(copy.GetRendererData(), nullptr) << form << ": built once read";
    };

    Dynarray<char> text;
    ASSERT_TRUE(XMLSerializeToText(source, text));
    // The quotes belong to the search string, so only the complete name counts as a match and not
    // the letters within some longer text.
    EXPECT_EQ(std::strstr(text.Data, "\"SUN\""), nullptr) << "group rows carry no value";
    SceneParametersTemplate fromXML;
    ASSERT_TRUE(XMLDeserializeFromText(fromXML, text.Data, "test"));
    check(fromXML, "xml");

    Dynarray<u8> image;
    // Writing and reading use the same mode, and the image is handed over below with its size in
    // bytes, as it is binary data and has no terminator to mark its end.
    ASSERT_TRUE(source.SolidSerializeToImage(image, kModeChecked));
    SceneParametersTemplate fromSolid;
    ASSERT_TRUE(
        fromSolid.SolidDeserializeFromImage(image.Data, static_cast<u32>(image.CurrentSize), kModeChecked));
    check(fromSolid, "solid");
}
