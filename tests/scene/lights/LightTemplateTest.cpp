/*
 * Here the entity templates themselves are tested: that a type id leads to the right template and
 * entity class, that a panel template creates its entity, and that a light template draws and
 * saves its light type. Creation goes through the type table and class names, so a kind that is
 * not registered fails here. The drawing tests install a recording queue and compare the shapes it
 * collected.
 */
#include "LightTestScene.h"

#include "core/log/GameConsole.h"
#include "reflection/RTTIClass.h"
#include "reflection/TemplateTypeTable.h"
#include "reflection/xml/XMLObjectText.h"
#include "scene/InGameUIEntity.h"
#include "scene/templates/ColorEnvelopeTemplate.h"
#include "scene/templates/InGameUITemplate.h"
#include "scene/templates/VectorEnvelopeTemplate.h"
#include "ui/UIElement.h"

#include <memory>
#include <string>

namespace lighttest
{
namespace
{
// It adds nothing to the base class, so it supplies the inherited wireframe colour that the kinds
// without one of their own are compared with.
struct PlainTemplate : EntityTemplate
{
};

TEST(SmallTemplateKindsTest, EachKindIsFoundByTypeIdWithItsClassesAndColour)
{
    struct Case
    {
        u32 TypeId;
        const char* TemplateClass;
        const char* EntityClass;
        bool GreenWireframe;
    };
    const Case cases[] = {
        {ENTITY_LIGHT, "LightTemplate", "LightEntity", true},
        {ENTITY_INGAMEUI, "InGameUITemplate", "InGameUIEntity", false},
        {ENTITY_COLOR_ENVELOPE, "ColorEnvelopeTemplate", "ColorEnvelopeEntity", false},
        {ENTITY_VECTOR_ENVELOPE, "VectorEnvelopeTemplate", "VectorEnvelopeEntity", false},
    };
    const PlainTemplate plain;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.TemplateClass);
        // The table is indexed directly by type id, and an entry without a class name means no
        // template is registered for that id.
        const TemplateTypeEntry& entry = GetTemplateTypeTable()[c.TypeId];
        ASSERT_NE(entry.m_className, nullptr);
        EXPECT_STREQ(entry.m_className, c.TemplateClass);
        EXPECT_EQ(entry.m_parent, static_cast<u32>(ENTITY_NULL));

        // The caller owns the created template, hence the unique_ptr. Going through the factory
        // also checks that the id is tied to a class that can be built, and not just to a name.
        std::unique_ptr<EntityTemplate> made(EntityTemplate::CreateOfType("Kinds/Made", c.TypeId));
        ASSERT_NE(made, nullptr);
        EXPECT_STREQ(made->GetTemplateClassName(), c.TemplateClass);
        EXPECT_STREQ(made->GetEntityClassName(), c.EntityClass);
        EXPECT_EQ(made->GetTypeId(), c.TypeId);
        EXPECT_STREQ(made->GetRTTIClass()->GetBaseClass()->GetClassName(), "EntityTemplate");
        // Each kind adds exactly one property.
        EXPECT_EQ(made->GetRTTIClass()->GetProperties().Size(), 1);
        const HDRColor expected =
            c.GreenWireframe ? HDRColor(0, 255, 0, 255, 1.0f) : plain.GetWireframeColor();
        EXPECT_EQ(made->GetWireframeColor(), expected);
    }
}

TEST(SmallTemplateKindsTest, InGameUIPanelHasItsSizeAndMakesItsEntityByClassName)
{
    InGameUITemplate panel;
    // The size is an extent and not a position, so w is 0.
    EXPECT_EQ(panel.GetSize(), Vector(100.0f, 100.0f, 100.0f, 0.0f));

    // The template names its entity class instead of constructing it, so the
    // class must be registered; the widget call below also keeps the class's
    // code (and its registration) in this program.
    std::unique_ptr<Entity> made(panel.CreateEntity());
    // The cast checks the created class; ownership stays with the unique_ptr, and this pointer is
    // only borrowed.
    auto* entity = dynamic_cast<InGameUIEntity*>(made.get());
    ASSERT_NE(entity, nullptr);
    entity->SetUIElement(nullptr, 0.0f, 0.0f);
    EXPECT_EQ(entity->GetUIElement(), nullptr);
}

