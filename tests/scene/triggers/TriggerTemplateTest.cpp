/*
 * Checks the trigger template as a kind of entity template: its registration, its properties, its
 * binary record, its debug drawing and the entities made from it. Templates are created by type id
 * and configured through property strings, as loaded data would be. Drawing is checked by
 * installing a queue that records shapes instead of showing them. The last tests cover what a
 * trigger entity takes from its template and what it sets up on its own.
 */
#include "TriggerTestScene.h"

#include "core/math/Matrix.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"
#include "reflection/TemplateTypeTable.h"
#include "scene/entities/DebugDrawQueue.h"

#include <cstring>

namespace triggertest
{
namespace
{
// Records the boxes and spheres it is asked to draw.
class RecordingDrawQueue : public DebugDrawQueue
{
public:
    // One recorded call. Spheres leave the corners at their defaults, as their size and place come
    // from the world matrix alone.
    struct Shape
    {
        bool Sphere;
        Vector MinCorner;
        Vector MaxCorner;
        Matrix World;
        Vector Colour;
    };
    void DrawDebugBoxEx(const Vector& minCorner, const Vector& maxCorner, const Matrix& world,
                        const Vector& colour, u8, u8) override
    {
        Shapes.push_back({false, minCorner, maxCorner, world, colour});
    }
    void DrawDebugSphere(const Matrix& world, const Vector& colour) override
    {
        Shapes.push_back({true, Vector(), Vector(), world, colour});
    }
    std::vector<Shape> Shapes;
};

// Installs the recording queue for one scope. The destructor body runs before the member is
// destroyed, so the global pointer is reset while the queue still exists.
class InstalledDrawQueue
{
public:
    InstalledDrawQueue() { SetDebugDrawQueue(&Queue); }
    ~InstalledDrawQueue() { SetDebugDrawQueue(nullptr); }
    RecordingDrawQueue Queue;
};

// Creates a template through the type table and hands ownership to the caller.
std::unique_ptr<EntityTemplate> MakeOfType(u32 typeId)
{
    return std::unique_ptr<EntityTemplate>(EntityTemplate::CreateOfType("Triggers/Door", typeId));
}

TEST(TriggerTemplateTest, IsTheTemplateKindOfTypeFour)
{
    // The table is indexed by entity type, so this entry is what creation by type id relies on.
    const TemplateTypeEntry& entry = GetTemplateTypeTable()[ENTITY_TRIGGER];
    ASSERT_NE(entry.m_className, nullptr);
    EXPECT_STREQ(entry.m_className, "TriggerTemplate");
    EXPECT_EQ(entry.m_parent, static_cast<u32>(ENTITY_NULL));

    std::unique_ptr<EntityTemplate> made = MakeOfType(ENTITY_TRIGGER);
    ASSERT_NE(made, nullptr);
    const TriggerTemplate* trigger = TriggerTemplate::Of(made.get());
    ASSERT_NE(trigger, nullptr);
    EXPECT_STREQ(trigger->GetTemplateClassName(), "TriggerTemplate");
    EXPECT_STREQ(trigger->GetEntityClassName(), "TriggerEntity");
    // No property has been set yet, so these are the defaults: a box, judged by position, at scale
    // 1.
    EXPECT_EQ(trigger->GetShape(), static_cast<u32>(kTriggerShapeBox));
    EXPECT_EQ(trigger->GetMode(), static_cast<u32>(kTriggerModePositionInside));
    EXPECT_EQ(trigger->GetScale(), Vector(1, 1, 1, 1));
    EXPECT_EQ(trigger->GetWireframeColor(), HDRColor(0, 255, 0, 255, 1.0f));

    // A template of another kind is no trigger template.
    NamedEntityTemplate plain;
    EXPECT_EQ(TriggerTemplate::Of(&plain), nullptr);
}

TEST(TriggerTemplateTest, OwnPropertiesInOrderWithTheirFlags)
{
    const RTTIClass* record = GetRTTIClassOf<TriggerTemplate>();
    ASSERT_STREQ(record->GetBaseClass()->GetClassName(), "EntityTemplate");
    const Dynarray<RTTIProperty*>& properties = record->GetProperties();
    // Only the class's own properties are listed, not those of EntityTemplate. The fatal check
    // also keeps the loop below within the list.
    ASSERT_EQ(properties.Size(), 3);
    const char* const names[] = {"Trigger shape", "Trigger mode", "Scale"};
    // Matched by index with the names above, so the order of the properties is part of the check.
    const u32 flags[] = {128, 128, 64};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_STREQ(properties[i]->GetName(), names[i]);
        EXPECT_EQ(properties[i]->GetFlags(), flags[i]);
    }

