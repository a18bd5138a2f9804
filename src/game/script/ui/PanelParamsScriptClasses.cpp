#include "game/script/ui/PanelParamsScriptClasses.h"

#include "game/script/GameScriptVariables.h"
#include "game/ui/panels/DravonUIPanelParams.h"
#include "script/binding/LuaBinder.h"

// The parameter objects scripts make with Instance belong to the script
// that made them and are deleted when its value is collected: a panel
// copies in its Open what it keeps, so the object is free to go as soon as
// OpenUIPanel returns, and a script that opens a panel every day leaks
// nothing. Objects the game hands to scripts stay the game's.
namespace PanelParamsScriptClasses
{
// A new parameter object with its defaults, handed to the script as its
// own.
template <typename T> LuaOwned<T> EmptyInstanceRow()
{
    return LuaOwned<T>{new (std::nothrow) T()};
}

// Mode 0 (one button), the six names in order (nil or absent: the empty
// name), no replacement values, both text forms unchanged, darkening and
// the heritage offer's take button off, no panel name, no callback.
LuaOwned<DravonUIMessageBoxParams> MessageBoxInstanceRow(const char* text, const char* picture,
                                                         const char* heritageItem, const char* itemNameKey,
                                                         const char* firstButton, const char* secondButton)
{
    LuaOwned<DravonUIMessageBoxParams> made = EmptyInstanceRow<DravonUIMessageBoxParams>();
    if (DravonUIMessageBoxParams* params = made.object)
    {
        params->m_mainText = NameString(text);
        params->m_secondText = NameString(picture);
        params->m_thirdText = NameString(heritageItem);
        params->m_fourthText = NameString(itemNameKey);
        params->m_firstButtonText = NameString(firstButton);
        params->m_secondButtonText = NameString(secondButton);
    }
    return made;
}

// Owned objects of `T` end by deletion when scripts drop them.
template <typename T> void CollectOwned(LuaClassBinding<T>& binding)
{
    SetLuaClassCollector(binding.GetState(), LuaBoundType<T>::name, &luabind::CollectByDelete<T>);
}
} // namespace PanelParamsScriptClasses

void RegisterPanelParamsClasses(LuaModuleScope& module)
{
    using namespace PanelParamsScriptClasses;
    {
        LuaClassBinding<DravonUIPanelParams> params(module, "DravonUIPanelParams", nullptr, nullptr);
    }
    {
        LuaClassBinding<DravonUIPanelRadioParams> radio(module, "DravonUIPanelRadioParams",
                                                        "DravonUIPanelParams", nullptr);
        CollectOwned(radio);
        RegisterRadioParamsVariables(radio);
        radio.Static<&EmptyInstanceRow<DravonUIPanelRadioParams>>("Instance");
    }
    {
        LuaClassBinding<DravonUIPanelBroadcastRadioParams> broadcast(
            module, "DravonUIPanelBroadcastRadioParams", "DravonUIPanelParams", nullptr);
        CollectOwned(broadcast);
        RegisterBroadcastRadioParamsVariables(broadcast);
        broadcast.Static<&EmptyInstanceRow<DravonUIPanelBroadcastRadioParams>>("Instance");
    }
    {
        LuaClassBinding<DravonUIPanelHeritageManagerParams> heritage(
            module, "DravonUIPanelHeritageManagerParams", "DravonUIPanelParams", nullptr);
        CollectOwned(heritage);
        RegisterHeritageManagerParamsVariables(heritage);
        heritage.Static<&EmptyInstanceRow<DravonUIPanelHeritageManagerParams>>("Instance");
    }
    LuaClassBinding<DravonUIMessageBoxParams> box(module, "DravonUIMessageBoxParams", "DravonUIPanelParams",
                                                  nullptr);
    CollectOwned(box);
    RegisterMessageBoxParamsVariables(box);
    box.Static<&MessageBoxInstanceRow>("Instance");
}
