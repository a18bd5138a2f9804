/*
 * Describes one scavenge location as read from its data file: its texts, its character sets and
 * the versions its scene comes in. The RegisterRTTI and RegisterKeys methods tie file keys to
 * members. LoadFromScene reads a file into a temporary record and copies the result over this one,
 * so the hand-written assignment operators are part of every load. OnPostDeserialize joins the two
 * version lists into one, and the version lookups work with indices into that joined list. Those
 * indices and the pointers handed out hold only until the record is loaded or assigned again.
 */
#include "game/shelter/DravonLocationConfig.h"

#include "core/random/RandomMWC.h"
#include "filesystem/stream/FileReader.h"
#include "game/config/EnumeratedValueProperty.h"
#include "game/config/VersionedKeyList.h"
#include "reflection/SerializationSource.h"

static const RTTIRegistration<DravonLocationVersionDef> s_locationVersionDefRegistration;
static const RTTIRegistration<DravonLocationCharacterSpawnDef> s_locationCharacterSpawnDefRegistration;
static const RTTIRegistration<DravonLocationCharacterInfoDef> s_locationCharacterInfoDefRegistration;
static const RTTIRegistration<DravonLocationCharacterSetDef> s_locationCharacterSetDefRegistration;
static const RTTIRegistration<DravonLocationConfig> s_locationConfigRegistration;

namespace
{
// The null pointer closes the list, so a new level name has to go before it.
const char* const kLocationConfigThreatLevelNames[] = {"Harmless", "Cautious", "Danger", nullptr};
} // namespace

// ---- Scene versions ----

void DravonLocationVersionDef::RegisterRTTI(RTTIClassBuilder<DravonLocationVersionDef>& builder)
{
    builder.SetVersion(kClassVersion);
    RegisterKeys(builder, kClassVersion);
}

// The version is a parameter instead of being taken from kClassVersion, so the same table can
// register the keys of an older layout. A key's third argument is the class version it came in
// with; keys without one belong to every version.
void DravonLocationVersionDef::RegisterKeys(RTTIClassBuilder<DravonLocationVersionDef>& builder,
                                            u32 classVersion)
{
    using V = DravonLocationVersionDef;
    VersionedKeyList<V> keys(builder, classVersion);
    keys.Key("VersionName", &V::m_versionName);
    keys.Key("LootGeneratorName", &V::m_lootGeneratorName);
    keys.Key("CharacterSetName", &V::m_characterSetName);
    keys.Key("InitialSetupName", &V::m_initialSetupName);
    keys.Key("Big description", &V::m_bigDescription);
    keys.Key("Version Title", &V::m_versionTitle, 2);
    keys.Key("Description", &V::m_description);
    keys.Key("Spoken comment", &V::m_spokenComment);
    keys.Key("Ambient entry name", &V::m_ambientEntryName);
    keys.Key("Music list", &V::m_musicList);
    keys.Key("DisplayGamepadCombatUI", &V::m_displayGamepadCombatUI, 3);
}

// Written out member by member, so a new member has to be added here as well as in RegisterKeys.
// One left out would be read from the file and then lost when the version is copied.
DravonLocationVersionDef& DravonLocationVersionDef::operator=(const DravonLocationVersionDef& other)
{
    if (this == &other)
        return *this;
    m_versionName = other.m_versionName;
    m_lootGeneratorName = other.m_lootGeneratorName;
    m_initialSetupName = other.m_initialSetupName;
    m_characterSetName = other.m_characterSetName;
    m_bigDescription = other.m_bigDescription;
    m_spokenComment = other.m_spokenComment;
    m_description = other.m_description;
    m_ambientEntryName = other.m_ambientEntryName;
    m_versionTitle = other.m_versionTitle;
    m_musicList.Assign(other.m_musicList);
    m_displayGamepadCombatUI = other.m_displayGamepadCombatUI;
    return *this;
}

// ---- Character sets ----

void DravonLocationCharacterSpawnDef::RegisterRTTI(RTTIClassBuilder<DravonLocationCharacterSpawnDef>& builder)
{
    using S = DravonLocationCharacterSpawnDef;
    builder.Add("Characters", &S::m_characters);
    builder.Add("OccuranceProbability", &S::m_occuranceProbability);
    builder.Add("SpawnerGroupName", &S::m_spawnerGroupName);
}

