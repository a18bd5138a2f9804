// Render-side text with a font of fixed advances (10 per character, cells
// ending at 8, line height 12): line breaking, measuring with tags,
// alignment, colour tags, passes, per-character fade, line limits and the
// text commands.
#include "ui/elements/UITextFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using uitext::FontDraw;
using uitext::Payload;
using uitext::TestText;
using uitext::TestTextBox;
using uitext::UITextTest;

// Compares the text of each line after wrapping, where spaces at a break are already cut off.
TEST_F(UITextTest, TextBoxesBreakIntoLines)
{
    struct Case
    {
        const char* name;
        float width;
        bool breakWords;
        bool characterWrapping;
        std::u16string text;
        std::vector<std::u16string> lines;
    };
    // The two ways of wrapping treat the character that passes the edge differently. At 35, "abcd"
    // measures 3 * 10 + 8 = 38. Breaking words keeps the 'd' on the line it overran, so the lines
    // are "abcd" and "efg"; character wrapping moves it down, giving "abc", "def" and "g". A line
    // takes at least one character, even at a width of 5.
    const std::vector<Case> cases = {
        // Each word with its space is 40 wide: the second does not fit 60.
        {"two words", 60, true, false, u"abc def", {u"abc", u"def"}},
        {"both fit", 80, true, false, u"abc def", {u"abc def"}},
        {"spaces at the break trimmed", 60, true, false, u"abc   def", {u"abc", u"def"}},
        // The font has no tab glyph: "abc<tab>" is 30 wide.
        {"tab is a boundary", 50, true, false, u"abc\tdef", {u"abc", u"def"}},
        {"line feed", 200, true, false, u"ab\ncd", {u"ab", u"cd"}},
        {"two line feeds leave an empty line", 200, true, false, u"ab\n\ncd", {u"ab", u"", u"cd"}},
        {"a long word broken", 35, true, false, u"abcdefg", {u"abcd", u"efg"}},
        {"a long word kept", 35, false, false, u"abcdefg", {u"abcdefg"}},
        // The word goes to its own line with the character that made it too
        // wide; the rest starts the next word.
        {"a long word after another", 65, true, false, u"ab cdefghij", {u"ab", u"cdefghi", u"j"}},
        {"characters", 35, true, true, u"abcdefg", {u"abc", u"def", u"g"}},
        {"characters with a line feed", 35, true, true, u"ab\ncdef", {u"ab", u"cde", u"f"}},
        {"characters, empty line kept between", 35, true, true, u"a\n\nb", {u"a", u"", u"b"}},
        {"narrower than one character", 5, true, true, u"abc", {u"a", u"b", u"c"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestTextBox& box = MakeBox(c.width, c.breakWords, c.characterWrapping);
        uitext::SetBoxText(box, c.text);
        EXPECT_EQ(Lines(box), c.lines);
    }
}

TEST_F(UITextTest, LinesKnowTheirWidthAndCharactersAndFollowTheSize)
{
    TestTextBox& box = MakeBox(60);
    uitext::SetBoxText(box, u"abc def ");
    OnRenderSide(
        [&]
        {
            const auto& lines = box._GetLines();
            // An assert in the lambda leaves only the lambda, so the rest of the test still runs
            // after it fails. It is needed here so that no missing line is indexed.
            ASSERT_EQ(lines.size(), 2u);
            // Trimmed, and measured to the last glyph's edge.
            EXPECT_FLOAT_EQ(lines[0].width, 2 * uitext::kAdvance + uitext::kEdge);
            EXPECT_EQ(lines[0].characters, 3u);
            EXPECT_EQ(box.GetRenderLineCount(), 2);
            // Adds up the characters of the trimmed lines, 3 + 3, though the text itself has
            // eight.
            EXPECT_EQ(box._CountChars(), 6u);
        });
    // Wider: the whole text wraps again into one line.
    box.SetSize(200.0f, 100.0f);
    // The size change alone wraps the text anew; no text is posted again. The space at the end is
    // still trimmed from the line.
    EXPECT_EQ(Lines(box), (std::vector<std::u16string>{u"abc def"}));
    // Appending goes on from the last line.
    box.Post(&UITextBase::_OnRenderCommand, 53, Payload().Narrow(" ghi"));
    // The last line was trimmed to "abc def", so the appended part brings the single space seen
    // here.
    EXPECT_EQ(Lines(box), (std::vector<std::u16string>{u"abc def ghi"}));
    // Without a font appended text is dropped.
    box.PostFont(nullptr);
    box.Post(&UITextBase::_OnRenderCommand, 53, Payload().Narrow(" jkl"));
    // The stored text keeps the space that the line had lost, hence two spaces before "ghi". "jkl"
    // is in neither.
    OnRenderSide([&] { EXPECT_EQ(box._GetRenderText(), u"abc def  ghi"); });
}

// The render side lays out at the size that came with its font, whatever the
// game side has asked for since: the game side's request is its own, and a
// render side reading it would race the next SetFont.
TEST_F(UITextTest, TheRenderSideMeasuresAtTheSizeItsFontCameWith)
{
    TestTextBox& box = MakeBox(60);
    // Twice the font's base size: every character advances 20.
    box.PostFont(m_font.get(), Vector(1, 1, 1, 1), Vector(0, 0, 0, 0), false, 2 * uitext::kFontSize);
    // At 20 per character "ab" with its space already fills the 60, so "cd" goes to a second line.
    // At the base size the five characters would need only 48.
    uitext::SetBoxText(box, u"ab cd");
    EXPECT_EQ(Lines(box), (std::vector<std::u16string>{u"ab", u"cd"}));
    // The edge grows with the size as the advance does: 2 * (10 + 8) = 36.
    OnRenderSide([&] { EXPECT_FLOAT_EQ(box._GetLines()[0].width, 2 * (uitext::kAdvance + uitext::kEdge)); });
    // The real setter sends the game side's new request with the font.
    box.SetFont("fixed", uitext::kFontSize, false, 0);
    box.PostFont(m_font.get());
    uitext::SetBoxText(box, u"ab cd");
    // Back at the base size the text measures 48 and fits on one line again.
    EXPECT_EQ(Lines(box), (std::vector<std::u16string>{u"ab cd"}));
}

TEST_F(UITextTest, MeasuringCountsTaggedChildrenAndSkipsColourTags)
{
    TestText& text = MakeText();
    // These elements live on the stack, while the text belongs to the fixture and outlives them,
    // so they have to be taken out of it before the test returns.
    UIElement icon;
    icon.SetTag("Icon");
    icon.SetSize(20.0f, 20.0f);
    UIElement second;
    // Carries the same tag on purpose. It joins the text only after the table, which needs a
    // single match.
    second.SetTag("Icon");
    second.SetSize(30.0f, 30.0f);
    second.SetScale(Vector(2.0f, 2.0f, 1.0f, 0.0f));
    text.AddChild(&icon);
    struct Case
    {
        const char* name;
        std::u16string text;
        float width;
    };
    // The 'a' counts its full advance and the last glyph only up to its edge: 10 + 8 = 18.
    const float ab = uitext::kAdvance + uitext::kEdge;
    // Every run between tags is measured to its own edge. "ab|Icon|c" is 18 + 20 + 8 = 46, and the
    // colour tag splits "ab" into two runs of 8, giving 16 where the plain text has 18.
    const std::vector<Case> oneChild = {
        {"plain", u"ab", ab},
        {"element tag between runs", u"ab|Icon|c", ab + 20 + uitext::kEdge},
        {"colour tag has no width", u"a|#color=FF0000|b", 2 * uitext::kEdge},
        {"unknown tag takes no room", u"ab|Nothing|", ab},
        {"unclosed bar ends the text", u"ab|Icon", ab},
        {"tag names are case-sensitive", u"|icon|", 0},
    };
    for (const Case& c : oneChild)
    {
        SCOPED_TRACE(c.name);
        uitext::SetTextText(text, c.text);
        OnRenderSide([&] { EXPECT_FLOAT_EQ(text._GetRenderTextSize().x, c.width); });
    }
    // A second match adds "/" and its own width times its scale.
    text.AddChild(&second);
    uitext::SetTextText(text, u"|Icon|");
    // The separator counts a full advance and the second child its scaled width: 20 + 10 + 30 * 2
    // = 90.
    OnRenderSide([&] { EXPECT_FLOAT_EQ(text._GetRenderTextSize().x, 20 + uitext::kAdvance + 60); });
    // Without substitution the bars are text.
    text.RaiseFlag(UIFLAG_NOSPECIALTAGSUBSTITUTION);
    uitext::SetTextText(text, u"a|b|");
    // Four characters, both bars among them: 3 * 10 + 8 = 38.
    OnRenderSide([&] { EXPECT_FLOAT_EQ(text._GetRenderTextSize().x, 3 * uitext::kAdvance + uitext::kEdge); });
    text.RemoveChild(&icon);
    text.RemoveChild(&second);
    // Lets the render side finish with the removed children while they still exist.
    RenderTaskStream::FlushTasks(true);
}

TEST_F(UITextTest, AlignmentOffsetsOfASingleRun)
{
    // The offset is what the alignment adds to the text's position, so moving left or up is
    // negative.
    struct Case
    {
        i32 horizontal;
        i32 vertical;
        bool appendSpace;
        Vector scale;
        Vector offset;
    };
    // The width to the last glyph's edge. With the appended space the last character counts its
    // full advance instead, and the offset becomes -30.
    const float w = 2 * uitext::kAdvance + uitext::kEdge; // "abc" to its edge: 28
    const float l = uitext::kLineHeight;
    // Vertical 1 lifts the text by a whole line height and 2 by half of one. The font's scale goes
    // into both axes: with 2 and 3 the offset is -2 * 28 = -56 and -3 * 12 = -36.
    const Case cases[] = {
        {TEXTALIGNMENT_LEFT, 0, false, Vector(1, 1, 1, 1), Vector(0, 0, 0, 0)},
        {TEXTALIGNMENT_RIGHT, 0, false, Vector(1, 1, 1, 1), Vector(-w, 0, 0, 0)},
        {TEXTALIGNMENT_RIGHT, 0, true, Vector(1, 1, 1, 1), Vector(-30, 0, 0, 0)},
        {TEXTALIGNMENT_CENTER, 1, false, Vector(1, 1, 1, 1), Vector(-w / 2, -l, 0, 0)},
        {TEXTALIGNMENT_LEFT, 2, false, Vector(1, 1, 1, 1), Vector(0, -l / 2, 0, 0)},
        {TEXTALIGNMENT_RIGHT, 1, false, Vector(2, 3, 1, 1), Vector(-2 * w, -3 * l, 0, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.horizontal << "/" << c.vertical << " space " << c.appendSpace
                                        << " scale " << c.scale.x);
        TestText& text = MakeText();
        // Flag, scale and alignment are set before the text, so the layout of "abc" already sees
        // them.
        if (c.appendSpace)
            text.RaiseFlag(UIFLAG_APPENDSPACETOCOMPUTETEXTLENGTH);
        text.PostFont(m_font.get(), c.scale);
        text.PostAlignment(c.horizontal, c.vertical);
        uitext::SetTextText(text, u"abc");
        OnRenderSide(
            [&]
            {
                const Vector& offset = text._GetAlignmentOffset();
                EXPECT_FLOAT_EQ(offset.x, c.offset.x);
                EXPECT_FLOAT_EQ(offset.y, c.offset.y);
            });
    }
    // Frozen: later texts leave the offset.
    TestText& frozen = MakeText();
    frozen.PostAlignment(TEXTALIGNMENT_RIGHT, 0);
    uitext::SetTextText(frozen, u"abc");
    // Raised between the two texts so that the offset of "abc" is the one kept. The longer text
    // would otherwise move it to -78.
    frozen.RaiseFlag(UIFLAG_FREEZEALIGNMENTOFFSET);
    uitext::SetTextText(frozen, u"abcdefgh");
    OnRenderSide([&] { EXPECT_FLOAT_EQ(frozen._GetAlignmentOffset().x, -w); });
}

TEST_F(UITextTest, ColourTagsChangeTheMainPassOnly)
{
    TestText& text = MakeText();
    // The three commands carry the shadow's shift, the shadow's colour and the outline's colour,
    // as the draws below show.
    text.Post(&UITextBase::_OnRenderCommand, 47, Payload().Add(Vector(2, 2, 0, 0)));
    text.Post(&UITextBase::_OnRenderCommand, 48, Payload().Add(Vector(0, 0, 0, 0.5f)));
    text.Post(&UITextBase::_OnRenderCommand, 49, Payload().Add(Vector(0, 0, 1, 1)).Add(i32{3}));
    uitext::SetTextText(text, u"|#color=FF0000|red|#defaultcolor|plain|#color=FF00|same|#def|back");
    // Different values for colour and alpha show what a tag replaces: red comes out as (1, 0, 0)
    // and not halved, while the alpha of 0.8 stays.
    const Vector k(0.5f, 0.5f, 0.5f, 0.8f);
    const std::vector<FontDraw> draws = Draw(text, k);
    // Shadow pass (four runs), then the main pass (four runs).
    ASSERT_EQ(draws.size(), 8u);
    // Run i of the shadow pass is the same text as run i + 4 of the main pass. The shadow ignores
    // the tags and keeps its own colour, with alpha 0.5 * 0.8 = 0.4.
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(draws[i].top, Vector(0, 0, 0, 0.4f)) << i;
        EXPECT_EQ(draws[i].outline, Vector(0, 0, 0, 0.4f)) << i;
        EXPECT_FLOAT_EQ(draws[i].x, draws[i + 4].x + 2) << i;
    }
    EXPECT_EQ(draws[4].text, u"red");
    EXPECT_EQ(draws[4].top, Vector(1, 0, 0, 0.8f));
    EXPECT_EQ(draws[4].bottom, Vector(1, 0, 0, 0.8f));
    EXPECT_TRUE(draws[4].outlineOn);
    EXPECT_EQ(draws[4].outline, Vector(0, 0, 1, 1));
    EXPECT_EQ(draws[5].text, u"plain");
    EXPECT_EQ(draws[5].top, k);
    // A colour of twelve characters is no colour tag.
    EXPECT_EQ(draws[6].text, u"same");
    EXPECT_EQ(draws[6].top, k);
    EXPECT_EQ(draws[7].text, u"back");
    EXPECT_EQ(draws[7].top, k);
    // The pen moves by each run's width.
    EXPECT_FLOAT_EQ(draws[5].x - draws[4].x, 3 * uitext::kAdvance);
}

TEST_F(UITextTest, BottomColourBlendsByItsAlpha)
{
    TestText& text = MakeText();
    // Sets the colour at the foot of the glyphs; its alpha says how far the text's own colour
    // gives way to it.
    text.Post(&UITextBase::_OnRenderCommand, 50, Payload().Add(Vector(0, 0, 1, 0.25f)));
    uitext::SetTextText(text, u"ab");
    const std::vector<FontDraw> draws = Draw(text, Vector(1, 1, 1, 1));
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].top, Vector(1, 1, 1, 1));
    // A quarter of the bottom colour over three quarters of white: red is 0.75 * 1 + 0.25 * 0 =
    // 0.75. Alpha is blended the same way, 0.75 * 1 + 0.25 * 0.25 = 0.8125.
    EXPECT_EQ(draws[0].bottom, Vector(0.75f, 0.75f, 1.0f, 0.8125f));
}

