#include "support/BuiltDataFixture.h"
#include "support/SourcePaths.h"

#include "reflection/TemplateTypeTable.h"
#include "scene/EntityManager.h"
#include "scene/MeshAnimationGraphEntity.h"
#include "scene/MeshEntity.h"
#include "scene/SceneEntity.h"
#include "scene/entities/Entity.h"
#include "scene/entities/EntitySet.h"
#include "scene/layers/EntityLayer.h"
#include "scene/layers/EntityLayerGroup.h"
#include "scene/layers/EntityLayerSystem.h"
#include "scene/loading/BinarySceneFormat.h"
#include "scene/loading/SceneSequenceReader.h"
#include "scene/templates/MeshAnimationGraphTemplate.h"
#include "scene/walkmap/WalkMap.h"
#include "sequences/SceneSequencesReader.h"
#include "sequences/Sequence.h"
#include "sequences/SequenceSystem.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>

// The project's default scene, built from data/ as the program gets it.

namespace
{
class ShelterScene : public BuiltDataFixture
{
protected:
    void SetUp() override { BuildAndMount(testsupport::DataSourceDir()); }

    LogCapture m_log;
};
} // namespace

TEST_F(ShelterScene, LoadsAsTheGameLoadsItWithoutErrors)
{
    Manager.NewScene();
    ASSERT_TRUE(Manager.LoadBinaryScene("Shelter", "scenes", kSceneLoadGame, 0, kSceneFilterAll))
        << m_log.All();
    EXPECT_FALSE(m_log.Contains("Unable to")) << m_log.All();
    EXPECT_FALSE(m_log.Contains("BinaryScene:")) << m_log.All();

    for (const char* name : {"HallLamp", "StoreLamp", "SupplyCrate", "EntryTrigger"})
        EXPECT_EQ(Manager.FindEntityByName(name) ? Manager.FindEntityByName(name)->GetParent() : nullptr,
                  Manager.GetRootEntity())
            << name;
    Entity* barrel = Manager.FindEntityByName("CrateBarrel");
    ASSERT_NE(barrel, nullptr);
    EXPECT_EQ(barrel->GetParent(), Manager.FindEntityByName("SupplyCrate"));
    EXPECT_FLOAT_EQ(barrel->GetGlobalPosition().x, 10.0f);
    EXPECT_EQ(barrel->GetLayer(), 2);
    // The game's own trigger kind, which derives from the engine's.
    EXPECT_TRUE(Manager.FindEntityByName("EntryTrigger")->IsKindOf(ENTITY_TRIGGER));

    ASSERT_EQ(Manager.GetSetCount(), 1);
    EXPECT_STREQ(Manager.GetSet(0)->GetName(), "Supplies");
    EXPECT_TRUE(Manager.GetSet(0)->HasMember(barrel));

    EntityLayerSystem* layers = Manager.GetLayerSystem();
    ASSERT_NE(layers, nullptr);
    EntityLayer* props = layers->GetRoot().FindLayer("Props");
    ASSERT_NE(props, nullptr);
    EXPECT_EQ(props->GetId(), 2);
    EXPECT_FLOAT_EQ(Manager.GetSceneBounds().max.y, 40.0f);

    // The walk map covers the cross-section (its rows run up z): the
    // cellar's floor and its ladder's tiles, the ground floor, the stair
    // run's and the ladder's tiles, the upper floor beside the stairwell, and
    // nothing between the storeys elsewhere.
    const WalkMap* walkMap = Manager.GetWalkMap();
    ASSERT_NE(walkMap, nullptr);
    EXPECT_EQ(walkMap->GetWidth(), 16u);
    EXPECT_EQ(walkMap->GetHeight(), 12u);
    struct Tile
    {
        float x;
        float z;
        bool free;
        const char* what;
    };
    for (const Tile& tile :
         {Tile{8.5f, -4.0f, true, "the cellar"}, Tile{5.5f, -4.0f, false, "beyond the cellar's west wall"},
          Tile{7.5f, -2.0f, true, "half way up the cellar's ladder"},
          Tile{10.5f, -2.0f, false, "between the cellar and the store"}, Tile{-1.5f, 0.0f, true, "the hall"},
          Tile{6.5f, 0.0f, true, "the store"}, Tile{3.5f, 2.0f, true, "half way up the stair run"},
          Tile{13.5f, 2.0f, true, "half way up the ladder"}, Tile{8.5f, 2.0f, false, "between the storeys"},
          Tile{3.5f, 4.0f, false, "the stairwell"}, Tile{5.5f, 4.0f, true, "the stair's top"},
          Tile{9.5f, 4.0f, true, "the upper room"}, Tile{9.5f, 5.0f, false, "above the floor"}})
    {
        const u32 packed = walkMap->GetTile(Vector(tile.x, 0.0f, tile.z, 1.0f));
        ASSERT_NE(packed, WalkMap::kNoTile) << tile.what;
        EXPECT_EQ(walkMap->IsTileFree(packed & 0xFFFF, packed >> 16), tile.free) << tile.what;
    }
}

