// The two text input fields: editing keys and characters, the wide field's
// line table and caret placement, the narrow field's cursor and selection,
// all measured with a small font of fixed advances made in the test (its
// pages become textures on the real renderer, as measuring needs them).
#include "ui/elements/UITextInput.h"
#include "core/memory/Memory.h"
#include "platform/window/VirtualKeys.h"
#include "rendercore/RenderTaskStream.h"
#include "resources/fonts/ResourceFont.h"
#include "support/FixedAdvanceFont.h"
#include "support/RunningRenderer.h"
#include "ui/actions/UIActionKinds.h"
#include "ui/elements/UIUniTextInput.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Size 10 at base size 10: every character is kAdvance wide, a line
// kLineHeight high; 'W' is three characters wide. A line feed has no glyph
// and measures nothing.
constexpr u32 kFontSize = 10;
constexpr float kAdvance = 10.0f;
constexpr float kLineHeight = 12.0f;

// Sets the edge equal to the advance, so a run measures as its character count times 10 with no
// shorter last glyph. The field widths in the cases below can then be read as characters: 60 holds
// exactly six.
std::unique_ptr<ResourceFont> MakeInputTestFont()
{
    FixedAdvanceFontShape shape;
    shape.name = "TextInputTestFont";
    shape.baseSize = kFontSize;
    shape.lineHeight = static_cast<u32>(kLineHeight);
    shape.outlineWidth = 0;
    shape.advance = kAdvance;
    shape.edge = kAdvance;
    shape.wideCharacter = 'W';
    shape.wideAdvance = 3.0f * kAdvance;
    shape.wideEdge = 3.0f * kAdvance;
    shape.cellHeight = kLineHeight;
    return MakeFixedAdvanceFont(shape);
}

// Position changes made on the game side reach the render state through queued tasks, so the queue
// is flushed before the read. Without the flush this could return the position from before the
// last key.
Vector RenderPosition(UIElement* element)
{
    RenderTaskStream::FlushTasks(true);
    return element->RenderState().position;
}

// Owns the font and the fields for one test. The fields get the font as a raw pointer, so the font
// has to outlive them.
class TextInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The skip leaves SetUp at once, so the font stays null and the test body does not run.
        // TearDown still runs then, with an empty element list.
        std::string why;
        if (!m_renderer.Start("vx-text-input", 64, 64, why))
            GTEST_SKIP() << why;
        m_font = MakeInputTestFont();
    }
    void TearDown() override
    {
        // The order matters: the fields go first because they point at the font, the flush lets
        // queued tasks finish while the font still exists, and the font goes before the renderer
        // that holds its page textures.
        for (UIElement* element : m_elements)
            element->Release();
        RenderTaskStream::FlushTasks(true);
        m_font.reset();
        m_renderer.Stop();
    }

    // A field `width` wide (its size reaches the render side first, where
    // the line table reads it), with the test font and a default caret when
    // asked.
    UIUniTextInput* MakeField(float width, i32 maxLength = 255, bool withFont = true, bool withCaret = true)
    {
        // The field is listed for release right away, before any check can end the test early.
        auto* field = new UIUniTextInput(nullptr, kFontSize, maxLength);
        m_elements.push_back(field);
        field->SetSize(width, 100.0f);
        RenderTaskStream::FlushTasks(true);
        if (withFont)
            field->_SetFontForTests(m_font.get(), Vector(1.0f, 1.0f, 1.0f, 1.0f));
        // The caret comes after the font, because the caret's size is expected to follow the
        // font's line height.
        if (withCaret)
            field->CreateDefaultCursor();
        return field;
    }

    // Makes the narrow field without size, cursor or selection element; a test that needs those
    // attaches its own. The text goes in last and leaves the cursor at its end, which the edit
    // cases count on as their starting point.
    UITextInput* MakeLine(u32 maxLength, const char* text, bool withFont = true)
    {
        auto* line = new UITextInput(nullptr, kFontSize, false, maxLength);
        m_elements.push_back(line);
        if (withFont)
            line->_SetFontForTests(m_font.get(), Vector(1.0f, 1.0f, 1.0f, 1.0f));
        line->SetInputText(text);
        return line;
    }

    // Sends one key event per UTF-16 unit, so a character outside the basic plane would arrive as
    // two events.
    static void Type(UIUniTextInput* field, const std::u16string& text)
    {
        for (char16_t c : text)
            field->ProcessKeyCharEvent(c);
    }

    // Copies into a string so that comparisons look at the characters and not at the pointer.
    static std::u16string Text(const UIUniTextInput* field) { return field->GetInputStringUnicharPtr(); }

    // Where the caret of `field` stands after its last placement.
    static Vector ExpectedCaret(i32 line, u32 column)
    {
        return Vector(static_cast<float>(column) * kAdvance, kLineHeight * static_cast<float>(line + 1), 0.0f,
                      0.0f);
    }

    testsupport::RunningRenderer m_renderer;
    std::unique_ptr<ResourceFont> m_font;
    // Lists the fields made by the two helpers. Carets and selection elements given to a field are
    // not entered here, so TearDown does not release them itself.
    std::vector<UIElement*> m_elements;
};

