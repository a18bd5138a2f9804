#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "game/ui/hud/DravonHUDMessage.h"
#include "platform/Types.h"

#include <memory>
#include <vector>

class DravonUICharacterInfo;
class DravonUICharacterSelect;
class DravonUIScreenInGame;
class Entity;
class UIElement;
class UIProperties;

// The heads-up display of the shelter game: the day clock with its progress
// dial and end-of-day warning, the shelter temperature and its unit button,
// the selected dweller's card and the portrait row, the combat weapon menu,
// the day and night look of the main buttons, short notices and the eight
// event messages of the story.
//
// Built from the recipe "UI/HudUI" (sub-recipe "ROOT"); the card and the row
// come from "UI/CharacterInfoBox" ("BOX", "CHARACTER_SELECT"). Every element
// is looked up by name below the root once, at construction; a missing one
// stays null and what it carries does not show.
//
// One HUD per in-game screen, which creates it, owns it and calls all of the
// operations below. Main thread only.
class DravonUIHud : public SafePointerRoot
{
public:
    static constexpr const char* kRecipePath = "UI/HudUI";
    static constexpr const char* kCardRecipePath = "UI/CharacterInfoBox";
    // The clock's alert as the day nears its end.
    static constexpr const char* kTimeWarningSound = "UI_TimeWarningAlert";
    // Weapon buttons stand this far apart, below the combat button.
    static constexpr float kWeaponButtonSpacing = 45.0f;
    // The bare-handed weapon: tile 0 and the text of kFistsTextKey.
    static constexpr const char* kFistsName = "Fists";
    static constexpr const char* kFistsTextKey = "Items/Melee/Fists";
    // The tile grid of weapon icon textures, filled row by row.
    static constexpr i32 kWeaponIconColumns = 8;
    static constexpr i32 kWeaponIconRows = 8;
    // Engine setting 1: the temperature unit (0 Celsius, 1 Fahrenheit).
    static constexpr u32 kTemperatureUnitSetting = 1;

    // Notices, in the order they are hidden at construction.
    enum Notice : u32
    {
        kVisitorText,
        kNewIntelText,
        kNewTransmissionText,
        kNewBroadcastText,
        kNoBroadcastText,
        kNewBioText,
        kNewRadioMessageText,
        kItemBrokenText,
        kNoticeCount
    };
    static const char* const kNoticeNames[kNoticeCount];
    // The event-message texts, indexed by DravonHUDMessage type.
    static const char* const kMessageNames[DravonHUDMessage::kTypeCount];

    // Builds the HUD for `screen` (not owned; may be null in tools and
    // tests). The root is not attached anywhere: the screen adds it.
    explicit DravonUIHud(DravonUIScreenInGame* screen);
    ~DravonUIHud() override;
    DravonUIHud(const DravonUIHud&) = delete;
    DravonUIHud& operator=(const DravonUIHud&) = delete;

    UIElement* GetRoot() const { return m_root.Get(); }
    // The element of that name below the root, or null.
    UIElement* Find(const char* name) const;

    // ---- Visibility and modes ----

    // Cancels the root's queued actions, then blends it in, or out and
    // hidden, over `fadeSeconds`.
    void Show(float fadeSeconds);
    void Hide(float fadeSeconds);
    bool IsVisible() const;
    // The presets "DAY" / "NIGHT" on the root, "InventoryButton" and
    // "EndDayButton"; notices that belong to the other half of the day go.
    void SetDayMode();
    void SetNightMode();
    // Hides the intel, transmission and broadcast notices.
    void HideNotifications();

    // ---- Notices ----

    // A flash blends the text in over 0.5 s, holds it 5 s, then blends it
    // out over 0.5 s and hides it.
    void FlashItemBrokenText();
    void FlashNewBroadcastText();
    void FlashNewTransmissionText();
    void FlashNoBroadcastText();
    void FlashNewIntelText();
    void ShowNewBioText(bool show, float fadeSeconds);
    void ShowNewRadioMessageText(bool show, float fadeSeconds);
    void ShowVisitorText(bool show, float fadeSeconds);
    bool IsNoticeVisible(Notice notice) const;

    // ---- Event messages ----

    // With `show`, the text of `type` blends in over `fadeSeconds` and the
    // one shared message timer restarts at `seconds`; without, the text
    // blends out (the timer is left alone). A type past the eight does
    // nothing.
    void ShowHUDMessage(bool show, u32 type, float seconds, float fadeSeconds);
    // Seconds until every event message goes; 0 when none shows.
    float GetMessageTimer() const { return m_messageTimer; }

    // ---- Per frame ----

    // The card and the row update while shown; while the root shows, the
    // message timer runs down by the game clock's last step and, at 0, all
    // eight event texts blend out over 1 s.
    void Update();
    // Rebuilds the portrait row and, with a dweller focused, its weapon menu.
    void Refresh();

    // ---- Character card and row ----

    void ShowCharacterInfo(bool show, Entity* dweller);
    void ShowParamsGroup();
    DravonUICharacterInfo* GetCharacterInfo() const { return m_characterInfo.get(); }
    DravonUICharacterSelect* GetCharacterSelect() const { return m_characterSelect.get(); }
    UIElement* GetCharacterInfoElement() const { return m_characterInfoElement.Get(); }
    UIElement* GetCharacterSelectElement() const { return m_characterSelectElement.Get(); }

