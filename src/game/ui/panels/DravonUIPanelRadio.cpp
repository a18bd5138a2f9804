/*
 * Drives the radio panel's life: binding its elements, opening, hiding, showing again, closing and
 * the per-frame update. Bind fetches the elements and hangs static callbacks on them; those
 * callbacks cast their target back to the panel and change its members, which Update then reads
 * each frame. The open flag and the sound flag are kept apart, so a hidden set falls silent yet
 * can resume when shown again. Dial movement goes through the range buttons, a knob drag or the
 * pad, and channel detection waits in Update until the dial has rested.
 */
#include "game/ui/panels/DravonUIPanelRadio.h"

#include "core/log/GameConsole.h"
#include "game/content/DravonGameSetup.h"
#include "game/entities/DravonGameEntity.h"
#include "game/flow/DravonDelegateInput.h"
#include "game/flow/DravonFocusData.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/story/ambience/DravonSoundGroupPlayer.h"
#include "game/ui/DravonUIScreenInGame.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/panels/GamepadActionButtons.h"
#include "input/InputKeys.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/elements/UIScrollPane.h"
#include "ui/elements/UITextBase.h"

namespace DravonUIPanelRadioMain
{
// The modal mode that keeps presses outside the set away from the game.
constexpr u32 kModalKeepOut = 2;
constexpr float kNoticeBlendSeconds = 1.0f;

bool IsPadMode()
{
    return GetDravonGameDelegate().GetDelegateInput().GetInputMode() == static_cast<u32>(kInputModeGamepad);
}

// One hint: the text "WhoShould" under `hintName`, shown and enabled exactly
// in gamepad mode when `padOnly`, reading `padKey` there and `pointerKey`
// otherwise. Missing elements are logged.
void ShowHint(UIElement* root, const char* hintName, bool padOnly, const char* padKey, const char* pointerKey)
{
    UIElement* hint = root != nullptr ? root->FindElementByName(hintName) : nullptr;
    if (hint == nullptr)
    {
        GameConsole::PrintErrorMessage(3, "RadioUI: '%s' element not found!", hintName);
        return;
    }
    // The search starts at the hint, not at the root, because both hints name their text element
    // alike; from the root, both calls would ask for the same name and could not tell the two
    // texts apart.
    UIElement* found = hint->FindElementByName(DravonUIPanelRadio::kHintTextName);
    if (found == nullptr)
    {
        GameConsole::PrintErrorMessage(
            3, "RadioUI: 'WhoShould' element not found among '%s' element's children!", hintName);
        return;
    }
    // Guards the static_cast below; an element of another kind is left untouched and, unlike a
    // missing one, is not logged.
    if (!found->IsUIText())
        return;
    const bool pad = IsPadMode();
    if (padOnly)
    {
        found->SetVisible(pad);
        found->SetEnable(pad);
    }
    auto* text = static_cast<UITextBase*>(found);
    text->SetTextFormPrimary(0);
    text->SetTextFormSecondary(0);
    // A null padKey means there is no localized key for gamepad mode, so the text is blanked and
    // the null never reaches the lookup. pointerKey has no such check: callers must pass a real
    // key.
    if (padKey == nullptr && pad)
        text->SetText("");
    else
        text->SetLocalizedText(pad ? padKey : pointerKey);
}

// Takes null and elements of other kinds, so the result of Find can be passed in unchecked.
void RefreshScrollPosition(UIElement* pane)
{
    if (pane != nullptr && pane->IsUIScrollPane())
        static_cast<UIScrollPane*>(pane)->RefreshScrollPosition();
}
} // namespace DravonUIPanelRadioMain

DravonUIPanelRadio::DravonUIPanelRadio() = default;

UIElement* DravonUIPanelRadio::Find(const char* name) const
{
    UIElement* root = GetRootElement();
    return root != nullptr ? root->FindElementByName(name) : nullptr;
}