// Line lengths count the space or line feed that ends a line, so they add up to the text length:
// "hello world" gives 6 + 5 = 11.
TEST_F(TextInputTest, TypingBuildsTheLineTableAndPlacesTheCaretAtTheEnd)
{
    struct Case
    {
        float width;
        std::u16string text;
        std::vector<i32> lines;
        i32 caretLine;
        u32 caretColumn;
    };
    // The widths decide the breaks. "hello world" needs 110 and breaks at 100 after its space.
    // "cdefgh" needs 60 in a field of 50, so it is split 5 and 1 on lines of its own. "abW" is 50
    // wide and its space fills the 60, so "cd" starts the next line.
    const Case cases[] = {
        {100.0f, u"hello world", {6, 5}, 1, 5},
        {100.0f, u"hi you", {6}, 0, 6},
        // A word wider than the field is broken into lines of at most its
        // width, also after a word that already stands on the line.
        {50.0f, u"abcdefghijkl", {5, 5, 2}, 2, 2},
        {50.0f, u"ab cdefgh", {3, 5, 1}, 2, 1},
        {60.0f, u"abW cd", {4, 2}, 1, 2},
        // A line feed ends its line; the caret stands before it, or at the
        // start of the line after.
        {100.0f, u"ab\ncd", {3, 2}, 1, 2},
        {100.0f, u"ab\n", {3, 0}, 1, 0},
        {100.0f, u"", {0}, 0, 0},
    };
    for (const Case& c : cases)
    {
        // Narrowing each unit to a char is enough for the trace, as the texts in the table are
        // plain ASCII.
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
        UIUniTextInput* field = MakeField(c.width);
        Type(field, c.text);
        EXPECT_EQ(Text(field), c.text);
        EXPECT_EQ(field->GetLineLengths(), c.lines);
        // The index runs over the whole text, with spaces and line feeds counted, so after typing
        // it equals the text's size whatever the wrapping did.
        EXPECT_EQ(field->GetCaretIndex(), c.text.size());
        EXPECT_EQ(field->GetCaretLine(), c.caretLine);
        EXPECT_EQ(field->GetCaretColumn(), c.caretColumn);
        const Vector caret = RenderPosition(field->GetCaret());
        const Vector expected = ExpectedCaret(c.caretLine, c.caretColumn);
        EXPECT_FLOAT_EQ(caret.x, expected.x);
        EXPECT_FLOAT_EQ(caret.y, expected.y);
    }
}

