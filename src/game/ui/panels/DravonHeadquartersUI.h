#pragma once
#include "core/containers/Dynarray.h"
#include "core/weak/SafePointer.h"
#include "game/ui/panels/DravonHeadquartersNoteGroups.h"
#include "game/ui/panels/DravonHeadquartersSeenSet.h"
#include "game/ui/panels/DravonUIPanelController.h"
#include "platform/Types.h"
#include "ui/UIElement.h"

class DravonTimelineDef;
struct UIEventInfo;

// The headquarters board of the story timelines ("Headquarters" of
// "UI/HeadquartersUI", root "ROOT"), opened by name with no parameters: a
// map whose pins ("PIN_0", "PIN_1", ... and the story's "PIN_RESCUE",
// "PIN_ORPHANAGE" and "PIN_HEATER", direct children of "PINS_PARENT") each
// carry the note of one group of the running timeline's "Headquarters"
// entries. A group shows a note once one of its entries is visible; the
// notes are pinned by the group's "PinId", else on the first free
// "PIN_<n>", and come in the order of their earliest day. Choosing a note
// lists its visible entries in "LogLayout" (inside the scroll pane
// "LogPanel"), newest first, each as a "LogHeader" (the calendar date in
// "LogEntryDate", "LogNew" on an unread entry) and a "LogEntry" (the
// entry's text, preset "NEW" while unread). Notes and rows are made from the
// sub-recipes "BUTTON_NOTE" (of "Main": "PRESET_PARENT" with the preset
// "DONE" once the group's work is over, the text "NoteEntry", the marks
// "NoteNew" and "NoteUpdate") and "LogHeader" and "LogEntry" (of
// "LOG_ENTRY"). "OTHER_STUFF" shows while a note hangs on a story pin.
// "BUTTON_EXIT" (and the pad's B) closes the board.
//
// Which entries the player has read is the campaign's seen list: read at
// open, grown by every note chosen, written back at close, after which the
// campaign's new-entry flag is recomputed. An entry is therefore marked new
// in the opening in which its note is first chosen, and never again.
//
// Main thread only.
class DravonHeadquartersUI : public DravonUIPanelController
{
public:
    static constexpr const char* kPinsParentName = "PINS_PARENT";
    static constexpr const char* kPinNameFormat = "PIN_%d";
    static constexpr i32 kPinCount = 100;
    static constexpr const char* kRescuePin = "PIN_RESCUE";
    static constexpr const char* kOrphanagePin = "PIN_ORPHANAGE";
    static constexpr const char* kHeaterPin = "PIN_HEATER";
    static constexpr const char* kOtherStuffName = "OTHER_STUFF";
    static constexpr const char* kMainName = "Main";
    static constexpr const char* kNoteName = "BUTTON_NOTE";
    static constexpr const char* kNotePresetParentName = "PRESET_PARENT";
    static constexpr const char* kNoteDonePreset = "DONE";
    static constexpr const char* kNoteTextName = "NoteEntry";
    static constexpr const char* kNoteNewName = "NoteNew";
    static constexpr const char* kNoteUpdateName = "NoteUpdate";
    static constexpr const char* kLogPanelName = "LogPanel";
    static constexpr const char* kLogLayoutName = "LogLayout";
    static constexpr const char* kLogEntryOwnerName = "LOG_ENTRY";
    static constexpr const char* kLogHeaderName = "LogHeader";
    static constexpr const char* kLogDateName = "LogEntryDate";
    static constexpr const char* kLogNewName = "LogNew";
    static constexpr const char* kLogEntryName = "LogEntry";
    static constexpr const char* kLogNewPreset = "NEW";
    static constexpr const char* kExitButtonName = "BUTTON_EXIT";
    static constexpr const char* kMonthKeyFormat = "UI/Headquarters/Months/%s";
    static constexpr const char* kSecondHeaterTaskKey =
        "GameFlow/Headquarters/ZK_Story3/v2/SecondHeater/Entries/BuildASecondHeaterTask";
    static constexpr const char* kSecondHeaterFahrenheitKey =
        "GameFlow/Headquarters/ZK_Story3/v2/SecondHeater/Entries/BuildASecondHeaterFahrenheit";
    // The pad's right stick scrolls the log this many pixels a second.
    static constexpr float kStickScrollSpeed = 100.0f;

    // One note on the board: its group and its element (gone once the
    // board is rebuilt).
    struct Note
    {
        DravonHeadquartersNoteGroup group;
        SafePointer<UIElement> element;
    };

    DravonHeadquartersUI();

    // The base input, then in the gamepad mode the right stick's vertical
    // deflection scrolls the log up or down.
    void ProcessInput() override;
    // The base Bind; keeps the pins' parent, the log pane and layout and
    // "OTHER_STUFF"; hides the templates; "BUTTON_EXIT" closes and is the
    // pad's B.
    void Bind(DravonUIScreenWithPanels* screen, UIElement* root) override;
    // The base Close, then the seen list written back and the campaign's
    // new-entry flag recomputed.
    void Close(void* pointer) override;
    // The base Open, then the board built anew from the campaign's seen
    // list; the first note chosen.
    void Open(DravonUIPanelParams* params) override;

    // Whether any note would show a mark, from the campaign's seen list;
    // needs no panel.
    static bool HasNewEntries();

    i32 GetNoteCount() const { return m_notes.Size(); }
    const Note& GetNote(i32 index) const { return m_notes[index]; }
    i32 GetSelectedNote() const { return m_selectedNote; }
    const DravonHeadquartersSeenSet& GetSeenSet() const { return m_seen; }
    UIElement* GetLogLayout() const { return m_logLayout.Get(); }

protected:
    // The frame's seconds the stick is scaled by: the game's frame time.
    virtual float GetFrameSeconds() const;

private:
    static void OnExitAction(SafePointerRoot* target, UIEventInfo* info);
    static void OnNoteAction(SafePointerRoot* target, UIEventInfo* info);
    static void OnNoteSelected(SafePointerRoot* target, UIEventInfo* info);
    static void OnNoteUnhighlighted(SafePointerRoot* target, UIEventInfo* info);
    static bool IsGamepadMode();

    // ---- The notes (DravonHeadquartersUIPins.cpp) ----
    // Releases the previous opening's notes and log rows.
    void ClearBoard();
    // Pins a note of `group`; nothing (logged) when no pin is free.
    void AddNote(const DravonHeadquartersNoteGroup& group);
    // The pin `group` names, else the first free "PIN_<n>"; null (logged)
    // when none is free.
    UIElement* ChoosePin(const DravonHeadquartersEntryGroup& group);
    UIElement* FindFreePin() const;
    bool HoldsNote(const UIElement* pin) const;

    // ---- The log of a note (DravonHeadquartersUILog.cpp) ----
    void SelectNote(i32 index);
    void AddLogRows(const Note& note);
    // `header`'s "LogEntryDate" shows the calendar date of `day` of the war.
    static void ShowDate(UIElement& header, const DravonTimelineDef& timeline, i32 day);

    DynarraySafe<Note> m_notes;
    DravonHeadquartersSeenSet m_seen;
    SafePointer<UIElement> m_pinsParent;
    SafePointer<UIElement> m_logPanel;
    SafePointer<UIElement> m_logLayout;
    SafePointer<UIElement> m_otherStuff;
    i32 m_selectedNote = -1;
};