TEST_F(UITextTest, ColourTagsHoldFromLineToLineOfABox)
{
    TestTextBox& box = MakeBox(200);
    // The tag that restores the default stands behind "two", so that line is still green and only
    // "three" is white. With nothing behind it on its line, the tag makes no draw of its own,
    // which leaves three.
    uitext::SetBoxText(box, u"|#color=00FF00|one\ntwo|#defaultcolor|\nthree");
    const std::vector<FontDraw> draws = Draw(box, Vector(1, 1, 1, 1));
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].top, Vector(0, 1, 0, 1));
    EXPECT_EQ(draws[1].top, Vector(0, 1, 0, 1));
    EXPECT_EQ(draws[2].top, Vector(1, 1, 1, 1));
    // Lines go down one line height each.
    EXPECT_FLOAT_EQ(draws[1].y - draws[0].y, uitext::kLineHeight);
}

TEST_F(UITextTest, PerCharacterFadeRunsOverLinesAndRuns)
{
    TestTextBox& box = MakeBox(35);
    uitext::SetBoxText(box, u"abcdef");
    // The slope is added per character to the offset: character n gets 1 - 0.25 * n, limited to
    // the range 0 to 1.
    OnRenderSide([&] { box._SetCharFade(-0.25f, 1.0f); });
    std::vector<FontDraw> draws = Draw(box);
    ASSERT_EQ(draws.size(), 2u); // "abcd" and "ef"
    const float expected[] = {1.0f, 0.75f, 0.5f, 0.25f};
    for (u32 j = 0; j < 4; ++j)
        EXPECT_FLOAT_EQ(draws[0].FadeOf(j), expected[j]) << j;
    // Counting goes on over the line break: 'e' is character 4 and reaches 0 exactly, 'f' would be
    // -0.25 and is held at 0.
    EXPECT_FLOAT_EQ(draws[1].FadeOf(0), 0.0f);
    EXPECT_FLOAT_EQ(draws[1].FadeOf(1), 0.0f);

    // A tag in a line: the run after it goes on from the tag's end.
    TestTextBox& tagged = MakeBox(200);
    uitext::SetBoxText(tagged, u"ab|#color=FF0000|cd");
    OnRenderSide([&] { tagged._SetCharFade(-0.1f, 1.0f); });
    draws = Draw(tagged);
    ASSERT_EQ(draws.size(), 2u);
    // The tag's own characters count although they are not drawn: two for "ab", then fifteen for
    // the tag with its bars, so 'c' is number 17. The start value itself is not limited and comes
    // out as -0.7.
    EXPECT_FLOAT_EQ(draws[1].fadeStart, 1.0f - 0.1f * 17.0f);
}

