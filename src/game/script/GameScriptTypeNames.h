#pragma once

struct lua_State;

// The type names the game's script package declares before its classes, in
// this order: its own classes and every engine class its rows take or give.
inline constexpr const char* kGameScriptTypeNames[] = {
    "VCDravonItemAction",
    "DravonCollectionContainerComponent",
    "Vector",
    "DravonItemActionAnimationCallbackObject",
    "Entity",
    "NameString",
    "EntityManager",
    "DravonAmbientTagTriggerEntity",
    "DravonGlobalState",
    "Dravon",
    "DravonHeritageManager",
    "unichar",
    "DravonUIMessageBoxParams",
    "CompoundEntity",
    "BoundingBox4",
    "DravonItemElementConfig",
    "DravonScene",
    "DravonRoomEntity",
    "DravonQuestModuleThief",
    "DravonUIPanelBroadcastRadioParams",
    "DravonLocationStateInfo",
    "DravonConfigBase",
    "VCDravonGamerProfile",
    "DravonUIPanelParams",
    "DravonUIPanelRadioParams",
    "DravonQuestModule",
    "UIElement",
    "DravonVisitsSystem",
    "DravonCellDescriptor",
    "DravonGameEntity",
    "DravonMainParams",
    "MeshEntity",
    "AnimationCallbackObject",
    "DravonEmotionalInfluenceConfig",
    "RTTIPolyBaseClass",
    "RTTIPropertiesBase",
    "DravonFocusData",
    "DravonItemConfig",
    "VCDravonWalkingLinkEvaluator",
    "UIScreenWithPanels",
    "DravonComponentHost",
    "DravonDiary",
    "DravonUIPanelHeritageManagerParams",
    "DravonReinforcementComponent",
    "LuaGameDelegate",
    "DravonAmbientTriggerEntity",
    "DravonGameDelegate",
    "TriggerEntity",
    "DravonTriggerEntity",
    "DravonFieldOfVision",
    "LuaBaseClass",
    "DravonSoundEntry",
    "DravonItemEntity",
    "DravonComponent",
    "DravonEnemyEntity",
    "LocalGamerProfile",
};

inline constexpr int kGameScriptTypeNameCount =
    sizeof(kGameScriptTypeNames) / sizeof(kGameScriptTypeNames[0]);
static_assert(kGameScriptTypeNameCount == 56);

// Declares each name as a type and as its const form (which accepts the
// plain one). A name already declared, by the engine's packages or by an
// earlier opening, is left as it is.
void DeclareGameScriptTypeNames(lua_State* state);
