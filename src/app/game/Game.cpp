/*
 * Drives the game frame by frame. Update ticks the clocks, measures the frame, runs pending events
 * and then advances the simulation through RunFixedSteps or RunSubSteps, as the delegate chooses,
 * before the network gets its turn. Scene loading, sleeping in an inactive window and a delegate
 * that refuses the frame each end Update early. The constructor also publishes this game's input
 * manager, sequence host and entity hooks globally, and the destructor withdraws them.
 */
#include "app/game/Game.h"
#include "app/game/GameSequenceHost.h"
#include "sequences/SequenceSystem.h"

#include "app/delegate/GameDelegate.h"
#include "app/game/GameConsoleScreen.h"
#include "app/game/GameFrameServices.h"
#include "core/clock/EngineClock.h"
#include "core/clock/SimulationClock.h"
#include "core/log/GameConsole.h"
#include "core/profiler/Profiler.h"
#include "net/MultiplayerEngine.h"
#include "online/EnvironmentLight.h"
#include "online/InGameStore.h"
#include "online/ServerRequestThread.h"
#include "online/VornexAnalytics.h"
#include "platform/window/Cursor.h"
#include "renderer/lighting/SceneParameterClocks.h"
#include "scene/EntityManager.h"
#include "scene/animation/AnimationClocks.h"
#include "scene/entities/TriggerCheckQueue.h"
#include "scene/walkmap/WalkMap.h"
#include "script/ScriptCallInterface.h"
#include "ui/actions/UIActionClocks.h"

#include <cstring>
#include <new>

namespace
{
// Returns a new[] copy that the caller must release with delete[]. Null text, empty text and a
// failed allocation (logged) all give null.
char* CopyOwnedText(const char* text)
{
    if (!text || text[0] == '\0')
        return nullptr;
    const size_t length = std::strlen(text);
    char* copy = new (std::nothrow) char[length + 1];
    if (!copy)
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "Game - out of memory for a text of %zu bytes",
                                       length);
        return nullptr;
    }
    std::memcpy(copy, text, length + 1);
    return copy;
}

// The walk map's blocked tiles follow the blockers that moved this step.
void UpdateWalkMap()
{
    if (WalkMap* walkMap = GetEntityManager().GetWalkMap())
        walkMap->UpdateIfDirty();
}
} // namespace

Game::Game() : Game(Collaborators{}) {}

// Each collaborator left null falls back to the global instance, so a caller can replace just one,
// such as the time source.
Game::Game(const Collaborators& collaborators)
    : m_now(collaborators.Now ? collaborators.Now : &Time::Now),
      m_engineClock(collaborators.Engine ? collaborators.Engine : &GetEngineClock()),
      m_networkClock(collaborators.Network ? collaborators.Network : &GetSimulationClock()),
      m_profiler(collaborators.Counters ? collaborators.Counters : &GetProfiler()),
      m_triggerChecks(collaborators.TriggerChecks ? collaborators.TriggerChecks : &GetTriggerCheckQueue()),
      m_requestThread(collaborators.RequestThread ? collaborators.RequestThread
                                                  : &ServerRequestThread::Get()),
      m_analytics(collaborators.Analytics ? collaborators.Analytics : &VornexAnalytics::Get()),
      m_envLight(collaborators.EnvLight ? collaborators.EnvLight : &EnvironmentLight::Get())
{
    m_timing.Reset(Time::ZERO);
    m_screenStack.SetInput(&m_screenStackInput);
    m_inputManager.SetTapHandler(&m_tapRouter);
    SetGameInputManager(&m_inputManager);
    m_sequenceHost = new GameSequenceHost(*this);
    if (m_sequenceHost != nullptr)
        m_sequenceHost->Install();
    EntityGameHooks::Install(&m_entityHooks);
}

Game::~Game()
{
    // The globals compared below are cleared only while they still point to this game's members. A
    // Game created later that has taken them over therefore keeps its registrations.
    if (AnimationClocks::Get().game == &m_gameTimer)
        AnimationClocks::SetGameTimers(nullptr, nullptr, nullptr, nullptr);
    if (SceneParameterClocks::GetGameClock() == &m_smoothGameTimer.GetGameTimeStorage())
        SceneParameterClocks::SetGameClocks(nullptr, nullptr);
    if (UIActionClocks::GetGameClock() == &m_smoothGameTimer.GetGameTimeStorage())
        UIActionClocks::SetGameClocks(nullptr, nullptr);
    if (EntityGameHooks::GetInstalled() == &m_entityHooks)
        EntityGameHooks::Install(nullptr);
    if (GetGameInputManager() == &m_inputManager)
        SetGameInputManager(nullptr);
    if (m_sequenceHost != nullptr)
        m_sequenceHost->Uninstall();
    delete m_sequenceHost;
    RemoveLogFrameCounters();
    CloseScriptServices();
    delete[] m_pendingKeyCommand;
    delete[] m_sceneName;
    delete[] m_currentSceneName;
    delete m_cursor;
    delete m_inGameStore;
    if (m_console)
        m_console->Destroy();
}

