#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/config/DravonQuestModule.h"
#include "game/flow/DravonSimpleItemListEntry.h"
#include "game/shelter/DravonLocationConfig.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"
#include "reflection/SimpleGUID.h"

class DravonGameEntity;
class DravonLootGeneratorConfig;
class DravonScavengeLocationEntry;

// One character to place when the location's scene is entered: at a spawn
// point of SpawnerGroupName, the scene's template character
// CharacterEntityName. EntityGUID is the spawned character's, filled at the
// first spawn.
class DravonCharacterSpawnEntry : public RTTIReflected<DravonCharacterSpawnEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonCharacterSpawnEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonCharacterSpawnEntry>& builder);

    NameString m_spawnerGroupName;
    NameString m_characterEntityName;
    SimpleGUID m_entityGUID;
};

// What the location's description tells about one of its characters.
class DravonLocationCharacterInfo : public RTTIReflected<DravonLocationCharacterInfo, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonLocationCharacterInfo";
    static void RegisterRTTI(RTTIClassBuilder<DravonLocationCharacterInfo>& builder);

    NameString m_name;
    bool m_trader = false;
    u32 m_threatLevel = 0;
};

// What the running game remembers of one scavenging location: the scene
// versions chosen (a primary one and an alternate one whose texts the story
// shows under conditions), the items still lying there, the characters to
// place, what the player is told about them, the quest modules watching the
// location, whether it has been set up, and the loot's total value when it
// was first described and now. The campaign keeps one per location of the
// game's pack and saves them with the game.
//
// The current version is the one GetVersion of Config gives for
// LocationVersionIndex. The state owns its quest modules: a copy gets copies
// of them (made through the class factory), so every module is deleted
// exactly once.
//
// Main thread only.
class DravonLocationStateInfo : public RTTIReflected<DravonLocationStateInfo, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "DravonLocationStateInfo";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    static constexpr u32 kClassVersion = 2;
    static void RegisterRTTI(RTTIClassBuilder<DravonLocationStateInfo>& builder);

    // For reading: every field at its default, Config not loaded.
    DravonLocationStateInfo() = default;
    // For a location: loads Config from the scene of `entry`'s Name; with a
    // `versionName`, the last version of that name becomes the primary one
    // (logged when none has it); without one both indexes stay -1 for the
    // caller to choose.
    DravonLocationStateInfo(const DravonScavengeLocationEntry& entry, const NameString& versionName);
    DravonLocationStateInfo(const DravonLocationStateInfo& other);
    DravonLocationStateInfo& operator=(const DravonLocationStateInfo& other);
    ~DravonLocationStateInfo() override;

    // After a read (a saved game): the modules read belong to this state.
    void OnPostDeserialize(u32 mode) override;

    // ---- Scene versions ----

    // Sets the primary index (or, with `alternate`, the alternate one): with
    // an empty name to a random scene version, else to the last version of
    // that name; a name that matches none is logged and leaves -1.
    void SelectVersion(const NameString& versionName, bool alternate);
    // Sets that index to PickRandomVersion of Config and returns it.
    i32 SelectRandomVersion(bool alternate);
    // The current version, or null.
    const DravonLocationVersionDef* GetCurrentVersion() const;

    // The current version's values, falling back as each says.
    NameString GetLocationVersionName() const;        // empty without a version
    const char* GetInitialSetupName() const;          // "" without a version
    NameString GetVersionTitle() const;               // empty without a version
    const DynarraySafe<NameString>* GetMusicList() const; // null without a version
    NameString GetSpokenComment() const;              // else Config's
    NameString GetAmbientEntryName() const;           // else Config's
    // The current version's flag even when false; Config's only without a
    // version.
    bool GetDisplayGamepadCombatUI() const;
    // The loot generator the current version names, or null.
    const DravonLootGeneratorConfig* GetLootGenerator() const;
    // The texts of the version the story shows: the alternate one in the
    // first episode before its memory hole and in the second once its
    // broadcasting job may be continued, else the primary one; empty texts
    // fall back to Config's.
    NameString GetBigDescription() const;
    NameString GetDescription() const;

    // ---- Contents ----

    // Fills a new state: loot from the current version's generator in the
    // state's group, the characters, what is told of them and the
    // description.
    void InitialiseContents();
    // Draws the characters of the current version's set (one RandomLCG unit
    // draw against each slot's probability, then one RandomMWC draw of its
    // character).
    void RollCharacterSpawns();
    // Appends the infos of the characters to spawn, then those of the
    // characters placed on the scene.
    void BuildCharacterInfo();
    // The same from empty, taking a placed character only while the current
    // scene holds a living game entity of its name.
    void RebuildCharacterInfo();
    // Adds `count` to the pool entry named `itemName`, or appends one.
    void AddLootItems(const NameString& itemName, i32 count);
    // The pool becomes what the item entities of the current scene hold
    // (dwellers left out).
    void CollectLootFromScene();
    bool HasAnyLootItemOf(const Dynarray<i32>& itemIndexes) const;
    // Sum of count x value over pool items carrying every one of `tags`.
    float GetLootValueWithTags(const DynarraySafe<NameString>& tags) const;
    // The first spawn of `characterName` (handles compared), or null.
    DravonCharacterSpawnEntry* FindCharacterSpawn(const NameString& characterName);
    // Removes pieces of the items `itemIndexes` names, one RandomMWC draw
    // per piece over the candidate entries, until their value reaches
    // `value`; entries left below 1 are dropped. The value removed.
    float VanishItems(const Dynarray<i32>& itemIndexes, float value);

    // ---- Description (DravonLocationStateDescription.cpp) ----

    // Rebuilds DescriptionText, InitialTotalValue and CurrentTotalValue.
    void BuildDescription();
    // The share of the first described value already carried away, as a
    // whole percentage 0..100; 0 while the first value is unknown, not above
    // 0 or not a number.
    u32 GetTakenSharePercent() const;

    // ---- Quest modules ----

    // A new module of `className`, owned by the state; its index, or -1
    // (logged) when no module has that class.
    i32 AddQuestModule(const char* className);
    // The module at `index`, or null outside the list.
    DravonQuestModule* GetQuestModuleByIndex(i32 index) const;
    i32 GetQuestModuleCount() const { return m_questModules.Size(); }
    // Tell every module, in order.
    void NotifyContainerOpened(DravonGameEntity* container);
    void NotifyContainerClosed(DravonGameEntity* container, bool& itemsTaken);
    void NotifyLocationSaved();
    // ---- Arrival ----
    // The scavenger arrives: the list of items lying in the location's
    // containers is rebuilt, then the arrival step runs. Least form until
    // the entering and leaving of locations is built: each records its call
    // ("DravonLocationStateInfo::RebuildContainedItems",
    // "DravonLocationStateInfo::OnArrival").
    void RebuildContainedItems();
    void OnArrival();
    // ---- End of arrival ----

    bool m_visited = false;
    i32 m_locationVersionIndex = -1;
    i32 m_alternateLocationVersionIndex = -1;
    DravonLocationConfig m_config;
    DynarraySafe<DravonSimpleItemListEntry> m_lootItemPool;
    DynarraySafe<DravonCharacterSpawnEntry> m_characterSpawns;
    DynarraySafe<DravonLocationCharacterInfo> m_characterAdditionalInfo;
    DynarrayOfPointers<DravonQuestModule> m_questModules;
    // Unsaved: the text built by BuildDescription, 0-terminated.
    Dynarray<unichar> m_descriptionText;
    float m_initialTotalValue = -1.0f;
    // Unsaved.
    float m_currentTotalValue = -1.0f;
    u8 m_group = 0;

private:
    // The version whose texts the story shows (see GetBigDescription), or
    // null.
    const DravonLocationVersionDef* GetStoryVersion() const;
    // Deletes the modules and empties the list.
    void DeleteQuestModules();
    // Replaces this state's modules by copies of `other`'s.
    void CopyQuestModules(const DravonLocationStateInfo& other);
    // Appends to CharacterAdditionalInfo (see BuildCharacterInfo);
    // `placedMustLive` takes a placed character only while it lives on the
    // current scene.
    void AppendCharacterInfo(bool placedMustLive);
};
