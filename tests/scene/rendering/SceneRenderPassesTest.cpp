#include "PassTestScene.h"

#include "core/profiler/Profiler.h"
#include "resources/templates/EntityTemplate.h"
#include "scene/layers/EntityLayer.h"

#include <algorithm>
#include <memory>

using namespace passtest;

namespace
{
struct NamedTemplate : EntityTemplate
{
    using Resource::SetResourceName;
};

bool Has(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

class ScenePasses : public PassScene
{
};
} // namespace

// Must show: the gathering rules, as a table of entities and gathers.
TEST_F(ScenePasses, GatheringRules)
{
    EntityLayer hiddenInGame;
    hiddenInGame.SetId(200);
    hiddenInGame.SetVisibleInGame(false);
    EntityLayer frozen;
    frozen.SetId(201);
    frozen.SetFrozen(true);
    EntityLayer hiddenInEditor;
    hiddenInEditor.SetId(202);
    hiddenInEditor.SetVisible(false);

    auto qualityTemplate = std::make_unique<NamedTemplate>();
    qualityTemplate->SetResourceName("HighQualityOnly");
    ASSERT_TRUE(qualityTemplate->SetPropertyFromString("Minimum quality level", "3"));

    Place("plain", 25.0f, 25.0f);
    Place("beyondFrustum", 48.0f, 25.0f); // a walked cell, but outside x <= 45
    Place("beyondGround", 75.0f, 25.0f);  // outside the ground rectangle
    Place("hidden", 15.0f, 15.0f)->RaiseFlag(ENTITYFLAG_HIDDEN, false);
    Place("gameHiddenLayer", 15.0f, 25.0f)->SetLayer(200);
    Place("frozenLayer", 15.0f, 35.0f)->SetLayer(201);
    Place("editorHiddenLayer", 25.0f, 35.0f)->SetLayer(202);
    Place("noCombatView", 35.0f, 15.0f)->SetVisibleInCombatView(ENTITYOVERRIDETEMPLATEFLAG_FALSE);
    Place("skippedByFilter", 35.0f, 25.0f)->RaiseFlag(0x2, false);
    PassEntity* demanding = Place("highQuality", 35.0f, 35.0f, 1.0f, true, qualityTemplate.get());

    struct Gather
    {
        const char* what;
        bool editorView;
        u32 gatherFlags;
        u32 blockMask;
        u8 quality;
    };
    const Gather gathers[] = {
        {"game", false, 0, 0, 4},
        {"editor", true, 0, 0, 4},
        {"game skipping frozen", false, kGatherSkipFrozen, 0, 4},
        {"game combat view", false, 0, ENTITYBLOCKRENDERINGMASK_COMBATVIEW, 4},
        {"game medium quality", false, 0, 0, 2},
    };
    struct Row
    {
        const char* name;
        bool expected[5];
    };
    const Row rows[] = {
        {"plain", {true, true, true, true, true}},
        {"beyondFrustum", {false, false, false, false, false}},
        {"beyondGround", {false, false, false, false, false}},
        {"hidden", {false, false, false, false, false}},
        {"gameHiddenLayer", {false, true, false, false, false}},
        {"frozenLayer", {true, true, false, true, true}},
        {"editorHiddenLayer", {true, false, true, true, true}},
        {"noCombatView", {true, true, true, false, true}},
        {"skippedByFilter", {true, true, false, true, true}},
        {"highQuality", {true, true, true, true, false}},
    };
    for (i32 g = 0; g < 5; ++g)
    {
        const Gather& gather = gathers[g];
        RenderFrontEnd::SetQualityLevel(gather.quality);
        Manager.GatherVisibleEntities(gather.editorView, gather.gatherFlags, gather.blockMask);
        const std::vector<std::string> visible = VisibleNames();
        for (const Row& row : rows)
            EXPECT_EQ(Has(visible, row.name), row.expected[g]) << gather.what << ": " << row.name;
        Manager.ClearFrameLists();
    }
    demanding->SetTemplate(nullptr);
}

TEST_F(ScenePasses, AnEntitySpanningFourCellsIsGatheredOnce)
{
    Place("spanning", 30.0f, 30.0f, 6.0f);
    Place("single", 5.0f, 5.0f);
    Manager.GatherVisibleEntities(false, 0, 0);
    EXPECT_EQ(VisibleNames(), (std::vector<std::string>{"single", "spanning"}));
    // Frame lists keep their capacity when cleared.
    Manager.ClearFrameLists();
    EXPECT_TRUE(Manager.GetVisibleEntities().IsEmpty());
    EXPECT_TRUE(Manager.GetLatePassEntities().IsEmpty());
}

// Must show: the main pass's scene-pass rule, late entities set aside, and
// the late passes drawing each in a scene pass of its own.
TEST_F(ScenePasses, MainPassAndLatePasses)
{
    PassEntity* solid = Place("solid", 5.0f, 5.0f);
    PassEntity* empty = Place("empty", 15.0f, 5.0f, 1.0f, false);
    PassEntity* postEffects = Place("post", 25.0f, 5.0f);
    postEffects->RaiseFlag(ENTITYFLAG_POSTFSE, false);
    PassEntity* preEffects = Place("pre", 35.0f, 5.0f);
    preEffects->RaiseFlag(kEntityFlagPreFSE, false);
    PassEntity* both = Place("both", 5.0f, 15.0f);
    both->RaiseFlag(ENTITYFLAG_POSTFSE | kEntityFlagPreFSE, false);
    solid->RaiseFlag(kEntityFlagAnimatedByScene, false);

    RenderFrontEnd::AdvanceFrame();
    const u32 frame = RenderFrontEnd::GetFrameNumber();
    Manager.GatherVisibleEntities(false, 0, 0);
    Manager.AnimateVisibleEntities(0, 2);
    Manager.RenderVisibleEntities(0, kPassFlag2 | kPassFlag4, nullptr);

    // Main pass: a = 0x9000 | 0x2000; only "solid" drew, "empty" drew
    // nothing and is told so after the scene pass.
    const u32 a = kDrawMainPassFlag2 | kDrawPassFlag4;
    ASSERT_EQ(Scene.Submissions.size(), 1u);
    EXPECT_EQ(Scene.Submissions[0].Context, solid->GetRenderingContext());
    EXPECT_EQ(Scene.Submissions[0].Flags, a);
    EXPECT_EQ(Scene.Submissions[0].Pass, 1u);
    EXPECT_FALSE(Scene.PassOpen);
    EXPECT_EQ(Scene.LastPassFlags, a);
    EXPECT_EQ(solid->GetLastDrawnFrame(), frame);
    EXPECT_EQ(
        Log, (std::vector<std::string>{"solid.Animate:4096,4096", "empty.NotRendered:" + std::to_string(a)}));
    EXPECT_EQ(Manager.GetLatePassEntities().Size(), 3);

    // Before the full-screen effects: "pre" only, in a scene pass of its own.
    Manager.RenderLatePass(0, 0, kLatePassMask, kLatePassBeforeEffects);
    ASSERT_EQ(Scene.Submissions.size(), 2u);
    EXPECT_EQ(Scene.Submissions[1].Context, preEffects->GetRenderingContext());
    EXPECT_EQ(Scene.Submissions[1].Pass, 2u);
    EXPECT_EQ(Scene.LastPassFlags, kDrawLateBatchEnd);
    // After them: "post" only; "both" matches neither.
    Manager.RenderLatePass(0, 0, kLatePassMask, kLatePassAfterEffects);
    ASSERT_EQ(Scene.Submissions.size(), 3u);
    EXPECT_EQ(Scene.Submissions[2].Context, postEffects->GetRenderingContext());
    EXPECT_EQ(Scene.Submissions[2].Pass, 3u);

    // A late pass with no entity opens no scene pass.
    Manager.RenderLatePass(0, 0, kLatePassMask, 0);
    EXPECT_EQ(Scene.OpenedPasses, 3u);
    (void)empty;
}

// The animate pass hands each animated entity the pass's draw flags (0x1000
// and 0x2000 added for pass flags 2 and 4), with and without the entity's
// enforced rendering flags; outside a pass only the enforced flags go.
TEST_F(ScenePasses, AnimateReceivesThePassFlagsAndTheEnforcedFlags)
{
    PassEntity* animated = Place("animated", 5.0f, 5.0f);
    animated->RaiseFlag(kEntityFlagAnimatedByScene, false);
    struct Case
    {
        u32 drawFlags;
        u32 passFlags;
        u32 enforced;
        const char* expected;
    };
    const Case cases[] = {
        {0x0, 0, 0x0, "animated.Animate:0,0"},
        {0x0, kPassFlag2, 0x20, "animated.Animate:4128,4096"},
        {0x80000, kPassFlag4, 0x100, "animated.Animate:532736,532480"},
        {0x8, kPassFlag2 | kPassFlag4, 0x1000, "animated.Animate:12296,12296"},
        {0x0, 1, 0x0, "animated.Animate:0,0"},
    };
    Manager.GatherVisibleEntities(false, 0, 0);
    for (const Case& c : cases)
    {
        animated->SetEnforcedRenderingFlags(c.enforced);
        Log.clear();
        Manager.AnimateVisibleEntities(c.drawFlags, c.passFlags);
        EXPECT_EQ(Log, std::vector<std::string>{c.expected}) << c.drawFlags << " " << c.passFlags;
    }
    Log.clear();
    animated->SetEnforcedRenderingFlags(0x120);
    static_cast<Entity*>(animated)->Animate();
    EXPECT_EQ(Log, std::vector<std::string>{"animated.Animate:288,0"});
}

TEST_F(ScenePasses, MainPassOpensNoScenePassOfItsOwnForTheCallersFlags)
{
    Place("solid", 5.0f, 5.0f);
    Manager.GatherVisibleEntities(false, 0, 0);
    for (u32 flags : {0x1u, 0x100000u, 0x200000u})
    {
        Manager.RenderVisibleEntities(flags, 0, nullptr);
        EXPECT_EQ(Scene.OpenedPasses, 0u) << flags;
    }
    Manager.RenderVisibleEntities(0x80000, 0, nullptr);
    EXPECT_EQ(Scene.OpenedPasses, 1u);
    EXPECT_EQ(Scene.Submissions.size(), 4u);
}

TEST_F(ScenePasses, EditorHelpersFollowEachDrawWithTheEnforcedFlags)
{
    PassEntity* solid = Place("solid", 5.0f, 5.0f);
    solid->SetEnforcedRenderingFlags(0x40000000);
    Place("late", 15.0f, 5.0f)->RaiseFlag(kEntityFlagPreFSE, false);
    Manager.GatherVisibleEntities(false, 0, 0);
    Manager.RenderVisibleEntities(kDrawEditorHelpers, 0, nullptr);
    Manager.RenderLatePass(kDrawEditorHelpers, 0, kLatePassMask, kLatePassBeforeEffects);
    EXPECT_EQ(Log, (std::vector<std::string>{"solid.Helpers:" + std::to_string(0x40000008),
                                             "late.Helpers:" + std::to_string(kDrawEditorHelpers)}));
}

// Must show: pointer hits for the rays the game passes.
TEST_F(ScenePasses, PointerHitsReachPickableEntitiesOncePerRay)
{
    PassEntity* pickable = Place("pickable", 20.0f, 20.0f, 2.0f);
    PassEntity* deaf = Place("deaf", 30.0f, 20.0f, 2.0f);
    PassEntity* missed = Place("missed", 20.0f, 40.0f, 2.0f);
    CountingListener listener;
    for (PassEntity* entity : {pickable, deaf, missed})
        entity->SetPickListener(&listener, false);
    pickable->RaiseFlag(kEntityFlagPickable, false);
    missed->RaiseFlag(kEntityFlagPickable, false);
    Manager.GatherVisibleEntities(false, 0, 0);

    // A ray along X at z = 20 passes through "pickable" and "deaf"; only the
    // pickable one is told, once per button.
    PointerRay rays[2];
    rays[0].Button = 0x10000;
    rays[0].Origin = Vector(-50.0f, 0.0f, 20.0f, 1.0f);
    rays[0].Direction = Vector(1.0f, 0.0f, 0.0f, 0.0f);
    rays[1] = rays[0];
    rays[1].Button = 0x10001;
    Manager.NotifyPointerHits(rays, 2);
    EXPECT_EQ(listener.Picked, (std::vector<Entity*>{pickable, pickable}));

    // Pointing away from everything hits nothing.
    listener.Picked.clear();
    rays[0].Direction = Vector(-1.0f, 0.0f, 0.0f, 0.0f);
    Manager.NotifyPointerHits(rays, 1);
    EXPECT_TRUE(listener.Picked.empty());
    for (PassEntity* entity : {pickable, deaf, missed})
        entity->SetPickListener(nullptr, false);
}

TEST(EntityPickListenerOwnership, AnOwnedListenerDiesWithItsEntity)
{
    struct Tracked : EntityPickListener
    {
        explicit Tracked(bool& flag) : Deleted(flag) {}
        ~Tracked() override { Deleted = true; }
        void OnPicked(Entity*) override {}
        bool& Deleted;
    };
    bool ownedDeleted = false;
    bool borrowedDeleted = false;
    Tracked borrowed(borrowedDeleted);
    {
        Entity entity;
        entity.SetPickListener(new Tracked(ownedDeleted), true);
        EXPECT_FALSE(ownedDeleted);
        entity.SetPickListener(&borrowed, false);
        EXPECT_TRUE(ownedDeleted);
    }
    EXPECT_FALSE(borrowedDeleted);
}

TEST_F(ScenePasses, MainPassCountsItsEntitiesOnTheProfiler)
{
    u32 selection[3] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    Profiler& profiler = GetProfiler();
    profiler.SetSelectionMask(selection);
    Place("a", 5.0f, 5.0f);
    Place("b", 15.0f, 5.0f, 1.0f, false);
    Place("c", 25.0f, 5.0f)->RaiseFlag(ENTITYFLAG_POSTFSE, false);
    Manager.GatherVisibleEntities(false, 0, 0);
    const float before = profiler.GetCounterValue(kProfilerCounterMainPass);
    Manager.RenderVisibleEntities(0, 0, nullptr);
    // Every visible entity counts, late ones and ones that drew nothing too.
    EXPECT_FLOAT_EQ(profiler.GetCounterValue(kProfilerCounterMainPass) - before, 3.0f);
    profiler.SetSelectionMask(nullptr);
}

namespace
{
// A context that computes its own extent, as effect contexts do.
class ExtentContext : public EntityRenderingContext
{
public:
    using EntityRenderingContext::EntityRenderingContext;
    bool GetCurrentLocalBounds(BoundingBox4& out, u32, u32) const override
    {
        out = BoundingBox4{Vector(-8.0f, -1.0f, -8.0f, 1.0f), Vector(8.0f, 1.0f, 8.0f, 1.0f)};
        return true;
    }
};

class ExtentEntity : public PassEntity
{
public:
    using PassEntity::PassEntity;
    EntityRenderingContext* CreateRenderingContext() override
    {
        return new ExtentContext(GetReusableId(), this, 0);
    }
};
} // namespace

TEST_F(ScenePasses, DrawingWithTheRefreshFlagAdoptsTheContextsBox)
{
    ExtentEntity* entity = new ExtentEntity("extent", Log, true);
    Placed.push_back(entity);
    entity->RecreateRenderingContext(false);
    Matrix location = Matrix::ONE;
    location.rows[3] = Vector(25.0f, 0.0f, 25.0f, 1.0f);
    entity->SetGlobalLocationMatrix(location);
    // The grid starts at x = -100: 24..26 lies in column 12.
    ASSERT_EQ(entity->GridRects[kGridListRender].MinX, 12);

    // Without the flag the entity keeps its box.
    EXPECT_TRUE(entity->Render(0));
    EXPECT_EQ(entity->GetLocalBounds().max.x, 1.0f);

    // With it the entity adopts the context's box and the grid follows:
    // 17..33 reaches columns 11 to 13.
    EXPECT_TRUE(entity->Render(kDrawRefreshBounds));
    EXPECT_EQ(entity->GetLocalBounds().max.x, 8.0f);
    EXPECT_EQ(entity->GridRects[kGridListRender].MinX, 11);
    EXPECT_EQ(entity->GridRects[kGridListRender].MaxX, 14);
}
