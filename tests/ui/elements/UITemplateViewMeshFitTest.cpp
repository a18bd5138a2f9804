// Where a template view puts a mesh: its box's bounding sphere fitted into
// the view's rectangle whatever the content matrix turns, up turned to the
// UI's downward y, and nothing before the canvas plane; degenerate boxes
// and views give the zero matrix.
#include "ui/elements/UITemplateView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace uitemplateviewmeshfit
{
Vector Place(const Matrix& m, float x, float y, float z)
{
    Vector p(x, y, z, 1.0f);
    p.Transform(m);
    return p;
}

TEST(UITemplateViewMeshFit, TheBoxesSphereFitsTheRectangleWhateverTheContentTurns)
{
    // The sample barrel's box in a 200 x 100 view: the sphere's radius
    // (half the box's diagonal, 0.6185) becomes half the smaller side.
    const Vector low(-0.3f, 0.0f, -0.3f, 1.0f);
    const Vector high(0.3f, 0.9f, 0.3f, 1.0f);
    const Vector size(200.0f, 100.0f, 0.0f, 0.0f);
    const float radius = 0.5f * std::sqrt(0.36f + 0.81f + 0.36f);
    const float scale = 50.0f / radius;
    Matrix turned;
    turned.LoadYRotation(30.0f);
    Matrix tilted;
    tilted.LoadXRotation(70.0f);
    tilted.Mul(turned, tilted);
    const Matrix* const contents[] = {&Matrix::ONE, &turned, &tilted};
    for (const Matrix* content : contents)
    {
        const Matrix fit = UITemplateView::MeshContentMatrix(*content, low, high, size);
        // The box's centre: the rectangle's centre, one radius behind the
        // canvas plane.
        const Vector centre = Place(fit, 0.0f, 0.45f, 0.0f);
        EXPECT_NEAR(centre.x, 100.0f, 1e-3f);
        EXPECT_NEAR(centre.y, 50.0f, 1e-3f);
        EXPECT_NEAR(centre.z, radius * scale, 1e-3f);
        // Every corner inside the rectangle and not before the canvas.
        for (const float x : {low.x, high.x})
            for (const float y : {low.y, high.y})
                for (const float z : {low.z, high.z})
                {
                    const Vector corner = Place(fit, x, y, z);
                    EXPECT_GE(corner.x, 50.0f - 1e-3f);
                    EXPECT_LE(corner.x, 150.0f + 1e-3f);
                    EXPECT_GE(corner.y, -1e-3f);
                    EXPECT_LE(corner.y, 100.0f + 1e-3f);
                    EXPECT_GE(corner.z, -1e-3f);
                }
    }
    // Unturned, the barrel's top lies above its foot on the screen (smaller
    // y) by its height at the fitted scale.
    const Matrix fit = UITemplateView::MeshContentMatrix(Matrix::ONE, low, high, size);
    EXPECT_NEAR(Place(fit, 0.0f, 0.0f, 0.0f).y - Place(fit, 0.0f, 0.9f, 0.0f).y, 0.9f * scale, 1e-3f);
}

TEST(UITemplateViewMeshFit, AFlatBoxOrAnEmptyOrBrokenViewScalesToNothing)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* name;
        Vector low;
        Vector high;
        Vector size;
    };
    const Case cases[] = {
        {"a box of no extent", Vector(1, 1, 1, 1), Vector(1, 1, 1, 1), Vector(100, 100, 0, 0)},
        {"an empty view", Vector(-1, -1, -1, 1), Vector(1, 1, 1, 1), Vector(0, 100, 0, 0)},
        {"a NaN size", Vector(-1, -1, -1, 1), Vector(1, 1, 1, 1), Vector(nan, 100, 0, 0)},
        {"a NaN box", Vector(nan, -1, -1, 1), Vector(1, 1, 1, 1), Vector(100, 100, 0, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Matrix fit = UITemplateView::MeshContentMatrix(Matrix::ONE, c.low, c.high, c.size);
        for (int row = 0; row < 4; ++row)
        {
            EXPECT_EQ(fit[row].x, 0.0f);
            EXPECT_EQ(fit[row].y, 0.0f);
            EXPECT_EQ(fit[row].z, 0.0f);
            EXPECT_EQ(fit[row].w, 0.0f);
        }
    }
}
} // namespace uitemplateviewmeshfit
