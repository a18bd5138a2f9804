// The executors of the text commands (kinds 45-67). Each reads exactly the
// payload its producer wrote, so the stream stays in step; a text that
// claims more bytes than the command holds is dropped with the rest of the
// command.
#include "rendercore/RenderTaskStream.h"
#include "resources/fonts/ResourceFont.h"
#include "ui/UIElementCommands.h"
#include "ui/elements/UITextBase.h"
#include "ui/elements/UITextCommands.h"
#include "ui/elements/UITextConversion.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
// Reads `bytes` bytes into `out`; false, with the rest of the command
// consumed, when the command holds fewer.
bool ReadTextBytes(RenderTaskReader& reader, u64 bytes, std::vector<u8>& out)
{
    // Checked before the resize, so a wrong length costs no allocation. `bytes` is 64 bits wide so
    // that a count of 0xFFFFFFFF plus its closing zero stays 0x100000000 instead of wrapping to 0.
    if (bytes > reader.GetRemaining())
    {
        u8 sink[64];
        // Drains in pieces of at most 64 bytes: 150 left over are read as 64, 64 and 22.
        while (reader.GetRemaining() > 0)
            reader.Read(sink, reader.GetRemaining() < sizeof(sink) ? reader.GetRemaining() : sizeof(sink));
        return false;
    }
    out.resize(static_cast<size_t>(bytes));
    if (bytes > 0)
        reader.Read(out.data(), static_cast<u32>(bytes));
    return true;
}

// u32 n, n bytes of UTF-8, one zero byte.
bool ReadNarrowText(RenderTaskReader& reader, std::u16string& text)
{
    const u32 count = reader.Read<u32>();
    std::vector<u8> bytes;
    // The extra byte is the closing zero. It has to be consumed with the text, but is left out of
    // the count given to the conversion below.
    if (!ReadTextBytes(reader, static_cast<u64>(count) + 1, bytes))
        return false;
    text = WideFromNarrow(reinterpret_cast<const char*>(bytes.data()), count);
    return true;
}

// u32 n, n + 1 UTF-16 units (the last zero).
bool ReadWideText(RenderTaskReader& reader, std::u16string& text)
{
    const u32 count = reader.Read<u32>();
    std::vector<u8> bytes;
    // Widened before the addition and the multiplication, so neither can wrap in 32 bits. A count
    // of 3 asks for 8 bytes: three units and the zero.
    if (!ReadTextBytes(reader, (static_cast<u64>(count) + 1) * sizeof(char16_t), bytes))
        return false;
    text.resize(count);
    if (count > 0)
        std::memcpy(text.data(), bytes.data(), count * sizeof(char16_t));
    // A zero inside ends the text, as it would for any reader of the string.
    const size_t end = text.find(u'\0');
    // Five units "ab", zero, "cd" become "ab". This keeps the string's size equal to what callers
    // passing c_str() hand on.
    if (end != std::u16string::npos)
        text.resize(end);
    return true;
}

// Shown when the shadow is visible and stands off the text.
bool ShadowShows(const UITextRenderState& look)
{
    // An offset of 0.01 or less on all three axes counts as no offset, so such a shadow stays off
    // whatever its alpha.
    return look.shadowColor.w > 0.0f &&
           (std::fabs(look.shadowOffset.x) > 0.01f || std::fabs(look.shadowOffset.y) > 0.01f ||
            std::fabs(look.shadowOffset.z) > 0.01f);
}
} // namespace

void UITextBase::_OnRenderCommand(u32 kind, RenderTaskReader& reader)
{
    // The element pointer leads the payload, so the executor starts reading right after it. The
    // cast is unchecked: these kinds must be posted for text elements only.
    if (UIElement* element = reader.ReadPointer<UIElement>())
        static_cast<UITextBase*>(element)->_ExecuteRenderCommand(kind, reader);
}

