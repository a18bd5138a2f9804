// What texts do with other elements: children named by tags drawn in line,
// the input icons a text makes for its tags, and the text actions (the
// per-character blend-in and the cross-fade) on the render side.
#include "ui/actions/UIActionContent.h"
#include "ui/elements/UIInputIcons.h"
#include "ui/elements/UIPicture.h"
#include "ui/elements/UITextFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using uitext::FontDraw;
using uitext::Payload;
using uitext::TestText;
using uitext::TestTextBox;
using uitext::UITextTest;

namespace
{
// Records the matrices and colours the walk hands it and draws nothing.
class InlineProbe : public UIElement
{
public:
    void Render(const Matrix& anchoredMatrix, const Vector& color, u8 parity) override
    {
        (void)parity;
        matrices.push_back(anchoredMatrix);
        colours.push_back(color);
    }
    std::vector<Matrix> matrices;
    std::vector<Vector> colours;
};
} // namespace

TEST_F(UITextTest, TaggedChildrenAreDrawnInTheLineAndOnlyThere)
{
    TestText& text = MakeText();
    InlineProbe icon;
    icon.SetTag("Icon");
    icon.SetSize(20.0f, 20.0f);
    icon.RaiseFlag(UIFLAG_TEXTTAG);
    icon.SetColorMode(UICOLOR_MULTIPLYBYPARENTCOLOR);
    text.AddChild(&icon);
    InlineProbe other;
    other.SetTag("Other");
    other.SetSize(5.0f, 5.0f);
    text.AddChild(&other);
    text.SetLinearColor(1.0f, 1.0f, 1.0f, 1.0f);
    uitext::SetTextText(text, u"|#color=FF0000|ab|Icon|c");

    Matrix at;
    at.LoadTranslation(100.0f, 50.0f, 0.0f);
    const std::vector<FontDraw> draws = Draw(text, Vector(1, 1, 1, 1), at);
    ASSERT_EQ(draws.size(), 2u);
    // The child stands after "ab", one line height down, in the current
    // colour (red from the tag).
    ASSERT_EQ(icon.matrices.size(), 1u);
    EXPECT_FLOAT_EQ(icon.matrices[0].rows[3].x, 100.0f + 2 * uitext::kAdvance);
    EXPECT_FLOAT_EQ(icon.matrices[0].rows[3].y, 50.0f + uitext::kLineHeight);
    EXPECT_EQ(icon.colours[0], Vector(1, 0, 0, 1));
    // The pen passed over it: "c" comes 20 later.
    EXPECT_FLOAT_EQ(draws[1].x - draws[0].x, 2 * uitext::kAdvance + 20.0f);
    // A child the text does not name is not drawn by it.
    EXPECT_TRUE(other.matrices.empty());
    text.RemoveChild(&icon);
    text.RemoveChild(&other);
    RenderTaskStream::FlushTasks(true);
}

TEST_F(UITextTest, InputIconsFollowTheModeAndTheInputMode)
{
    struct Restore
    {
        ~Restore() { SetInputIconsGamepadMode(false); }
    } restore;
    TestText& text = MakeText();
    auto iconTags = [&]
    {
        std::vector<std::string> tags;
        for (UIElement* child = text.GetFirstChild(); child != nullptr; child = child->GetNextSibling())
        {
            EXPECT_TRUE(child->IsUIPicture());
            EXPECT_NE(child->GetFlags() & UIFLAG_TEXTTAG, 0u);
            tags.push_back("");
        }
        return tags.size();
    };
    // Mode 2: always, 18 of them, named by their tags on the render side.
    text._SetInputIconsMode(2);
    EXPECT_EQ(iconTags(), 18u);
    OnRenderSide(
        [&]
        {
            const UIElement* first = text.RenderState().firstChild;
            ASSERT_NE(first, nullptr);
            EXPECT_STREQ(first->RenderState().tag.c_str(), "XPadStart");
            const float h = text.GetFontHeight();
            EXPECT_EQ(first->RenderState().size, Vector(h, h, 0, 0));
            // Stored negated.
            EXPECT_FLOAT_EQ(first->RenderState().anchor.x, 0.0f);
            EXPECT_FLOAT_EQ(first->RenderState().anchor.y, -0.8f * h);
            EXPECT_NE(first->RenderState().flags & UIFLAG_TEXTTAG, 0u);
            EXPECT_STREQ(text.RenderState().lastChild->RenderState().tag.c_str(), "RightStick");
            // No icon texture exists here: none reached the picture.
            const auto* picture = static_cast<const UIPicture*>(first);
            EXPECT_EQ(picture->PictureRenderState().deviceTextures[0], nullptr);
        });
    // The same mode again changes nothing.
    UIElement* firstIcon = text.GetFirstChild();
    text._SetInputIconsMode(2);
    EXPECT_EQ(text.GetFirstChild(), firstIcon);

    // Mode 1: only while the gamepad is the input mode.
    text._SetInputIconsMode(1);
    EXPECT_EQ(iconTags(), 0u);
    SetInputIconsGamepadMode(true);
    text._RefreshInputIcons();
    EXPECT_EQ(iconTags(), 18u);
    SetInputIconsGamepadMode(false);
    text._RefreshInputIcons();
    EXPECT_EQ(iconTags(), 0u);
    // Other children stay.
    UIElement own;
    text.AddChild(&own);
    text._SetInputIconsMode(2);
    text._SetInputIconsMode(0);
    EXPECT_EQ(text.GetFirstChild(), &own);
    EXPECT_EQ(own.GetNextSibling(), nullptr);
    text.RemoveChild(&own);
    RenderTaskStream::FlushTasks(true);
}

