// The physical effect record as data carries it, and the rendering
// context's event queue.
#include "effects/sfx/PhysicalEffectRenderingContext.h"
#include "effects/sfx/PhysicalEffectSimulation.h"
#include "effects/sfx/PhysicalEffectTemplate.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>
#include <thread>
#include <vector>

namespace physicaleffectrecord
{
// The "PhysicalEffect" level of a template's XML form.
const TiXmlElement* RecordLevel(const TiXmlElement& top)
{
    // The record sits two levels down: Properties of the template, its first Prop, then that
    // Prop's own Properties. A missing level gives null, which the caller has to check before
    // reading attributes.
    const TiXmlElement* templateLevel = top.FirstChildElement("Properties");
    if (templateLevel == nullptr)
        return nullptr;
    const TiXmlElement* holder = templateLevel->FirstChildElement("Prop");
    return holder != nullptr ? holder->FirstChildElement("Properties") : nullptr;
}

TEST(PhysicalEffectRecord, StoresItsPropertiesInOrderWithoutTheBaseAngle)
{
    PhysicalEffectTemplate saved;
    TiXmlElement top("Template");
    saved.XMLSerialize(top, 0);
    const TiXmlElement* record = RecordLevel(top);
    ASSERT_NE(record, nullptr);
    EXPECT_STREQ(record->Attribute("ClassName"), "PhysicalEffect");
    std::vector<std::string> names;
    // Names are gathered in document order, so the single comparison below catches a missing, an
    // extra and a misplaced property alike.
    for (const TiXmlElement* prop = record->FirstChildElement("Prop"); prop != nullptr;
         prop = prop->NextSiblingElement("Prop"))
        names.push_back(prop->Attribute("Name"));
    // The base angle is left out on purpose: a record that stored it would give 23 names and fail
    // the comparison.
    const std::vector<std::string> expected = {"Pitch min",
                                               "Pitch max",
                                               "Speed",
                                               "Speed var",
                                               "Angular speed",
                                               "Spawn rate",
                                               "Size",
                                               "Material def",
                                               "Restitution",
                                               "Angular damping coefficient",
                                               "Linear damping coefficient",
                                               "Density (kg/m3)",
                                               "Static friction",
                                               "Dynamic friction",
                                               "Shape def",
                                               "Ball radius / Cube half edge",
                                               "Mesh template path",
                                               "Particle template path",
                                               "With towers",
                                               "With units",
                                               "Element lifetime",
                                               "Element lifetime var"};
    EXPECT_EQ(names, expected);
}

TEST(PhysicalEffectRecord, DataNamingNeitherMaterialNorShapeKeepsTheDefaults)
{
    // Just two properties are given, so every other field checked below must still hold what the
    // constructor gave it.
    const char* text = "<Template><Properties ClassName=\"PhysicalEffectTemplate\">"
                       "<Prop Name=\"Physical effect definition\"><Properties ClassName=\"PhysicalEffect\">"
                       "<Prop Name=\"Speed\" Value=\"5\" />"
                       "<Prop Name=\"Mesh template path\" Value=\"Debris\" />"
                       "</Properties></Prop></Properties></Template>";
    TiXmlDocument document;
    document.Parse(text);
    ASSERT_NE(document.RootElement(), nullptr);
    PhysicalEffectTemplate loaded;
    loaded.XMLDeserialize(*document.RootElement(), 0);
    const PhysicalEffect& effect = loaded.GetDefinition();
    EXPECT_EQ(effect.m_speed, 5.0f);
    EXPECT_STREQ(effect.m_meshTemplatePath.GetText(), "Debris");
    // With no material or shape named, loading must not apply some other preset over the friction,
    // density and damping values checked below.
    EXPECT_EQ(effect.m_material, kPhysicalEffectMaterialCustom);
    EXPECT_EQ(effect.m_shape, kPhysicalEffectShapeBall);
    // The base angle is not among the stored properties, so a loaded record has it from its
    // default.
    EXPECT_EQ(effect.m_baseAngle, 90.0f);
    EXPECT_EQ(effect.m_pitchMin, 30.0f);
    EXPECT_EQ(effect.m_pitchMax, 60.0f);
    EXPECT_EQ(effect.m_restitution, 0.2f);
    EXPECT_EQ(effect.m_angularDamping, 0.05f);
    EXPECT_EQ(effect.m_staticFriction, 0.9f);
    EXPECT_EQ(effect.m_density, 7000.0f);
    EXPECT_EQ(effect.m_ballRadiusOrCubeHalfEdge, 1.0f);
    EXPECT_TRUE(effect.m_collideWithTowers);
    EXPECT_TRUE(effect.m_collideWithUnits);
    EXPECT_EQ(effect.m_elementLifetime, 2.0f);
    EXPECT_TRUE(effect.m_particleTemplatePath.IsEmpty());
}

PhysicalEffectEvent MakeEvent(float n)
{
    // The number goes into both halves, First.x and Second.y, so a reader can tell which event it
    // got and whether the halves belong together.
    return {Vector(n, 0.0f, 0.0f, 1.0f), Vector(0.0f, n, 0.0f, 0.0f)};
}

// The contexts are deleted directly: none was ever handed to a render thread.
TEST(PhysicalEffectEvents, AreReadInOrderEachOnceAndOnlyWithASimulation)
{
    PhysicalEffectTemplate effectTemplate;
    // The last argument decides whether the context gets a simulation; the plain context further
    // down passes false and has none.
    auto* simulating = new PhysicalEffectRenderingContext(1, nullptr, &effectTemplate, 0, true);
    EXPECT_EQ(simulating->GetCategory(), kPhysicalEffectContextCategory);
    PhysicalEffectSimulation* simulation = simulating->GetSimulation();
    ASSERT_NE(simulation, nullptr);
    EXPECT_EQ(simulation->GetTemplate(), &effectTemplate);

    PhysicalEffectEvent out;
    EXPECT_FALSE(simulating->ReadPendingEvent(out)) << "nothing produced yet";
    // Three events go in and two come out before the fourth is pushed, so the queue is written
    // while it still holds event 3. The reads that follow must give 3 and then 4.
    for (float n : {1.0f, 2.0f, 3.0f})
        ASSERT_TRUE(simulation->PushEvent(MakeEvent(n)));
    for (float n : {1.0f, 2.0f})
    {
        ASSERT_TRUE(simulating->ReadPendingEvent(out));
        EXPECT_EQ(out.First.x, n);
        EXPECT_EQ(out.Second.y, n);
    }
    ASSERT_TRUE(simulation->PushEvent(MakeEvent(4.0f)));
    for (float n : {3.0f, 4.0f})
    {
        ASSERT_TRUE(simulating->ReadPendingEvent(out));
        EXPECT_EQ(out.First.x, n);
    }
    EXPECT_FALSE(simulating->ReadPendingEvent(out));
    // The counts are running totals, not the number of events waiting: both stand at 4 although
    // the queue is empty.
    EXPECT_EQ(simulation->GetProducedCount(), 4u);
    EXPECT_EQ(simulation->GetConsumedCount(), 4u);
    delete simulating;

    auto* plain = new PhysicalEffectRenderingContext(1, nullptr, &effectTemplate, 0, false);
    EXPECT_EQ(plain->GetSimulation(), nullptr);
    // Reading without a simulation reports that there is no event, so callers need not test for a
    // simulation first.
    EXPECT_FALSE(plain->ReadPendingEvent(out));
    delete plain;
}

TEST(PhysicalEffectEvents, AFullQueueRefusesRatherThanOverwrites)
{
    PhysicalEffectSimulation simulation(nullptr);
    // All kEventCapacity slots can be filled; no slot is held back to tell a full queue from an
    // empty one.
    for (u32 i = 0; i < PhysicalEffectSimulation::kEventCapacity; ++i)
        ASSERT_TRUE(simulation.PushEvent(MakeEvent(static_cast<float>(i))));
    EXPECT_FALSE(simulation.PushEvent(MakeEvent(-1.0f)));
    PhysicalEffectEvent out;
    ASSERT_TRUE(simulation.ReadEvent(out));
    // Event 0 is still first, so the refused push of -1 changed nothing.
    EXPECT_EQ(out.First.x, 0.0f) << "the oldest event survived";
    // One read frees one slot, which is enough for the next push to succeed.
    EXPECT_TRUE(simulation.PushEvent(MakeEvent(99.0f)));
}

// The object buffer's capacity never overstates what was allocated, even
// for a count whose vector count would wrap.
TEST(PhysicalEffectEvents, TheObjectBufferHoldsWhatItsCapacitySays)
{
    // Each object takes four vectors, so a count of 3 needs 12. For 0x40000001 the product is
    // 0x100000004, which wraps to 4 in 32 bits; a buffer of that size would hold one object while
    // the capacity claimed over a billion. Such a count must be refused.
    struct Case
    {
        u32 Count;
        bool Reserved;
        u32 Capacity;
    } const cases[] = {{3, true, 3}, {0, true, 0}, {0x40000001u, false, 0}};
    PhysicalEffectSimulation simulation(nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Count);
        // Every case starts from a buffer for two objects. A refused count therefore has to drop
        // the old buffer too: capacity 0 and a null pointer, not the earlier 2. A count of 0
        // succeeds with the same empty result.
        ASSERT_TRUE(simulation.ReserveObjects(2)) << "a buffer to replace";
        EXPECT_EQ(simulation.ReserveObjects(c.Count), c.Reserved);
        EXPECT_EQ(simulation.GetObjectCapacity(), c.Capacity);
        EXPECT_EQ(simulation.GetObjectStates() != nullptr, c.Capacity > 0);
        // Only x of each vector is checked, over capacity times four vectors; with capacity 0 the
        // null pointer is never indexed.
        for (u32 i = 0; i < c.Capacity * 4; ++i)
            EXPECT_EQ(simulation.GetObjectStates()[i].x, 0.0f) << "zeroed";
    }
}

