#pragma once
#include "rendercore/RenderTaskStream.h"
#include "resources/fonts/ResourceFont.h"
#include "ui/elements/UITextBase.h"

#include <string>

// A text box for the UI benchmarks that takes its font and its text as the
// text setters post them, without a font request resolved through the
// resource manager: the benchmark hands over a font it made itself.
class BenchTextBox : public UITextBox
{
public:
    BenchTextBox(const char* name, u32 fontSize) : UITextBox(nullptr, name, fontSize, true, true) {}
    // Posts `font` as the box's font (one reference handed over), unscaled
    // and without character wrapping.
    void PostFont(ResourceFont* font)
    {
        font->AddRef();
        RenderTaskWriter writer =
            BeginCommand(&UITextBase::_OnRenderCommand, 46, RenderTaskWriter::kPointerBytes + 2 * 16 + 1);
        writer.WritePointer(font);
        writer.Write(Vector(1, 1, 1, 1));
        writer.Write(Vector(0, 0, 0, 0));
        writer.Write(u8{0});
    }
    void PostText(const std::u16string& text)
    {
        RenderTaskWriter writer = BeginCommand(&UITextBox::_OnRenderCommand, 63,
                                               static_cast<u32>(4 + (text.size() + 1) * sizeof(char16_t)));
        writer.Write(static_cast<u32>(text.size()));
        writer.Write(text.data(), static_cast<u32>(text.size() * sizeof(char16_t)));
        writer.Write(char16_t{0});
    }
};
