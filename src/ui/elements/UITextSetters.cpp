// Text elements: the setters that post the text and its look to the render
// side (the text commands), with each class's length limits.
#include "core/math/ColorSpace.h"
#include "core/text/CodePage.h"
#include "rendercore/RenderTaskStream.h"
#include "ui/elements/UITextBase.h"
#include "ui/elements/UITextCommands.h"
#include "ui/elements/UITextPayload.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace
{
constexpr u32 kTextVectorBytes = RenderTaskWriter::kVectorBytes;
constexpr u32 kTextPointerBytes = RenderTaskWriter::kPointerBytes;
// Texts travel with a u32 length; longer ones are cut (no element shows
// that much).
constexpr size_t kMaxPostedTextUnits = 0x00FFFFFF;

Vector SrgbToLinearColor(const Vector& srgb)
{
    Vector linear = srgb;
    RaiseToGamma(linear);
    return linear;
}

// A text payload: u32 n, n bytes or units, one zero byte or unit.
template <typename Char> void WritePayload(RenderTaskWriter& writer, const Char* text, u32 count)
{
    writer.Write(count);
    if (count)
        writer.Write(text, count * static_cast<u32>(sizeof(Char)));
    writer.Write(static_cast<Char>(0));
}

template <typename Char> u32 PayloadBytes(u32 count)
{
    return 4 + (count + 1) * static_cast<u32>(sizeof(Char));
}
} // namespace

// ---- Text ----

void UITextBase::SetText(const char* text)
{
    m_textKey.Set(nullptr);
    SetNarrowText(text);
}

void UITextBase::SetTextUnicharPtr(const unichar* text)
{
    m_textKey.Set(nullptr);
    SetWideText(text);
}

void UITextBase::AppendText(const char* text)
{
    m_textKey.Set(nullptr);
    if (!text)
        return;
    PostNarrowText(kUITextCommandAppendNarrow, text,
                   Utf8PrefixWithinUnits(text, std::strlen(text), kMaxPostedTextUnits));
}

void UITextBase::AppendWideText(const unichar* text)
{
    m_textKey.Set(nullptr);
    if (!text)
        return;
    PostWideText(kUITextCommandAppendWide, text,
                 Utf16PrefixWithinUnits(text, Utf16Length(text), kMaxPostedTextUnits));
}

