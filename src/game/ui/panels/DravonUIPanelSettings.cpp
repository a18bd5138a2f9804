/*
 * Fills a settings panel with rows held by a helper and carries their values to and from the
 * engine configuration. Bind builds the rows, Open reads the configuration into them, and
 * ProcessInput turns pad and stick input into highlight moves and value changes. A volume change
 * comes back through OnSettingChanged and reaches the configuration and the sound channels at
 * once. Other changes stay in the helper until Apply compares each row's current value with its
 * applied one and writes the differences. Cancel uses the same comparison to restore the volumes,
 * and a loaded translation pack has the rows built anew.
 */
#include "game/ui/panels/DravonUIPanelSettings.h"

#include "app/config/LUAConfigHelper.h"
#include "app/game/Game.h"
#include "core/log/GameConsole.h"
#include "game/content/DravonTovelManager.h"
#include "game/flow/DravonDelegateInput.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/story/ambience/DravonSoundGroupPlayer.h"
#include "game/ui/DravonUIScreenInGame.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/panels/GamepadActionButtons.h"
#include "localization/StringManager.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/elements/UILayout.h"
#include "ui/elements/UITextBase.h"

#include <cmath>
#include <cstring>

namespace
{
constexpr u32 kSettingsPanelGamepadMode = 0;
constexpr u32 kSettingsPanelPadUp = 1;
constexpr u32 kSettingsPanelPadDown = 2;
constexpr u32 kSettingsPanelPadLeft = 4;
constexpr u32 kSettingsPanelPadRight = 8;
// Step and maximum belong together: 10 steps of 0.1 make the full volume 1.0.
// SettingsPanelVolumeValue has the same scale written into it as 10.0f, so a change to one needs
// the others changed too.
constexpr float kSettingsPanelVolumeStep = 0.1f;
constexpr i32 kSettingsPanelMaxVolume = 10;
// The configuration's own quality levels, not positions in the row: _Write hands them to
// SetGFXQualityLevel as they are.
constexpr i32 kSettingsPanelLowQuality = 2;
constexpr i32 kSettingsPanelHighQuality = 4;
constexpr float kSettingsPanelNoFade = 0.0f;

LUAConfigHelper& SettingsPanelConfig()
{
    return LUAConfigHelper::GetInstance();
}

DravonDelegateInput& SettingsPanelInput()
{
    return GetDravonGameDelegate().GetDelegateInput();
}

// floor(volume x 10) in 0..10.
i32 SettingsPanelVolumeValue(float volume)
{
    // The small addition keeps a volume that lies a rounding error below a step on that step:
    // 0.699995 scales to 6.99995, is lifted to 7.00005 and gives 7 instead of 6. A volume of 0.75
    // gives 7 as well.
    const float scaled = std::floor(volume * 10.0f + 1e-4f);
    // Written as a negation so that NaN, for which every comparison is false, ends up here with
    // the negative values.
    if (!(scaled >= 0.0f))
        return 0;
    // The limit is tested on the float, before the cast, as a float too large for an i32 must not
    // be converted. A volume of 1.3 scales to 13 and gives 10.
    return scaled > static_cast<float>(kSettingsPanelMaxVolume) ? kSettingsPanelMaxVolume
                                                                : static_cast<i32>(scaled);
}

// A category: its element from the layout's sub-recipe, headed by the
// root's title element; null when the recipe has no such category.
UIElement* SettingsPanelAddCategory(UIElement* root, UIElement* layout, const char* titleKey)
{
    UIElement* category =
        UIElement::CreateElementFromSubRecipe(layout, DravonUIPanelSettings::kCategoryRecipe);
    if (category == nullptr)
        return nullptr;
    // The title is optional: without it the category is still added and returned, only with no
    // heading.
    if (UIElement* title =
            UIElement::CreateElementFromSubRecipe(root, DravonUIPanelSettings::kCategoryTitleRecipe))
    {
        if (UIElement* text = title->FindElementByName(DravonUISettingsHelper::kTitleName);
            text != nullptr && text->IsUITextBase())
            static_cast<UITextBase*>(text)->SetLocalizedText(titleKey);
        category->AddChild(title);
    }
    layout->AddChild(category);
    return category;
}

// Skips null and anything that is not a layout, so a caller can pass every child of an element
// without checking its kind.
void SettingsPanelRelayout(UIElement* element)
{
    if (element != nullptr && element->IsUILayout())
        static_cast<UILayout*>(element)->Relayout();
}
} // namespace

