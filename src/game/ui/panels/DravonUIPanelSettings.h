#pragma once
#include "app/config/ConfigHelperServices.h"
#include "core/containers/Dynarray.h"
#include "core/weak/SafePointer.h"
#include "game/ui/panels/DravonInterfaceUISettingsParent.h"
#include "game/ui/panels/DravonUIPanelController.h"
#include "game/ui/panels/DravonUISettingsHelper.h"
#include "platform/Types.h"
#include "text/LanguageID.h"

struct UIEventInfo;

// The settings panel ("Settings", recipe "UI/SettingsUI", root "ROOT"): the
// audio, video and other settings of the engine configuration, each a row
// of the embedded settings helper. The volumes take effect while they
// change; everything else waits for Apply, which writes the changed rows,
// saves the configuration once and applies device settings when one
// changed. Cancel (its button, B or Escape) puts back the volumes changed
// live and writes nothing.
//
// The rows are built once at Bind, in three "SETTINGS_CATEGORY" elements
// (from the sub-recipe of "SETTINGS_LAYOUT") each headed by a "TITLE_ELEM"
// (from the root's sub-recipe), and again when a downloaded translation is
// installed; Open only reads the configuration into them. Everything goes
// through the settings facade (LUAConfigHelper).
//
// Main thread only.
class DravonUIPanelSettings : public DravonUIPanelController, public DravonInterfaceUISettingsParent
{
public:
    // The row ids.
    static constexpr i32 kMusicVolume = 0;
    static constexpr i32 kEffectsVolume = 1;
    static constexpr i32 kResolution = 2;
    static constexpr i32 kQuality = 3;
    static constexpr i32 kFullScreen = 4;
    static constexpr i32 kPencilEffect = 5;
    static constexpr i32 kLanguage = 6;
    static constexpr i32 kTemperatureScale = 7;
    static constexpr i32 kSettingCount = 8;

    static constexpr const char* kLayoutName = "SETTINGS_LAYOUT";
    static constexpr const char* kCategoryRecipe = "SETTINGS_CATEGORY";
    static constexpr const char* kCategoryTitleRecipe = "TITLE_ELEM";
    static constexpr const char* kApplyButtonName = "BUTTON_APPLY";
    static constexpr const char* kCancelButtonName = "BUTTON_CANCEL";
    static constexpr const char* kHighlightSound = "UI_MainMenuTitlesHover";
    // The ambient sound-group player's channels of the music and of the
    // effects.
    static constexpr u32 kMusicChannel = 6;
    static constexpr u32 kFirstEffectsChannel = 0;
    static constexpr u32 kLastEffectsChannel = 3;
    // The engine's integer settings of the pencil effect and the
    // temperature scale.
    static constexpr u32 kPencilEffectIntSetting = 0;
    static constexpr u32 kTemperatureIntSetting = 1;
    // Stick thresholds: a step beyond this, rest below this squared length.
    static constexpr float kStickStep = 0.3f;
    static constexpr float kStickRestSquared = 0.05f;
    // The language that holds a place in the list but is not offered.
    static constexpr const char* kHiddenLanguage = "Ancient";

    DravonUIPanelSettings();
    // Leaves the translation listeners, frees the language list, clears the
    // helper.
    ~DravonUIPanelSettings() override;

    void Bind(DravonUIScreenWithPanels* screen, UIElement* root) override;
    void Open(DravonUIPanelParams* params) override;
    void ProcessInput() override;
    void OnInputModeChanged(u32 mode) override;

    // DravonInterfaceUISettingsParent: the volumes at once, the rest on
    // Apply.
    void OnSettingChanged(u32 id, i32 value) override;
    void SimulateClick(UIElement* element) override;

    // Writes every changed row, saves once, applies device settings when
    // needed, then closes.
    void Apply();
    // Puts back the volumes changed live, without saving, then closes.
    void Cancel();

    // The screen modes offered for a table of modes grouped by size
    // (consecutive modes of one width and height): per size the 60 Hz mode,
    // else the first 30 Hz one, plus the size's highest rate when that is
    // another mode; a size with neither offers every mode, in order.
    // Appends mode indexes to `offered`.
    static void CollectOfferedScreenModes(const ScreenModeInfo* modes, u32 count, Dynarray<u32>& offered);

    DravonUISettingsHelper& GetHelper() { return m_helper; }
    bool IsDeviceChanged() const { return m_deviceChanged; }
    // The language of each value of the language row (0: the empty id).
    const DynarraySafe<LanguageID>& GetLanguages() const { return m_languages; }

private:
    void _BuildRows();
    void _AddLanguages();
    void _ReadScreenModes();
    // Writes one row's value to the configuration.
    void _Write(i32 id, i32 value);
    // Logs "SETTINGS: <music|effects> volume <how> <volume>".
    void _SetVolume(i32 id, i32 value, const char* how);
    static void OnApplyClicked(SafePointerRoot* target, UIEventInfo* info);
    static void OnCancelClicked(SafePointerRoot* target, UIEventInfo* info);
    static void OnBackKey(DravonUIPanelController* panel, void* pointer);
    static void OnTranslationEvent(SafePointerRoot* target, UIEventInfo* event);

    SafePointer<UIElement> m_settingsLayout;
    DravonUISettingsHelper m_helper;
    bool m_deviceChanged = false;
    DynarraySafe<LanguageID> m_languages;
};
