// The UILayout rows. Layouts come only from recipes (no creation form):
// scripts find them in a tree and ask for an arrangement after changing
// their children.
#include "bindings/ui/UIBindings.h"
#include "script/binding/LuaBinder.h"
#include "ui/elements/UILayout.h"

void BindUILayoutClass(LuaModuleScope& module)
{
    LuaClassBinding<UILayout> layout(module, "UILayout", "UIElement", nullptr);
    // Posted to the render side, which arranges the children as they stand
    // after every change posted before.
    layout.Method<&UILayout::Relayout>("Relayout");
}