// One producer thread, one reader: every event arrives once, in order.
TEST(PhysicalEffectEvents, AProducerAndAReaderOnTwoThreadsLoseNothing)
{
    PhysicalEffectSimulation simulation(nullptr);
    // Every number up to 20000 has an exact float form, so the reader can compare with == without
    // rounding.
    constexpr int kCount = 20000;
    std::thread producer(
        [&]
        {
            // The index moves on only after a successful push, so an event refused by a full queue
            // is tried again and none is skipped.
            for (int i = 0; i < kCount;)
            {
                if (simulation.PushEvent(MakeEvent(static_cast<float>(i))))
                    ++i;
                else
                    std::this_thread::yield();
            }
        });
    int expected = 0;
    // The result is gathered in a flag and checked after the join. A fatal assertion inside the
    // loop would return while the thread is still joinable, and destroying such a std::thread ends
    // the program.
    bool inOrder = true;
    PhysicalEffectEvent out;
    while (expected < kCount)
    {
        if (!simulation.ReadEvent(out))
        {
            std::this_thread::yield();
            continue;
        }
        // Both halves are compared, so an event read while half written would show up as well as
        // one out of order.
        inOrder = inOrder && out.First.x == static_cast<float>(expected) && out.Second.y == out.First.x;
        ++expected;
    }
    producer.join();
    EXPECT_TRUE(inOrder);
    // With the producer joined nothing more can arrive, so an event left here would be one
    // delivered twice.
    EXPECT_FALSE(simulation.ReadEvent(out));
}
} // namespace physicaleffectrecord
