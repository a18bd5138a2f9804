/*
 * Runs the ambient-effect component inside a real scene, entity manager and template directory.
 * Each test lists the Spark and Smoke templates, adds source entities whose tables name them, and
 * reads the scene's source list back as one string of names. Playing is requested with a game
 * event, and the result is found by looking below the scene root for entities made from a given
 * template. Tests destroy what they made before the next case, since the scene, the manager and
 * the templates are shared by all cases of a test.
 */
#include "core/random/Rand.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/components/DravonAmbientEffectComponent.h"
#include "game/shelter/DravonScene.h"
#include "resources/templates/EntityTemplate.h"
#include "resources/templates/EntityTemplateStub.h"
#include "resources/templates/TemplateFolder.h"
#include "resources/templates/TemplateManager.h"
#include "scene/EntityManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The ambient-effect component in a running scene over the program's entity
// manager and template directory: which entities become sources, what
// leaves the list when one is detached, and the effect made at the source.
namespace ambienteffecttest
{
// A template named in memory, as the template manager names loaded ones.
struct NamedEffectTemplate : EntityTemplate
{
    using Resource::SetResourceName;
};

class AmbientEffectComponentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(
            Manager.Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f), Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
        ASSERT_TRUE(GetTemplateManager().Init());
        m_spark = List("Spark");
        m_smoke = List("Smoke");
        m_scene = &DravonScene::StartNew();
    }
    // The order matters: closing the manager lets go of the entities made from the templates, then
    // the template manager drops its stubs, and only then are the templates they pointed to freed.
    void TearDown() override
    {
        Manager.Close();
        GetTemplateManager().UnloadAll();
        m_templates.clear();
        // No scene of this test outlives it.
        DravonScene::StartNew();
    }

    // A plain template listed at the directory's root under `name`.
    EntityTemplate* List(const char* name)
    {
        auto made = std::make_unique<NamedEffectTemplate>();
        made->SetResourceName(name);
        SimpleGUID guid;
        guid.m_bytes[0] = 0xA7;
        // The last byte is the template's position counted from one, which keeps the identifiers
        // distinct: Spark gets 1 and Smoke gets 2.
        guid.m_bytes[15] = static_cast<u8>(m_templates.size() + 1);
        made->SetGUID(guid);
        auto* stub = new EntityTemplateStub();
        stub->SetFileName(name);
        stub->SetGUID(guid);
        stub->SetTypeId(made->GetTypeId());
        // The fixture's list owns the template, while the stub is handed only a raw pointer. The
        // reference is taken before the stub adopts it.
        made->AddRef();
        stub->AdoptTemplate(made.get());
        EXPECT_TRUE(GetTemplateManager().GetRootFolder()->AddStub(stub));
        EXPECT_TRUE(GetTemplateManager().RegisterStub(stub));
        m_templates.push_back(std::move(made));
        return m_templates.back().get();
    }

    // A game entity of the scene at `position` with an ambient-effect
    // component whose table is `table`, set up as the scene sets up spawned
    // entities.
    DravonGameEntity* AddSource(const char* name, std::initializer_list<const char*> table,
                                const Vector& position = Vector(0.0f, 0.0f, 0.0f, 1.0f))
    {
        auto* entity = new DravonGameEntity();
        entity->SetName(name);
        entity->SetParent(Manager.GetRootEntity());
        entity->SetGlobalPosition(position);
        auto* config = new DravonAmbientEffectComponentConfig();
        for (const char* entry : table)
            config->m_sfxTable.Add(NameString(entry));
        // The configuration has to be in the list before the scene takes the entity, because the
        // component is made and registers its source during AddEntity.
        entity->GetAdditionalComponents().Add(config);
        m_scene->AddEntity(entity);
        return entity;
    }

    // Names are joined without a separator, so one-letter entities read as a word such as "AXBXC",
    // with repeated entries showing as repeated letters. An entry whose entity is gone shows as
    // "?" and so cannot pass for a removed one.
    std::string Sources() const
    {
        std::string names;
        for (const SafePointer<DravonGameEntity>& source : m_scene->GetAmbientEffectSources())
            names += source.Get() != nullptr ? source.Get()->GetName().c_str() : "?";
        return names;
    }

    // The entities below the scene root made from `made`.
    std::vector<Entity*> MadeFrom(const EntityTemplate* made) const
    {
        // Only direct children of the root are searched, which is enough because the effects are
        // made without a parent. Empty child slots are skipped.
        std::vector<Entity*> found;
        Entity* root = Manager.GetRootEntity();
        for (i32 i = 0; i < root->GetChildCount(); ++i)
        {
            if (root->GetChild(i) != nullptr && root->GetChild(i)->GetTemplate() == made)
                found.push_back(root->GetChild(i));
        }
        return found;
    }

    EntityManager& Manager = GetEntityManager();
    DravonScene* m_scene = nullptr;
    std::vector<std::unique_ptr<EntityTemplate>> m_templates;
    // Borrowed from m_templates and valid until TearDown clears that list.
    EntityTemplate* m_spark = nullptr;
    EntityTemplate* m_smoke = nullptr;
};

