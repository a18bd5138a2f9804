/*
 * Checks how effect elements sample their envelopes and what validation derives from their
 * properties, then how a definition gathers element data, survives saving and loading, and keeps
 * track of the contexts built from it. The element tests work on a bare ProbeElementDefinition,
 * while the definition tests run in the EffectScene fixture. There the usual path is to add
 * elements, validate them, and let a context build itself from the definition. Two pieces of
 * process-wide state matter: the log settings, which one test swaps and puts back, and the
 * registry of live definitions, which is measured against a starting count.
 */
#include "effects/sfx/SFXDefinition.h"
#include "core/log/LogSettings.h"
#include "effects/EffectKinds.h"
#include "effects/EffectTestScene.h"
#include "effects/sfx/SFXContext.h"
#include "effects/sfx/SFXProbeElement.h"
#include "effects/sfx/elements/SFXEmbeddedSfxElement.h"
#include "reflection/properties/ObjectProperties.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cmath>
#include <memory>
#include <string>

using namespace effecttest;
using sfxprobe::ProbeElementDefinition;

namespace sfxdefinitiontest
{
// Makes a fresh state on each call and moves it from the start in one step, so a case at 9 s does
// not depend on the cases before it. The callers sample the state with the same envelope that
// produced it.
EnvelopeState At(const Envelope& envelope, float seconds)
{
    EnvelopeState state;
    envelope.Rewind(state);
    envelope.AdvanceTime(state, seconds);
    return state;
}

// The tolerance leaves room for key times that cannot fall on exact thirds of a second, such as
// 341 for 341.33. The w component is compared too, because the constants set it apart and a wrong
// combine mode shows up there.
bool Near(const Vector& a, const Vector& b)
{
    return std::fabs(a.x - b.x) < 0.02f && std::fabs(a.y - b.y) < 0.02f && std::fabs(a.z - b.z) < 0.02f &&
           std::fabs(a.w - b.w) < 0.02f;
}

std::string Text(const Vector& v)
{
    return std::to_string(v.x) + " " + std::to_string(v.y) + " " + std::to_string(v.z) + " " +
           std::to_string(v.w);
}

TEST(SFXElementEnvelopeTest, ElementEnvelopesSampleWithTheirCombineModes)
{
    ProbeElementDefinition element;
    // Position adds to its constant (0, 0, 0, 1): keys at 0.5 s and 1.5 s.
    element.EditPosition().AddKey(512, Vector(1.0f, 0.0f, 0.0f, 0.0f));
    // Key times count 1024 to the second. At 1.0 s the sample lies halfway between the two keys,
    // which gives (2, 0, 0, 0), and adding the constant makes it (2, 0, 0, 1).
    element.EditPosition().AddKey(1536, Vector(3.0f, 0.0f, 0.0f, 0.0f));
    // Scale multiplies its constant, here (2, 2, 2, 0).
    element.EditScale().SetConstantValue(Vector(2.0f, 2.0f, 2.0f, 0.0f));
    element.EditScale().AddKey(0, Vector(1.0f, 1.0f, 1.0f, 1.0f));
    // At 0.5 s the keys give (2, 2, 2, 1), and multiplying by the constant (2, 2, 2, 0) gives (4,
    // 4, 4, 0).
    element.EditScale().AddKey(1024, Vector(3.0f, 3.0f, 3.0f, 1.0f));
    // Rotation: one Bezier group whose control points lie on a line.
    element.EditRotation().SetInterpolationType(kEnvelopeInterpolationCubicBezier);
    // At the middle of the group the values 0, 30, 60 and 90 weigh 1/8, 3/8, 3/8 and 1/8, so the
    // sum is 11.25 + 22.5 + 11.25 = 45, the same as on a straight line.
    const u32 times[] = {0, 341, 683, 1024};
    for (u32 i = 0; i < 4; ++i)
        element.EditRotation().AddKey(times[i], Vector(30.0f * static_cast<float>(i), 0.0f, 0.0f, 0.0f));
    // A kind's envelope without a combine mode keeps the sampled key.
    element.Kind.SetConstantValue(Vector(5.0f, 5.0f, 5.0f, 5.0f));
    // The fives are there to be noticed if the constant leaks in: adding it would give (6, 7, 5,
    // 5) and multiplying by it (5, 10, 0, 0).
    element.Kind.SetConstantMode(0);
    element.Kind.AddKey(0, Vector(1.0f, 2.0f, 0.0f, 0.0f));

    struct Case
    {
        const char* what;
        const TEnvelope<Vector>* envelope;
        float seconds;
        Vector expected;
    };
    const Case cases[] = {
        {"before the first key", &element.GetPosition(), 0.25f, Vector(1, 0, 0, 1)},
        {"at the first key", &element.GetPosition(), 0.5f, Vector(1, 0, 0, 1)},
        {"between keys, added", &element.GetPosition(), 1.0f, Vector(2, 0, 0, 1)},
        {"at the last key", &element.GetPosition(), 1.5f, Vector(3, 0, 0, 1)},
        {"past the last key", &element.GetPosition(), 9.0f, Vector(3, 0, 0, 1)},
        {"between keys, multiplied", &element.GetScale(), 0.5f, Vector(4, 4, 4, 0)},
        {"inside a Bezier group", &element.GetRotation(), 0.5f, Vector(45, 0, 0, 0)},
        {"no combine mode", &element.Kind, 0.0f, Vector(1, 2, 0, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Vector sampled;
        c.envelope->Sample(At(*c.envelope, c.seconds), sampled);
        EXPECT_TRUE(Near(sampled, c.expected)) << Text(sampled);
    }

    // Disabled: the constant alone, not combined with itself.
    element.EditScale().SetEnabled(false);
    Vector sampled;
    // The constant multiplied by itself would read (4, 4, 4, 0). No interpolation takes part, so
    // the comparison can be exact.
    element.GetScale().Sample(At(element.GetScale(), 0.5f), sampled);
    EXPECT_EQ(sampled, Vector(2.0f, 2.0f, 2.0f, 0.0f));

    // Colours multiply channel by channel (a * b / 255) and intensities.
    element.EditColor().SetConstantValue(HDRColor(255, 128, 255, 255, 2.0f));
    // Red is 255 * 128 / 255 = 128, green 128 * 255 / 255 = 128 and blue 255 * 0 / 255 = 0. The
    // intensity is a plain product, 2 * 1 = 2, without the division by 255.
    element.EditColor().AddKey(0, HDRColor(128, 255, 0, 255, 1.0f));
    HDRColor colour;
    element.GetColor().Sample(At(element.GetColor(), 0.1f), colour);
    EXPECT_EQ(colour.r, 128);
    EXPECT_EQ(colour.g, 128);
    EXPECT_EQ(colour.b, 0);
    EXPECT_FLOAT_EQ(colour.intensity, 2.0f);
}

TEST(SFXElementValidationTest, ViewMasksFollowTheVisibilityProperties)
{
    struct Case
    {
        const char* combat;
        const char* tactical;
        const char* extended;
        u32 mask;
    };
    // Combat view gives bit 0x1, tactical view 0x2 and the extended view 0x4. The extended
    // property takes three values: 1 sets its bit, 2 leaves it out and 0 follows the tactical
    // setting, so 1, 1, 0 gives 0x7 while 1, 0, 0 gives 0x1.
    const Case cases[] = {
        {"1", "1", "2", 0x3}, {"1", "1", "1", 0x7}, {"1", "1", "0", 0x7},
        {"1", "0", "0", 0x1}, {"0", "0", "1", 0x4}, {"0", "1", "2", 0x2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.combat) + c.tactical + c.extended);
        ProbeElementDefinition element;
        ASSERT_TRUE(element.SetPropertyFromString("Visible in combat view", c.combat));
        ASSERT_TRUE(element.SetPropertyFromString("Visible in tactical view", c.tactical));
        ASSERT_TRUE(element.SetPropertyFromString("Visible in tactical extended", c.extended));
        element.Validate(true);
        EXPECT_EQ(element.GetViewMask(), c.mask);
        // The animated envelopes: the five common ones in their order.
        const Dynarray<SFXAnimatedEnvelope>& animated = element.GetAnimatedEnvelopes();
        // A wrong size ends the test here, before the indexes up to 4 are used. The entries point
        // at the element's own envelopes, not at copies, so they hold only as long as the element
        // lives.
        ASSERT_EQ(animated.Size(), 5);
        EXPECT_EQ(animated[0].envelope, &element.GetPosition());
        EXPECT_EQ(animated[3].envelope, &element.GetColor());
        EXPECT_EQ(animated[4].slot, kSFXSlotPivot);
    }
}

// Kept at namespace scope so that the hook in the next test, a lambda without captures, can read
// it. Each case sets it before creating its element.
bool s_standalone = false;

TEST(SFXElementValidationTest, AnOldPivotMovesIntoAnUnkeyedZeroPivotEnvelope)
{
    // These settings are global. Once they are swapped, the test uses only EXPECT checks, so it
    // reaches the restoring call at its end even when a case fails; an ASSERT would return early
    // and leave the hook in place for later tests.
    const LogSettings saved = GetLogSettings();
    LogSettings settings = saved;
    settings.isStandaloneBuild = [] { return s_standalone; };
    SetLogSettings(settings);

    const Vector old(1.0f, 2.0f, 3.0f, 0.0f);
    const Vector zero(0.0f, 0.0f, 0.0f, 0.0f);
    struct Case
    {
        const char* what;
        bool standalone;
        bool keyed;
        Vector constant;
        Vector expectedConstant;
        Vector expectedOld;
    };
    // The old pivot is (1, 2, 3, 0) in each case. It is copied only into an envelope without keys
    // whose constant is zero. With a key or another constant it is still cleared, so its value is
    // dropped, while a standalone build changes neither side.
    const Case cases[] = {
        {"moved", false, false, zero, old, zero},
        {"keyed envelope keeps its data", false, true, zero, zero, zero},
        {"non-zero constant is kept", false, false, Vector(0, 0, 1, 0), Vector(0, 0, 1, 0), zero},
        {"standalone build leaves it", true, false, zero, zero, old},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        s_standalone = c.standalone;
        ProbeElementDefinition element;
        element.SetOldPivot(old);
        element.EditPivotEnvelope().SetConstantValue(c.constant);
        if (c.keyed)
        {
            // The constant stays zero in this case, so the key alone is what blocks the move.
            element.EditPivotEnvelope().AddKey(0, Vector(4.0f, 0.0f, 0.0f, 0.0f));
        }
        element.OnPostDeserialize(0);
        Vector constant;
        element.GetPivotEnvelope().GetConstantValue(constant);
        EXPECT_EQ(constant, c.expectedConstant);
        EXPECT_EQ(element.GetOldPivot(), c.expectedOld);
    }
    SetLogSettings(saved);
}

class SFXDefinitionTest : public EffectScene
{
};

TEST_F(SFXDefinitionTest, ValidationCollectsTheUnionsThatNewContextsTakeTheirFlagsFrom)
{
    SFXDefinition definition;
    // The test keeps the raw pointers to edit the elements after the first validation. It hands
    // them over through AddElement and never deletes them itself.
    auto* light = new ProbeElementDefinition();
    light->PassMask = 0x2;
    light->Shadow = 1;
    auto* quad = new ProbeElementDefinition();
    quad->PassMask = 0x10;
    quad->Probe = 1;
    definition.AddElement(light);
    definition.AddElement(quad);
    EXPECT_EQ(definition.GetPassMaskUnion(), 0u) << "never validated";
    definition.ValidateElements(true);
    // The passes combine as 0x2 | 0x10 = 0x12. Shadow comes from one element and probe lighting
    // from the other, so a single element is enough to raise either flag for the whole definition.
    EXPECT_EQ(definition.GetPassMaskUnion(), 0x12u);
    EXPECT_EQ(definition.GetCastsShadowUnion(), 1);
    EXPECT_EQ(definition.GetProbeLitUnion(), 1);

    auto* context = new SFXContext(0, nullptr, nullptr, 0, false);
    // Has to come after validation, because the context takes its creation flags from the unions
    // collected there.
    context->BuildElementContexts(&definition, Matrix::ONE, false, 0);
    EXPECT_EQ(context->GetCreationFlags() & (kRenderFlagCastsShadows | kRenderFlagProbeLighting),
              kRenderFlagCastsShadows | kRenderFlagProbeLighting);

    // Revalidating starts from nothing.
    light->Shadow = 0;
    quad->Probe = 0;
    quad->PassMask = 0x1;
    definition.ValidateElements(false);
    // Now 0x2 | 0x1 = 0x3. A union that kept its earlier bits would still hold the quad's old pass
    // and read 0x13.
    EXPECT_EQ(definition.GetPassMaskUnion(), 0x3u);
    EXPECT_EQ(definition.GetCastsShadowUnion(), 0);
    // The context goes while its definition is still in scope, and Sync runs before the locals are
    // destroyed.
    context->Destroy();
    Sync();
}

TEST_F(SFXDefinitionTest, TheElementArrayNamesItsClassLiterallyAndRoundTripsEveryKind)
{
    LinkEffectKinds();
    const RTTIProperty* property = SFXDefinition::GetStaticRTTIClass()->FindProperty("Element definitions");
    ASSERT_NE(property, nullptr);
    using ElementArray =
        RTTIDynarrayOfPolyObjectPointersProperty<SFXElementDefinition, Dynarray<SFXElementDefinition*>>;
    // The static_cast is unchecked, so the alias above must match the property's real type. The
    // expected name includes the keyword "class"; the bare type name would not match.
    EXPECT_STREQ(static_cast<const ElementArray*>(property)->GetBaseClassName(),
                 "class SFXElementDefinition");

    SFXDefinition saved;
    auto* probe = new ProbeElementDefinition();
    probe->SetDescription("Glow");
    saved.AddElement(probe);
    auto* embedded = new SFXEmbeddedSfxElementDefinition();
    ASSERT_TRUE(embedded->SetPropertyFromString("Start delay", "1.5"));
    ASSERT_TRUE(embedded->SetPropertyFromString("Restart after", "2"));
    saved.AddElement(embedded);

    // Shared by the XML and binary passes. ASSERT needs a function returning void, and a wrong
    // count leaves only this lambda, before anything is indexed. The casts rely on the saved
    // order, with the probe at 0 and the embedded effect at 1.
    auto expectKinds = [](const SFXDefinition& loaded)
    {
        ASSERT_EQ(loaded.GetElementCount(), 2);
        EXPECT_STREQ(loaded.GetElement(0)->GetClassName(), ProbeElementDefinition::kRTTIClassName);
        EXPECT_STREQ(loaded.GetElement(0)->GetDescription(), "Glow");
        auto* nested = static_cast<const SFXEmbeddedSfxElementDefinition*>(loaded.GetElement(1));
        EXPECT_TRUE(nested->IsEmbeddedSfx());
        EXPECT_FLOAT_EQ(nested->GetStartDelay(), 1.5f);
        EXPECT_FLOAT_EQ(nested->GetRestartAfter(), 2.0f);
        // The owner cannot be carried over from `saved`; it has to be the definition that now
        // holds the element.
        EXPECT_EQ(nested->GetOwner(), &loaded);
        // Loading validates.
        EXPECT_EQ(nested->GetAnimatedEnvelopes().Size(), 5);
    };
    {
        TiXmlElement top("SFXDefinition");
        saved.XMLSerialize(top, 0);
        SFXDefinition loaded;
        loaded.XMLDeserialize(top, 0);
        SCOPED_TRACE("XML");
        expectKinds(loaded);
    }
    {
        Dynarray<u8> image;
        ASSERT_TRUE(saved.SolidSerializeToImage(image, 0));
        SFXDefinition loaded;
        ASSERT_TRUE(loaded.SolidDeserializeFromImage(image.Data, static_cast<u32>(image.Size()), 0));
        SCOPED_TRACE("binary");
        expectKinds(loaded);
    }
}

TEST_F(SFXDefinitionTest, TheRegistryRebuildsEveryLiveContextOfEveryDefinition)
{
    // The registry spans the process, so the counts are checked against this starting value and
    // not against zero.
    const u32 before = SFXDefinition::GetDefinitionCount();
    auto first = std::make_unique<SFXDefinition>();
    auto second = std::make_unique<SFXDefinition>();
    EXPECT_EQ(SFXDefinition::GetDefinitionCount(), before + 2);
    first->AddElement(new ProbeElementDefinition());
    second->AddElement(new ProbeElementDefinition());
    std::vector<SFXContext*> contexts;
    // The first definition is listed twice on purpose: contexts 0 and 1 belong to it and context 2
    // to the second.
    for (SFXDefinition* definition : {first.get(), first.get(), second.get()})
    {
        auto* context = new SFXContext(0, nullptr, nullptr, 0, false);
        context->BuildElementContexts(definition, Matrix::ONE, false, 0);
        contexts.push_back(context);
    }
    EXPECT_EQ(first->GetContextCount(), 2);
    EXPECT_EQ(second->GetContextCount(), 1);
    const u32 builds = SFXContext::GetBuildCount();
    // Unlike the definition count, this number is absolute. A context left alive on a definition
    // by another test would push it above 3.
    EXPECT_EQ(SFXDefinition::RebuildAllContexts(), 3u);
    EXPECT_EQ(SFXContext::GetBuildCount(), builds + 3);

    // An edit of one definition rebuilds only its contexts.
    first->OnPropertyChanged("Delete timeout");
    // Three builds from the full pass plus two for the first definition's contexts make five; a
    // sixth would mean the second definition's context was rebuilt too.
    EXPECT_EQ(SFXContext::GetBuildCount(), builds + 5);

    contexts[0]->Destroy();
    // The count drops as soon as Destroy returns, without waiting for the Sync further down.
    EXPECT_EQ(first->GetContextCount(), 1);
    EXPECT_EQ(first->GetFirstContext(), contexts[1]);
    // Reverses the usual order: the definition goes while its context is alive, and that context
    // must still be destroyed properly afterwards.
    second.reset();
    EXPECT_EQ(SFXDefinition::GetDefinitionCount(), before + 1);
    EXPECT_EQ(contexts[2]->GetDefinition(), nullptr) << "a context forgets a definition that went first";
    contexts[1]->Destroy();
    contexts[2]->Destroy();
    Sync();
    EXPECT_EQ(first->GetContextCount(), 0);
}
} // namespace sfxdefinitiontest
