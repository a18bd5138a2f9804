/*
 * Places particle entities from one shared template in a test scene, changes a setting on the
 * entity, its template or its rendering context, and checks what reaches the particle system
 * behind it. The path runs from entity to context to system, and the last step is taken on the
 * render thread. A test therefore calls Sync, directly or through SystemOf, before it reads system
 * state or the pool's active list. Refreshing an entity can replace its system, so most tests
 * fetch the pointer again after a change.
 */
#include "effects/particles/ParticleEntity.h"
#include "effects/EffectTestScene.h"
#include "effects/particles/ParticleEntityRenderingContext.h"
#include "effects/particles/ParticlePool.h"
#include "effects/particles/ParticleSpawner.h"
#include "effects/particles/ParticleSystemContext.h"
#include "effects/particles/ParticleTemplate.h"
#include "scene/entities/EntityConstants.h"

#include <gtest/gtest.h>

using namespace effecttest;

namespace
{
// Adds one named template to the effect scene. The entities a test makes share it, so an edit to
// the template concerns all of them.
class ParticleEntityTest : public EffectScene
{
protected:
    void SetUp() override
    {
        EffectScene::SetUp();
        // No texture: the tests look at systems, not at resources.
        Template.GetParticleSystem().m_textureFileName = NameString();
    }

    // Reports a failed creation with EXPECT_NE, because the ASSERT_ macros return without a value
    // and so cannot be used in a function that returns one.
    ParticleEntity* Make(bool inGame)
    {
        ParticleEntity* entity =
            ParticleEntity::From(inGame ? CreateInGame(Template) : CreateInEditor(Template));
        EXPECT_NE(entity, nullptr);
        return entity;
    }
    // Editor systems follow the gameplay clock, game systems the game clock.
    static bool IsEditorClock(const ParticleSystemContext& system)
    {
        // The mask drops the flag bits that do not choose a clock, so other flags on the system
        // cannot change the answer.
        return (system.GetFlags() & kParticleClockMask) == kParticleClockGameplay;
    }
    // Waits for the render thread before looking, so commands posted earlier have taken effect.
    // Returns null for an entity without a context. The pointer is good until the entity's system
    // is replaced or destroyed.
    static const ParticleSystemContext* SystemOf(const ParticleEntity& entity)
    {
        Sync();
        return entity.GetParticleContext() != nullptr ? entity.GetParticleContext()->GetSystem() : nullptr;
    }

    Named<ParticleTemplate> Template{"Sparks"};
};
} // namespace

TEST_F(ParticleEntityTest, EditorAndGameSpawnAsTheirSwitchesSay)
{
    // In each row Spawning repeats SpawnSwitch and EditorMode is the opposite of InGame: the
    // switch decides whether the system spawns, the way it was started decides its clock.
    struct Case
    {
        bool InGame;
        bool SpawnSwitch;
        bool Spawning;
        bool EditorMode;
    } const cases[] = {
        {false, true, true, true},
        {false, false, false, true},
        {true, true, true, false},
        {true, false, false, false},
    };
    for (const Case& c : cases)
    {
        // The entity starts in the editor for game rows too; InitInGame is what moves it to game
        // mode.
        ParticleEntity* entity = Make(false);
        entity->SetSpawnInEditor(c.SpawnSwitch);
        entity->SetSpawnInGame(c.SpawnSwitch);
        if (c.InGame)
            entity->InitInGame();
        else
            entity->RefreshRenderingState();
        const ParticleSystemContext* system = SystemOf(*entity);
        ASSERT_NE(system, nullptr);
        // The entity's own state and the system's are checked apart, since the second arrives
        // through the render thread. The message prints the two switches as digits: "10" is the
        // game row with spawning off.
        EXPECT_EQ(entity->IsSpawning(), c.Spawning) << c.InGame << c.SpawnSwitch;
        EXPECT_EQ(system->IsSpawning(), c.Spawning) << c.InGame << c.SpawnSwitch;
        EXPECT_EQ(IsEditorClock(*system), c.EditorMode) << c.InGame << c.SpawnSwitch;
        EXPECT_EQ(entity->GetMode(), c.EditorMode ? kParticleEntityModeEditor : kParticleEntityModeGame);
    }
}