TEST(LightTemplateTest, GizmoFollowsTheLightTypeAndTheSelection)
{
    struct Case
    {
        u32 Type;
        const char* Shape;
        std::vector<float> Sizes;
    };
    // A template has no falloffs of its own set here, so fixed sizes are expected: radii 0.3 and 1
    // for three of the shapes, plus 30 degrees for the spot and a half-length of 1 for the tube.
    const Case cases[] = {
        {kLightTypePoint, "point", {0.3f, 1.0f}},
        {kLightTypeSpot, "spot", {0.3f, 1.0f, 30.0f}},
        {kLightTypeTube, "tube", {0.3f, 1.0f, 1.0f}},
        {kLightTypeDirectionalAmbient, "ambient", {}},
    };
    Vector wireframe;
    // One template serves all cases, so a change of type must take effect at the next draw.
    NamedLightTemplate light;
    light.GetWireframeColor().ToLinearVector(wireframe);
    const Matrix location = PlacedAt(Point(2.0f, 3.0f, 4.0f));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Shape);
        // Created inside the loop so that each case starts with an empty list and the three calls
        // below give exactly three gizmos.
        InstalledLightQueue installed;
        light.SetLightType(c.Type);
        // The colour argument is not used; 0x2 selects white.
        EXPECT_TRUE(light.DrawDebug(location, HDRColor(1, 2, 3, 4, 5.0f), 0, nullptr, nullptr));
        EXPECT_TRUE(light.DrawDebug(location, HDRColor(), 0x2, nullptr, nullptr));
        EXPECT_TRUE(light.DrawDebugSimple(location, 0));
        const std::vector<RecordingLightQueue::Gizmo>& gizmos = installed.Queue.Gizmos;
        ASSERT_EQ(gizmos.size(), 3u);
        for (const RecordingLightQueue::Gizmo& gizmo : gizmos)
        {
            EXPECT_STREQ(gizmo.Shape, c.Shape);
            EXPECT_EQ(gizmo.Sizes, c.Sizes);
            EXPECT_EQ(gizmo.World.rows[3], location.rows[3]);
        }
        EXPECT_EQ(gizmos[0].Colour, wireframe);
        EXPECT_EQ(gizmos[1].Colour, Vector(1.0f, 1.0f, 1.0f, 1.0f));
        // DrawDebugSimple takes no colour, and with flags 0 it must end up with the same wireframe
        // colour as the full call.
        EXPECT_EQ(gizmos[2].Colour, wireframe);
    }
}

TEST(LightTemplateTest, UnknownLightTypeDrawsNothing)
{
    InstalledLightQueue installed;
    NamedLightTemplate light;
    // This value matches none of the four light types. Both draw calls then return false and leave
    // the queue untouched, even with the selection flag set.
    light.SetLightType(4);
    EXPECT_FALSE(light.DrawDebug(Matrix::ONE, HDRColor(), 0x2, nullptr, nullptr));
    EXPECT_FALSE(light.DrawDebugSimple(Matrix::ONE, 0));
    EXPECT_TRUE(installed.Queue.Gizmos.empty());
}

TEST(LightTemplateTest, LightTypeTravelsInXML)
{
    NamedLightTemplate source;
    source.SetLightType(kLightTypeTube);
    Dynarray<char> text;
    ASSERT_TRUE(XMLSerializeToText(source, text));
    // The copy's type is never set by hand, so the tube type can only have come from the text.
    NamedLightTemplate copy;
    ASSERT_TRUE(XMLDeserializeFromText(copy, text.Data, "test"));
    EXPECT_EQ(copy.GetLightType(), static_cast<u32>(kLightTypeTube));
    EXPECT_EQ(copy.GetWireframeColor(), HDRColor(0, 255, 0, 255, 1.0f));
}
} // namespace
} // namespace lighttest