void UITextBase::_ExecuteRenderCommand(u32 kind, RenderTaskReader& reader)
{
    UITextRenderState& look = TextRenderState();
    switch (kind)
    {
    case kUITextCommandReleaseFont:
        // Gives up the reference that the font command handed over. The pointer must be cleared
        // afterwards, since the destructor of the render state releases any font still set.
        if (look.font != nullptr)
            look.font->Release();
        look.font = nullptr;
        return;
    case kUITextCommandFont:
    {
        // The reference that came with the font is the render side's now.
        auto* font = reader.ReadPointer<ResourceFont>();
        look.textScale = reader.Read<Vector>();
        look.textOffset = reader.Read<Vector>();
        look.characterWrapping = reader.Read<u8>();
        look.fontSize = reader.Read<u32>();
        // The old font goes only after the whole payload is read. If the same font arrives again,
        // the new reference keeps it alive through this release. _Layout comes last because it
        // must see the new font, scale, offset and size together.
        if (look.font != nullptr)
            look.font->Release();
        look.font = font;
        _Layout();
        return;
    }
    case kUITextCommandShadowPosition:
        look.shadowOffset = reader.Read<Vector>();
        // The flag depends on both offset and colour, which arrive in separate commands, so each
        // of the two recomputes it and their order doesn't matter.
        look.shadowEnabled = ShadowShows(look) ? 1 : 0;
        return;
    case kUITextCommandShadowColor:
        look.shadowColor = reader.Read<Vector>();
        look.shadowEnabled = ShadowShows(look) ? 1 : 0;
        return;
    case kUITextCommandOutline:
        look.outlineColor = reader.Read<Vector>();
        look.outlineWidth = reader.Read<i32>();
        return;
    case kUITextCommandBottomColor:
        look.bottomColor = reader.Read<Vector>();
        // The alpha is the share of the bottom colour that _MainColours blends in: 0.25 gives
        // three quarters main colour and one quarter bottom colour. At 0.0001 or below the blend
        // is skipped.
        look.bottomColorEnabled = look.bottomColor.w > 0.0001f ? 1 : 0;
        return;
    case kUITextCommandAlignment:
        look.horizontalAlignment = reader.Read<i32>();
        look.verticalAlignment = reader.Read<i32>();
        _Layout();
        return;
    case kUITextCommandConversion:
        // Only stored: text already held is not converted by this command, so the conversion has
        // to be posted before the text it should affect.
        look.textConversion = reader.Read<u8>();
        return;
    case kUITextCommandAppendNarrow:
    case kUITextCommandAppendWide:
    {
        std::u16string text;
        // On failure the reader has already consumed the rest of the command, so returning leaves
        // the present text as it was and the stream in step.
        if (!(kind == kUITextCommandAppendNarrow ? ReadNarrowText(reader, text) : ReadWideText(reader, text)))
            return;
        if (look.textConversion == UITEXTCONVERSION_UPPERCASE)
            ToUpperRenderText(text);
        _AppendText(text.c_str());
        return;
    }
    case kUITextCommandCharacterSpacing:
        look.characterSpacing = reader.Read<i32>();
        return;
    default:
        break;
    }
    // The upper bound is exclusive: kUITemplateViewCommandFirst and later kinds still go on to
    // UIElement, as do those below the text range.
    if (kind >= kUITextBaseCommandFirst && kind < kUITemplateViewCommandFirst)
        return; // a kind of another text class: nothing of it can be read here
    UIElement::_ExecuteRenderCommand(kind, reader);
}

void UIText::_OnRenderCommand(u32 kind, RenderTaskReader& reader)
{
    if (UIElement* element = reader.ReadPointer<UIElement>())
        static_cast<UIText*>(element)->_ExecuteRenderCommand(kind, reader);
}

