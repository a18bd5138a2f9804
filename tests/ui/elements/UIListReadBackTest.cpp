// A list in mid-scroll drawn through the renderer's headless device: the
// rows moved above the list's top edge are clipped away, and the visible
// ones are shifted by the scroll offset. Pixel probes in canvas units (the
// canvas has the display's shape, so one unit is one pixel).
#include "ui/UIProperties.h"
#include "ui/UIReferenceSize.h"
#include "ui/UIWalkFixture.h"
#include "ui/elements/UIList.h"
#include "ui/recipes/UIElementRecipe.h"
#include "ui/recipes/UIElementRecipeKinds.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using uiwalk::Canvas;
using uiwalk::CanvasOnDisplay;
using uiwalk::UIWalkTest;

namespace uilistreadback
{
// The list at (100, 60), 200 x 120; six rows of 40 in these colours.
constexpr float kListX = 100.0f;
constexpr float kListY = 60.0f;
constexpr float kRowHeight = 40.0f;
const Vector kRowColours[] = {Vector(1, 0, 0, 1), Vector(0, 1, 0, 1), Vector(0, 0, 1, 1),
                              Vector(1, 1, 0, 1), Vector(1, 0, 1, 1), Vector(0, 1, 1, 1)};

std::string RgbAt(const testsupport::RgbaImage& picture, i32 x, i32 y)
{
    const u8* p = picture.At(static_cast<u32>(x), static_cast<u32>(y));
    return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
}
} // namespace uilistreadback

TEST_F(UIWalkTest, AListInMidScrollClipsTheRowsAboveItsTopEdge)
{
    using namespace uilistreadback;
    auto recipe = std::make_unique<UIListRecipe>();
    recipe->m_name.Set("Scrolled");
    recipe->m_position = Vector(kListX, kListY, 0.0f, 1.0f);
    recipe->m_size = Vector(200.0f, 120.0f, 0.0f, 0.0f);
    auto* row = new UIElementRecipe();
    row->m_name.Set("Row");
    row->m_size = Vector(200.0f, kRowHeight, 0.0f, 0.0f);
    recipe->GetChildren().Add(row);
    ASSERT_TRUE(recipe->m_clipChildren) << "lists clip their entries";

    const Canvas canvas = CanvasOnDisplay(640, 360);
    UIScreen screen;
    auto* list = dynamic_cast<UIList*>(recipe->CreateElement(nullptr, 0, &GetUIProperties()));
    ASSERT_NE(list, nullptr);
    screen.AddChild(list);
    for (const Vector& colour : kRowColours)
    {
        UIElement* entry = list->AddListElement("Row", false, true);
        ASSERT_NE(entry, nullptr);
        entry->SetLinearColor(colour);
        entry->SetColorMode(UICOLOR_STATIC);
    }
    // Scrolled 50 units towards the end by render-side drag steps: row 0
    // lies wholly above the top edge, row 1 across it.
    list->OnDrag(Vector(0.5f, 0.5f, 0.0f, 1.0f), kUINoTap, kUINoTap);
    list->OnDrag(Vector(0.5f, 0.5f - 50.0f / UIReferenceSize::Height, 0.0f, 1.0f), kUINoTap, kUINoTap);

    testsupport::RgbaImage picture(640, 360);
    DrawScreen(screen, canvas, &picture);

    struct Probe
    {
        float listY; // from the list's top edge
        int row;     // -1: nothing drawn
        const char* what;
    };
    const Probe probes[] = {
        {-5.0f, -1, "row 1 above the top edge, clipped"},
        {-45.0f, -1, "row 0 above the top edge, clipped"},
        {5.0f, 1, "row 1 below the top edge"},
        {50.0f, 2, "row 2, moved up by 50"},
        {90.0f, 3, "row 3, moved up by 50"},
        {115.0f, 4, "row 4 across the bottom edge"},
        {125.0f, -1, "row 4 below the bottom edge, clipped"},
    };
    for (const Probe& probe : probes)
    {
        const i32 x = Canvas::PixelX(canvas.NdcX(kListX + 100.0f));
        const i32 y = Canvas::PixelY(canvas.NdcY(kListY + probe.listY));
        const Vector expected = probe.row < 0 ? Vector(0, 0, 0, 1) : kRowColours[probe.row];
        const u8* p = picture.At(static_cast<u32>(x), static_cast<u32>(y));
        const std::string seen = RgbAt(picture, x, y);
        EXPECT_NEAR(p[0], expected.x * 255.0f, 3.0f) << probe.what << ": " << seen;
        EXPECT_NEAR(p[1], expected.y * 255.0f, 3.0f) << probe.what << ": " << seen;
        EXPECT_NEAR(p[2], expected.z * 255.0f, 3.0f) << probe.what << ": " << seen;
    }
    list->Release();
    RenderTaskStream::FlushTasks(true);
}
