// The UIScrollPane rows.
#include "bindings/ui/UIBindings.h"
#include "bindings/ui/UIElementCreation.h"
#include "script/binding/LuaBinder.h"
#include "ui/elements/UIScrollPane.h"

#include <new>

namespace
{
UIScrollPane* NewScrollPane()
{
    return new (std::nothrow) UIScrollPane();
}
} // namespace

void BindUIScrollPaneClass(LuaModuleScope& module)
{
    LuaClassBinding<UIScrollPane> pane(module, "UIScrollPane", "UIElement", nullptr);
    BindUIElementConstructors<&NewScrollPane>(pane);
    // Through the class's collector: the pane is released, not freed here.
    pane.Destructor();
}