TEST_F(UITextTest, LineLimitsAndVerticalAlignment)
{
    TestTextBox& box = MakeBox(200);
    uitext::SetBoxText(box, u"one\ntwo\nthree");
    // With 1 and 1 just the line at index 1 is drawn, counting from 0.
    box.Post(&UITextBox::_OnRenderCommand, 67, Payload().Add(i32{1}).Add(i32{1}));
    std::vector<FontDraw> draws = Draw(box);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].text, u"two");
    // Appending no longer resets the limit.
    box.Post(&UITextBase::_OnRenderCommand, 54, Payload().Wide(u"\nfour"));
    // "four" is now in the text, yet the same single line is drawn.
    draws = Draw(box);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].text, u"two");

    // The flag changes what the alignment refers to: without it the lines are placed around the
    // element's origin, with it inside the box's 200 by 100.
    struct Case
    {
        i32 vertical;
        bool inBox;
        float firstY;
    };
    const float l = uitext::kLineHeight;
    // Three lines are 36 high, so bottom alignment starts at -36, or at 100 - 36 = 64 in the box.
    // Centring takes half of 12 * 3.5 + 1 = 43, which is 21.5, rounded down to 21: the first line
    // is at -21, or at 50 - 21 = 29 in the box.
    const Case cases[] = {
        {0, false, 0.0f},
        {1, false, -3 * l},
        {1, true, 100.0f - 3 * l},
        {2, false, -std::floor((l * 3.5f + 1.0f) * 0.5f)},
        {2, true, 50.0f - std::floor((l * 3.5f + 1.0f) * 0.5f)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.vertical << " in box " << c.inBox);
        TestTextBox& aligned = MakeBox(200);
        aligned.SetSize(200.0f, 100.0f);
        if (c.inBox)
            aligned.RaiseFlag(UIFLAG_TEXTBOXOFTEXTRECIPE);
        aligned.PostAlignment(TEXTALIGNMENT_RIGHT, c.vertical);
        uitext::SetBoxText(aligned, u"one\ntwo\nthree");
        draws = Draw(aligned);
        ASSERT_EQ(draws.size(), 3u);
        EXPECT_FLOAT_EQ(draws[0].y, c.firstY);
        // Right-aligned: each line ends at x 0 (or the box's right edge).
        const float right = c.inBox ? 200.0f : 0.0f;
        // "three" measures 4 * 10 + 8 = 48, so it starts at -48, or at 152 in the box.
        EXPECT_FLOAT_EQ(draws[2].x, right - (4 * uitext::kAdvance + uitext::kEdge));
    }
}

