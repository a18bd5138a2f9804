#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "game/ui/panels/DravonUIScreen.h"
#include "platform/Types.h"

#include <memory>

class DravonUIHud;
class Entity;
class UIElement;
class UIProperties;

// The elements of one instant-action prompt, in the order the prompt's
// recipe names them. Any of them is null when the recipe lacks it.
struct DravonInstantActionElements
{
    SafePointer<UIElement> element;
    SafePointer<UIElement> button;
    SafePointer<UIElement> mainText;
    SafePointer<UIElement> additionalText;
    SafePointer<UIElement> additionalText2;
    SafePointer<UIElement> additionalText3;
    SafePointer<UIElement> progressBar;
    SafePointer<UIElement> bar;
};

// The in-game screen of the "Game" state, under the panel screen: the
// full-screen fades and the morning's day number, titles and flow messages,
// blur and darkening overlays, the action buttons over items and
// characters, health and stamina bars, the instant-action prompt, the
// crosshair, short messages over entities, the selection marker and the
// major-event picture with its achievements.
//
// Its tree is the recipe "UI/GameUI" (sub-recipe "InGame"); the same recipe's
// sub-recipes supply the buttons, bars and messages. Elements are found by
// name once, at construction; a missing one leaves its operations without
// effect ("ContentContainer", "CursorElement", "TEXT_PARENT" and
// "PauseElement" are the recipe's required elements: without them the
// screen still builds, and what they carry does not show).
//
// The screen creates, owns and ticks the HUD (DravonUIHud: clock,
// temperature, character card and portrait row, weapon menu, notices); its
// root stands above the screen's tree and the HUD forwards below call it.
//
// Main thread only.
class DravonUIScreenInGame : public DravonUIScreen
{
public:
    // Element names of the recipe.
    static constexpr const char* kRecipePath = "UI/GameUI";
    static constexpr const char* kScreenSubRecipe = "InGame";
    static constexpr const char* kContentContainerName = "ContentContainer";
    static constexpr const char* kContextContainerName = "ContextContainer";
    static constexpr const char* kContextListName = "ContextList";
    static constexpr const char* kCursorName = "CursorElement";
    static constexpr const char* kFadeEffectName = "FadeEffect";
    static constexpr const char* kBlurEffectName = "BLUREFFECT";
    static constexpr const char* kDarkenEffectName = "DARKENEFFECT";
    static constexpr const char* kDayFadeName = "FadeEffectContentDay";
    static constexpr const char* kDayNumberName = "FadeEffectMainDay";
    static constexpr const char* kDayFrameName = "FRAME";
    static constexpr const char* kCommonFadeName = "FadeEffectContentCommon";
    static constexpr const char* kTextParentName = "TEXT_PARENT";
    static constexpr const char* kTitleName = "TITLE";
    static constexpr const char* kSaveMarkerName = "SAVE";
    static constexpr const char* kSelectionMarkerName = "SELECTED";
    static constexpr const char* kPauseElementName = "PauseElement";
    static constexpr const char* kCrouchButtonName = "CrouchButtonElement";
    // The UI text property of the flow message.
    static constexpr const char* kFlowMessageProperty = "GameFlowMessage_FlowStatus";
    // The string of the day number, with the replacement "Day".
    static constexpr const char* kDayNumberKey = "UI/DayNumber";
    // An action-button group of an entity in the nearest-action-icon mode
    // carries this user value.
    static constexpr u64 kNearestActionIconGroupValue = 0x40000000u;
    // The action-button state (0 to 3) lives in these bits of the button's
    // user value.
    static constexpr u32 kActionButtonStateShift = 28;
    static constexpr u64 kActionButtonStateMask = 0x3ull << 28;
    // Titles blend over at most this many seconds.
    static constexpr float kMaxTitleSeconds = 30.0f;
    // The F1 key (toggles the stats view).
    static constexpr u32 kStatsViewKey = 59;

    // The screen of the game's recipe "UI/GameUI".
    DravonUIScreenInGame();
    // The screen of another recipe template (its sub-recipes named as in
    // "UI/GameUI"); a template that cannot be built leaves the screen without
    // its tree, every operation then without effect.
    explicit DravonUIScreenInGame(const char* recipePath);
    ~DravonUIScreenInGame() override;

    // ---- Screen-level effects (times in seconds) ----