// A render task holds at most one command block (4 KB): longer texts go
// as a set command with their first part and append commands with the
// rest. Parts end after a space or line feed where one is near, so that a
// text box wraps no word at a part's end.
namespace
{
constexpr size_t kMaxChunkUnits = 1800;
constexpr size_t kMaxChunkBytes = 3600;

bool IsBreak(u32 c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

// The length of the next part of `text` (`length` elements) within `limit`.
template <typename Char> size_t ChunkLength(const Char* text, size_t length, size_t cut)
{
    if (cut >= length)
        return length;
    for (size_t k = cut; k > cut / 2; --k)
    {
        if (IsBreak(static_cast<u32>(text[k - 1])))
            return k;
    }
    return cut;
}

size_t Chunk(const char* text, size_t bytes)
{
    size_t cut = kMaxChunkBytes;
    // Back over at most the continuation bytes of one character: a run of
    // stray continuation bytes still leaves a part to post.
    for (int stepped = 0;
         stepped < 3 && cut < bytes && cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80;
         ++stepped)
        --cut;
    return ChunkLength(text, bytes, cut);
}

size_t Chunk(const unichar* text, size_t units)
{
    return ChunkLength(text, units, Utf16PrefixWithinUnits(text, units, kMaxChunkUnits));
}

// Posts `text` (`length` bytes or units) as a `setKind` command with its
// first part and `appendKind` commands with the rest, through `begin`;
// answers the number of parts.
template <typename Char, typename Begin>
u32 PostTextParts(Begin begin, u32 setKind, u32 appendKind, const Char* text, size_t length)
{
    size_t at = 0;
    u32 kind = setKind;
    u32 parts = 0;
    do
    {
        const u32 part = static_cast<u32>(Chunk(text + at, length - at));
        RenderTaskWriter writer = begin(kind, PayloadBytes<Char>(part));
        WritePayload(writer, text + at, part);
        at += part;
        kind = appendKind;
        ++parts;
    } while (at < length);
    return parts;
}
} // namespace

void UITextBase::PostNarrowText(u32 setKind, const char* text, size_t bytes)
{
    const auto begin = [this](u32 kind, u32 payloadBytes) { return BeginTextCommand(kind, payloadBytes); };
    if (PostTextParts(begin, setKind, kUITextCommandAppendNarrow, text, bytes) > 1)
        OnTextPostedInParts();
}

void UITextBase::PostWideText(u32 setKind, const unichar* text, size_t units)
{
    const auto begin = [this](u32 kind, u32 payloadBytes) { return BeginTextCommand(kind, payloadBytes); };
    if (PostTextParts(begin, setKind, kUITextCommandAppendWide, text, units) > 1)
        OnTextPostedInParts();
}

void UITextBox::OnTextPostedInParts()
{
    // Each appended part is wrapped on to the lines before it, which trims
    // the spaces where a part ended: the whole text is wrapped again as one.
    BeginTextCommand(kUITextBoxCommandRewrap, 0);
}

void UIText::SetNarrowText(const char* text)
{
    const char* shown = text ? text : "";
    const size_t bytes = Utf8PrefixWithinUnits(shown, std::strlen(shown), kMaxTextUnits);
    if (bytes <= kMaxChunkBytes)
    {
        PostNarrowText(kUITextCommandSetNarrow, shown, bytes);
        return;
    }
    // Too long for one command: decoded here, so that the maximum character
    // count applies to the whole text.
    SetWideText(DecodeUtf8Within(shown, kMaxTextUnits).c_str());
}

void UIText::SetWideTextLimited(const unichar* text, u32 maximum)
{
    const size_t limit = std::min<size_t>(maximum, kMaxTextUnits);
    const size_t units = Utf16PrefixWithinUnits(text, Utf16Length(text), limit);
    // The render side cuts a text longer than the maximum character count
    // to that many, the last three full stops; a text sent in parts is cut
    // here the same way.
    const size_t maxCharacters = GetRenderMaxCharacters();
    if (units > kMaxChunkUnits && maxCharacters >= 3 && units > maxCharacters)
    {
        std::u16string cut(reinterpret_cast<const char16_t*>(text),
                           Utf16PrefixWithinUnits(text, units, maxCharacters - 3));
        cut += u"...";
        PostWideText(kUITextCommandSetWide, reinterpret_cast<const unichar*>(cut.c_str()), cut.size());
        return;
    }
    PostWideText(kUITextCommandSetWide, text, units);
}

void UIText::SetWideText(const unichar* text)
{
    SetWideTextLimited(text, kMaxTextUnits);
}

void UITextBox::SetNarrowText(const char* text)
{
    const char* shown = text ? text : "";
    PostNarrowText(kUITextBoxCommandSetNarrow, shown,
                   Utf8PrefixWithinUnits(shown, std::strlen(shown), kMaxPostedTextUnits));
}

void UITextBox::SetWideTextLimited(const unichar* text, u32 maximum)
{
    const size_t limit = std::min<size_t>(maximum, kMaxPostedTextUnits);
    PostWideText(kUITextBoxCommandSetWide, text, Utf16PrefixWithinUnits(text, Utf16Length(text), limit));
}

void UITextBox::SetWideText(const unichar* text)
{
    SetWideTextLimited(text, static_cast<u32>(kMaxPostedTextUnits));
}

// ---- Look ----

void UITextBase::SetAlignment(i32 horizontal, i32 vertical)
{
    RenderTaskWriter writer = BeginTextCommand(kUITextCommandAlignment, 8);
    writer.Write(horizontal);
    writer.Write(vertical);
}

void UITextBase::SetTextConversion(u8 conversion)
{
    RenderTaskWriter writer = BeginTextCommand(kUITextCommandConversion, 1);
    writer.Write(conversion);
}

void UITextBase::SetShadowPosition(const Vector& offset)
{
    RenderTaskWriter writer = BeginTextCommand(kUITextCommandShadowPosition, kTextVectorBytes);
    writer.Write(offset);
}

void UITextBase::SetShadowPosition(float x, float y, float z)
{
    SetShadowPosition(Vector(x, y, z, 0.0f));
}

void UITextBase::SetShadowColor(const Vector& srgb)
{
    SetLinearShadowColor(SrgbToLinearColor(srgb));
}

void UITextBase::SetShadowColor(float r, float g, float b, float a)
{
    SetShadowColor(Vector(r, g, b, a));
}

void UITextBase::SetLinearShadowColor(const Vector& linear)
{
    RenderTaskWriter writer = BeginTextCommand(kUITextCommandShadowColor, kTextVectorBytes);
    writer.Write(linear);
}

void UITextBase::SetLinearShadowColor(float r, float g, float b, float a)
{
    SetLinearShadowColor(Vector(r, g, b, a));
}

void UITextBase::SetOutlineColor(const Vector& linear)
{
    RenderTaskWriter writer = BeginTextCommand(kUITextCommandOutline, kTextVectorBytes + 4);
    writer.Write(linear);
    writer.Write(static_cast<i32>(m_outlineWidth));
}

void UITextBase::SetBottomColor(const Vector& linear)
{
    RenderTaskWriter writer = BeginTextCommand(kUITextCommandBottomColor, kTextVectorBytes);
    writer.Write(linear);
}

void UITextBase::SetCharacterSpacing(i32 spacing)
{
    // The render side reads the stored value too: both stay in range.
    m_characterSpacing = std::clamp(spacing, -kUITextMaxCharacterSpacing, kUITextMaxCharacterSpacing);
    RenderTaskWriter writer = BeginTextCommand(kUITextCommandCharacterSpacing, 4);
    writer.Write(m_characterSpacing);
}

// ---- UIText ----

void UIText::CopyText(UIText* source, bool copyColor, bool take)
{
    RenderTaskWriter writer = BeginTextCommand(kUITextCommandCopyText, kTextPointerBytes + 2);
    writer.WritePointer(source);
    writer.Write(static_cast<u8>(copyColor ? 1 : 0));
    writer.Write(static_cast<u8>(take ? 1 : 0));
}

void UIText::ResizeParentToMySize()
{
    BeginTextCommand(kUITextCommandResizeParent, 0);
}

// ---- UITextBox ----

void UITextBox::Clear()
{
    BeginTextCommand(kUITextBoxCommandClear, 0);
}

void UITextBox::SetLinesToRender(i32 firstLine, i32 lineCount)
{
    RenderTaskWriter writer = BeginTextCommand(kUITextBoxCommandLinesToRender, 8);
    writer.Write(firstLine);
    writer.Write(lineCount);
}

void UITextBox::AlignToBottom(UIElement* target, float lineFactor, float extraOffset)
{
    RenderTaskWriter writer = BeginTextCommand(kUITextBoxCommandAlignToBottom, kTextPointerBytes + 8);
    writer.WritePointer(target);
    writer.Write(lineFactor);
    writer.Write(extraOffset);
}

void UITextBox::SetBreakWords(bool breakWords)
{
    RenderTaskWriter writer = BeginTextCommand(kUITextBoxCommandBreakWords, 1);
    writer.Write(static_cast<u8>(breakWords ? 1 : 0));
}

void UITextBox::SetLineSpacingScale(float factor)
{
    ApplyLineSpacing(factor, GetFontLineSpacing());
}

void UITextBox::ApplyLineSpacing(float factor, float fontFactor)
{
    StoreLineSpacing(factor, fontFactor);
    RenderTaskWriter writer = BeginTextCommand(kUITextBoxCommandLineSpacing, 4);
    writer.Write(factor * fontFactor);
}