void DravonUIPanelRadio::Bind(DravonUIScreenWithPanels* screen, UIElement* root)
{
    // The base Bind runs first because Find searches from the root element the base hands back.
    // The state below is then reset before any element can call in.
    DravonUIPanelController::Bind(screen, root);
    m_dial = 0.5f;
    m_modulation = true;
    m_dragging = false;
    m_detectionPending = false;
    m_knobAngle = 0.0f;
    m_lastPointerAngle = 0.0f;
    m_lampState = kLampOff;
    if (root == nullptr)
        return;

    // 1. The elements.
    m_exitButton = Find(kExitButtonName);
    m_upRangeButton = Find(kUpRangeButtonName);
    m_downRangeButton = Find(kDownRangeButtonName);
    m_modulationButton = Find(kModulationButtonName);
    m_modulationButtonAM = Find(kModulationButtonAMName);
    m_knob = Find(kKnobName);
    m_knobBlink = Find(kKnobBlinkName);
    m_marker = Find(kMarkerName);
    UIElement* pane = Find(kLogPanelName);
    // Only a real scroll pane is kept. ProcessPadSticks casts m_logPanel to UIScrollPane without
    // asking again, so storing another kind of element here would make that cast invalid.
    m_logPanel = pane != nullptr && pane->IsUIScrollPane() ? pane : nullptr;
    UIElement* layout = Find(kLogLayoutName);
    m_logLayout = layout != nullptr && layout->IsUILayout() ? layout : nullptr;
    m_logEntryTemplate = Find(kLogEntryName);
    m_logHeaderTemplate = Find(kLogHeaderName);
    m_logHeaderDayTemplate = Find(kLogHeaderDayName);
    m_logChannelNameTemplate = Find(kLogChannelNameName);
    m_highlightEntry = Find(kHighlightEntryName);
    m_highlightHeader = Find(kHighlightHeaderName);
    m_highlightChannelName = Find(kHighlightChannelName);
    m_lamp = Find(kLampName);

    // 2. Switched on as the set is built: no callback hears of it.
    if (UIElement* modulation = m_modulationButton.Get(); modulation != nullptr && screen != nullptr)
        screen->SimulateClick(modulation);

    // 3.
    UIElement* tune = Find(kTuneName);
    if (tune != nullptr && tune->IsUITextBase())
    {
        auto* text = static_cast<UITextBase*>(tune);
        text->SetTextFormPrimary(0);
        text->SetTextFormSecondary(0);
        text->SetLocalizedText(kTuneKey);
    }
    else
        GameConsole::PrintErrorMessage(3, "RadioUI: 'TUNE' element not found!");

    // 4.
    RefreshHints();

    // 5.
    if (UIElement* logPanel = m_logPanel.Get())
        AddScrollTarget(logPanel);
    if (UIElement* exit = m_exitButton.Get())
    {
        exit->AddEventCallbackToSelf(this, &DravonUIPanelRadio::OnExitAction, UIEVENT_ACTION, 0, true);
        RegisterNavigationButton(GAMEPAD_ACTION_BACK, exit);
    }
    // Registered after the simulated click above, which is why that click does not reach
    // OnModulationChanged; m_modulation was set to true by hand to match it.
    if (UIElement* modulation = m_modulationButton.Get())
        modulation->AddEventCallbackToSelf(this, &DravonUIPanelRadio::OnModulationChanged,
                                           UIEVENT_ONSELECTIONCHANGED, 0, true);
    // Each button gets a press and a release callback, but the movement itself comes from Update
    // polling IsPressed. The press only restarts the timing and the release only resets the
    // highlight.
    for (UIElement* range : {m_upRangeButton.Get(), m_downRangeButton.Get()})
    {
        if (range == nullptr)
            continue;
        range->AddEventCallbackToSelf(this, &DravonUIPanelRadio::OnRangePressed, UIEVENT_ONPRESS, 0, true);
        range->AddEventCallbackToSelf(this, &DravonUIPanelRadio::OnRangeReleased, UIEVENT_ONUNPRESS, 0,
                                      false);
    }
    if (UIElement* knob = m_knob.Get())
        knob->AddEventCallbackToSelf(this, &DravonUIPanelRadio::OnKnobPressed, UIEVENT_ONPRESS, 0, true);

    // 6 to 8 (the values were set before anything could run).
    ComputeKnobCentre();
}

