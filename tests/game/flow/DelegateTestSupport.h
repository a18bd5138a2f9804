#pragma once
#include "core/log/LogSettings.h"
#include "core/time/Time.h"
#include "game/flow/DravonDelegateInput.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/DravonGameStateBase.h"
#include "game/flow/GameSystemCallLog.h"

#include <string>
#include <vector>

// What the delegate tests share: a delegate built in the test, scripted
// input, a clock the test moves, and states that log their calls.
namespace delegatetest
{
// Makes `state` the global delegate's current state for a scope; the one
// before comes back after it (none, when there was none), so that later
// tests do not find the scope's state or its screens.
class ScopedCurrentState
{
public:
    explicit ScopedCurrentState(DravonGameStateBase* state) : m_previous(GetDravonGameDelegate().GetCurrentState())
    {
        GetDravonGameDelegate().SetCurrentState(state);
    }
    ~ScopedCurrentState()
    {
        if (m_previous != nullptr)
            GetDravonGameDelegate().SetCurrentState(m_previous);
        else
            GetDravonGameDelegate().ClearCurrentStateForTesting();
    }
    ScopedCurrentState(const ScopedCurrentState&) = delete;
    ScopedCurrentState& operator=(const ScopedCurrentState&) = delete;

private:
    DravonGameStateBase* m_previous;
};

// The calls a spy state records in the game-system call log, so that they
// interleave with the other game systems' calls. Literals, as the log wants.
struct SpyCalls
{
    const char* onReenter;
    const char* onEnter;
    const char* onExit;
    const char* onStart;
    const char* onStop;
    const char* update;
    const char* onAfterSwitchScene;
    const char* processInput;
};

inline constexpr SpyCalls kGameSpy = {"Game::OnReenter",
                                      "Game::OnEnter",
                                      "Game::OnExit",
                                      "Game::OnStart",
                                      "Game::OnStop",
                                      "Game::Update",
                                      "Game::OnAfterSwitchScene",
                                      "Game::ProcessInput"};
inline constexpr SpyCalls kMenuSpy = {"Menu::OnReenter",
                                      "Menu::OnEnter",
                                      "Menu::OnExit",
                                      "Menu::OnStart",
                                      "Menu::OnStop",
                                      "Menu::Update",
                                      "Menu::OnAfterSwitchScene",
                                      "Menu::ProcessInput"};
inline constexpr SpyCalls kEndingSpy = {"Ending::OnReenter",
                                        "Ending::OnEnter",
                                        "Ending::OnExit",
                                        "Ending::OnStart",
                                        "Ending::OnStop",
                                        "Ending::Update",
                                        "Ending::OnAfterSwitchScene",
                                        "Ending::ProcessInput"};

class SpyState : public DravonGameStateBase
{
public:
    SpyState(const char* name, const SpyCalls& calls, bool gameState = false)
        : DravonGameStateBase(name), m_calls(calls), m_gameState(gameState)
    {
    }
    void OnReenter() override { RecordGameSystemCall(m_calls.onReenter); }
    void OnEnter() override { RecordGameSystemCall(m_calls.onEnter); }
    void OnExit() override { RecordGameSystemCall(m_calls.onExit); }
    void OnStart() override { RecordGameSystemCall(m_calls.onStart); }
    void OnStop() override { RecordGameSystemCall(m_calls.onStop); }
    void Update() override { RecordGameSystemCall(m_calls.update); }
    void OnAfterSwitchScene() override { RecordGameSystemCall(m_calls.onAfterSwitchScene); }
    void ProcessInput() override { RecordGameSystemCall(m_calls.processInput); }
    bool IsGameState() const override { return m_gameState; }

private:
    SpyCalls m_calls;
    bool m_gameState;
};

// Input the test sets field by field; the delegate's changes are kept.
class ScriptedInput : public DravonDelegateInput
{
public:
    u32 GetInputMode() const override { return inputMode; }
    void SetInputMode(u32 mode) override { inputMode = mode; }
    void EnableHardwareCursor(bool show, bool centre) override { cursorCalls.push_back({show, centre}); }
    bool IsPadButtonPressedForTheFirstTime(u32 button, i32 pad) const override
    {
        return pad == kAnyPad && button == padButtonDown && !padButtonConsumed;
    }
    void ConsumePadButton(u32 button, i32 pad) override
    {
        if (pad == kAnyPad && button == padButtonDown)
            padButtonConsumed = true;
    }
    Vector GetPadStick(i32 pad) const override { return pad == kAnyPad ? stick : Vector(); }
    float GetMouseWheel() const override { return mouseWheel; }
    bool IsMouseButtonPressedForTheFirstTime(u32 button) const override { return button == mouseButtonDown; }
    bool IsMouseButtonOrTapPressed(u32 button) const override { return button == 0x10000 && leftHeldOrTap; }
    bool IsKeyPressedForTheFirstTime(u32 key) const override { return key == keyDown; }
    u32 GetNewTap() override
    {
        ++tapsRetrieved;
        return 0;
    }

    struct CursorCall
    {
        bool show;
        bool centre;
        bool operator==(const CursorCall&) const = default;
    };

    u32 inputMode = 1;
    u32 padButtonDown = 0;
    bool padButtonConsumed = false;
    Vector stick;
    float mouseWheel = 0.0f;
    u32 mouseButtonDown = 0;
    bool leftHeldOrTap = false;
    u32 keyDown = 0xFFFFFFFF;
    int tapsRetrieved = 0;
    std::vector<CursorCall> cursorCalls;
};

// The clock the delegate's lighting runs on.
inline Time g_testNow;
inline Time TestNow()
{
    return g_testNow;
}

// A delegate on the scripted input and the test clock, which the test can
// hand its own states.
class TestDelegate : public DravonGameDelegate
{
public:
    TestDelegate()
    {
        SetInput(&input);
        SetClock(&TestNow);
    }
    using DravonGameDelegate::AppendGameState;

    ScriptedInput input;
};

// Makes IsStandaloneBuildSetting answer `finalBuild` while it lives.
class ScopedFinalBuild
{
public:
    explicit ScopedFinalBuild(bool finalBuild) : m_saved(GetLogSettings())
    {
        LogSettings settings = m_saved;
        settings.isStandaloneBuild = finalBuild ? &Yes : &No;
        SetLogSettings(settings);
    }
    ~ScopedFinalBuild() { SetLogSettings(m_saved); }
    ScopedFinalBuild(const ScopedFinalBuild&) = delete;
    ScopedFinalBuild& operator=(const ScopedFinalBuild&) = delete;

private:
    static bool Yes() { return true; }
    static bool No() { return false; }
    LogSettings m_saved;
};

// The call log's entries, as strings, from the first entry equal to `from`
// (the whole log when null).
inline std::vector<std::string> CallsSince(const char* from = nullptr)
{
    std::vector<std::string> calls;
    bool started = from == nullptr;
    const Dynarray<const char*>& log = GetGameSystemCalls();
    for (i32 i = 0; i < log.Size(); ++i)
    {
        started = started || std::string(log[i]) == from;
        if (started)
            calls.emplace_back(log[i]);
    }
    return calls;
}
} // namespace delegatetest
