// The main parameters' keys of the keys before the first group and the game set-up, introduction and
// randomisation-debug groups, in file order.

#include "game/config/DravonMainParamsKeys.h"

// Registers the run of keys that starts before any group marker and goes on through the game
// set-up, introduction and randomisation-debug groups. Each call pairs a key text with a member
// pointer, and the sequence of calls is the sequence in the files. Three keys exist only from
// class version 2 on; MainParamsKeyList skips them for an older record, so the one list describes
// each version's layout.
void AddMainParamsShelterKeys(MainParamsKeyList& keys)
{
    // No Group call comes before this key, so the keys down to "ItemInfluenceMultiplierForKids"
    // are added ahead of this run's first marker. A Group call placed among them would change the
    // editor's grouping but not the file layout, since markers are not serialised.
    keys.Key("CellSizeX", &DravonMainParams::m_cellSizeX);
    keys.Key("CellSizeZ", &DravonMainParams::m_cellSizeZ);
    keys.Key("RoomWalkDuration", &DravonMainParams::m_roomWalkDuration);
    keys.Key("OnSpeedUpTimeMult", &DravonMainParams::m_onSpeedUpTimeMult);
    // With class version 1 the test 2 > 1 skips this key and "DrawPath" comes right after
    // "OnSpeedUpTimeMult". With version 2 the test 2 > 2 fails, so the key is added and marked as
    // present since 2.
    keys.Key("DrawPercentageOnScavengeScreen", &DravonMainParams::m_drawPercentageOnScavengeScreen, 2);
    // Without a third argument the version is 0, which is never above the unsigned class version:
    // the key is added to every record and gets no SinceVersion mark.
    keys.Key("DrawPath", &DravonMainParams::m_drawPath);
    keys.Key("DrawAllPaths", &DravonMainParams::m_drawAllPaths);
    keys.Key("DrawCells", &DravonMainParams::m_drawCells);
    keys.Key("DrawSounds", &DravonMainParams::m_drawSounds);
    keys.Key("DrawOutdoorCells", &DravonMainParams::m_drawOutdoorCells);
    keys.Key("DrawWalkingGraph", &DravonMainParams::m_drawWalkingGraph);
    keys.Key("DrawRooms", &DravonMainParams::m_drawRooms);
    keys.Key("DrawSightRange", &DravonMainParams::m_drawSightRange);
    keys.Key("HideEnemyHPBar", &DravonMainParams::m_hideEnemyHPBar);
    keys.Key("DwellerQueryRange", &DravonMainParams::m_dwellerQueryRange);
    keys.Key("ItemQueryRange", &DravonMainParams::m_itemQueryRange);
    keys.Key("WeaponQueryRange", &DravonMainParams::m_weaponQueryRange);
    keys.Key("EnemyDisappearTime", &DravonMainParams::m_enemyDisappearTime);
    keys.Key("GhostVisualizationRange", &DravonMainParams::m_ghostVisualizationRange);
    // Key texts are kept letter for letter, here as in "VisionPointsSnaping" below, because files
    // hold these exact names. Changing the text makes it a different key, while renaming only the
    // member leaves the files as they are.
    keys.Key("ReturnFractureOnSale", &DravonMainParams::m_returnFractureOnSale);
    keys.Key("FractureOfHealthOnDevastation", &DravonMainParams::m_fractureOfHealthOnDevastation);
    keys.Key("DisableSound", &DravonMainParams::m_disableSound);
    keys.Key("WeaponDamageDebug", &DravonMainParams::m_weaponDamageDebug);
    keys.Key("AllRoomsDeveloped", &DravonMainParams::m_allRoomsDeveloped);
    keys.Key("DayStartsAt", &DravonMainParams::m_dayStartsAt);
    keys.Key("DarknessClamp", &DravonMainParams::m_darknessClamp);
    keys.Key("DwellerAutoFeed", &DravonMainParams::m_dwellerAutoFeed);
    keys.Key("GroundLevel", &DravonMainParams::m_groundLevel);
    keys.Key("ClickableObjectName", &DravonMainParams::m_clickableObjectName);
    keys.Key("OutdoorCellSizeX", &DravonMainParams::m_outdoorCellSizeX);
    keys.Key("OutdoorCellSizeZ", &DravonMainParams::m_outdoorCellSizeZ);
    keys.Key("OutdoorCellCount", &DravonMainParams::m_outdoorCellCount);
    keys.Key("MoveInputOffset", &DravonMainParams::m_moveInputOffset);
    keys.Key("AlwaysDrawDwellerMovementPath", &DravonMainParams::m_alwaysDrawDwellerMovementPath);
    keys.Key("ContextMenuOnRightButton", &DravonMainParams::m_contextMenuOnRightButton);
    keys.Key("DisableStateIcons", &DravonMainParams::m_disableStateIcons);
    keys.Key("DisableAllStateIcons", &DravonMainParams::m_disableAllStateIcons);
    keys.Key("HideStaminaBar", &DravonMainParams::m_hideStaminaBar);
    keys.Key("DisableHideAfterSideCovers", &DravonMainParams::m_disableHideAfterSideCovers);
    keys.Key("AmbientEffectTimeInterval", &DravonMainParams::m_ambientEffectTimeInterval);
    keys.Key("MoveDestinationTemplate", &DravonMainParams::m_moveDestinationTemplate);
    keys.Key("RejectMoveDestinationTemplate", &DravonMainParams::m_rejectMoveDestinationTemplate);
    keys.Key("TraditionalPause", &DravonMainParams::m_traditionalPause);
    keys.Key("DwellerClickableBBoxSize", &DravonMainParams::m_dwellerClickableBBoxSize);
    keys.Key("EntitySpawnSoundEntryName", &DravonMainParams::m_entitySpawnSoundEntryName);
    keys.Key("ShowItemIconsInShelterWithoutFocusedDweller",
             &DravonMainParams::m_showItemIconsInShelterWithoutFocusedDweller);
    keys.Key("ShelterHeatUICap", &DravonMainParams::m_shelterHeatUICap);
    keys.Key("FirstEnterCommentDelay", &DravonMainParams::m_firstEnterCommentDelay);
    keys.Key("ShowHPBarsOnlyInCombatMode", &DravonMainParams::m_showHPBarsOnlyInCombatMode);
    keys.Key("VisionPointsToSeeTarget", &DravonMainParams::m_visionPointsToSeeTarget);
    keys.Key("VisionPointsCount", &DravonMainParams::m_visionPointsCount);
    keys.Key("VisionPointsSnaping", &DravonMainParams::m_visionPointsSnaping);
    keys.Key("DwellerCap", &DravonMainParams::m_dwellerCap);
    keys.Key("CharacterLocalizedNamesDirectory", &DravonMainParams::m_characterLocalizedNamesDirectory);
    // Another key from version 2 on, and the last before the first group. In an older record
    // "CharacterLocalizedNamesDirectory" is the last key of the ungrouped part.
    keys.Key("ItemInfluenceMultiplierForKids", &DravonMainParams::m_itemInfluenceMultiplierForKids, 2);
    keys.Group("Game Config");
    keys.Key("MinDaysToStoreGameHistory", &DravonMainParams::m_minDaysToStoreGameHistory);
    // Key and member names need not agree: the member pointer alone decides where the value goes,
    // so the prefix in the key has no effect on the binding.
    keys.Key("HACKDefaultHomeSceneName", &DravonMainParams::m_hackDefaultHomeSceneName);
    keys.Key("HomeSceneNames", &DravonMainParams::m_homeSceneNames);
    keys.Key("MenuSceneName", &DravonMainParams::m_menuSceneName);
    // Left out below class version 2, where "ComplicationTierMaxGamesPlayed" follows
    // "MenuSceneName" directly.
    keys.Key("AccountMenuSceneName", &DravonMainParams::m_accountMenuSceneName, 2);
    keys.Key("ComplicationTierMaxGamesPlayed", &DravonMainParams::m_complicationTierMaxGamesPlayed);
    keys.Group("Introductions");
    // The steps' own keys ("Type", "Data" and "Enable only on platform") come from
    // DravonIntroSequenceEntry::RegisterRTTI. A change to them belongs there and does not touch
    // this list.
    keys.Key("IntroSequence", &DravonMainParams::m_introSequence);
    keys.Key("GameplayIntroMessages", &DravonMainParams::m_gameplayIntroMessages);
    keys.Key("IntroMessageDuration", &DravonMainParams::m_introMessageDuration);
    keys.Key("IntroMessageCooldown", &DravonMainParams::m_introMessageCooldown);
    keys.Key("GameplayIntroMessageDuration", &DravonMainParams::m_gameplayIntroMessageDuration);
    keys.Key("GameplayIntroNoMessageDuration", &DravonMainParams::m_gameplayIntroNoMessageDuration);
    keys.Group("Randomisation Debug");
    // The keys of this group carry no version either, so they are part of the layout of every
    // class version, debug settings or not.
    keys.Key("EnableDebugSetup", &DravonMainParams::m_enableDebugSetup);
    keys.Key("DebugLocationPackName", &DravonMainParams::m_debugLocationPackName);
    keys.Key("DebugShelterSetupName", &DravonMainParams::m_debugShelterSetupName);
    keys.Key("DebugDwellerSetName", &DravonMainParams::m_debugDwellerSetName);
    keys.Key("DebugTimelineName", &DravonMainParams::m_debugTimelineName);
    keys.Key("DebugGamesPlayedIncrease", &DravonMainParams::m_debugGamesPlayedIncrease);
}
