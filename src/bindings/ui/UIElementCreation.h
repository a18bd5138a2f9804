#pragma once
#include "script/binding/LuaBinder.h"

// The creation forms of an element class: "new" pushes the new element
// without handing it to the script; "new_local" and the call form (calling
// the class table) push it owned by the script. `New` constructs the
// element from the script's arguments (after the class table), with
// `defaults` for the trailing ones. Every element class registers its
// constructors through this one place, so that elements owned by scripts
// end the same way whatever their class.
template <auto New, typename Element, typename... D>
void BindUIElementConstructors(LuaClassBinding<Element>& binding, luabind::Defaults<D...> defaults = {})
{
    binding.template Static<New>("new", defaults);
    binding.template Static<New>("new_local", defaults);
    binding.template Static<New>(".call", defaults);
}