TEST_F(TextInputTest, CursorKeysMoveTheCaretThroughTheLines)
{
    // Lines "abcde " "fghij " "klm".
    UIUniTextInput* field = MakeField(60.0f);
    field->SetInputText(u"abcde fghij klm");
    ASSERT_EQ(field->GetLineLengths(), (std::vector<i32>{6, 6, 3}));
    struct Step
    {
        u32 key;
        i32 line;
        u32 column;
        u32 index;
    };
    const Step steps[] = {
        {platform::kVkHome, 2, 0, 12},  {platform::kVkLeft, 1, 6, 12}, // to the end of the line before
        {platform::kVkRight, 2, 0, 12}, {platform::kVkUp, 1, 0, 6},
        {platform::kVkEnd, 1, 6, 12},   {platform::kVkDown, 2, 3, 15}, // the column is limited to the line
        {platform::kVkUp, 1, 3, 9},     {platform::kVkUp, 0, 3, 3},
        {platform::kVkUp, 0, 3, 3},                                   // no line above
        {platform::kVkHome, 0, 0, 0},   {platform::kVkLeft, 0, 0, 0}, // nothing before the first character
        {platform::kVkRight, 0, 1, 1},  {platform::kVkEnd, 0, 6, 6},
        {platform::kVkRight, 1, 0, 6},  {platform::kVkDown, 2, 0, 12},
        {platform::kVkDown, 2, 0, 12},                                  // no line below
        {platform::kVkEnd, 2, 3, 15},   {platform::kVkRight, 2, 3, 15}, // nothing after the last character
        {platform::kVkA, 2, 3, 15},                                     // not an editing key
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.key);
        field->ProcessKeyPressEvent(step.key);
        EXPECT_EQ(field->GetCaretLine(), step.line);
        EXPECT_EQ(field->GetCaretColumn(), step.column);
        EXPECT_EQ(field->GetCaretIndex(), step.index);
        // The caret element is checked after every step, also those that must not move it, so a
        // position out of step with the index shows up at the key that caused it.
        const Vector caret = RenderPosition(field->GetCaret());
        EXPECT_FLOAT_EQ(caret.x, ExpectedCaret(step.line, step.column).x);
        EXPECT_FLOAT_EQ(caret.y, ExpectedCaret(step.line, step.column).y);
    }
}

TEST_F(TextInputTest, EditingKeysWorkAtTheCaretAndDoNothingAtTheEnds)
{
    // Room for six characters, which the last part of the test fills.
    UIUniTextInput* field = MakeField(200.0f, 6);
    Type(field, u"abc");
    field->ProcessKeyPressEvent(platform::kVkDelete); // at the end: nothing
    EXPECT_EQ(Text(field), u"abc");
    // Two steps left put the caret at index 1, between 'a' and 'b'. Each typed character moves it
    // on by one, so "XY" ends at index 3.
    field->ProcessKeyPressEvent(platform::kVkLeft);
    field->ProcessKeyPressEvent(platform::kVkLeft);
    Type(field, u"XY");
    EXPECT_EQ(Text(field), u"aXYbc");
    EXPECT_EQ(field->GetCaretIndex(), 3u);
    field->ProcessKeyPressEvent(platform::kVkDelete); // the 'b' at the caret
    EXPECT_EQ(Text(field), u"aXYc");
    EXPECT_EQ(field->GetCaretIndex(), 3u);
    // Backspace takes the 'Y' before the caret and moves the index from 3 to 2, while delete above
    // left the index alone.
    field->ProcessKeyPressEvent(platform::kVkBack);
    EXPECT_EQ(Text(field), u"aXc");
    EXPECT_EQ(field->GetCaretIndex(), 2u);
    EXPECT_FLOAT_EQ(RenderPosition(field->GetCaret()).x, 2.0f * kAdvance);
    field->ProcessKeyPressEvent(platform::kVkHome);
    field->ProcessKeyPressEvent(platform::kVkBack); // at index 0: nothing
    EXPECT_EQ(Text(field), u"aXc");
    EXPECT_EQ(field->GetCaretIndex(), 0u);

    // A full field ignores characters; backspace makes room for one.
    field->ProcessKeyPressEvent(platform::kVkEnd);
    // Three characters stand already, so "def" fills the field to six and "gh" is dropped without
    // moving anything out.
    Type(field, u"defgh");
    EXPECT_EQ(Text(field), u"aXcdef");
    EXPECT_EQ(field->GetCurrentLength(), 6);
    field->ProcessKeyPressEvent(platform::kVkBack);
    // Backspace freed one place: 'g' takes it and 'h' is dropped again.
    Type(field, u"gh");
    EXPECT_EQ(Text(field), u"aXcdeg");
}

TEST_F(TextInputTest, SetInputTextKeepsWhatFitsAndNeverHalfAPair)
{
    struct Case
    {
        i32 maxLength;
        const char16_t* text;
        std::u16string kept;
    };
    // The limit counts UTF-16 units, and U+1F600 takes two. At a limit of 3 only its first half
    // would fit, so the cut goes back to "ab"; at 4 the pair stays whole. A null text counts as
    // empty.
    const Case cases[] = {
        {4, u"abcdefg", u"abcd"},    {4, u"abc", u"abc"},
        {3, u"ab\U0001F600", u"ab"}, {4, u"ab\U0001F600", u"ab\U0001F600"},
        {4, nullptr, u""},           {0, u"abc", u""},
    };
    for (const Case& c : cases)
    {
        UIUniTextInput* field = MakeField(200.0f, c.maxLength);
        field->SetInputText(c.text);
        EXPECT_EQ(Text(field), c.kept);
        EXPECT_EQ(field->GetCaretIndex(), c.kept.size());
        // At most four characters, 40 wide, stand in a field of 200, so there is one line. An
        // empty text still has one line, of length 0, and not an empty table.
        EXPECT_EQ(field->GetLineLengths(), std::vector<i32>{static_cast<i32>(c.kept.size())});
    }
}

