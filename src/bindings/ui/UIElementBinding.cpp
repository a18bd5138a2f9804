// The UIElement rows, in registration order; overloads are registered
// first form first (the last registered is tried first). Wrappers exist
// where a row's script arguments differ from the engine operation's: the
// global property bag, the number forms, dropped results, channel "all".
#include "bindings/ui/UIBindings.h"
#include "bindings/ui/UIElementCreation.h"
#include "core/log/GameConsole.h"
#include "script/binding/LuaBinder.h"
#include "script/binding/LuaNilOr.h"
#include "ui/UIElement.h"
#include "ui/UIProperties.h"
#include "ui/UIScreen.h"
#include "ui/UIScreenWithPanels.h"
#include "ui/elements/UIBlur.h"
#include "ui/elements/UIButton.h"
#include "ui/elements/UIList.h"
#include "ui/elements/UIPicture.h"
#include "ui/elements/UIRoundedRect.h"
#include "ui/elements/UIScrollPane.h"
#include "ui/elements/UITemplateView.h"
#include "ui/elements/UITextBase.h"
#include "ui/elements/UIUniTextInput.h"
#include "ui/elements/UIVideo.h"

#include <cstring>
#include <lua.hpp>

namespace
{
using luabind::Defaults;

// RemoveAllActions without an argument: every channel.
constexpr u32 kAllActionChannels = 0xFFFFFFFFu;

// ---- Creation, recipes and lifetime ----

UIElement* CreateFromRecipe(const char* recipeName, const char* subRecipeName)
{
    // Scripts pass only the two names; the global property bag is supplied here, so every recipe
    // element created through this row starts from the same shared properties.
    return UIElement::CreateFromRecipe(recipeName, subRecipeName, &GetUIProperties());
}
// Returns null when nothing was created, and the caller gets that result whether or not a message
// was printed.
UIElement* CreateElementFromSubRecipe(UIElement& self, const char* subRecipeName)
{
    UIElement* created = UIElement::CreateElementFromSubRecipe(&self, subRecipeName);
    // The message is printed only if this element has a recipe. Without one there is nothing to
    // search, and the null result is returned silently. The name is replaced by an empty string
    // when null, because the %s format needs a valid string.
    if (!created && self.GetRecipe())
        GameConsole::PrintErrorMessage(kChannelResources, "Subrecipe [%s] not found",
                                       subRecipeName ? subRecipeName : "");
    return created;
}
// Called on the class table: the element is the script's second argument.
void UIMemoryGuardReportElement(LuaNilOr<UIElement> element)
{
    UIElement::UIMemoryGuardReportElement(element.object);
}

// Whether `element` is an object of the C++ class T.
template <typename T> bool IsElementOf(const UIElement& element)
{
    // The pointer form of dynamic_cast gives null on a mismatch instead of throwing. It also
    // accepts classes derived from T, so an element passes the test for its own class and for each
    // of its C++ bases.
    return dynamic_cast<const T*>(&element) != nullptr;
}

// The bound element classes below UIElement, each with the test that an
// element really is one. A new bound element class belongs here.
struct BoundElementClass
{
    // A function rather than a string, so the name is read when a check runs and not when this
    // constant table is built. It may return null, which IsClassOfElement tests for before using
    // it.
    const char* (*name)();
    bool (*is)(const UIElement&);
};
// The lambda captures nothing, so it converts to a plain function pointer and the entry can be
// built at compile time.
template <typename T> constexpr BoundElementClass Bound()
{
    return {[] { return LuaBoundType<T>::name; }, &IsElementOf<T>};
}
// The order of the entries does not matter, since an element must pass every entry that applies. A
// class left out is simply not checked, so a script class deriving from it would be accepted for
// elements that are not of that type.
constexpr BoundElementClass kBoundElementClasses[] = {
    Bound<UIPicture>(), Bound<UIPictureAtlas>(), Bound<UIButton>(),           Bound<UIList>(),
    Bound<UIBlur>(),    Bound<UIVideo>(),        Bound<UITextBase>(),         Bound<UIText>(),
    Bound<UITextBox>(), Bound<UIUniTextInput>(), Bound<UITemplateView>(),     Bound<UIRoundedRect>(),
    Bound<UIScreen>(),  Bound<UIScrollPane>(),   Bound<UIScreenWithPanels>(),
};

// Whether `element` may be pushed under `className`: a declared class of the
// element hierarchy (not a read-only view) whose every bound element class,
// its own and its bases', the element really is. Any other name would let
// rows read the element as a class it is not, or (outside the hierarchy)
// keep its release from making the script's values inert.
bool IsClassOfElement(lua_State* state, const UIElement& element, const char* className)
{
    // Six characters are compared so that the blank counts: "const UIElement" is refused here,
    // while a name such as "constant" goes on to the lookup.
    if (std::strncmp(className, "const ", 6) == 0)
        return false;
    // The registry is shared with other users, so the name may fetch nil or something that is no
    // class at all. The table test below must run before anything treats the value as a metatable.
    lua_getfield(state, LUA_REGISTRYINDEX, className);
    // Kept as an absolute index, because the calls below work on the same stack and a relative
    // index would shift with every push.
    const int metatable = lua_gettop(state);
    bool fits = lua_istable(state, metatable) && LuaClassDerivesFrom(state, metatable, "UIElement");
    // A class deriving from UIPicture is accepted only if the element passes the UIPicture cast,
    // and likewise for each further entry in its chain. A class that derives from none of the
    // entries needs only the UIElement test above.
    for (const BoundElementClass& bound : kBoundElementClasses)
    {
        const char* boundName = bound.name();
        // Once one test fails, fits stays false and short-circuits the remaining entries, so a
        // later match cannot turn the answer back to true.
        if (fits && boundName && LuaClassDerivesFrom(state, metatable, boundName))
            fits = bound.is(element);
    }
    // Drops the metatable and whatever was left above it, so the caller's arguments are back in
    // place on both outcomes.
    lua_settop(state, metatable - 1);
    return fits;
}

// (self, class name): later pushes of the element use that class. A nil or
// empty name is ignored; a class the element is not is a script error.
int SetLuaClass(lua_State* state)
{
    UIElement* self = luabind::RequireObject<UIElement>(state, 1, false);
    // lua_isstring also accepts numbers, so 5 is taken as the name "5" and then fails the class
    // check. The pointer belongs to the Lua value, which stays in argument slot 2 for the whole
    // call.
    const char* className = lua_isstring(state, 2) ? lua_tostring(state, 2) : nullptr;
    if (!className || !className[0])
        return 0;
    // Checked before the element is touched: luaL_error does not return, so a refused name leaves
    // the previously set class in force.
    if (!IsClassOfElement(state, *self, className))
        return luaL_error(state, "error in function '%s'.\n     '%s' is not a class of this element.\n",
                          luabind::FunctionName(state), className);
    self->SetLuaClass(className);
    return 0;
}
// Returns void, so the script receives no value. The argument order is also the order of the
// defaults in the registration below, and the two must change together.
void ApplyRecipePreset(UIElement& self, const char* name, bool recursive, float seconds, u32 flags,
                       u32 channel, bool removeOtherActions, bool allProperties)
{
    self.ApplyRecipePreset(name, recursive, seconds, flags, channel, removeOtherActions, allProperties);
}

// ---- Tree and identity ----

void AddChild(UIElement& self, LuaNilOr<UIElement> child)
{
    // Taking LuaNilOr instead of a plain element pointer lets the script pass nil explicitly; the
    // engine operation gets whatever object it holds.
    self.AddChild(child.object);
}
void RemoveChild(UIElement& self, LuaNilOr<UIElement> child)
{
    self.RemoveChild(child.object);
}
// An unnamed element gives null rather than an empty string, which matches FindElementByName,
// where null and empty both mean no name.
const char* GetName(const UIElement& self)
{
    return self.GetName().IsEmpty() ? nullptr : self.GetName().c_str();
}
// No name matches nothing (not the first unnamed element).
UIElement* FindElementByName(UIElement& self, const char* name)
{
    // The pointer is tested before its first character is read, so null and "" both end here
    // without a search.
    return name && name[0] ? self.FindElementByName(name) : nullptr;
}
bool IsDescendantOf(const UIElement& self, LuaNilOr<UIElement> other)
{
    return self.IsDescendantOf(other.object);
}
void MorphIntoConnectionBetween(UIElement& self, LuaNilOr<UIElement> a, LuaNilOr<UIElement> b)
{
    self.MorphIntoConnectionBetween(a.object, b.object);
}

// ---- Flags, placement and appearance ----

void RaiseFlag(UIElement& self, u32 bits, bool recursive)
{
    self.RaiseFlag(bits, recursive);
}
void ClearFlag(UIElement& self, u32 bits, bool recursive)
{
    self.ClearFlag(bits, recursive);
}
// The vector and number forms have separate C++ names because each row takes a function's address
// as a template argument, and an overloaded name would be ambiguous there. The registration joins
// them again under one script name.
void SetPositionVector(UIElement& self, const Vector& position)
{
    self.SetPosition(position);
}
// Only z has a default in the registration, so SetPosition(10, 20) arrives here as (10, 20, 0).
void SetPositionNumbers(UIElement& self, float x, float y, float z)
{
    self.SetPosition(x, y, z);
}
void SetAnchorVector(UIElement& self, const Vector& anchor)
{
    self.SetAnchor(anchor);
}
void SetAnchorNumbers(UIElement& self, float x, float y, float z)
{
    self.SetAnchor(x, y, z);
}
void SetSizeVector(UIElement& self, const Vector& size)
{
    self.SetSize(size);
}
// The number form takes exactly width and height, with no default for either.
void SetSizeNumbers(UIElement& self, float width, float height)
{
    self.SetSize(width, height);
}
void SetRotationVector(UIElement& self, const Vector& degrees)
{
    self.SetRotation(degrees);
}
// The single-angle form passes the number on unchanged; which axis it turns about is decided by
// the engine's overload.
void SetRotationAngle(UIElement& self, float angle)
{
    self.SetRotation(angle);
}
void SetRotationNumbers(UIElement& self, float x, float y, float z)
{
    self.SetRotation(x, y, z);
}
void SetScaleVector(UIElement& self, const Vector& scale)
{
    self.SetScale(scale);
}
void SetScaleFactor(UIElement& self, float factor)
{
    self.SetScale(factor);
}
void SetScaleNumbers(UIElement& self, float x, float y, float z)
{
    self.SetScale(x, y, z);
}
void SetColorVector(UIElement& self, const Vector& srgb)
{
    self.SetColor(srgb);
}
// Alpha may be left out by the script and is then 1, so SetColor(1, 0.5, 0) arrives as (1, 0.5, 0,
// 1).
void SetColorNumbers(UIElement& self, float r, float g, float b, float a)
{
    self.SetColor(r, g, b, a);
}
void SetLinearColorVector(UIElement& self, const Vector& linear)
{
    self.SetLinearColor(linear);
}
void SetLinearColorNumbers(UIElement& self, float r, float g, float b, float a)
{
    self.SetLinearColor(r, g, b, a);
}
void SetExtraParamVectorVector(UIElement& self, const Vector& value)
{
    self.SetExtraParamVector(value);
}
// Unlike the colour setters, w has no default in the registration, so all four numbers must be
// given.
void SetExtraParamVectorNumbers(UIElement& self, float x, float y, float z, float w)
{
    self.SetExtraParamVector(x, y, z, w);
}

// ---- Actions ----

void RemoveAllActions(UIElement& self, u32 channel)
{
    // The engine takes a signed channel and uses -1 for all of them, while scripts deal in
    // unsigned numbers. The missing argument arrives as 0xFFFFFFFF and becomes -1; channel 2 stays
    // 2. Channel 0 is an ordinary channel, so it could not serve as the default.
    self.RemoveAllActions(channel == kAllActionChannels ? -1 : static_cast<i32>(channel));
}
// The action wrappers share one order: seconds, target, flags, channel. Flags and channel are both
// u32, so swapping them would still compile.
void RotateVector(UIElement& self, float seconds, const Vector& target, u32 flags, u32 channel)
{
    self.Rotate(seconds, target, flags, channel);
}
void RotateAngle(UIElement& self, float seconds, float angle, u32 flags, u32 channel)
{
    self.Rotate(seconds, angle, flags, channel);
}
void ScaleVector(UIElement& self, float seconds, const Vector& target, u32 flags, u32 channel)
{
    self.Scale(seconds, target, flags, channel);
}
void ScaleFactor(UIElement& self, float seconds, float factor, u32 flags, u32 channel)
{
    self.Scale(seconds, factor, flags, channel);
}
void ChangeColorVector(UIElement& self, float seconds, const Vector& srgb, u32 flags, u32 channel)
{
    self.ChangeColor(seconds, srgb, flags, channel);
}
// All four colour components are required, since the defaults cover only flags and channel. This
// differs from SetColor, where alpha can be left out.
void ChangeColorNumbers(UIElement& self, float seconds, float r, float g, float b, float a, u32 flags,
                        u32 channel)
{
    self.ChangeColor(seconds, r, g, b, a, flags, channel);
}
void ChangeLinearColorVector(UIElement& self, float seconds, const Vector& linear, u32 flags, u32 channel)
{
    self.ChangeLinearColor(seconds, linear, flags, channel);
}
void ChangeLinearColorNumbers(UIElement& self, float seconds, float r, float g, float b, float a, u32 flags,
                              u32 channel)
{
    self.ChangeLinearColor(seconds, r, g, b, a, flags, channel);
}

// ---- States and events ----

void SetHighlight(UIElement& self, bool highlighted, bool immediate)
{
    // The three state wrappers return void, so scripts get no result, and they take both arguments
    // as plain bools that the registration can default.
    self.SetHighlight(highlighted, immediate);
}
void SetPress(UIElement& self, bool pressed, bool immediate)
{
    self.SetPress(pressed, immediate);
}
void SetSelect(UIElement& self, bool selected, bool immediate)
{
    self.SetSelect(selected, immediate);
}
// Scripts hand events over without a pointer position.
bool ConsumeMouseUp(UIElement& self)
{
    // kUINoTap stands for both coordinates, so the engine can tell this call from one with a real
    // pointer position. The result is passed on to the script.
    return self.ConsumeMouseUp(kUINoTap, kUINoTap);
}
bool ConsumeMouseDown(UIElement& self)
{
    return self.ConsumeMouseDown(kUINoTap, kUINoTap);
}
} // namespace

