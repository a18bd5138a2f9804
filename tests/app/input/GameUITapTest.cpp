// The game object's tap queries limited to a UI element: the element's hit
// area of the last frame the screen took over, tested against the taps'
// current positions.
#include "app/game/Game.h"
#include "rendercore/RenderTaskStream.h"
#include "ui/UIScreen.h"

#include <gtest/gtest.h>

namespace
{
// Draws one hit area, the window rectangle (0.1, 0.1)-(0.4, 0.4), for the
// element id given, on the render thread.
void DrawArea(u32, RenderTaskReader& reader)
{
    UIScreen* screen = reader.ReadPointer<UIScreen>();
    const i32 id = reader.Read<i32>();
    const Vector corners[4] = {Vector(-0.8f, 0.8f, 0.5f, 1.0f), Vector(-0.2f, 0.8f, 0.5f, 1.0f),
                               Vector(-0.2f, 0.2f, 0.5f, 1.0f), Vector(-0.8f, 0.2f, 0.5f, 1.0f)};
    screen->_BeginHitAreaGathering();
    screen->_AddHitArea(corners, id, 0);
    screen->_EndHitAreaGathering();
}

TEST(GameUITapTest, TapQueriesFollowTheElementsHitArea)
{
    Game game;
    InputManager& input = game.GetInputManager();
    UIScreen* screen = new UIScreen;
    auto* button = new UIElement;
    screen->AddChild(button);
    button->RaiseFlag(UIFLAG_FOCUSABLEWITHMOUSE);
    const u32 id = button->GetId();
    RenderTaskWriter writer =
        RenderTaskStream::BeginDeferredCall(&DrawArea, 0, RenderTaskWriter::kPointerBytes + sizeof(i32));
    writer.WritePointer(screen);
    writer.Write<i32>(static_cast<i32>(id));
    RenderTaskStream::FlushTasks(true);

    input.OnTapBegin(1, 0.8f, 0.8f);
    input.OnTapBegin(2, 0.2f, 0.3f);
    // Before the screen took the frame over, the element has no area.
    EXPECT_EQ(game.GetNewTapForUIElement(screen, id), 0u);
    screen->UpdatePointedElement(Vector(0.0f, 0.0f, 0.0f, 1.0f));

    EXPECT_EQ(game.GetNewTapForUIElement(screen, id + 1), 0u) << "an element without an area";
    EXPECT_EQ(game.GetNewTapForUIElement(nullptr, id), 0u);
    const u32 inside = game.GetNewTapForUIElement(screen, id);
    ASSERT_NE(inside, 0u);
    EXPECT_EQ(game.GetNewTapForUIElement(screen, id), 0u) << "the tap inside was retrieved";

    EXPECT_TRUE(game.IsTapWithinUIElement(inside, screen, id));
    const u32 outside = game.GetNewTap();
    ASSERT_NE(outside, 0u);
    EXPECT_FALSE(game.IsTapWithinUIElement(outside, screen, id));
    // The tap moves onto the element.
    input.OnTapMove(1, 0.3f, 0.15f);
    EXPECT_TRUE(game.IsTapWithinUIElement(outside, screen, id));
    // An unknown tap is tested at the window's corner.
    EXPECT_FALSE(game.IsTapWithinUIElement(999, screen, id));
    EXPECT_FALSE(game.IsTapWithinUIElement(inside, screen, id + 1));
    EXPECT_FALSE(game.IsTapWithinUIElement(inside, nullptr, id));

    screen->Release();
    RenderTaskStream::FlushTasks(true);
}
} // namespace
