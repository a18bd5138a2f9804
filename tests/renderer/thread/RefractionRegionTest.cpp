// The screen rectangle a refracting object copies from behind itself.
#include "renderer/thread/RefractionRegion.h"

#include <gtest/gtest.h>

namespace
{
// A camera at the origin looking down +z, 90 degrees wide, square.
Matrix CameraViewProjection()
{
    Matrix projection;
    projection.LoadPerspectiveFovLH(90.0f, 1.0f, 1.0f, 100.0f);
    return projection; // the view is the identity
}

Matrix At(float x, float y, float z)
{
    Matrix m;
    m.LoadTranslation(x, y, z);
    return m;
}

TEST(RefractionRegion, ABoxInsideTheScreenCopiesItsBoundsAndAMargin)
{
    // A unit box 10 ahead, centred: x and y from -0.5 to 0.5 at depth 10 to
    // 11, the front face the larger, 1/20 of the half-screen each way.
    const BoundingBox4 box{Vector(-0.5f, -0.5f, 0.0f, 1), Vector(0.5f, 0.5f, 1.0f, 1)};
    const RefractionRect rect = ComputeRefractionRect(box, At(0, 0, 10), CameraViewProjection(), 400, 200);
    // u from 0.5 -/+ 0.025, widened by 0.01: 0.465..0.535 of 400 pixels,
    // then 10 more; v likewise over 200.
    EXPECT_EQ(rect, (RefractionRect{186 - 10, 93 - 10, 214 + 10, 107 + 10}))
        << rect.left << " " << rect.top << " " << rect.right << " " << rect.bottom;

    // Above the centre of the screen is the upper half of the rectangle.
    const RefractionRect up = ComputeRefractionRect(box, At(0, 5, 10), CameraViewProjection(), 400, 200);
    EXPECT_LT(up.bottom, 100);
    EXPECT_EQ(up.left, rect.left);
}

TEST(RefractionRegion, ABoxPartlyBehindTheCameraCopiesTheWholeScreen)
{
    const BoundingBox4 box{Vector(-1, -1, -1, 1), Vector(1, 1, 1, 1)};
    const RefractionRect rect = ComputeRefractionRect(box, At(0, 0, 0.5f), CameraViewProjection(), 400, 200);
    EXPECT_EQ(rect, (RefractionRect{-10, -10, 410, 210}));
}
} // namespace
