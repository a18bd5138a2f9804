#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "game/ui/panels/DravonUIPanelController.h"
#include "platform/Types.h"

#include <array>

class ColorEnvelopeEntity;
class DravonHeritageEntry;
class DravonHeritageTimeline;
struct UIEventInfo;

// One line of the heritage log's lists: the item's state (a kHeritageState
// value) and its configuration entry, which the heritage configuration owns.
struct DravonEndHeritageRecord
{
    i32 state = 0;
    const DravonHeritageEntry* entry = nullptr;
};

// Orders records[first..last] (inclusive) by the entries' `Value`,
// ascending, in place: a quicksort around the middle record, records of a
// Value equal to the pivot's going before it. A record without an entry
// counts as Value 0. Indexes outside the list are clamped; an empty range
// does nothing. The recursion takes the shorter side only, so its depth
// stays logarithmic whatever the values.
void SortHeritagesByValue(Dynarray<DravonEndHeritageRecord>& records, i32 first, i32 last);
// The list grown to `count` records with zeroed records appended, or shrunk
// to it (a negative count empties it).
void ResizeHeritageRecords(Dynarray<DravonEndHeritageRecord>& records, i32 count);

// The end screen that tells what became of the shelter's heritage items,
// the root "HERITAGE" of "UI/EndingUI", for runs of a timeline with
// heritage data. Two pages, each a timed slide show over black:
//  - page 0 ("HERITAGE_SUMMARY_P1"): the unique items, the cheapest first
//    (at most the timeline's MaxEndlogUniqueHeritages), one at a time with
//    its story beside its photograph in one of the four pins "PIN_01" to
//    "PIN_04" of the page's "SLIDE", drawn at random; the first non-empty
//    follow-up text of the run gets a cycle of its own;
//  - page 1 ("HERITAGE_SUMMARY_P2"): the items destroyed (at most
//    MaxEndlogBurnedHeritages) and otherwise lost (at most
//    MaxEndlogOtherDestroyedHeritages), up to three at a time in "PIN_1" to
//    "PIN_3", revealed one after another.
// Each display runs through four phases on the game clock: 2 s of black,
// 2 s of fade-in, the hold (10.5 s per unique item; 2.5 s, then 4.5 s per
// further pin) and 2 s of fade-out. "BUTTON_OK", Escape, Space, Enter and
// the game's skip input end a hold early and do nothing in the other
// phases. An empty page is logged and skipped; the panel closes after the
// second page, stopping the music and switching the sound groups to the
// radio.
//
// The photo filter ("PHOTO_FILTER") takes the colour of the graphics
// configuration's end-log envelope while the panel runs; the envelope
// entity lives as long as the controller.
//
// Missing elements are logged at Bind and skipped afterwards. Main thread
// only.
class DravonUIPanelEndHeritageLog : public DravonUIPanelController
{
public:
    static constexpr i32 kUniquePins = 4;
    static constexpr i32 kLostPins = 3;
    static constexpr float kBlackSeconds = 2.0f;
    static constexpr float kFadeSeconds = 2.0f;
    static constexpr float kUniqueHoldSeconds = 10.5f;
    static constexpr float kFirstLostHoldSeconds = 2.5f;
    static constexpr float kNextPinHoldSeconds = 4.5f;
    static constexpr float kOpenCloseFadeSeconds = 5.0f;
    static constexpr float kPageFadeOutSeconds = 1.0f;

    enum Page : i32
    {
        kPageUnique = 0,
        kPageLost = 1,
    };
    enum Phase : i32
    {
        kPhaseBlack = 0,
        kPhaseFadeIn = 1,
        kPhaseHold = 2,
        kPhaseFadeOut = 3,
    };

    DravonUIPanelEndHeritageLog();
    // The photo-filter entity goes with the controller.
    ~DravonUIPanelEndHeritageLog() override;

