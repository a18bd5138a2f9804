#include "game/script/GameScriptVariables.h"

#include "game/shelter/DravonSoundEntry.h"

void RegisterItemActionVariables(LuaClassBinding<VCDravonItemAction>&) {}
void RegisterGameEntityVariables(LuaClassBinding<DravonGameEntity>&) {}
void RegisterSoundEntryVariables(LuaClassBinding<DravonSoundEntry>& sound)
{
    sound.Variable<&DravonSoundEntry::Range>("Range");
    sound.Variable<&DravonSoundEntry::Position>("Position");
    sound.Variable<&DravonSoundEntry::Duration>("Duration");
}
void RegisterCellDescriptorVariables(LuaClassBinding<DravonCellDescriptor>&) {}
void RegisterMainParamsVariables(LuaClassBinding<DravonMainParams>&) {}
void RegisterItemConfigVariables(LuaClassBinding<DravonItemConfig>&) {}
void RegisterItemElementConfigVariables(LuaClassBinding<DravonItemElementConfig>&) {}
void RegisterRadioParamsVariables(LuaClassBinding<DravonUIPanelRadioParams>&) {}
void RegisterBroadcastRadioParamsVariables(LuaClassBinding<DravonUIPanelBroadcastRadioParams>&) {}
void RegisterHeritageManagerParamsVariables(LuaClassBinding<DravonUIPanelHeritageManagerParams>&) {}
void RegisterMessageBoxParamsVariables(LuaClassBinding<DravonUIMessageBoxParams>&) {}
