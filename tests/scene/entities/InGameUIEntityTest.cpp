// An in-world UI entity: where its canvas lands in the entity's local space,
// when SetUIElement rebuilds the context and releases a tree, and that a
// tree released behind the entity's back is never drawn again.
#include "scene/InGameUIEntity.h"
#include "core/weak/SafePointer.h"
#include "reflection/ClassFactory.h"
#include "reflection/RTTIClass.h"
#include "rendercore/RenderTaskStream.h"
#include "scene/UIRecipeEntity.h"
#include "scene/loading/SceneTemplateKinds.h"
#include "scene/rendering/InGameUIEntityRenderingContext.h"
#include "scene/templates/InGameUITemplate.h"
#include "support/RecordingSceneObserver.h"
#include "ui/UIElement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace
{
constexpr u32 kDrawsUI = InGameUIEntity::kRenderStateDrawsUI;

Vector Point(float x, float y, float z)
{
    return Vector(x, y, z, 1.0f);
}

void ExpectNearXYZ(const Vector& actual, const Vector& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// The world point of local (x, y, z) under `world` (rows X, Y, Z, O).
Vector WorldOf(const Matrix& world, const Vector& local)
{
    return world[3] + world[0] * local.x + world[1] * local.y + world[2] * local.z;
}

// Turned 30 degrees about y, scaled by 3 and moved: the canvas must follow.
Matrix PlacedEntity()
{
    Matrix scale;
    scale.LoadScale(3.0f);
    Matrix turn;
    turn.LoadYRotation(30.0f);
    Matrix move;
    move.LoadTranslation(5.0f, -2.0f, 7.0f);
    Matrix world;
    world.Mul(turn, scale);
    world.Mul(move, world);
    return world;
}

// Runs `work` on the render thread, in posting order, and waits for it.
void OnRenderThread(const std::function<void()>& work)
{
    RenderTaskStream::BeginDeferredCall([](u32, RenderTaskReader& reader)
                                        { (*reader.ReadPointer<const std::function<void()>>())(); },
                                        0, RenderTaskWriter::kPointerBytes)
        .WritePointer(&work);
    RenderTaskStream::FlushTasks(true);
}

TEST(InGameUICanvasTest, CanvasPointsLandOnTheEntitysLocalSquare)
{
    struct Case
    {
        Vector size;
        Vector canvas;
        Vector local;
    };
    const Case cases[] = {
        {Vector(200.0f, 100.0f, 1.0f, 1.0f), Point(100.0f, 50.0f, 0.0f), Point(0.0f, 1.0f, 0.0f)},
        {Vector(200.0f, 100.0f, 1.0f, 1.0f), Point(0.0f, 0.0f, 0.0f), Point(-1.0f, 1.0f, 1.0f)},
        {Vector(200.0f, 100.0f, 1.0f, 1.0f), Point(200.0f, 100.0f, 0.0f), Point(1.0f, 1.0f, -1.0f)},
        {Vector(200.0f, 100.0f, 1.0f, 1.0f), Point(200.0f, 0.0f, 1.0f), Point(1.0f, -1.0f, 1.0f)},
        {Vector(640.0f, 360.0f, 10.0f, 1.0f), Point(160.0f, 270.0f, 5.0f), Point(-0.5f, 0.0f, -0.5f)},
        // A flat canvas (depth 0) still places its points: no infinity
        // turns them into NaN.
        {Vector(100.0f, 50.0f, 0.0f, 0.0f), Point(25.0f, 25.0f, 0.0f), Point(-0.5f, 1.0f, 0.0f)},
    };
    const Matrix worlds[] = {Matrix::ONE, PlacedEntity()};
    for (const Case& c : cases)
    {
        for (const Matrix& world : worlds)
        {
            SCOPED_TRACE(testing::Message()
                         << "size " << c.size.x << " x " << c.size.y << " x " << c.size.z << ", point "
                         << c.canvas.x << ", " << c.canvas.y << ", " << c.canvas.z);
            const Matrix canvas = InGameUIEntityRenderingContext::CanvasMatrix(
                world, InGameUIEntityRenderingContext::CanvasScaleOf(c.size));
            Vector placed = c.canvas;
            placed.Transform3D(canvas);
            ASSERT_TRUE(std::isfinite(placed.x) && std::isfinite(placed.y) && std::isfinite(placed.z));
            ExpectNearXYZ(placed, WorldOf(world, c.local));
        }
    }
}

class InGameUIEntityTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_panel.SetPropertyFromString("Size", "200 100 1 1"));
        m_entity = std::make_unique<InGameUIEntity>();
        m_entity->SetTemplate(&m_panel);
    }
    void TearDown() override
    {
        m_entity.reset();
        RenderTaskStream::FlushTasks(true);
    }

    // A root with one child, so that releasing the tree can be seen on both.
    static UIElement* MakeTree()
    {
        auto* root = new UIElement;
        root->AddChild(new UIElement);
        return root;
    }
    InGameUIEntityRenderingContext* Context() const
    {
        return static_cast<InGameUIEntityRenderingContext*>(m_entity->GetRenderingContext());
    }
    bool DrawsUI() const { return (m_entity->GetEnforcedRenderingFlags() & kDrawsUI) != 0; }

    InGameUITemplate m_panel;
    std::unique_ptr<InGameUIEntity> m_entity;
    testsupport::RecordingSceneObserver m_scene;
};

