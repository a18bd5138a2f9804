// The UIList rows: the list builds its entries from its own recipe.
#include "bindings/ui/UIBindings.h"
#include "bindings/ui/UIElementCreation.h"
#include "script/binding/LuaBinder.h"
#include "ui/elements/UIList.h"

#include <new>

namespace
{
UIList* NewList()
{
    return new (std::nothrow) UIList();
}

// An entry made by a script is always selectable: the list decides by its
// "Selectable children" switch whether a tap selects it or clicks it.
UIElement* AddListElement(UIList& self, const char* subRecipeName, bool withFixedEntry)
{
    return self.AddListElement(subRecipeName, withFixedEntry, true);
}
} // namespace

void BindUIListClass(LuaModuleScope& module)
{
    LuaClassBinding<UIList> list(module, "UIList", "UIElement", nullptr);
    BindUIElementConstructors<&NewList>(list);
    list.Method<&AddListElement>("AddListElement", luabind::Defaults<bool>{{false}});
}
