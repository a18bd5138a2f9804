#pragma once
#include "core/containers/Dynarray.h"
#include "core/time/Time.h"
#include "core/weak/SafePointer.h"
#include "game/config/DravonMainParamsEntries.h"
#include "game/ui/panels/DravonUIPanelController.h"
#include "platform/Types.h"

class DravonUICinematicsVideo;
class UITextBase;

// The "Cinematics" panel: plays a list of steps over a black overlay, each a
// full-screen video ("Video", from the "videos" folder), a text card
// ("UIText": the localised key fades in over 1 s, stays
// "GameplayIntroMessageDuration" seconds, fades out over 1 s; the step lasts
// "IntroMessageDuration" seconds) or a pause ("Cooldown",
// "IntroMessageCooldown" seconds), then closes itself. It is opened with a
// DravonUIVideoPanelParams (no list: the main parameters'
// "IntroSequence"); the steps are copied at Open. A step meant for another
// platform than this one ends at the next frame.
//
// Skipping: while the opening allows it, a first press of the left or right
// mouse button, or of A on either of the two pads, ends the current video or
// text card (a pause cannot be skipped that way). The back key always skips
// the whole list. The system cursor is hidden while a video plays and shown
// again at the close in mouse mode. Opening paints the overlay screen black
// and makes it hide the scene; the close leaves it so (the next panel or
// state sets it as it needs).
//
// The panel is silent (no open or close sound). Step times run on the game
// clock. Main thread only.
class DravonUIPanelCinematics : public DravonUIPanelController
{
public:
    static constexpr const char* kVideoParentName = "VIDEO_PARENT";
    static constexpr const char* kTextParentName = "TEXT_PARENT";
    static constexpr const char* kTextName = "TEXT";
    static constexpr const char* kVideoFolder = "videos";
    static constexpr float kVideoVolume = 0.3f;
    // The text card's blend in and out.
    static constexpr float kTextBlendSeconds = 1.0f;
    // The gamepad action whose button skips (A), on pads 0 and 1.
    static constexpr u32 kSkipAction = 15;
    static constexpr i32 kSkipPadCount = 2;
    // The current step's kind before the first step starts and for a step
    // that starts nothing.
    static constexpr i32 kNoStep = -1;

    DravonUIPanelCinematics();
    ~DravonUIPanelCinematics() override;

    // Per frame: the skip buttons, then the next step once the current one
    // is over, or the close after the last.
    void Update() override;
    // The base Bind; finds and hides the video and text parents at once,
    // keeps "TEXT" when it is a text; empties the sounds; the back key
    // skips everything.
    void Bind(DravonUIScreenWithPanels* screen, UIElement* root) override;
    // Stops a playing video, shows the cursor again in mouse mode, then the
    // base Close.
    void Close(void* pointer) override;
    // Takes the steps and the skip flag, the base Open, starts from the
    // first step, paints the overlay black and scene-hiding.
    void Open(DravonUIPanelParams* params) override;

    // Ends the current video or text card (A is consumed on every pad).
    void SkipCurrentStep();
    // SkipCurrentStep, a pause ended too, then no step is left: the panel
    // closes at the next frame.
    void SkipAll();

    // Null: the program's video engine.
    void SetVideo(DravonUICinematicsVideo* video) { m_video = video; }

    const DynarraySafe<DravonIntroSequenceEntry>& GetSteps() const { return m_steps; }
    bool IsSkipable() const { return m_skipable; }
    i32 GetNextStepIndex() const { return m_nextStep; }
    i32 GetCurrentStepKind() const { return m_currentKind; }
    bool HasStepStartTime() const { return m_hasStepStart; }

private:
    static void OnBackKey(DravonUIPanelController* panel, void* pointer);

    DravonUICinematicsVideo& Video() const;
    // Whether the current step still holds the list; a finished text card
    // or pause forgets its start time.
    bool IsCurrentStepHolding();
    void StartStep(const DravonIntroSequenceEntry& step);
    void StartTextCard(const DravonIntroSequenceEntry& step);
    void CheckSkipButtons();

    SafePointer<UIElement> m_videoParent;
    SafePointer<UIElement> m_textParent;
    SafePointer<UITextBase> m_text;
    DynarraySafe<DravonIntroSequenceEntry> m_steps;
    Time m_stepStart;
    bool m_hasStepStart = false;
    bool m_skipable = false;
    i32 m_nextStep = 0;
    i32 m_currentKind = kNoStep;
    DravonUICinematicsVideo* m_video = nullptr;
};
