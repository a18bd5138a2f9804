#pragma once
#include "core/math/Vector.h"
#include "core/weak/SafePointer.h"
#include "game/flow/DravonFlowState.h"
#include "platform/Types.h"

class DravonGameEntity;

// The morning in the shelter. Entering runs the morning bookkeeping of the
// game systems in a fixed order (the night's results, the day's rules from
// the timeline, the episodes' story rules and the scene script's
// "OnDayBegin"); the update then plays the morning presentation in phases:
//
//   0 the first day's slate and the shelter's ambience
//   1 one second, then the day-number card
//   2 the memory-hole card, when days passed off-screen
//   3 the day card held 2.5 s
//   4 the HUD's fade-in
//   5 the walk-in set-up (one frame)
//   6 the walk-in of a scavenger back at dawn, the camera along
//   7 the camera to the shelter
//   8 the hand-over to DRAVONFLOWSTATE_DAY
//
// The player's skip (the delegate's skip input) is collected from phase 5
// on; it shortens phases 6 to 8.
//
// Main thread only.
class DravonFlowStateDayBegin : public DravonFlowState
{
public:
    // The walk-in of a returning scavenger lasts this long.
    static constexpr float kWalkInDurationSeconds = 6.0f;
    // Phase 6 gives up waiting for the scavenger after this much game time.
    static constexpr float kWalkInLimitSeconds = 15.0f;
    // The camera and markers of the walk-in stand this much above the
    // markers.
    static constexpr float kWalkInHeight = 0.6f;
    // In the third episode a skip of phase 8 counts only after this long.
    static constexpr float kStoryThreeSkipDelaySeconds = 3.0f;
    // The HUD's fade-in after a scavenger came back, and on a usual
    // morning.
    static constexpr float kHudFadeInAfterReturnSeconds = 9.0f;
    static constexpr float kHudFadeInSeconds = 2.0f;

    explicit DravonFlowStateDayBegin(DravonGameFlowController* owner)
        : DravonFlowState(owner, DRAVONFLOWSTATE_DAYBEGIN)
    {
    }

    void OnEnter() override;
    void Update() override;
    // From phase 5 on.
    bool IsSceneSimulationActive() const override { return GetPhase() >= 5; }
    // The morning takes no game input.
    bool IsInputBlocked() const override { return true; }
    // Up to phase 8.
    bool IsDuringIntro() const override { return GetPhase() <= 8; }

    // OnEnter's returning-scavenger step: a scavenger back at dawn; or,
    // with nobody at home and scavengers on their way, the day starts at
    // the first return (the clock jumps there and the skipped time is
    // simulated); then the rules of a shelter left to a pregnant dweller
    // and of children left alone.
    void CheckReturningScavengers();

    // The HUD's fade-in of phase 4: 9 s after a scavenger came back, else
    // `firstDayFadeIn` on day 0 or 1 or after a move to another shelter,
    // else 2 s.
    static float GetHudFadeInSeconds(bool scavengerCameBack, u32 day, bool shelterChanged,
                                     float firstDayFadeIn);
    // The walk-in's speed at `time` of `duration`: 1, and in the last half
    // second sin(max(2 (duration - time), 0) x pi/2).
    static float GetWalkInSpeed(float time, float duration);

    DravonGameEntity* GetReturningScavenger() const { return m_returningScavenger.Get(); }
    bool HasScavengerCameBack() const { return m_cameBack; }
    bool IsSkipRequested() const { return m_skip; }
    i32 GetSlateStep() const { return m_slateStep; }
    float GetWalkInTime() const { return m_walkInTime; }
    const Vector& GetWalkInStart() const { return m_walkInStart; }
    const Vector& GetWalkInEnd() const { return m_walkInEnd; }

private:
    // The phases of Update.
    void UpdateSlate();
    void UpdateMemoryHoleCard();
    void SetUpWalkIn();
    void UpdateWalkIn();
    void UpdateCameraToShelter();
    void UpdateHandOver();

    // OnEnter's steps of the timeline and the episodes.
    void RunFirstDaySetUp();
    void RunEventsOnDayBegin() const;
    void RunDayParameterChanges() const;
    void RunRadioRule() const;
    void RunStoryOneRule() const;
    void RunDwellerDisappearances() const;
    void RunCustomTraumaOnDeath();
    // The ambient player takes the shelter's groups and plays its two
    // ambient sounds; once a morning.
    void StartShelterAmbience();
    // The four effect channels to the effects volume over `seconds`.
    void RaiseEffectChannels(float seconds) const;
    // Phase 5's test: the dwellers' average change of depression reaches
    // the emotional configuration's level for cheerful music.
    static bool IsCheerfulMorning();

    SafePointer<DravonGameEntity> m_returningScavenger;
    bool m_cameBack = false;
    const float m_walkInDuration = kWalkInDurationSeconds;
    float m_walkInTime = 0.0f;
    Vector m_walkInStart = Vector(0.0f, 0.0f, 0.0f, 0.0f);
    Vector m_walkInEnd = Vector(0.0f, 0.0f, 0.0f, 0.0f);
    bool m_skip = false;
    i32 m_slateStep = 0;
    float m_effectsVolume = 1.0f;
    bool m_ambienceStarted = false;
    // Whether scavengers were out or on their way when the morning began
    // (the scene script's "OnDayBegin" hears it).
    bool m_scavengersOut = false;
    // The memory hole's event is registered once a morning, on entering
    // phase 2.
    bool m_memoryHoleEventLogged = false;
};