    const RTTIClass* entityRecord = GetRTTIClassOf<TriggerEntity>();
    ASSERT_EQ(entityRecord->GetProperties().Size(), 2);
    EXPECT_STREQ(entityRecord->GetProperties()[0]->GetName(), "Active");
    EXPECT_STREQ(entityRecord->GetProperties()[1]->GetName(), "CustomUserData");
}

TEST(TriggerTemplateTest, ABinaryRecordKeepsShapeModeAndScale)
{
    std::unique_ptr<EntityTemplate> written = MakeOfType(ENTITY_TRIGGER);
    // The values differ from the defaults, so a field that was not written or not read back would
    // show up. The three scale components also differ from each other, which would reveal swapped
    // axes.
    ASSERT_TRUE(written->SetPropertyFromString("Trigger shape", "1"));
    ASSERT_TRUE(written->SetPropertyFromString("Trigger mode", "3"));
    ASSERT_TRUE(written->SetPropertyFromString("Scale", "2 3 4 1"));
    Dynarray<u8> record;
    ASSERT_TRUE(written->WriteBinaryRecord(record));

    std::unique_ptr<EntityTemplate> read = MakeOfType(ENTITY_TRIGGER);
    ASSERT_TRUE(read->ReadBinaryRecord(&record[0], static_cast<u32>(record.Size())));
    const TriggerTemplate* trigger = TriggerTemplate::Of(read.get());
    EXPECT_EQ(trigger->GetShape(), static_cast<u32>(kTriggerShapeSphere));
    EXPECT_EQ(trigger->GetMode(), static_cast<u32>(kTriggerModePositionWithRadius));
    EXPECT_EQ(trigger->GetScale(), Vector(2, 3, 4, 1));
}

// Four draw calls give three shapes: a green box, a white box and a sphere. Shape 2 is neither box
// nor sphere, so it draws nothing but still returns true.
TEST(TriggerTemplateTest, DebugVolumeIsScaledFirstAndColouredByTheFlags)
{
    InstalledDrawQueue installed;
    NamedTriggerTemplate trigger;
    ASSERT_TRUE(trigger.SetPropertyFromString("Scale", "2 2 2 1"));
    Matrix world = Matrix::ONE;
    // Row 3 holds the translation, here 5 along X.
    world.rows[3] = Vector(5, 0, 0, 1);

    EXPECT_TRUE(trigger.DrawDebug(world, HDRColor(255, 0, 0, 255, 1.0f), 0, nullptr, nullptr));
    // The same box with 0x2 in the flags, which turns it white.
    EXPECT_TRUE(trigger.DrawDebug(world, HDRColor(), 0x2, nullptr, nullptr));
    ASSERT_TRUE(trigger.SetPropertyFromString("Trigger shape", "1"));
    EXPECT_TRUE(trigger.DrawDebugSimple(world, 0));
    ASSERT_TRUE(trigger.SetPropertyFromString("Trigger shape", "2"));
    EXPECT_TRUE(trigger.DrawDebug(world, HDRColor(), 0, nullptr, nullptr));

    const std::vector<RecordingDrawQueue::Shape>& shapes = installed.Queue.Shapes;
    ASSERT_EQ(shapes.size(), 3u);
    EXPECT_FALSE(shapes[0].Sphere);
    EXPECT_EQ(shapes[0].MinCorner, Vector(-1, -1, -1, 1));
    EXPECT_EQ(shapes[0].MaxCorner, Vector(1, 1, 1, 1));
    EXPECT_EQ(shapes[0].World.rows[0], Vector(2, 0, 0, 0));
    // Scaling before the world transform leaves the translation at 5; the other order would have
    // doubled it to 10.
    EXPECT_EQ(shapes[0].World.rows[3], Vector(5, 0, 0, 1));
    EXPECT_EQ(shapes[0].Colour, Vector(0, 1, 0, 1)); // green, not the argument
    EXPECT_EQ(shapes[1].Colour, Vector(1, 1, 1, 1));
    EXPECT_TRUE(shapes[2].Sphere);
    EXPECT_EQ(shapes[2].World.rows[1], Vector(0, 2, 0, 0));
}

using TriggerEntityTemplateTest = TriggerScene;

// The template's scale goes into the entity's local bounds: the unit box -1..1 scaled by 2, 3, 4
// becomes -2..2, -3..3 and -4..4.
TEST_F(TriggerEntityTemplateTest, TheTemplateMakesTriggersWhoseBoundsItScales)
{
    TriggerTemplate* unscaled = MakeTriggerTemplate(kTriggerShapeBox, 0);
    TriggerTemplate* scaled = MakeTriggerTemplate(kTriggerShapeBox, 0, "2 3 4 1");
    TriggerEntity* plain = PlaceTrigger(unscaled, "P", Vector(0, 0, 0, 1), 1.0f);
    TriggerEntity* stretched = PlaceTrigger(scaled, "S", Vector(0, 0, 0, 1), 1.0f);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetEntityKind(), static_cast<u32>(ENTITY_TRIGGER));
    EXPECT_EQ(plain->GetLocalBounds(), unscaled->GetStaticBounds());
    EXPECT_EQ(stretched->GetLocalBounds().min, Vector(-2, -3, -4, 1));
    EXPECT_EQ(stretched->GetLocalBounds().max, Vector(2, 3, 4, 1));
    // Outside the unit box on each axis but inside the scaled one, so the inside test has to use
    // the scale as well.
    EXPECT_TRUE(stretched->IsPositionInside(Vector(1.5f, 2.5f, 3.5f, 1)));
}