void DravonUIPanelRadio::Open(DravonUIPanelParams* params)
{
    using namespace DravonUIPanelRadioMain;
    // 1.
    if (UIElement* root = GetRootElement())
        root->SetModal(kModalKeepOut);
    // 2 and 3.
    m_open = true;
    // Both flags are set before the base Open runs. Should that call lead to OnBecameActive, it
    // finds the sound already on and does not start it twice.
    SwitchSoundOn();
    // 4. The window may have changed since the set was built.
    ComputeKnobCentre();
    // Cleared on every opening so that a comment from an earlier visit cannot be spoken when this
    // one ends.
    m_heardComment = NameString();
    RebuildLog();
    ResetHighlight();
    RefreshLamp();
    // 5.
    DravonUIPanelController::Open(params);
    // 6.
    RefreshScrollPosition(m_logPanel.Get());
    RefreshHints();
    RefreshScrollPosition(Find(kRadioScrollName));
}

void DravonUIPanelRadio::SwitchSoundOn()
{
    DravonSoundGroupPlayer& sound = GetDravonSoundGroupPlayer();
    sound.TurnOnRadio();
    m_soundOn = true;
    // The button's own selection decides when the button exists, with m_modulation as the
    // stand-by. The value is negated because the player is told "switched off", not "on".
    const UIElement* modulation = m_modulationButton.Get();
    sound.SetRadioSwitchedOff(modulation != nullptr ? !modulation->IsSelected() : !m_modulation);
    // Passing the dial's own value leaves it unchanged but retunes the sound and places marker and
    // knob. At dial 0.5 the marker stands at 285 and the knob at 360 degrees, replacing the 0 from
    // Bind.
    SetRadioFrequency(m_dial);
}

void DravonUIPanelRadio::OnHidden()
{
    DravonUIPanelController::OnHidden();
    // With the sound already off there is nothing to undo. m_open stays as it is, which lets
    // OnBecameActive tell a hidden set from a closed one.
    if (!m_soundOn)
        return;
    m_soundOn = false;
    m_dragging = false;
    GetDravonSoundGroupPlayer().TurnOffRadio();
    if (UIElement* root = GetRootElement())
        root->SetModal(0);
}

void DravonUIPanelRadio::OnBecameActive()
{
    DravonUIPanelController::OnBecameActive();
    // Resumes only in the state OnHidden leaves behind: open but silent. A closed set stays
    // silent, and one that is already playing is not restarted.
    if (!m_open || m_soundOn)
        return;
    if (UIElement* root = GetRootElement())
        root->SetModal(DravonUIPanelRadioMain::kModalKeepOut);
    SwitchSoundOn();
}

void DravonUIPanelRadio::Close(void* pointer)
{
    // 1.
    if (UIElement* root = GetRootElement())
        root->SetModal(0);
    m_dragging = false;
    // 2. The exit button's callback took its user data as the result
    // already; the pointer itself is never read.
    (void)pointer;
    // 3.
    DravonUIPanelController::Close(pointer);
    // 4.
    m_open = false;
    // Cleared without a test, so the end state is the same whether or not the base Close has
    // already led to OnHidden.
    m_soundOn = false;
    GetDravonSoundGroupPlayer().TurnOffRadio();
    // 5. Only a broadcast heard on this visit has a comment to speak; the
    // campaign's pending one is let go either way.
    GetDravonGlobalState().GetGameSetup().ClearLastRadioSpeechComment();
    // Copied out and cleared before speaking, so the comment can be used once at most. With no
    // focused dweller it is dropped, not kept for the next visit.
    const NameString comment = m_heardComment;
    m_heardComment = NameString();
    if (!comment.IsEmpty())
    {
        if (DravonGameEntity* speaker = GetDravonGameDelegate().GetFocusData().GetFocusedDweller())
            speaker->Speak(comment, nullptr);
    }
    // 6.
    if (DravonUIScreenInGame* hud = GetDravonGameDelegate().GetInGameScreen())
        hud->ShowNewRadioMessageText(false, DravonUIPanelRadioMain::kNoticeBlendSeconds);
}

