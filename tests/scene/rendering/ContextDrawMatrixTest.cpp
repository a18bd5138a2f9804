// The draw entry points of a scene context on the real render thread: a
// face-camera context turns towards the camera the render thread draws with,
// never towards the main thread's camera, which may already be the next
// frame's (or the UI's).
#include "renderer/VornexRenderer.h"
#include "resources/templates/EntityTemplate.h"
#include "scene/entities/Entity.h"
#include "scene/rendering/EntityRenderingContext.h"
#include "support/RunningRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace contextdrawmatrixtest
{
// Records the matrix every draw is handed (on the render thread; read after
// a waiting flush).
class RecordingContext final : public EntityRenderingContext
{
public:
    explicit RecordingContext(Entity* entity) : EntityRenderingContext(1, entity, kContextCreationNoGrid) {}
    void Draw(const Matrix& world, void* colour, u32 flags, u32 pass) override
    {
        (void)colour;
        (void)flags;
        (void)pass;
        Worlds.push_back(world);
    }
    std::vector<Matrix> Worlds;
};

// The view of a camera at `position` turned by `yawDegrees` about y.
Matrix TurnedView(float yawDegrees, const Vector& position)
{
    Matrix cameraToWorld;
    cameraToWorld.LoadYRotation(yawDegrees);
    cameraToWorld.rows[3] = position;
    Matrix view;
    view.Inverse(cameraToWorld);
    return view;
}
} // namespace contextdrawmatrixtest

using namespace contextdrawmatrixtest;

TEST(ContextDrawMatrix, AFaceCameraContextFacesTheCameraTheRenderThreadDrawsWith)
{
    testsupport::RunningRenderer running;
    std::string why;
    if (!running.Start("vx-context-draw-matrix", 64, 36, why))
        GTEST_SKIP() << why;
    VornexRenderer& renderer = GetVornexRenderer();
    Matrix projection;
    projection.LoadPerspectiveFovLH(60.0f, 16.0f / 9.0f, 0.5f, 100.0f);

    EntityTemplate facing;
    ASSERT_TRUE(facing.SetPropertyFromString("Face camera mode", "1")); // the camera's own axes
    Entity entity;
    entity.SetTemplate(&facing);
    auto* context = new RecordingContext(&entity);
    ASSERT_EQ(context->GetFaceCameraMode(), 1u);

    // The render thread draws with a camera turned by 90 degrees; by the
    // time it draws, the main thread has moved on to an unturned camera.
    const Matrix drawnView = TurnedView(90.0f, Vector(0.0f, 2.0f, -10.0f, 1.0f));
    renderer.SetCameraMatrices(drawnView, projection, Matrix::ONE);
    renderer.GatherRenderingContext(context, kSceneFlagGBuffer);
    renderer.SetCameraMatrices(TurnedView(0.0f, Vector(5.0f, 0.0f, 0.0f, 1.0f)), projection, Matrix::ONE);
    renderer.FlushTasks(true);

    ASSERT_EQ(context->Worlds.size(), 1u);
    Matrix cameraToWorld;
    cameraToWorld.Inverse(drawnView);
    for (int axis = 0; axis < 3; ++axis)
    {
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(context->Worlds[0].rows[axis][i], cameraToWorld.rows[axis][i], 1e-5f)
                << "axis " << axis << " component " << i;
    }
    EXPECT_EQ(context->Worlds[0].rows[3], entity.GetGlobalLocationMatrix().rows[3]) << "the position stays";

    context->Destroy();
    renderer.FlushTasks(true);
    entity.SetTemplate(nullptr);
}