TEST_F(TriggerEntityTemplateTest, EditorHelpersDrawTheVolumeUnderTheWorldMatrix)
{
    InstalledDrawQueue installed;
    TriggerEntity* trigger =
        PlaceTrigger(MakeTriggerTemplate(kTriggerShapeSphere, 0), "T", Vector(10, 0, 0, 1), 3.0f);
    trigger->DrawEditorHelpers(0);
    ASSERT_EQ(installed.Queue.Shapes.size(), 1u);
    EXPECT_TRUE(installed.Queue.Shapes[0].Sphere);
    // The template adds no scale here, so the drawn matrix must equal the entity's own.
    EXPECT_EQ(installed.Queue.Shapes[0].World, trigger->GetGlobalLocationMatrix());
}

TEST(TriggerEntityTest, RaisesPostFullScreenEffectsAtConstructionAndAfterLoading)
{
    TriggerEntity trigger;
    EXPECT_NE(trigger.CheckFlag(ENTITYFLAG_POSTFSE), 0u);
    EXPECT_TRUE(trigger.IsActive());
    // Cleared first so that the next check can only pass if OnPostDeserialize raises the flag
    // again.
    trigger.ClearFlag(ENTITYFLAG_POSTFSE, false);
    trigger.OnPostDeserialize(0);
    EXPECT_NE(trigger.CheckFlag(ENTITYFLAG_POSTFSE), 0u);

    // Setting the property only stores the value.
    ASSERT_TRUE(trigger.SetPropertyFromString("Active", "0"));
    EXPECT_FALSE(trigger.IsActive());
    ASSERT_TRUE(trigger.SetPropertyFromString("CustomUserData", "door 7"));
    EXPECT_STREQ(trigger.GetCustomUserData(), "door 7");
}
} // namespace
} // namespace triggertest
