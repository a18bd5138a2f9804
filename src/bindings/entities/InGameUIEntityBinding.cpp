#include "bindings/entities/EntityBindings.h"
#include "bindings/entities/EntityKindRows.h"
#include "scene/InGameUIEntity.h"
#include "script/binding/LuaBinder.h"
#include "script/binding/LuaObjectRuntime.h"
#include "ui/UIElement.h"

// InGameUIEntity rows. Scripts place the widget with both placement values
// 0; nil removes the current widget, anything but a widget is a script
// error.
namespace
{
void SetUIElement(InGameUIEntity& entity, LuaNilOr<UIElement> element)
{
    entity.SetUIElement(element.object, 0.0f, 0.0f);
}
} // namespace

void BindInGameUIEntityClass(LuaModuleScope& module)
{
    LuaClassBinding<InGameUIEntity> inGameUI(module, "InGameUIEntity", "Entity", nullptr);
    inGameUI.Method<&SetUIElement>("SetUIElement");
}
