// The UIScrollPane rows. Each operation posts its command to the pane's
// render side, where the content moves.
#include "bindings/ui/UIBindings.h"
#include "bindings/ui/UIElementCreation.h"
#include "script/binding/LuaBinder.h"
#include "script/binding/LuaNilOr.h"
#include "ui/elements/UIScrollPane.h"

#include <new>

namespace
{
UIScrollPane* NewScrollPane()
{
    return new (std::nothrow) UIScrollPane();
}

// Nil is ignored by the pane, as is an element outside it.
void FocusOnElement(UIScrollPane& self, LuaNilOr<UIElement> element)
{
    self.FocusOnElement(element.object);
}

void ZoomAtOnce(UIScrollPane& self, float zoom)
{
    self.Zoom(zoom);
}

void ZoomAbout(UIScrollPane& self, float zoom, const Vector& point, float seconds)
{
    self.Zoom(zoom, point, seconds);
}
} // namespace

void BindUIScrollPaneClass(LuaModuleScope& module)
{
    LuaClassBinding<UIScrollPane> pane(module, "UIScrollPane", "UIElement", nullptr);
    BindUIElementConstructors<&NewScrollPane>(pane);
    // Through the class's collector: the pane is released, not freed here.
    pane.Destructor();
    pane.Method<&UIScrollPane::UpdateTotalSize>("UpdateTotalSize");
    pane.Method<&FocusOnElement>("FocusOnElement");
    // Tried newest first: the point form needs a Vector as its second
    // argument; anything else zooms about the pane's centre at once.
    pane.Method<&ZoomAtOnce>("Zoom");
    pane.Method<&ZoomAbout>("Zoom", luabind::Defaults<float>{{0.0f}});
}