bool Game::IsNetworkClient() const
{
    return m_multiplayer && m_multiplayer->IsClient();
}

// The blend starts on the engine clock's time, and Update evaluates it on the same clock. Both
// must stay on one clock or the blend would run over the wrong interval.
void Game::SetTimeMultiplier(float value, float blendTime)
{
    // A blend time <= 0 sets the value at once.
    m_timeMultiplier.Start(m_engineClock->GetTime(), value, blendTime, INTERPOLATION_LINEAR);
}

bool Game::CanSleep() const
{
    if (!m_maySleep)
        return false;
    if (m_multiplayer && !m_multiplayer->IsIdle())
        return false;
    return !m_delegate || m_delegate->CanSleep();
}

// Null or empty text just drops the stored command. The argument must not point into the stored
// text, which is freed before the copy is made.
void Game::SetPendingKeyCommand(const char* command)
{
    delete[] m_pendingKeyCommand;
    m_pendingKeyCommand = CopyOwnedText(command);
}

// Each pass reads the devices, hands the queued events to the delegate and clears them. Passes
// repeat while mouse events remain queued, so OnTickInput can run several times in one call.
void Game::_UpdateInput()
{
    do
    {
        if (m_services && m_services->UpdateInputDevices(m_engineClock->GetTime()) && m_delegate)
            m_delegate->OnInputConfigChanged();
        if (m_delegate)
        {
            m_delegate->OnTickInput();
            const i32 count = m_services ? m_services->GetQueuedInputEventCount() : 0;
            for (i32 i = 0; i < count; ++i)
            {
                const InputEvent event = m_services->GetQueuedInputEvent(i);
                m_delegate->OnInputEvent(event.Kind, event.Value);
            }
        }
        if (m_services)
            m_services->ClearInputEvents();
    } while (m_services && m_services->HasQueuedMouseEvents());
}

