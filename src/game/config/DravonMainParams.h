#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/HDRColor.h"
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "game/config/DravonConfigBase.h"
#include "game/config/DravonMainParamsEntries.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

class DistributionFileList;
class MainParamsKeyList;

// One kind of walk link of the shelter's walking graph. A link stores its
// kind as an index into the fixed table of the main parameters (files name
// the kind by `Name`). Only `Cost` comes from the configuration file; the
// walking-graph evaluator reads `StairsMove`, the path search `Cost` and
// `NoClimb` (links without climbing skip kinds whose `NoClimb` is 0), the
// movement component `SimpleMove`; `VerticalMove` and `StopAllowed` are
// carried as data.
struct DravonWalkLinkKind
{
    const char* Name = nullptr;
    u8 VerticalMove = 0;
    u8 StopAllowed = 0;
    u8 StairsMove = 0;
    float Cost = 1.0f;
    u8 NoClimb = 0;
    u8 SimpleMove = 0;
};

// Colours (r, g, b, a floats) and times, in seconds, that the game copies
// into the device lighting when the named situation arises. Fixed at
// construction and never read from the file; the day state rewrites
// ShelterConditionTint with its blend of the good and bad tints.
struct DravonLightingColours
{
    Vector ShelterConditionTint{1.0f, 1.0f, 1.0f, 1.0f};
    Vector ShelterConditionGoodTint{1.0f, 1.0f, 1.0f, 1.0f};
    Vector ShelterConditionBadTint{1.0f, 0.0f, 0.0f, 1.0f};
    Vector MenuTint{1.0f, 1.0f, 1.0f, 1.0f};
    Vector AttentionTint{1.0f, 0.23f, 0.0f, 1.0f};
    Vector CriticalConditionTint{0.5f, 0.0f, 1.0f, 1.0f};
    float AttentionPulsePeriod = 2.0f;
    float CriticalConditionHoldTime = 30.0f;
    Vector NightTint{0.0f, 0.55f, 1.0f, 1.0f};
    Vector NightAlarmTint{1.0f, 0.0f, 0.0f, 1.0f};
    Vector DwellerHurtTint{0.0f, 0.0f, 0.0f, 1.0f};
    Vector VisitTint{0.0f, 1.0f, 0.0f, 1.0f};
};