DravonLocationCharacterSpawnDef&
DravonLocationCharacterSpawnDef::operator=(const DravonLocationCharacterSpawnDef& other)
{
    // Self-assignment ends here, so Assign is not asked to fill a list from itself.
    if (this == &other)
        return *this;
    m_occuranceProbability = other.m_occuranceProbability;
    m_spawnerGroupName = other.m_spawnerGroupName;
    m_characters.Assign(other.m_characters);
    return *this;
}

void DravonLocationCharacterInfoDef::RegisterRTTI(RTTIClassBuilder<DravonLocationCharacterInfoDef>& builder)
{
    using I = DravonLocationCharacterInfoDef;
    builder.Add("EntityName", &I::m_entityName);
    builder.Add("PlacedOnScene", &I::m_placedOnScene);
    builder.Add("Trader", &I::m_trader);
    AddEnumeratedValue(builder, "ThreatLevel", &I::m_threatLevel, kLocationConfigThreatLevelNames);
}

void DravonLocationCharacterSetDef::RegisterRTTI(RTTIClassBuilder<DravonLocationCharacterSetDef>& builder)
{
    using S = DravonLocationCharacterSetDef;
    builder.Add("Name", &S::m_name);
    builder.Add("CharacterSpawnList", &S::m_characterSpawnList);
    builder.Add("CharacterAdditionalInfo", &S::m_characterAdditionalInfo);
}

DravonLocationCharacterSetDef& DravonLocationCharacterSetDef::operator=(const DravonLocationCharacterSetDef& other)
{
    if (this == &other)
        return *this;
    // Both lists are copied with Assign, which in turn relies on the elements' own assignment; the
    // spawn entries bring their character lists along that way.
    m_name = other.m_name;
    m_characterSpawnList.Assign(other.m_characterSpawnList);
    m_characterAdditionalInfo.Assign(other.m_characterAdditionalInfo);
    return *this;
}

// Null means that the set has no additional information on this entity, a case callers have to
// expect. With two entries of the same name the first one counts.
const DravonLocationCharacterInfoDef*
DravonLocationCharacterSetDef::FindCharacterInfo(const NameString& entityName) const
{
    for (const DravonLocationCharacterInfoDef& info : m_characterAdditionalInfo)
    {
        if (info.m_entityName == entityName)
            return &info;
    }
    return nullptr;
}

// ---- The location ----

void DravonLocationConfig::RegisterRTTI(RTTIClassBuilder<DravonLocationConfig>& builder)
{
    builder.SetVersion(kClassVersion);
    RegisterKeys(builder, kClassVersion);
}

// The joined version list and the loaded flag have no key: they are worked out after reading and
// are not part of the file.
void DravonLocationConfig::RegisterKeys(RTTIClassBuilder<DravonLocationConfig>& builder, u32 classVersion)
{
    using L = DravonLocationConfig;
    VersionedKeyList<L> keys(builder, classVersion);
    keys.Key("SceneName", &L::m_sceneName);
    keys.Key("Description", &L::m_description);
    keys.Key("Big description", &L::m_bigDescription);
    keys.Key("Short description", &L::m_shortDescription);
    keys.Key("Spoken comment", &L::m_spokenComment);
    keys.Key("FOV Summer Darken Color", &L::m_fovSummerDarkenColor);
    keys.Key("FOV Winter Darken Color", &L::m_fovWinterDarkenColor);
    keys.Key("Scavenge Time", &L::m_scavengeTime);
    keys.Key("Characters Layer", &L::m_charactersLayer);
    keys.Key("Ambient entry name", &L::m_ambientEntryName);
    keys.Key("CharacterSets", &L::m_characterSets);
    keys.Key("SceneVersions", &L::m_sceneVersions);
    // Came in with class version 3. In older data the list is absent and the joined list consists
    // of the scene versions alone.
    keys.Key("AdditionalSceneVersions", &L::m_additionalSceneVersions, 3);
    keys.Key("DisplayGamepadCombatUI", &L::m_displayGamepadCombatUI, 2);
}

DravonLocationConfig& DravonLocationConfig::operator=(const DravonLocationConfig& other)
{
    if (this == &other)
        return *this;
    // The loaded flag and the joined list are copied too. Without the joined list, a record filled
    // by LoadFromScene would have scene versions but GetVersion would find none of them.
    m_loaded = other.m_loaded;
    m_sceneVersions.Assign(other.m_sceneVersions);
    m_additionalSceneVersions.Assign(other.m_additionalSceneVersions);
    m_allVersions.Assign(other.m_allVersions);
    m_characterSets.Assign(other.m_characterSets);
    m_sceneName = other.m_sceneName;
    m_description = other.m_description;
    m_shortDescription = other.m_shortDescription;
    m_bigDescription = other.m_bigDescription;
    m_spokenComment = other.m_spokenComment;
    m_charactersLayer = other.m_charactersLayer;
    m_scavengeTime = other.m_scavengeTime;
    m_fovSummerDarkenColor = other.m_fovSummerDarkenColor;
    m_fovWinterDarkenColor = other.m_fovWinterDarkenColor;
    m_ambientEntryName = other.m_ambientEntryName;
    m_displayGamepadCombatUI = other.m_displayGamepadCombatUI;
    return *this;
}

