#pragma once
// What the credits tests share: fonts of fixed metrics in the resource
// manager's font pool, found by name as every text element's font is, and
// the credits lines read back from the render side.
#include "core/memory/Memory.h"
#include "rendercore/RenderTaskStream.h"
#include "resources/fonts/ResourceFont.h"
#include "ui/UIElement.h"
#include "ui/actions/UIActionKinds.h"
#include "ui/elements/UITextBase.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace creditstest
{
// A font named `lowerCaseName` whose lines are `lineHeight` high at
// `baseSize` (so `lineHeight` × size / `baseSize` at any size), every
// printable ASCII glyph 10 wide. The pool owns it until the resource
// manager closes.
inline void RegisterFixedFont(const char* lowerCaseName, u32 baseSize, u32 lineHeight)
{
    constexpr u32 kPageRows = 16;
    auto* font = new ResourceLanguagePackFont(lowerCaseName);
    font->SetMetrics(baseSize, lineHeight, 0);
    auto* pixels = static_cast<u8*>(MemAlloc(kPageRows * ResourceFont::kPageWidth));
    std::memset(pixels, 0, kPageRows * ResourceFont::kPageWidth);
    ASSERT_TRUE(font->AppendPage(pixels, kPageRows));
    for (u32 code = 0x20; code <= 0x7E; ++code)
    {
        FontGlyph glyph;
        glyph.CharCode = code;
        glyph.Advance = 10.0f;
        glyph.TexRight = 10.0f;
        glyph.TexBottom = 10.0f;
        font->GetGlyphs().Add(glyph);
    }
    ASSERT_TRUE(font->Register());
    RenderTaskStream::FlushTasks(true);
}

// One credits line as the render side has it once the posted commands ran:
// its text, where it stands, and its scroll (the first queued action).
struct ShownLine
{
    std::string text;
    Vector position;
    u32 flags = 0;
    Vector extraParam;
    bool moves = false;
    Vector moveTarget;
    float moveSeconds = 0.0f;
    u32 moveFlags = 0;
};

inline std::string Narrow(const std::u16string& text)
{
    std::string narrow;
    for (char16_t unit : text)
        narrow += unit < 0x80 ? static_cast<char>(unit) : '?';
    return narrow;
}

// The children of `parent`, in order (none for a null parent).
inline std::vector<ShownLine> ShownLines(UIElement* parent)
{
    RenderTaskStream::FlushTasks(true);
    std::vector<ShownLine> lines;
    for (UIElement* child = parent != nullptr ? parent->GetFirstChild() : nullptr; child != nullptr;
         child = child->GetNextSibling())
    {
        ShownLine line;
        if (child->IsUIText())
            line.text = Narrow(static_cast<UIText*>(child)->_GetRenderText());
        const UIElementRenderState& render = child->RenderState();
        line.position = render.position;
        line.flags = render.flags;
        line.extraParam = render.extraParam;
        if (const auto* move = dynamic_cast<const UIActionMove*>(render.actionHeads[0]))
        {
            line.moves = true;
            line.moveTarget = move->GetTarget();
            line.moveSeconds = move->GetDuration();
            line.moveFlags = move->GetFlags();
        }
        lines.push_back(line);
    }
    return lines;
}
} // namespace creditstest