TEST_F(ParticleEntityTest, AScriptStartsAnEntityThatDoesNotSpawnInGameAndStopsIt)
{
    ParticleEntity* entity = Make(false);
    // Has to come before InitInGame, which reads the switch. The system is still created, it just
    // does not spawn, so there is something for StartSpawning to start.
    entity->SetSpawnInGame(false);
    entity->InitInGame();
    EXPECT_FALSE(SystemOf(*entity)->IsSpawning());

    entity->StartSpawning();
    EXPECT_TRUE(SystemOf(*entity)->IsSpawning());
    entity->StopSpawning();
    EXPECT_FALSE(SystemOf(*entity)->IsSpawning());
    EXPECT_FALSE(entity->IsSpawning());
}

TEST_F(ParticleEntityTest, SpeedMultiplierReachesOnlyTheCurrentContext)
{
    // Created without a rendering context, so the first multiplier has no system to reach, while
    // the spawning state is kept by the entity.
    ParticleEntity* entity =
        ParticleEntity::From(CreateInEditor(Template, ENTITYCREATION_DONOTCREATERENDERINGCONTEXT));
    ASSERT_NE(entity, nullptr);
    ASSERT_EQ(entity->GetRenderingContext(), nullptr);
    entity->SetSpeedMultiplier(3.0f);
    entity->StartSpawning();

    // A context made later keeps the spawning state, not the multiplier.
    entity->RecreateRenderingContext(true);
    const ParticleSystemContext* system = SystemOf(*entity);
    ASSERT_NE(system, nullptr);
    EXPECT_FLOAT_EQ(system->GetSpeedMultiplier(), 1.0f);
    EXPECT_TRUE(system->IsSpawning());

    // The same call as before, now with a context in place: the system goes from 1.0 to 3.0.
    entity->SetSpeedMultiplier(3.0f);
    EXPECT_FLOAT_EQ(SystemOf(*entity)->GetSpeedMultiplier(), 3.0f);
}

TEST_F(ParticleEntityTest, TemplateEditsReloadResourcesBeforeEntitiesRebuildInEditorMode)
{
    ParticleEntity* entity = Make(true);
    // Taken before the edit so that setting the property and announcing the change can be held to
    // exactly one resource build between them.
    const u32 buildsBefore = Template.GetParticleSystem().GetResourceBuildCount();
    ASSERT_TRUE(SystemOf(*entity)->IsSpawning());

    ASSERT_TRUE(Template.SetPropertyFromString("Offscreen processing", "1"));
    Template.OnPropertyChanged("Offscreen processing");

    const ParticleSystemContext* system = SystemOf(*entity);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(Template.GetParticleSystem().GetResourceBuildCount(), buildsBefore + 1);
    // The entity was made in game, so an editor clock here shows that the edit rebuilt it in
    // editor mode.
    EXPECT_TRUE(IsEditorClock(*system));
    EXPECT_TRUE(system->IsSpawning());
    // With off-screen processing switched on, both signs of the opposite must be gone: the
    // context's creation flag and the system's pause flag.
    EXPECT_EQ(entity->GetParticleContext()->GetCreationFlags() & kParticleContextNoOffscreenProcessing, 0u);
    EXPECT_EQ(system->GetFlags() & kParticleFlagPauseWhenNotDrawn, 0u) << "processed off screen";
}

TEST_F(ParticleEntityTest, ContextFlagsAreMirroredIntoTheEnforcedRenderingFlags)
{
    ParticleEntity* quads = Make(false);
    EXPECT_EQ(quads->GetParticleContext()->GetCreationFlags(), kParticleContextNoOffscreenProcessing);
    // The mask keeps four bits, 0x20, 0x40, 0x80 and 0x100. 0x1A0 is 0x100 + 0x80 + 0x20, so three
    // must be set and 0x40 must be clear.
    EXPECT_EQ(quads->GetEnforcedRenderingFlags() & 0x1E0u, 0x1A0u) << "bounds from context, system, sorted";

    // Gives the mesh reference a new GUID that no resource has. The flags are worked out again on
    // the refresh and must come out as before, with 0x40 still clear.
    Template.GetParticleSystem().m_meshTemplate.Generate();
    quads->RefreshRenderingState();
    EXPECT_EQ(quads->GetEnforcedRenderingFlags() & 0x1E0u, 0x1A0u)
        << "only a mesh that casts shadows makes the system cast one; this GUID names none";
    EXPECT_EQ(SystemOf(*quads)->GetMeshByte(), 0u);
}

