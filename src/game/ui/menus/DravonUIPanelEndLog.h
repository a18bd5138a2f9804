#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "game/ui/panels/DravonUIPanelController.h"
#include "scene/ColorEnvelopeEntity.h"

class DravonBioLogSettingsEntry;
struct DravonDiaryEntry;
struct UIEventInfo;

// The end log of a finished run, the root "END_LOG" of "UI/EndingUI", opened
// by the closing panel with DravonUIPanelEndLogParams in one of two modes:
//
// - Diary mode: the diary's end-log entries as photographs ("ENTRY"
//   sub-recipes of "SLIDE") laid out down the slide, alternating left and
//   right of its middle with a little jitter and tilt, scroll up at the
//   timeline's end-log velocity; two seconds before the scroll ends "FADE"
//   blends in and the slide out, and the panel closes itself when the
//   scroll time runs out. The background "BG" scrolls (and wraps) with the
//   slide.
// - Summary mode: one "MODULE" per character ending in "LAYOUT" under
//   "SUMMARY": the dweller's portrait (dead or living) and one sentence of
//   its biography settings; it closes only on the player's word.
//
// In both modes OK, Escape, Space, Enter and the pad's A close the panel
// only after the first 4.5 seconds (CloseWhenAllowed). "FADE" covers the
// panel when it is bound, blends out over five seconds when it opens and
// in again when it closes. "PHOTO_FILTER" takes, every tick, the colour of
// a colour-envelope entity made from the graphics configuration's
// "PhotoEffectEndLogEnvelope"; the panel owns that entity and destroys it
// with itself.
//
// Layout units are those of the recipe. Main thread only.
class DravonUIPanelEndLog : public DravonUIPanelController
{
public:
    static constexpr const char* kSummaryElement = "SUMMARY";
    static constexpr const char* kSlideElement = "SLIDE";
    static constexpr const char* kEntrySubRecipe = "ENTRY";
    static constexpr const char* kBackgroundElement = "BG";
    static constexpr const char* kPhotoFilterElement = "PHOTO_FILTER";
    static constexpr const char* kFadeElement = "FADE";
    static constexpr const char* kOkButton = "BUTTON_OK";
    static constexpr const char* kRotationElement = "ROTATION";
    static constexpr const char* kPictureElement = "PICTURE";
    static constexpr const char* kTitleElement = "TITLE";
    static constexpr const char* kDescriptionElement = "DESCRIPTION";
    static constexpr const char* kTimeElement = "TIME";
    static constexpr const char* kLayoutElement = "LAYOUT";
    static constexpr const char* kModuleSubRecipe = "MODULE";
    static constexpr const char* kContentElement = "CONTENT";
    static constexpr const char* kPortraitElement = "PORTRAIT";
    static constexpr const char* kDayKey = "UI/DayNumber";
    static constexpr const char* kMusic = "EndLog";
    static constexpr const char* kPositiveMusic = "EndLogPositive";

    // Scroll speed when neither the timeline nor the configuration gives a
    // usable one, in layout units per second.
    static constexpr float kDefaultVelocity = 70.0f;
    // The close actions do nothing before this many seconds.
    static constexpr float kCloseLockSeconds = 4.5f;
    static constexpr float kOpenFadeSeconds = 5.0f;
    static constexpr float kClosingFadeSeconds = 4.0f;
    // The slide's fade starts when this much scroll time remains.
    static constexpr float kSlideFadeSeconds = 2.0f;
    // The first photograph starts this far below the slide's height.
    static constexpr float kSlideStartMargin = 200.0f;
    // Photographs overlap (left) or part (right) by this much.
    static constexpr float kEntrySpacing = 10.0f;

    DravonUIPanelEndLog();
    // Destroys the photo-filter entity.
    ~DravonUIPanelEndLog() override;