// Returns whether the file was read in full. On failure, whether from an empty name, a file that
// does not open or a failed read, the record's earlier contents are gone and only the scene name
// is set.
bool DravonLocationConfig::LoadFromScene(const char* sceneName)
{
    // Held apart first: the name may be this record's own SceneName, which
    // the read replaces.
    const NameString scene(sceneName);
    // Read into a fresh record: a file that proves short or corrupt half-way
    // leaves this one at its defaults rather than partly filled.
    DravonLocationConfig read;
    bool loaded = false;
    if (!scene.IsEmpty())
    {
        // The scene name comes from packs, set-ups and saves: the data entry
        // point refuses any name that could leave the mount.
        FileReader reader;
        if (reader.OpenData(scene.c_str(), kRecordExtension, kMount, kFileFlagNone))
        {
            // Has to be a named local: it lives to the end of this block and so covers the read on
            // the next line, where a temporary would already have ended.
            const SerializationFileScope source(scene.c_str(), kRecordExtension, kMount);
            loaded = read.SolidDeserializeFromReader(reader, 0);
        }
    }
    *this = loaded ? read : DravonLocationConfig();
    // These two follow the assignment above because it overwrites every member. The name asked for
    // thus wins over a SceneName in the file, and it is kept even when loading failed.
    m_loaded = loaded;
    m_sceneName = scene;
    return m_loaded;
}

// Builds the joined list, scene versions first and additional ones after them. With 3 scene
// versions and 2 additional ones, indices 0 to 2 are the former and 3 to 4 the latter. The entries
// are copies, so a later change to either source list does not show in the joined one.
void DravonLocationConfig::OnPostDeserialize(u32 mode)
{
    (void)mode;
    // Emptied first, so a record read twice does not list its versions twice.
    m_allVersions.Clear();
    // If the room cannot be had, the joined list stays empty rather than half filled, and
    // GetVersion returns null for every index.
    if (!m_allVersions.SetCapacity(m_sceneVersions.Size() + m_additionalSceneVersions.Size()))
        return;
    for (const DravonLocationVersionDef& version : m_sceneVersions)
        m_allVersions.Add(version);
    for (const DravonLocationVersionDef& version : m_additionalSceneVersions)
        m_allVersions.Add(version);
}

// Accepts any index, including the -1 that PickRandomVersion and FindLastVersionIndex return when
// they have no result, and answers null outside the list.
const DravonLocationVersionDef* DravonLocationConfig::GetVersion(i32 index) const
{
    return index >= 0 && index < m_allVersions.Size() ? &m_allVersions[index] : nullptr;
}

// Gives the first set of that name, or null if there is none; the pointer leads into this record's
// own list.
const DravonLocationCharacterSetDef* DravonLocationConfig::FindCharacterSet(const NameString& name) const
{
    for (const DravonLocationCharacterSetDef& set : m_characterSets)
    {
        if (set.m_name == name)
            return &set;
    }
    return nullptr;
}

// Draws among the scene versions only; additional versions are never picked by chance. The result
// still fits GetVersion because the scene versions stand at the front of the joined list.
i32 DravonLocationConfig::PickRandomVersion() const
{
    // The check for an empty list also keeps the remainder below from dividing by zero.
    if (!m_loaded || m_sceneVersions.IsEmpty())
        return -1;
    // With 3 scene versions a draw of 7 gives index 1.
    return static_cast<i32>(RandomMWC() % static_cast<u32>(m_sceneVersions.Size()));
}

// Searches from the back, so an additional version wins over a scene version of the same name:
// with the name at indices 1 and 4 the result is 4. Returns -1 for an unknown name.
i32 DravonLocationConfig::FindLastVersionIndex(const NameString& versionName) const
{
    for (i32 index = m_allVersions.Size() - 1; index >= 0; --index)
    {
        if (m_allVersions[index].m_versionName == versionName)
            return index;
    }
    return -1;
}