DravonUIPanelSettings::DravonUIPanelSettings()
{
    m_helper.SetHighlightSound(kHighlightSound);
    m_helper.SetShoulderHints(false);
    // The back key ends in Cancel, so leaving the panel that way also restores the volumes.
    SetBackCallback(&DravonUIPanelSettings::OnBackKey);
}

DravonUIPanelSettings::~DravonUIPanelSettings()
{
    GetDravonTovelManager().RemoveTovelListener(this);
    m_languages.Free();
    m_helper.Clear();
}

void DravonUIPanelSettings::Bind(DravonUIScreenWithPanels* screen, UIElement* root)
{
    DravonUIPanelController::Bind(screen, root);
    m_deviceChanged = false;
    m_helper.SetListener(this);
    // Registered before the check of `root`, so a panel bound without a root listens too;
    // OnTranslationEvent therefore checks the root and the layout itself.
    GetDravonTovelManager().AddTovelListener(this, &DravonUIPanelSettings::OnTranslationEvent);
    if (root == nullptr)
        return;
    UIElement* layout = root->FindElementByName(kLayoutName);
    m_settingsLayout = layout;
    if (layout != nullptr && layout->IsUILayout())
    {
        // Whatever the layout already holds goes first, so the categories are built into an empty
        // layout.
        layout->DeleteChildren();
        _BuildRows();
    }
    UIElement* apply = root->FindButtonAndAddCallback(
        kApplyButtonName, this, &DravonUIPanelSettings::OnApplyClicked, UIEVENT_CLICK, 0, true);
    RegisterNavigationButton(GAMEPAD_ACTION_ACCEPT, apply);
    UIElement* cancel = root->FindButtonAndAddCallback(
        kCancelButtonName, this, &DravonUIPanelSettings::OnCancelClicked, UIEVENT_CLICK, 0, true);
    RegisterNavigationButton(GAMEPAD_ACTION_BACK, cancel);
}

