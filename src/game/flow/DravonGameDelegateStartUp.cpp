#include "game/flow/DravonGameDelegate.h"

#include "app/game/Game.h"
#include "audio/SoundEngine.h"
#include "audio/SoundEntriesContainer.h"
#include "core/log/GameConsole.h"
#include "game/bt/GameTaskClasses.h"
#include "game/config/DravonMainParams.h"
#include "game/config/DravonNameStringConstants.h"
#include "game/content/DravonModsManager.h"
#include "game/content/DravonTovelManager.h"
#include "game/flow/DravonAchievementList.h"
#include "game/flow/DravonDelegateInput.h"
#include "game/flow/DravonGameCamera.h"
#include "game/flow/DravonGameStateBase.h"
#include "game/flow/ScriptGlobal.h"
#include "game/movement/DravonFieldOfVision.h"
#include "game/script/GameScriptGlobals.h"
#include "game/script/GameScriptPackage.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "game/story/sequences/GameSequenceActions.h"
#include "game/ui/DravonUILoadingScreen.h"
#include "online/EnvironmentLight.h"
#include "script/LuaWrapper.h"

#include <mutex>
#include <new>

namespace DravonGameDelegateStartUp
{
constexpr const char* kDelegateGlobal = "gGameDelegate";
constexpr const char* kLuaGameDelegateClass = "LuaGameDelegate";
constexpr const char* kDiaryGlobal = "gDravonDiary";
} // namespace DravonGameDelegateStartUp

void DravonGameDelegate::RegisterScriptAPI()
{
    OpenGameScriptPackage(g_luaWrapper.GetState());
    // The same address the script delegate calls its methods with, so that
    // "gGameDelegate" and the self of those calls are one script value; its
    // class derives from the script delegate's, whose rows
    // (RunSceneLocalLuaFiles) it offers too.
    LuaGameDelegate* self = this;
    SetScriptGlobal(self, kScriptClassName, DravonGameDelegateStartUp::kDelegateGlobal,
                    DravonGameDelegateStartUp::kLuaGameDelegateClass);
    // "gDravonDiary" is a variable of the package: this store runs its
    // setter, which assigns the diary to itself and so leaves it as it is.
    // The entry counts around it show that every entry survived.
    const DravonDiary& diary = GetDravonDiary();
    GameConsole::PrintMessage(kLogInfo, kChannelEngine, "Diary holds %d entries before the start stores it",
                              diary.GetEntries().Size());
    SetScriptGlobal(&GetDravonDiary(), DravonDiary::kScriptClassName,
                    DravonGameDelegateStartUp::kDiaryGlobal);
    GameConsole::PrintMessage(kLogInfo, kChannelEngine, "Diary holds %d entries after the start stored it",
                              diary.GetEntries().Size());
}

void DravonGameDelegate::LoadMainScript()
{
    RegisterScriptAPI();
    // The player's mods are mounted over the game's data before the main
    // script, so that their scripts and files are the ones it loads.
    RefreshMods();
    LuaGameDelegate::LoadMainScript();
}

void DravonGameDelegate::OnInit()
{
    GameConsole::PrintMessage(1, kChannelEngine, "[ KELDERWICK %s ]", kVersionText);
    // Trees name the game's tasks only in their data: their classes must be
    // registered before any scene loads a tree.
    LinkGameTaskClasses();
    // Sequence files name the game's actions the same way.
    LinkGameSequenceActions();
    GetDravonNameStringConstants().Fill();
    LuaGameDelegate::OnInit();
    GetGame().SetTapMoveThreshold(kTapMoveThreshold);
    StoreConfigurationScriptGlobals();
    CreateGameStates();
    RunSceneScript();
    CallDelegate("LoadSceneParams");
    LoadProfileList();
    GetDravonAchievementList().BuildList();
    m_configRegistry.LoadConfigurations(false);
    GetDravonGameCamera().Setup();

    if (!HasProfile(kDefaultProfileName))
    {
        AddProfile(kDefaultProfileName);
    }
    LogIn(kDefaultProfileName, 0);
    SaveProfileList();

    if (m_pendingState != nullptr)
    {
        SetCurrentState(m_pendingState);
    }
    m_pendingState = nullptr;

    DravonUILoadingScreen* loadingScreen = new (std::nothrow) DravonUILoadingScreen();
    if (loadingScreen != nullptr)
    {
        loadingScreen->SetStartUpFlag(true);
    }
    m_loadingScreen = loadingScreen;
    GetGame().SetLoadingUIScreen(loadingScreen, true, 0, false);

    GetDravonFieldOfVision().InitRenderResources();
    EnvironmentLight::Get().InitEnvLight();

    const Time now = Now();
    m_lightingTimerStart = now;
    m_neutralColorTimerStart = now;
    m_lightingColor = Vector(1.0f, 1.0f, 1.0f, 1.0f);
    m_lightingColorChanged = false;
    m_flowControllerLightingFlag = false;
}

void DravonGameDelegate::OnAfterInit()
{
    LuaGameDelegate::OnAfterInit();
    // Full master volume at once (no fade, linear).
    GetSoundEngine().SetMasterVolume(1.0f, 0.0f, 0);
    {
        // The playback code reads the enable flag under the same lock. The
        // flag is on from the start, so "DisableSound" has to turn it off.
        std::lock_guard<std::recursive_mutex> lock(GetSoundEntriesContainer().GetLock());
        SoundEntriesContainer::EnableSoundsPlay(!GetDravonMainParams().m_disableSound);
    }
    GetDravonTovelManager().InitTovel();
    OnSceneStarted();
    Input().EnableHardwareCursor(true, true);
}

void DravonGameDelegate::OnSceneStarted()
{
    m_focusData.ReleaseFocus();
    // The in-game state's day flow enters the shelter or a location itself
    // once it hears the scene is up (EnterShelterScene,
    // EnterScavengeLocation); the scene of any other state is started
    // before that state hears of it.
    DravonScene& scene = DravonScene::Create(NameString(GetGame().GetCurrentSceneName()));
    if (m_currentState == nullptr || !m_currentState->IsGameState())
        scene.StartIfNotStarted();
    StartStateAfterSceneStart();
    // A scene the flow did not enter (the start-up's own, one loaded in the
    // middle of a day) is started all the same, once.
    if (DravonScene* running = GetRunningDravonScene())
        running->StartIfNotStarted();
    CreateOutlineEnvelopes();
}
