#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "core/time/Time.h"
#include "core/weak/SafePointer.h"
#include "game/ui/panels/DravonRadioPanelClock.h"
#include "game/ui/panels/DravonUIPanelController.h"
#include "platform/Types.h"

class UIElement;
struct UIEventInfo;

// The shelter's radio set ("Radio", recipe "UI/RadioUI", root "ROOT"; the
// episodes' "Radio_ZK", root "ROOT_ZK"), opened by the radio's action with a
// DravonUIPanelRadioParams (only the base fields are read).
//
// The player tunes a dial of 0..1 shown by the marker "RangeValue" (x =
// dial × kMarkerSpan): holding "UpRangeButton" or "DownRangeButton" moves it
// by kRangeSpeed a second, dragging the knob "RotateButton" (under "Main")
// or the right stick turns it, one full turn moving the dial by the radio
// configuration's rotation speed. When the dial has rested kDetectSeconds
// with no range button held on a channel that broadcasts today, the
// broadcast shows in "HighlightEntry" (its day in "HighlightHeader", the
// channel in "HighlightChannelName"), counts as heard (once a day) and
// enters the log. The log ("LogLayout" in the scroll pane "LogPanel") lists
// every heard broadcast newest first, a "LogHeader" (day "LogHeaderDay",
// channel "LogChannelName") above each "LogEntry"; today's lines are black,
// earlier ones grey. The lamp "LIGHT" is off, blinks near a channel and is
// steady on one (presets "LIGHT_OFF", "LIGHT_ON"). The bi-state
// "ModulationButton" switches the set's sound on and off. "BUTTON_EXIT" (and
// the pad's B) closes the set.
//
// The dial, modulation, knob angle and log rows last as long as the panel;
// the lamp and the highlight are refreshed at every opening. Missing
// elements are skipped; the label and hints that are missing are logged.
//
// Main thread only.
class DravonUIPanelRadio : public DravonUIPanelController
{
public:
    static constexpr const char* kExitButtonName = "BUTTON_EXIT";
    static constexpr const char* kUpRangeButtonName = "UpRangeButton";
    static constexpr const char* kDownRangeButtonName = "DownRangeButton";
    static constexpr const char* kModulationButtonName = "ModulationButton";
    static constexpr const char* kModulationButtonAMName = "ModulationButtonAM";
    static constexpr const char* kKnobName = "RotateButton";
    static constexpr const char* kKnobBlinkName = "RotateButtonBlink";
    static constexpr const char* kMarkerName = "RangeValue";
    static constexpr const char* kLogPanelName = "LogPanel";
    static constexpr const char* kLogLayoutName = "LogLayout";
    static constexpr const char* kLogEntryName = "LogEntry";
    static constexpr const char* kLogHeaderName = "LogHeader";
    static constexpr const char* kLogHeaderDayName = "LogHeaderDay";
    static constexpr const char* kLogChannelNameName = "LogChannelName";
    static constexpr const char* kHighlightEntryName = "HighlightEntry";
    static constexpr const char* kHighlightHeaderName = "HighlightHeader";
    static constexpr const char* kHighlightChannelName = "HighlightChannelName";
    static constexpr const char* kLampName = "LIGHT";
    static constexpr const char* kLampOnPreset = "LIGHT_ON";
    static constexpr const char* kLampOffPreset = "LIGHT_OFF";
    static constexpr const char* kTuneName = "TUNE";
    static constexpr const char* kHighlightsHintName = "highlights";
    static constexpr const char* kNoteHintName = "note";
    static constexpr const char* kHintTextName = "WhoShould";
    static constexpr const char* kMainName = "Main";
    static constexpr const char* kRadioScrollName = "RADIO_SCROLL";

    static constexpr const char* kTuneKey = "UI/ChangeRadioStation";
    static constexpr const char* kNoChannelKey = "Radio/NoChannel";
    static constexpr const char* kDayKey = "UI/Day";
    static constexpr const char* kDayPlaceholder = "DayOfWar";
    static constexpr const char* kPadScrollHintKey = "UI/LStickForMore";
    static constexpr const char* kPointerScrollHintKey = "UI/DragForMore";

    // UI units of the marker's travel from dial 0 to dial 1.
    static constexpr float kMarkerSpan = 570.0f;
    // Degrees of the knob per unit of the dial at opening.
    static constexpr float kKnobDegreesPerDial = 720.0f;
    // Dial units a second while a range button is held.
    static constexpr float kRangeSpeed = 0.1f;
    // Seconds the dial must rest before a channel counts as tuned in.
    static constexpr float kDetectSeconds = 0.5f;
    // Knob degrees a second at full right stick (against the stick).
    static constexpr float kStickDegreesPerSecond = -90.0f;
    static constexpr float kStickDeadZone = 0.1f;
    // Log units a second at full left stick.
    static constexpr float kLogScrollSpeed = 100.0f;
    // Within this screen distance of the knob's centre a drag turns it
    // proportionally less.
    static constexpr float kCentreWeightRadius = 0.1f;
    static constexpr float kBlinkSeconds = 0.2f;
    // Earlier days' log lines.
    static constexpr float kEarlierDayGrey = 0.49803922f;

    // Lamp states.
    static constexpr u32 kLampOff = 0;
    static constexpr u32 kLampBlinking = 1;
    static constexpr u32 kLampOn = 2;

    // Row kinds, four per log line in this order.
    static constexpr i32 kRowHeader = 0;
    static constexpr i32 kRowHeaderDay = 1;
    static constexpr i32 kRowChannelName = 2;
    static constexpr i32 kRowEntry = 3;
    static constexpr i32 kRowsPerLine = 4;

    DravonUIPanelRadio();