// The sample's intro sequence comes with the scene file, as the program's
// scene switch reads it: skippable, so that the skip prompt can show.
TEST_F(ShelterScene, BringsItsSkippableIntroSequence)
{
    SequenceSystem& sequences = SequenceSystem::GetInstance();
    SceneSequenceReader* previous = SceneSequenceReader::GetInstalled();
    SceneSequenceReader::Install(&GetSceneSequencesReader());
    sequences.Clear();
    Manager.NewScene();
    ASSERT_TRUE(Manager.LoadBinaryScene("Shelter", "scenes", kSceneLoadGame, 0, kSceneFilterAll))
        << m_log.All();
    const i32 intro = sequences.FindSequence(NameString("ShelterIntro"));
    SceneSequenceReader::Install(previous);
    ASSERT_GE(intro, 0) << m_log.All();
    EXPECT_TRUE(sequences.GetSequence(intro)->IsSkippable());
    EXPECT_EQ(sequences.GetTracksCount(intro), 2);
    EXPECT_FALSE(m_log.Contains("BinaryScene:")) << m_log.All();
    sequences.Clear();
}

// The resident and the guard are the game's dwellers: entities of the item
// entity kind (the game entity that carries a character's parameters) whose body, the civilian's mesh, is
// their part "~Body" and whose behaviour tree is their part "~BTree".
TEST_F(ShelterScene, CiviliansAreDwellersWithTheCiviliansBody)
{
    constexpr u32 kItemEntityKind = 771;
    Manager.NewScene();
    ASSERT_TRUE(Manager.LoadBinaryScene("Shelter", "scenes", kSceneLoadGame, 0, kSceneFilterAll))
        << m_log.All();
    for (const char* name : {"Resident", "Guard"})
    {
        Entity* civilian = Manager.FindEntityByName(name);
        ASSERT_NE(civilian, nullptr) << name;
        EXPECT_EQ(civilian->GetEntityKind(), kItemEntityKind) << name;
        EXPECT_EQ(civilian->GetParent(), Manager.GetRootEntity()) << name;
        Entity* body = civilian->GetChildByName("~Body");
        ASSERT_NE(body, nullptr) << name;
        EXPECT_EQ(body->GetEntityKind(), static_cast<u32>(ENTITY_MESH)) << name;
        // The body stands upright in the character, which is turned about
        // the height axis alone.
        EXPECT_EQ(civilian->GetGlobalLocationMatrix().rows[2].XYZ0(), Vector(0.0f, 0.0f, 1.0f, 0.0f)) << name;
        EXPECT_EQ(body->GetGlobalLocationMatrix().rows[1].XYZ0(), Vector(0.0f, 0.0f, 1.0f, 0.0f)) << name;
        EXPECT_NE(civilian->GetChildByName("~BTree"), nullptr) << name;
    }
    // The guard stands by the entry in the hall looking into the house (+x,
    // yaw 0), and the resident in the store looks back towards it (-x, yaw
    // 180); each body's front (-z) faces that way.
    Entity* guard = Manager.FindEntityByName("Guard");
    EXPECT_FLOAT_EQ(guard->GetGlobalLocationMatrix().rows[3].x, -0.5f);
    EXPECT_EQ(guard->GetGlobalLocationMatrix().rows[0].XYZ0(), Vector(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(guard->GetChildByName("~Body")->GetGlobalLocationMatrix().rows[2].XYZ0(),
              Vector(-1.0f, 0.0f, 0.0f, 0.0f))
        << "its front (-z) faces +x";
    Entity* resident = Manager.FindEntityByName("Resident");
    EXPECT_FLOAT_EQ(resident->GetGlobalLocationMatrix().rows[3].x, 8.0f);
    EXPECT_EQ(resident->GetGlobalLocationMatrix().rows[0].XYZ0(), Vector(-1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(resident->GetChildByName("~Body")->GetGlobalLocationMatrix().rows[2].XYZ0(),
              Vector(1.0f, 0.0f, 0.0f, 0.0f))
        << "its front (-z) faces -x";
}

// The civilian's mesh is modelled with y up: each civilian body of the scene
// (the dwellers' "~Body") and of its guard post stands upright in the side
// view (its y along the world's z), on a floor of a storey, in the
// characters' depth plane (y 0).
TEST_F(ShelterScene, TheCiviliansStandUprightOnTheFloors)
{
    Manager.NewScene();
    ASSERT_TRUE(Manager.LoadBinaryScene("Shelter", "scenes", kSceneLoadGame, 0, kSceneFilterAll))
        << m_log.All();
    struct Civilian
    {
        const char* name;
        float floor;
    };
    for (const Civilian& civilian : {Civilian{"Resident", 0.0f}, Civilian{"Guard", 0.0f},
                                     Civilian{"~Guard", 4.0f}, Civilian{"~Sentry", 4.0f}})
    {
        Entity* entity = Manager.FindEntityByName(civilian.name);
        ASSERT_NE(entity, nullptr) << civilian.name;
        if (Entity* body = entity->GetChildByName("~Body"))
            entity = body;
        const Matrix& world = entity->GetGlobalLocationMatrix();
        EXPECT_NEAR(world.rows[1].x, 0.0f, 1e-6f) << civilian.name;
        EXPECT_NEAR(world.rows[1].y, 0.0f, 1e-6f) << civilian.name;
        EXPECT_NEAR(world.rows[1].z, 1.0f, 1e-6f) << civilian.name << " is not upright";
        EXPECT_NEAR(world.rows[3].y, 0.0f, 1e-6f) << civilian.name;
        EXPECT_NEAR(world.rows[3].z, civilian.floor, 1e-6f) << civilian.name;
    }
    // The guard post's guard faces the camera (+y).
    EXPECT_NEAR(Manager.FindEntityByName("~Guard")->GetGlobalLocationMatrix().rows[2].y, -1.0f, 1e-6f);
}

TEST_F(ShelterScene, TheResidentHasAnAnimationGraphOverTheCivilianAnimations)
{
    Manager.NewScene();
    ASSERT_TRUE(Manager.LoadBinaryScene("Shelter", "scenes", kSceneLoadGame, 0, kSceneFilterAll))
        << m_log.All();
    auto* graph = dynamic_cast<MeshAnimationGraphEntity*>(Manager.FindEntityByName("ResidentAnimationGraph"));
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->GetEntityKind(), static_cast<u32>(ENTITY_ANIMATIONGRAPH));
    Entity* dweller = Manager.FindEntityByName("Resident");
    ASSERT_NE(dweller, nullptr);
    EXPECT_EQ(graph->GetParent(), dweller);
    auto* resident = MeshEntity::From(dweller->GetChildByName("~Body"));
    ASSERT_NE(resident, nullptr);

    // Loaded as saved: the structure with its targets resolved, the text kept
    // line by line for the next edit.
    const MeshAnimationGraphTemplate* graphTemplate = MeshAnimationGraphTemplate::Of(graph->GetTemplate());
    ASSERT_NE(graphTemplate, nullptr);
    ASSERT_EQ(graphTemplate->GetStateCount(), 3);
    EXPECT_STREQ(graphTemplate->GetStates()[0].m_name.c_str(), "standing");
    EXPECT_EQ(graphTemplate->GetStates()[0].m_transitions[1].m_targetIndex, 2);
    ASSERT_NE(graphTemplate->GetDefinition(), nullptr);
    EXPECT_NE(std::strchr(graphTemplate->GetDefinition(), '\n'), nullptr);

    graph->SetControlledMesh(resident);
    graph->StartAnimation("idle", "walking");
    graph->StartAnimation("idle", "aiming");
    EXPECT_STREQ(graph->GetCurrentState().c_str(), "standing");
    EXPECT_TRUE(m_log.Contains("Starting transition animation idle for mesh ~Body")) << m_log.All();
    EXPECT_FALSE(m_log.Contains("Couldn`t find animation")) << m_log.All();
}
