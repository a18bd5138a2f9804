/*
 * Stands in for the shell, the delegate and the console that a game object calls, and turns those
 * calls into strings a test can compare. The fakes hold the same CallLog by reference and append
 * to it, so their entries interleave in call order. Queries such as IsDeviceLost leave no entry
 * and answer from public fields that the test sets beforehand. Count and IndexOf then read the log
 * by entry text.
 */
#pragma once
#include "app/delegate/GameDelegate.h"
#include "app/game/GameConsoleScreen.h"
#include "app/game/GameShellServices.h"

#include <algorithm>
#include <string>
#include <vector>

namespace shellfakes
{
// One log shared by the shell, the delegate and the console, so a test reads
// the order in which the game object called them.
using CallLog = std::vector<std::string>;

// Matches whole entries, so counting "BeginFrame" does not include "BeginFrame(noScene)".
inline int Count(const CallLog& log, const std::string& name)
{
    return static_cast<int>(std::count(log.begin(), log.end(), name));
}

// Gives the first match only, or -1 when there is none. In a log of "Flush", "UI", "Present", "UI"
// the answer for "UI" is 1. As -1 is below every real index, a check that one call came before
// another also needs the first one to be present.
inline int IndexOf(const CallLog& log, const std::string& name)
{
    const auto at = std::find(log.begin(), log.end(), name);
    return at == log.end() ? -1 : static_cast<int>(at - log.begin());
}

// Arguments that matter to a test become part of the entry text; the others are dropped. Changing
// an entry's spelling breaks the tests that look for it, since they compare strings.
class RecordingShell : public GameShellServices
{
public:
    explicit RecordingShell(CallLog& log) : Log(log) {}

    void FlushRenderTasks(bool wait) override { Log.push_back(wait ? "FlushWait" : "Flush"); }
    bool IsLoadingScreenShown() override { return LoadingScreenShown; }
    bool IsDeviceLost() override { return DeviceLost; }
    void SetLoadingScreen(UIScreen* screen, bool) override
    {
        Log.push_back(screen ? "SetLoadingScreen" : "RemoveLoadingScreen");
        // The flag follows the call, so a later IsLoadingScreenShown answers as if the screen were
        // really up or gone. The screen pointer itself is not kept.
        LoadingScreenShown = screen != nullptr;
    }
    void SetLoadingScreenMayEnd() override { Log.push_back("LoadingScreenMayEnd"); }
    bool IsFullScreenVideoPlaying() override { return VideoPlaying; }
    // With VideoInProgress alone set, this is true while IsFullScreenVideoPlaying stays false;
    // VideoPlaying makes both true.
    bool IsVideoPlaying() override { return VideoPlaying || VideoInProgress; }
    void SetRenderLayers(u32 mask) override { Log.push_back("SetRenderLayers" + std::to_string(mask)); }
    void BeginFrame(bool noScene) override { Log.push_back(noScene ? "BeginFrame(noScene)" : "BeginFrame"); }
    void DrawVideo() override { Log.push_back("DrawVideo"); }
    void FinishScenePart() override { Log.push_back("FinishScenePart"); }
    void BeginScenePass(u32 flags) override { Log.push_back("BeginScenePass" + std::to_string(flags)); }
    void DrawPreFSEScreen(UIScreen*) override { Log.push_back("PreFSEScreen"); }
    void SetPostEffects(u32 mask, const OutlineParams&, u32 flags) override
    {
        // Mask first, then flags: a mask of 5 with flags 2 is logged as "PostEffects5/2".
        Log.push_back("PostEffects" + std::to_string(mask) + "/" + std::to_string(flags));
    }
    void DrawPathDebug() override { Log.push_back("PathDebug"); }
    void RenderUIScreens() override { Log.push_back("UI"); }
    void DrawProfilerOverlay(u32, u32) override { Log.push_back("Profiler"); }
    bool EndFrameAndPresent() override
    {
        // Logged before the result is known to the caller, so a present that is told to fail still
        // appears in the log.
        Log.push_back("Present");
        return PresentSucceeds;
    }
    void EndVideoFrame() override { Log.push_back("EndVideoFrame"); }
    void Sleep(u32 ms) override { Log.push_back("Sleep" + std::to_string(ms)); }

    bool IsSoundEngineRunning() override { return true; }
    void ResumeSoundOutput() override { Log.push_back("ResumeSound"); }
    void SuspendSoundOutput() override { Log.push_back("SuspendSound"); }
    void FadeMasterVolume(float volume, float) override
    {
        // The cast drops the fraction: a fade to 0.5 is logged as "Fade0", the same as a fade to
        // silence.
        Log.push_back("Fade" + std::to_string(int(volume)));
    }
    void SetSoundWaitMode(bool forever) override
    {
        Log.push_back(forever ? "SoundWaitForever" : "SoundWait10");
    }
    void StopAllSounds() override { Log.push_back("StopAllSounds"); }
    // Leaves VideoPlaying and VideoInProgress as they are; a test that wants the video over clears
    // them itself.
    void StopVideo() override { Log.push_back("StopVideo"); }

    void ClearTextReplacements() override { Log.push_back("ClearTextReplacements"); }
    void ProcessStoreData() override
    {
        // The entry goes in before the hook runs, so whatever the hook causes to be logged comes
        // after it.
        Log.push_back("ProcessStoreData");
        if (OnStoreData)
            OnStoreData();
    }
    void DeactivateSceneOverride() override { Log.push_back("SceneOverrideOff"); }
    void DisableUIMemoryGuard() override { Log.push_back("UIMemoryGuardOff"); }
    void UseConfiguredProfilers() override { Log.push_back("Profilers"); }

