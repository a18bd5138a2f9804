// Drawing of the text elements: runs through the font, colour tags, the
// children named by element tags, the shadow and main passes, and the
// per-character fade of text boxes.
#include "renderer/VornexRenderer.h"
#include "resources/fonts/ResourceFont.h"
#include "ui/elements/UITextBase.h"
#include "ui/elements/UITextRuns.h"

#include <algorithm>
#include <cmath>

namespace
{
// Goes between two children that match the same tag: matches A and B come out as A/B.
constexpr char16_t kDrawSeparator[] = u"/";
constexpr char16_t kColourTagPrefix[] = u"#color=";
// Seven prefix units and six digits make the 13 of a whole colour tag; the tag marks are not
// counted.
constexpr u32 kColourTagPrefixUnits = 7;
constexpr u32 kColourTagUnits = 13;
constexpr char16_t kDefaultColourTag[] = u"#defaultcolor";
constexpr u32 kDefaultColourTagUnits = 13;
constexpr u8 kShadowPass = 1;

// Gives 0 to 15, or -1 for any other unit, so a caller has to test the sign before combining two
// digits.
i32 HexDigit(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// "#color=RRGGBB" sets top and bottom (alpha kept); "#defaultcolor" or a
// shorter start of it restores the draw's first colours; other names do
// nothing, as does a colour with a digit that is not hexadecimal.
void ApplyColourTag(const UITextRun& run, const UITextColours& start, UITextColours& current)
{
    // The exact length is tested first, which keeps the six digit reads below inside the run.
    if (run.units == kColourTagUnits &&
        std::equal(run.text, run.text + kColourTagPrefixUnits, kColourTagPrefix))
    {
        float channels[3];
        for (u32 i = 0; i < 3; ++i)
        {
            const i32 high = HexDigit(run.text[kColourTagPrefixUnits + 2 * i]);
            const i32 low = HexDigit(run.text[kColourTagPrefixUnits + 2 * i + 1]);
            // Leaves before anything is written to the current colours, so a bad last digit cannot
            // leave them half changed.
            if (high < 0 || low < 0)
                return;
            // Two digits make one channel from 0 to 1: "80" is 8 * 16 + 0 = 128, and 128 / 255 is
            // about 0.502.
            channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
        }
        current.top = Vector(channels[0], channels[1], channels[2], current.top.w);
        current.bottom = Vector(channels[0], channels[1], channels[2], current.bottom.w);
        return;
    }
    // The length test also bounds the comparison, which would otherwise read past the end of the
    // literal for a longer name.
    if (run.units <= kDefaultColourTagUnits && std::equal(run.text, run.text + run.units, kDefaultColourTag))
        current = start;
}

// The shift is in the pen's own units, before the text scale. Widths in element units must be
// divided by the text scale before they are added to a pen x.
Matrix PenMovedRight(const Matrix& pen, float x)
{
    Matrix move;
    move.LoadTranslation(x, 0.0f, 0.0f);
    Matrix moved;
    moved.Mul(pen, move);
    return moved;
}
} // namespace

// Walks the runs of the text with one pen x, one set of current colours and one fade value, each
// run starting where the last one left them. With `carry` the colours come in from the caller and
// go back out at the end, while `start` stays what the default colour tag returns to.
void UITextBase::_DrawText(const char16_t* text, const Matrix& pen, const UITextColours& start,
                           UITextColours* carry, u8 parity, u8 pass, i32 count, float fadeSlope,
                           float fadeOffset) const
{
    const UITextRenderState& look = TextRenderState();
    const ResourceFont* font = look.font;
    if (font == nullptr || text == nullptr)
        return;
    const u32 pixelSize = look.fontSize;
    const bool outline = look.outlineWidth > 0;
    const u32 blendMode = static_cast<u32>(RenderState().blendMode);
    UITextColours current = carry != nullptr ? *carry : start;
    // The wrapping reads the same flag. The two must agree, or a tag kept whole when lines are
    // broken would be drawn as plain characters.
    const bool substitute = (RenderState().flags & UIFLAG_NOSPECIALTAGSUBSTITUTION) == 0;

    UITextRunReader reader(text, count, substitute);
    UITextRun run;
    float penX = 0.0f;
    float fade = fadeOffset;
    while (reader.Next(run))
    {
        if (run.kind == UITextRun::kPlain)
        {
            float width = 0.0f;
            font->DrawTextW(run.text, pixelSize, PenMovedRight(pen, penX), current.top, current.bottom,
                            outline, current.outline, look.characterSpacing, blendMode, parity,
                            static_cast<i32>(run.characters), &width, fadeSlope, fade);
            // The font reports the width it drew, so the next run starts there without a separate
            // measure.
            penX += width;
        }
        else if (run.kind == UITextRun::kColourTag)
        {
            // The shadow keeps its one colour through the whole text; colour tags count for the
            // main pass only.
            if (pass != kShadowPass)
                ApplyColourTag(run, start, current);
        }
        else
        {
            // The children sit on the line: their origin at the text offset
            // and one line height down, in element units.
            const Vector& textScale = look.textScale;
            const float lineHeight = _GetLineHeight();
            bool first = true;
            // Every matching child is drawn, in sibling order. When none matches, the tag draws
            // nothing and the pen stays where it is.
            for (UIElement* child = RenderState().firstChild; child != nullptr;
                 child = child->RenderState().nextSibling)
            {
                if (!_TagMatches(*child, run.text, run.units))
                    continue;
                if (!first)
                {
                    float width = 0.0f;
                    // The separator is not a character of the text: it takes the fade reached at
                    // the tag, with no slope, and does not advance it.
                    font->DrawTextW(kDrawSeparator, pixelSize, PenMovedRight(pen, penX), current.top,
                                    current.bottom, outline, current.outline, look.characterSpacing,
                                    blendMode, parity, 1, &width, 0.0f, fade);
                    penX += width;
                }
                first = false;
                // Children are rendered in the main pass alone, or a text with a shadow would draw
                // them twice. The pen still moves past them in both passes, so the shadow of the
                // text that follows stays in line.
                if (pass != kShadowPass)
                {
                    Matrix unscale;
                    // Cancels the text scale held by the pen, so that a child keeps its own size:
                    // a text scale of 2 is met with 0.5.
                    unscale.LoadScale(Vector(1.0f / textScale.x, 1.0f / textScale.y, 1.0f, 1.0f));
                    Matrix onLine;
                    onLine.LoadTranslation(look.textOffset.x, lineHeight + look.textOffset.y, 0.0f);
                    Matrix childMatrix;
                    childMatrix.Mul(onLine, unscale);
                    childMatrix.Mul(PenMovedRight(pen, penX), childMatrix);
                    child->_RenderHierarchy(childMatrix, current.top, parity, 0);
                }
                // From element units to pen units: a child 100 wide at scale 0.5 under a text
                // scale of 2 moves the pen by 25.
                penX += child->RenderState().size.x * child->RenderState().scale.x / textScale.x;
            }
        }
        // The fade runs over the characters of the whole text, tags
        // included, so that each run goes on where the last one ended.
        fade += fadeSlope * static_cast<float>(run.characters);
    }
    if (carry != nullptr)
        *carry = current;
}

void UIText::Render(const Matrix& anchoredMatrix, const Vector& color, u8 parity)
{
    const UITextRenderState& look = TextRenderState();
    if (look.font == nullptr || m_renderText.empty())
        return;
    // Quads batched before the text belong under it.
    GetVornexRenderer()._FlushAllQuadBatches();
    // The pen carries the text scale, so offsets multiplied onto it later have to be divided by
    // that scale first.
    const Matrix pen = _PenMatrix(anchoredMatrix, m_renderAlignmentOffset + look.textOffset);
    if (look.shadowEnabled)
    {
        Matrix shift;
        shift.LoadTranslation((look.shadowOffset.x + look.textOffset.x) / look.textScale.x,
                              (look.shadowOffset.y + look.textOffset.y) / look.textScale.y, 0.0f);
        Matrix shadowPen;
        shadowPen.Mul(pen, shift);
        // Drawn before the main pass so that the text covers its shadow. A slope of 0 from a fade
        // of 1 gives every character the same fade.
        _DrawText(m_renderText.c_str(), shadowPen, _ShadowColours(color), nullptr, parity, kShadowPass, -1,
                  0.0f, 1.0f);
    }
    _DrawText(m_renderText.c_str(), pen, _MainColours(color), nullptr, parity, 0, -1, 0.0f, 1.0f);
}

// Built from the stored alignment offset and text size, without measuring: from the origin corner
// along x, then y, then back.
void UIText::GetCorners(Vector (&corners)[4]) const
{
    const Vector& o = m_renderAlignmentOffset;
    const Vector& s = m_renderTextSize;
    corners[0] = Vector(o.x, o.y, o.z, 1.0f);
    corners[1] = Vector(o.x + s.x, o.y, o.z, 1.0f);
    corners[2] = Vector(o.x + s.x, o.y + s.y, o.z, 1.0f);
    corners[3] = Vector(o.x, o.y + s.y, o.z, 1.0f);
}

float UITextBox::_FirstLineY(u32 lines, float spacing) const
{
    const UITextRenderState& look = TextRenderState();
    const float height = _GetLineHeight() * look.textScale.y;
    const bool inBox = (RenderState().flags & UIFLAG_TEXTBOXOFTEXTRECIPE) != 0;
    const float boxHeight = RenderState().size.y;
    const float n = static_cast<float>(lines);
    if (look.verticalAlignment == 1)
        return -std::floor(height * n * spacing + 0.5f) + (inBox ? boxHeight : 0.0f);
    if (look.verticalAlignment == 2)
        return -std::floor((height * (n + 0.5f) * spacing + 1.0f) * 0.5f) +
               (inBox ? boxHeight * 0.5f * spacing : 0.0f);
    return 0.0f;
}

// `width` is the line's width with the text scale already applied. A line of 60 in a box of 200
// starts at 140 when right-aligned and at 70 when centred; without the box flag it starts at -60
// and -30, ending or centred on the origin.
float UITextBox::_LineOffsetX(float width) const
{
    const bool inBox = (RenderState().flags & UIFLAG_TEXTBOXOFTEXTRECIPE) != 0;
    const float boxWidth = RenderState().size.x;
    switch (TextRenderState().horizontalAlignment)
    {
    case TEXTALIGNMENT_RIGHT:
        return -width + (inBox ? boxWidth : 0.0f);
    case TEXTALIGNMENT_CENTER:
        return -0.5f * width + (inBox ? boxWidth * 0.5f : 0.0f);
    default:
        return 0.0f;
    }
}

void UITextBox::Render(const Matrix& anchoredMatrix, const Vector& color, u8 parity)
{
    const UITextRenderState& look = TextRenderState();
    if (look.font == nullptr || m_renderLines.empty())
        return;
    const i32 lineCount = static_cast<i32>(m_renderLines.size());
    // A negative first line counts as 0, which also keeps the line indices below valid.
    const i32 first = std::max(m_renderFirstLine, 0);
    // A script's line count may be anything: the sum is taken wide.
    const i32 end = static_cast<i32>(std::min<i64>(static_cast<i64>(first) + m_renderLineCount, lineCount));
    // Catches a first line past the end as well as a count of zero or less: first 8 of 5 lines
    // gives an end of 5.
    if (first >= end)
        return;
    GetVornexRenderer()._FlushAllQuadBatches();

    const float step = _GetLineHeight() * look.textScale.y * look.lineSpacingScale;
    Vector pen =
        Vector(0.0f, _FirstLineY(static_cast<u32>(end), look.lineSpacingScale), 0.0f, 0.0f) + look.textOffset;
    const UITextColours main = _MainColours(color);
    const UITextColours shadow = _ShadowColours(color);
    UITextColours carried = main;
    u32 before = 0;
    // Characters of the skipped lines still count for the fade, so a line has the same fade
    // whichever line is drawn first.
    for (i32 i = 0; i < first; ++i)
        before += m_renderLines[static_cast<size_t>(i)].characters;
    for (i32 i = first; i < end; ++i)
    {
        const Line& line = m_renderLines[static_cast<size_t>(i)];
        // With an offset of 1 and a slope of -0.1, a line that has 4 characters before it starts
        // at 0.6.
        const float fadeOffset = m_renderFadeOffset + m_renderFadeSlope * static_cast<float>(before);
        const Matrix linePen =
            _PenMatrix(anchoredMatrix, Vector(_LineOffsetX(line.width) + pen.x, pen.y, 0.0f, 0.0f));
        if (look.shadowEnabled)
        {
            Matrix shift;
            shift.LoadTranslation((look.shadowOffset.x + look.textOffset.x) / look.textScale.x,
                                  (look.shadowOffset.y + look.textOffset.y) / look.textScale.y, 0.0f);
            Matrix shadowPen;
            shadowPen.Mul(linePen, shift);
            // Uses the same slope and offset as the main pass, so the shadow fades together with
            // its characters.
            _DrawText(line.text.c_str(), shadowPen, shadow, nullptr, parity, kShadowPass, -1,
                      m_renderFadeSlope, fadeOffset);
        }
        // A colour set by a tag in one line goes on into the next through `carried`, while `main`
        // remains the colour that the default tag restores.
        _DrawText(line.text.c_str(), linePen, main, &carried, parity, 0, -1, m_renderFadeSlope, fadeOffset);
        before += line.characters;
        pen.y += step;
    }
}

// `index` counts the characters kept in the lines; line feeds and trimmed trailing blanks are not
// among them. With lines of 5 and 7 characters, index 5 is the start of the second line, 12 the
// end of the text, and 13 falls through to the origin, as does any index when there are no lines.
Vector UITextBox::_GetCharPosition(u32 index) const
{
    const UITextRenderState& look = TextRenderState();
    u32 before = 0;
    for (size_t i = 0; i < m_renderLines.size(); ++i)
    {
        const Line& line = m_renderLines[i];
        // An index right at a line's end belongs to the start of the next line; only the last line
        // also answers for its own end.
        if (index >= before + line.characters && i + 1 < m_renderLines.size())
        {
            before += line.characters;
            continue;
        }
        if (index > before + line.characters)
            break;
        const float height = _GetLineHeight() * look.textScale.y;
        const float y = _FirstLineY(static_cast<u32>(m_renderLines.size()), 1.0f) +
                        static_cast<float>(i) * height * look.lineSpacingScale + look.textOffset.y;
        // The measure begins at the text offset, which the pen adds itself.
        const float width =
            _MeasureText(line.text.c_str(), static_cast<i32>(index - before), true).x - look.textOffset.x;
        // The measured part is still unscaled, whereas the line offset and text offset are in
        // element units, so only the former is multiplied.
        const float x = width * look.textScale.x + _LineOffsetX(line.width) + look.textOffset.x;
        Vector position(x, y, 0.0f, 1.0f);
        const u32 flags = RenderState().flags;
        // Snaps x to a multiple of the text scale: 7.3 at scale 2 becomes round(3.65) * 2 = 8. The
        // zero test guards the division.
        if ((flags & 0x20) != 0 && look.textScale.x != 0.0f)
            position.x = std::round(position.x / look.textScale.x) * look.textScale.x;
        if ((flags & 0x40) != 0 && look.textScale.y != 0.0f)
            position.y = std::round(position.y / look.textScale.y) * look.textScale.y;
        return position;
    }
    return Vector(0.0f, 0.0f, 0.0f, 1.0f);
}

// False means there is no font, and `out` is then left untouched. An index past the end still
// returns true, with the origin as the position.
bool UITextBox::_GetCharacterPosition(u32 index, Vector& out) const
{
    if (TextRenderState().font == nullptr)
        return false;
    out = _GetCharPosition(index);
    return true;
}