TEST_F(ParticleEntityTest, LocalBoundsAreTheUnitBoxAndHelpersDrawOneOrTwoBoxes)
{
    ParticleEntity* entity = Make(false);
    EXPECT_EQ(entity->GetLocalBounds().min, BoundingBox4::UNITCUBE3D.min);
    EXPECT_EQ(entity->GetLocalBounds().max, BoundingBox4::UNITCUBE3D.max);

    Vector wireframe;
    Template.GetWireframeColor().ToLinearVector(wireframe);
    // Draw flag 0x2 turns the box from the template's wireframe colour to white; asking for the
    // real bounding box adds a second box and leaves the first one's colour alone.
    struct Case
    {
        u32 DrawFlags;
        bool RealBox;
        size_t Boxes;
        Vector Colour;
    } const cases[] = {
        {0, false, 1, wireframe},
        {0x2, false, 1, Vector(1.0f, 1.0f, 1.0f, 1.0f)},
        {0, true, 2, wireframe},
    };
    for (const Case& c : cases)
    {
        // The recorder keeps adding boxes, so without this the second row would count those of the
        // first as well.
        Draws.Boxes.clear();
        entity->SetDisplayRealBoundingBox(c.RealBox);
        entity->DrawEditorHelpers(c.DrawFlags);
        // Stops the test on a wrong count, because the next lines index the first box.
        ASSERT_EQ(Draws.Boxes.size(), c.Boxes);
        EXPECT_EQ(Draws.Boxes[0].Colour, c.Colour);
        EXPECT_EQ(Draws.Boxes[0].Min, BoundingBox4::UNITCUBE3D.min);
    }
}

TEST_F(ParticleEntityTest, TemplateViewsRunTheSystemAtTheViewMatrix)
{
    EntityRenderingContext* view = Template.CreateViewContext();
    ASSERT_NE(view, nullptr);
    auto* context = static_cast<ParticleEntityRenderingContext*>(view);
    Sync();
    ASSERT_NE(context->GetSystem(), nullptr);
    EXPECT_TRUE(context->GetSystem()->IsSpawning());
    EXPECT_TRUE(IsEditorClock(*context->GetSystem()));
    // Row 3 of a matrix holds the translation, so the view's system starts at the origin until a
    // draw call places it.
    EXPECT_EQ(context->GetSystem()->GetTransform()[3], Matrix::ONE[3]);

    Matrix placed = Matrix::ONE;
    placed.rows[3] = Vector(4.0f, 0.0f, -2.0f, 1.0f);
    Template.DrawViewContext(placed, HDRColor(255, 255, 255, 255, 1.0f), view);
    Sync();
    ASSERT_EQ(Draws.Objects.size(), 1u);
    EXPECT_EQ(Draws.Objects[0].Context, view);
    EXPECT_EQ(view->GetWorldMatrix()[3], placed.rows[3]);
    EXPECT_EQ(view->GetLocalBounds().max, BoundingBox4::UNITCUBE3D.max);
    Template.ReleaseViewContext(view);
}

namespace particleentitytest
{
// The systems the pool's active list holds, head to tail.
std::vector<const ParticleSystemContext*> ActiveSystems()
{
    // Walks the list from the test thread, so the caller must have synced first, or the render
    // thread could be relinking it meanwhile.
    std::vector<const ParticleSystemContext*> systems;
    for (const ParticleSystemContext* system = GetParticlePool().ActiveHead; system != nullptr;
         system = system->GetActiveNext())
        systems.push_back(system);
    return systems;
}
} // namespace particleentitytest