    // Blends the full-screen fade out (the scene appears).
    void FadeIn(float seconds);
    // Blends the full-screen fade in; the day and common fades hide at once.
    void FadeOut(float seconds);
    // The flow message shows `text` (UI property
    // "GameFlowMessage_FlowStatus") on the common fade, blended in from
    // white with alpha 0.
    void ShowFlowMessage(const unichar* text, float seconds);
    void HideFlowMessage(float seconds);
    // The title shows `text` over `seconds` (clamped to 0 to 30); its
    // background blends in with it, or at once when the time is 0 or
    // `keepBackground` is set.
    void ShowTitle(const unichar* text, float seconds, bool keepBackground);
    void HideTitle(float seconds);
    // A strength above 0 sets the blur first (1 pass); the blur shows.
    void ShowBlur(float strength);
    void SetBlurStrength(float strength);
    void HideBlur();
    // The darkening overlay shows and goes to its preset "FULL" or "HALF".
    void Darken(float seconds, bool full);
    // The darkening overlay goes to its preset "NONE".
    void ClearDarken(float seconds);
    // The morning's day card: the number of the current day of the war, the
    // frame blended in over `seconds`, then the major-event display.
    void ShowDayNumber(float seconds);
    // One frame of the day card's animation, `secondsSinceStart` after it
    // began: the number blinks at 0.5, 0.75 and 1.0 seconds, the campaign's
    // day changes at 3.25 (to `newDay`; a negative one advances the day by
    // one) and the number shows it, the number hides at 4.75, and the next
    // call shows it again, ends the animation and answers true. The step
    // reached is process-wide (one day card at a time).
    bool DayNumberStep(float secondsSinceStart, i32 newDay);
    // The frame blends out over `seconds`; the day card hides after them.
    void HideDayNumber(float seconds);
    // The step DayNumberStep has reached (0 to 5).
    static i32 GetDayNumberStep();
    // Starts the day card's animation from its first step.
    static void ResetDayNumberStep();

    // ---- Modes ----

    // Day: the action buttons of every item of the scene are rebuilt, the
    // content and the buttons show, speech boxes go.
    void EnterDayMode();
    // Night: the content shows, speech boxes go. Both put the HUD in the
    // look of that half of the day (DravonUIHud::SetDayMode, SetNightMode).
    void EnterNightMode();
    // Gameplay elements hide: content and action buttons, speech boxes go.
    void HideGameplay();
    // The content shows without the action buttons.
    void ShowContentOnly();
    // The HUD blends in or out over `seconds` (the delegate's ShowHUD and the
    // cutscenes use 0); each records its call in the game-system call log.
    void ShowHud(float seconds);
    void HideHud(float seconds);
    // False while the screen has no HUD or the HUD is hidden.
    bool IsHudVisible() const;
    // ---- The prologue's element ----
    // The playable prologue's element shows. Least form until the HUD has
    // the element: records "DravonUIScreenInGame::ShowPrologueElement".
    void ShowPrologueElement();
    // ---- End of the prologue's element ----

    // ---- World-attached elements ----

    // The action-button group of `entity`: `count` buttons ("ItemActionButton"
    // in rows of 2, 4 apart, for an item; "ItemActionButtonDweller" in rows
    // of up to 10, side by side, in "DwellerButtonParent" for a character
    // (a game entity with a dweller controller) or an entity tagged
    // "DeadChildCare", 2.3 up), each row centred, following the entity at
    // `offset` (a world offset) after its death too. Its children
    // "INACTIVE" (shown) and "ACTIVE" (holding the buttons); an entity in
    // the nearest-action-icon mode marks the group's user value. Null
    // without an entity, for 0 buttons, or without the recipe's group; a
    // group whose recipe has no child is returned as built, on no parent.
    // The screen owns the group; callers delete it when they drop it.
    UIElement* CreateActionButtons(Entity* entity, const Vector& offset, i32 count);
    // Stores the state (0 to 3; higher bits are dropped) of an action-button
    // group (one CreateActionButtons made) and, when it changed, blends in
    // its "ACTIVE" (1), its "INACTIVE" (2) or neither (0, 3). Whether the
    // state changed; false for anything that is not such a group.
    bool SetActionButtonState(UIElement* group, u32 state);
    // The state SetActionButtonState stored (0 without one).
    static u32 GetActionButtonState(const UIElement& group);
    // The parent of every action-button group.
    UIElement* GetActionButtonContainer() const { return m_actionButtonContainer.Get(); }
    // "HPBar" and "StaminaBar" of the recipe, on the content container,
    // standing on the top of the entity's world box and hidden with it.
    // Null without an entity or the recipe's bar.
    UIElement* CreateHealthBar(Entity* entity);
    UIElement* CreateStaminaBar(Entity* entity);
    // A new prompt made from the recipe of the root's "InstantActionElement",
    // added to the root; `out` receives it and its parts. `out` is returned.
    DravonInstantActionElements& CreateInstantActionElement(DravonInstantActionElements& out);
    // A targeter: the crosshair ("CROSSHAIR" of the recipe, which must be a
    // button) in a transparent wrapper on the content container; the
    // wrapper, or null. Its texts bind to `texts` (null: the global bag), so
    // that each targeter shows its own distance and probabilities; the set
    // must outlive the wrapper's use of it (the caller deletes both).
    UIElement* CreateCrosshair(UIProperties* texts = nullptr);
    // A message over `entity` for `seconds` of gameplay time: `text` is a
    // string key when `localised` is set, else the text itself.
    void ShowStandaloneMessage(const char* text, Entity* entity, float seconds, bool localised);
    // How many standalone messages are up.
    i32 GetStandaloneMessageCount() const { return m_standaloneMessages.Size(); }
    // The selection marker follows `entity` while `selected`, else hides.
    void SetSelectedCharacter(bool selected, Entity* entity);
    void ClearContextList();
    // Opens "CharacterDetails" for `character` (the previous panel hidden).
    void OpenCharacterDetails(Entity* character);