    void Update() override;
    void Bind(DravonUIScreenWithPanels* screen, UIElement* root) override;
    // Stops the music at once and switches the sound groups to the radio,
    // then the base Close.
    void Close(void* pointer) override;
    // The base Open, then page 0.
    void Open(DravonUIPanelParams* params) override;
    // "FADE" blended out (PlayOpenSound) or in (PlayCloseSound) over 5 s;
    // no sound.
    void PlayOpenSound() override;
    void PlayCloseSound() override;

    // Starts `page` at its black phase with its lists collected afresh; an
    // empty page is logged and passes on (page 0 to page 1, page 1 closes).
    void SetPage(i32 page);
    // The next display of the current page: one unique item, or the next
    // fill of the lost pins.
    void ShowNextHeritages();
    void ShowNextUniqueHeritage();
    // The OK, back and confirm action: ends a hold now; nothing in the other
    // phases.
    void OnSkip();

    i32 GetPage() const { return m_page; }
    i32 GetPhase() const { return m_phase; }
    float GetTimer() const { return m_timer; }
    bool IsDone() const { return m_done; }
    bool IsFollowUpPending() const { return m_followUpPending; }
    const Dynarray<DravonEndHeritageRecord>& GetUniqueHeritages() const { return m_unique.heritages; }
    const Dynarray<DravonEndHeritageRecord>& GetLostHeritages() const { return m_lost.heritages; }
    i32 GetPinsFilled() const { return m_lost.pinsFilled; }
    i32 GetNextPinToReveal() const { return m_lost.nextPinToReveal; }
    ColorEnvelopeEntity* GetPhotoFilterEntity() const;

private:
    struct UniquePage
    {
        SafePointer<UIElement> root;
        SafePointer<UIElement> mainDescription;
        SafePointer<UIElement> matrix;
        SafePointer<UIElement> slide;
        SafePointer<UIElement> title;
        SafePointer<UIElement> description;
        std::array<SafePointer<UIElement>, kUniquePins> pins;
        Dynarray<DravonEndHeritageRecord> heritages;
        i32 nextIndex = 0;
        NameString followUpKey;
    };
    struct LostPage
    {
        SafePointer<UIElement> root;
        SafePointer<UIElement> mainDescription;
        SafePointer<UIElement> matrix;
        SafePointer<UIElement> slide;
        std::array<SafePointer<UIElement>, kLostPins> pins;
        Dynarray<DravonEndHeritageRecord> heritages;
        i32 nextIndex = 0;
        i32 pinsFilled = 0;
        // The pins the last fill used, in order: a recipe missing a pin
        // leaves gaps, and the reveal follows the filled ones only.
        std::array<i32, kLostPins> filledPins{};
        i32 nextPinToReveal = 0;
    };

    static void OnOkClicked(SafePointerRoot* target, UIEventInfo* info);
    static void OnSkipKey(DravonUIPanelController* panel, void* pointer);

    // ---- Pages and lists (DravonUIPanelEndHeritageLogPages.cpp) ----
    void BindPages(UIElement* root);
    // Page 0's list: every unique item, by Value, at most the limit.
    void CollectUniqueHeritages(const DravonHeritageTimeline* timeline);
    // Page 1's list: the destroyed items, then the otherwise lost ones,
    // each by Value within its limit, then the whole by Value.
    void CollectLostHeritages(const DravonHeritageTimeline* timeline);
    void ShowNextLostHeritages();
    // The hidden, transparent pin `pin` of page 1 shown and blended in; the
    // next pin to reveal advances.
    void RevealNextLostPin();
    UIElement* CurrentSlide() const;
    bool IsFollowUpDue() const;

    // ---- The phase machine (DravonUIPanelEndHeritageLogPhases.cpp) ----
    void StepPhase(float dt);
    void EndHold();
    void EndFadeOut();
    void UpdatePhotoFilter(float dt);

    i32 m_page = kPageUnique;
    i32 m_phase = kPhaseBlack;
    SafePointer<UIElement> m_photoFilter;
    SafePointer<UIElement> m_fade;
    SafePointer<ColorEnvelopeEntity> m_photoFilterEntity;
    UniquePage m_unique;
    LostPage m_lost;
    float m_timer = 0.0f;
    bool m_done = false;
    bool m_followUpPending = true;
};