void DravonUIPanelRadio::Update()
{
    const Time now = m_clock.Now();
    // Time since the dial last changed. It serves two purposes: the length of the next
    // range-button step, and the rest period that must exceed kDetectSeconds before a channel is
    // tested. Holding either range button puts detection off, even at the end of the dial.
    const float seconds = Time::ToSeconds(now - m_lastDialChange);
    const UIElement* down = m_downRangeButton.Get();
    const UIElement* up = m_upRangeButton.Get();
    const bool downHeld = down != nullptr && down->IsPressed();
    const bool upHeld = up != nullptr && up->IsPressed();
    // 1 and 2.
    if (downHeld || upHeld)
        MoveByRangeButtons(seconds);
    // 3.
    else if (m_detectionPending && seconds > kDetectSeconds)
        DetectChannel();
    // 4.
    if (m_dragging)
        FollowKnobDrag();
    // 5 and 6.
    ProcessPadSticks();
    // 7.
    DravonUIPanelController::Update();
}

void DravonUIPanelRadio::OnInputModeChanged(u32 mode)
{
    // The mode is only passed on to the base; the hints ask the delegate for the current mode
    // themselves.
    DravonUIPanelController::OnInputModeChanged(mode);
    RefreshHints();
}

void DravonUIPanelRadio::RefreshHints()
{
    using namespace DravonUIPanelRadioMain;
    UIElement* root = GetRootElement();
    ShowHint(root, kHighlightsHintName, true, nullptr, kTuneKey);
    ShowHint(root, kNoteHintName, true, kPadScrollHintKey, kPointerScrollHintKey);
}

void DravonUIPanelRadio::OnExitAction(SafePointerRoot* target, UIEventInfo* info)
{
    auto* radio = dynamic_cast<DravonUIPanelRadio*>(target);
    if (radio == nullptr)
        return;
    // Stored before Close, which does not read the event. Without an event the result keeps its
    // previous value.
    if (info != nullptr)
        radio->m_result = static_cast<i64>(info->userData);
    radio->Close(info);
}

void DravonUIPanelRadio::OnModulationChanged(SafePointerRoot* target, UIEventInfo* info)
{
    (void)info;
    auto* radio = dynamic_cast<DravonUIPanelRadio*>(target);
    if (radio == nullptr)
        return;
    const UIElement* button = radio->m_modulationButton.Get();
    // The new state is stored before the sound, lamp and highlight are refreshed, so that they
    // work from the current switch position. A missing button counts as off.
    radio->m_modulation = button != nullptr && button->IsSelected();
    GetDravonSoundGroupPlayer().SetRadioSwitchedOff(!radio->m_modulation);
    radio->RefreshLamp();
    radio->ResetHighlight();
}

void DravonUIPanelRadio::OnRangePressed(SafePointerRoot* target, UIEventInfo* info)
{
    (void)info;
    // Restarts the timing, so the first step covers only the time since the press. Otherwise a
    // dial idle for 5 seconds would jump by 5 × 0.1 = 0.5, half its range, in one frame.
    if (auto* radio = dynamic_cast<DravonUIPanelRadio*>(target))
        radio->m_lastDialChange = radio->m_clock.Now();
}

void DravonUIPanelRadio::OnRangeReleased(SafePointerRoot* target, UIEventInfo* info)
{
    (void)info;
    // MoveByRangeButtons does not reset the highlight while the button is held, so the release
    // does it once. RotateKnob resets it with every turn instead.
    if (auto* radio = dynamic_cast<DravonUIPanelRadio*>(target))
        radio->ResetHighlight();
}

void DravonUIPanelRadio::OnKnobPressed(SafePointerRoot* target, UIEventInfo* info)
{
    auto* radio = dynamic_cast<DravonUIPanelRadio*>(target);
    // The tap id is required: FollowKnobDrag uses it to track this one pointer until it lifts.
    if (radio != nullptr && info != nullptr)
        radio->StartKnobDrag(info->tapId);
}
