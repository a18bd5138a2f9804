#pragma once
// Text elements on the render side under the program's renderer (a font's
// glyphs draw and measure only once its pages are textures): a hand-made
// font of fixed advances, commands posted as the text setters post them, and
// a text drawer that records what each font draw is handed.
#include "core/memory/Memory.h"
#include "rendercore/RenderTaskStream.h"
#include "resources/fonts/FontTextDrawer.h"
#include "resources/fonts/ResourceFont.h"
#include "support/FixedAdvanceFont.h"
#include "ui/UIElementCommands.h"
#include "ui/UIRenderSideHelpers.h"
#include "ui/UIWalkFixture.h"
#include "ui/elements/UITextBase.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace uitext
{
// The test font: base size 10 and line height 12, so at the elements' size
// 10 one font unit is one pixel. Every printable ASCII glyph advances 10 and
// its cell ends at 8; "W" is wider (advance 20, edge 18).
constexpr u32 kFontSize = 10;
constexpr float kAdvance = 10.0f;
constexpr float kEdge = 8.0f;
constexpr float kLineHeight = 12.0f;

inline std::unique_ptr<ResourceFont> MakeFixedFont()
{
    FixedAdvanceFontShape shape;
    shape.name = "FixedTestFont";
    shape.baseSize = kFontSize;
    shape.lineHeight = static_cast<u32>(kLineHeight);
    shape.advance = kAdvance;
    shape.edge = kEdge;
    shape.wideCharacter = 'W';
    shape.wideAdvance = 2.0f * kAdvance;
    shape.wideEdge = kEdge + kAdvance;
    shape.cellStride = 20.0f;
    shape.pageFill = 0xFF;
    return MakeFixedAdvanceFont(shape);
}

// One font draw as the text handed it.
struct FontDraw
{
    std::u16string text;
    Vector top;
    Vector bottom;
    Vector outline;
    bool outlineOn = false;
    float x = 0.0f;
    float y = 0.0f;
    float fadeStep = 0.0f;
    float fadeStart = 1.0f;

    // The alpha factor of character j of this draw.
    float FadeOf(u32 j) const
    {
        const float f = fadeStart + fadeStep * static_cast<float>(j);
        return f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
    }
};

// Records each draw (render thread) and answers the width the font's own
// drawer would: the advances of the characters drawn.
class RecordingTextDrawer : public FontTextDrawer
{
public:
    float DrawText(const ResourceFont& font, const FontTextRequest& request) override
    {
        FontDraw draw;
        const unichar* text = request.Text;
        u32 n = 0;
        while (text[n] != 0 && (request.MaxCharacters < 0 || n < static_cast<u32>(request.MaxCharacters)))
            ++n;
        draw.text.assign(text, n);
        draw.top = *request.TopColour;
        draw.bottom = *request.BottomColour;
        draw.outline = *request.OutlineColour;
        draw.outlineOn = request.Outline;
        draw.x = request.World->rows[3].x;
        draw.y = request.World->rows[3].y;
        draw.fadeStep = request.FadeStep;
        draw.fadeStart = request.FadeStart;
        draws.push_back(draw);
        Vector size;
        font.GetTextSizeW(draw.text.c_str(), request.PixelSize, size, request.Spacing, -1, true);
        return size.x;
    }
    std::vector<FontDraw> draws;
};

// A command payload, packed as the producers write it.
struct Payload
{
    std::vector<u8> bytes;
    template <typename T> Payload& Add(const T& value)
    {
        const size_t at = bytes.size();
        bytes.resize(at + sizeof(T));
        std::memcpy(bytes.data() + at, &value, sizeof(T));
        return *this;
    }
    Payload& Pointer(const void* pointer)
    {
        return Add(static_cast<u64>(reinterpret_cast<uintptr_t>(pointer)));
    }
    // u32 n, n bytes, one zero byte.
    Payload& Narrow(const std::string& text)
    {
        Add(static_cast<u32>(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
        return Add(u8{0});
    }
    // u32 n, n + 1 units.
    Payload& Wide(const std::u16string& text)
    {
        Add(static_cast<u32>(text.size()));
        for (char16_t c : text)
            Add(c);
        return Add(char16_t{0});
    }
};

// A text element that posts raw commands, as its setters do.
template <typename Base> class Posting : public Base
{
public:
    using Base::Base;
    void Post(void (*entry)(u32, RenderTaskReader&), u32 kind, const Payload& payload = Payload())
    {
        RenderTaskWriter writer = this->BeginCommand(entry, kind, static_cast<u32>(payload.bytes.size()));
        if (!payload.bytes.empty())
            writer.Write(payload.bytes.data(), static_cast<u32>(payload.bytes.size()));
    }
    // Kind 46: the font with one reference handed over, and its size (0:
    // the element's own request, as its setters send it).
    void PostFont(ResourceFont* font, const Vector& textScale = Vector(1, 1, 1, 1),
                  const Vector& textOffset = Vector(0, 0, 0, 0), bool characterWrapping = false,
                  u32 pixelSize = 0)
    {
        if (font != nullptr)
            font->AddRef();
        const u32 size = pixelSize != 0 ? pixelSize : this->GetFontSize();
        Post(&UITextBase::_OnRenderCommand, 46,
             Payload()
                 .Pointer(font)
                 .Add(textScale)
                 .Add(textOffset)
                 .Add(static_cast<u8>(characterWrapping))
                 .Add(size));
    }
    void PostAlignment(i32 horizontal, i32 vertical)
    {
        Post(&UITextBase::_OnRenderCommand, 51, Payload().Add(horizontal).Add(vertical));
    }
};

using TestText = Posting<UIText>;
using TestTextBox = Posting<UITextBox>;

inline void SetBoxText(TestTextBox& box, const std::u16string& text)
{
    box.Post(&UITextBox::_OnRenderCommand, 63, Payload().Wide(text));
}

inline void SetTextText(TestText& text, const std::u16string& value)
{
    text.Post(&UIText::_OnRenderCommand, 57, Payload().Wide(value));
}

// The renderer running (the font's pages become textures), the fixed font,
// and a recording drawer put in while a text draws.
class UITextTest : public uiwalk::UIWalkTest
{
protected:
    void SetUp() override
    {
        uiwalk::UIWalkTest::SetUp();
        if (IsSkipped())
            return;
        m_font = MakeFixedFont();
    }
    void TearDown() override
    {
        RenderTaskStream::FlushTasks(true);
        m_texts.clear();
        RenderTaskStream::FlushTasks(true);
        m_font.reset();
        uiwalk::UIWalkTest::TearDown();
    }

    // Draws the element's own look once with the recording drawer, on the
    // render thread (at the origin, white, unless given).
    std::vector<FontDraw> Draw(UIElement& element, const Vector& colour = Vector(1, 1, 1, 1),
                               const Matrix& at = Matrix::ONE)
    {
        RenderTaskStream::FlushTasks(true);
        RecordingTextDrawer recorder;
        uitest::RunOnRenderThread(
            [&]
            {
                FontTextDrawer* real = ResourceFont::GetTextDrawer();
                ResourceFont::SetTextDrawer(&recorder);
                element.Render(at, colour, 0);
                ResourceFont::SetTextDrawer(real);
            });
        return recorder.draws;
    }

    // Reads the render side once everything posted has run.
    template <typename F> void OnRenderSide(F&& read)
    {
        RenderTaskStream::FlushTasks(true);
        uitest::RunOnRenderThread(read);
    }

    TestTextBox& MakeBox(float width, bool breakWords = true, bool characterWrapping = false)
    {
        auto* box = new TestTextBox(nullptr, "fixed", kFontSize, true, breakWords);
        m_texts.emplace_back(box);
        box->SetSize(width, 200.0f);
        box->PostFont(m_font.get(), Vector(1, 1, 1, 1), Vector(0, 0, 0, 0), characterWrapping);
        return *box;
    }
    TestText& MakeText(u32 maxCharacters = 0)
    {
        auto* text = new TestText(nullptr, "fixed", kFontSize, true, maxCharacters);
        m_texts.emplace_back(text);
        text->PostFont(m_font.get());
        return *text;
    }

    std::vector<std::u16string> Lines(const UITextBox& box)
    {
        std::vector<std::u16string> lines;
        OnRenderSide(
            [&]
            {
                for (const UITextBox::Line& line : box._GetLines())
                    lines.push_back(line.text);
            });
        return lines;
    }

    std::unique_ptr<ResourceFont> m_font;
    std::vector<std::unique_ptr<UITextBase>> m_texts;
};
} // namespace uitext
