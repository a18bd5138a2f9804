/*
 * Checks the colour and vector envelope templates and the entities that play them back. Each
 * fixture test fills a template's envelope with two keys, has the entity manager create entities
 * from it, moves their time with Advance and reads the value at that time. The keys and the
 * constant live in the template and are shared by its entities, while each entity keeps its own
 * playback time. A changed template therefore has to notify its entities through
 * OnPropertyChanged.
 */
#include "core/math/Matrix.h"
#include "reflection/RTTIClass.h"
#include "scene/ColorEnvelopeEntity.h"
#include "scene/EntityManager.h"
#include "scene/VectorEnvelopeEntity.h"
#include "scene/templates/ColorEnvelopeTemplate.h"
#include "scene/templates/VectorEnvelopeTemplate.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{
// The using declaration makes the inherited name setter public in this struct, so the fixture can
// name its template directly.
struct NamedColorEnvelopeTemplate : ColorEnvelopeTemplate
{
    using Resource::SetResourceName;
};
struct NamedVectorEnvelopeTemplate : VectorEnvelopeTemplate
{
    using Resource::SetResourceName;
};

// Entities report colours as linear vectors, so expected HDRColor values take the same conversion
// before they are compared.
Vector Linear(const HDRColor& colour)
{
    Vector out;
    colour.ToLinearVector(out);
    return out;
}

// Compares all four components, w included. The checks are non-fatal, so one run reports each
// component that is off.
void ExpectNear(const Vector& actual, const Vector& expected)
{
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-4f) << "component " << i;
}

TEST(EnvelopeTemplateTest, BothKindsMultiplyByAConstantThatStartsAtOne)
{
    ColorEnvelopeTemplate colour;
    VectorEnvelopeTemplate vector;
    const Envelope* envelopes[] = {&colour.GetEnvelope(), &vector.GetEnvelope()};
    for (const Envelope* envelope : envelopes)
    {
        EXPECT_EQ(envelope->GetConstantMode(), kEnvelopeConstantMultiply);
        EXPECT_EQ(envelope->GetInterpolationType(), static_cast<u32>(kEnvelopeInterpolationLinear));
        EXPECT_TRUE(envelope->IsEnabled());
        EXPECT_EQ(envelope->KeyTimes().Size(), 0);
    }
    // Starting from zeros shows that the getter really writes its result: the expected white at
    // intensity 1 cannot be left over from the initial value.
    HDRColor constantColour(0, 0, 0, 0, 0.0f);
    colour.GetEnvelope().GetConstantValue(constantColour);
    EXPECT_EQ(constantColour, HDRColor(255, 255, 255, 255, 1.0f));
    Vector constantVector;
    vector.GetEnvelope().GetConstantValue(constantVector);
    EXPECT_EQ(constantVector, Vector(1.0f, 1.0f, 1.0f, 1.0f));

    for (const RTTIClass* record :
         {GetRTTIClassOf<ColorEnvelopeTemplate>(), GetRTTIClassOf<VectorEnvelopeTemplate>()})
    {
        ASSERT_EQ(record->GetProperties().Size(), 1);
        EXPECT_STREQ(record->GetProperties()[0]->GetName(), "Envelope");
    }
    // The editor marks the colour curve with extra data 1.
    EXPECT_EQ(GetRTTIClassOf<ColorEnvelopeTemplate>()->GetProperties()[0]->GetExtraData(),
              reinterpret_cast<const void*>(std::uintptr_t{1}));
    EXPECT_EQ(GetRTTIClassOf<VectorEnvelopeTemplate>()->GetProperties()[0]->GetExtraData(), nullptr);
}

// A scene with one template of each envelope kind: a colour ramp from black
// to white over one second, and a vector ramp from 0 to (2, 4, 6, 8).
class EnvelopeEntityTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(
            Manager.Init(Vector(-100.0f, -50.0f, -100.0f, 0.0f), Vector(100.0f, 50.0f, 100.0f, 0.0f), 10.0f));
        // Key times count 1024 to the second while Advance takes seconds, so 0.5 s falls at key
        // time 512, halfway along either ramp.
        ColourKind.SetResourceName("Envelopes/Ramp");
        ASSERT_TRUE(ColourKind.GetEnvelope().AddKey(0, HDRColor(0, 0, 0, 255, 1.0f)));
        ASSERT_TRUE(ColourKind.GetEnvelope().AddKey(1024, HDRColor(255, 255, 255, 255, 1.0f)));
        VectorKind.SetResourceName("Envelopes/Offsets");
        ASSERT_TRUE(VectorKind.GetEnvelope().AddKey(0, Vector(0.0f, 0.0f, 0.0f, 0.0f)));
        ASSERT_TRUE(VectorKind.GetEnvelope().AddKey(1024, Vector(2.0f, 4.0f, 6.0f, 8.0f)));
    }
    void TearDown() override { Manager.Close(); }

    // A failed creation and an entity of another class both come back as null, since dynamic_cast
    // passes null through. The check here does not stop the test, so callers assert on the pointer
    // before using it.
    template <class E> E* Place(EntityTemplate& kind)
    {
        Entity* entity = Manager._CreateEntity(&kind, nullptr, Matrix::ONE, 0, SafePointer<Player>());
        E* typed = dynamic_cast<E*>(entity);
        EXPECT_NE(typed, nullptr);
        return typed;
    }

    // Members are destroyed in reverse order, so the manager goes before the templates its
    // entities were made from. Keep it declared last.
    NamedColorEnvelopeTemplate ColourKind;
    NamedVectorEnvelopeTemplate VectorKind;
    EntityManager Manager;
};

