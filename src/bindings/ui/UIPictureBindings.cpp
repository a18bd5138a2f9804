// The picture classes (pictures, atlases, buttons), blur panels, videos,
// template views and rounded rectangles. Every class registers its creation
// forms through BindUIElementConstructors, so that script-owned elements end
// through the UI's release; buttons also have "delete", which does the same.
#include "bindings/ui/UIBindings.h"
#include "bindings/ui/UIConstantRegistration.h"
#include "bindings/ui/UIElementCreation.h"
#include "script/ScriptIntegers.h"
#include "script/binding/LuaBinder.h"
#include "ui/elements/UIBlur.h"
#include "ui/elements/UIButton.h"
#include "ui/elements/UIPicture.h"
#include "ui/elements/UIRoundedRect.h"
#include "ui/elements/UITemplateView.h"
#include "ui/elements/UIVideo.h"

#include <lua.hpp>

#include <new>

namespace
{
using luabind::Defaults;

constexpr LuaConstant kPictureAtlasConstants[] = {
    {"PICTUREATLAS_POSITION3", UIPictureAtlas::kAtlasPosition3},
    {"PICTUREATLAS_MAPPING2", UIPictureAtlas::kAtlasMapping2},
    {"PICTUREATLAS_COLOR4", UIPictureAtlas::kAtlasColor4},
};

// Both arguments are accepted and have no effect.
UIRoundedRect* NewRoundedRect(bool flag, const char* text)
{
    return new (std::nothrow) UIRoundedRect(flag, text);
}
UITemplateView* NewTemplateView(const char* templateName)
{
    return new (std::nothrow) UITemplateView(templateName);
}

// ---- UIPicture ----

// The default sampler mode of the slot's texture.
void SetTexture(UIPicture& self, const char* name, i32 slot)
{
    self.SetTexture(name, slot, -1);
}
// The whole texture holds the grid.
void SetTextureTile(UIPicture& self, i32 column, i32 row, i32 columns, i32 rows)
{
    self.SetTextureTile(column, row, columns, rows);
}

// ---- UIPictureAtlas ----

// SetAtlasData(kind, first, count, table of numbers): the table's numbers
// (from 1 up to its length; anything not a number reads 0) handed to the
// atlas; nothing when the last argument is not a table or is empty.
int SetAtlasData(lua_State* state)
{
    UIPictureAtlas* self = luabind::RequireObject<UIPictureAtlas>(state, 1, false);
    const i32 kind = ScriptNumberToInteger<i32>(lua_tonumber(state, 2));
    const i32 first = ScriptNumberToInteger<i32>(lua_tonumber(state, 3));
    const i32 count = ScriptNumberToInteger<i32>(lua_tonumber(state, 4));
    if (!lua_istable(state, 5))
        return 0;
    const size_t length = lua_objlen(state, 5);
    if (length == 0 || length > 0xFFFFFFFFu / sizeof(float))
        return 0;
    // Collected by the interpreter: a memory error here leaks nothing.
    float* numbers = static_cast<float*>(lua_newuserdata(state, length * sizeof(float)));
    for (size_t i = 0; i < length; ++i)
    {
        lua_rawgeti(state, 5, static_cast<int>(i + 1));
        numbers[i] = ScriptNumberToFloat(lua_tonumber(state, -1));
        lua_pop(state, 1);
    }
    self->SetAtlasData(kind, first, count, numbers, static_cast<u32>(length));
    return 0;
}

// ---- UITemplateView ----

void SetTemplate(UITemplateView& self, const char* name)
{
    self.SetTemplate(name);
}
void SetTemplateWithPreset(UITemplateView& self, const char* name, const char* shaderPreset)
{
    self.SetTemplate(name, shaderPreset);
}
// The first Vector holds the target rotation's quaternion (x, y, z, w).
void LocalRotateWithOffset(UITemplateView& self, float seconds, const Vector& rotation, const Vector& offset,
                           u32 flags, u32 channel)
{
    self.LocalRotateWithOffset(seconds, Quaternion(rotation.x, rotation.y, rotation.z, rotation.w), offset,
                               flags, channel);
}
} // namespace

void BindUIPictureClass(LuaModuleScope& module)
{
    LuaClassBinding<UIPicture> picture(module, "UIPicture", "UIElement", nullptr);
    BindUIElementConstructors<&uicreation::NewDefault<UIPicture>>(picture);
    picture.Method<&SetTexture>("SetTexture");
    picture.Method<&SetTextureTile>("SetTextureTile");
    picture.Method<&UIPicture::SetTextureTileVec>("SetTextureTileVec");
    picture.Method<&UIPicture::SetTextureMapping>(
        "SetTextureMapping", Defaults<float, float, float, float>{{1.0f, 1.0f, 0.0f, 0.0f}});
    picture.Method<&UIPicture::SetRenderGatheringChannel>("SetRenderGatheringChannel");
    picture.Method<&UIPicture::SetSteamTexture>("SetSteamTexture");
}

void BindUIPictureAtlasClass(LuaModuleScope& module)
{
    RegisterReadOnlyUIConstants(module, kPictureAtlasConstants);
    LuaClassBinding<UIPictureAtlas> atlas(module, "UIPictureAtlas", "UIPicture", nullptr);
    BindUIElementConstructors<&uicreation::NewDefault<UIPictureAtlas>>(atlas);
    atlas.NamedRawFunction("SetAtlasData", &SetAtlasData);
}

void BindUIBlurAndVideoClasses(LuaModuleScope& module)
{
    {
        LuaClassBinding<UIBlur> blur(module, "UIBlur", "UIElement", nullptr);
        BindUIElementConstructors<&uicreation::NewDefault<UIBlur>>(blur);
        blur.Method<&UIBlur::SetBlurParams>("SetBlurParams");
        blur.Method<&UIBlur::SetSaturation>("SetSaturation");
    }
    LuaClassBinding<UIVideo> video(module, "UIVideo", "UIElement", nullptr);
    BindUIElementConstructors<&uicreation::NewDefault<UIVideo>>(video);
}

void BindUITemplateViewAndRoundedRectClasses(LuaModuleScope& module)
{
    {
        LuaClassBinding<UITemplateView> view(module, "UITemplateView", "UIElement", nullptr);
        BindUIElementConstructors<&NewTemplateView>(view);
        view.Method<&SetTemplate>("SetTemplate");
        view.Method<&SetTemplateWithPreset>("SetTemplate");
        view.Method<&UITemplateView::SetShaderPreset>("SetShaderPreset");
        view.Method<&UITemplateView::Restart>("Restart");
        view.Method<&UITemplateView::BreakLoop>("BreakLoop");
        view.Method<&UITemplateView::SetLocalMatrix>("SetLocalMatrix");
        view.Method<&LocalRotateWithOffset>("LocalRotateWithOffset");
    }
    LuaClassBinding<UIRoundedRect> rect(module, "UIRoundedRect", "UIElement", nullptr);
    BindUIElementConstructors<&NewRoundedRect>(rect, Defaults<bool, const char*>{{true, ""}});
    rect.Method<&UIRoundedRect::SetCornerTexture>("SetCornerTexture");
    rect.Method<&UIRoundedRect::SetCornerRadius>("SetCornerRadius");
}

void BindUIButtonClass(LuaModuleScope& module)
{
    LuaClassBinding<UIButton> button(module, "UIButton", "UIPicture", nullptr);
    BindUIElementConstructors<&uicreation::NewDefault<UIButton>>(button);
    // Through the class's collector: the button is released, not freed here.
    button.Destructor();
}