// Being a source depends on the table having an entry, not on that entry being found: "Nowhere"
// still registers, yet its request makes no Spark.
TEST_F(AmbientEffectComponentTest, OnlyASourceWithEffectsRegistersAndPlaysOnRequest)
{
    struct TableCase
    {
        const char* label;
        std::initializer_list<const char*> table;
        bool registered;
        size_t sparks;
    };
    const TableCase cases[] = {
        {"empty table: never a source, the request is ignored", {}, false, 0},
        {"one effect", {"Spark"}, true, 1},
        {"a template nobody has: logged by the manager, nothing made", {"Nowhere"}, true, 0},
    };
    for (const TableCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        DravonGameEntity* source = AddSource("Stove", c.table);
        EXPECT_EQ(Sources(), c.registered ? "Stove" : "");
        source->SendGameEvent(DRAVON_EVENT_PLAYAMBIENTEFFECT, nullptr, false);
        EXPECT_EQ(MadeFrom(m_spark).size(), c.sparks);

        Manager.DestroyEntity(source);
        // MadeFrom returns a copy, so destroying the effects does not disturb the loop. Any left
        // over would be counted in the next case.
        for (Entity* spark : MadeFrom(m_spark))
            Manager.DestroyEntity(spark);
        EXPECT_EQ(Sources(), "") << "a detached source leaves the list";
    }
}

TEST_F(AmbientEffectComponentTest, DetachingRemovesEveryEntryOfItsEntityAndKeepsTheOthersInOrder)
{
    // The order of registration: a letter's first appearance adds its
    // entity (registered by its component), later ones add it again by
    // hand. X is then detached.
    struct DetachCase
    {
        // For "AXBXC", the first X comes from AddSource and the second is added by hand, giving
        // five entries for four entities. Detaching X must drop both of its entries and leave
        // "ABC".
        const char* registered;
        const char* left;
    };
    const DetachCase cases[] = {
        {"AXBXC", "ABC"},
        {"XAXXB", "AB"},
        {"XX", ""},
        {"ABX", "AB"},
    };
    for (const DetachCase& c : cases)
    {
        SCOPED_TRACE(c.registered);
        std::vector<DravonGameEntity*> made;
        for (const char* letter = c.registered; *letter != '\0'; ++letter)
        {
            const std::string name(1, *letter);
            DravonGameEntity* existing = nullptr;
            for (DravonGameEntity* entity : made)
            {
                if (name == entity->GetName().c_str())
                    existing = entity;
            }
            if (existing != nullptr)
                m_scene->AddAmbientEffectSource(existing);
            else
                made.push_back(AddSource(name.c_str(), {"Spark"}));
        }
        ASSERT_EQ(Sources(), c.registered);

        // X loses its components but stays alive here, so its entries can only disappear through
        // the detaching itself, not because their pointers went null.
        for (DravonGameEntity* entity : made)
        {
            if (std::string(entity->GetName().c_str()) == "X")
                entity->RemoveAllComponents();
        }
        EXPECT_EQ(Sources(), c.left);

        for (DravonGameEntity* entity : made)
            Manager.DestroyEntity(entity);
        EXPECT_EQ(Sources(), "");
    }
}

TEST_F(AmbientEffectComponentTest, TheRequestMakesTheRandomlyChosenEffectAtTheSourcesLocation)
{
    // Away from the origin, so an effect made at a default location would fail the check.
    const Vector position(12.0f, 0.0f, -3.0f, 1.0f);
    DravonGameEntity* source = AddSource("Stove", {"Spark", "Smoke"}, position);
    for (const u32 seed : {1u, 2u, 3u, 7u, 11u})
    {
        SCOPED_TRACE(seed);
        SeedRand(seed);
        // Predicts the choice by drawing the number the component will draw: an even one picks
        // index 0, Spark, and an odd one index 1, Smoke. Seeding again afterwards rewinds the
        // sequence, so nothing may draw a random number between that and the event.
        const EntityTemplate* expected = Rand() % 2 == 0 ? m_spark : m_smoke;
        const EntityTemplate* other = expected == m_spark ? m_smoke : m_spark;
        SeedRand(seed);

        EXPECT_EQ(source->SendGameEvent(DRAVON_EVENT_PLAYAMBIENTEFFECT, nullptr, false), 1);

        const std::vector<Entity*> made = MadeFrom(expected);
        ASSERT_EQ(made.size(), 1u);
        EXPECT_TRUE(MadeFrom(other).empty());
        EXPECT_EQ(made[0]->GetParent(), Manager.GetRootEntity()) << "made without parent";
        const Matrix& location = made[0]->GetGlobalLocationMatrix();
        EXPECT_FLOAT_EQ(location.rows[3].x, position.x);
        EXPECT_FLOAT_EQ(location.rows[3].y, position.y);
        EXPECT_FLOAT_EQ(location.rows[3].z, position.z);
        // Removed so that the next seed again finds exactly one effect of the expected template
        // and none of the other.
        Manager.DestroyEntity(made[0]);
    }
}

} // namespace ambienteffecttest
