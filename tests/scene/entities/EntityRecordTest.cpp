/*
 * Sets and reads entity properties by name as text and checks that a write has the same effects as
 * the matching setter. A parent reference travels as a GUID, which is resolved through the
 * installed entity lookup, and location writes move children or work out local values.
 * ServicesLookup connects that lookup to RecordingServices, which searches the live entities.
 */
#include "reflection/EntityLookup.h"
#include "reflection/EntityReferenceBatch.h"
#include "reflection/RTTIClass.h"
#include "scene/entities/EntityTestScene.h"

#include <gtest/gtest.h>

#include <string>

using entitytest::RecordingServices;

namespace
{
// Entity references resolve through the scene's lookup; here the services'.
class ServicesLookup : public EntityLookup
{
public:
    // Keeps a reference and installs itself globally, so the services must be declared first and
    // outlive it.
    explicit ServicesLookup(RecordingServices& services) : m_services(services) { SetEntityLookup(this); }
    ~ServicesLookup() override { SetEntityLookup(nullptr); }
    ReflectedEntity* FindEntityByGUID(const SimpleGUID& guid) const override
    {
        return m_services.FindEntityByGUID(guid);
    }

private:
    RecordingServices& m_services;
};
} // namespace

TEST(EntityRecord, ParentEntityIsWrittenAsItsGUID)
{
    RecordingServices services;
    ServicesLookup lookup(services);
    Entity parent;
    // Each parent needs its own GUID, since that is the only thing by which the written text finds
    // it.
    parent._GenerateUniqueGUID();
    Entity* child = new Entity();
    child->SetParent(&parent);

    char guidText[64];
    parent.GetGUID().ToString(guidText, sizeof(guidText));
    EXPECT_EQ(std::string(child->GetPropertyValueAsString("Parent entity")), guidText);

    Entity other;
    other._GenerateUniqueGUID();
    char otherText[64];
    other.GetGUID().ToString(otherText, sizeof(otherText));
    // The text is resolved to a live entity, and the child then moves over: it leaves the old
    // parent, whose child count drops to 0.
    ASSERT_TRUE(child->SetPropertyFromString("Parent entity", otherText));
    EXPECT_EQ(child->GetParent(), &other);
    EXPECT_EQ(parent.GetChildCount(), 0);
}

TEST(EntityRecord, LocationPropertiesGoThroughTheSetters)
{
    Entity parent;
    Entity* child = new Entity();
    child->SetParent(&parent);
    ASSERT_TRUE(parent.SetPropertyFromString("Local position", "5 0 0 1"));
    EXPECT_EQ(child->GetGlobalPosition(), Vector(5.0f, 0.0f, 0.0f, 1.0f));
    ASSERT_TRUE(child->SetPropertyFromString("Global position", "7 1 0 1"));
    // The global write is turned into a local one against the parent at x 5: 7 - 5 = 2, and y
    // stays 1.
    EXPECT_EQ(child->GetLocalPosition(), Vector(2.0f, 1.0f, 0.0f, 1.0f));
}

TEST(EntityRecord, DefaultBoneMountWritesCreateNoMount)
{
    Entity entity;
    // Zero offset and unit scale are what an entity without a mount already has, so writing them
    // must not create one. Only the offset of 2 below does.
    ASSERT_TRUE(entity.SetPropertyFromString("Mount to bone position", "0 0 0 1"));
    ASSERT_TRUE(entity.SetPropertyFromString("Mount to bone scale", "1 1 1 1"));
    EXPECT_EQ(entity.GetBoneMount(), nullptr);
    ASSERT_TRUE(entity.SetPropertyFromString("Mount to bone position", "0 2 0 1"));
    ASSERT_NE(entity.GetBoneMount(), nullptr);
    EXPECT_EQ(entity.GetMountBonePosition(), Vector(0.0f, 2.0f, 0.0f, 1.0f));
}