// Adds each row in the same order: the setting, its choices, then a starting value that stands
// until Open reads the configuration. The helper, the layout and the root must be in place, and
// the old rows must be gone, since nothing here removes them.
void DravonUIPanelSettings::_BuildRows()
{
    UIElement* root = GetRootElement();
    UIElement* layout = m_settingsLayout.Get();
    if (root == nullptr || layout == nullptr)
        return;

    // SetParent decides where the settings added after it go, so each category must be set before
    // its own rows. The result may be null when the recipe has no such category.
    m_helper.SetParent(SettingsPanelAddCategory(root, layout, "UI/Settings/AudioSettings"));
    m_helper.AddSetting(kMusicVolume, "UI/Settings/MusicVolume", false);
    m_helper.AddSetting(kEffectsVolume, "UI/Settings/SFXVolume", false);
    for (i32 id : {kMusicVolume, kEffectsVolume})
    {
        m_helper.AddNumericRange(id, 0, kSettingsPanelMaxVolume);
        m_helper.SetValue(id, 0, true);
    }

    m_helper.SetParent(SettingsPanelAddCategory(root, layout, "UI/Settings/VideoSettings"));
    // Gets no choices here, unlike its neighbours: they depend on the display and are read by
    // _ReadScreenModes at Open.
    m_helper.AddSetting(kResolution, "UI/Settings/Resolution", false);
    m_helper.AddSetting(kQuality, "UI/Settings/GFXQuality", true);
    m_helper.AddValue(kQuality, kSettingsPanelLowQuality, "UI/Settings/QualityLevels/Low");
    m_helper.AddValue(kQuality, kSettingsPanelHighQuality, "UI/Settings/QualityLevels/High");
    m_helper.SetValue(kQuality, kSettingsPanelLowQuality, true);
    m_helper.AddSetting(kFullScreen, "UI/Settings/FullScreen", true);
    m_helper.AddValue(kFullScreen, 0, "UI/Settings/Off");
    m_helper.AddValue(kFullScreen, 1, "UI/Settings/On");
    m_helper.SetValue(kFullScreen, 0, true);
    m_helper.AddSetting(kPencilEffect, "UI/Settings/PencilEffect", true);
    m_helper.AddValue(kPencilEffect, 0, "UI/Settings/Soft");
    m_helper.AddValue(kPencilEffect, 1, "UI/Settings/Hard");
    m_helper.SetValue(kPencilEffect, 0, true);

    m_helper.SetParent(SettingsPanelAddCategory(root, layout, "UI/Settings/MiscSettings"));
    m_helper.AddSetting(kLanguage, "UI/Settings/Language", false);
    // The choices come before the value that selects one of them; 0 is the "Default" entry, which
    // is added in every case.
    _AddLanguages();
    m_helper.SetValue(kLanguage, 0, true);
    m_helper.AddSetting(kTemperatureScale, "UI/Settings/TemperatureScale", true);
    m_helper.AddValue(kTemperatureScale, 0, "UI/Settings/Celsius");
    m_helper.AddValue(kTemperatureScale, 1, "UI/Settings/Fahrenheit");
    m_helper.SetValue(kTemperatureScale, 0, true);

    // The categories are laid out before the layout that holds them, so that the outer pass works
    // with their final sizes.
    for (UIElement* category = layout->GetFirstChild(); category != nullptr;
         category = category->GetNextSibling())
        SettingsPanelRelayout(category);
    SettingsPanelRelayout(layout);
}

// Keeps the language row and m_languages in step: a row value is an index into m_languages, which
// Open searches and _Write reads.
void DravonUIPanelSettings::_AddLanguages()
{
    m_languages.Clear();
    // Takes index 0 for the empty id, shown as "Default". Registered languages therefore start at
    // 1.
    m_languages.Add(LanguageID{});
    m_helper.AddValue(kLanguage, 0, "Default");
    if (g_stringManager == nullptr)
        return;
    Dynarray<StringManager::AvailableLanguage> languages;
    g_stringManager->GetAvailableLanguages(languages);
    for (const StringManager::AvailableLanguage& language : languages)
    {
        // No language of the table carries the optional mark: every
        // registered language is listed.
        const i32 position = m_languages.Add(language.GUID);
        const char* name = language.Name != nullptr ? language.Name : "";
        // The hidden language is left out of the row but keeps its index. If it is the second of
        // three languages, m_languages has indexes 0 to 3 and the row offers 0, 1 and 3.
        if (std::strcmp(name, kHiddenLanguage) != 0)
            m_helper.AddValue(kLanguage, position, name);
    }
}

void DravonUIPanelSettings::Open(DravonUIPanelParams* params)
{
    DravonUIPanelController::Open(params);
    LUAConfigHelper& config = SettingsPanelConfig();
    // The mode table is adjusted before it is read, because the count, the records and the
    // descriptions of the resolution row come from it. The row's value is set only after its
    // choices exist.
    config.AdjustScreenModeTableToDisplayMode();
    _ReadScreenModes();

    m_helper.SetValue(kResolution, static_cast<i32>(config.GetScreenMode()), true);
    m_helper.SetValue(kFullScreen, config.GetFullScreen() ? 1 : 0, true);
    m_helper.SetValue(kMusicVolume, SettingsPanelVolumeValue(config.GetMusicVolume()), true);
    m_helper.SetValue(kEffectsVolume, SettingsPanelVolumeValue(config.GetSFXVolume()), true);
    m_helper.SetValue(kQuality, static_cast<i32>(config.GetGFXQualityLevel()), true);
    // Any nonzero setting counts as 1, as the row knows only the values 0 and 1.
    m_helper.SetValue(kPencilEffect, config.GetIntSetting(kPencilEffectIntSetting) != 0 ? 1 : 0, true);
    m_helper.SetValue(kTemperatureScale, config.GetIntSetting(kTemperatureIntSetting) != 0 ? 1 : 0, true);
    // Stays 0, the "Default" entry, when there is no string manager or the current language is not
    // in the list. The search starts at 1 to pass over the empty id.
    i32 language = 0;
    if (g_stringManager != nullptr)
    {
        const LanguageID current = g_stringManager->GetCurrentLanguage();
        for (i32 i = 1; i < m_languages.Size(); ++i)
        {
            if (m_languages[i] == current)
            {
                language = i;
                break;
            }
        }
    }
    m_helper.SetValue(kLanguage, language, true);
    m_helper.ResetHighlight();
}

