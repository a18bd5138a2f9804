// Read back through the renderer: a UI panel hung on an in-world UI entity
// is drawn by the entity's rendering context where the entity's placement
// (moved, turned, scaled) puts the canvas, tested against the depth already
// in the frame unless the draw flags switch the depth test off.
#include "rendercore/RenderTaskStream.h"
#include "renderer/screen/ScreenDrawingFixture.h"
#include "scene/InGameUIEntity.h"
#include "scene/rendering/InGameUIEntityRenderingContext.h"
#include "scene/templates/InGameUITemplate.h"
#include "support/image/RgbaImage.h"
#include "ui/UIElement.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// The canvas is 200 x 100 UI units; the red panel covers its middle,
// (50, 25) to (150, 75).
constexpr float kPanelLeft = 50.0f;
constexpr float kPanelTop = 25.0f;
constexpr float kPanelWidth = 100.0f;
constexpr float kPanelHeight = 50.0f;

// A screen pixel and the depth (0 near, 1 far) the camera gives a point.
struct Projected
{
    u32 x;
    u32 y;
    float depth;
};

class InGameUIReadBackTest : public ScreenDrawingTest
{
protected:
    void SetUp() override
    {
        ScreenDrawingTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_view.LoadLookAtLH(Vector(0.0f, 0.0f, -10.0f, 1.0f), Vector(0.0f, 0.0f, 0.0f, 1.0f),
                            Vector(0.0f, 1.0f, 0.0f, 0.0f));
        m_projection.LoadPerspectiveFovLH(60.0f, static_cast<float>(kWidth) / kHeight, 1.0f, 100.0f);
        ASSERT_TRUE(m_template.SetPropertyFromString("Size", "200 100 1 1"));
        m_entity = std::make_unique<InGameUIEntity>();
        m_entity->SetTemplate(&m_template);
        auto* panel = new UIElement;
        panel->SetPosition(kPanelLeft, kPanelTop);
        panel->SetSize(kPanelWidth, kPanelHeight);
        panel->SetLinearColor(1.0f, 0.0f, 0.0f, 1.0f);
        m_entity->SetUIElement(panel, 0.0f, 0.0f);
    }
    void TearDown() override
    {
        m_entity.reset();
        RenderTaskStream::FlushTasks(true);
        ScreenDrawingTest::TearDown();
    }

    // Places the entity, then draws one frame: the depth buffer cleared to
    // `depth`, the game camera installed and the entity's context drawn as
    // the entity drawing draws it, with `drawFlags`.
    void DrawEntity(const Matrix& world, float depth, u32 drawFlags, testsupport::RgbaImage& picture)
    {
        m_entity->SetGlobalLocationMatrix(world);
        RenderTaskStream::FlushTasks(true);
        auto* context = static_cast<InGameUIEntityRenderingContext*>(m_entity->GetRenderingContext());
        ASSERT_NE(context, nullptr);
        DrawFrame(
            [&]
            {
                GLboolean depthMask = GL_TRUE;
                glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
                glDepthMask(GL_TRUE);
                glClearDepth(depth);
                glClear(GL_DEPTH_BUFFER_BIT);
                glDepthMask(depthMask);
                Renderer()._SetCameraMatrices(m_view, m_projection, Matrix::ONE);
                context->_Render(Vector(1.0f, 1.0f, 1.0f, 1.0f), drawFlags, 0);
            },
            &picture);
    }

    // Where the camera shows canvas point (u, v) of the entity at `world`,
    // worked out from the canvas's place on the entity's local square.
    Projected Project(const Matrix& world, float u, float v) const
    {
        const float x = 2.0f * u / 200.0f - 1.0f;
        const float z = 1.0f - 2.0f * v / 100.0f;
        Vector point = world[3] + world[0] * x + world[1] + world[2] * z;
        point.w = 1.0f;
        Matrix viewProjection;
        viewProjection.Mul(m_projection, m_view);
        point.TransformHomogen(viewProjection);
        return Projected{static_cast<u32>((point.x + 1.0f) * 0.5f * kWidth),
                         static_cast<u32>((1.0f - point.y) * 0.5f * kHeight), point.z};
    }

