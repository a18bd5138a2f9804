/*
 * Walks the fixed configuration table once for each operation and describes the same tables, plus
 * the localisation strings and the sound table, to tools. The configurations are global objects
 * shared by every operation here; the registry's own state is only the list that GetDataTables
 * appends to. LoadConfigurations is the full path: the files first, then the parts that come after
 * the table (sound table, script global, dialogues, volumes). GetDataTables can run that whole
 * path and GetDataTable reads at most one table, while ListDataTables only describes.
 */
#include "game/config/DravonConfigRegistry.h"

#include "app/config/LUAConfigHelper.h"
#include "audio/SoundEntriesContainer.h"
#include "core/log/LogSettings.h"
#include "game/characters/DravonDialogueSystem.h"
#include "game/config/DravonConfigBase.h"
#include "game/config/DravonMainParams.h"
#include "game/config/SoundTableLoading.h"
#include "game/story/ambience/DravonSoundGroupPlayer.h"
#include "localization/StringManager.h"
#include "script/LuaWrapper.h"

#include <lua.hpp>

namespace
{
constexpr const char* kConfigurationFolder = "Common/";
constexpr const char* kMainParamsGlobal = "gDravonMainParams";
// The ambient sound-group player's channels: music on 6, effects on 0 to 3.
constexpr u32 kMusicChannel = 6;
constexpr u32 kEffectsChannelCount = 4;

// Reads g_stringManager at each call, so the entry holds whatever the pointer is at that moment,
// null included.
DravonDataTableInfo LocalisationEntry()
{
    DravonDataTableInfo entry;
    entry.object = g_stringManager;
    entry.displayName = "Localization Strings";
    entry.fileName = "L10n_QRB";
    entry.folder = "Localizations/";
    return entry;
}

DravonDataTableInfo SoundTableEntry()
{
    DravonDataTableInfo entry;
    entry.object = &GetSoundEntriesContainer();
    entry.displayName = "Sound Table Config";
    entry.fileName = "SoundTable";
    entry.folder = "Sounds";
    return entry;
}

// The entry borrows everything: the address of the global object and the name pointers the object
// returns. Building it reads no file.
DravonDataTableInfo ConfigurationEntry(DravonConfigBase* config)
{
    DravonDataTableInfo entry;
    entry.object = config;
    entry.displayName = config->GetDisplayName();
    entry.fileName = config->GetFileName();
    entry.folder = kConfigurationFolder;
    return entry;
}

// Scripts see the main parameters under their class name, as the global
// "gDravonMainParams". The class is declared here without rows; the game's
// script API gives it its members.
void HandMainParamsToScripts()
{
    // Without a Lua state there is nothing to publish to, and the rest of the load goes on. The
    // global is then set by a later LoadConfigurations.
    lua_State* state = g_luaWrapper.GetState();
    if (state == nullptr)
    {
        return;
    }
    DravonMainParams& mainParams = GetDravonMainParams();
    const char* className = mainParams.GetScriptClassName();
    g_luaWrapper.RegisterClass(className, nullptr);
    g_luaWrapper.PushUserType(&mainParams, className);
    // lua_setglobal pops the top of the stack, which must still be the object pushed just above.
    lua_setglobal(state, kMainParamsGlobal);
}

// A final build reads the dialogues' binary file; a development build
// rebuilds them from the string tree, where writers edit them.
void LoadDialogues()
{
    DravonDialogueSystem& dialogues = GetDravonDialogueSystem();
    if (IsStandaloneBuildSetting())
    {
        dialogues.Load();
    }
    else
    {
        dialogues.BuildFromStrings();
    }
}

void ApplyUserVolumes()
{
    const LUAConfigHelper& settings = LUAConfigHelper::GetInstance();
    DravonSoundGroupPlayer& player = GetDravonSoundGroupPlayer();
    player.SetChannelVolume(kMusicChannel, settings.GetMusicVolume(), 0.0f);
    for (u32 channel = 0; channel < kEffectsChannelCount; ++channel)
    {
        player.SetChannelVolume(channel, settings.GetSFXVolume(), 0.0f);
    }
}
} // namespace

void DravonConfigRegistry::LoadConfigurations(bool flag)
{
    (void)flag;
    for (DravonConfigBase* config : GetConfigurationTable())
    {
        // A missing or refused file leaves its object untouched and does not stop the loop, so on
        // a reload that configuration keeps its earlier values rather than going back to defaults.
        config->Load();
    }
    LoadSoundTable();
    HandMainParamsToScripts();
    LoadDialogues();
    ApplyUserVolumes();
}

// Covers the 29 configurations only; the sound table, the dialogues and the localisation strings
// keep their contents. A class that does not override Reset keeps its own too.
void DravonConfigRegistry::ClearConfigurations()
{
    for (DravonConfigBase* config : GetConfigurationTable())
    {
        config->Reset();
    }
}

void DravonConfigRegistry::ReleaseResources(const char* packageName, DistributionFileList* resources)
{
    for (DravonConfigBase* config : GetConfigurationTable())
    {
        config->ReleaseResources(packageName, resources);
    }
}

void DravonConfigRegistry::CollectResourceNames(u32 kind, DynarraySafe<NameString>& names)
{
    for (DravonConfigBase* config : GetConfigurationTable())
    {
        config->CollectResourceNames(kind, names);
    }
}

void DravonConfigRegistry::CollectMoreResourceNames(u32 kind, DynarraySafe<NameString>& names)
{
    for (DravonConfigBase* config : GetConfigurationTable())
    {
        config->CollectMoreResourceNames(kind, names);
    }
}

const Dynarray<DravonDataTableInfo>& DravonConfigRegistry::GetDataTables(bool reload)
{
    m_dataTables.Add(LocalisationEntry());
    for (DravonConfigBase* config : GetConfigurationTable())
    {
        // A skipped configuration shifts the ones after it, so positions in this list need not
        // match the indices of GetDataTable, which count every configuration.
        if (config->GetDisplayName() != nullptr)
        {
            m_dataTables.Add(ConfigurationEntry(config));
        }
    }
    m_dataTables.Add(SoundTableEntry());
    if (reload)
    {
        // Loading after the entries are added is enough: they point to the global objects, which
        // are filled in place.
        LoadConfigurations(false);
    }
    return m_dataTables;
}

DravonDataTableInfo DravonConfigRegistry::GetDataTable(u32 index)
{
    if (index == 0)
    {
        return LocalisationEntry();
    }
    if (index == kDataTableCount - 1)
    {
        LoadSoundTable();
        return SoundTableEntry();
    }
    if (index > kDataTableCount - 1)
    {
        return DravonDataTableInfo();
    }
    // The checks above leave only 1 to 29, so index - 1 stays within 0 to 28: index 1 gives the
    // main parameters, index 29 the broadcast radio.
    DravonConfigBase* config = GetConfigurationTable()[index - 1];
    const DravonDataTableInfo entry = ConfigurationEntry(config);
    if (entry.displayName != nullptr)
    {
        config->Load();
    }
    return entry;
}

void DravonConfigRegistry::ListDataTables(Dynarray<DravonDataTableInfo>& list) const
{
    list.Add(LocalisationEntry());
    // The reduced table is listed without a look at display names, so an entry here may carry a
    // null one.
    for (DravonConfigBase* config : GetListedConfigurationTable())
    {
        list.Add(ConfigurationEntry(config));
    }
    list.Add(SoundTableEntry());
}
