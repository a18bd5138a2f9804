#pragma once
#include "core/containers/Dynarray.h"
#include "core/weak/SafePointer.h"
#include "game/ui/panels/DravonUIPanelController.h"
#include "input/InputKeys.h"
#include "platform/Types.h"

class DravoBroadcastRadioEntry;
class DravonGameEntity;
class VCDravonItemAction;
struct UIEventInfo;

// The shelter's transmitter ("BroadcastRadio", recipe "UI/BroadcastRadioUI",
// root "ROOT"), opened by the radio item's script action with a
// DravonUIPanelBroadcastRadioParams. "NewsPanel" (a scroll pane) lists, in
// the layout "NewsLayout", the announcements the broadcast radio
// configuration offers today as paper notes made from the sub-recipe
// "NewsButton1"; the player picks one and sends it with "BUTTON_BROADCAST".
// "LogPanel" lists, in "LogLayout", everything sent and received so far, the
// newest first: a "LogHeader" (day, channel name, the new mark "LogNew", the
// feedback marks "hp" and "mp") and a "LogEntry" per record. "BUTTON_EXIT"
// (and the pad's B) closes the panel.
//
// The lists are the configuration's (kept in the campaign state); the panel
// keeps only the elements it made, weakly, and the script action it tells
// "OnUIPanelClose" when it closes. The ambient group
// "Ambient_ZK2_RadioAmbient" plays while the panel is open.
//
// With the gamepad the pad's up and down, or the right stick, step through
// the notes (the stick once per deflection: it must come back exactly to
// rest before it steps again), and the left stick scrolls the log.
//
// Main thread only.
class DravonUIPanelBroadcastRadio : public DravonUIPanelController
{
public:
    static constexpr const char* kExitButtonName = "BUTTON_EXIT";
    static constexpr const char* kBroadcastButtonName = "BUTTON_BROADCAST";
    static constexpr const char* kLogPanelName = "LogPanel";
    static constexpr const char* kLogLayoutName = "LogLayout";
    static constexpr const char* kNewsPanelName = "NewsPanel";
    static constexpr const char* kNewsLayoutName = "NewsLayout";
    static constexpr const char* kNewsButtonRecipe = "NewsButton1";
    static constexpr const char* kLogHeaderRecipe = "LogHeader";
    static constexpr const char* kLogEntryRecipe = "LogEntry";
    static constexpr const char* kHeaderDayName = "LogHeaderDay";
    static constexpr const char* kHeaderChannelName = "LogChannelName";
    static constexpr const char* kHeaderNewName = "LogNew";
    static constexpr const char* kFeedbackMarkName = "hp";
    static constexpr const char* kBroadcastMarkName = "mp";
    static constexpr const char* kStoryNoteName = "LogMQNote";
    static constexpr const char* kNoteTitleName = "LogHeaderCount";
    static constexpr const char* kNoteTextName = "LogEntry";
    static constexpr const char* kNoteExpirationName = "LogExpiration";
    // The log header's day reads this key, then the day's number.
    static constexpr const char* kDayKey = "UI/BroadcastRadio/Day";
    static constexpr const char* kAmbientGroup = "Ambient_ZK2_RadioAmbient";
    static constexpr const char* kCloseMethod = "OnUIPanelClose";
    static constexpr const char* kSecondStoryTimeline = "ZK_Story2";
    static constexpr const char* kUsedRadioTag = "UsedRadio";
    static constexpr const char* kGeneralEventGroup = "ZK_Story2_GeneralBroadcastingEvents";
    static constexpr const char* kGeneralEvent = "ZK_Story2_GeneralBroadcastingEvents_FirstBroadcast";
    // The pad buttons that step the notes, and the input mode the pad drives.
    static constexpr u32 kPadUp = kPadDpadUp;
    static constexpr u32 kPadDown = kPadDpadDown;
    static constexpr u32 kGamepadInputMode = static_cast<u32>(kInputModeGamepad);
    // The stick steps: its deflection times frame seconds times this must
    // pass kStickStepThreshold.
    static constexpr float kStickStepScale = 200.0f;
    static constexpr float kStickStepThreshold = 0.065f;
    // The left stick scrolls the log this many units a second.
    static constexpr float kLogScrollSpeed = 100.0f;
    // How far the notes scroll for one step of the selection.
    static constexpr float kNewsStepScroll = 182.0f;
    // A selection step downwards scrolls only past this many notes.
    static constexpr i32 kNewsStepScrollFrom = 2;
    // The story note's text in the log.
    static constexpr float kStoryEntryGrey = 0.49803922f;

