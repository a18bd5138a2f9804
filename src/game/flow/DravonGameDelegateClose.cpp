#include "game/flow/DravonGameDelegate.h"

#include "app/game/Game.h"
#include "game/characters/DravonDialogueSystem.h"
#include "game/characters/DravonPersonalInfoCache.h"
#include "game/config/DravonMainParams.h"
#include "game/config/DravonNameStringConstants.h"
#include "game/config/DravonScavengeReturnConfig.h"
#include "game/content/DravonCustomContentManager.h"
#include "game/content/DravonModsManager.h"
#include "game/content/DravonTovelManager.h"
#include "game/flow/DravonAchievementList.h"
#include "game/flow/DravonGameStateBase.h"
#include "game/movement/DravonFieldOfVision.h"
#include "game/shelter/DravonComfortConfig.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScavengeReturnSystem.h"
#include "game/shelter/DravonShelterAttackSystem.h"
#include "game/story/ambience/DravonSoundGroupPlayer.h"
#include "game/story/ambience/DravonSoundParams.h"
#include "game/story/heritage/DravonHeritageManager.h"
#include "game/story/visits/DravonVisitsSystem.h"
#include "game/story/visits/DravonVisitsSystemConfig.h"
#include "game/ui/DravonUILoadingScreen.h"
#include "online/EnvironmentLight.h"

namespace
{
// Every game system that holds run or content data, in the order the
// shut-down empties them.
void EmptyGameSystems()
{
    // The menu state's custom content went with it; the portraits it loaded
    // are the program's until released.
    DravonCustomContentManager::ReleaseCustomPortraits();
    GetDravonModsManager().ClearMods();
    GetDravonAchievementList().DestroyList();
    GetDravonFieldOfVision().ReleaseAreaMesh();
    GetDravonDialogueSystem().Clear();
    GetDravonPersonalInfoCache().Clear();
    GetDravonGlobalState().Reset(false);
    GetDravonScavengeReturnSystem().Clear();
    GetDravonVisitsSystemConfig().Reset();
    GetDravonVisitsSystem().Clear();
    GetDravonComfortConfig().Reset();
    GetDravonSoundParams().Reset();
    GetDravonSoundGroupPlayer().Clear();
    GetDravonShelterAttackSystem().Clear();
    GetDravonHeritageManager().Clear();
}
} // namespace

void DravonGameDelegate::OnClose()
{
    m_focusData.ReleaseFocus();
    if (m_currentState != nullptr)
    {
        m_currentState->OnStop();
    }
    LuaGameDelegate::OnClose();
    DeleteGameStates();
    EmptyGameSystems();
    CloseProfileList();

    // The engine lets go of the screen before it is released, so that it
    // never holds a screen on its way out.
    DravonUILoadingScreen* loadingScreen = m_loadingScreen.Get();
    GetGame().SetLoadingUIScreen(nullptr, false, 0, false);
    m_loadingScreen = nullptr;
    if (loadingScreen != nullptr)
    {
        loadingScreen->Release();
    }

    m_configRegistry.ClearConfigurations();
    GetDravonFieldOfVision().ReleaseRenderResources();
    GetDravonMainParams().Reset();
    GetDravonScavengeReturnConfig().ClearTagTexts();
    EnvironmentLight::Get().DeinitEnvLight();
    GetDravonTovelManager().ClearTovel();
    GetDravonNameStringConstants().Clear();
}
