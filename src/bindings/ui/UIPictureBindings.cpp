#include "bindings/ui/UIBindings.h"
#include "script/binding/LuaBinder.h"
#include "script/binding/LuaObjectRuntime.h"
#include "ui/elements/UIBlur.h"
#include "ui/elements/UIPicture.h"
#include "ui/elements/UIRoundedRect.h"
#include "ui/elements/UITemplateView.h"
#include "ui/elements/UIVideo.h"

#include <lua.hpp>

#include <new>

// The picture classes (pictures, atlases, buttons), blur panels, videos,
// template views and rounded rectangles. Constructors: "new" and
// "new_local" alike (elements belong to the UI and are freed by their
// release).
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

void BindUIPictureClass(LuaModuleScope& module)
{
    BindConstructedClass<UIPicture, &NewElement<UIPicture>>(module, "UIPicture", "UIElement");
}

void BindUIPictureAtlasClass(LuaModuleScope& module)
{
    BindConstructedClass<UIPictureAtlas, &NewElement<UIPictureAtlas>>(module, "UIPictureAtlas", "UIPicture");
}

void BindUIBlurAndVideoClasses(LuaModuleScope& module)
{
    BindConstructedClass<UIBlur, &NewElement<UIBlur>>(module, "UIBlur", "UIElement");
    LuaClassBinding<UIVideo> video(module, "UIVideo", "UIElement", nullptr);
    video.RawFunction("new", &NewVideo);
    video.RawFunction("new_local", &NewVideo);
}

void BindUITemplateViewAndRoundedRectClasses(LuaModuleScope& module)
{
    BindConstructedClass<UITemplateView, &NewTemplateView>(module, "UITemplateView", "UIElement");
    BindConstructedClass<UIRoundedRect, &NewRoundedRect>(module, "UIRoundedRect", "UIElement");
}

void BindUIButtonClass(LuaModuleScope& module)
{
    (void)module;
}
