/*
 * Checks the flag template from four sides: how it is registered and created, the box it derives
 * from its size, the marker it hands to the debug draw queue, and how placed flags pick up a
 * changed box. Drawing is observed by installing a recording queue, so the assertions read back
 * matrices, colours and highlight switches rather than pixels. The last test needs a live entity
 * manager and runs on the scene fixture; the others work on bare templates.
 */
#include "FlagTestScene.h"

#include "core/math/BoundingBox4.h"
#include "reflection/RTTIClass.h"
#include "reflection/TemplateTypeTable.h"
#include "scene/entities/DebugDrawQueue.h"

#include <vector>

namespace flagtest
{
namespace
{
// Records the flag markers it is asked to draw.
class RecordingDrawQueue : public DebugDrawQueue
{
public:
    struct Marker
    {
        Matrix World;
        Vector Colour;
        bool Highlighted;
    };
    void DrawDebugBoxEx(const Vector&, const Vector&, const Matrix&, const Vector&, u8, u8) override
    {
        ++Boxes;
    }
    void DrawDebugFlag(const Matrix& world, const Vector& colour, bool highlighted) override
    {
        Markers.push_back({world, colour, highlighted});
    }
    std::vector<Marker> Markers;
    int Boxes = 0;
};

// Keeps its own queue installed for as long as it lives. The member is built before the
// constructor body publishes its address and destroyed after the destructor body clears it, so the
// installed pointer does not outlive the queue. The destructor installs null rather than an
// earlier queue, so these must not be nested.
class InstalledDrawQueue
{
public:
    InstalledDrawQueue() { SetDebugDrawQueue(&Queue); }
    ~InstalledDrawQueue() { SetDebugDrawQueue(nullptr); }
    RecordingDrawQueue Queue;
};

TEST(FlagTemplateTest, IsTheTemplateKindOfTypeTwo)
{
    const TemplateTypeEntry& entry = GetTemplateTypeTable()[ENTITY_FLAG];
    ASSERT_NE(entry.m_className, nullptr);
    EXPECT_STREQ(entry.m_className, "FlagTemplate");
    EXPECT_EQ(entry.m_parent, static_cast<u32>(ENTITY_NULL));

    std::unique_ptr<EntityTemplate> made(EntityTemplate::CreateOfType("Graph/GraphNode", ENTITY_FLAG));
    ASSERT_NE(made, nullptr);
    const FlagTemplate* flag = FlagTemplate::Of(made.get());
    ASSERT_NE(flag, nullptr);
    EXPECT_STREQ(flag->GetTemplateClassName(), "FlagTemplate");
    EXPECT_STREQ(flag->GetEntityClassName(), "FlagEntity");
    EXPECT_FLOAT_EQ(flag->GetSize(), 1.0f);
    Vector wireframe;
    flag->GetWireframeColor().ToVector(wireframe);
    EXPECT_NEAR(wireframe.x, 0.3f, 0.005f);
    EXPECT_NEAR(wireframe.y, 0.3f, 0.005f);
    EXPECT_FLOAT_EQ(wireframe.z, 1.0f);

    const RTTIClass* record = GetRTTIClassOf<FlagTemplate>();
    ASSERT_STREQ(record->GetBaseClass()->GetClassName(), "EntityTemplate");
    ASSERT_EQ(record->GetProperties().Size(), 1);
    EXPECT_STREQ(record->GetProperties()[0]->GetName(), "Size");

    // A template of another kind gives null, so Of tests the kind and does not merely cast.
    NamedEntityTemplate plain;
    EXPECT_EQ(FlagTemplate::Of(&plain), nullptr);
}

TEST(FlagTemplateTest, StaticBoxFollowsSize)
{
    struct Case
    {
        const char* Size;
        Vector Min;
        Vector Max;
    };
    const Case cases[] = {
        {"1", Point(-1.5f, 0.0f, -1.5f), Point(1.5f, 4.8f, 1.95f)},
        {"2", Point(-3.0f, 0.0f, -3.0f), Point(3.0f, 9.6f, 3.9f)},
        {"0.5", Point(-0.75f, 0.0f, -0.75f), Point(0.75f, 2.4f, 0.975f)},
    };
    // One template runs through all sizes, so each box must come from the current size and not
    // from the previous box: after "2", the size "0.5" must give a half width of 0.75, not 1.5.
    NamedFlagTemplate flag;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Size);
        ASSERT_TRUE(flag.SetPropertyFromString("Size", c.Size));
        flag.OnPropertyChanged("Size");
        const BoundingBox4& box = flag.GetStaticBounds();
        // The fourth component is compared too: w stays 1 in both corners whatever the size.
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_FLOAT_EQ(box.min[i], c.Min[i]) << i;
            EXPECT_FLOAT_EQ(box.max[i], c.Max[i]) << i;
        }
    }
}

