/*
 * Checks what freshly built elements of the UI classes report about themselves and what their
 * constructors leave in the render state. Some values can be read at once, while those that travel
 * as commands are read only after RenderTaskStream::FlushTasks(true) has run them. The later tests
 * turn to ownership and membership: a rounded rectangle with its pieces, and the list that links
 * the texts. The shared fixture takes the misread-task count before each test and compares it
 * after a last flush, so the count may not grow while a test's commands run.
 */
#include "rendercore/RenderTaskStream.h"
#include "ui/elements/UIBlur.h"
#include "ui/elements/UIPicture.h"
#include "ui/elements/UIRoundedRect.h"
#include "ui/elements/UITemplateView.h"
#include "ui/elements/UITextBase.h"
#include "ui/elements/UIVideo.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class UIElementClassesTest : public ::testing::Test
{
protected:
    void SetUp() override { misreads = RenderTaskStream::GetMisreadTaskCount(); }
    void TearDown() override
    {
        // Locals of the test body are destroyed before TearDown, so this flush also runs whatever
        // their destruction queued. Comparing without it would miss tasks still waiting.
        RenderTaskStream::FlushTasks(true);
        EXPECT_EQ(RenderTaskStream::GetMisreadTaskCount(), misreads);
    }
    u64 misreads = 0;
};

TEST_F(UIElementClassesTest, EachClassNamesItselfAndAnswersItsTypeTests)
{
    struct Case
    {
        std::unique_ptr<UIElement> element;
        // The expected script class name, also used as the trace label. A video answers
        // "UIElement" like the plain element, so a failure labelled that way can come from either
        // row.
        const char* luaClass;
        bool picture;
        bool textBase;
        bool text;
        bool textBox;
        bool templateView;
    };
    Case cases[] = {
        {std::make_unique<UIElement>(), "UIElement", false, false, false, false, false},
        {std::make_unique<UIPicture>(), "UIPicture", true, false, false, false, false},
        {std::make_unique<UIPictureAtlas>(), "UIPictureAtlas", true, false, false, false, false},
        {std::make_unique<UIBlur>(), "UIBlur", false, false, false, false, false},
        {std::make_unique<UITemplateView>(), "UITemplateView", false, false, false, false, true},
        {std::make_unique<UIVideo>(), "UIElement", false, false, false, false, false},
        {std::make_unique<UIText>(), "UIText", false, true, true, false, false},
        {std::make_unique<UITextBox>(), "UITextBox", false, true, false, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.luaClass);
        EXPECT_STREQ(c.element->GetLuaClassName(), c.luaClass);
        EXPECT_EQ(c.element->IsUIPicture(), c.picture);
        // Both text classes pass this test, while IsUIText and IsUITextBox each accept just one of
        // them: a text box is no UIText.
        EXPECT_EQ(c.element->IsUITextBase(), c.textBase);
        EXPECT_EQ(c.element->IsUIText(), c.text);
        EXPECT_EQ(c.element->IsUITextBox(), c.textBox);
        EXPECT_EQ(c.element->IsUITemplateView(), c.templateView);
        EXPECT_FALSE(c.element->IsUIScreen());
        // The same for every row, so the RTTI name cannot tell these classes apart; the type tests
        // above do that.
        EXPECT_STREQ(c.element->GetRTTIClass()->GetClassName(), "UIElement");
    }
}