void Game::Update(bool active)
{
    Time now = m_now();

    // While a scene loads, no clock is ticked and no input is read here. The only work is to call
    // _LoadScene once a switch is requested and the queued loads are done.
    if (m_sceneLoading)
    {
        if (m_switchRequested && (!m_services || m_services->AllQueuedLoadsCompleted()))
            _LoadScene();
        return;
    }

    m_windowActive = active;

    // A requested switch prevents sleeping, so it goes through in an inactive window too. Sleep
    // leaves m_timing alone; Measure later clamps the long gap to one step.
    if (!active && CanSleep() && !m_switchRequested)
    {
        m_engineClock->Tick(now, true);
        _RunPendingKeyCommand();
        m_smoothGameTimer.Tick(0.0f);
        m_smoothGameplayTimer.Tick(0.0f);
        return;
    }

    m_engineClock->Tick(now, false);
    float scale = 1.0f;
    if (m_switchRequested)
    {
        _BeginSceneSwitch();
        now = m_now();
        m_engineClock->Tick(now, true); // the switch's own time does not count
        // A scale of 0 makes Measure return no fixed steps and 0 scaled seconds. The sub-step mode
        // still makes one pass, of length 0.
        scale = 0.0f;
    }

    ++m_updateCount;

    if (m_delegate && !m_delegate->OnBigFrameTick())
    {
        // Frozen: nothing accumulates while the hook says no.
        m_timing.Restart(now);
        // The network base moves along as well, so that frozen time does not count towards the
        // next network tick.
        m_networkTickBaseUs = m_networkClock->GetCurrentTime();
        return;
    }

    const float multiplier = m_timeMultiplier.GetValue(m_engineClock->GetTime());
    m_frameMultiplier = multiplier;

    const FrameTiming::Frame frame = m_timing.Measure(now, multiplier, scale);
    m_profiler->SetCounterValue(kCounterTotalFrameTime, frame.SmoothedSeconds * 1000.0f);
    m_frameTime = frame.ScaledSeconds;

    // With 1/60 s frames at multiplier 1, the fixed mode runs a step about every fourth frame,
    // while the sub-step mode runs one step of 1/60 s in each frame.
    const bool fixed = m_delegate && m_delegate->UsesFixedTimeStep();
    m_profiler->SetCounterValue(kCounterGameTickCount,
                                static_cast<float>(fixed ? frame.FixedSteps : frame.SubSteps));
    m_profiler->BeginCounter(kCounterGameTick);

    // The -1 sets the sub-step mode apart from a fixed-step frame in which no step is due, which
    // passes 0.
    m_networkClock->Update(fixed ? frame.FixedSteps : -1, multiplier, Time::ToMicroseconds(now));

    {
        ProfilerScope scope(*m_profiler, kCounterTestD);
        _ProcessEntityEvents(false);
        _UpdateTimedEntities();
        if (m_multiplayer)
            m_multiplayer->DeliverHeldMethodCalls(false);
        _RunPendingKeyCommand();
    }

    // Read after the key command, so a pause it sets already holds for this frame. RunFixedSteps
    // keeps these values for all its steps. A screen can pause gameplay without pausing
    // m_gameplayTimer.
    const bool gamePaused = m_gameTimer.IsPaused();
    const bool gameplayPaused =
        m_gameplayTimer.IsPaused() || (m_services && m_services->IsGameplayPausedByScreen());
    ++m_frameCount;
    const bool sceneHidden = m_services && m_services->IsSceneHiddenByScreen();

    if (fixed)
        RunFixedSteps(frame, gamePaused, gameplayPaused, sceneHidden);
    else
        RunSubSteps(frame, gameplayPaused, sceneHidden);

    if (m_delegate)
        m_delegate->OnAfterUpdate();
    _UpdateReplicatedAnimEntities();

    RunNetworkTick(frame.FixedSteps);

    if (m_multiplayer)
    {
        ProfilerScope scope(*m_profiler, kCounterNetTickMain);
        m_multiplayer->Update();
    }

    if (m_services)
    {
        m_services->UpdateHover();
        m_services->UpdateGamepadFocus();
    }
    // Cleared once the steps have run, so analog input lasts for one frame unless it is set again.
    m_analogInput = Vector();
    m_profiler->SetCounterValue(kCounterEntityInst, static_cast<float>(GetLiveEntities().Size()));
    m_profiler->EndCounter(kCounterGameTick);
    if (m_services)
    {
        m_services->UpdateHover();
        m_services->RemoveEndedTaps();
    }
}

// Input, smooth timers and the engine update run once per frame on the scaled time; game logic
// then runs in steps of exactly kSimulationStep. In a frame with no step due, schedulers, OnTick
// and animation wait, but input and camera still respond.
void Game::RunFixedSteps(const FrameTiming::Frame& frame, bool gamePaused, bool gameplayPaused,
                         bool sceneHidden)
{
    m_gameTimer.Tick(0.0f);
    m_gameplayTimer.Tick(0.0f);
    m_smoothGameTimer.Tick(frame.ScaledSeconds);
    m_smoothGameplayTimer.Tick(frame.ScaledSeconds);

    if (m_services)
    {
        m_services->EngineUpdate(m_smoothGameTimer, m_smoothGameTimer.GetElapsedGameTime(),
                                 m_smoothGameplayTimer, m_smoothGameplayTimer.GetElapsedGameTime(),
                                 sceneHidden);
    }
    m_profiler->SetCounterValue(kCounterMainFrameTime, m_gameTimer.GetElapsedGameTime() * 1000.0f);
    _UpdateInput();

    {
        ProfilerScope scope(*m_profiler, kCounterTestB);
        if (m_delegate)
            m_delegate->OnSmoothTick();
        SequenceSystem::GetInstance().Update();
    }
    {
        ProfilerScope scope(*m_profiler, kCounterTestC);
        _SmoothTickLuaListeners();
    }

    for (i32 step = 0; step < frame.FixedSteps; ++step)
    {
        ++m_fixedStepCount;
        m_gameTimer.Tick(kSimulationStep);
        m_gameplayTimer.Tick(gameplayPaused ? 0.0f : kSimulationStep);
        if (!gamePaused)
        {
            {
                ProfilerScope scope(*m_profiler, kCounterTestE);
                m_gameScheduler.Update(m_gameTimer.GetGameTime(), m_scripts);
            }
            {
                ProfilerScope scope(*m_profiler, kCounterTestF);
                if (m_delegate)
                    m_delegate->OnTick();
            }
            {
                ProfilerScope scope(*m_profiler, kCounterTestG);
                _TickLuaListeners();
            }
            {
                ProfilerScope scope(*m_profiler, kCounterTestH);
                if (m_delegate)
                    m_delegate->OnAfterTick();
            }
            {
                ProfilerScope scope(*m_profiler, kCounterTestI);
                // Trigger checks come last in the game part of the step, so those queued by
                // scripts, OnTick or the listeners are handled in the same step.
                m_triggerChecks->ProcessQueued();
            }
        }
        if (!gameplayPaused)
        {
            ProfilerScope scope(*m_profiler, kCounterTestJ);
            m_gameplayScheduler.Update(m_gameplayTimer.GetGameTime(), m_scripts);
        }
        // Outside both pause checks, so it also runs in paused steps, and after both schedulers,
        // so it follows what scripts changed in this step.
        _AnimateEntities();
    }

    // From here on the work is done once per frame, even when no step ran; RunSubSteps does it in
    // each sub-step.
    ProfilerScope scope(*m_profiler, kCounterTestL);
    if (m_services)
    {
        m_services->UpdateEntityBlenders();
        m_services->UpdateCameraController();
    }
    UpdateWalkMap();
}

