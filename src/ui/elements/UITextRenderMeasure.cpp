// Measuring of the text elements on the render side: the line height, the
// width of a text run by run with its inline tags, and how many characters
// fit a width.
#include "resources/fonts/ResourceFont.h"
#include "ui/elements/UITextBase.h"
#include "ui/elements/UITextRuns.h"

#include <cmath>

namespace
{
// Names of element tags are compared on at most this many characters.
constexpr u32 kMaxTagNameCharacters = 127;
constexpr char16_t kTagSeparator[] = u"/";
} // namespace

UITextRenderState::~UITextRenderState()
{
    if (font != nullptr)
        font->Release();
}

float UITextBase::_GetLineHeight() const
{
    const ResourceFont* font = TextRenderState().font;
    if (font == nullptr || font->GetBaseSize() == 0)
        return 0.0f;
    return static_cast<float>(font->GetLineHeight()) * static_cast<float>(TextRenderState().fontSize) /
           static_cast<float>(font->GetBaseSize());
}

bool UITextBase::_TagMatches(const UIElement& child, const char16_t* name, u32 nameUnits) const
{
    if (nameUnits > kMaxTagNameCharacters)
        nameUnits = kMaxTagNameCharacters;
    const char* tag = child.RenderState().tag.c_str();
    for (u32 i = 0; i < nameUnits; ++i)
    {
        if (tag[i] == 0 || static_cast<u8>(tag[i]) != static_cast<u8>(name[i] & 0xFF))
            return false;
    }
    return tag[nameUnits] == 0;
}

namespace
{
// The width of the children named by an element tag, in font pixels: each
// child's width times its scale over the text scale, with a "/" between
// two.
float TaggedChildrenWidth(const UITextBase& text, const UITextRun& run, float slashWidth)
{
    const float textScaleX = text.TextRenderState().textScale.x;
    float width = 0.0f;
    bool first = true;
    for (const UIElement* child = text.RenderState().firstChild; child != nullptr;
         child = child->RenderState().nextSibling)
    {
        if (!text._TagMatches(*child, run.text, run.units))
            continue;
        if (!first)
            width += slashWidth;
        first = false;
        width += child->RenderState().size.x * child->RenderState().scale.x / textScaleX;
    }
    return width;
}

float SlashWidth(const ResourceFont& font, u32 pixelSize, i32 spacing)
{
    Vector size;
    font.GetTextSizeW(kTagSeparator, pixelSize, size, spacing, 1, true);
    return size.x;
}
} // namespace

Vector UITextBase::_MeasureText(const char16_t* text, i32 count, bool appendSpace) const
{
    const UITextRenderState& look = TextRenderState();
    Vector size = look.textOffset;
    const ResourceFont* font = look.font;
    if (font == nullptr || text == nullptr || *text == 0)
        return size;
    const u32 pixelSize = look.fontSize;
    const bool substitute = (RenderState().flags & UIFLAG_NOSPECIALTAGSUBSTITUTION) == 0;
    UITextRunReader reader(text, count, substitute);
    UITextRun run;
    while (reader.Next(run))
    {
        if (run.kind == UITextRun::kPlain)
        {
            Vector runSize;
            font->GetTextSizeW(run.text, pixelSize, runSize, look.characterSpacing,
                               static_cast<i32>(run.characters), appendSpace);
            size.x += runSize.x;
            size.y = runSize.y;
        }
        else if (run.kind == UITextRun::kElementTag)
        {
            size.x += TaggedChildrenWidth(*this, run, SlashWidth(*font, pixelSize, look.characterSpacing));
        }
    }
    return size;
}

u32 UITextBase::_CountFittingChars(const char16_t* text, float width) const
{
    const UITextRenderState& look = TextRenderState();
    const ResourceFont* font = look.font;
    if (font == nullptr || text == nullptr)
        return 0;
    const u32 pixelSize = look.fontSize;
    const bool substitute = (RenderState().flags & UIFLAG_NOSPECIALTAGSUBSTITUTION) == 0;
    // Character by character from the start, stopping at the first that
    // reaches the width: the work is that of the characters counted, not of
    // the whole rest of the text, so a box wraps its text in linear time.
    float sum = 0.0f;
    u32 characters = 0;
    for (const char16_t* at = text; *at != 0;)
    {
        if (substitute && *at == UITextRunReader::kTagMark)
        {
            // A whole tag ("|name|"); one left open ends the text.
            UITextRunReader reader(at, -1, true);
            UITextRun run;
            if (!reader.Next(run))
                break;
            if (run.kind == UITextRun::kElementTag)
            {
                sum += TaggedChildrenWidth(*this, run, SlashWidth(*font, pixelSize, look.characterSpacing));
                if (sum >= width)
                    return characters;
            }
            characters += run.characters;
            at = run.text + run.units + 1;
            continue;
        }
        Vector advance;
        font->GetTextSizeW(at, pixelSize, advance, look.characterSpacing, 1, true);
        sum += advance.x;
        if (sum >= width)
            return characters;
        ++characters;
        at += UITextRunReader::UnitsOfCharacter(at);
    }
    return characters;
}

Matrix UITextBase::_PenMatrix(const Matrix& anchoredMatrix, const Vector& offset) const
{
    const Vector& textScale = TextRenderState().textScale;
    Matrix scale;
    scale.LoadScale(Vector(textScale.x, textScale.y, 1.0f, 1.0f));
    Matrix translate;
    translate.LoadTranslation(offset.x, offset.y, 0.0f);
    Matrix pen;
    pen.Mul(translate, scale);
    pen.Mul(anchoredMatrix, pen);
    // Pixel-perfect fonts sit on whole steps of the text scale, so that
    // glyph edges keep their sharpness.
    const u32 flags = RenderState().flags;
    if ((flags & 0x20) != 0 && textScale.x != 0.0f)
        pen.rows[3].x = std::round(pen.rows[3].x / textScale.x) * textScale.x;
    if ((flags & 0x40) != 0 && textScale.y != 0.0f)
        pen.rows[3].y = std::round(pen.rows[3].y / textScale.y) * textScale.y;
    return pen;
}

UITextColours UITextBase::_ShadowColours(const Vector& color) const
{
    Vector shadow = TextRenderState().shadowColor;
    shadow.w *= color.w;
    UITextColours colours;
    colours.top = shadow;
    colours.bottom = shadow;
    colours.outline = shadow;
    return colours;
}

UITextColours UITextBase::_MainColours(const Vector& color) const
{
    const UITextRenderState& look = TextRenderState();
    UITextColours colours;
    colours.top = color;
    colours.bottom = color;
    if (look.bottomColorEnabled)
    {
        const float f = look.bottomColor.w;
        colours.bottom = color * (1.0f - f) + look.bottomColor * f;
    }
    colours.outline = look.outlineColor;
    return colours;
}
