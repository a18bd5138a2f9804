// The text element classes: UITextBase, UIText, UITextBox, UIUniTextInput.
#include "bindings/ui/UIBindings.h"
#include "bindings/ui/UIElementCreation.h"
#include "core/math/Vector.h"
#include "script/LuaUnicodeString.h"
#include "script/binding/LuaBinder.h"
#include "script/binding/LuaNilOr.h"
#include "script/binding/LuaObjectRuntime.h"
#include "text/StringReplacementContainer.h"
#include "ui/elements/UITextBase.h"
#include "ui/elements/UIUniTextInput.h"

#include <lua.hpp>
#include <new>

namespace
{
// ---- UITextBase ----

void SetReplacementContainer(UITextBase& self, LuaNilOr<StringReplacementContainer> container)
{
    self.SetReplacementContainer(container.object);
}
// Narrow text (nil shows no text); the second form takes a script string.
void SetNarrowText(UITextBase& self, const char* text)
{
    self.SetText(text);
}
void SetUnicodeText(UITextBase& self, const LuaUnicodeString& text)
{
    self.SetTextUnicharPtr(text.GetUnicharPtr());
}

// The buffer of a live text input that currently hands out `pointer`, or
// null. Released inputs have left the list of texts, and an input that grew
// its text hands out a new buffer, so a kept pointer to freed memory is
// never found here.
const unichar* FindLiveInputBuffer(const void* pointer)
{
    for (UITextBase* text = UITextBase::GetFirstText(); text != nullptr; text = text->GetNextText())
    {
        if (!text->IsUIUniTextInput() || text->IsReleased())
            continue;
        const unichar* buffer = static_cast<const UIUniTextInput*>(text)->GetInputStringUnicharPtr();
        if (buffer == pointer)
            return buffer;
    }
    return nullptr;
}

// (self, text pointer): the wide text behind a pointer that
// GetInputStringUnicharPtr handed out, read only while its input still hands
// it out; nil shows no text. Any other value (a pointer kept after its field
// was released or edited, a number, a string) is a script error, never a
// read of memory the engine may have freed.
int SetTextUnicharPtr(lua_State* state)
{
    UITextBase* self = luabind::RequireObject<UITextBase>(state, 1, false);
    const unichar* text = nullptr;
    if (!lua_isnoneornil(state, 2))
    {
        if (lua_islightuserdata(state, 2))
            text = FindLiveInputBuffer(lua_touserdata(state, 2));
        if (!text)
            return luaL_error(state,
                              "error in function '%s'.\n     argument #2 is '%s', not the text of a live "
                              "text input.\n",
                              luabind::FunctionName(state), luaL_typename(state, 2));
    }
    self->SetTextUnicharPtr(text);
    return 0;
}

// The request's name is lower-cased by the element; no outline.
void SetFont(UITextBase& self, const char* fontName, u32 size, bool scaleWithResolution)
{
    self.SetFont(fontName, size, scaleWithResolution);
}

void SetShadowPositionVector(UITextBase& self, const Vector& offset)
{
    self.SetShadowPosition(offset);
}
// The number form is a point: (x, y, z, 1).
void SetShadowPosition(UITextBase& self, float x, float y, float z)
{
    self.SetShadowPosition(Vector(x, y, z, 1.0f));
}
void SetShadowColorVector(UITextBase& self, const Vector& srgb)
{
    self.SetShadowColor(srgb);
}
void SetShadowColor(UITextBase& self, float r, float g, float b, float a)
{
    self.SetShadowColor(r, g, b, a);
}
void SetLinearShadowColorVector(UITextBase& self, const Vector& linear)
{
    self.SetLinearShadowColor(linear);
}
void SetLinearShadowColor(UITextBase& self, float r, float g, float b, float a)
{
    self.SetLinearShadowColor(r, g, b, a);
}

// ---- UIText and UITextBox ----

// Text (nil: none), font name, size.
UIText* NewText(const char* text, const char* fontName, u32 size)
{
    return new (std::nothrow) UIText(text, fontName, size);
}
UITextBox* NewTextBox(const char* text, const char* fontName, u32 size)
{
    return new (std::nothrow) UITextBox(text, fontName, size, true, true);
}

// A nil source leaves the text empty.
void CopyText(UIText& self, LuaNilOr<UIText> source, bool copyColor, bool take)
{
    self.CopyText(source.object, copyColor, take);
}

void AlignToBottom(UITextBox& self, LuaNilOr<UIElement> target, float lineFactor, float extraOffset)
{
    self.AlignToBottom(target.object, lineFactor, extraOffset);
}
void BlendInTextPerChar(UITextBox& self, float seconds, u32 flags, u32 channel, float shape,
                        LuaNilOr<UIElement> cursor)
{
    self.BlendInTextPerChar(seconds, flags, channel, shape, cursor.object);
}

// ---- UIUniTextInput ----

// Font name, size, a switch kept for old scripts (it changes nothing), the
// longest text in UTF-16 units.
UIUniTextInput* NewUniTextInput(const char* fontName, u32 size, bool unused, i32 maxLength)
{
    (void)unused;
    return new (std::nothrow) UIUniTextInput(fontName, size, maxLength);
}
void ProcessKeyCharEvent(UIUniTextInput& self, u32 character)
{
    self.ProcessKeyCharEvent(static_cast<unichar>(character));
}
luabind::LuaLightPointer GetInputStringUnicharPtr(const UIUniTextInput& self)
{
    return {self.GetInputStringUnicharPtr()};
}
void SetCursorElement(UIUniTextInput& self, LuaNilOr<UIElement> element)
{
    self.SetCursorElement(element.object);
}

void BindTextBase(LuaModuleScope& module)
{
    LuaClassBinding<UITextBase> text(module, "UITextBase", "UIElement", nullptr);
    text.Method<&SetReplacementContainer>("SetReplacementContainer");
    text.Method<&SetNarrowText>("SetText");
    text.Method<&SetUnicodeText>("SetText");
    text.NamedRawFunction("SetTextUnicharPtr", &SetTextUnicharPtr);
    text.Method<&SetFont>("SetFont", luabind::Defaults<u32, bool>{{UITextBase::kDefaultFontSize, true}});
    text.Method<&UITextBase::SetAlignment>("SetAlignment");
    text.Method<&UITextBase::SetTextConversion>("SetTextConversion");
    text.Method<&UITextBase::SetLocalizedText>("SetLocalizedText");
    text.Method<&UITextBase::SetTextSmooth>("SetTextSmooth");
    text.Method<&UITextBase::SetLocalizedTextSmooth>("SetLocalizedTextSmooth");
    text.Method<&UITextBase::AppendText>("AppendText");
    text.Method<&UITextBase::AppendLocalizedText>("AppendLocalizedText");
    text.Method<&SetShadowPositionVector>("SetShadowPosition");
    text.Method<&SetShadowPosition>("SetShadowPosition");
    text.Method<&SetShadowColorVector>("SetShadowColor");
    text.Method<&SetShadowColor>("SetShadowColor");
    text.Method<&SetLinearShadowColorVector>("SetLinearShadowColor");
    text.Method<&SetLinearShadowColor>("SetLinearShadowColor");
    text.Method<&UITextBase::GetFontHeight>("GetFontHeight");
}

void BindText(LuaModuleScope& module)
{
    LuaClassBinding<UIText> text(module, "UIText", "UITextBase", nullptr);
    BindUIElementConstructors<&NewText>(text, luabind::Defaults<u32>{{UITextBase::kDefaultFontSize}});
    text.Method<&CopyText>("CopyText", luabind::Defaults<bool, bool>{{false, false}});
    text.Method<&UIText::ResizeParentToMySize>("ResizeParentToMySize");
    text.Method<&UIText::GetTextSize>("GetTextSize");
    // Both spellings have always been in use.
    text.Method<&UIText::GetLocalizedTextSize>("GetLocalizedTextSize");
    text.Method<&UIText::GetLocalizedTextSize>("GetLocallizedTextSize");
    text.Method<&UIText::GetTextWidth>("GetTextWidth");
    text.Method<&UIText::GetTextHeight>("GetTextHeight");
    text.Method<&UIText::GetLocalizedTextWidth>("GetLocalizedTextWidth");
    text.Method<&UIText::GetLocalizedTextHeight>("GetLocalizedTextHeight");
}

void BindTextBox(LuaModuleScope& module)
{
    LuaClassBinding<UITextBox> box(module, "UITextBox", "UITextBase", nullptr);
    BindUIElementConstructors<&NewTextBox>(box, luabind::Defaults<u32>{{UITextBase::kDefaultFontSize}});
    // The count the render side published for its latest layout (it may be
    // a frame behind the last text set).
    box.Method<&UITextBox::HackGetLinesCount>("HackGetLinesCount");
    box.Method<&UITextBox::SetLinesToRender>("SetLinesToRender");
    box.Method<&UITextBox::Clear>("Clear");
    box.Method<&UITextBox::SetLineSpacingScale>("SetLineSpacingScale");
    box.Method<&AlignToBottom>("AlignToBottom", luabind::Defaults<float, float>{{1.0f, 0.0f}});
    box.Method<&BlendInTextPerChar>("BlendInTextPerChar",
                                    luabind::Defaults<float, UIElement*>{{-1.0f, nullptr}});
}

void BindUniTextInput(LuaModuleScope& module)
{
    LuaClassBinding<UIUniTextInput> input(module, "UIUniTextInput", "UITextBox", nullptr);
    BindUIElementConstructors<&NewUniTextInput>(
        input, luabind::Defaults<u32, bool, i32>{
                   {UITextBase::kDefaultFontSize, true, UIUniTextInput::kDefaultMaxLength}});
    // Key codes are the window layer's virtual keys (platform::kVk*).
    input.Method<&UIUniTextInput::ProcessKeyPressEvent>("ProcessKeyPressEvent");
    input.Method<&ProcessKeyCharEvent>("ProcessKeyCharEvent");
    input.Method<&GetInputStringUnicharPtr>("GetInputStringUnicharPtr");
    input.Method<&UIUniTextInput::GetInputStringLuaUnichar>("GetInputStringLuaUnichar");
    input.Method<&UIUniTextInput::GetCurrentLength>("GetCurrentLength");
    input.Method<&SetCursorElement>("SetCursorElement");
}
} // namespace

void BindUITextClasses(LuaModuleScope& module)
{
    BindTextBase(module);
    BindText(module);
    BindTextBox(module);
    BindUniTextInput(module);
}
