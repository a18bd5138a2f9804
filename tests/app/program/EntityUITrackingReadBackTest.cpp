// Read back through the renderer: a UI element tracking a scene entity that
// moves is drawn where the entity projects onto the canvas.
#include "rendercore/RenderTaskStream.h"
#include "renderer/screen/ScreenDrawingFixture.h"
#include "scene/entities/Entity.h"
#include "support/image/RgbaImage.h"
#include "ui/UIReferenceSize.h"
#include "ui/UIScreen.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Draws a UI screen and reads the picture back with one canvas unit to a pixel. That mapping needs
// the global UI reference size changed, so the old size is kept for the length of a test.
class EntityUITrackingReadBackTest : public ScreenDrawingTest
{
protected:
    void SetUp() override
    {
        m_savedWidth = UIReferenceSize::Width;
        m_savedHeight = UIReferenceSize::Height;
        // The canvas is the back buffer: one unit a pixel.
        UIReferenceSize::Width = static_cast<float>(kWidth);
        UIReferenceSize::Height = static_cast<float>(kHeight);
        ScreenDrawingTest::SetUp();
    }
    void TearDown() override
    {
        // The base fixture is taken down first, the reverse of SetUp, and later tests then get
        // back the reference size that was in force before.
        ScreenDrawingTest::TearDown();
        UIReferenceSize::Width = m_savedWidth;
        UIReferenceSize::Height = m_savedHeight;
    }

    // One frame of the screen with the game camera (view, projection): the
    // tracked positions and the frame state are posted as the screen's frame
    // posts them, then the tree is drawn inside the fixture's frame.
    void DrawScreen(UIScreen& screen, const Matrix& view, const Matrix& projection,
                    testsupport::RgbaImage& picture)
    {
        Matrix canvasView;
        Matrix perspective;
        Matrix orthographic;
        Matrix snap;
        float width = 0.0f;
        float height = 0.0f;
        float fitX = 1.0f;
        float fitY = 1.0f;
        // ASSERT_TRUE needs a function that returns void, hence the picture handed back through a
        // parameter.
        ASSERT_TRUE(screen.ComputeProjection(kWidth, kHeight, canvasView, perspective, orthographic, snap,
                                             width, height, fitX, fitY));
        screen._PostFrameState(perspective, orthographic, Time(), Time(), width, height, fitX, fitY,
                               Vector(0.5f, 0.5f, 0.0f, 1.0f));
        screen.UpdateEntityTracking(view, projection);
        RenderTaskStream::FlushTasks(true);
        DrawFrame(
            [&]
            {
                // The canvas camera draws the tree; the game camera passed in serves only to place
                // the tracked elements.
                Renderer()._SetCameraMatrices(canvasView, perspective, snap);
                screen._DrawFrame();
            },
            &picture);
    }

private:
    float m_savedWidth = 0.0f;
    float m_savedHeight = 0.0f;
};

TEST_F(EntityUITrackingReadBackTest, ATrackedElementFollowsAMovingEntity)
{
    UIScreen* screen = new UIScreen;
    auto* marker = new UIElement;
    screen->AddChild(marker);
    marker->SetSize(16.0f, 16.0f);
    marker->SetLinearColor(1.0f, 0.0f, 0.0f, 1.0f);
    auto entity = std::make_unique<Entity>();
    // The screen gets a plain pointer and the test keeps ownership, so the entity is kept alive
    // until the screen is released. Anchored at its centre, the 16 x 16 marker reaches 8 pixels to
    // each side of the projected point, so cutting the coordinates to whole pixels below still
    // samples inside it.
    screen->EnableEntityTracking(marker, entity.get(), UIScreen::kTrackAnchorInCenter,
                                 Vector(0.0f, 0.0f, 0.0f, 0.0f), 1.0f);

    Matrix view;
    view.LoadLookAtLH(Vector(0.0f, 0.0f, -10.0f, 1.0f), Vector(0.0f, 0.0f, 0.0f, 1.0f),
                      Vector(0.0f, 1.0f, 0.0f, 0.0f));
    Matrix projection;
    projection.LoadPerspectiveFovLH(60.0f, static_cast<float>(kWidth) / kHeight, 1.0f, 100.0f);

    const Vector places[] = {Vector(-3.0f, 1.0f, 0.0f, 1.0f), Vector(2.5f, -1.5f, 0.0f, 1.0f)};
    // A negative x means no earlier place, so the first pass skips the check for a leftover
    // marker.
    Vector previous(-1.0f, -1.0f, 0.0f, 0.0f);
    for (const Vector& place : places)
    {
        entity->SetGlobalPosition(place);
        testsupport::RgbaImage picture(kWidth, kHeight);
        DrawScreen(*screen, view, projection, picture);
        Vector expected;
        ASSERT_TRUE(screen->WorldToCanvas(place, kWidth, kHeight, view, projection, expected));
        const u8* at = picture.At(static_cast<u32>(expected.x), static_cast<u32>(expected.y));
        EXPECT_GT(at[0], 200) << "the marker over the entity at " << expected.x << ", " << expected.y;
        EXPECT_LT(at[1], 40);
        if (previous.x >= 0.0f)
        {
            const u8* before = picture.At(static_cast<u32>(previous.x), static_cast<u32>(previous.y));
            EXPECT_LT(before[0], 40) << "nothing left where the entity was";
        }
        previous = expected;
    }
    // The entity is still alive here, and the flush runs the queued render work before the fixture
    // is taken down.
    screen->Release();
    RenderTaskStream::FlushTasks(true);
}
} // namespace
