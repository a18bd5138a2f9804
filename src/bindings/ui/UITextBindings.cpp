// The text element classes: UITextBase, UIText, UITextBox, UIUniTextInput.
#include "bindings/ui/UIBindings.h"
#include "script/binding/LuaBinder.h"
#include "script/binding/LuaObjectRuntime.h"
#include "ui/elements/UITextBase.h"

#include <new>

namespace
{
UIText* NewText(const char* text, const char* fontName, u32 size)
{
    return new (std::nothrow) UIText(text, fontName, size);
}
UITextBox* NewTextBox(const char* text, const char* fontName, u32 size)
{
    return new (std::nothrow) UITextBox(text, fontName, size, true, true);
}
} // namespace

void BindUITextClasses(LuaModuleScope& module)
{
    {
        LuaClassBinding<UITextBase> textBase(module, "UITextBase", "UIElement", nullptr);
    }
    {
        LuaClassBinding<UIText> text(module, "UIText", "UITextBase", nullptr);
        text.Static<&NewText>("new", luabind::Defaults<u32>{{UIText::kDefaultFontSize}});
        text.Static<&NewText>("new_local", luabind::Defaults<u32>{{UIText::kDefaultFontSize}});
    }
    {
        LuaClassBinding<UITextBox> box(module, "UITextBox", "UITextBase", nullptr);
        box.Static<&NewTextBox>("new", luabind::Defaults<u32>{{UIText::kDefaultFontSize}});
        box.Static<&NewTextBox>("new_local", luabind::Defaults<u32>{{UIText::kDefaultFontSize}});
    }
}