    // ---- Major events ----

    // The picture and title of the latest major event of the war timeline
    // (the title only on the day the event began); on the mornings after the
    // end of the winter or of the bandits' attack with every initial dweller
    // alive, their achievements.
    void UpdateMajorEventDisplay();

    // ---- The morning's slate and radio (DravonUIScreenInGameMorning.cpp) ----

    // The first morning's slate: the text of the string key `textKey`
    // blended in over `seconds`; HideSlateText blends it out. Least form
    // until the recipe has a slate: each records its call
    // ("DravonUIScreenInGame::ShowSlateText", "...::HideSlateText").
    void ShowSlateText(const NameString& textKey, float seconds);
    void HideSlateText(float seconds);
    // The HUD's radio indicator on or off. Least form until the HUD shows
    // the radio: records "DravonUIScreenInGame::SetRadioIndicator".
    void SetRadioIndicator(bool on);
    // ---- End of the morning's slate and radio ----

    // ---- The day's HUD (DravonUIScreenInGameDay.cpp) ----
    // The HUD leaves its day mode (the day is over). Least form until the
    // HUD's day look has its elements: records
    // "DravonUIScreenInGame::ExitDayMode".
    void ExitDayMode();
    // The HUD's day panel shows at once (a day entered past its morning).
    // Least form: records "DravonUIScreenInGame::ShowDayPanel".
    void ShowDayPanel();
    // ---- End of the day's HUD ----

    // ---- HUD forwards (nothing while the screen has no HUD) ----

    // The screen's HUD; null when its recipe could not be built.
    DravonUIHud* GetHud() const { return m_hud.get(); }
    // Rebuilds the weapon menu for `entity`; nothing while it is frozen.
    void UpdateWeaponButton(Entity* entity);
    // While frozen (the inventory panel is open) the weapon menu keeps its
    // buttons.
    void SetWeaponMenuFrozen(bool frozen);
    // A dweller was selected (shown on the card) or deselected (null).
    void ShowCharacterInfo(bool show, Entity* dweller);
    void ShowHUDMessage(bool show, u32 type, float seconds, float fadeSeconds);
    void SetWeaponButtonLocked(bool locked);
    void ShowWeaponMenu();
    void HideWeaponMenu();
    // Refreshes the HUD temperature display from the home entity's "Heat".
    void UpdateTemperature();
    // The temperature refresh the shelter asks for: the HUD's temperature.
    void RefreshTemperature();
    void UpdateTemperatureIcon();
    void UpdateClock();
    void SetTimeWarningFraction(float fraction);
    // A frozen clock stands still; it runs again once unfrozen.
    void SetClockFrozen(bool frozen);
    bool IsClockFrozen() const { return m_clockFrozen; }
    // Stops the clock's time-warning sound if it plays.
    void StopTimeWarningSound();
    void ApplyStatsViewMode();
    void ShowHudIcon(bool shown, i32 iconIndex, float seconds, float fadeSeconds);
    void ShowNewBioText(bool shown, float seconds);
    void ShowNewRadioMessageText(bool shown, float seconds);
    void ShowVisitorText(bool shown, float seconds);
    bool IsVisitorTextVisible() const;
    void FlashItemBrokenText();
    void FlashNewBroadcastText();
    void FlashNewIntelText();
    void FlashNewTransmissionText();
    void FlashNoBroadcastText();

    // The stats view (F1): process-wide, off whenever this screen is built.
    static bool IsStatsViewOn();

