#include "RenderThreadScene.h"

#include "scene/entities/Entity.h"

#include <memory>
#include <vector>

using namespace rendertest;

namespace
{
class RenderingContextGrid : public RenderThreadTest
{
protected:
    void TearDown() override
    {
        for (EntityRenderingContext* context : m_contexts)
            context->Destroy();
        Sync();
        RenderThreadTest::TearDown();
    }
    ProbeContext* Place(float x, float z, float halfSize, u32 flags = 0)
    {
        ProbeContext* context = new ProbeContext(static_cast<u32>(m_contexts.size()), flags);
        m_contexts.push_back(context);
        Move(context, x, z, halfSize);
        return context;
    }
    static void Move(EntityRenderingContext* context, float x, float z, float halfSize)
    {
        const BoundingBox4 box{Vector(-halfSize, -1.0f, -halfSize, 1.0f),
                               Vector(halfSize, 1.0f, halfSize, 1.0f)};
        context->PostSetLocation(At(x, z), Matrix::ONE, false, box);
        Sync();
    }
    static void ExpectRect(const EntityRenderingContext* context, i32 x0, i32 z0, i32 x1, i32 z1)
    {
        const i32* rect = context->GetGridRect();
        EXPECT_EQ(rect[0], x0);
        EXPECT_EQ(rect[1], z0);
        EXPECT_EQ(rect[2], x1);
        EXPECT_EQ(rect[3], z1);
    }

private:
    std::vector<EntityRenderingContext*> m_contexts;
};
} // namespace

// Must show: grid cells after moves.
TEST_F(RenderingContextGrid, MovesTouchOnlyTheCellsThatEnterOrLeave)
{
    ProbeContext* context = Place(25.0f, 25.0f, 3.0f); // 22..28: cell 2
    EXPECT_EQ(CellsOf(context), Rect(2, 2, 3, 3));
    ExpectRect(context, 2, 2, 3, 3);

    // Within the same cell: nothing changes.
    Move(context, 26.0f, 24.0f, 3.0f);
    EXPECT_EQ(CellsOf(context), Rect(2, 2, 3, 3));

    // Growing across a border: 18..32 covers cells 1 to 3 on both axes.
    Move(context, 25.0f, 25.0f, 7.0f);
    EXPECT_EQ(CellsOf(context), Rect(1, 1, 4, 4));
    ExpectRect(context, 1, 1, 4, 4);

    // One cell along X: column 1 is left, column 4 entered.
    Move(context, 35.0f, 25.0f, 7.0f);
    EXPECT_EQ(CellsOf(context), Rect(2, 1, 5, 4));

    // A point on a border lies in the cell above it only.
    Move(context, 60.0f, 60.0f, 0.0f);
    EXPECT_EQ(CellsOf(context), Rect(6, 6, 7, 7));
}

TEST_F(RenderingContextGrid, ContextsOutsideTheGridOrKeptOutOfItHaveNoEntries)
{
    ProbeContext* outside = Place(-50.0f, 150.0f, 2.0f);
    EXPECT_TRUE(CellsOf(outside).empty());
    // Clamped: columns end at 0, rows start at the row count.
    ExpectRect(outside, 0, 10, 0, 10);

    ProbeContext* kept = Place(50.0f, 50.0f, 2.0f, kContextCreationNoGrid);
    EXPECT_TRUE(CellsOf(kept).empty());
    ExpectRect(kept, -1, -1, -1, -1);
    EXPECT_EQ(kept->GridUpdates.load(), 0);

    // Spanning the whole grid clamps to it.
    ProbeContext* huge = Place(50.0f, 50.0f, 500.0f);
    EXPECT_EQ(CellsOf(huge), Rect(0, 0, 10, 10));
}

TEST_F(RenderingContextGrid, ACellKeepsItsEntriesSortedAndLosesOnlyTheOneThatLeaves)
{
    std::vector<ProbeContext*> contexts;
    for (i32 i = 0; i < 6; ++i)
        contexts.push_back(Place(55.0f, 55.0f, 1.0f));
    Dynarray<ShadowCasterEntry>& cell = GetVornexRenderer().GetShadowCasterGrid().GetCell(5, 5).Casters;
    ASSERT_EQ(cell.Size(), 6);
    (void)CellsOf(contexts[0]); // checks the order

    Move(contexts[3], 75.0f, 55.0f, 1.0f);
    ASSERT_EQ(cell.Size(), 5);
    for (i32 i = 0; i < 6; ++i)
        EXPECT_EQ(ShadowCasterGridCell::Contains(cell, contexts[i]), i != 3) << i;
    EXPECT_EQ(CellsOf(contexts[3]), Rect(7, 5, 8, 6));
    for (const ShadowCasterEntry& entry : cell)
        EXPECT_EQ(entry.CasterId, static_cast<const ProbeContext*>(entry.Context)->GetEntityId());
}

