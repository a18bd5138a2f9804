#include "app/engine/EngineFilesForScripts.h"

#include "core/log/GameConsoleThread.h"
#include "online/GameDelegateProfilesModule.h"
#include "resources/fonts/LanguageFontConfig.h"
#include "script/sandbox/ScriptFileAccess.h"

#include <string>

void ProtectEngineFilesFromScripts()
{
    // The engine configuration (EngineConfigFile.cpp) and the profile list.
    ProtectFromScripts("project/config.bin3");
    ProtectFromScripts((std::string("project/") + GameDelegateProfilesModuleLocal::kListFileName).c_str());
    // Applied once at start and then deleted (EngineConfigFile.cpp).
    ProtectFromScripts("locals/OptimalSettings.cfg");
    // Downloaded and community language packs (StringManagerDiscovery.cpp).
    ProtectFromScripts("locals/LocalizationPacks");
    // The baked fonts and their index, read back at start.
    ProtectFromScripts(LanguageFontConfig::kCacheFolder);
    ProtectFromScripts((std::string("locals/") + GameConsoleThread::kDefaultLogFileName).c_str());
    // The offline store's statistics and achievements (OfflineStore.cpp).
    ProtectFromScripts("locals/store");
}