// Without a font or a caret the field still types in order: the caret index
// follows every insertion and removal; only the cursor keys need both.
TEST_F(TextInputTest, AFieldWithoutCaretOrFontStillTypesInOrder)
{
    struct Case
    {
        bool withFont;
        bool withCaret;
    };
    // The three ways to lack at least one of the two; the other tests cover a field that has both.
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}})
    {
        SCOPED_TRACE(testing::Message() << "font " << c.withFont << " caret " << c.withCaret);
        UIUniTextInput* field = MakeField(30.0f, 255, c.withFont, c.withCaret);
        Type(field, u"abc");
        field->ProcessKeyPressEvent(platform::kVkBack);
        Type(field, u"de");
        // Had the caret moved here, the 'f' would land before the 'e' and give "abdfe".
        field->ProcessKeyPressEvent(platform::kVkLeft); // needs font and caret: nothing
        Type(field, u"f");
        EXPECT_EQ(Text(field), u"abdef");
        EXPECT_EQ(field->GetCaretIndex(), 5u);
        // Only the sum is compared, since where the lines break depends on whether there is a font
        // to measure with. Whatever the breaks, the table has to cover all five characters.
        i32 sum = 0;
        for (i32 length : field->GetLineLengths())
            sum += length;
        EXPECT_EQ(sum, 5);
    }

    // A caret set later stands at the end.
    UIUniTextInput* field = MakeField(200.0f, 255, true, false);
    // Typed before there is a caret, so the new one has to take its place from the index the field
    // kept meanwhile.
    Type(field, u"abc");
    field->CreateDefaultCursor();
    EXPECT_EQ(field->GetCaretColumn(), 3u);
    EXPECT_FLOAT_EQ(RenderPosition(field->GetCaret()).x, 3.0f * kAdvance);
}

TEST_F(TextInputTest, TheCaretShowsAndBlinksWhileInputIsActive)
{
    UIUniTextInput* field = MakeField(200.0f);
    UIElement* caret = field->GetCaret();
    ASSERT_NE(caret, nullptr);
    EXPECT_EQ(caret->GetParent(), field);
    EXPECT_FALSE(caret->IsVisibleFlag());
    // The size is read from the render state, so the queued tasks have to run first. The height is
    // 0.8 * 12 = 9.6, cut to 9.
    RenderTaskStream::FlushTasks(true);
    // 0.8 of the 12-high line, cut to whole units.
    EXPECT_FLOAT_EQ(caret->RenderState().size.x, 6.0f);
    EXPECT_FLOAT_EQ(caret->RenderState().size.y, 9.0f);

    field->BeginInput();
    EXPECT_TRUE(field->IsInputActive());
    EXPECT_TRUE(caret->IsVisibleFlag());
    RenderTaskStream::FlushTasks(true);
    // The blink is a chain of two colour actions in slot 3 of the caret's action lists. The
    // asserts stop the test before a missing one is followed.
    const UIAction* first = caret->RenderState().actionHeads[3];
    ASSERT_NE(first, nullptr);
    const UIAction* second = first->GetNext();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetNext(), nullptr);
    for (const UIAction* action : {first, second})
    {
        EXPECT_EQ(action->GetFlags(), UIACTIONFLAG_REPEAT | UIACTIONFLAG_INVHALFSINE);
        EXPECT_FLOAT_EQ(action->GetDuration(), 0.3f);
        // Proves the type, which the static casts below depend on.
        ASSERT_NE(dynamic_cast<const UIActionColor*>(action), nullptr);
    }
    // The order makes the blink: the first action takes alpha to 0, the second brings it back to
    // 1, and both repeat.
    EXPECT_FLOAT_EQ(static_cast<const UIActionColor*>(first)->GetTarget().w, 0.0f);
    EXPECT_FLOAT_EQ(static_cast<const UIActionColor*>(second)->GetTarget().w, 1.0f);

    field->EndInput();
    EXPECT_FALSE(field->IsInputActive());
    EXPECT_FALSE(caret->IsVisibleFlag());

    // A new caret replaces (and releases) the old one.
    SafePointer<UIElement> old = caret;
    auto* replacement = new UIElement();
    field->SetCursorElement(replacement);
    EXPECT_EQ(old.Get(), nullptr);
    EXPECT_EQ(field->GetCaret(), replacement);
    EXPECT_EQ(replacement->GetParent(), field);
    // Setting the caret it already has must not run the replacing path, which would release the
    // very element the field keeps.
    field->SetCursorElement(replacement); // the same again: kept
    EXPECT_EQ(field->GetCaret(), replacement);
    EXPECT_FALSE(replacement->IsReleased());
}

