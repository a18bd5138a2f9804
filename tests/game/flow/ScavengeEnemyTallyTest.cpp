/*
 * Lists enemies of two templates with a scene, has the scene count them, and checks what the
 * shared tally then holds. The fixture owns the enemies and the scene works from their raw
 * pointers, so erasing one from the fixture's vector makes it a listed enemy that is gone. Entity
 * manager, scene and tally outlive a test, which is why both set-up and tear-down reset them.
 */
#include "game/flow/ScavengeEnemyTally.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityTemplate.h"
#include "game/shelter/DravonScene.h"
#include "resources/templates/EntityTemplate.h"
#include "scene/CompoundEntity.h"
#include "scene/EntityManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The scavenge flow's count of a location's living enemies by kind, as the
// scene hands it its enemy list.
namespace scavengetallytest
{
class ScavengeEnemyTallyCount : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(
            Manager.Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f), Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
        m_scene = &DravonScene::StartNew();
        GetScavengeEnemyTally().Clear();
    }
    void TearDown() override
    {
        // The enemies are destroyed while the entity manager is still open and the scene that
        // listed them still runs.
        m_entities.clear();
        Manager.Close();
        DravonScene::StartNew();
        GetScavengeEnemyTally().Clear();
    }

    // A listed enemy of the template `kind` (null: none), carrying `tag`.
    DravonGameEntity* AddEnemy(EntityTemplate* kind, const char* tag = nullptr)
    {
        auto entity = std::make_unique<DravonGameEntity>();
        if (kind != nullptr)
            entity->InitFromTemplate(kind, CompoundEntity::kCreationFlagNoParts);
        if (tag != nullptr)
            entity->AddTag(NameString(tag));
        m_scene->AddEnemy(entity.get());
        m_entities.push_back(std::move(entity));
        return m_entities.back().get();
    }

    EntityManager& Manager = GetEntityManager();
    DravonScene* m_scene = nullptr;
    std::vector<std::unique_ptr<DravonGameEntity>> m_entities;
};

TEST_F(ScavengeEnemyTallyCount, CountsTheLivingEnemiesByTemplateLeavingOutWindowsRatsTheDeadAndTheGone)
{
    std::unique_ptr<EntityTemplate> raider(EntityTemplate::CreateOfType("Enemies/Raider", 769));
    std::unique_ptr<EntityTemplate> dog(EntityTemplate::CreateOfType("Enemies/Dog", 769));
    ASSERT_NE(raider, nullptr);
    ASSERT_NE(dog, nullptr);
    AddEnemy(raider.get());
    AddEnemy(dog.get());
    AddEnemy(raider.get());
    AddEnemy(raider.get(), "Window");
    AddEnemy(dog.get(), "Rat");
    AddEnemy(raider.get())->SilentDie();
    DravonGameEntity* gone = AddEnemy(dog.get());
    // Destroyed after listing and with no prune in between, so the count itself has to leave it
    // out.
    m_entities.erase(m_entities.end() - 1);
    (void)gone;

    m_scene->TallyScavengeEnemies();

    const ScavengeEnemyTally& tally = GetScavengeEnemyTally();
    // Four raiders less the window and the dead one leave 2; three dogs less the rat and the gone
    // one leave 1; together 3.
    ASSERT_EQ(tally.GetEntries().Size(), 2);
    EXPECT_STREQ(tally.GetEntries()[0].kind.c_str(), raider->GetName());
    EXPECT_EQ(tally.GetCount(NameString(raider->GetName())), 2);
    EXPECT_EQ(tally.GetCount(NameString(dog->GetName())), 1);
    EXPECT_EQ(tally.GetCount(NameString("Enemies/Nobody")), 0);
    EXPECT_EQ(tally.GetTotal(), 3);

    // A second count starts afresh.
    m_entities.clear();
    // The emptied scene must bring the entries down to none, not leave kinds with a count of zero.
    m_scene->PruneEntityLists();
    m_scene->TallyScavengeEnemies();
    EXPECT_EQ(tally.GetTotal(), 0);
    EXPECT_TRUE(tally.GetEntries().IsEmpty());
}
} // namespace scavengetallytest