TEST_F(UIElementClassesTest, RenderDefaultsOfTheDrawingClasses)
{
    UIPicture picture;
    const UIPictureRenderState& p = picture.PictureRenderState();
    EXPECT_EQ(picture.RenderState().drawTechnique, 1);
    EXPECT_EQ(p.samplerModes[0], 7);
    EXPECT_EQ(p.mappingScale, Vector(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(p.cornerColors[3], Vector(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(p.renderGatheringChannel, -1);
    EXPECT_EQ(p.blurSoftness, 4.0f);
    EXPECT_EQ(p.blurSaturation, 1.0f);
    EXPECT_EQ(picture.GetTexture(0), nullptr);
    EXPECT_EQ(picture.GetTexture(2), nullptr);

    UIBlur blur;
    EXPECT_EQ(blur.RenderState().blendMode, BLEND_NONE);
    EXPECT_EQ(blur.GetFlags(), UIFLAG_DRAWPENDINGUIELEMENTSBEFORE);
    // Read without a flush: the blur's flag is already in its render state. The video's flag below
    // is expected there only after the flush.
    EXPECT_EQ(blur.RenderState().flags, UIFLAG_DRAWPENDINGUIELEMENTSBEFORE);
    EXPECT_EQ(blur.GetRenderSoftness(), 4.0f);
    EXPECT_EQ(blur.GetRenderPassCount(), 1);
    EXPECT_EQ(blur.GetRenderSaturation(), 1.0f);

    UIVideo video;
    EXPECT_EQ(video.RenderState().drawTechnique, 2);
    EXPECT_EQ(video.GetFlags(), UIFLAG_DRAWPENDINGUIELEMENTSBEFORE);
    RenderTaskStream::FlushTasks(true);
    EXPECT_EQ(video.RenderState().flags, UIFLAG_DRAWPENDINGUIELEMENTSBEFORE) << "raised through its command";

    UITemplateView view("Props/Crate");
    // The constructor shows the (unknown) template: its command runs while
    // the view lives.
    RenderTaskStream::FlushTasks(true);
    EXPECT_EQ(view.GetFlags(), 0u);
    EXPECT_EQ(view.GetTemplate(), nullptr);
    EXPECT_EQ(view.GetRenderBoundsMin(), Vector(-1.0f, -1.0f, -1.0f, 1.0f));
    EXPECT_EQ(view.GetRenderBoundsMax(), Vector(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(view.GetRenderShaderPreset(), 0);
    EXPECT_EQ(view.GetRenderSecondPresetValue(), -1);
}

TEST_F(UIElementClassesTest, ARoundedRectIsDrawnThroughItsSevenPictures)
{
    // On the heap: a rectangle frees its pieces only through its release.
    auto* owned = new UIRoundedRect(true, "ignored");
    UIRoundedRect& rect = *owned;
    constexpr u32 kOwn = UIFLAG_TRANSPARENT | UIFLAG_HIERARCHICALANCHOR;
    EXPECT_EQ(rect.GetFlags(), kOwn);
    EXPECT_EQ(rect.GetRenderCornerRadius(), 10.0f);
    RenderTaskStream::FlushTasks(true);
    EXPECT_EQ(rect.RenderState().flags, kOwn);
    int count = 0;
    // The element's own child list and the render side's list are walked in step, so a piece that
    // is missing or out of order in either one fails at its index.
    UIElement* renderChild = rect.RenderState().firstChild;
    for (UIElement* child = rect.GetFirstChild(); child; child = child->GetNextSibling(), ++count)
    {
        // Stops the walk if the list is longer than expected or loops.
        ASSERT_LT(count, UIRoundedRect::kPieceCount);
        EXPECT_EQ(child, rect.GetPiece(count));
        EXPECT_TRUE(child->IsUIPicture());
        EXPECT_EQ(renderChild, child);
        // The null check lets a render list that is too short fail the comparison above instead of
        // crashing the test.
        renderChild = renderChild ? renderChild->RenderState().nextSibling : nullptr;
    }
    EXPECT_EQ(count, UIRoundedRect::kPieceCount);
    // The valid indices are 0 to 6, so 7 is the first one past the end and answers null.
    EXPECT_EQ(rect.GetPiece(7), nullptr);
    // The pieces are the rectangle's: they go with it.
    SafePointer<UIElement> piece(rect.GetPiece(3));
    // No flush follows before the check: the pointer to the piece must answer null as soon as the
    // rectangle is released.
    owned->Release();
    EXPECT_EQ(piece.Get(), nullptr);
}

TEST_F(UIElementClassesTest, TextsTakeTheirRequestAndJoinTheTextList)
{
    UIText text("Hello", "Title Font", UIText::kDefaultFontSize, true, 5);
    UITextBox box("Two words", "Body", 14, true, false);
    // The requested "Title Font" reads back in lower case.
    EXPECT_STREQ(text.GetFontName().c_str(), "title font");
    EXPECT_EQ(text.GetFontSize(), 10u);
    EXPECT_TRUE(text.ScalesWithResolution());
    // The limit of 5 is exactly the length of "Hello", so the render side still reads the whole
    // text below.
    EXPECT_EQ(text.GetRenderMaxCharacters(), 5u);
    RenderTaskStream::FlushTasks(true);
    EXPECT_EQ(text._GetRenderText(), u"Hello") << "read on the render side";
    EXPECT_EQ(text.GetFormPrimary(), UITextBase::kNoForm);
    EXPECT_EQ(text.GetFormSecondary(), UITextBase::kNoForm);
    EXPECT_EQ(text.TextRenderState().outlineColor, Vector(1.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_TRUE(box.Wraps());
    EXPECT_FALSE(box.BreaksWords());
    EXPECT_TRUE(box.ScalesWithResolution());
    EXPECT_EQ(box.GetRenderFadeOffset(), 1.0f);

    // Compares addresses only and never reads through the wanted pointer, so it can also be asked
    // about a text that has been released.
    auto listed = [](const UITextBase* wanted)
    {
        for (UITextBase* t = UITextBase::GetFirstText(); t; t = t->GetNextText())
        {
            if (t == wanted)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(listed(&text));
    EXPECT_TRUE(listed(&box));
    auto* released = new UIText;
    EXPECT_TRUE(listed(released));
    // The release must take the text off the list at once, with no flush in between. A text left
    // on it would leave later walks reading a dead element.
    released->Release();
    EXPECT_FALSE(listed(released));
    {
        UITextBox temporary;
        EXPECT_TRUE(listed(&temporary));
    }
    // The temporary box left the list when its scope ended. Its neighbours must still be linked,
    // so the older box is looked up again.
    EXPECT_TRUE(listed(&box));
}
} // namespace