    // The base Bind, the elements, the modulation switched on (one simulated
    // click), the label and the hints, the callbacks; dial 0.5, knob 0, lamp
    // off, the knob's centre on the screen.
    void Bind(DravonUIScreenWithPanels* screen, UIElement* root) override;
    // Modal; the set's sound on; dial, marker and knob placed; the log
    // rebuilt, the highlight reset, the lamp set; the base Open.
    void Open(DravonUIPanelParams* params) override;
    // Not modal, a knob drag ended; with a button's event its user data
    // becomes the result (the back key keeps it); the base Close; the set's
    // sound off; the comment of the broadcast last heard during this
    // opening spoken by the focused dweller; the HUD's radio notice hidden.
    void Close(void* pointer) override;
    // The range buttons, the channel test, the knob drag, the pad's sticks,
    // then the base Update.
    void Update() override;
    i64 GetResult() override { return m_result; }
    void OnInputModeChanged(u32 mode) override;
    // Taken out of sight without Close (popped by a script, the screen
    // released, hidden under another panel): the set's sound off and the
    // modal let go, so that nothing plays on unseen.
    void OnHidden() override;
    // An open set shown again after OnHidden plays again.
    void OnBecameActive() override;

    // The dial set to `dial` (held to 0..1) with marker and knob placed and
    // the set's sound tuned, as an opening does (the day's story rules set
    // the episodes' radio this way).
    void SetRadioFrequency(float dial);
    // Turns the knob by `degrees` (positive turns the dial down): past
    // either end the dial stops there and the knob turns only by the share
    // used.
    void RotateKnob(float degrees);

    // Test seam: the clock the dial timing runs on.
    void SetClock(const DravonRadioPanelClock& clock) { m_clock = clock; }

    float GetDial() const { return m_dial; }
    float GetKnobAngle() const { return m_knobAngle; }
    bool GetModulation() const { return m_modulation; }
    u32 GetLampState() const { return m_lampState; }
    bool IsDetectionPending() const { return m_detectionPending; }
    bool IsDraggingKnob() const { return m_dragging; }
    const Vector& GetKnobCentre() const { return m_knobCentre; }
    // Four weak pointers per log line (see kRow*).
    const DynarraySafe<SafePointer<UIElement>>& GetLogRows() const { return m_logRows; }

private:
    static void OnExitAction(SafePointerRoot* target, UIEventInfo* info);
    static void OnModulationChanged(SafePointerRoot* target, UIEventInfo* info);
    static void OnRangePressed(SafePointerRoot* target, UIEventInfo* info);
    static void OnRangeReleased(SafePointerRoot* target, UIEventInfo* info);
    static void OnKnobPressed(SafePointerRoot* target, UIEventInfo* info);

    UIElement* Find(const char* name) const;
    void RefreshHints();
    // The set's sound on at the dial, as the switch stands.
    void SwitchSoundOn();

    // ---- The dial and the knob (DravonUIPanelRadioKnob.cpp) ----
    void ComputeKnobCentre();
    void PlaceMarker();
    void PlaceMarkerOver(float seconds);
    void TurnKnobElement();
    void MoveByRangeButtons(float seconds);
    void StartKnobDrag(u32 tapId);
    void FollowKnobDrag();
    // Degrees of the pointer at screen point `point` around the knob's
    // centre, and its distance from it (both on an aspect-true screen).
    float PointerAngle(const Vector& point, float& distance) const;
    void ProcessPadSticks();

    // ---- The lamp (DravonUIPanelRadioLamp.cpp) ----
    void RefreshLamp();
    void SetLamp(u32 state);

    // ---- The broadcast and the log (DravonUIPanelRadioLog.cpp) ----
    void ResetHighlight();
    void DetectChannel();
    void RebuildLog();
    void ReleaseLogRows();
    // "UI/Day" with the day: its placeholder filled, else " %d " after it.
    static void ShowDay(UIElement* element, i32 day);

    i64 m_result = 0;

    SafePointer<UIElement> m_exitButton;
    SafePointer<UIElement> m_upRangeButton;
    SafePointer<UIElement> m_downRangeButton;
    SafePointer<UIElement> m_modulationButton;
    SafePointer<UIElement> m_modulationButtonAM;
    SafePointer<UIElement> m_knob;
    SafePointer<UIElement> m_knobBlink;
    SafePointer<UIElement> m_marker;
    SafePointer<UIElement> m_logPanel;
    SafePointer<UIElement> m_logLayout;
    DynarraySafe<SafePointer<UIElement>> m_logRows;
    SafePointer<UIElement> m_logEntryTemplate;
    SafePointer<UIElement> m_logHeaderTemplate;
    SafePointer<UIElement> m_logHeaderDayTemplate;
    SafePointer<UIElement> m_logChannelNameTemplate;
    SafePointer<UIElement> m_highlightEntry;
    SafePointer<UIElement> m_highlightHeader;
    SafePointer<UIElement> m_highlightChannelName;
    SafePointer<UIElement> m_lamp;

    float m_dial = 0.5f;
    bool m_modulation = true;
    u32 m_lampState = kLampOff;

    bool m_dragging = false;
    u32 m_dragTapId = 0;
    Vector m_dragStart;
    Vector m_knobCentre;
    Vector m_pointer;

    float m_knobAngle = 0.0f;
    float m_lastPointerAngle = 0.0f;

    Time m_lastDialChange;
    bool m_detectionPending = false;
    // The speech comment of the broadcast last heard since the set was
    // opened, spoken when it closes. Kept here: the campaign's pending
    // comment is whatever the last channel query left, and the lamp asks
    // about every channel the dial passes.
    NameString m_heardComment;

    // Open and not yet closed; its sound on (OnHidden may have turned it
    // off while it stays open).
    bool m_open = false;
    bool m_soundOn = false;

    DravonRadioPanelClock m_clock;
};