    // ---- Weapon menu ----

    // Asks `dweller` for its weapons (DRAVON_EVENT_GETDWELLERWEAPONS) and
    // builds one button per weapon below "Main_Button"; nothing while frozen
    // or for null.
    void RefreshWeaponMenu(Entity* dweller);
    // Hides "Weapon_Menu" at once.
    void HideWeaponMenu();
    void ShowWeaponMenu();
    // While frozen, rebuilds of the weapon menu do nothing (the inventory
    // panel is open).
    void SetWeaponMenuFrozen(bool frozen) { m_weaponMenuFrozen = frozen ? 1 : 0; }
    bool IsWeaponMenuFrozen() const { return m_weaponMenuFrozen != 0; }
    i32 GetWeaponButtonCount() const { return m_weaponButtons.Size(); }
    UIElement* GetWeaponButton(i32 index) const;
    const DynarraySafe<NameString>& GetWeaponNames() const { return m_weaponNames; }
    UIElement* GetCloseWeaponMenuButton() const { return m_closeButton.Get(); }

    // ---- Temperature ----

    // The home's "Heat" capped at "ShelterHeatUICap", in the unit of engine
    // setting 1, on "TEMP" ("+" only above 0); "TEMP_BUTTON" goes to
    // "FAHRENHEIT" or "CELSIUS". Nothing without a running scene's home.
    void UpdateTemperature();
    // "TEMP_ICON" and "TEMP" go to "Heat" (above 15), "Cold" (above 0) or
    // "VeryCold" by the uncapped heat.
    void UpdateTemperatureIcon();
    // The text "%s%d" of `degrees`, cut to `size` (at least 1).
    static void FormatTemperature(i32 degrees, char* buffer, u32 size);
    // The shown degrees of a heat: capped, then converted when `fahrenheit`.
    static i32 ShownDegrees(float heat, i32 cap, bool fahrenheit);

    // ---- Clock ----

    // From the game's calendar: "VALUE" shows the twelve-hour time, "AM_PM"
    // "am" below 12 and "pm" from 12; unless frozen the dial and hand move,
    // the warning pulses once per shown minute past 1 - warning fraction and
    // the alert plays once per crossing.
    void UpdateClock();
    // The same with the time and day progress (0 to 1) given.
    void UpdateClockWith(u32 hours, u32 minutes, float progress);
    // The share of the day at its end in which the clock warns (0 to 1).
    void SetTimeWarning(float fraction);
    void SetClockFrozen(bool frozen) { m_clockFrozen = frozen ? 1 : 0; }
    bool IsClockFrozen() const { return m_clockFrozen != 0; }
    // The id of the last alert played (0: none).
    u32 GetTimeWarningSoundHandle() const { return m_warningSound; }
    // How many warning pulses the clock has started.
    u32 GetWarningPulseCount() const { return m_warningPulses; }

    // ---- Click handlers (UI events) ----

    void OnMainButtonClicked();
    void OnCloseWeaponMenuClicked();
    void OnTemperatureButtonClicked();
    void OnWeaponButtonClicked(u32 index);

private:
    struct Clock
    {
        float warningFraction = 0.0f;
        bool warningArmed = false;
        // 100: no minute yet, so that the first update arms the warning.
        u32 lastMinute = 100;
        // Above any threshold, so that a day does not begin with the alert.
        float lastProgress = 1.1f;
        SafePointer<UIElement> timer;
        SafePointer<UIElement> timerParent;
        SafePointer<UIElement> value;
        SafePointer<UIElement> amPm;
        SafePointer<UIElement> progress;
        SafePointer<UIElement> warningArea;
        SafePointer<UIElement> hand;
    };

    void BuildWeaponButton(u32 index, const NameString& weapon, const NameString& secondItem, u32 iconOffset,
                           bool active, float x, float y);
    bool IsDwellerInCombatMode(Entity& dweller) const;
    void SendCombatMode(Entity& dweller, bool on) const;

    DravonUIScreenInGame* m_screen = nullptr;
    SafePointer<UIElement> m_root;
    SafePointer<UIElement> m_stats;
    Clock m_clock;
    std::unique_ptr<DravonUICharacterInfo> m_characterInfo;
    std::unique_ptr<DravonUICharacterSelect> m_characterSelect;
    SafePointer<UIElement> m_characterInfoElement;
    SafePointer<UIElement> m_characterSelectElement;
    SafePointer<UIElement> m_notices[kNoticeCount];
    SafePointer<UIElement> m_weaponMenu;
    SafePointer<UIElement> m_hiddenIconsText;
    SafePointer<UIElement> m_messages[DravonHUDMessage::kTypeCount];
    SafePointer<UIElement> m_mainButton;
    SafePointer<UIElement> m_closeButton;
    SafePointer<UIElement> m_temperatureButton;
    DynarraySafe<SafePointer<UIElement>> m_weaponButtons;
    SafePointer<Entity> m_weaponDweller;
    DynarraySafe<NameString> m_weaponNames;
    // One property set per weapon button, holding its "WeaponName" text.
    std::vector<std::unique_ptr<UIProperties>> m_weaponTextSets;
    i32 m_weaponMenuFrozen = 0;
    float m_messageTimer = 0.0f;
    i32 m_clockFrozen = 0;
    u32 m_warningSound = 0;
    u32 m_warningPulses = 0;
};