TEST_F(InGameUIEntityTest, SetUIElementRebuildsOnlyOnAChangeAndReleasesTheReplacedTree)
{
    UIElement* first = MakeTree();
    SafePointer<UIElement> firstRoot(first);
    SafePointer<UIElement> firstChild(first->GetFirstChild());
    m_entity->SetUIElement(first, 0.0f, 0.0f);
    InGameUIEntityRenderingContext* context = Context();
    ASSERT_NE(context, nullptr);
    EXPECT_TRUE(DrawsUI());
    EXPECT_EQ(context->GetElement(), first);
    EXPECT_EQ(context->GetCanvasScale(), Vector(0.01f, -0.02f, -2.0f, 1.0f)) << "from the template's Size";

    m_entity->SetUIElement(first, 0.0f, 0.0f);
    EXPECT_EQ(Context(), context) << "the same tree and edges keep the context";
    EXPECT_NE(firstRoot.Get(), nullptr);

    // New edges for the same tree: a new context, and the tree stays.
    m_entity->SetUIElement(first, 4.0f, 6.0f);
    ASSERT_NE(Context(), nullptr);
    EXPECT_EQ(Context()->GetEdgeX(), 4.0f);
    EXPECT_EQ(Context()->GetEdgeY(), 6.0f);
    EXPECT_EQ(firstRoot.Get(), first) << "new edges never release the tree they are for";

    UIElement* second = MakeTree();
    m_entity->SetUIElement(second, 4.0f, 6.0f);
    EXPECT_EQ(firstRoot.Get(), nullptr) << "the replaced tree is released";
    EXPECT_EQ(firstChild.Get(), nullptr) << "with its whole subtree";
    ASSERT_NE(Context(), nullptr);
    EXPECT_EQ(Context()->GetElement(), second);

    m_entity->SetUIElement(nullptr, 0.0f, 0.0f);
    EXPECT_EQ(Context(), nullptr);
    EXPECT_FALSE(DrawsUI());
    EXPECT_EQ(m_entity->GetUIElement(), nullptr);

    // An element whose release has run is not taken up again.
    UIElement* gone = new UIElement;
    gone->Release();
    m_entity->SetUIElement(gone, 0.0f, 0.0f);
    EXPECT_EQ(m_entity->GetUIElement(), nullptr);
    EXPECT_EQ(Context(), nullptr);
}

TEST_F(InGameUIEntityTest, DestroyingTheEntityReleasesItsTree)
{
    UIElement* tree = MakeTree();
    SafePointer<UIElement> watch(tree->GetFirstChild());
    m_entity->SetUIElement(tree, 0.0f, 0.0f);
    m_entity.reset();
    EXPECT_EQ(watch.Get(), nullptr);
}

// A tree released without the entity (a script's Release, or a queued delete
// handed over to the main thread) is never drawn: the entity drops the
// context when it is next asked to draw, before anything is handed to the
// renderer.
TEST_F(InGameUIEntityTest, AReleasedTreeMakesTheEntityDropItsContextBeforeTheNextDraw)
{
    enum class Release
    {
        ByScript,
        ByQueuedDelete
    };
    for (const Release how : {Release::ByScript, Release::ByQueuedDelete})
    {
        SCOPED_TRACE(how == Release::ByScript ? "script release" : "queued delete");
        UIElement* tree = MakeTree();
        m_entity->SetUIElement(tree, 0.0f, 0.0f);
        m_scene.Clear();
        ASSERT_TRUE(m_entity->Render(0));
        ASSERT_EQ(m_scene.Submissions.size(), 1u);
        EXPECT_EQ(m_scene.Submissions[0].Context, Context());
        EXPECT_NE(m_scene.Submissions[0].Flags & kDrawsUI, 0u);

        if (how == Release::ByScript)
            tree->Release();
        else
        {
            // The render side reaches the delete and hands the tree over; the
            // main thread takes it (and releases it) before the frame's scene
            // task.
            OnRenderThread(
                [tree]
                {
                    tree->_PendDeletion();
                    UIElement::_PopPendingRelease();
                });
            UIElement::_TakePendingRelease();
        }
        m_scene.Clear();
        EXPECT_FALSE(m_entity->Render(0));
        EXPECT_TRUE(m_scene.Submissions.empty()) << "nothing handed to the renderer";
        EXPECT_EQ(Context(), nullptr);
        EXPECT_FALSE(DrawsUI());
        RenderTaskStream::FlushTasks(true);
    }
}

TEST(UIRecipeEntityTest, IsMadeByClassNameAsAPlainEntity)
{
    LinkSceneTemplateKinds();
    std::unique_ptr<RTTIPolyBaseClass> made(ClassFactory::Create("UIRecipeEntity"));
    auto* entity = dynamic_cast<UIRecipeEntity*>(made.get());
    ASSERT_NE(entity, nullptr);
    EXPECT_STREQ(entity->GetRTTIClass()->GetBaseClass()->GetClassName(), "Entity");
    EXPECT_EQ(entity->GetRTTIClass()->GetProperties().Size(), 0);
    EXPECT_EQ(entity->CreateRenderingContext(), nullptr) << "it draws nothing by itself";
}
} // namespace