// Where several rows share a name, their order is part of the behaviour: a call falls back from
// the last form to the earlier ones. Defaults apply to the trailing parameters and must match them
// in number and type.
void BindUIElementClass(LuaModuleScope& module)
{
    // SoundParamWrapper passes a collect function as the last argument; here it is null, so the
    // binding names none for elements. Scripts end an element through rows such as Release and
    // Delete.
    LuaClassBinding<UIElement> element(module, "UIElement", nullptr, nullptr);
    BindUIElementConstructors<&uicreation::NewDefault<UIElement>>(element);
    element.Method<&UIElement::Release>("Release");
    element.Method<&UIElement::IsUIPicture>("IsUIPicture");
    element.Method<&UIElement::IsUITextBase>("IsUITextBase");
    element.Method<&UIElement::IsUIScreen>("IsUIScreen");
    element.Method<&UIElement::IsUIText>("IsUIText");
    element.Method<&CreateElementFromSubRecipe>("CreateElementFromSubRecipe");
    // Static rows have no self: this one creates an element from names alone, whereas
    // CreateElementFromSubRecipe needs an existing element to start from.
    element.Static<&CreateFromRecipe>("CreateFromRecipe");
    element.Static<&UIElement::EnableUIMemoryGuard>("EnableUIMemoryGuard");
    element.Static<&UIElement::DisableUIMemoryGuard>("DisableUIMemoryGuard");
    element.Static<&UIMemoryGuardReportElement>("UIMemoryGuardReportElement");
    // Registered raw because it raises its own script error with the class name in it. It
    // therefore reads and checks its arguments from the Lua stack itself.
    element.NamedRawFunction("SetLuaClass", &SetLuaClass);
    // Without the second argument the flag changes on this element only: RaiseFlag(bits) arrives
    // as (bits, false). ClearFlag has the same default, so a raise and a clear written alike reach
    // the same elements.
    element.Method<&RaiseFlag>("RaiseFlag", Defaults<bool>{{false}});
    element.Method<&ClearFlag>("ClearFlag", Defaults<bool>{{false}});
    element.Method<&UIElement::SetDefaultActionFlags>("SetDefaultActionFlags", Defaults<bool>{{true}});
    element.Method<&UIElement::Hide>("Hide");
    element.Method<&UIElement::Show>("Show");
    element.Method<&UIElement::BlockFocus>("BlockFocus");
    element.Method<&UIElement::UnblockFocus>("UnblockFocus");
    element.Method<&UIElement::IsHierarchyFocusable>("IsHierarchyFocusable");
    element.Method<&UIElement::MarkAsTemporaryLoadingScreenUI>("MarkAsTemporaryLoadingScreenUI");
    element.Method<&UIElement::SetWindowAlignment>("SetWindowAlignment");
    element.Method<&SetPositionVector>("SetPosition");
    // Registered after the vector form, so numbers are tried first and a call with a Vector falls
    // through to the row above.
    element.Method<&SetPositionNumbers>("SetPosition", Defaults<float>{{0.0f}});
    element.Method<&UIElement::SetPositionWithMask>("SetPositionWithMask",
                                                    Defaults<bool, bool, bool>{{false, false, false}});
    element.Method<&SetAnchorVector>("SetAnchor");
    element.Method<&SetAnchorNumbers>("SetAnchor", Defaults<float>{{0.0f}});
    element.Method<&SetSizeVector>("SetSize");
    element.Method<&SetSizeNumbers>("SetSize");
    element.Method<&SetRotationVector>("SetRotation");
    element.Method<&SetRotationAngle>("SetRotation");
    // Tried before the other two. SetRotation(90) lacks y and z, which have no defaults, so it
    // falls to the single-angle form; a Vector falls through to the first row. Giving y and z
    // defaults here would capture the one-number call.
    element.Method<&SetRotationNumbers>("SetRotation");
    element.Method<&SetScaleVector>("SetScale");
    element.Method<&SetScaleFactor>("SetScale");
    element.Method<&SetScaleNumbers>("SetScale");
    element.Method<&SetColorVector>("SetColor");
    element.Method<&SetColorNumbers>("SetColor", Defaults<float>{{1.0f}});
    element.Method<&SetLinearColorVector>("SetLinearColor");
    element.Method<&SetLinearColorNumbers>("SetLinearColor", Defaults<float>{{1.0f}});
    element.Method<&UIElement::SetBlendMode>("SetBlendMode");
    element.Method<&UIElement::SetColorMode>("SetColorMode");
    element.Method<&UIElement::SetTag>("SetTag");
    element.Method<&SetExtraParamVectorVector>("SetExtraParamVector");
    element.Method<&SetExtraParamVectorNumbers>("SetExtraParamVector");
    element.Method<&MorphIntoConnectionBetween>("MorphIntoConnectionBetween");
    element.Method<&UIElement::GetFirstChild>("GetFirstChild");
    element.Method<&UIElement::GetNextSibling>("GetNextSibling");
    element.Method<&UIElement::GetId>("GetId");
    // The default must be the same constant that RemoveAllActions compares against, or a call
    // without an argument would name one channel instead of all.
    element.Method<&RemoveAllActions>("RemoveAllActions", Defaults<u32>{{kAllActionChannels}});
    element.Method<&UIElement::Wait>("Wait");
    element.Method<&UIElement::Move>("Move");
    element.Method<&UIElement::Move2>("Move2");
    element.Method<&UIElement::Move3>("Move3");
    element.Method<&RotateVector>("Rotate");
    // Only the number form has defaults: Rotate(0.5, 90) runs with flags 0 on channel 0, while a
    // call with a Vector target has to give both flags and channel. Scale and the two colour
    // changes follow the same pattern.
    element.Method<&RotateAngle>("Rotate", Defaults<u32, u32>{{0u, 0u}});
    element.Method<&UIElement::Rotate3>("Rotate3");
    element.Method<&ScaleVector>("Scale");
    element.Method<&ScaleFactor>("Scale", Defaults<u32, u32>{{0u, 0u}});
    element.Method<&UIElement::Scale3>("Scale3");
    element.Method<&UIElement::ChangeSize>("ChangeSize");
    element.Method<&ChangeColorVector>("ChangeColor");
    element.Method<&ChangeColorNumbers>("ChangeColor", Defaults<u32, u32>{{0u, 0u}});
    element.Method<&ChangeLinearColorVector>("ChangeLinearColor");
    element.Method<&ChangeLinearColorNumbers>("ChangeLinearColor", Defaults<u32, u32>{{0u, 0u}});
    element.Method<&UIElement::BlendOutAndHide>("BlendOutAndHide", Defaults<bool>{{true}});
    element.Method<&UIElement::ShowAndBlendIn>("ShowAndBlendIn");
    element.Method<&UIElement::Delete>("Delete");
    element.Method<&UIElement::SetAspectScaling>("SetAspectScaling");
    element.Method<&AddChild>("AddChild");
    element.Method<&RemoveChild>("RemoveChild");
    element.Method<&UIElement::DeleteChildren>("DeleteChildren");
    element.Method<&UIElement::GetParent>("GetParent");
    element.Method<&UIElement::GetTopParent>("GetTopParent");
    element.Method<&UIElement::SetName>("SetName");
    element.Method<&GetName>("GetName");
    element.Method<&FindElementByName>("FindElementByName");
    element.Method<&UIElement::FindElementById>("FindElementById");
    element.Method<&UIElement::FindElementByFlag>("FindElementByFlag");
    element.Method<&UIElement::HasElementWithId>("HasElementWithId");
    element.Method<&IsDescendantOf>("IsDescendantOf");
    element.Method<&UIElement::GetRecipePrefab>("GetRecipePrefab");
    element.Method<&UIElement::GetRecipeBoolProperty>("GetRecipeBoolProperty");
    element.Method<&UIElement::LoadRecipeVectorProperty>("LoadRecipeVectorProperty");
    element.Method<&UIElement::LoadRecipeLinearColorProperty>("LoadRecipeLinearColorProperty");
    // Six defaults follow the name, so ApplyRecipePreset(name) means not recursive, 0 seconds,
    // flags 0, channel 0, with other actions removed and all properties applied. To change a later
    // one, a script has to spell out those before it.
    element.Method<&ApplyRecipePreset>(
        "ApplyRecipePreset", Defaults<bool, float, u32, u32, bool, bool>{{false, 0.0f, 0u, 0u, true, true}});
    element.Method<&UIElement::SetVisible>("SetVisible", Defaults<bool, bool, bool>{{false, true, false}});
    element.Method<&UIElement::SetModal>("SetModal", Defaults<bool>{{true}});
    element.Method<&UIElement::SetEnable>("SetEnable", Defaults<bool, bool>{{false, true}});
    // Both arguments have defaults, so SetHighlight() with none switches the highlight off at once
    // rather than on. SetPress and SetSelect behave the same way.
    element.Method<&SetHighlight>("SetHighlight", Defaults<bool, bool>{{false, true}});
    element.Method<&SetPress>("SetPress", Defaults<bool, bool>{{false, true}});
    element.Method<&SetSelect>("SetSelect", Defaults<bool, bool>{{false, true}});
    element.Method<&UIElement::SetFocus>("SetFocus", Defaults<bool, bool>{{false, true}});
    element.Method<&UIElement::SetTriState>("SetTriState", Defaults<bool, bool>{{false, true}});
    element.Method<&UIElement::IsVisibleFlag>("IsVisibleFlag");
    element.Method<&UIElement::IsModalFlag>("IsModalFlag");
    element.Method<&UIElement::IsEnabledFlag>("IsEnabledFlag");
    element.Method<&UIElement::IsHighlightedFlag>("IsHighlightedFlag");
    element.Method<&UIElement::IsPressedFlag>("IsPressedFlag");
    element.Method<&UIElement::IsSelectedFlag>("IsSelectedFlag");
    element.Method<&UIElement::IsFocusedFlag>("IsFocusedFlag");
    element.Method<&UIElement::IsTriStateFlag>("IsTriStateFlag");
    element.Method<&UIElement::IsFlag>("IsFlag");
    element.Method<&UIElement::IsVisible>("IsVisible");
    element.Method<&UIElement::IsModal>("IsModal");
    element.Method<&UIElement::IsEnabled>("IsEnabled");
    element.Method<&UIElement::IsHighlighted>("IsHighlighted");
    element.Method<&UIElement::IsPressed>("IsPressed");
    element.Method<&UIElement::IsSelected>("IsSelected");
    element.Method<&UIElement::IsFocused>("IsFocused");
    element.Method<&UIElement::IsTriState>("IsTriState");
    // The mouse button rows go through wrappers that fill in the missing position, while the two
    // mouse-over rows below bind the engine's methods directly.
    element.Method<&ConsumeMouseUp>("ConsumeMouseUp");
    element.Method<&ConsumeMouseDown>("ConsumeMouseDown");
    element.Method<&UIElement::ConsumeMouseOverBegin>("ConsumeMouseOverBegin");
    element.Method<&UIElement::ConsumeMouseOverEnd>("ConsumeMouseOverEnd");
}