void DravonUIPanelSettings::_ReadScreenModes()
{
    LUAConfigHelper& config = SettingsPanelConfig();
    const u32 count = config.GetScreenModeCount();
    if (static_cast<i32>(count) == m_helper.GetValueCount(kResolution))
        return;
    m_helper.ClearValues(kResolution);
    Dynarray<ScreenModeInfo> modes;
    for (u32 i = 0; i < count; ++i)
    {
        // The windowed table has no records: its scales form one group.
        const ScreenModeInfo* info = config.GetScreenModeInfo(i);
        // A mode without a record still takes a place, so that position i in `modes` remains mode
        // index i of the configuration.
        modes.Add(info != nullptr ? *info : ScreenModeInfo{});
    }
    Dynarray<u32> offered;
    CollectOfferedScreenModes(modes.Data, count, offered);
    // The row's value is the mode's index in the configuration table, not its place in the row.
    // Open and _Write pass it to and from the configuration unchanged, even where modes in between
    // are not offered.
    for (u32 index : offered)
        m_helper.AddValue(kResolution, static_cast<i32>(index), config.GetScreenModeDesc(index));
}

// Example: modes 0 to 2 are 1920x1080 at 30, 60 and 144 Hz, modes 3 and 4 are 1280x720 at 50 and
// 59 Hz. The first size offers 1 (60 Hz) and then 2 (the fastest), leaving out 0; the second has
// neither 60 nor 30 and offers 3 and 4. `offered` gains 1, 2, 3, 4.
void DravonUIPanelSettings::CollectOfferedScreenModes(const ScreenModeInfo* modes, u32 count,
                                                      Dynarray<u32>& offered)
{
    if (modes == nullptr)
        return;
    u32 first = 0;
    while (first < count)
    {
        // Starts one past `first`, so a group has at least one mode and the outer loop moves on
        // each time. Modes of one size that are not adjacent form separate groups.
        u32 end = first + 1;
        while (end < count && modes[end].Width == modes[first].Width &&
               modes[end].Height == modes[first].Height)
            ++end;
        i32 sixty = -1;
        i32 thirty = -1;
        u32 fastest = first;
        for (u32 i = first; i < end; ++i)
        {
            if (modes[i].RefreshRate == 60 && sixty < 0)
                sixty = static_cast<i32>(i);
            if (modes[i].RefreshRate == 30 && thirty < 0)
                thirty = static_cast<i32>(i);
            // Strictly greater, so the first of equal rates wins, as it does for 60 and 30 Hz. Two
            // 60 Hz modes at the top of a size then give one entry, not two.
            if (modes[i].RefreshRate > modes[fastest].RefreshRate)
                fastest = i;
        }
        const i32 chosen = sixty >= 0 ? sixty : thirty;
        if (chosen >= 0)
        {
            offered.Add(static_cast<u32>(chosen));
            if (fastest != static_cast<u32>(chosen))
                offered.Add(fastest);
        }
        else
        {
            for (u32 i = first; i < end; ++i)
                offered.Add(i);
        }
        first = end;
    }
}