void UIText::_ExecuteRenderCommand(u32 kind, RenderTaskReader& reader)
{
    switch (kind)
    {
    case kUITextCommandSetNarrow:
    case kUITextCommandSetWide:
    {
        std::u16string text;
        // The text is passed on as read; unlike the append case, textConversion is not applied at
        // this point.
        if (kind == kUITextCommandSetNarrow ? ReadNarrowText(reader, text) : ReadWideText(reader, text))
            _ReplaceText(std::move(text));
        return;
    }
    case kUITextCommandCopyText:
    {
        // The three reads follow the order in which UIText::CopyText writes them. A null source is
        // passed on too, so _CopyTextFrom has to cope with it.
        UIElement* source = reader.ReadPointer<UIElement>();
        const bool copyColour = reader.Read<u8>() != 0;
        const bool take = reader.Read<u8>() != 0;
        _CopyTextFrom(source, copyColour, take);
        return;
    }
    case kUITextCommandResizeParent:
        _ResizeParentToText();
        return;
    default:
        // Kinds fall through from the derived class to UITextBase and from there to UIElement, and
        // the payload must still be unread when they do.
        UITextBase::_ExecuteRenderCommand(kind, reader);
        return;
    }
}

void UITextBox::_OnRenderCommand(u32 kind, RenderTaskReader& reader)
{
    if (UIElement* element = reader.ReadPointer<UIElement>())
        static_cast<UITextBox*>(element)->_ExecuteRenderCommand(kind, reader);
}

void UITextBox::_ExecuteRenderCommand(u32 kind, RenderTaskReader& reader)
{
    switch (kind)
    {
    case kUITextBoxCommandClear:
        _FreeLines();
        return;
    case kUITextBoxCommandRewrap:
        _Rewrap();
        return;
    case kUITextBoxCommandSetNarrow:
    case kUITextBoxCommandSetWide:
    {
        std::u16string text;
        if (!(kind == kUITextBoxCommandSetNarrow ? ReadNarrowText(reader, text) : ReadWideText(reader, text)))
            return;
        // Converted before _SetText, so the box receives the letters in their final form, just as
        // appended parts do in UITextBase.
        if (TextRenderState().textConversion == UITEXTCONVERSION_UPPERCASE)
            ToUpperRenderText(text);
        _SetText(text.c_str());
        return;
    }
    case kUITextBoxCommandLineSpacing:
        TextRenderState().lineSpacingScale = reader.Read<float>();
        // The value is already the product of the element's factor and the font's, as
        // ApplyLineSpacing writes it: 1.5 and 0.5 arrive as 0.75.
        return;
    case kUITextBoxCommandAlignToBottom:
    {
        // All three values are read before the test below, so the payload is consumed even when
        // there is no target or font.
        UIElement* target = reader.ReadPointer<UIElement>();
        const float lineFactor = reader.Read<float>();
        const float extraOffset = reader.Read<float>();
        const UITextRenderState& look = TextRenderState();
        if (target == nullptr || look.font == nullptr)
            return;
        Vector position = target->RenderState().position;
        // Only y changes; the target keeps its other coordinates. With line height 20, 3 lines,
        // all scales and factors 1, the box at y 100, extraOffset 5 and a text offset of 2, the
        // target lands at 60 + 100 + 5 + 2 = 167.
        position.y = _GetLineHeight() * static_cast<float>(m_renderLines.size()) * look.textScale.y *
                         look.lineSpacingScale * lineFactor +
                     RenderState().position.y + extraOffset + look.textOffset.y;
        target->_SetRenderPosition(position);
        return;
    }
    case kUITextBoxCommandBreakWords:
        m_renderBreakWords = reader.Read<u8>() != 0 ? 1 : 0;
        // Existing lines were wrapped under the former setting, so they are wrapped again; an
        // empty box has nothing to redo.
        if (!m_renderText.empty())
            _Rewrap();
        return;
    case kUITextBoxCommandLinesToRender:
        m_renderFirstLine = reader.Read<i32>();
        m_renderLineCount = reader.Read<i32>();
        // Marks that a range was given, so that it can be told apart from the fields' initial
        // values.
        m_renderLineLimitSet = 1;
        return;
    default:
        UITextBase::_ExecuteRenderCommand(kind, reader);
        return;
    }
}