    // The close rules, the scrolling and the photo filter, then the base.
    void Update() override;
    void Bind(DravonUIScreenWithPanels* screen, UIElement* root) override;
    // Lays out both the photographs and the summary, then shows the mode's
    // half; starts the end music when asked.
    void Open(DravonUIPanelParams* params) override;
    // "FADE" blends out (open) or in (close) over five seconds; no sound.
    void PlayOpenSound() override;
    void PlayCloseSound() override;

    // Replaces the slide's photographs by one per entry, in order; sets the
    // remaining scroll time from the final cursor and the velocity.
    void LayoutDiaryEntries(const DynarraySafe<const DravonDiaryEntry*>& entries);
    // Title, text, picture and day of one photograph.
    void FillDiaryEntry(const DravonDiaryEntry& entry, UIElement* element);
    // Replaces "LAYOUT"'s modules by one per character ending, in order.
    void LayoutCharacterSummary(const DynarraySafe<DravonDiaryEntry*>& entries);
    // Close, once more than 4.5 seconds have passed since Open.
    void CloseWhenAllowed();

    // The scroll speed for `timelineName`: its EndLogVelocityPerTimeline
    // entry, else EndLogVelocity truncated; a speed of 0 or less (which
    // would never scroll, or scroll backwards for ever) is kDefaultVelocity.
    static float GetEndLogVelocity(const NameString& timelineName);
    // Whether the summary shows the dweller of `entry` with its dead
    // portrait: a death, or a trauma effect that is not a departure.
    static bool ShowsDeadPortrait(const DravonDiaryEntry& entry);
    // The sentence key for `entry` in `settings`; empty when the entry's
    // kind has none.
    static NameString GetSummaryTextKey(const DravonDiaryEntry& entry,
                                        const DravonBioLogSettingsEntry& settings);
    // The biography settings of `dwellerId`, or null.
    static const DravonBioLogSettingsEntry* FindBioLogSettings(const NameString& dwellerId);

    bool IsDiaryMode() const { return m_diaryMode; }
    float GetRemainingScrollTime() const { return m_remainingScrollTime; }
    float GetSlideOffset() const { return m_slideOffset; }
    float GetElapsed() const { return m_elapsed; }
    float GetLayoutCursor() const { return m_layoutCursor; }
    float GetSlideWidth() const { return m_slideWidth; }
    float GetSlideHeight() const { return m_slideHeight; }
    float GetEntryWidth() const { return m_entryWidth; }
    float GetEntryHeight() const { return m_entryHeight; }
    ColorEnvelopeEntity* GetPhotoFilterEntity() const { return m_photoFilterEntity.Get(); }
    UIElement* GetSlide() const { return m_slide.Get(); }
    UIElement* GetSummary() const { return m_summary.Get(); }

private:
    static void OnOkClicked(SafePointerRoot* target, UIEventInfo* info);
    static void OnCloseKey(DravonUIPanelController* panel, void* pointer);

    // Diary mode's part of Update (dt in seconds).
    void UpdateScroll(float dt);
    // One module's "CONTENT", "PORTRAIT" and "DESCRIPTION" for entry `index`.
    void FillSummaryModule(const DravonDiaryEntry& entry, i32 index, UIElement* module);

    SafePointer<UIElement> m_summary;
    SafePointer<UIElement> m_slide;
    SafePointer<UIElement> m_background;
    SafePointer<UIElement> m_photoFilter;
    SafePointer<UIElement> m_fade;
    SafePointer<ColorEnvelopeEntity> m_photoFilterEntity;
    float m_openFadeTime = kOpenFadeSeconds;
    float m_closingFadeTime = kClosingFadeSeconds;
    float m_slideOffset = 0.0f;
    float m_remainingScrollTime = 0.0f;
    // The timeline's scroll speed, read once when the slides are laid out.
    float m_scrollVelocity = kDefaultVelocity;
    float m_elapsed = 0.0f;
    bool m_diaryMode = true;
    float m_slideWidth = 0.0f;
    float m_slideHeight = 0.0f;
    float m_entryWidth = 0.0f;
    float m_entryHeight = 0.0f;
    float m_layoutCursor = 0.0f;
    float m_backgroundHeight = 0.0f;
};
