#pragma once
#include "script/binding/LuaBinder.h"
#include "script/binding/LuaObjectRuntime.h"

#include <new>
#include <tuple>

class UIElement;

// The creation forms of an element class: "new" pushes the new element
// without handing it to the script; "new_local" and the call form (calling
// the class table) push it owned by the script. All three push it under the
// bound class's name (a class whose element reports another name, such as a
// video, is still seen as the class it was made from). `New` constructs the
// element from the script's arguments (after the class table), with
// `defaults` for the trailing ones. Every element class registers its
// constructors through this one place, so that elements owned by scripts
// end the same way whatever their class.
//
// How they end: no script path frees an element on the main thread. The
// class's collector (CollectUIElement) releases the element through the UI
// (it leaves its tree with its subtree, weak pointers to it read null, and
// the render thread frees it), and it is what the classes' "delete" rows run.
// The element hierarchy keeps its strong userdata cache, so elements the
// engine owns (made by "new", from recipes, or pushed by any function) keep
// one userdata and their script fields until the engine releases them;
// script-owned ones are collected once scripts drop them, even while still
// linked into a tree.
namespace uicreation
{
// Runs on the element of the userdata in argument 1: forgets the script
// values of its subtree, then releases it. Nothing for a released userdata.
int CollectUIElement(lua_State* state);

// The creation function of an element class made without arguments (null
// when allocation fails).
template <typename Element> Element* NewDefault()
{
    return new (std::nothrow) Element();
}

// What a creation form hands back: the new element (null when allocation
// failed), pushed as the form says.
template <typename Element, bool Owned> struct NewElement
{
    Element* element;
};

template <auto New, typename Element, bool Owned, typename Params> struct Factory;
template <auto New, typename Element, bool Owned, typename... A>
struct Factory<New, Element, Owned, std::tuple<A...>>
{
    static NewElement<Element, Owned> Make(A... args) { return {New(args...)}; }
};

template <auto New, typename Element, bool Owned>
using FactoryOf = Factory<New, Element, Owned, typename luabind::Signature<decltype(New)>::Params>;

// Pushes a new element under `className` (owned or not); an element that
// cannot be pushed is released at once. Raises the script's memory error
// for a null element.
int PushNewElement(lua_State* state, UIElement* element, const char* className, bool owned);
} // namespace uicreation

namespace luabind
{
template <typename Element, bool Owned> struct Result<uicreation::NewElement<Element, Owned>>
{
    static int Push(lua_State* state, uicreation::NewElement<Element, Owned> value, int)
    {
        return uicreation::PushNewElement(state, value.element, LuaBoundType<Element>::name, Owned);
    }
};
} // namespace luabind

template <auto New, typename Element, typename... D>
void BindUIElementConstructors(LuaClassBinding<Element>& binding, luabind::Defaults<D...> defaults = {})
{
    SetLuaClassCollector(binding.GetState(), LuaBoundType<Element>::name, &uicreation::CollectUIElement);
    binding.template Static<&uicreation::FactoryOf<New, Element, false>::Make>("new", defaults);
    binding.template Static<&uicreation::FactoryOf<New, Element, true>::Make>("new_local", defaults);
    binding.template Static<&uicreation::FactoryOf<New, Element, true>::Make>(".call", defaults);
}
