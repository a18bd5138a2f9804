// The single-run text on the render side: its text, size and alignment
// offset, and the two commands that copy a text and fit the parent to it.
#include "ui/elements/UITextBase.h"
#include "ui/elements/UITextConversion.h"

namespace
{
constexpr char16_t kEllipsis = u'.';
constexpr u32 kEllipsisUnits = 3;
} // namespace

// A plain text element keeps no text of its own.
void UITextBase::_SetText(const char16_t* text)
{
    (void)text;
}

void UITextBase::_AppendText(const char16_t* text)
{
    (void)text;
}

// Stores the text as given: the character maximum and the uppercase conversion are applied in
// _ReplaceText, not here.
void UIText::_SetText(const char16_t* text)
{
    if (text == nullptr)
        m_renderText.clear();
    else
        m_renderText.assign(text);
    _Layout();
}

void UIText::_AppendText(const char16_t* text)
{
    if (text != nullptr)
        m_renderText.append(text);
    _Layout();
}

// Derives the stored size and alignment offset from m_renderText, so whatever changes that string
// calls this afterwards. While the freeze flag is set both values keep their last result, the size
// included.
void UIText::_Layout()
{
    if ((RenderState().flags & UIFLAG_FREEZEALIGNMENTOFFSET) != 0)
        return;
    const UITextRenderState& look = TextRenderState();
    const bool appendSpace = (RenderState().flags & UIFLAG_APPENDSPACETOCOMPUTETEXTLENGTH) != 0;
    Vector size = _MeasureText(m_renderText.c_str(), -1, appendSpace);
    Vector offset(0.0f, 0.0f, 0.0f, 0.0f);
    if (look.font != nullptr)
    {
        // The offset moves the text back from its origin: at a measured width of 80, right
        // alignment gives x = -80 and centre gives -40.
        if (look.horizontalAlignment == TEXTALIGNMENT_RIGHT)
            offset = size * -1.0f;
        else if (look.horizontalAlignment == TEXTALIGNMENT_CENTER)
            offset = size * -0.5f;
        const float lineHeight = _GetLineHeight();
        // Replaces the y left by the lines above. It counts one line height, not the measured
        // height of the text.
        offset.y = look.verticalAlignment == 1 ? -lineHeight
                                               : (look.verticalAlignment == 2 ? -0.5f * lineHeight : 0.0f);
    }
    m_renderAlignmentOffset = ScaledBy(offset, look.textScale);
    m_renderTextSize = ScaledBy(size, look.textScale);
}

// Measures afresh instead of reading m_renderTextSize, so the result follows the current text even
// while the layout is frozen, and no trailing space is counted.
void UIText::GetTextExtent(Vector& out) const
{
    const UITextRenderState& look = TextRenderState();
    out = ScaledBy(_MeasureText(m_renderText.c_str(), -1, false), look.textScale) + look.textOffset;
}

void UIText::_ReplaceText(std::u16string text)
{
    const u32 maximum = m_renderMaxCharacters;
    // A maximum below three leaves no room for the dots, so the text stays uncut. With a maximum
    // of 8, ten units become five plus "..."; if the fifth is a high surrogate, four are kept and
    // the result has seven.
    if (maximum >= kEllipsisUnits && text.size() > maximum)
    {
        // Cut to the maximum, the last three being "..."; a pair split by
        // the cut goes whole.
        size_t keep = maximum - kEllipsisUnits;
        if (keep > 0 && text[keep - 1] >= 0xD800 && text[keep - 1] < 0xDC00)
            --keep;
        text.resize(keep);
        text.append(kEllipsisUnits, kEllipsis);
    }
    m_renderText = std::move(text);
    if (TextRenderState().textConversion == UITEXTCONVERSION_UPPERCASE && !m_renderText.empty())
        ToUpperRenderText(m_renderText);
    _Layout();
}

// A null source, or one that is not a UIText, leaves this text empty. The uppercase conversion
// follows this element's own setting, not the source's.
void UIText::_CopyTextFrom(UIElement* source, bool copyColour, bool take)
{
    m_renderText.clear();
    if (source != nullptr && source->IsUIText())
    {
        auto* text = static_cast<UIText*>(source);
        if (take)
        {
            m_renderText = std::move(text->m_renderText);
            // A moved-from string has no specified content, so it is emptied explicitly before the
            // source is laid out again.
            text->m_renderText.clear();
            text->_Layout();
        }
        else
        {
            m_renderText = text->m_renderText;
        }
        if (copyColour)
            RenderState().color = source->RenderState().color;
    }
    if (TextRenderState().textConversion == UITEXTCONVERSION_UPPERCASE && !m_renderText.empty())
        ToUpperRenderText(m_renderText);
    _Layout();
}

// Reads the size and offset stored by the last _Layout, so it has to run after the text is laid
// out. A text of 100 by 20 at element scale (2, 1) makes the parent 200 by 20, with its z and w
// kept.
void UIText::_ResizeParentToText()
{
    UIElement* parent = RenderState().parent;
    if (parent == nullptr)
        return;
    const Vector& scale = RenderState().scale;
    const Vector& parentSize = parent->RenderState().size;
    parent->_ApplySize(
        Vector(m_renderTextSize.x * scale.x, m_renderTextSize.y * scale.y, parentSize.z, parentSize.w));
    parent->RenderState().anchor = m_renderAlignmentOffset;
}