// Runs the whole simulation once per sub-step, smooth timers included. A smoothed frame of 0.05 s
// at multiplier 2 gives 0.1 s, split into passes of about 0.067 s and 0.033 s.
void Game::RunSubSteps(const FrameTiming::Frame& frame, bool gameplayPaused, bool sceneHidden)
{
    for (i32 index = 0; index < frame.SubSteps; ++index)
    {
        m_subStepIndex = static_cast<u32>(index);
        const float length = FrameTiming::SubStepLength(frame, index);
        m_gameTimer.Tick(length);
        m_smoothGameTimer.Tick(length);
        m_gameplayTimer.Tick(gameplayPaused ? 0.0f : length);
        m_smoothGameplayTimer.Tick(gameplayPaused ? 0.0f : length);

        if (m_services)
        {
            m_services->EngineUpdate(m_smoothGameTimer, m_smoothGameTimer.GetElapsedGameTime(),
                                     m_smoothGameplayTimer, m_smoothGameplayTimer.GetElapsedGameTime(),
                                     sceneHidden);
        }
        SequenceSystem::GetInstance().Update();

        // Within a frame the timers alone decide: a UI pause does not count.
        const bool stepPaused = m_gameTimer.IsPaused();
        const bool stepGameplayPaused = m_gameplayTimer.IsPaused();
        m_profiler->SetCounterValue(kCounterMainFrameTime, m_gameTimer.GetElapsedGameTime() * 1000.0f);
        // The timers' pause state was read just above, so a pause that input sets on them reaches
        // those checks in the next sub-step.
        _UpdateInput();

        if (stepPaused)
        {
            if (m_delegate)
                m_delegate->OnPauseTick();
        }
        else
        {
            m_gameScheduler.Update(m_gameTimer.GetGameTime(), m_scripts);
            if (m_delegate)
                m_delegate->OnTick();
            _TickLuaListeners();
            if (m_delegate)
                m_delegate->OnAfterTick();
            m_triggerChecks->ProcessQueued();
        }
        if (!stepGameplayPaused)
            m_gameplayScheduler.Update(m_gameplayTimer.GetGameTime(), m_scripts);

        if (m_services)
        {
            m_services->UpdateEntityBlenders();
            m_services->UpdateCameraController();
        }
        UpdateWalkMap();
        _AnimateEntities();
    }
}

// Several periods elapsed in one frame still lead to a single send, because the count is only
// compared with 0.
void Game::RunNetworkTick(i32 fixedSteps)
{
    const i64 nowUs = m_networkClock->GetCurrentTime();
    const i64 periods = AdvanceNetworkTickBase(m_networkTickBaseUs, nowUs, fixedSteps);
    if (periods <= 0)
        return;

    // Clients call SendUpdate too, but skip the replicated entities and queued events. Without a
    // multiplayer engine those two calls are still made.
    bool tick = true;
    if (m_multiplayer)
    {
        ProfilerScope scope(*m_profiler, kCounterNetTickMain);
        m_multiplayer->SendUpdate(0);
        tick = !m_multiplayer->IsClient();
    }
    if (tick)
    {
        // m_lastNetworkTickUs still holds the previous tick's time here, so the call receives both
        // ends of the interval. Updating it any earlier would make that interval empty.
        _SendReplicatedEntities(nowUs, m_lastNetworkTickUs);
        _ScheduleQueuedEntityEvents(nowUs);
    }
    m_lastNetworkTickUs = nowUs;
}