TEST_F(ParticleEntityTest, ANewSystemReplacesTheRunningOneWhichIsDestroyedFirst)
{
    ParticleEntity* entity = Make(false);
    entity->RefreshRenderingState();
    const ParticleSystemContext* first = SystemOf(*entity);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(particleentitytest::ActiveSystems(), std::vector<const ParticleSystemContext*>{first});

    entity->RefreshRenderingState();
    const ParticleSystemContext* second = SystemOf(*entity);
    ASSERT_NE(second, nullptr);
    // A list of exactly one entry proves both that the new system joined and that the old one
    // left. The two pointers are not compared with each other, since a freed address may be handed
    // out again.
    EXPECT_EQ(particleentitytest::ActiveSystems(), std::vector<const ParticleSystemContext*>{second})
        << "the replaced system left the active list when the new one came";

    entity->DeleteMe();
    Sync();
    EXPECT_TRUE(particleentitytest::ActiveSystems().empty());
}

TEST_F(ParticleEntityTest, RateMultiplierScalesLivesAndTheSystemFollowsThePlacement)
{
    ParticleEntity* entity = Make(false);
    entity->RefreshRenderingState();
    ParticleEntityRenderingContext* context = entity->GetParticleContext();
    ASSERT_NE(context, nullptr);
    // Despite its name, the rate multiplier lands in the life multiplier: 2.5 there, while the
    // spawn rate multiplier stays at 1.
    context->PostRateMultiplier(2.5f);
    context->PostAddTime(0.25f);
    Sync();
    ParticleSystemContext* system = context->GetSystem();
    ASSERT_NE(system, nullptr);
    EXPECT_FLOAT_EQ(system->GetLifeMultiplier(), 2.5f);
    EXPECT_FLOAT_EQ(system->GetSpawnRateMultiplier(), 1.0f);

    Matrix moved = Matrix::ONE;
    // Row 0 has length 2, so the system must split the matrix into scale (2, 1, 1) and an unscaled
    // row 0 of (1, 0, 0).
    moved.rows[0] = Vector(2.0f, 0.0f, 0.0f, 0.0f);
    moved.rows[3] = Vector(3.0f, 1.0f, -4.0f, 1.0f);
    entity->SetGlobalLocationMatrix(moved);
    Sync();
    EXPECT_EQ(system->GetTransform()[3], moved.rows[3]);
    EXPECT_EQ(system->GetScale(), Vector(2.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(system->GetUnscaledTransform()[0], Vector(1.0f, 0.0f, 0.0f, 0.0f));
}

namespace particleentitytest
{
// A spawner that says when it is deleted.
class WatchedSpawner : public ParticleSpawner
{
public:
    explicit WatchedSpawner(bool& deleted) : m_deleted(deleted) {}
    ~WatchedSpawner() override { m_deleted = true; }

private:
    // Refers to the test's local flag, which must therefore outlive the spawner; the test syncs
    // after the deletion before it leaves.
    bool& m_deleted;
};
} // namespace particleentitytest

TEST_F(ParticleEntityTest, ASpawnerHandedToTheRenderThreadIsDeletedThereAfterItsLastUse)
{
    ParticleEntity* entity = Make(false);
    entity->RefreshRenderingState();
    ParticleEntityRenderingContext* context = entity->GetParticleContext();
    ASSERT_NE(context, nullptr);
    bool deleted = false;
    auto* spawner = new particleentitytest::WatchedSpawner(deleted);
    context->PostAttachedObject(spawner);
    // Detaches the spawner before its deletion is posted. Commands run in the order they were
    // posted, so the context has let go of it by the time it is deleted.
    context->PostAttachedObject(nullptr);
    DeleteOnRenderThread(spawner);
    EXPECT_FALSE(deleted) << "the render thread has not run the commands before it";
    Sync();
    EXPECT_TRUE(deleted);
    // Null must be accepted. The type is spelled out because it cannot be deduced from nullptr.
    DeleteOnRenderThread<ParticleSpawner>(nullptr);
    Sync();
}