// Construction copies the entity's drawing state.
TEST(RenderingContextConstruction, CopiesTheEntityState)
{
    struct Case
    {
        const char* pass;
        u32 expected;
    };
    const Case cases[] = {{"0", 1}, {"1", 2}, {"2", 3}, {"3", 4}, {"7", 1}};
    for (const Case& c : cases)
    {
        Entity entity;
        ASSERT_TRUE(entity.SetPropertyFromString("Rendering pass", c.pass));
        EntityRenderingContext context(5, &entity, 0);
        EXPECT_EQ(context.GetRenderingPass(), c.expected) << c.pass;
    }

    Entity entity;
    Matrix place = At(12.0f, 34.0f);
    entity.SetGlobalLocationMatrix(place);
    entity.SetLayer(7);
    entity.SetFlags(ENTITYFLAG_DISABLE_UPDATE);
    entity.SetEnforcedRenderingFlags(kEnforcedRenderingMirrored);
    EntityRenderingContext context(42, &entity, kContextCreationDrawVariant2);
    EXPECT_EQ(context.GetWorldMatrix(), place);
    EXPECT_EQ(context.GetInverseWorldMatrix().rows[3], Vector(-12.0f, 0.0f, -34.0f, 1.0f));
    EXPECT_EQ(context.GetLocalBounds(), entity.GetLocalBounds());
    EXPECT_EQ(context.GetLayer(), 7);
    EXPECT_TRUE(context.IsHidden());
    EXPECT_TRUE(context.IsMirrored());
    EXPECT_EQ(context.GetDrawVariant(), 2u);
    EXPECT_EQ(context.GetEntityId(), 42u);
    EXPECT_EQ(context.GetRandomId(), entity.GetRandomId());
    const i32* rect = context.GetGridRect();
    EXPECT_EQ(rect[0], -1);
    EXPECT_EQ(rect[3], -1);

    EntityRenderingContext bare(1, nullptr, 0);
    EXPECT_EQ(bare.GetLocalBounds(), BoundingBox4::UNITCUBE3D);
    EXPECT_EQ(bare.GetRenderingPass(), 1u);
    EXPECT_EQ(bare.GetLayer(), 0);
    EXPECT_FALSE(bare.IsHidden());
    EXPECT_EQ(bare.GetWireframeColor(), Vector(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_LE(bare.GetRandomId(), 32767u);
    EXPECT_EQ(bare.GetDrawVariant(), 0u);
}

namespace
{
// An entity whose rendering context reports where it was deleted.
class ContextEntity : public Entity
{
public:
    explicit ContextEntity(std::atomic<int>& deleted) : m_deleted(deleted) {}
    EntityRenderingContext* CreateRenderingContext() override
    {
        return new ProbeContext(GetReusableId(), 0, &m_deleted);
    }

private:
    std::atomic<int>& m_deleted;
};
} // namespace

// The entity keeps its context in step through commands only: placement,
// layer and visibility arrive on the render thread, and the context dies
// there after the entity.
TEST_F(RenderingContextGrid, EntityChangesReachItsContextOnTheRenderThread)
{
    std::atomic<int> deleted{0};
    {
        ContextEntity entity(deleted);
        entity.RecreateRenderingContext(true);
        const auto* context = static_cast<const ProbeContext*>(entity.GetRenderingContext());
        ASSERT_NE(context, nullptr);

        entity.SetGlobalLocationMatrix(At(25.0f, 25.0f));
        entity.SetLayer(5);
        entity.RaiseFlag(ENTITYFLAG_HIDDEN, false);
        Sync();
        EXPECT_EQ(CellsOf(context), Rect(2, 2, 3, 3));
        EXPECT_EQ(context->GetWorldMatrix(), At(25.0f, 25.0f));
        EXPECT_EQ(context->GetLayer(), 5);
        EXPECT_TRUE(context->IsHidden());
        EXPECT_EQ(context->OffThreadUpdates.load(), 0);

        entity.SetGlobalLocationMatrix(At(45.0f, 25.0f));
        entity.ClearFlag(ENTITYFLAG_HIDDEN, false);
        Sync();
        EXPECT_EQ(CellsOf(context), Rect(4, 2, 5, 3));
        EXPECT_FALSE(context->IsHidden());
        EXPECT_EQ(deleted.load(), 0);
    }
    Sync();
    EXPECT_EQ(deleted.load(), 1);
}