void DravonUIPanelSettings::ProcessInput()
{
    // The base class's input handling may close or destroy the panel, so a weak pointer is tested
    // before any member is used again.
    SafePointer<DravonUIPanelController> self(this);
    DravonUIPanelController::ProcessInput();
    if (!self)
        return;
    DravonDelegateInput& input = SettingsPanelInput();
    const Vector stick = input.GetPadStick(DravonDelegateInput::kAnyPad);
    // While the moved mark is set, neither the stick nor the pad buttons step. It is cleared once
    // the stick's squared length falls below 0.05, about 0.22 from the centre, and stepping
    // resumes on the next call. The gap between 0.22 and the step threshold of 0.3 keeps a stick
    // resting near the threshold from stepping repeatedly.
    if (m_helper.IsMoved())
    {
        if (stick.x * stick.x + stick.y * stick.y < kStickRestSquared)
            m_helper.SetMoved(false);
        return;
    }
    auto pad = [&input](u32 button)
    { return input.IsPadButtonPressedForTheFirstTime(button, DravonDelegateInput::kAnyPad); };
    // At most one step per call, with vertical before horizontal: a stick at (0.5, 0.5) moves the
    // highlight up and changes no value.
    if (pad(kSettingsPanelPadUp) || stick.y > kStickStep)
        m_helper.MoveHighlight(-1);
    else if (pad(kSettingsPanelPadDown) || stick.y < -kStickStep)
        m_helper.MoveHighlight(1);
    else if (pad(kSettingsPanelPadLeft) || stick.x < -kStickStep)
        m_helper.ChangeHighlighted(-1);
    else if (pad(kSettingsPanelPadRight) || stick.x > kStickStep)
        m_helper.ChangeHighlighted(1);
}

void DravonUIPanelSettings::OnInputModeChanged(u32 mode)
{
    // A stick that is already pushed when the pad takes over, perhaps the very push that switched
    // the mode, must return to rest before it can step.
    if (mode == kSettingsPanelGamepadMode)
        m_helper.SetMoved(true);
    m_helper.ResetHighlight();
}

void DravonUIPanelSettings::OnSettingChanged(u32 id, i32 value)
{
    if (id == static_cast<u32>(kMusicVolume) || id == static_cast<u32>(kEffectsVolume))
        _SetVolume(static_cast<i32>(id), value, "set to");
}

// Passed on to the screen that owns the panel; without a screen the click is dropped.
void DravonUIPanelSettings::SimulateClick(UIElement* element)
{
    if (DravonUIScreenWithPanels* screen = GetPanelScreen())
        screen->SimulateClick(element);
}

// Turns a row value of 0 to 10 into a volume, 7 giving 0.7, and sets it both in the configuration
// and on the playing channels without a fade. Nothing is saved here: only Apply calls SaveConfig.
void DravonUIPanelSettings::_SetVolume(i32 id, i32 value, const char* how)
{
    const float volume = static_cast<float>(value) * kSettingsPanelVolumeStep;
    GameConsole::PrintMessage(1, kChannelGeneral, "SETTINGS: %s volume %s %.1f",
                              id == kMusicVolume ? "music" : "effects", how, static_cast<double>(volume));
    DravonSoundGroupPlayer& groups = GetDravonSoundGroupPlayer();
    if (id == kMusicVolume)
    {
        SettingsPanelConfig().SetMusicVolume(volume);
        groups.SetChannelVolume(kMusicChannel, volume, kSettingsPanelNoFade);
        return;
    }
    SettingsPanelConfig().SetSFXVolume(volume);
    // The last channel is included, so channels 0 to 3 all take the effects volume; the music
    // channel, 6, lies outside the range.
    for (u32 channel = kFirstEffectsChannel; channel <= kLastEffectsChannel; ++channel)
        groups.SetChannelVolume(channel, volume, kSettingsPanelNoFade);
}

