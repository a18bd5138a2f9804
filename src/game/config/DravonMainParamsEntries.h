#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/config/DravonDwellerStateElementConfigParameterInfluence.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// The plain records that the main parameters hold in lists: introduction
// steps, wounded-enemy movement levels and night jobs.

// The name of the platform this program runs on, as introduction entries
// name it.
inline constexpr const char* kRunningPlatformName = "PC";

// One step of the introduction: a video, a text shown for a while, or a
// pause.
class DravonIntroSequenceEntry : public RTTIReflected<DravonIntroSequenceEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonIntroSequenceEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonIntroSequenceEntry>& builder);

    // Values of m_type, stored in files by these names.
    static constexpr u32 kTypeVideo = 0;    // "Video": plays the video m_data from the "videos" folder
    static constexpr u32 kTypeUIText = 1;   // "UIText": shows the text key m_data
    static constexpr u32 kTypeCooldown = 2; // "Cooldown": waits

    // Whether the entry is played on `platformName`: an entry without a
    // platform plays everywhere, one with a platform only there (exact
    // name).
    bool PlaysOnPlatform(const char* platformName) const;
    // The same on the running platform ("PC").
    bool PlaysOnThisPlatform() const { return PlaysOnPlatform(kRunningPlatformName); }

    u32 m_type = kTypeVideo;
    NameString m_data;
    NameString m_enableOnlyOnPlatform;
};

// Movement multipliers of an enemy at one wounded level. Members are in
// memory order (run, slow walk, walk, special); the file order of their keys
// differs (walk, slow walk, run, special).
class DravonEnemyWoundedLevelEntry : public RTTIReflected<DravonEnemyWoundedLevelEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonEnemyWoundedLevelEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonEnemyWoundedLevelEntry>& builder);

    float m_runSpeedMultiplier = 1.0f;
    float m_slowWalkSpeedMultiplier = 1.0f;
    float m_walkSpeedMultiplier = 1.0f;
    float m_specialMovementMultiplier = 1.0f;
};

// A night job and the influences it applies to a dweller doing it.
class DravonNightJobEntry : public RTTIReflected<DravonNightJobEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonNightJobEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonNightJobEntry>& builder);

    NameString m_nightJobName;
    DynarraySafe<DravonDwellerStateElementConfigParameterInfluence> m_influences;
    DynarraySafe<DravonDwellerStateElementConfigParameterInfluence> m_levelInfluences;
};
