/*
 * Checks the global hooks a manager holds while its scene is open. Templates create entities and
 * pass property changes on through these hooks, and entity references resolve through the manager.
 * The fixture opens the scene before a test and closes it afterwards.
 */
#include "ManagerFixture.h"

#include "reflection/EntityLookup.h"
#include "reflection/EntityReferenceBatch.h"
#include "resources/templates/TemplateEntityHooks.h"

namespace
{
using SceneHooksTest = ManagerFixture;

class RecordingEntity : public Entity
{
public:
    void OnTemplateModified(const char* propertyName) override
    {
        Modified.push_back(propertyName);
        // The base handler still runs, so recording adds to the normal reaction and does not
        // replace it.
        Entity::OnTemplateModified(propertyName);
    }
    std::vector<std::string> Modified;
};

TEST_F(SceneHooksTest, TemplatesMakePlainEntitiesAndReachOnlyTheirOwnOnChange)
{
    EntityTemplate* lamp = MakeTemplate("Lamp");
    EntityTemplate* post = MakeTemplate("Post");
    Entity* plain = lamp->CreateEntity();
    ASSERT_NE(plain, nullptr) << "the scene installed its hooks";
    plain->Release();

    RecordingEntity lampEntity;
    RecordingEntity postEntity;
    lampEntity.InitFromTemplate(lamp, ENTITYCREATION_NOGUIDGENERATION);
    postEntity.InitFromTemplate(post, ENTITYCREATION_NOGUIDGENERATION);
    lamp->OnPropertyChanged("Wireframe color");
    EXPECT_EQ(lampEntity.Modified, std::vector<std::string>{"Wireframe color"});
    EXPECT_TRUE(postEntity.Modified.empty());

    Manager.Close();
    EXPECT_EQ(TemplateEntityHooks::GetInstalled(), nullptr);
    EXPECT_EQ(lamp->CreateEntity(), nullptr) << "no scene, no entities";
    // Opens a scene again before the two local entities are destroyed and TearDown calls Close.
    ASSERT_TRUE(Manager.Init(Vector(-1.0f, -1.0f, -1.0f, 0.0f), Vector(1.0f, 1.0f, 1.0f, 0.0f), 1.0f));
}

TEST_F(SceneHooksTest, EntityReferencesResolveThroughTheManager)
{
    Entity* entity = Create(MakeTemplate("Gate"));
    ASSERT_EQ(GetEntityLookup(), static_cast<const EntityLookup*>(&Manager));
    EXPECT_EQ(ResolveEntityReference(entity->GetGUID(), 0), entity);
    SimpleGUID unknown;
    // A freshly generated GUID belongs to no entity, so the lookup has nothing to find.
    unknown.Generate();
    EXPECT_EQ(ResolveEntityReference(unknown, 0), nullptr);
}
} // namespace
