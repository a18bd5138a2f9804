// The main parameters' keys of the debug, emotional-event and gamepad groups, in file order.

#include "game/config/DravonMainParamsKeys.h"

// Fills a key list with switches for debugging, a few event settings and the controller settings,
// by naming DravonMainParams members rather than using an object. Nothing is turned on by running
// it; it only records which text goes with which field. Sections follow from call order, as a
// Group call covers the Key calls after it until the next one. Many keys here also pass a number,
// which belongs to that single key and has to stay with it if the lines are rearranged.
void AddMainParamsDebugGamepadKeys(MainParamsKeyList& keys)
{
    keys.Group("Debug");
    keys.Key("DebugDrawDwellerClickableBBoxes", &DravonMainParams::m_debugDrawDwellerClickableBBoxes);
    keys.Key("DebugPrintShelterParams", &DravonMainParams::m_debugPrintShelterParams);
    keys.Key("DebugDisplayTradeItemValues", &DravonMainParams::m_debugDisplayTradeItemValues);
    keys.Key("DebugDisplayConstructionSpots", &DravonMainParams::m_debugDisplayConstructionSpots);
    keys.Key("DebugDisplayLOS", &DravonMainParams::m_debugDisplayLOS);
    keys.Key("DebugSaveGameData", &DravonMainParams::m_debugSaveGameData);
    keys.Key("DebugContainersEquipment", &DravonMainParams::m_debugContainersEquipment);
    keys.Key("DebugAddAllItemsToShelter", &DravonMainParams::m_debugAddAllItemsToShelter);
    keys.Key("DebugDisableOutlines", &DravonMainParams::m_debugDisableOutlines);
    // The Debug group is not limited to texts that start with Debug: this key, GodMode and
    // AutoMoveCameraSpeed are in it because of where they stand.
    keys.Key("DisableDwellerResolvingPosition", &DravonMainParams::m_disableDwellerResolvingPosition);
    // This key and the two tag-drawing keys after it pass 4; the other thirteen in the group pass
    // no number.
    keys.Key("DebugSkipIntro", &DravonMainParams::m_debugSkipIntro, 4);
    keys.Key("DebugDrawDwellerTags", &DravonMainParams::m_debugDrawDwellerTags, 4);
    keys.Key("DebugDrawVisitorsTags", &DravonMainParams::m_debugDrawVisitorsTags, 4);
    keys.Key("GodMode", &DravonMainParams::m_godMode);
    keys.Key("AutoMoveCameraSpeed", &DravonMainParams::m_autoMoveCameraSpeed);
    keys.Key("DebugLogsCrafingLocations", &DravonMainParams::m_debugLogsCrafingLocations);
    // Closes the Debug group, so a new debug key has to go above this call.
    keys.Group("EmotionalEventsConfig");
    keys.Key("Text events valid thru", &DravonMainParams::m_textEventsValidThru);
    keys.Key("Depression correlation add", &DravonMainParams::m_depressionCorrelationAdd);
    keys.Key("Depression correlation sub", &DravonMainParams::m_depressionCorrelationSub);
    keys.Group("Gamepad");
    // The first two gamepad keys leave the third argument out, while the sixteen after them all
    // pass 2. A key copied from further down brings that 2 along.
    keys.Key("Gamepad camera offset", &DravonMainParams::m_gamepadCameraOffset);
    keys.Key("Gamepad camera look range", &DravonMainParams::m_gamepadCameraLookRange);
    keys.Key("Gamepad Turn Back On Stairs Angle", &DravonMainParams::m_gamepadTurnBackOnStairsAngle, 2);
    keys.Key("Gamepad Placement Helper Name", &DravonMainParams::m_gamepadPlacementHelperName, 2);
    keys.Key("Gamepad Rotation Time Multiplier", &DravonMainParams::m_gamepadRotationTimeMultiplier, 2);
    keys.Key("Gamepad Camera Zoom Mult", &DravonMainParams::m_gamepadCameraZoomMult, 2);
    keys.Key("Gamepad CoverSpeed Multiplier", &DravonMainParams::m_gamepadCoverSpeedMultiplier, 2);
    // Vibration is set up by event, with a strength key followed by a duration key for damage,
    // attacks, falls and door slams. The four pairs are separate members, so no event borrows a
    // value from another.
    keys.Key("GamepadVibration DwellerDamage Strength",
             &DravonMainParams::m_gamepadVibrationDwellerDamageStrength, 2);
    keys.Key("GamepadVibration DwellerDamage Duration",
             &DravonMainParams::m_gamepadVibrationDwellerDamageDuration, 2);
    keys.Key("GamepadVibration DwellerAttacks Strength",
             &DravonMainParams::m_gamepadVibrationDwellerAttacksStrength, 2);
    keys.Key("GamepadVibration DwellerAttacks Duration",
             &DravonMainParams::m_gamepadVibrationDwellerAttacksDuration, 2);
    // The close combat entry is the exception to those pairs: it has a delay only, with no
    // strength or duration of its own.
    keys.Key("GamepadVibration DwellerCloseCombatDelay",
             &DravonMainParams::m_gamepadVibrationDwellerCloseCombatDelay, 2);
    keys.Key("GamepadVibration DwellerFall Strength",
             &DravonMainParams::m_gamepadVibrationDwellerFallStrength, 2);
    keys.Key("GamepadVibration DwellerFall Duration",
             &DravonMainParams::m_gamepadVibrationDwellerFallDuration, 2);
    keys.Key("GamepadVibration DwellerSlamDoor Strength",
             &DravonMainParams::m_gamepadVibrationDwellerSlamDoorStrength, 2);
    keys.Key("GamepadVibration DwellerSlamDoor Duration",
             &DravonMainParams::m_gamepadVibrationDwellerSlamDoorDuration, 2);
    keys.Key("Gamepad CursorSpeedMultiplier", &DravonMainParams::m_gamepadCursorSpeedMultiplier, 2);
    keys.Key("Gamepad TimeToCursorMode", &DravonMainParams::m_gamepadTimeToCursorMode, 2);
}
