#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/HDRColor.h"
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "reflection/RTTIPolyBaseClass.h"
#include "reflection/RTTIRegistration.h"

// What a scavenging location's scene offers: its scene versions, the sets of
// characters that live there, its texts, the length of a night there and the
// darkening of the field of vision. A scene is a location when the "scenes"
// mount holds its marker "<scene>.xml"; the record itself is read from
// "<scene>.bin" beside it, in the binary reflected form.
//
// Main thread only.

// One scene version: the loot, the inhabitants, the set-up and the texts a
// game played on it gets. Texts left empty fall back to the location's own.
class DravonLocationVersionDef : public RTTIReflected<DravonLocationVersionDef, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonLocationVersionDef";
    static constexpr u32 kClassVersion = 3;
    static void RegisterRTTI(RTTIClassBuilder<DravonLocationVersionDef>& builder);
    // The keys as a writer of `classVersion` had them (tests write older
    // files through it).
    static void RegisterKeys(RTTIClassBuilder<DravonLocationVersionDef>& builder, u32 classVersion);

    DravonLocationVersionDef() = default;
    DravonLocationVersionDef(const DravonLocationVersionDef& other) : RTTIReflected(other) { *this = other; }
    DravonLocationVersionDef& operator=(const DravonLocationVersionDef& other);

    NameString m_versionName;
    NameString m_lootGeneratorName;
    NameString m_initialSetupName;
    NameString m_characterSetName;
    NameString m_bigDescription;
    NameString m_spokenComment;
    NameString m_description;
    NameString m_ambientEntryName;
    NameString m_versionTitle;
    DynarraySafe<NameString> m_musicList;
    // Replaces the location's flag whenever this version is played.
    bool m_displayGamepadCombatUI = false;
};

// One spawn slot of a character set: with OccuranceProbability, one of
// Characters (template characters of the scene) is placed at a spawn point
// of SpawnerGroupName.
class DravonLocationCharacterSpawnDef
    : public RTTIReflected<DravonLocationCharacterSpawnDef, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonLocationCharacterSpawnDef";
    static void RegisterRTTI(RTTIClassBuilder<DravonLocationCharacterSpawnDef>& builder);

    DravonLocationCharacterSpawnDef() = default;
    DravonLocationCharacterSpawnDef(const DravonLocationCharacterSpawnDef& other) : RTTIReflected(other)
    {
        *this = other;
    }
    DravonLocationCharacterSpawnDef& operator=(const DravonLocationCharacterSpawnDef& other);

    float m_occuranceProbability = 1.0f;
    NameString m_spawnerGroupName;
    DynarraySafe<NameString> m_characters;
};

// What the location's description tells about one character.
class DravonLocationCharacterInfoDef : public RTTIReflected<DravonLocationCharacterInfoDef, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonLocationCharacterInfoDef";
    static void RegisterRTTI(RTTIClassBuilder<DravonLocationCharacterInfoDef>& builder);

    NameString m_entityName;
    bool m_trader = false;
    // The character stands in the scene from the start instead of being
    // spawned.
    bool m_placedOnScene = false;
    // 0 "Harmless", 1 "Cautious", 2 "Danger".
    u32 m_threatLevel = 0;
};

// A named set of inhabitants: the slots that spawn them and what the
// description says about them.
class DravonLocationCharacterSetDef : public RTTIReflected<DravonLocationCharacterSetDef, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonLocationCharacterSetDef";
    static void RegisterRTTI(RTTIClassBuilder<DravonLocationCharacterSetDef>& builder);

    DravonLocationCharacterSetDef() = default;
    DravonLocationCharacterSetDef(const DravonLocationCharacterSetDef& other) : RTTIReflected(other)
    {
        *this = other;
    }
    DravonLocationCharacterSetDef& operator=(const DravonLocationCharacterSetDef& other);

    // The first info whose EntityName is `entityName` (handles compared), or
    // null.
    const DravonLocationCharacterInfoDef* FindCharacterInfo(const NameString& entityName) const;

    NameString m_name;
    DynarraySafe<DravonLocationCharacterSpawnDef> m_characterSpawnList;
    DynarraySafe<DravonLocationCharacterInfoDef> m_characterAdditionalInfo;
};

class DravonLocationConfig : public RTTIReflected<DravonLocationConfig, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "DravonLocationConfig";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    static constexpr u32 kClassVersion = 3;
    static void RegisterRTTI(RTTIClassBuilder<DravonLocationConfig>& builder);
    static void RegisterKeys(RTTIClassBuilder<DravonLocationConfig>& builder, u32 classVersion);

    // The scene mount, the extension of the marker that makes a scene a
    // location and that of the record read beside it.
    static constexpr const char* kMount = "scenes";
    static constexpr const char* kMarkerExtension = "xml";
    static constexpr const char* kRecordExtension = "bin";

    // Defaults; not loaded.
    DravonLocationConfig() = default;
    // Copies every field, Loaded and AllVersions included.
    DravonLocationConfig(const DravonLocationConfig& other) : RTTIReflected(other) { *this = other; }
    DravonLocationConfig& operator=(const DravonLocationConfig& other);

    // Reads the record from "<sceneName>.bin" in the "scenes" mount through
    // the file system's data entry point (a name that could leave the mount
    // reads nothing). Loaded = whether the read succeeded; SceneName is then
    // the scene's name either way. Returns Loaded.
    bool LoadFromScene(const char* sceneName);

    // Rebuilds AllVersions: the scene versions, then the additional ones.
    void OnPostDeserialize(u32 mode) override;

    // The version of AllVersions at `index`, or null outside it.
    const DravonLocationVersionDef* GetVersion(i32 index) const;
    // The first character set whose Name is `name` (handles compared), or
    // null.
    const DravonLocationCharacterSetDef* FindCharacterSet(const NameString& name) const;
    // A scene version drawn with one RandomMWC value (its remainder by the
    // number of scene versions); the additional versions are never drawn.
    // -1, without a draw, when not loaded or without scene versions.
    i32 PickRandomVersion() const;
    // AllVersions' index of the last version named `versionName` (handles
    // compared), or -1.
    i32 FindLastVersionIndex(const NameString& versionName) const;

    // Unsaved: whether the last LoadFromScene read the record.
    bool m_loaded = false;
    DynarraySafe<DravonLocationVersionDef> m_sceneVersions;
    DynarraySafe<DravonLocationVersionDef> m_additionalSceneVersions;
    // Unsaved: the versions addressed by index (see OnPostDeserialize).
    DynarraySafe<DravonLocationVersionDef> m_allVersions;
    DynarraySafe<DravonLocationCharacterSetDef> m_characterSets;
    NameString m_sceneName;
    NameString m_description;
    NameString m_shortDescription;
    NameString m_bigDescription;
    NameString m_spokenComment;
    NameString m_charactersLayer;
    float m_scavengeTime = 30.0f;
    // A record that lacks them darkens to opaque black.
    HDRColor m_fovSummerDarkenColor{0, 0, 0, 255, 1.0f};
    HDRColor m_fovWinterDarkenColor{0, 0, 0, 255, 1.0f};
    NameString m_ambientEntryName;
    bool m_displayGamepadCombatUI = false;
};
