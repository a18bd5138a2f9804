#include "game/script/GameScriptVariables.h"

#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentHost.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonRoomEntity.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/movement/DravonCellDescriptor.h"
#include "game/script/GameScriptVariableAccess.h"
#include "game/shelter/DravonSoundEntry.h"
#include "game/ui/panels/DravonUIPanelParams.h"

using GameScriptVariableAccess::ObjectVariable;

namespace GameScriptVariables
{
// "Component" reads the action's component under the component's base class:
// a component already pushed as a more derived class keeps it (the push
// re-types only upwards), one never pushed becomes a DravonComponent.
int ComponentGet(lua_State* state)
{
    const VCDravonItemAction* self = luabind::RequireObject<const VCDravonItemAction>(state, 1, true);
    DravonComponent* component = self->GetComponent();
    if (!component)
    {
        lua_pushnil(state);
        return 1;
    }
    PushLuaObject(state, luabind::ToAddress(component), DravonComponent::kRTTIClassName);
    return 1;
}

// The same store as the class's SetComponent: nil clears it.
int ComponentSet(lua_State* state)
{
    VCDravonItemAction* self = luabind::RequireObject<VCDravonItemAction>(state, 1, false);
    self->SetComponent(GameScriptVariableAccess::ToFieldObject<DravonComponent>(state, 2));
    return 0;
}
} // namespace GameScriptVariables

void RegisterItemActionVariables(LuaClassBinding<VCDravonItemAction>& action)
{
    RegisterLuaMemberAccess(action.GetState(), "Component", &GameScriptVariables::ComponentGet,
                            &GameScriptVariables::ComponentSet);
}

// The entity's component-host part: read-only, so a script's assignment
// lands in the object's own fields and the entity stays as it is.
void RegisterGameEntityVariables(LuaClassBinding<DravonGameEntity>& entity)
{
    GameScriptVariableAccess::EnsureScriptType<DravonComponentHost>(entity.GetState(), "DravonComponentHost");
    RegisterLuaMemberAccess(entity.GetState(), "__DravonComponentHost__",
                            &GameScriptVariableAccess::SecondBaseGet<DravonGameEntity, DravonComponentHost>,
                            nullptr);
}

void RegisterSoundEntryVariables(LuaClassBinding<DravonSoundEntry>& sound)
{
    sound.Variable<&DravonSoundEntry::Range>("Range");
    sound.Variable<&DravonSoundEntry::Position>("Position");
    sound.Variable<&DravonSoundEntry::Duration>("Duration");
}

// Weak references: a room that dies reads nil; nil empties the cell's field.
void RegisterCellDescriptorVariables(LuaClassBinding<DravonCellDescriptor>& cell)
{
    ObjectVariable<&DravonCellDescriptor::Room>(cell, "Room");
    ObjectVariable<&DravonCellDescriptor::StubRoom>(cell, "StubRoom");
}

void RegisterItemConfigVariables(LuaClassBinding<DravonItemConfig>& config)
{
    config.Variable<&DravonItemConfig::m_maxCooldownTime>("MaxCooldownTime");
}

void RegisterRadioParamsVariables(LuaClassBinding<DravonUIPanelRadioParams>& params)
{
    ObjectVariable<&DravonUIPanelRadioParams::m_radioItem>(params, "RadioItem");
    ObjectVariable<&DravonUIPanelRadioParams::m_user>(params, "User");
}

void RegisterBroadcastRadioParamsVariables(LuaClassBinding<DravonUIPanelBroadcastRadioParams>& params)
{
    ObjectVariable<&DravonUIPanelBroadcastRadioParams::m_action>(params, "Action");
    ObjectVariable<&DravonUIPanelBroadcastRadioParams::m_user>(params, "User");
    ObjectVariable<&DravonUIPanelBroadcastRadioParams::m_item>(params, "Item");
}

void RegisterHeritageManagerParamsVariables(LuaClassBinding<DravonUIPanelHeritageManagerParams>& params)
{
    ObjectVariable<&DravonUIPanelHeritageManagerParams::m_user>(params, "User");
    ObjectVariable<&DravonUIPanelHeritageManagerParams::m_item>(params, "Item");
}

void RegisterMessageBoxParamsVariables(LuaClassBinding<DravonUIMessageBoxParams>& params)
{
    params.Variable<&DravonUIMessageBoxParams::m_mode>("Mode");
    params.Variable<&DravonUIMessageBoxParams::m_heritageTakable>("HeritageTakable");
    params.Variable<&DravonUIMessageBoxParams::m_darken>("Darken");
}
