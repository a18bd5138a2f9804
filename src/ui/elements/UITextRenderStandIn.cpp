// ---- TG: stand-in for the render side of the text elements ----
// Reads every text command's payload exactly and keeps the texts, so that
// the game side can be built and tested before the render-side text lands.
// The render-side text (layout, wrapping, drawing) replaces this file whole.
#include "core/text/CodePage.h"
#include "rendercore/RenderTaskStream.h"
#include "resources/fonts/ResourceFont.h"
#include "ui/elements/UITextBase.h"
#include "ui/elements/UITextCommands.h"

#include <string>
#include <vector>

namespace
{
std::u16string ReadNarrowText(RenderTaskReader& reader)
{
    const u32 bytes = reader.Read<u32>();
    std::string narrow(bytes, '\0');
    if (bytes)
        reader.Read(narrow.data(), bytes);
    (void)reader.Read<u8>();
    // Tested only after the closing zero is read: an empty text still takes 5 bytes of the stream,
    // 4 for the count and 1 for the zero.
    if (narrow.empty())
        return {};
    const i32 units = WideLength(narrow.c_str(), static_cast<i32>(bytes));
    // One unit more than the text needs, for the terminator; the resize below takes it off again
    // so that size() counts text only.
    std::u16string wide(static_cast<size_t>(units) + 1, u'\0');
    ToWide(wide.data(), units + 1, narrow.c_str(), GetSystemCodePage());
    wide.resize(static_cast<size_t>(units));
    return wide;
}

std::u16string ReadWideText(RenderTaskReader& reader)
{
    const u32 units = reader.Read<u32>();
    std::u16string wide(static_cast<size_t>(units) + 1, u'\0');
    // Text and closing zero are read in one go: 3 units take 8 bytes. The zero lands in the extra
    // unit and is dropped by the resize.
    reader.Read(wide.data(), (units + 1) * static_cast<u32>(sizeof(unichar)));
    wide.resize(units);
    return wide;
}

// Counts line feeds, not wrapped lines: "a\nb" gives 2, "a\n" also gives 2 because a trailing feed
// opens a new line, and an empty text gives 0.
i32 CountLines(const std::u16string& text)
{
    if (text.empty())
        return 0;
    i32 lines = 1;
    for (char16_t c : text)
        lines += c == u'\n' ? 1 : 0;
    return lines;
}
} // namespace

void UITextBase::GetTextExtent(Vector& out) const
{
    // Answers the element's own size; the text is not measured, so its length and font have no
    // effect on the result.
    out = RenderState().size;
}

void UITextBase::_OnRenderCommand(u32 kind, RenderTaskReader& reader)
{
    if (UIElement* element = reader.ReadPointer<UIElement>())
        static_cast<UITextBase*>(element)->_ExecuteRenderCommand(kind, reader);
}

void UITextBase::_ExecuteRenderCommand(u32 kind, RenderTaskReader& reader)
{
    UITextRenderState& state = m_textRender;
    switch (kind)
    {
    case kUITextCommandReleaseFont:
        if (state.font)
            state.font->Release();
        state.font = nullptr;
        return;
    case kUITextCommandFont:
        if (state.font)
            state.font->Release();
        // The pointer is stored without taking a further reference, so the Release calls here and
        // in the release case give back the one that came with it.
        state.font = reader.ReadPointer<ResourceFont>();
        state.textScale = reader.Read<Vector>();
        state.textOffset = reader.Read<Vector>();
        state.characterWrapping = reader.Read<u8>();
        return;
    case kUITextCommandShadowPosition:
        state.shadowOffset = reader.Read<Vector>();
        return;
    case kUITextCommandShadowColor:
        state.shadowColor = reader.Read<Vector>();
        return;
    case kUITextCommandOutline:
        state.outlineColor = reader.Read<Vector>();
        state.outlineWidth = reader.Read<i32>();
        return;
    case kUITextCommandBottomColor:
        state.bottomColor = reader.Read<Vector>();
        // Kept in step with the colour on each change: an alpha of 0.0001 or less turns the bottom
        // colour off.
        state.bottomColorEnabled = state.bottomColor.w > 0.0001f ? 1 : 0;
        return;
    case kUITextCommandAlignment:
        state.horizontalAlignment = reader.Read<i32>();
        state.verticalAlignment = reader.Read<i32>();
        return;
    case kUITextCommandConversion:
        state.textConversion = reader.Read<u8>();
        return;
    case kUITextCommandAppendNarrow:
        // The temporary string lives until the call returns, so the pointer is valid for that long
        // only; _AppendText must copy the text, as those of UIText and UITextBox do.
        _AppendText(ReadNarrowText(reader).c_str());
        return;
    case kUITextCommandAppendWide:
        _AppendText(ReadWideText(reader).c_str());
        return;
    case kUITextCommandCharacterSpacing:
        state.characterSpacing = reader.Read<i32>();
        return;
    default:
        UIElement::_ExecuteRenderCommand(kind, reader);
    }
}

