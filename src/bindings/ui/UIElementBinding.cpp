#include "bindings/ui/UIBindings.h"
#include "script/binding/LuaBinder.h"
#include "script/binding/LuaNilOr.h"
#include "script/binding/LuaObjectRuntime.h"
#include "ui/UIElement.h"

#include <new>

// Left out on purpose: the render-side operations (the render thread's
// own), the interactive table (the screen's hit testing reads it), the
// recipe rows (they come with recipes) and the state setters (they come
// with the element's events).
namespace
{

// "new" and "new_local": the element belongs to the UI either way (it is
// freed by its release on the render thread, never by the collector).
UIElement* New()
{
    return new (std::nothrow) UIElement();
}

const char* GetName(const UIElement& self)
{
    return self.GetName().c_str();
}
void AddChild(UIElement& self, LuaNilOr<UIElement> child)
{
    self.AddChild(child.object);
}
void RemoveChild(UIElement& self, LuaNilOr<UIElement> child)
{
    self.RemoveChild(child.object);
}
UIElement* FindChild(UIElement& self, const char* name)
{
    return self.FindChild(NameString(name));
}
UIElement* FindAncestorByName(UIElement& self, const char* name)
{
    return self.FindAncestorByNameString(NameString(name));
}
bool IsDescendantOf(const UIElement& self, LuaNilOr<UIElement> other)
{
    return self.IsDescendantOf(other.object);
}
void RaiseFlag(UIElement& self, u32 bits, bool recursive)
{
    self.RaiseFlag(bits, recursive);
}
void ClearFlag(UIElement& self, u32 bits, bool recursive)
{
    self.ClearFlag(bits, recursive);
}
// Called on the class table: the element is the script's second argument.
void UIMemoryGuardReportElement(LuaNilOr<UIElement> element)
{
    UIElement::UIMemoryGuardReportElement(element.object);
}
} // namespace

void BindUIElementClass(LuaModuleScope& module)
{
    LuaClassBinding<UIElement> element(module, "UIElement", nullptr, nullptr);
    element.Static<&New>("new");
    element.Static<&New>("new_local");
    element.Method<&UIElement::Release>("Release");
    element.Method<&UIElement::GetParent>("GetParent");
    element.Method<&UIElement::GetFirstChild>("GetFirstChild");
    element.Method<&UIElement::GetNextSibling>("GetNextSibling");
    element.Method<&UIElement::GetTopParent>("GetTopParent");
    element.Method<&UIElement::GetId>("GetId");
    element.Method<&GetName>("GetName");
    element.Method<&UIElement::SetName>("SetName");
    element.Method<&UIElement::SetLuaClass>("SetLuaClass");
    element.Method<&AddChild>("AddChild");
    element.Method<&RemoveChild>("RemoveChild");
    element.Method<&UIElement::DeleteChildren>("DeleteChildren");
    element.Method<&UIElement::FindElementByName>("FindElementByName");
    element.Method<&FindChild>("FindChild");
    element.Method<&FindAncestorByName>("FindAncestorByName");
    element.Method<&UIElement::FindElementById>("FindElementById");
    element.Method<&UIElement::HasElementWithId>("HasElementWithId");
    element.Method<&UIElement::FindElementByFlag>("FindElementByFlag");
    element.Method<&IsDescendantOf>("IsDescendantOf");
    element.Method<&UIElement::IsHierarchyFocusable>("IsHierarchyFocusable");
    element.Method<&RaiseFlag>("RaiseFlag", luabind::Defaults<bool>{{false}});
    element.Method<&ClearFlag>("ClearFlag", luabind::Defaults<bool>{{false}});
    element.Method<&UIElement::BlockFocus>("BlockFocus");
    element.Method<&UIElement::UnblockFocus>("UnblockFocus");
    element.Method<&UIElement::RaiseExtraFlag>("RaiseExtraFlag");
    element.Method<&UIElement::RegisterForScreenUpdate>("RegisterForScreenUpdate");
    element.Method<&UIElement::UnregisterFromScreenUpdate>("UnregisterFromScreenUpdate");
    element.Method<&UIElement::MarkAsTemporaryLoadingScreenUI>("MarkAsTemporaryLoadingScreenUI");
    element.Static<&UIElement::EnableUIMemoryGuard>("EnableUIMemoryGuard");
    element.Static<&UIMemoryGuardReportElement>("UIMemoryGuardReportElement");
    element.Static<&UIElement::DisableUIMemoryGuard>("DisableUIMemoryGuard");
}