    // One logged record's rows.
    struct LogRow
    {
        SafePointer<UIElement> Header;
        SafePointer<UIElement> Day;
        SafePointer<UIElement> Channel;
        SafePointer<UIElement> Entry;
    };

    // The base Bind; the buttons (the broadcast button the pad's A, the exit
    // button its B), the panes (scroll targets) and the layouts.
    void Bind(DravonUIScreenWithPanels* screen, UIElement* root) override;
    // Modal root, the base Open; the configuration's opening steps, the
    // parameters' script action kept, the ambient group, then the log and
    // the notes with nothing selected.
    void Open(DravonUIPanelParams* params) override;
    // The base input, then the gamepad's navigation and the log's scrolling.
    void ProcessInput() override;
    // The root no longer modal, the pointer's press forgotten, the base
    // close; the ambient group stopped at once and the script action told.
    void Close(void* pointer) override;

    // Sends the selected note (nothing but a disabled broadcast button with
    // none): the configuration logs it and records its event, the rows are
    // rebuilt, and in the second story the broadcaster's days without
    // broadcasting are forgotten; then the general broadcast event and the
    // configuration's after-broadcast steps.
    void Broadcast();
    // Selects the note at `position` (the mouse's selection).
    void SelectNews(i32 position);

    i32 GetSelectedIndex() const { return m_selected; }
    bool IsGamepadNavigation() const { return m_gamepadNavigation; }
    i32 GetNewsCount() const { return m_newsButtons.Size(); }
    UIElement* GetNewsButton(i32 position) const;
    const DynarraySafe<LogRow>& GetLogRows() const { return m_logRows; }
    // The script action kept from the parameters; null once told.
    VCDravonItemAction* GetAction() const;

protected:
    // The frame's seconds the sticks are scaled by: the game's frame time.
    virtual float GetFrameSeconds() const;

private:
    static void OnExitClicked(SafePointerRoot* target, UIEventInfo* info);
    static void OnBroadcastClicked(SafePointerRoot* target, UIEventInfo* info);
    static void OnNewsSelected(SafePointerRoot* target, UIEventInfo* info);
    static void OnNewsUnselected(SafePointerRoot* target, UIEventInfo* info);

    void EnableBroadcast(bool enable) const;
    void RefreshNewsScroll() const;
    void ScrollNews(float dy) const;
    // Exactly the note at `position` selected, the others not, without
    // their callbacks running.
    void MarkSelectedNews(i32 position) const;

    // ---- The notes and the log (DravonUIPanelBroadcastRadioLists.cpp) ----
    void RebuildNews();
    void RebuildLog();
    void AddLogRow(DravoBroadcastRadioEntry& record, i32 y);

    // ---- The gamepad (DravonUIPanelBroadcastRadioGamepad.cpp) ----
    void StartGamepadNavigation();
    void StepSelection();
    void MoveSelection(i32 step);

    i32 m_selected = -1;
    bool m_gamepadNavigation = false;
    // Set by a stick step, cleared once the stick is exactly at rest.
    bool m_stickLatch = false;
    SafePointer<VCDravonItemAction> m_action;
    SafePointer<UIElement> m_exitButton;
    SafePointer<UIElement> m_broadcastButton;
    SafePointer<UIElement> m_logPanel;
    SafePointer<UIElement> m_newsPanel;
    SafePointer<UIElement> m_logLayout;
    SafePointer<UIElement> m_newsLayout;
    DynarraySafe<LogRow> m_logRows;
    DynarraySafe<SafePointer<UIElement>> m_newsButtons;
};