void DravonUIPanelSettings::_Write(i32 id, i32 value)
{
    LUAConfigHelper& config = SettingsPanelConfig();
    switch (id)
    {
    case kMusicVolume:
    case kEffectsVolume:
        _SetVolume(id, value, "set to");
        break;
    case kResolution:
        config.SetScreenMode(static_cast<u32>(value));
        // Only noted here, so that Apply resets the device once even when resolution, quality and
        // full screen have all changed.
        m_deviceChanged = true;
        break;
    case kQuality:
        config.SetGFXQualityLevel(value);
        m_deviceChanged = true;
        break;
    case kFullScreen:
        config.SetFullScreen(value != 0);
        m_deviceChanged = true;
        break;
    case kPencilEffect:
        config.SetIntSetting(kPencilEffectIntSetting, static_cast<u32>(value));
        break;
    case kLanguage:
        // The value indexes m_languages directly, so one outside the list is ignored.
        if (value >= 0 && value < m_languages.Size())
        {
            Game& game = GetGame();
            // The loading screen is up for the whole of SetLanguage and taken down right after it.
            game.ShowLoadingScreen();
            config.SetLanguage(m_languages[value]);
            game.TurnLoadingScreenOff();
        }
        break;
    case kTemperatureScale:
        config.SetIntSetting(kTemperatureIntSetting, static_cast<u32>(value));
        // The in-game screen, if there is one, is refreshed at once so that it does not go on
        // showing the old scale.
        if (DravonUIScreenInGame* hud = GetDravonGameDelegate().GetInGameScreen())
            hud->UpdateTemperature();
        break;
    default:
        break;
    }
}

void DravonUIPanelSettings::Apply()
{
    for (i32 id = 0; id < kSettingCount; ++id)
    {
        i32 applied = 0;
        const i32 current = m_helper.GetValue(id, &applied);
        // A changed volume is written here a second time although it is already live, which only
        // repeats the same value.
        if (current != applied)
            _Write(id, current);
    }
    LUAConfigHelper& config = SettingsPanelConfig();
    // Saved even when no row differs, and before the device settings are applied.
    config.SaveConfig();
    if (m_deviceChanged)
    {
        config.ApplySeriousGFXSettings();
        // Cleared so that a later Apply without a new device change does not apply the device
        // settings again.
        m_deviceChanged = false;
    }
    Close(nullptr);
}

void DravonUIPanelSettings::Cancel()
{
    // Only the volumes reached the configuration before Apply: the other
    // rows have nothing to put back, and writing them again would reset the
    // device or reload the language for nothing.
    for (i32 id : {kMusicVolume, kEffectsVolume})
    {
        i32 applied = 0;
        const i32 current = m_helper.GetValue(id, &applied);
        // With music opened at 7 and moved to 3, `current` is 3 and `applied` is 7, so 0.7 goes
        // back to the configuration and the channel. An untouched volume is not written.
        if (current != applied)
            _SetVolume(id, applied, "restored to");
    }
    Close(nullptr);
}

void DravonUIPanelSettings::OnApplyClicked(SafePointerRoot* target, UIEventInfo* info)
{
    (void)info;
    // The cast gives null for a null target or one of another class, and the click is then
    // ignored.
    if (auto* panel = dynamic_cast<DravonUIPanelSettings*>(target))
        panel->Apply();
}

void DravonUIPanelSettings::OnCancelClicked(SafePointerRoot* target, UIEventInfo* info)
{
    (void)info;
    if (auto* panel = dynamic_cast<DravonUIPanelSettings*>(target))
        panel->Cancel();
}

void DravonUIPanelSettings::OnBackKey(DravonUIPanelController* panel, void* pointer)
{
    (void)pointer;
    if (auto* settings = dynamic_cast<DravonUIPanelSettings*>(panel))
        settings->Cancel();
}

void DravonUIPanelSettings::OnTranslationEvent(SafePointerRoot* target, UIEventInfo* event)
{
    auto* panel = dynamic_cast<DravonUIPanelSettings*>(target);
    // The listener hears of other statuses too; only a loaded pack calls for new rows.
    if (panel == nullptr || event == nullptr || event->userData != DravonTovelManager::kStatusPackLoaded)
        return;
    UIElement* layout = panel->m_settingsLayout.Get();
    if (panel->GetRootElement() == nullptr || layout == nullptr || !layout->IsUILayout())
        return;
    // The helper lets go of its rows before their elements are deleted, and both come before
    // _BuildRows, which would otherwise add a second set.
    panel->m_helper.Clear();
    layout->DeleteChildren();
    panel->_BuildRows();
}