TEST(FlagTemplateTest, MarkerIsDrawnScaledWithTheDrawFlagsColourAndSwitch)
{
    InstalledDrawQueue installed;
    NamedFlagTemplate flag;
    flag.SetSize(2.0f);
    const Matrix location = PlacedAt(Point(5.0f, 1.0f, -3.0f));

    // Without 0x8 the editor asks for no markers; the simple form always draws.
    EXPECT_TRUE(flag.DrawDebug(location, HDRColor(), 0x2 | 0x4, nullptr, nullptr));
    EXPECT_TRUE(installed.Queue.Markers.empty());
    EXPECT_TRUE(flag.DrawDebugSimple(location, 0));
    EXPECT_TRUE(flag.DrawDebug(location, HDRColor(), 0x8 | 0x2, nullptr, nullptr));
    EXPECT_TRUE(flag.DrawDebug(location, HDRColor(), 0x8 | 0x4, nullptr, nullptr));
    // Marker 0 comes from the simple form, 1 from 0x8 | 0x2 and 2 from 0x8 | 0x4. The count is
    // fatal because the checks below index the vector.
    ASSERT_EQ(installed.Queue.Markers.size(), 3u);
    EXPECT_EQ(installed.Queue.Boxes, 0);

    Vector wireframe;
    flag.GetWireframeColor().ToLinearVector(wireframe);
    const RecordingDrawQueue::Marker& plain = installed.Queue.Markers[0];
    EXPECT_EQ(plain.Colour, wireframe);
    EXPECT_FALSE(plain.Highlighted);
    // Scaled by "Size" first, then placed.
    EXPECT_EQ(plain.World.rows[0], Vector(2.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(plain.World.rows[1], Vector(0.0f, 2.0f, 0.0f, 0.0f));
    // Placing before scaling would have doubled the position as well, to (10, 2, -6).
    EXPECT_EQ(plain.World.rows[3], Point(5.0f, 1.0f, -3.0f));

    // 0x2 turns the colour white and leaves the switch off; 0x4 keeps the wireframe colour and
    // sets the switch.
    EXPECT_EQ(installed.Queue.Markers[1].Colour, Vector(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_FALSE(installed.Queue.Markers[1].Highlighted);
    EXPECT_EQ(installed.Queue.Markers[2].Colour, wireframe);
    EXPECT_TRUE(installed.Queue.Markers[2].Highlighted);
}

using FlagEntityBoundsTest = FlagScene;

TEST_F(FlagEntityBoundsTest, FlagsTakeTheTemplateBoxWhenItChanges)
{
    // Placed before the size changes, so the new box has to reach a flag that already exists.
    FlagEntity* flag = PlaceFlag(Point(0.0f, 0.0f, 0.0f));
    ASSERT_NE(flag, nullptr);
    ASSERT_TRUE(FlagKind.SetPropertyFromString("Size", "2"));
    FlagKind.OnPropertyChanged("Size");
    EXPECT_EQ(flag->GetLocalBounds().min, Point(-3.0f, 0.0f, -3.0f));
    EXPECT_FLOAT_EQ(flag->GetLocalBounds().max.y, 9.6f);
}
} // namespace
} // namespace flagtest