void UIText::_SetText(const unichar* text)
{
    // Null clears the text, whereas in _AppendText null leaves it unchanged.
    m_renderText = text ? text : u"";
}

void UIText::_AppendText(const unichar* text)
{
    if (text)
        m_renderText += text;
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
        _SetText(ReadNarrowText(reader).c_str());
        return;
    case kUITextCommandSetWide:
        _SetText(ReadWideText(reader).c_str());
        return;
    case kUITextCommandCopyText:
    {
        // All three values are read before the source is tested, so a null source still consumes
        // the full payload. It then empties this element's text and leaves its colour alone.
        auto* source = reader.ReadPointer<UIText>();
        const u8 copyColor = reader.Read<u8>();
        const u8 take = reader.Read<u8>();
        m_renderText = source ? source->m_renderText : u"";
        // Taking empties the source only after its text has been copied above; the other way
        // round, the copy would be empty.
        if (source && take)
            source->m_renderText.clear();
        if (source && copyColor)
            RenderState().color = source->RenderState().color;
        return;
    }
    // ResizeParentToMySize posts this with no payload, so there is nothing to read before
    // returning.
    case kUITextCommandResizeParent:
        return;
    default:
        UITextBase::_ExecuteRenderCommand(kind, reader);
    }
}

void UITextBox::_SetText(const unichar* text)
{
    m_renderText = text ? text : u"";
    // The count is published as an atomic so that HackGetLinesCount can read it without touching
    // m_renderText. Relaxed order covers the number alone: a reader must not conclude from it that
    // the text is ready to read. Each change of the text has to store it anew.
    m_renderLinesCount.store(CountLines(m_renderText), std::memory_order_relaxed);
}

void UITextBox::_AppendText(const unichar* text)
{
    if (text)
        m_renderText += text;
    // Recounted over the whole text rather than added up, so a part that ends in the middle of a
    // line is not counted as a line of its own: "a" then "b\nc" gives 2, not 3.
    m_renderLinesCount.store(CountLines(m_renderText), std::memory_order_relaxed);
}

i32 UITextBox::HackGetLinesCount() const
{
    // May lag behind the setters, since the count changes only once the posted command has been
    // executed.
    return m_renderLinesCount.load(std::memory_order_relaxed);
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
        // Goes through _SetText so that the line count drops to 0 along with the text.
        _SetText(nullptr);
        return;
    // Nothing to redo: the text is kept whole, without wrapped lines, and the command has no
    // payload.
    case kUITextBoxCommandRewrap:
        return;
    case kUITextBoxCommandSetNarrow:
        _SetText(ReadNarrowText(reader).c_str());
        return;
    case kUITextBoxCommandSetWide:
        _SetText(ReadWideText(reader).c_str());
        return;
    case kUITextBoxCommandLineSpacing:
        TextRenderState().lineSpacingScale = reader.Read<float>();
        return;
    // The pointer and two floats that AlignToBottom writes are read and dropped, which keeps the
    // stream in step; the target is not moved.
    case kUITextBoxCommandAlignToBottom:
        (void)reader.ReadPointer<UIElement>();
        (void)reader.Read<float>();
        (void)reader.Read<float>();
        return;
    case kUITextBoxCommandLinesToRender:
        // First line, then count: the order in which SetLinesToRender writes them. Both are i32,
        // so a swap would go unnoticed by the reader.
        m_renderFirstLine = reader.Read<i32>();
        m_renderLineCount = reader.Read<i32>();
        m_renderLineLimitSet = 1;
        return;
    default:
        UITextBase::_ExecuteRenderCommand(kind, reader);
    }
}

// ---- End of TG's stand-in ----