    // ---- Input ----

    // Gamepad shortcuts of the screen, in the gamepad input mode.
    void ProcessNavigationInput();
    // The result of the last pointer press, read by the touch input.
    i64 GetPointerPressTaken() const { return m_pointerPressTaken; }

    // ---- Elements by name ----

    // The first element of the screen's tree named `name` (depth first), or
    // null.
    UIElement* FindHUDElement(const char* name) const;
    // The parent of the world-attached elements (bars, crosshairs, action
    // buttons, indicators): the content container.
    UIElement* GetContentContainer() const { return m_contentContainer.Get(); }
    UIElement* GetPauseElement() const { return m_pauseElement.Get(); }
    UIElement* GetCrouchButton() const { return m_crouchButton.Get(); }

    // ---- Sight and hearing indicators ----

    // The template elements of the indicators a character's sensor places
    // over what it sees and hears.
    static constexpr const char* kSightIndicatorName = "SightIndicator";
    static constexpr const char* kHearingIndicatorName = "HearingIndicator";
    // A new element made from the recipe of the screen's template element
    // `templateName`, placed at the origin, added to the content container,
    // shown, and following `entity` without offset at scale 1. Null without
    // an entity, the template element or its recipe. The screen owns the
    // element; callers that drop it release it.
    UIElement* CreateIndicator(const char* templateName, Entity* entity);

    // ---- The commanded character's HUD: focus marker, movement mode, panels ----
    // Each records its call.

    // A dweller took (`focused`) or lost the focus: the HUD's card shows it,
    // or, once nobody holds the focus, goes.
    void SetFocusMarker(bool focused, Entity* entity);
    // Applies the recipe preset `presetName` ("CROUCH", "RUN") to the
    // movement-mode button (the name is kept: GetMovementModePreset).
    void ApplyMovementModePreset(const char* presetName);
    const NameString& GetMovementModePreset() const { return m_movementModePreset; }
    // The game's panels refresh after the focused character changed.
    void RefreshPanelsAfterFocusChange();

    // ---- Character selector ----
    // Marks the HUD's portrait row for a rebuild at its next update (a click
    // on an old portrait does nothing meanwhile). Records its call.
    void RefreshCharacterSelect();
    // ---- End of character selector ----

    // ---- Screen hooks ----

    // Per frame (from the "Game" state, with 0): standalone messages that
    // reached their gameplay-time duration go, F1 toggles the stats view,
    // the HUD updates and, with a day running, its clock follows the
    // calendar.
    void Tick(float seconds) override;
    // The base press; true when the element under the position belongs to
    // this screen's tree, otherwise the base result.
    bool OnPointerDown(const Vector& position, u32 tapId, i32 key) override;
    void RefreshContent() override;
    void OnRelease() override;

private:
    struct StandaloneMessage
    {
        i64 startTicks = 0;
        SafePointer<UIElement> element;
        float seconds = 0.0f;
    };
    struct NavigationEntry
    {
        u32 keyIndex = 0;
        SafePointer<UIElement> element;
    };

    UIElement* Find(const char* name) const;
    // A sub-recipe of the screen's recipe with the global UI properties.
    UIElement* CreateFromOwnRecipe(const char* subRecipeName) const;
    void TrackOnTopOf(UIElement* element, Entity* entity);
    void RemoveSpeechBoxes();
    void ClearActionButtons();

    NameString m_recipePath;
    SafePointer<UIElement> m_contentContainer;
    SafePointer<UIElement> m_actionButtonContainer;
    SafePointer<UIElement> m_contextContainer;
    SafePointer<UIElement> m_contextList;
    i64 m_pointerPressTaken = 0;
    SafePointer<UIElement> m_cursor;
    SafePointer<UIElement> m_fadeEffect;
    SafePointer<UIElement> m_blurEffect;
    SafePointer<UIElement> m_darkenEffect;
    SafePointer<UIElement> m_dayFade;
    SafePointer<UIElement> m_commonFade;
    SafePointer<UIElement> m_textParent;
    SafePointer<UIElement> m_title;
    SafePointer<UIElement> m_saveMarker;
    DynarraySafe<StandaloneMessage> m_standaloneMessages;
    SafePointer<UIElement> m_selectionMarker;
    SafePointer<UIElement> m_pauseElement;
    SafePointer<UIElement> m_crouchButton;
    DynarraySafe<NavigationEntry> m_navigation;
    bool m_clockFrozen = false;
    NameString m_movementModePreset;
    // ---- HUD ----
    std::unique_ptr<DravonUIHud> m_hud;
    // ---- End of HUD ----
};
