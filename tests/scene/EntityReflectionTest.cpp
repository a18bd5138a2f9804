/*
 * Saves reflected objects that refer to entities and reads them back, as a binary image and as XML
 * text. References are resolved on reading through an installed lookup that searches the live
 * entities by GUID, so the entities must be alive and carry distinct GUIDs by then. One holder
 * class covers a raw pointer, a weak pointer and an array of weak pointers. The XML test inspects
 * Entity's own record and splices an extra level into the written text.
 */
#include "reflection/EntityLookup.h"
#include "reflection/EntityReferenceBatch.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIRegistration.h"
#include "reflection/xml/XMLObjectText.h"
#include "scene/SceneFakes.h"
#include "scene/entities/Entity.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// A reflected object holding references to game entities.
class EntityHolder : public RTTIReflected<EntityHolder, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "EntityHolder";
    // The raw pointer is registered through a getter and setter, the weak ones directly through
    // their members.
    static void RegisterRTTI(RTTIClassBuilder<EntityHolder>& builder)
    {
        builder.AddEntityPointer("Target", &GetTarget, &SetTarget);
        builder.AddEntitySafePointer("Home", &EntityHolder::m_home, 0);
        builder.Add("Friends", &EntityHolder::m_friends);
    }
    static Entity* GetTarget(const EntityHolder& holder) { return holder.m_target; }
    static void SetTarget(EntityHolder& holder, Entity* entity) { holder.m_target = entity; }

    // Unlike the two weak fields, this one is not cleared when its entity dies, so it must not be
    // followed after that.
    Entity* m_target = nullptr;
    SafePointer<Entity> m_home;
    DynarraySafe<SafePointer<Entity>> m_friends;
};
const RTTIRegistration<EntityHolder> s_entityHolder;

// Finds entities among the live ones, installed for its lifetime.
class LiveEntityLookup : public EntityLookup
{
public:
    // The destructor installs null and does not bring back an earlier lookup, so two of these must
    // not overlap in lifetime.
    LiveEntityLookup() { SetEntityLookup(this); }
    ~LiveEntityLookup() override { SetEntityLookup(nullptr); }
    // A linear search that gives the first live entity with this GUID, or null when none has it.
    ReflectedEntity* FindEntityByGUID(const SimpleGUID& guid) const override
    {
        for (Entity* entity : GetLiveEntities())
        {
            if (entity->GetGUID() == guid)
                return entity;
        }
        return nullptr;
    }
};

// GuidNumber(1) and GuidNumber(2) differ in byte 0 only, which is enough for the lookup to tell
// the two entities apart.
SimpleGUID GuidNumber(u8 n)
{
    SimpleGUID guid;
    guid.m_bytes[0] = n;
    guid.m_bytes[15] = 0x40;
    return guid;
}
} // namespace

TEST(EntityReflection, GameEntitiesRoundTripThroughEntityReferences)
{
    LiveEntityLookup lookup;
    Entity first;
    // Held on the heap so that it can be destroyed before `copy`, while `first` stays alive.
    auto second = std::make_unique<fakes::TestEntity>("Second");
    first.SetGUID(GuidNumber(1));
    second->SetGUID(GuidNumber(2));

    EntityHolder source;
    source.m_target = &first;
    source.m_home = second.get();
    source.m_friends.Add(SafePointer<Entity>(second.get()));
    // An empty reference between two set ones must keep its place: the copy has three entries with
    // null at index 1.
    source.m_friends.Add(SafePointer<Entity>());
    source.m_friends.Add(SafePointer<Entity>(&first));
    Dynarray<u8> image;
    ASSERT_TRUE(source.SolidSerializeToImage(image, 0));

    EntityHolder copy;
    ASSERT_TRUE(copy.SolidDeserializeFromImage(image.Data, static_cast<u32>(image.CurrentSize), 0));
    EXPECT_EQ(copy.m_target, &first);
    EXPECT_EQ(copy.m_home.Get(), second.get());
    ASSERT_EQ(copy.m_friends.CurrentSize, 3);
    EXPECT_EQ(copy.m_friends[0].Get(), second.get());
    EXPECT_EQ(copy.m_friends[1].Get(), nullptr);
    EXPECT_EQ(copy.m_friends[2].Get(), &first);
    EXPECT_STREQ(copy.GetPropertyValueAsString("Home"), GuidNumber(2).ToStringUnsafe());

    // The references read back are real weak references.
    second.reset();
    EXPECT_EQ(copy.m_home.Get(), nullptr);
    EXPECT_EQ(copy.m_friends[0].Get(), nullptr);
}

// "Entity" is a root record: the script-object base adds no level to the
// stored forms, and XML written with an empty "ScriptObject" level (as
// earlier builds wrote it) still reads.
TEST(EntityReflection, EntityIsARootRecordAndReadsXMLWithAScriptObjectLevel)
{
    Entity entity;
    const RTTIClass* record = entity.GetRTTIClass();
    ASSERT_EQ(record, GetRTTIClassOf<Entity>());
    EXPECT_STREQ(record->GetClassName(), "Entity");
    EXPECT_EQ(record->GetBaseClass(), nullptr) << "base \"RTTIPropertiesBase\"";
    ASSERT_EQ(record->GetAncestors().Size(), 1);
    EXPECT_EQ(record->GetCreateFunction(), nullptr) << "entities are made from templates";

    ASSERT_TRUE(entity.SetPropertyFromString("Sort offset", "2.5"));
    Dynarray<char> text;
    ASSERT_TRUE(XMLSerializeToText(entity, text));
    std::string written(text.Data);
    EXPECT_EQ(written.find("ScriptObject"), std::string::npos) << written;
    const size_t level = written.find("<Properties");
    ASSERT_NE(level, std::string::npos) << written;
    // Puts the empty level in front of the first written one, so the reader meets it before the
    // entity's own level.
    const std::string legacy =
        written.substr(0, level) + "<Properties ClassName=\"ScriptObject\" />" + written.substr(level);

    Entity reread;
    ASSERT_TRUE(XMLDeserializeFromText(reread, legacy.c_str(), "legacy"));
    // Compared with the first entity's text and not with "2.5", so the test does not depend on how
    // floats are formatted.
    EXPECT_STREQ(reread.GetPropertyValueAsString("Sort offset"), entity.GetPropertyValueAsString("Sort offset"));
}
