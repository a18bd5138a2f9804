/*
 * Turns the size by the world matrix, makes both extents positive, then scales by the UI screen
 * size.
 */
#include "ui/elements/UIScreenRegion.h"

#include "ui/UIScreen.h"

Vector UIScreenRegionOf(const Matrix& world, const Vector& size)
{
    const float screenWidth = UIScreen::GetUIScreenWidth();
    const float screenHeight = UIScreen::GetUIScreenHeight();
    // Written negated so that a NaN screen size also ends here, before the divisions.
    if (!(screenWidth > 0.0f) || !(screenHeight > 0.0f))
        return Vector(0.0f, 0.0f, 0.0f, 0.0f);
    Vector extent(size.x, size.y, 0.0f, 0.0f);
    extent.Transform3DNormal(world);
    float x = world[3].x;
    float y = world[3].y;
    // An origin of 100 with an extent of -40 becomes origin 60, width 40.
    if (extent.x < 0.0f)
    {
        x += extent.x;
        extent.x = -extent.x;
    }
    if (extent.y < 0.0f)
    {
        y += extent.y;
        extent.y = -extent.y;
    }
    return Vector(x / screenWidth, y / screenHeight, extent.x / screenWidth, extent.y / screenHeight);
}
