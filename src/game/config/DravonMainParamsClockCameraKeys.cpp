// The main parameters' keys of the day and night clock, camera, speech and peeking groups, in file order.

#include "game/config/DravonMainParamsKeys.h"

// Describes part of DravonMainParams to a key list instead of loading any values: each call ties a
// text to a member pointer, so no params object has to exist yet. The list is taken by reference
// and keeps the entries after the return. A Group call opens a section and the Key calls after it
// belong there, which makes the order of the lines part of the result. The function opens its own
// group first, so it does not depend on what the list held before.
void AddMainParamsClockCameraKeys(MainParamsKeyList& keys)
{
    keys.Group("Day and night");
    keys.Key("DayDurationInSeconds", &DravonMainParams::m_dayDurationInSeconds);
    keys.Key("DaySecondsToWarning", &DravonMainParams::m_daySecondsToWarning);
    // The minimum and maximum are two independent entries; nothing at this point compares them, so
    // their relation rests on the configured values.
    keys.Key("ScavengeReturnInDaysMin", &DravonMainParams::m_scavengeReturnInDaysMin);
    keys.Key("ScavengeReturnInDaysMax", &DravonMainParams::m_scavengeReturnInDaysMax);
    keys.Key("DayBeginHour", &DravonMainParams::m_dayBeginHour);
    keys.Key("DayEndHour", &DravonMainParams::m_dayEndHour);
    keys.Key("NightEndHour", &DravonMainParams::m_nightEndHour);
    keys.Key("NightSecondsPerGameHour", &DravonMainParams::m_nightSecondsPerGameHour);
    keys.Key("NightSecondsToWarning", &DravonMainParams::m_nightSecondsToWarning);
    keys.Key("NightWarningRemindTimeout", &DravonMainParams::m_nightWarningRemindTimeout);
    keys.Key("DayGranularityInMinutes", &DravonMainParams::m_dayGranularityInMinutes);
    keys.Key("NightGranularityInMinutes", &DravonMainParams::m_nightGranularityInMinutes);
    keys.Key("ScavengeProgressAreaWeight", &DravonMainParams::m_scavengeProgressAreaWeight);
    keys.Key("ScavengeProgressItemsWeight", &DravonMainParams::m_scavengeProgressItemsWeight);
    keys.Key("TimeWarningSoundInverval", &DravonMainParams::m_timeWarningSoundInverval);
    keys.Key("FirstDayBeginFadeInTime", &DravonMainParams::m_firstDayBeginFadeInTime);
    keys.Key("EndScavengeMessageTime", &DravonMainParams::m_endScavengeMessageTime);
    keys.Key("SkipHoursOnEndDay", &DravonMainParams::m_skipHoursOnEndDay);
    keys.Key("BackFromScavengeSpawnPoint", &DravonMainParams::m_backFromScavengeSpawnPoint);
    keys.Key("LateBackFromScavengeSpawnPoint", &DravonMainParams::m_lateBackFromScavengeSpawnPoint);
    // The number 2 goes with this key and the next one, while the twenty keys before them in the
    // group leave the third argument out. Keep the number with its key when moving a line.
    keys.Key("ProtectorBackFromScavengeSpawnPoint", &DravonMainParams::m_protectorBackFromScavengeSpawnPoint,
             2);
    keys.Key("ProtectorBackFromScavengeChildSpawnPoint",
             &DravonMainParams::m_protectorBackFromScavengeChildSpawnPoint, 2);
    // From here on keys fall under Camera; a clock key added below this call would land in the
    // wrong group, since Key itself names no group.
    keys.Group("Camera");
    keys.Key("CameraRotation", &DravonMainParams::m_cameraRotation, 2);
    keys.Key("CameraDamping", &DravonMainParams::m_cameraDamping);
    keys.Key("CameraNearPlane", &DravonMainParams::m_cameraNearPlane);
    keys.Key("CameraFarPlane", &DravonMainParams::m_cameraFarPlane);
    keys.Key("CameraHeight", &DravonMainParams::m_cameraHeight);
    keys.Key("CameraFOV", &DravonMainParams::m_cameraFOV);
    keys.Key("CameraMaxFOV", &DravonMainParams::m_cameraMaxFOV);
    // The third argument is set per key, not per group: this one passes 5, the next passes 4, and
    // CameraMinFOV after them passes none.
    keys.Key("CameraMaxWidescreenFOV", &DravonMainParams::m_cameraMaxWidescreenFOV, 5);
    keys.Key("CameraMinCinematicFOV", &DravonMainParams::m_cameraMinCinematicFOV, 4);
    keys.Key("CameraMinFOV", &DravonMainParams::m_cameraMinFOV);
    keys.Key("CameraZoomMult", &DravonMainParams::m_cameraZoomMult);
    keys.Key("CameraZoomLerpSpeed", &DravonMainParams::m_cameraZoomLerpSpeed);
    keys.Key("HorizontalCameraMoveSpeed", &DravonMainParams::m_horizontalCameraMoveSpeed);
    keys.Key("VerticalCameraMoveSpeed", &DravonMainParams::m_verticalCameraMoveSpeed);
    keys.Key("HorizontalCameraMoveThreshold", &DravonMainParams::m_horizontalCameraMoveThreshold);
    keys.Key("VerticalCameraMoveThreshold", &DravonMainParams::m_verticalCameraMoveThreshold);
    keys.Key("IntroCameraMoveTime", &DravonMainParams::m_introCameraMoveTime);
    keys.Group("Speech");
    keys.Key("Time per character", &DravonMainParams::m_timePerCharacter);
    // Key texts may contain spaces, and the member name is not derived from them, so both have to
    // be given in full.
    keys.Key("Blocking Speech Cooldown", &DravonMainParams::m_blockingSpeechCooldown, 2);
    keys.Group("Peep");
    keys.Key("PeepSpeed", &DravonMainParams::m_peepSpeed);
    keys.Key("PeepRangeStart", &DravonMainParams::m_peepRangeStart);
    keys.Key("PeepRangeEnd", &DravonMainParams::m_peepRangeEnd);
    keys.Key("PeepStartWidth", &DravonMainParams::m_peepStartWidth);
    keys.Key("PeepCompleteWidth", &DravonMainParams::m_peepCompleteWidth);
    keys.Key("PeepWidthChangeTime", &DravonMainParams::m_peepWidthChangeTime);
}