TEST_F(TextInputTest, TheNarrowFieldEditsAtItsCursorAndSelection)
{
    using Edit = void (*)(UITextInput&);
    // Each edit starts on a fresh field with the cursor at the end of the text. Cursor, selection
    // and lengths count bytes of UTF-8, not characters. The edits capture nothing, which lets them
    // be stored as plain function pointers.
    struct Case
    {
        const char* what;
        u32 maxLength;
        const char* text;
        Edit edit;
        std::string expected;
        u32 cursor;
        u32 selectionStart;
        u32 selectionLength;
    };
    // Where a 'b' follows a hex escape the literal is split in two, since the escape would
    // otherwise take the 'b' as one more hex digit.
    const Case cases[] = {
        {"shift-left 3 from the end selects the last three", 255, "abcdef",
         [](UITextInput& t) { t.MoveCursor(-3, true); }, "abcdef", 3, 3, 3},
        {"typing replaces the selection", 255, "hello",
         [](UITextInput& t)
         {
             // Selects bytes 2 to 5, "llo". The 'X' takes their place and the cursor ends behind
             // it, at 3.
             t.MoveCursor(-3, true);
             t.InsertChar('X');
         },
         "heX", 3, 0, 0},
        {"a full field pushes its last character out", 5, "abcde",
         [](UITextInput& t)
         {
             // With the cursor inside a full text the insertion goes ahead: "cd" moves right and
             // the 'e' falls off the end. At the capacity itself, as in the next case, there is no
             // place to insert.
             t.SetCursorPosition(2);
             t.InsertChar('X');
         },
         "abXcd", 3, 0, 0},
        {"nothing goes in at the capacity", 5, "abcde", [](UITextInput& t) { t.InsertChar('X'); }, "abcde", 5,
         0, 0},
        {"backspace at the start does nothing", 255, "abc",
         [](UITextInput& t)
         {
             t.SetCursorPosition(0);
             t.Backspace();
         },
         "abc", 0, 0, 0},
        {"delete at the end does nothing", 255, "abc", [](UITextInput& t) { t.Delete(); }, "abc", 3, 0, 0},
        {"backspace and delete at the cursor", 255, "abcd",
         [](UITextInput& t)
         {
             // Backspace removes the 'b' and moves the cursor to 1; delete then removes the 'c'
             // that now stands there.
             t.SetCursorPosition(2);
             t.Backspace();
             t.Delete();
         },
         "ad", 1, 0, 0},
        {"a selection goes whole; a cursor behind it moves back", 255, "abcdef",
         [](UITextInput& t)
         {
             // Setting a selection leaves the cursor at 6. Removing the two selected bytes before
             // it brings it to 4.
             t.SetSelection(1, 2);
             t.Delete();
         },
         "adef", 4, 0, 0},
        {"a cursor inside the selection goes to its start", 255, "abcdef",
         [](UITextInput& t)
         {
             // The cursor at 2 lies within the removed bytes 1 to 4, so it cannot just move back
             // by the length and goes to the selection's start.
             t.SetCursorPosition(2);
             t.SetSelection(1, 3);
             t.Backspace();
         },
         "aef", 1, 0, 0},
        {"selections are limited to the text", 255, "abc", [](UITextInput& t) { t.SetSelection(2, 9); },
         "abc", 3, 2, 1},
        {"a plain move clears the selection and stays in the text", 255, "abc",
         [](UITextInput& t)
         {
             // Selects "bc" with the cursor at 1. The plain move of -9 then stops at 0 and drops
             // the selection.
             t.MoveCursor(-2, true);
             t.MoveCursor(-9, false);
         },
         "abc", 0, 0, 0},
        {"an overlong text keeps its first bytes", 4, "abcdefg", [](UITextInput&) {}, "abcd", 4, 0, 0},
        {"a cut inside a character drops it", 3, "ab\xC3\xA9", [](UITextInput&) {}, "ab", 2, 0, 0},
        {"a character that fits stays", 4, "ab\xC3\xA9", [](UITextInput&) {}, "ab\xC3\xA9", 4, 0, 0},
        {"a zero byte is not inserted", 255, "ab", [](UITextInput& t) { t.InsertChar('\0'); }, "ab", 2, 0, 0},
        {"backspace takes a whole character", 255, "a\xC3\xA9", [](UITextInput& t) { t.Backspace(); }, "a", 1,
         0, 0},
        {"delete takes a whole character", 255,
         "\xE2\x82\xAC"
         "b",
         [](UITextInput& t)
         {
             // The first character takes three bytes, and one delete removes them together.
             t.SetCursorPosition(0);
             t.Delete();
         },
         "b", 0, 0, 0},
        {"the cursor steps over whole characters", 255,
         "a\xC3\xA9"
         "b",
         [](UITextInput& t)
         {
             // The text has four bytes. Two characters back from 4 is 1, over the 'b' and the
             // two-byte character; one forward with selection goes to 3, so two bytes are
             // selected.
             t.MoveCursor(-2, false);
             t.MoveCursor(1, true);
         },
         "a\xC3\xA9"
         "b",
         3, 1, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        UITextInput* line = MakeLine(c.maxLength, c.text);
        c.edit(*line);
        EXPECT_EQ(std::string(line->GetInputText()), c.expected);
        // A length in bytes: "ab" with a two-byte character behind it counts 4.
        EXPECT_EQ(line->GetLength(), c.expected.size());
        EXPECT_EQ(line->GetCursor(), c.cursor);
        EXPECT_EQ(line->GetSelectionStart(), c.selectionStart);
        EXPECT_EQ(line->GetSelectionLength(), c.selectionLength);
    }
}

TEST_F(TextInputTest, TheNarrowFieldPlacesItsCursorAndSelectionWithTheTextScale)
{
    UITextInput* line = MakeLine(255, "hello");
    // Replaces the scale of 1 that the helper set, so each character is now 20 wide.
    line->_SetFontForTests(m_font.get(), Vector(2.0f, 1.0f, 1.0f, 1.0f));
    auto* cursor = new UIElement();
    auto* selection = new UIElement();
    line->SetCursorElement(cursor);
    line->SetSelectionElement(selection);
    EXPECT_EQ(cursor->GetParent(), line);
    EXPECT_EQ(selection->GetParent(), line);
    // Attaching the cursor is enough to place it: the text was there before, and five characters
    // of 20 give 100.
    EXPECT_FLOAT_EQ(RenderPosition(cursor).x, 5.0f * 2.0f * kAdvance);

    line->SetCursorPosition(2);
    // The selection starts at 1 * 20 = 20 and is 3 * 20 = 60 wide, while the cursor stays at 2, x
    // 40.
    line->SetSelection(1, 3);
    RenderTaskStream::FlushTasks(true);
    EXPECT_FLOAT_EQ(cursor->RenderState().position.x, 2.0f * 2.0f * kAdvance);
    EXPECT_FLOAT_EQ(cursor->RenderState().position.y, kLineHeight);
    EXPECT_FLOAT_EQ(selection->RenderState().position.x, 2.0f * kAdvance);
    EXPECT_FLOAT_EQ(selection->RenderState().size.x, 3.0f * 2.0f * kAdvance);
    EXPECT_FLOAT_EQ(selection->RenderState().size.y, kLineHeight);

    // Without a font the text is edited and nothing is placed.
    UITextInput* plain = MakeLine(255, "abc", false);
    auto* plainCursor = new UIElement();
    plain->SetCursorElement(plainCursor);
    plain->SetCursorPosition(1);
    plain->InsertChar('X');
    EXPECT_STREQ(plain->GetInputText(), "aXbc");
    // The index moves on from 1 to 2 although there is no font, while the element keeps its
    // starting position.
    EXPECT_EQ(plain->GetCursor(), 2u);
    EXPECT_FLOAT_EQ(RenderPosition(plainCursor).x, 0.0f);
}
} // namespace