    Matrix m_view;
    Matrix m_projection;
    InGameUITemplate m_template;
    std::unique_ptr<InGameUIEntity> m_entity;
};

// The entity's local y axis points at the camera and its z axis up, so the
// canvas faces the camera upright; then scaled and turned about the
// vertical.
Matrix FacingCamera(float scale, float turnDegrees, const Vector& position)
{
    Matrix facing = Matrix::ONE;
    facing.Set(Vector(scale, 0.0f, 0.0f, 0.0f), Vector(0.0f, 0.0f, -scale, 0.0f),
               Vector(0.0f, scale, 0.0f, 0.0f), Vector(0.0f, 0.0f, 0.0f, 1.0f));
    Matrix turn;
    turn.LoadYRotation(turnDegrees);
    Matrix move;
    move.LoadTranslation(position.x, position.y, position.z);
    Matrix world;
    world.Mul(turn, facing);
    world.Mul(move, world);
    return world;
}

bool IsRed(const testsupport::RgbaImage& picture, const Projected& at)
{
    const u8* pixel = picture.At(at.x, at.y);
    return pixel[0] > 200 && pixel[1] < 40 && pixel[2] < 40;
}

bool IsBlack(const testsupport::RgbaImage& picture, const Projected& at)
{
    const u8* pixel = picture.At(at.x, at.y);
    return pixel[0] < 40 && pixel[1] < 40 && pixel[2] < 40;
}

TEST_F(InGameUIReadBackTest, ThePanelFollowsTheEntityAndIsDepthTestedUnlessTheFlagSaysNot)
{
    struct Case
    {
        const char* name;
        Matrix world;
        // Depth cleared to that of the canvas centre (else to 1, the far end).
        bool depthAtCentre;
        u32 drawFlags;
    };
    const Case cases[] = {
        {"scaled and moved", FacingCamera(2.0f, 0.0f, Vector(-1.0f, 0.5f, 0.0f, 1.0f)), false, 0},
        {"turned, depth tested", FacingCamera(2.5f, 40.0f, Vector(0.5f, -0.5f, 1.0f, 1.0f)), true, 0},
        {"turned, no depth test", FacingCamera(2.5f, 40.0f, Vector(0.5f, -0.5f, 1.0f, 1.0f)), true,
         InGameUIEntityRenderingContext::kDrawFlagNoDepthTest},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Projected centre = Project(c.world, 100.0f, 50.0f);
        testsupport::RgbaImage picture(kWidth, kHeight);
        DrawEntity(c.world, c.depthAtCentre ? centre.depth : 1.0f, c.drawFlags, picture);
        if (HasFatalFailure())
            return;

        // Inside the panel near its left and right edges: drawn unless the
        // depth test is on and the point lies behind the depth in the frame.
        const bool depthTested = (c.drawFlags & InGameUIEntityRenderingContext::kDrawFlagNoDepthTest) == 0;
        const float clearedDepth = c.depthAtCentre ? centre.depth : 1.0f;
        for (const float u : {60.0f, 140.0f})
        {
            for (const float v : {30.0f, 70.0f})
            {
                const Projected at = Project(c.world, u, v);
                const bool shown = !depthTested || at.depth <= clearedDepth;
                EXPECT_EQ(IsRed(picture, at), shown) << "canvas " << u << ", " << v << " at pixel " << at.x
                                                     << ", " << at.y << " depth " << at.depth;
                if (!shown)
                {
                    EXPECT_TRUE(IsBlack(picture, at));
                }
            }
        }
        // The canvas outside the panel draws nothing.
        for (const float u : {20.0f, 180.0f})
            EXPECT_TRUE(IsBlack(picture, Project(c.world, u, 50.0f))) << "canvas " << u << ", 50";
    }
}
} // namespace
