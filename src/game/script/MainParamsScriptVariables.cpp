/*
 * Makes the game's main parameters available to scripts as variables on a class binding that the
 * caller has already opened. The function first ensures the script type that the name variable
 * needs, then binds the fields one by one through member pointers. It neither reads nor changes a
 * parameter value itself; it only ties script names to fields.
 */
#include "game/config/DravonMainParams.h"
#include "game/script/GameScriptVariableAccess.h"
#include "game/script/GameScriptVariables.h"

// The main parameters scripts read and tune, each under the key it is
// registered with in the configuration, bound to the same field.
void RegisterMainParamsVariables(LuaClassBinding<DravonMainParams>& params)
{
    using P = DravonMainParams;
    // The name variable pushes a NameString view: make sure the type exists.
    GameScriptVariableAccess::EnsureScriptType<NameString>(params.GetState(), "NameString");
    // Each line pairs a member pointer with a script name. Renaming a field in C++ breaks the
    // build here, but a changed string still compiles and only fails the scripts that use the old
    // name. A new parameter needs its own line, since nothing here walks the configuration's
    // fields.
    params.Variable<&P::m_cellSizeX>("CellSizeX");
    params.Variable<&P::m_cellSizeZ>("CellSizeZ");
    params.Variable<&P::m_dayDurationInSeconds>("DayDurationInSeconds");
    params.Variable<&P::m_roomWalkDuration>("RoomWalkDuration");
    params.Variable<&P::m_moveInputOffset>("MoveInputOffset");
    params.Variable<&P::m_alwaysDrawDwellerMovementPath>("AlwaysDrawDwellerMovementPath");
    params.Variable<&P::m_contextMenuOnRightButton>("ContextMenuOnRightButton");
    // The outdoor grid has its own pair of sizes, so a script that changes CellSizeX or CellSizeZ
    // leaves these two fields as they were.
    params.Variable<&P::m_outdoorCellSizeX>("OutdoorCellSizeX");
    params.Variable<&P::m_outdoorCellSizeZ>("OutdoorCellSizeZ");
    params.Variable<&P::m_outdoorCellCount>("OutdoorCellCount");
    params.Variable<&P::m_godMode>("GodMode");
    params.Variable<&P::m_drawAllPaths>("DrawAllPaths");
    params.Variable<&P::m_drawCells>("DrawCells");
    params.Variable<&P::m_drawOutdoorCells>("DrawOutdoorCells");
    params.Variable<&P::m_drawWalkingGraph>("DrawWalkingGraph");
    params.Variable<&P::m_drawFieldOfVision>("DrawFieldOfVision");
    params.Variable<&P::m_drawRooms>("DrawRooms");
    params.Variable<&P::m_drawSounds>("DrawSounds");
    params.Variable<&P::m_drawSightRange>("DrawSightRange");
    params.Variable<&P::m_cameraNearPlane>("CameraNearPlane");
    params.Variable<&P::m_cameraFarPlane>("CameraFarPlane");
    params.Variable<&P::m_cameraHeight>("CameraHeight");
    // The largest, current and smallest FOV are three independent variables; this function sets up
    // no ordering or clamping between them.
    params.Variable<&P::m_cameraMaxFOV>("CameraMaxFOV");
    params.Variable<&P::m_cameraFOV>("CameraFOV");
    params.Variable<&P::m_cameraMinFOV>("CameraMinFOV");
    params.Variable<&P::m_cameraZoomMult>("CameraZoomMult");
    params.Variable<&P::m_cameraZoomLerpSpeed>("CameraZoomLerpSpeed");
    params.Variable<&P::m_verticalCameraMoveSpeed>("VerticalCameraMoveSpeed");
    params.Variable<&P::m_horizontalCameraMoveSpeed>("HorizontalCameraMoveSpeed");
    params.Variable<&P::m_verticalCameraMoveThreshold>("VerticalCameraMoveThreshold");
    params.Variable<&P::m_horizontalCameraMoveThreshold>("HorizontalCameraMoveThreshold");
    params.Variable<&P::m_dwellerQueryRange>("DwellerQueryRange");
    params.Variable<&P::m_itemQueryRange>("ItemQueryRange");
    params.Variable<&P::m_weaponQueryRange>("WeaponQueryRange");
    // This is the name variable that the NameString script type is ensured for above, so that call
    // has to stay as long as this line does.
    params.Variable<&P::m_clickableObjectName>("ClickableObjectName");
    params.Variable<&P::m_dayStartsAt>("DayStartsAt");
    params.Variable<&P::m_darknessClamp>("DarknessClamp");
    params.Variable<&P::m_returnFractureOnSale>("ReturnFractureOnSale");
    params.Variable<&P::m_fractureOfHealthOnDevastation>("FractureOfHealthOnDevastation");
    params.Variable<&P::m_disableSound>("DisableSound");
    params.Variable<&P::m_weaponDamageDebug>("WeaponDamageDebug");
    params.Variable<&P::m_allRoomsDeveloped>("AllRoomsDeveloped");
    params.Variable<&P::m_dwellerAutoFeed>("DwellerAutoFeed");
    params.Variable<&P::m_groundLevel>("GroundLevel");
    params.Variable<&P::m_onSpeedUpTimeMult>("OnSpeedUpTimeMult");
    params.Variable<&P::m_cameraDamping>("CameraDamping");
    params.Variable<&P::m_debugAddAllItemsToShelter>("DebugAddAllItemsToShelter");
}
