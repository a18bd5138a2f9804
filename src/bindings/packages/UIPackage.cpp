#include "bindings/packages/LuaPackageOpeners.h"
#include "bindings/ui/UIBindings.h"
#include "script/LuaWrapper.h"
#include "script/binding/LuaBinder.h"

// The UI package: its constants, the property bags, the element tree and
// every element class and text service scripts use, in registration order
// (a class's base is always registered before it).
void OpenUIPackage(LuaWrapper& host)
{
    LuaModuleScope module(host.GetState());
    BindUIConstants(module);
    BindUIPropertyClasses(module);
    BindUIElementClass(module);
    BindUIPointerAndEventAgent(module);
    BindUIPictureClass(module);
    BindUIListClass(module);
    BindUIPictureAtlasClass(module);
    BindUIBlurAndVideoClasses(module);
    BindUITextClasses(module);
    BindUITemplateViewAndRoundedRectClasses(module);
    BindUIScreenClasses(module);
    BindUITextServiceClasses(module);
    BindUIButtonClass(module);
    BindUIScrollPaneClass(module);
    BindUILayoutClass(module);
}
