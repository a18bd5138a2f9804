/*
 * Checks how a physical effect template hands resource flags to the templates it names, and how an
 * entity made from one draws its debug box, starts and stops. The first fixture enters two
 * recording templates in the shared template directory; the effect requests its dependencies, then
 * passes the flags on, and the recordings show what arrived. The entity tests run in an effect
 * scene, where Sync has to come between a change on the entity and questions about its context's
 * running state.
 */
#include "effects/EffectTestScene.h"
#include "effects/sfx/PhysicalEffectEntity.h"
#include "effects/sfx/PhysicalEffectRenderingContext.h"
#include "effects/sfx/PhysicalEffectTemplate.h"
#include "resources/templates/EntityTemplateStub.h"
#include "resources/templates/TemplateFolder.h"
#include "resources/templates/TemplateManager.h"

#include <gtest/gtest.h>

#include <vector>

using namespace effecttest;

namespace
{
// A template entered in the directory that records the flags it is given.
class FlagRecordingTemplate : public EntityTemplate
{
public:
    void SetResourceFlags(u32 flags) override
    {
        // The flags are noted first and then passed to the base class, so the template still
        // behaves as a normal one.
        Flags.push_back(flags);
        EntityTemplate::SetResourceFlags(flags);
    }
    std::vector<u32> Flags;
};

class PhysicalEffectTemplateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const u8 emptyIndex[16] = {};
        // The directory is read before Enter uses its root folder to add stubs.
        ASSERT_TRUE(TemplateManager::Get().ReadTemplateInfo(emptyIndex, sizeof(emptyIndex)));
        Enter(&Debris, "Debris");
        Enter(&Dust, "Dust");
    }
    void TearDown() override { TemplateManager::Get().UnloadAll(); }

    static void Enter(EntityTemplate* entityTemplate, const char* name)
    {
        auto* stub = new EntityTemplateStub();
        stub->SetFileName(name);
        // Debris and Dust are members of the fixture, not heap objects, so a reference is added
        // for the stub that adopts them.
        entityTemplate->AddRef();
        stub->AdoptTemplate(entityTemplate);
        ASSERT_TRUE(TemplateManager::Get().GetRootFolder()->AddStub(stub));
    }

    FlagRecordingTemplate Debris;
    FlagRecordingTemplate Dust;
    PhysicalEffectTemplate Effect;
};
} // namespace

TEST_F(PhysicalEffectTemplateTest, NamedTemplatesReceiveTheFlagsAndEmptyPathsNothing)
{
    // The same two calls run first with both paths empty and again with both set, so the paths
    // alone explain the difference.
    Effect.RequestDependencies();
    Effect.SetResourceFlags(0x8);
    EXPECT_TRUE(Debris.Flags.empty());
    EXPECT_TRUE(Dust.Flags.empty());

    Effect.GetDefinition().m_meshTemplatePath = NameString("Debris");
    Effect.GetDefinition().m_particleTemplatePath = NameString("Dust");
    Effect.RequestDependencies();
    Effect.SetResourceFlags(0x8);
    // Exactly one entry each: the first round left nothing behind and the second delivered the
    // flags once.
    EXPECT_EQ(Debris.Flags, std::vector<u32>{0x8});
    EXPECT_EQ(Dust.Flags, std::vector<u32>{0x8});
}

class PhysicalEffectEntityTest : public EffectScene
{
protected:
    Named<PhysicalEffectTemplate> Template{"Rubble"};
};

TEST_F(PhysicalEffectEntityTest, DebugBoxIsWhiteWhenSelectedElseTheWireframeColour)
{
    Vector red;
    Template.GetWireframeColor().ToLinearVector(red);
    EXPECT_EQ(red, Vector(1.0f, 0.0f, 0.0f, 1.0f));
    // Only 0x2 turns the box white; 0x4 is there to show that another flag leaves the colour
    // alone.
    struct Case
    {
        u32 Flags;
        Vector Colour;
    } const cases[] = {{0, red}, {0x2, Vector(1.0f, 1.0f, 1.0f, 1.0f)}, {0x4, red}};
    for (const Case& c : cases)
    {
        Draws.Boxes.clear();
        EXPECT_TRUE(Template.DrawDebugSimple(Matrix::ONE, c.Flags));
        ASSERT_EQ(Draws.Boxes.size(), 1u);
        EXPECT_EQ(Draws.Boxes[0].Colour, c.Colour) << c.Flags;
        EXPECT_EQ(Draws.Boxes[0].Min, Template.GetStaticBounds().min);
    }
}

TEST_F(PhysicalEffectEntityTest, StartsInGameAndStopsAtTheNextRefresh)
{
    PhysicalEffectEntity* entity = PhysicalEffectEntity::From(CreateInEditor(Template));
    ASSERT_NE(entity, nullptr);
    // The mask covers four bits, 0x20, 0x40, 0x80 and 0x100. In the editor 0x20 and 0x100 are set,
    // giving 0x120; after the refresh below all four are, giving 0x1E0.
    EXPECT_EQ(entity->GetEnforcedRenderingFlags() & 0x1E0u, 0x120u);
    EXPECT_EQ(entity->GetLocalBounds().max, BoundingBox4::UNITCUBE3D.max);
    ASSERT_NE(entity->GetEffectContext(), nullptr);
    EXPECT_FALSE(entity->GetEffectContext()->HasInstance()) << "nothing runs in the editor";

    entity->InitInGame();
    EXPECT_TRUE(entity->IsStarted());
    // The context is fetched again after the start, and its instance is checked only after the
    // Sync.
    PhysicalEffectRenderingContext* started = entity->GetEffectContext();
    ASSERT_NE(started, nullptr);
    EXPECT_EQ(started->GetEffectTemplate(), &Template);
    Sync();
    EXPECT_TRUE(started->HasInstance());
    EXPECT_TRUE(started->IsRunning());

    entity->RefreshRenderingState();
    EXPECT_FALSE(entity->IsStarted());
    EXPECT_EQ(entity->GetEnforcedRenderingFlags() & 0x1E0u, 0x1E0u);
    entity->RecreateRenderingContext(true);
    Sync();
    // The context was recreated, so it is asked for anew and the earlier pointer is not used
    // again.
    EXPECT_FALSE(entity->GetEffectContext()->HasInstance());
    EXPECT_FALSE(entity->GetEffectContext()->IsRunning());
}