TEST_F(EnvelopeEntityTest, ColourStartsAtTheFirstKeyAndAdvancesToTheEnd)
{
    ColorEnvelopeEntity* entity = Place<ColorEnvelopeEntity>(ColourKind);
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(entity->GetEntityKind(), static_cast<u32>(ENTITY_COLOR_ENVELOPE));
    Vector colour;
    entity->GetLinearColor(colour);
    ExpectNear(colour, Linear(HDRColor(0, 0, 0, 255, 1.0f)));

    // False means the end is not reached yet: playback is at 0.5 s of a 1 s ramp.
    EXPECT_FALSE(entity->Advance(0.5f));
    entity->GetLinearColor(colour);
    HDRColor half;
    // The expected middle colour is sampled from the template at the entity's own playback state,
    // so no converted mid-grey is written down here. The two bounds below rule out that both sides
    // merely sit on an end key.
    ColourKind.GetEnvelope().Sample(entity->GetPlaybackState(), half);
    ExpectNear(colour, Linear(half));
    EXPECT_GT(colour.x, 0.0f);
    EXPECT_LT(colour.x, 1.0f);

    // The steps add up: 0.5 + 1.0 = 1.5 s lies past the last key, so Advance reports the end and
    // the colour stays at that key's white.
    EXPECT_TRUE(entity->Advance(1.0f));
    entity->GetLinearColor(colour);
    ExpectNear(colour, Vector(1.0f, 1.0f, 1.0f, 1.0f));

    entity->Reset();
    EXPECT_FLOAT_EQ(entity->GetPlaybackState().m_time, 0.0f);
}

TEST_F(EnvelopeEntityTest, EditingTheTemplateRewindsEveryEntityOfIt)
{
    ColorEnvelopeEntity* first = Place<ColorEnvelopeEntity>(ColourKind);
    ColorEnvelopeEntity* second = Place<ColorEnvelopeEntity>(ColourKind);
    VectorEnvelopeEntity* offsets = Place<VectorEnvelopeEntity>(VectorKind);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(offsets, nullptr);
    // Different times for the two colour entities make sure that both have something to rewind.
    first->Advance(0.75f);
    second->Advance(0.25f);
    offsets->Advance(0.5f);
    Vector value;
    offsets->GetValue(value);
    // Half of the ramp to (2, 4, 6, 8).
    ExpectNear(value, Vector(1.0f, 2.0f, 3.0f, 4.0f));

    ColourKind.OnPropertyChanged("Envelope");
    EXPECT_FLOAT_EQ(first->GetPlaybackState().m_time, 0.0f);
    EXPECT_FLOAT_EQ(second->GetPlaybackState().m_time, 0.0f);
    // Only entities of the edited template rewind.
    EXPECT_FLOAT_EQ(offsets->GetPlaybackState().m_time, 0.5f);

    VectorKind.OnPropertyChanged("Envelope");
    offsets->GetValue(value);
    ExpectNear(value, Vector(0.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(EnvelopeEntityTest, ConstantValueScalesTheSampledKeys)
{
    VectorKind.GetEnvelope().SetConstantValue(Vector(0.5f, 0.5f, 0.5f, 0.5f));
    VectorEnvelopeEntity* offsets = Place<VectorEnvelopeEntity>(VectorKind);
    ASSERT_NE(offsets, nullptr);
    // Two seconds is past the last key, so the sample is (2, 4, 6, 8), and the constant 0.5 halves
    // it to (1, 2, 3, 4).
    offsets->Advance(2.0f);
    Vector value;
    offsets->GetValue(value);
    ExpectNear(value, Vector(1.0f, 2.0f, 3.0f, 4.0f));
}
} // namespace
