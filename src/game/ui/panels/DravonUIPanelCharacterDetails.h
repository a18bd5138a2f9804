#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "game/ui/panels/DravonUIPanelController.h"
#include "platform/Types.h"

class DravonEmotionalMemoryData;
class DravonGameEntity;
class DravonPersonalInfo;
class UIElement;
struct DravonDiaryEntry;
struct UIEventInfo;

// The biography card of one character ("CharacterDetails" on
// "UI/CharacterInfoBox", root "BOX_BIG"): the portrait ("PORTRAIT"), the
// biography ("BIO"), the stimulant habits (the UI property
// "SelectedEntity_Stimulants") and the character's personal log, one
// "EVENT_LAYOUT" (the root's sub-recipe, holding "EVENT_ENTRY_TEXT",
// "EVENT_ENTRY_DATE" and "STORY_EVENT_ENTRY") per diary entry the character
// took to heart, latest first, in "LAYOUT" inside the scroll pane
// "SCROLL_PANE". "CLOSE_BTN", the pad's A, B, X and Y and Escape close it;
// the pad's stick scrolls the log.
//
// The log comes from the character's emotional memory
// (DRAVON_EVENT_GETEVENTSMEMORY): the wording drawn for an entry and its
// read mark are written back into the memory record, so the next opening
// shows the same sentence and marks the entry "READ". The card reads its
// character at each opening and keeps no pointer to it; it sends nothing
// back through its completion callback.
//
// Main thread only.
class DravonUIPanelCharacterDetails : public DravonUIPanelController
{
public:
    static constexpr const char* kPortraitName = "PORTRAIT";
    static constexpr const char* kScrollPaneName = "SCROLL_PANE";
    static constexpr const char* kLayoutName = "LAYOUT";
    static constexpr const char* kBioName = "BIO";
    static constexpr const char* kCloseButtonName = "CLOSE_BTN";
    static constexpr const char* kScrollHintName = "WhoShould";
    static constexpr const char* kEntryRecipeName = "EVENT_LAYOUT";
    static constexpr const char* kEntryTextName = "EVENT_ENTRY_TEXT";
    static constexpr const char* kEntryDateName = "EVENT_ENTRY_DATE";
    static constexpr const char* kStoryEntryName = "STORY_EVENT_ENTRY";
    static constexpr const char* kReadPreset = "READ";
    static constexpr const char* kNotReadPreset = "NOT_READ";
    static constexpr const char* kOpenSoundName = "UI_CharBioPopup";
    static constexpr const char* kStimulantsProperty = "SelectedEntity_Stimulants";
    static constexpr const char* kPointerScrollHint = "UI/DragForMore";
    static constexpr const char* kGamepadScrollHint = "UI/LStickForMore";
    // The first story's cared-for child: a fixed biography, one empty log
    // line and no stimulants.
    static constexpr const char* kCaredForTag = "DeadChildCare";
    static constexpr const char* kCaredForBioKey = "CharacterBios/Virelle/Bio";
    static constexpr const char* kKidTag = "Kid";
    // Personal-history entries: the story-event form of a log line.
    static constexpr u32 kHistoryEntryKind = 18;
    // Trauma effects: the second character is "OtherCharacterName".
    static constexpr u32 kTraumaEntryKind = 17;
    // Units the stick scrolls per second at full tilt.
    static constexpr float kStickScrollSpeed = 100.0f;

    DravonUIPanelCharacterDetails();

    // The base Bind, then the card's elements; the open sound becomes
    // "UI_CharBioPopup".
    void Bind(DravonUIScreenWithPanels* screen, UIElement* root) override;
    // The base Open, then the card of the parameters' character (nothing
    // more without parameters or character).
    void Open(DravonUIPanelParams* params) override;
    // Removes the log lines, then the base Close.
    void Close(void* pointer) override;
    // The base input, then the stick scrolls the log.
    void ProcessInput() override;
    void OnInputModeChanged(u32 mode) override;

    UIElement* GetLayout() const { return m_layout.Get(); }

private:
    static void OnCloseAction(SafePointerRoot* target, UIEventInfo* info);

    void ShowCharacter(DravonGameEntity& character);
    void ShowBiography(DravonGameEntity& character, const DravonPersonalInfo& info);
    void ShowStimulants(DravonGameEntity& character, const DravonPersonalInfo& info);
    void UpdateScrollHint();
    void RemoveEntries();
    void RefreshScrollPane();

    // ---- The personal log (DravonUIPanelCharacterDetailsLog.cpp) ----
    void FillLog(DravonGameEntity& character, const DravonPersonalInfo& info);
    void AddCaredForEntry();
    bool IsShown(DravonGameEntity& character, const DravonDiaryEntry& entry,
                 const DravonEmotionalMemoryData& record) const;
    void AddLogEntry(DravonGameEntity& character, const DravonPersonalInfo& info,
                     const DravonDiaryEntry& entry, DravonEmotionalMemoryData& record);
    void AddStoryEntry(DravonGameEntity& character, const DravonPersonalInfo& info,
                       const DravonDiaryEntry& entry, DravonEmotionalMemoryData& record);
    // A new "EVENT_LAYOUT" from the root's recipe, or null.
    UIElement* CreateEntry() const;
    // Fills the entry's text and date, relayouts it and adds it to "LAYOUT";
    // false, the entry released, without "LAYOUT".
    bool PlaceEntry(UIElement& entryElement, DravonGameEntity& character, const DravonPersonalInfo& info,
                    const DravonDiaryEntry& entry, const NameString& key, bool storyForm);

    SafePointer<UIElement> m_portrait;
    SafePointer<UIElement> m_scrollPane;
    SafePointer<UIElement> m_layout;
    SafePointer<UIElement> m_bio;
};