TEST_F(UITextTest, PerCharacterBlendInSetsTheFadeAndMovesTheCursor)
{
    TestTextBox& box = MakeBox(35);
    uitext::SetBoxText(box, u"abcdef"); // "abcd" and "ef"
    // The cursor is followed while it is in the text's tree.
    UIElement cursor;
    box.AddChild(&cursor);
    auto* action = new UIActionTextPerCharBlendIn(1.0f, &cursor, -0.25f, 0, 0);
    box.AddAction(action);
    OnRenderSide(
        [&]
        {
            ASSERT_EQ(box.RenderState().actionHeads[0], action);
            action->Start();
            EXPECT_EQ(action->GetCharacterCount(), 6u);
            EXPECT_EQ(box.GetRenderFadeSlope(), 0.0f);
            EXPECT_EQ(box.GetRenderFadeOffset(), 0.0f);
            action->Update(0.5f);
            // c = 4: offset = -1 + 1 + (6 + 4) * 0.25 * 0.5 = 1.25.
            EXPECT_FLOAT_EQ(box.GetRenderFadeSlope(), -0.25f);
            EXPECT_FLOAT_EQ(box.GetRenderFadeOffset(), 1.25f);
            // The cursor stands at character 3, the end of "abc".
            EXPECT_EQ(cursor.RenderState().position, Vector(30, 0, 0, 1));
        });
    const std::vector<FontDraw> draws = Draw(box);
    ASSERT_EQ(draws.size(), 2u);
    const float firstLine[] = {1.0f, 1.0f, 0.75f, 0.5f};
    for (u32 j = 0; j < 4; ++j)
        EXPECT_FLOAT_EQ(draws[0].FadeOf(j), firstLine[j]) << j;
    EXPECT_FLOAT_EQ(draws[1].FadeOf(0), 0.25f);
    EXPECT_FLOAT_EQ(draws[1].FadeOf(1), 0.0f);
    box.RemoveAllActions();
    RenderTaskStream::FlushTasks(true);
}

TEST_F(UITextTest, CrossFadeSwapsTheRenderText)
{
    TestText& text = MakeText();
    uitext::SetTextText(text, u"old");
    // Instant halves: one step fades out, clears, and puts the new text in.
    const std::u16string next = u"new";
    text.AddAction(new UIActionTextXFadeHelper(0.0f, true, nullptr, 0, 0));
    text.AddAction(new UIActionTextXFadeHelper(0.0f, false, next.c_str(), 0, 0));
    OnRenderSide(
        [&]
        {
            text._UpdateActions();
            EXPECT_EQ(text._GetRenderText(), u"new");
            EXPECT_FLOAT_EQ(text._GetRenderTextSize().x, 2 * uitext::kAdvance + uitext::kEdge);
            EXPECT_EQ(text.RenderState().flags & UIFLAG_HIDDEN, 0u);
        });
    // Fading out to nothing leaves the text empty.
    text.AddAction(new UIActionTextXFadeHelper(0.0f, true, nullptr, 0, 0));
    OnRenderSide(
        [&]
        {
            text._UpdateActions();
            EXPECT_TRUE(text._GetRenderText().empty());
        });
}
