#include "bindings/ui/UIBindings.h"
#include "script/binding/LuaBinder.h"
#include "script/binding/LuaObjectRuntime.h"
#include "ui/elements/UIBlur.h"
#include "ui/elements/UIPicture.h"
#include "ui/elements/UIRoundedRect.h"
#include "ui/elements/UITemplateView.h"
#include "ui/elements/UITextBase.h"
#include "ui/elements/UIVideo.h"

#include <lua.hpp>

#include <new>

// The element classes scripts construct. Their own operations come with
// each class; here are their constructors ("new" and "new_local" alike:
// elements belong to the UI and are freed by their release).
namespace
{
template <typename Element> Element* NewElement()
{
    return new (std::nothrow) Element();
}
// Both arguments are accepted and ignored.
UIRoundedRect* NewRoundedRect(bool flag, const char* text)
{
    return new (std::nothrow) UIRoundedRect(flag, text);
}
UITemplateView* NewTemplateView(const char* templateName)
{
    return new (std::nothrow) UITemplateView(templateName);
}
UIText* NewText(const char* text, const char* fontName, u32 size)
{
    return new (std::nothrow) UIText(text, fontName, size);
}
UITextBox* NewTextBox(const char* text, const char* fontName, u32 size)
{
    return new (std::nothrow) UITextBox(text, fontName, size, true, true);
}
// A video element keeps the script class name "UIElement", so its
// constructor pushes it under its class's own name by hand.
int NewVideo(lua_State* state)
{
    UIVideo* video = new (std::nothrow) UIVideo();
    if (!video)
    {
        lua_pushnil(state);
        return 1;
    }
    PushLuaObject(state, static_cast<ScriptObject*>(video), "UIVideo");
    return 1;
}

// Binds `Element` under `name` with `New` as both of its constructors.
template <typename Element, auto New>
void BindConstructedClass(LuaModuleScope& module, const char* name, const char* baseName)
{
    LuaClassBinding<Element> binding(module, name, baseName, nullptr);
    binding.template Static<New>("new");
    binding.template Static<New>("new_local");
}
} // namespace

void BindUIElementKindClasses(LuaModuleScope& module)
{
    BindConstructedClass<UIPicture, &NewElement<UIPicture>>(module, "UIPicture", "UIElement");
    BindConstructedClass<UIPictureAtlas, &NewElement<UIPictureAtlas>>(module, "UIPictureAtlas", "UIPicture");
    BindConstructedClass<UIBlur, &NewElement<UIBlur>>(module, "UIBlur", "UIElement");
    BindConstructedClass<UIRoundedRect, &NewRoundedRect>(module, "UIRoundedRect", "UIElement");
    BindConstructedClass<UITemplateView, &NewTemplateView>(module, "UITemplateView", "UIElement");
    {
        LuaClassBinding<UIVideo> video(module, "UIVideo", "UIElement", nullptr);
        video.RawFunction("new", &NewVideo);
        video.RawFunction("new_local", &NewVideo);
    }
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