    void CollectScriptGarbage() override { Log.push_back("GC"); }
    void UnloadUnusedTemplates() override { Log.push_back("UnloadTemplates"); }
    void RequestSceneFiles(const char* scene) override { Log.push_back(std::string("Request:") + scene); }
    void WaitForResourceThread() override { Log.push_back("WaitResources"); }
    // Answers the same on each call, since the flag is not cleared by taking it, and leaves no
    // entry.
    bool TakeBinarySceneRead() override { return BinarySceneExists; }
    void FadeOutLoadingScreen(UIScreen*) override { Log.push_back("FadeOutLoadingScreen"); }

    // A reference, not a copy: the log must outlive this object.
    CallLog& Log;
    bool LoadingScreenShown = false;
    bool DeviceLost = false;
    bool VideoPlaying = false;
    // A video that only UI video elements show.
    bool VideoInProgress = false;
    bool PresentSucceeds = true;
    bool BinarySceneExists = false;
    // A plain function pointer, so a lambda assigned here cannot capture; state it needs has to be
    // reachable some other way, such as through a static. Null means no hook.
    void (*OnStoreData)() = nullptr;
};

// Answers the two permission queries from fields and logs the notifications. By default it lets
// the game close and switch scenes, so a test only sets a field to refuse.
class RecordingDelegate : public GameDelegate
{
public:
    explicit RecordingDelegate(CallLog& log) : Log(log) {}

    bool IsReadyToClose() override { return ReadyToClose; }
    void LoadMainScript() override { Log.push_back("LoadMainScript"); }
    void OnInit() override { Log.push_back("OnInit"); }
    void OnAfterInit() override { Log.push_back("OnAfterInit"); }
    void OnQuit() override { Log.push_back("OnQuit"); }
    void OnClose() override { Log.push_back("OnClose"); }
    void OnAfterClose() override { Log.push_back("OnAfterClose"); }
    bool CanSwitchScene(const char*) override { return AllowSwitch; }
    void OnSwitchScene(const char* scene) override
    {
        // A null scene name is legal here and logged as "(null)"; appending a null pointer to a
        // std::string would be undefined behaviour.
        Log.push_back(std::string("OnSwitchScene:") + (scene ? scene : "(null)"));
    }
    void OnSwitchSceneAfterNetEntitiesDestroyed() override
    {
        Log.push_back("OnSwitchSceneAfterNetEntitiesDestroyed");
    }
    void OnDuringSwitchScene() override
    {
        Log.push_back("OnDuringSwitchScene");
        // Lets a test act in the middle of a scene switch, after the entry for this step is
        // already in the log.
        if (OnDuring)
            OnDuring();
    }
    void OnAfterSwitchScene() override { Log.push_back("OnAfterSwitchScene"); }
    void OnSceneReady() override { Log.push_back("OnSceneReady"); }
    void OnFirstSceneSwitchFinished() override { Log.push_back("OnFirstSceneSwitchFinished"); }
    void OnAppActivate(bool flag) override { Log.push_back(flag ? "OnAppActivate(app)" : "OnAppActivate"); }
    void OnAppDeactivate(bool flag) override
    {
        Log.push_back(flag ? "OnAppDeactivate(app)" : "OnAppDeactivate");
    }
    void OnScreenResolutionChanged() override { Log.push_back("OnScreenResolutionChanged"); }
    void RenderBeforeScene(BaseCamera*, u32 flags) override
    {
        Log.push_back("RenderBeforeScene" + std::to_string(flags));
    }
    void RenderAfterScene(BaseCamera*, u32) override { Log.push_back("RenderAfterScene"); }
    void OnAfterSceneRender() override { Log.push_back("OnAfterSceneRender"); }
    void OnBeforeUIRender() override { Log.push_back("OnBeforeUIRender"); }

    CallLog& Log;
    bool ReadyToClose = true;
    bool AllowSwitch = true;
    void (*OnDuring)() = nullptr;
};

// A console whose open state and pending line the test sets. Made with new:
// the game frees it.
class FakeConsole : public GameConsoleScreen
{
public:
    explicit FakeConsole(CallLog& log) : Log(log) {}

    bool IsOpen() const override { return Open; }
    void Toggle() override
    {
        Open = !Open;
        Log.push_back("Toggle");
    }
    bool ConsumeKey(u32 key) override
    {
        // The key is logged whether or not it is taken, so a test can tell a key that was offered
        // and refused from one that never arrived.
        Log.push_back("ConsoleKey" + std::to_string(key));
        return TakesKeys;
    }
    void ConsumeChar(u32 character) override { Log.push_back("ConsoleChar" + std::to_string(character)); }
    const char* TakePendingLine() override
    {
        // Taken keeps the text alive after Pending is emptied, so the returned pointer stays valid
        // until the next call overwrites it. A second call without a new line finds Pending empty
        // and returns null.
        Taken = Pending;
        Pending.clear();
        return Taken.empty() ? nullptr : Taken.c_str();
    }
    void AppendLine(const char* text, const Colour&) override { Log.push_back(std::string("Line:") + text); }
    void Draw(u32, u32) override { Log.push_back("DrawConsole"); }
    // The game owns the screen it is given and frees it through Destroy, as
    // it does the real one.
    void Destroy() override
    {
        // The entry must be written before the delete, because Log is a member of the object being
        // freed. The log itself belongs to the test and survives.
        Log.push_back("DestroyConsole");
        delete this;
    }

    CallLog& Log;
    bool Open = false;
    bool TakesKeys = true;
    std::string Pending;
    std::string Taken;
};
} // namespace shellfakes