// The lines are "abcd" and "ef", so character 5 is the second one of the second line.
TEST_F(UITextTest, CharacterPositionsFollowTheLines)
{
    TestTextBox& box = MakeBox(35);
    uitext::SetBoxText(box, u"abcdef");
    OnRenderSide(
        [&]
        {
            EXPECT_EQ(box._GetCharPosition(0), Vector(0, 0, 0, 1));
            EXPECT_EQ(box._GetCharPosition(2), Vector(20, 0, 0, 1));
            EXPECT_EQ(box._GetCharPosition(5), Vector(10, uitext::kLineHeight, 0, 1));
            // One past the last character is still valid and gives the end of the text, where a
            // cursor would stand.
            EXPECT_EQ(box._GetCharPosition(6), Vector(20, uitext::kLineHeight, 0, 1));
            // Anything beyond that falls back to the origin and not to the text's end.
            EXPECT_EQ(box._GetCharPosition(7), Vector(0, 0, 0, 1));
        });
}

TEST_F(UITextTest, SingleRunCommands)
{
    struct Case
    {
        const char* name;
        u32 maximum;
        bool narrow;
        std::string text;
        std::u16string shown;
    };
    // The dots count towards the maximum: at 5, two characters remain before them. Below three
    // there is no room for dots, so the text is left whole.
    const std::vector<Case> cases = {
        {"cut to the maximum with dots", 5, false, "abcdef", u"ab..."},
        {"within the maximum", 6, false, "abcdef", u"abcdef"},
        {"a maximum below three leaves it", 2, false, "abcdef", u"abcdef"},
        {"narrow text is UTF-8", 0, true, "caf\xC3\xA9", u"caf\u00E9"},
        {"empty clears", 0, true, "", u""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestText& text = MakeText(c.maximum);
        // Gives every case something to replace, so a command that did nothing would show "old".
        uitext::SetTextText(text, u"old");
        // Command 56 takes bytes of UTF-8 and 57 takes UTF-16. The wide branch widens byte by
        // byte, which fits only the ASCII texts of the table.
        if (c.narrow)
            text.Post(&UIText::_OnRenderCommand, 56, Payload().Narrow(c.text));
        else
            text.Post(&UIText::_OnRenderCommand, 57,
                      Payload().Wide(std::u16string(c.text.begin(), c.text.end())));
        OnRenderSide([&] { EXPECT_EQ(text._GetRenderText(), c.shown); });
    }

    // Upper-case conversion leaves tags alone.
    TestText& upper = MakeText();
    // The conversion is set first, as it is applied to the text that comes in afterwards.
    upper.Post(&UITextBase::_OnRenderCommand, 52, Payload().Add(u8{UITEXTCONVERSION_UPPERCASE}));
    uitext::SetTextText(upper, u"press |XPadA| now");
    // Tag names are matched with their case, so converting the name as well would leave the tag
    // without its child.
    OnRenderSide([&] { EXPECT_EQ(upper._GetRenderText(), u"PRESS |XPadA| NOW"); });

    // Copy and take.
    TestText& source = MakeText();
    source.SetLinearColor(0.0f, 1.0f, 0.0f, 1.0f);
    uitext::SetTextText(source, u"source");
    TestText& copy = MakeText();
    // The first byte of command 58 asks for the colour too, the second empties the source. The
    // copy is posted before the taker because the taker leaves nothing behind.
    copy.Post(&UIText::_OnRenderCommand, 58, Payload().Pointer(&source).Add(u8{1}).Add(u8{0}));
    TestText& taker = MakeText();
    taker.Post(&UIText::_OnRenderCommand, 58, Payload().Pointer(&source).Add(u8{0}).Add(u8{1}));
    TestText& fromNull = MakeText();
    uitext::SetTextText(fromNull, u"kept?");
    // A null source clears the text even with both options set; the earlier text makes that
    // visible.
    fromNull.Post(&UIText::_OnRenderCommand, 58, Payload().Pointer(nullptr).Add(u8{1}).Add(u8{1}));
    OnRenderSide(
        [&]
        {
            EXPECT_EQ(copy._GetRenderText(), u"source");
            EXPECT_EQ(copy.RenderState().color, Vector(0, 1, 0, 1));
            EXPECT_EQ(taker._GetRenderText(), u"source");
            // The colour was not asked for, so the taker keeps white although the source is green.
            EXPECT_EQ(taker.RenderState().color, Vector(1, 1, 1, 1));
            EXPECT_TRUE(source._GetRenderText().empty());
            EXPECT_TRUE(fromNull._GetRenderText().empty());
        });
}

TEST_F(UITextTest, ParentFitsTheTextAndTargetsAlignToTheBottom)
{
    UIElement parent;
    TestText& text = MakeText();
    parent.AddChild(&text);
    // The scale is the element's own, not the font's, so it enlarges the parent's size but leaves
    // the alignment offset alone.
    text.SetScale(Vector(2, 2, 1, 0));
    text.PostAlignment(TEXTALIGNMENT_CENTER, 0);
    uitext::SetTextText(text, u"abc");
    // Posted after the text, since the parent takes its size from the text as it is laid out at
    // that moment.
    text.Post(&UIText::_OnRenderCommand, 59);
    OnRenderSide(
        [&]
        {
            // The scaled text is 56 by 24. The parent's anchor takes the unscaled centring offset,
            // -28 / 2 = -14.
            EXPECT_FLOAT_EQ(parent.RenderState().size.x, 2 * 28.0f);
            EXPECT_FLOAT_EQ(parent.RenderState().size.y, 2 * uitext::kLineHeight);
            EXPECT_FLOAT_EQ(parent.RenderState().anchor.x, -14.0f);
        });

    TestTextBox& box = MakeBox(200);
    box.SetPosition(0.0f, 40.0f);
    // Doubles the distance between lines, which the target's position below has to include.
    box.Post(&UITextBox::_OnRenderCommand, 64, Payload().Add(2.0f));
    uitext::SetBoxText(box, u"one\ntwo");
    UIElement target;
    target.SetPosition(7.0f, 0.0f);
    // The target is no child of the box; the command reaches it through the pointer alone, so it
    // has to exist until the command has run.
    box.Post(&UITextBox::_OnRenderCommand, 65, Payload().Pointer(&target).Add(0.5f).Add(3.0f));
    // A null target consumes its payload and does nothing.
    box.Post(&UITextBox::_OnRenderCommand, 65, Payload().Pointer(nullptr).Add(1.0f).Add(0.0f));
    OnRenderSide(
        [&]
        {
            EXPECT_FLOAT_EQ(target.RenderState().position.x, 7.0f);
            // Two lines of 12 at double spacing are 48; times the factor 0.5 that is 24, plus the
            // box's y of 40 and the extra 3 gives 67.
            EXPECT_FLOAT_EQ(target.RenderState().position.y, uitext::kLineHeight * 2 * 2 * 0.5f + 40 + 3);
            // The matrix has to follow the position in the same step, or the target would still be
            // drawn at its old place.
            EXPECT_FLOAT_EQ(target.RenderState().localMatrix.rows[3].y, target.RenderState().position.y);
        });
    // Both the parent and the target end with this test while the text lives on in the fixture, so
    // the link is cut and the queue emptied first.
    parent.RemoveChild(&text);
    RenderTaskStream::FlushTasks(true);
}

TEST_F(UITextTest, ALongTextPostedInPartsWrapsAsOneText)
{
    // More than one command holds: the box wraps the parts as one text, so
    // no two words meet where a part ended.
    std::u16string text;
    // Makes 6000 characters, each word followed by one space, so "abab" can arise only if a space
    // is lost.
    for (int i = 0; i < 2000; ++i)
        text += u"ab ";
    // The whole text needs 60000 and fits on one line. No wrapping can then hide a lost space at a
    // joint between two parts.
    TestTextBox& box = MakeBox(100000.0f);
    box.SetTextUnicharPtr(reinterpret_cast<const unichar*>(text.c_str()));
    // An appended part goes on from a line whose end was trimmed. Laid out one by one, a part
    // ending in a space would lose it and join two words.
    for (const std::u16string& line : Lines(box))
        EXPECT_EQ(line.find(u"abab"), std::u16string::npos);
}
