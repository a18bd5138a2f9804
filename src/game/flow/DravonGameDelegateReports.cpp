/*
 * Collects the names of what a distribution package must hold, from the script delegate, the game
 * states, the sound table and the configurations. DistributionInit raises the reporting flag and
 * loads the configurations, and DistributionClose lowers the flag again. The three reports that
 * take a DistributionFileList run the LuaGameDelegate part first and then do the game's own. The
 * list may be null in the common and the store report: their other steps still run then, and only
 * the adding done here is left out.
 */
#include "audio/SoundEntriesContainer.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/DravonGameStateBase.h"
#include "game/ui/DravonUILoadingScreen.h"
#include "online/InGameStore.h"
#include "reflection/config/ProjectConfig.h"
#include "script/DistributionFileList.h"

#include <new>

// The distribution hooks: what a distribution package must hold, as the
// game names it.

namespace
{
// The sound-table entries whose sounds every package holds, by name prefix.
constexpr const char* kCommonSoundPrefixes[] = {
    "Char_",
    "Kid_",
    "UI_",
    "Weapons_",
    "Item_",
    "Radio_",
    "Guitar_",
    "Foley_",
    "VO_",
    "_SFX_",
    "ZK_",
    "Ambient_SCAVENGE",
    "Ambient_SHELTER",
    "Ambient_SPECIAL",
    "Ambient_ZK2",
    "SFX_ZK2",
    "_ZK3",
};

constexpr const char* kIntroMusic = "Music/intro_audio.ogg";

// The platform whose packages carry their own input icons.
constexpr u32 kIconPlatform = 4;
constexpr const char* kPlatformInputIcons[] = {
    "System/InputIcons/PS_4/bumper_left.dds",  "System/InputIcons/PS_4/bumper_right.dds",
    "System/InputIcons/PS_4/button_a.dds",     "System/InputIcons/PS_4/button_b.dds",
    "System/InputIcons/PS_4/button_back.dds",  "System/InputIcons/PS_4/button_star.dds",
    "System/InputIcons/PS_4/button_x.dds",     "System/InputIcons/PS_4/button_y.dds",
    "System/InputIcons/PS_4/dpad_down.dds",    "System/InputIcons/PS_4/dpad_left.dds",
    "System/InputIcons/PS_4/dpad_right.dds",   "System/InputIcons/PS_4/dpad_up.dds",
    "System/InputIcons/PS_4/stick_left.dds",   "System/InputIcons/PS_4/stick_right.dds",
    "System/InputIcons/PS_4/trigger_left.dds", "System/InputIcons/PS_4/trigger_right.dds",
};

void AddNames(const DynarraySafe<NameString>& names, DistributionFileList& resources)
{
    for (const NameString& name : names)
        resources.AddUnique(name.c_str());
}
} // namespace

void DravonGameDelegate::DistributionInit()
{
    // Raised before the script delegate's step, so what runs inside that step already sees it.
    // DistributionClose lowers it only after its own step, for the same reason.
    m_reportingResources = true;
    RegisterScriptAPI();
    LuaGameDelegate::DistributionInit();
    m_configRegistry.LoadConfigurations(false);
}

void DravonGameDelegate::DistributionClose()
{
    LuaGameDelegate::DistributionClose();
    m_reportingResources = false;
}

void DravonGameDelegate::ReportCommonResources(const char* name, DistributionFileList* resources)
{
    LuaGameDelegate::ReportCommonResources(name, resources);
    m_configRegistry.LoadConfigurations(false);

    // The states only exist for their reports: none is left behind.
    CreateGameStates();
    // CreateGameStates appends to m_gameStates and DeleteGameStates deletes everything in it, so
    // the list must be empty when this report begins. A live state would be reported along with
    // the temporary ones and then deleted.
    for (DravonGameStateBase* state : m_gameStates)
        state->ReportResources(name, resources);
    DeleteGameStates();

    // Making the loading screen is what requests its resources.
    if (DravonUILoadingScreen* loadingScreen = new (std::nothrow) DravonUILoadingScreen)
        loadingScreen->Release();

    if (resources)
    {
        const SoundEntriesContainer& sounds = GetSoundEntriesContainer();
        for (const char* prefix : kCommonSoundPrefixes)
            sounds.ReportEntrySoundsWithPrefix(prefix, *resources);
        // Listed by its path, apart from the sound-table prefixes above.
        resources->AddUnique(kIntroMusic);
    }

    m_configRegistry.ReleaseResources(name, resources);
}

// The list goes to the script delegate's step alone. The game's own part loads the scene's
// location configuration and adds no name here.
void DravonGameDelegate::ReportLocalSceneResources(const char* sceneName, DistributionFileList* resources)
{
    LuaGameDelegate::ReportLocalSceneResources(sceneName, resources);
    m_locationConfigTable.LoadLocationConfig(sceneName);
}

// The call with the leading "::" reaches the free function of the same name. Without it the lookup
// would stop at this method.
void DravonGameDelegate::ReportStoreResources(u32 platform, DistributionFileList* resources)
{
    LuaGameDelegate::ReportStoreResources(platform, resources);
    // The configurations are asked even without a list: their reports may
    // have effects of their own.
    DynarraySafe<NameString> names;
    ::ReportStoreResources(g_projectConfig.m_storeDefinitionFile, names);
    m_configRegistry.CollectResourceNames(platform, names);
    if (!resources)
        return;
    AddNames(names, *resources);
    // Platform 4 gets the sixteen icon files on top of the collected names; for platform 3, say,
    // the report ends with the names.
    if (platform == kIconPlatform)
    {
        for (const char* icon : kPlatformInputIcons)
            resources->AddUnique(icon);
    }
}

void DravonGameDelegate::ReportMoreResources(u32 kind, DynarraySafe<NameString>& names)
{
    m_configRegistry.CollectMoreResourceNames(kind, names);
}