// The game's central tuning record, read from "MainConfig.bin" in the
// "common" mount: grid and camera set-up, the day and night clock, combat,
// movement, shelter defence, the interface and debug switches.
//
// One global object (GetDravonMainParams), built before main with the
// defaults below and destroyed at exit. Every load first empties it (Reset,
// from the pre-read hook), so names and lists the file leaves out read
// empty while numbers keep their defaults. Members are public and named
// after their file keys; the game reads them directly and changes only
// m_lighting.ShelterConditionTint at run time. Main thread only.
class DravonMainParams : public RTTIReflected<DravonMainParams, DravonConfigBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonMainParams";
    // The record's base is the root: files hold this class's level only.
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    // The base is not creatable; this class is (the file reader checks a
    // payload on a fresh object before applying it).
    static constexpr bool kRTTICreatable = true;
    // Version 2, 4 and 5 added keys; older files read them at their defaults.
    static constexpr u32 kClassVersion = 5;
    static void RegisterRTTI(RTTIClassBuilder<DravonMainParams>& builder);
    // Adds the keys a file of class version `classVersion` holds, in file
    // order, with the editor's group markers. The class registers at
    // kClassVersion; tools and tests build records of older versions with it.
    static void RegisterKeys(RTTIClassBuilder<DravonMainParams>& builder, u32 classVersion);

    static constexpr u32 kWalkLinkKindCount = 10;

    const char* GetFileName() const override { return "MainConfig"; }
    const char* GetDisplayName() const override { return "Main Config"; }
    const char* GetScriptClassName() const override { return "DravonMainParams"; }

    // Empties every name key (through the class record's property list),
    // every name member, list and name array, and zeroes m_cameraRotation.
    // Numbers keep their values; m_complicationTierMaxGamesPlayed is kept
    // (the file replaces it).
    void Reset() override;
    // Every load starts from an emptied record.
    void OnPreDeserialize(u32 mode) override;
    // Logs an error naming "DayDurationInSeconds" when the loaded value is
    // not a positive finite number (the day clock cannot run on it).
    void OnPostDeserialize(u32 mode) override;
    // Starts loading the templates named by ClickableObjectName,
    // MoveDestinationTemplate and "Gamepad Placement Helper Name", in that
    // order, without waiting; empty or unknown names are passed over.
    void ReleaseResources(const char* packageName, DistributionFileList* resources) override;
    // Appends the video name (Data) of every Video entry of IntroSequence,
    // in list order, duplicates kept.
    void CollectMoreResourceNames(u32 kind, DynarraySafe<NameString>& names) override;

    // Game seconds per real second in daytime: (DayEndHour - DayBeginHour,
    // as an unsigned 32-bit difference) x 3600 / DayDurationInSeconds. 0
    // when the duration is not a positive finite number or the result is
    // not finite.
    float GetDayTimeScale() const;
    // Whether DayDurationInSeconds is a positive finite number of seconds,
    // the one the day clock can run on.
    bool HasRunnableDayDuration() const;
    // The index of the first ComplicationTierMaxGamesPlayed bound greater
    // than `gamesPlayed`; the number of bounds when none is.
    i32 GetComplicationTier(u32 gamesPlayed) const;
    // The tier's bound minus 1; 0 for a tier that is not below the bound
    // count (negative tiers compare as large unsigned values).
    i32 GetComplicationTierMaxGames(i32 tier) const;
    // The home shelter scene of a new game (DravonHomeSceneChoice.cpp):
    // HACKDefaultHomeSceneName without home scenes; the first home scene for
    // a profile without games; else a draw of the shared linear
    // congruential generator, never the same scene more than three times in
    // a row.
    NameString ChooseHomeSceneName() const;

    // Entry `index` of the walk-link kind table, its Cost taken from the
    // Movement key that sets it; false (kind untouched) past the table.
    bool GetWalkLinkKind(u32 index, DravonWalkLinkKind& kind) const;
    // The index of the kind named exactly `name` (case-sensitive); false,
    // index untouched, when no kind has that name.
    static bool FindWalkLinkKind(const char* name, u32& index);
    // The name of kind `index`; null past the table.
    static const char* GetWalkLinkKindName(u32 index);

    const DravonLightingColours& GetLighting() const { return m_lighting; }
    DravonLightingColours& GetLighting() { return m_lighting; }

    DravonLightingColours m_lighting;

    // Keys before the first group.
    float m_cellSizeX = 1.0f;
    float m_cellSizeZ = 1.0f;
    float m_roomWalkDuration = 1.0f;
    float m_onSpeedUpTimeMult = 3.0f;
    bool m_drawPercentageOnScavengeScreen = true;
    bool m_drawPath = true;
    bool m_drawAllPaths = false;
    bool m_drawCells = true;
    bool m_drawSounds = false;
    bool m_drawOutdoorCells = false;
    bool m_drawWalkingGraph = false;
    bool m_drawRooms = false;
    bool m_drawSightRange = false;
    bool m_hideEnemyHPBar = false;
    float m_dwellerQueryRange = 1.5f;
    float m_itemQueryRange = 1.5f;
    float m_weaponQueryRange = 1.5f;
    float m_enemyDisappearTime = 2.0f;
    float m_ghostVisualizationRange = 15.0f;
    float m_returnFractureOnSale = 0.5f;
    float m_fractureOfHealthOnDevastation = 0.5f;
    bool m_disableSound = false;
    bool m_weaponDamageDebug = false;
    bool m_allRoomsDeveloped = false;
    float m_dayStartsAt = 3.0f;
    float m_darknessClamp = 0.0f;
    bool m_dwellerAutoFeed = false;
    float m_groundLevel = -20.0f;
    NameString m_clickableObjectName;
    float m_outdoorCellSizeX = 4.0f;
    float m_outdoorCellSizeZ = 4.0f;
    i32 m_outdoorCellCount = 10;
    float m_moveInputOffset = -1.5f;
    bool m_alwaysDrawDwellerMovementPath = false;
    bool m_contextMenuOnRightButton = false;
    DynarraySafe<NameString> m_disableStateIcons;
    bool m_disableAllStateIcons = false;
    bool m_hideStaminaBar = false;
    bool m_disableHideAfterSideCovers = false;
    float m_ambientEffectTimeInterval = 5.0f;
    NameString m_moveDestinationTemplate;
    NameString m_rejectMoveDestinationTemplate;
    bool m_traditionalPause = false;
    Vector m_dwellerClickableBBoxSize{1.0f, 1.0f, 2.0f, 1.0f};
    NameString m_entitySpawnSoundEntryName;
    bool m_showItemIconsInShelterWithoutFocusedDweller = false;
    i32 m_shelterHeatUICap = 24;
    float m_firstEnterCommentDelay = 3.0f;
    bool m_showHPBarsOnlyInCombatMode = true;
    i32 m_visionPointsToSeeTarget = 2;
    i32 m_visionPointsCount = 3;
    bool m_visionPointsSnaping = true;
    i32 m_dwellerCap = 4;
    NameString m_characterLocalizedNamesDirectory{"Names"};
    float m_itemInfluenceMultiplierForKids = 2.0f;

    // Group "Game Config".
    i32 m_minDaysToStoreGameHistory = 10;
    NameString m_hackDefaultHomeSceneName{"!CURRENT/0_home_shelter_nu3"};
    DynarraySafe<NameString> m_homeSceneNames;
    NameString m_menuSceneName;
    NameString m_accountMenuSceneName{"AccountMenu"};
    DynarraySafe<u32> m_complicationTierMaxGamesPlayed;

    // Group "Introductions".
    DynarraySafe<DravonIntroSequenceEntry> m_introSequence;
    DynarraySafe<NameString> m_gameplayIntroMessages;
    float m_introMessageDuration = 7.0f;
    float m_introMessageCooldown = 1.0f;
    float m_gameplayIntroMessageDuration = 1.0f;
    float m_gameplayIntroNoMessageDuration = 0.25f;

    // Group "Randomisation Debug".
    bool m_enableDebugSetup = false;
    NameString m_debugLocationPackName;
    NameString m_debugShelterSetupName;
    NameString m_debugDwellerSetName;
    NameString m_debugTimelineName;
    u32 m_debugGamesPlayedIncrease = 0;

    // Group "Day and night".
    float m_dayDurationInSeconds = 0.0f;
    float m_daySecondsToWarning = 90.0f;
    float m_scavengeReturnInDaysMin = 0.5f;
    float m_scavengeReturnInDaysMax = 2.5f;
    u32 m_dayBeginHour = 7;
    u32 m_dayEndHour = 21;
    u32 m_nightEndHour = 6;
    float m_nightSecondsPerGameHour = 90.0f;
    float m_nightSecondsToWarning = 90.0f;
    float m_nightWarningRemindTimeout = 10.0f;
    u32 m_dayGranularityInMinutes = 5;
    u32 m_nightGranularityInMinutes = 5;
    float m_scavengeProgressAreaWeight = 0.5f;
    float m_scavengeProgressItemsWeight = 0.5f;
    float m_timeWarningSoundInverval = 0.6f;
    float m_firstDayBeginFadeInTime = 5.0f;
    float m_endScavengeMessageTime = 3.0f;
    float m_skipHoursOnEndDay = 2.0f;
    NameString m_backFromScavengeSpawnPoint;
    NameString m_lateBackFromScavengeSpawnPoint;
    NameString m_protectorBackFromScavengeSpawnPoint;
    NameString m_protectorBackFromScavengeChildSpawnPoint;

    // Group "Camera".
    Vector m_cameraRotation{0.0f, 0.0f, 0.0f, 0.0f};
    float m_cameraDamping = 1.0f;
    float m_cameraNearPlane = 10.0f;
    float m_cameraFarPlane = 2000.0f;
    float m_cameraHeight = 25.0f;
    float m_cameraFOV = 40.0f;
    float m_cameraMaxFOV = 50.0f;
    float m_cameraMaxWidescreenFOV = 50.0f;
    float m_cameraMinCinematicFOV = 15.0f;
    float m_cameraMinFOV = 30.0f;
    float m_cameraZoomMult = 0.3f;
    float m_cameraZoomLerpSpeed = 200.0f;
    float m_horizontalCameraMoveSpeed = 10.0f;
    float m_verticalCameraMoveSpeed = 10.0f;
    float m_horizontalCameraMoveThreshold = 0.05f;
    float m_verticalCameraMoveThreshold = 0.05f;
    float m_introCameraMoveTime = 5.0f;

    // Group "Speech".
    float m_timePerCharacter = 0.2f;
    float m_blockingSpeechCooldown = 3.0f;

    // Group "Peep".
    float m_peepSpeed = 1.0f;
    float m_peepRangeStart = 0.4f;
    float m_peepRangeEnd = 1.0f;
    float m_peepStartWidth = 0.01f;
    float m_peepCompleteWidth = 0.05f;
    float m_peepWidthChangeTime = 3.0f;

    // Group "Combat".
    float m_hitProbModCoveredTarget = -0.1f;
    float m_hitProbModCoveredButLeanedTarget = -0.1f;
    float m_dwellersHitProbModRunningTarget = -0.1f;
    float m_dwellersHitProbModWalkingTarget = -0.1f;
    float m_dwellersHitProbModSlowlyMovingTarget = -0.1f;
    float m_enemiesHitProbModRunningTarget = -0.1f;
    float m_enemiesHitProbModWalkingTarget = -0.1f;
    float m_enemiesHitProbModSlowlyMovingTarget = -0.1f;
    float m_dwellersHitProbModBackAttack = 0.1f;
    float m_enemiesHitProbModBackAttack = 0.1f;
    float m_hitProbModSideAttack = 0.1f;
    float m_hitProbModTopAttack = 0.1f;
    float m_hitProbModAttackFromCover = 0.1f;
    float m_hitProbModTargetNotInCombat = 0.1f;
    bool m_displayEnemyHitProbability = false;
    float m_minHitProb = 0.05f;
    float m_maxHitProb = 0.95f;
    float m_baseDistanceDamage = 1.0f;
    NameString m_criticalHitAnimationName;
    float m_criticalHitAnimationTime = 2.0f;
    NameString m_hitReactionAnimationName;
    float m_hitReactionAnimationTime = 2.0f;
    bool m_enableSlowdownOnDwellerHit = false;
    float m_slowdownOnDwellerHitSpeedMult = 0.5f;
    float m_slowdownOnDwellerHitFadeInTime = 0.25f;
    float m_slowdownOnDwellerHitFadeOutTime = 0.25f;
    float m_slowdownOnDwellerHitDurationTime = 1.0f;
    NameString m_slowdownOnDwellerHitFSETemplate;
    float m_slowdownOnDwellerHitFSEFadeInTime = 0.5f;
    float m_slowdownOnDwellerHitFSEFadeOutTime = 0.5f;
    float m_damageMultOnBackAttack = 2.0f;
    bool m_enableToggleWeaponButton = false;
    DynarraySafe<NameString> m_dwellerWeapons;
    float m_dwellerLeanAnimationSpeedMultiplier = 4.0f;
    float m_minimalTimeToAutoCombatMode = 2.0f;
    float m_probabilityOfShellCollecting = 0.5f;

    // Group "SkullCombatMode".
    bool m_skullCombatModeEnabled = false;
    float m_skullCombatModePenaltyOnMove = 0.3f;
    float m_skullCombatModePenaltyOnMoveDistanceThreshold = 2.0f;
    float m_skullCombatModePenaltyOnShoot = 0.3f;
    float m_skullCombatModePenaltyCooldownTime = 3.0f;
    float m_skullCombatModeGraySkullThreshold = 0.3f;
    float m_skullCombatModeHitAnimationThreshold = 0.5f;
    float m_skullCombatModePenaltyOnCoveredTarget = 0.5f;
    float m_skullCombatModePenaltyOnCoveredButLeanedTarget = 0.2f;
    float m_skullCombatModePenaltyOnCrouchTarget = 0.0f;
    float m_skullCombatModeBonusOnCrouch = 0.0f;
    float m_skullCombatModeBonusOnCoveredButLeaned = 0.0f;
    bool m_skullFractureFromMaxWeaponDamage = false;
    bool m_orangeShockMode = false;
    float m_skullCombatModeMinimalDamagePercentForCritic = 0.25f;
    bool m_mixedCombatMode = false;

    // Group "CloseCombat".
    float m_closeCombatDuration = 3.0f;
    float m_closeCombatDrawProbability = 0.5f;
    float m_closeCombatDrawProbabilityFightersDiffMultiplier = 0.2f;
    float m_closeCombatCooldownOnDraw = 1.5f;
    float m_closeCombatDwellerCooldownOnWin = 0.5f;
    float m_closeCombatDwellerCooldownOnLoose = 3.0f;
    float m_closeCombatEnemyCooldownOnWin = 0.5f;
    float m_closeCombatEnemyCooldownOnLoose = 3.0f;
    float m_closeCombatBaseDamage = 3.0f;
    float m_closeCombatRange = 2.0f;
    float m_closeCombatAnimationRange = 1.0f;
    float m_closeCombatBackAttackAnimationRange = 1.0f;
    float m_closeCombatInitialPushAnimationRange = 1.1f;
    float m_closeCombatProbabilityAddFromDominance = 0.2f;
    float m_closeCombatProbabilityMultiplierFromDamage = -0.1f;
    float m_dwellerCloseCombatRange = 2.0f;
    float m_dwellerCloseCombatRangeInCover = 2.0f;
    float m_closeCombatStaminaCostOnWin = 0.0f;
    float m_closeCombatStaminaCostOnLoose = 0.0f;
    float m_closeCombatPushDownRange = 1.0f;
    float m_closeCombatPullUpRange = 1.0f;
    float m_closeCombatProbabilityPowerForDamage = 0.0f;
    float m_closeCombatAttackFromShadowRange = 1.0f;
    float m_closeCombatAttackFromShadowProbMultiplier = 1.5f;
    float m_closeCombatAttackFromShadowDuration = 2.0f;
    float m_closeCombatBackAttackMaxRange = 10.0f;
    float m_closeCombatBackAttackMiminalTimeSinceDwellerInSight = 10.0f;
    float m_closeCombatBackAttackDamageMultiplier = 2.0f;
    float m_closeCombatBackAttackInstantKillProbabilityThreshold = 0.4f;
    float m_weakCloseCombatThreshold = 0.4f;

    // Group "Field of vision".
    bool m_drawFieldOfVision = false;
    bool m_drawFieldOfVisionInShelter = false;
    HDRColor m_blurColor{255, 255, 255, 255, 1.0f};
    HDRColor m_darkColor{0, 0, 0, 255, 1.0f};
    float m_iconInactiveDistanceDweller = 3.0f;
    float m_iconInvisibleDistanceDweller = 6.0f;
    float m_iconInactiveDistanceCursor = 4.0f;
    float m_iconInvisibleDistanceCursor = 10.0f;

    // Group "Targeter UI".
    float m_targeterHeight = 1.6f;
    float m_targeterLoadMinScale = 0.3f;
    float m_targeterLoadMaxScale = 1.0f;

    // Group "Movement".
    float m_simpleMoveCost = 1.0f;
    float m_simpleNonStopMoveCost = 1.0f;
    float m_stairsMoveCost = 1.0f;
    float m_ladderMoveCost = 3.0f;
    float m_longLadderMoveCost = 3.0f;
    float m_edgeLeftMoveCost = 3.0f;
    float m_edgeRightMoveCost = 3.0f;
    float m_holeMoveCost = 2.0f;
    float m_doorInMoveCost = 1.0f;
    float m_doorOutMoveCost = 1.0f;
    float m_runWeightInterpolationTimeForDweller = 1.25f;
    float m_runWeightInterpolationTimeForOthers = 1.25f;
    float m_depthOfMovement = 0.0f;
    float m_dwellerRunningTagDuration = 3.0f;
    float m_walkClosedDoorCostMultiplier = 1.0f;
    float m_walkLockedDoorCostMultiplier = 1.0f;
    float m_walkBlockedDoorCostMultiplier = 1.0f;
    float m_walkOpenDoorCostMultiplier = 1.0f;
    float m_walkBlockingRubbleCostMultiplier = 1.0f;
    float m_walkCrateCostMultiplier = 1.0f;
    bool m_preferKnownPath = true;
    float m_maxDwellerPathMultiplier = 20.0f;
    float m_minDwellerPathToUseMultiplier = 0.0f;

    // Group "Enemy Wounded Params".
    float m_enemyWoundedMaxValue = 120.0f;
    DynarraySafe<DravonEnemyWoundedLevelEntry> m_enemyWoundedLevels;

    // Group "Night Jobs & Guard".
    DynarraySafe<DravonNightJobEntry> m_nightJobs;
    float m_baseDwellerDefense = 20.0f;
    float m_sleepingDwellerDefenseMult = 0.5f;
    float m_defenseFromWeaponMult = 1.0f;
    float m_defenseFromMeleeWeaponMult = 1.4f;
    float m_minDefenseAmmunition = 1.0f;
    float m_maxDefenseAmmunition = 2.0f;
    DynarraySafe<NameString> m_defenseWeapons;
    DynarraySafe<NameString> m_defenseMeleeWeapons;

    // Group "Instant Sleep".
    i32 m_instantSleepLevelTired = -1;
    NameString m_textsContainer;

    // Group "Global Entities Settings".
    float m_simpleMoveCostMult = 1.0f;
    float m_stairsMoveCostMult = 1.0f;
    float m_ladderMoveCostMult = 1.0f;
    float m_longLadderMoveCostMult = 1.0f;
    float m_edgeLeftMoveCostMult = 1.0f;
    float m_edgeRightMoveCostMult = 1.0f;
    float m_holeMoveCostMult = 1.0f;
    float m_doorInMoveCostMult = 1.0f;
    float m_doorOutMoveCostMult = 1.0f;

    // Group "Debug".
    bool m_debugDrawDwellerClickableBBoxes = false;
    bool m_debugPrintShelterParams = false;
    bool m_debugDisplayTradeItemValues = false;
    bool m_debugDisplayConstructionSpots = false;
    bool m_debugDisplayLOS = false;
    bool m_debugSaveGameData = false;
    bool m_debugContainersEquipment = false;
    bool m_debugAddAllItemsToShelter = false;
    bool m_debugDisableOutlines = false;
    bool m_disableDwellerResolvingPosition = false;
    bool m_debugSkipIntro = true;
    bool m_debugDrawDwellerTags = true;
    bool m_debugDrawVisitorsTags = true;
    bool m_godMode = false;
    float m_autoMoveCameraSpeed = 1.0f;
    bool m_debugLogsCrafingLocations = false;

    // Group "EmotionalEventsConfig".
    u32 m_textEventsValidThru = 5;
    float m_depressionCorrelationAdd = 0.0f;
    float m_depressionCorrelationSub = 0.0f;

    // Group "Gamepad".
    Vector m_gamepadCameraOffset{0.0f, 0.0f, 4.0f, 0.0f};
    float m_gamepadCameraLookRange = 5.0f;
    float m_gamepadTurnBackOnStairsAngle = 100.0f;
    NameString m_gamepadPlacementHelperName;
    float m_gamepadRotationTimeMultiplier = 0.66f;
    float m_gamepadCameraZoomMult = 0.4f;
    float m_gamepadCoverSpeedMultiplier = 3.0f;
    float m_gamepadVibrationDwellerDamageStrength = 0.8f;
    float m_gamepadVibrationDwellerDamageDuration = 0.3f;
    float m_gamepadVibrationDwellerAttacksStrength = 0.3f;
    float m_gamepadVibrationDwellerAttacksDuration = 0.1f;
    float m_gamepadVibrationDwellerCloseCombatDelay = 0.7f;
    float m_gamepadVibrationDwellerFallStrength = 0.4f;
    float m_gamepadVibrationDwellerFallDuration = 0.1f;
    float m_gamepadVibrationDwellerSlamDoorStrength = 0.7f;
    float m_gamepadVibrationDwellerSlamDoorDuration = 0.3f;
    float m_gamepadCursorSpeedMultiplier = 10.0f;
    float m_gamepadTimeToCursorMode = 1.0f;

    // Group "Animations".
    DynarraySafe<NameString> m_dieAnimations;
    DynarraySafe<NameString> m_dieInCloseCombatAnimations;
    float m_chanceToPutHandsIntoPockets = 0.0f;

    // Group "Hurt during remove blockade".
    float m_chanceToHurt01 = 0.0f;
    float m_addWounds = 0.0f;
    float m_dontHurtWhenWoundsLevelAbove = 0.0f;

    // Group "AI".
    DynarraySafe<NameString> m_dwellerTagsToRemove;
};

// The program's main parameters.
DravonMainParams& GetDravonMainParams();

// Forgets which home scene ChooseHomeSceneName picked last and how often in
// a row: the state a new process starts with. For tests that need repeatable
// choices.
void ResetHomeSceneRepeatMemory();
