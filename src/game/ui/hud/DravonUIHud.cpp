#include "game/ui/hud/DravonUIHud.h"

#include "app/config/LUAConfigHelper.h"
#include "app/game/Game.h"
#include "audio/SoundEntriesContainer.h"
#include "core/log/GameConsole.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonDwellerWeaponsRequest.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonCurrentDateTime.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/movement/DravonCombatModeRequest.h"
#include "game/shelter/DravonScene.h"
#include "game/ui/hud/DravonUICharacterInfo.h"
#include "game/ui/hud/DravonUICharacterSelect.h"
#include "scene/entities/Entity.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/UIProperties.h"
#include "ui/elements/UIPicture.h"
#include "ui/elements/UITextBase.h"

#include <cmath>
#include <cstdio>

namespace
{
// A flash: in, hold, out.
constexpr float kHudFlashFadeSeconds = 0.5f;
constexpr float kHudFlashHoldSeconds = 5.0f;
// Day and night changes and the end of the message timer fade over this.
constexpr float kHudModeFadeSeconds = 1.0f;
// The warning pulse of the clock.
constexpr float kHudWarningPulseSeconds = 0.3f;
constexpr u32 kHudWarningPresetFlags = 2;
constexpr u32 kHudWarningReturnFlags = 257;
constexpr u32 kHudWarningResetFlags = 256;
// Old weapon buttons fade out over this before they go.
constexpr float kHudWeaponButtonFadeSeconds = 0.01f;
constexpr i32 kHudSoundChannel = 0;

void HudBlendIn(UIElement* element, float seconds)
{
    if (element == nullptr)
        return;
    element->RemoveAllActions(-1);
    element->ShowAndBlendIn(seconds);
}

void HudBlendOut(UIElement* element, float seconds)
{
    if (element == nullptr)
        return;
    element->RemoveAllActions(-1);
    element->BlendOutAndHide(seconds);
}

void HudFlash(UIElement* element)
{
    if (element == nullptr)
        return;
    element->RemoveAllActions(-1);
    element->ShowAndBlendIn(kHudFlashFadeSeconds);
    element->Wait(kHudFlashHoldSeconds);
    element->BlendOutAndHide(kHudFlashFadeSeconds, 0, 0, false);
}

// Shown, no wait, blended out at once: what HideNotifications leaves is a
// hidden text with nothing queued.
void HudHideWithZeroTimes(UIElement* element)
{
    if (element == nullptr)
        return;
    element->RemoveAllActions(-1);
    element->Show();
    element->Wait(0.0f);
    element->BlendOutAndHide(0.0f);
}

// Presets give only the values they list: the elements keep their places.
constexpr bool kHudPresetAllProperties = false;
// The HUD's presets take no time, so nothing of theirs is ever left running
// to be cut short. Removing the elements' other actions would only cut the
// fades that run on them (the HUD's own fade-in at the day's start, a
// notice's) and leave their alpha wherever the fade had got to.
constexpr bool kHudPresetRemovesOtherActions = false;

void HudPreset(UIElement* element, const char* preset)
{
    if (element != nullptr)
        element->ApplyRecipePreset(preset, true, 0.0f, 0, 0, kHudPresetRemovesOtherActions,
                                   kHudPresetAllProperties);
}

UITextBase* HudAsText(UIElement* element)
{
    return element != nullptr && element->IsUITextBase() ? static_cast<UITextBase*>(element) : nullptr;
}

UIPicture* HudAsPicture(UIElement* element)
{
    return element != nullptr && element->IsUIPicture() ? static_cast<UIPicture*>(element) : nullptr;
}

// The home's "Heat", or false without a running scene's home.
bool HudHomeHeat(float& heat)
{
    DravonScene* scene = GetRunningDravonScene();
    DravonGameEntity* home = scene != nullptr ? scene->GetHomeEntity() : nullptr;
    const DravonItemEntity* item = DravonItemEntity::From(home);
    if (item == nullptr)
        return false;
    static const NameString s_heat("Heat");
    heat = item->GetParameterValue(s_heat);
    return true;
}

bool HudIsFahrenheit()
{
    return LUAConfigHelper::GetInstance().GetIntSetting(DravonUIHud::kTemperatureUnitSetting) == 1;
}

// The click events of the HUD's buttons.
void HudOnMainButton(SafePointerRoot* target, UIEventInfo*)
{
    static_cast<DravonUIHud*>(target)->OnMainButtonClicked();
}

void HudOnCloseWeaponMenu(SafePointerRoot* target, UIEventInfo*)
{
    static_cast<DravonUIHud*>(target)->OnCloseWeaponMenuClicked();
}

void HudOnTemperatureButton(SafePointerRoot* target, UIEventInfo*)
{
    static_cast<DravonUIHud*>(target)->OnTemperatureButtonClicked();
}

void HudOnWeaponButton(SafePointerRoot* target, UIEventInfo* info)
{
    static_cast<DravonUIHud*>(target)->OnWeaponButtonClicked(static_cast<u32>(info->userData));
}
} // namespace

const char* const DravonUIHud::kNoticeNames[kNoticeCount] = {
    "VisitorText",     "NewIntelText", "NewTransmissionText", "NewBroadcastText",
    "NoBroadcastText", "NewBioText",   "NewRadioMessageText", "ItemBrokenText",
};

const char* const DravonUIHud::kMessageNames[DravonHUDMessage::kTypeCount] = {
    "FloodingStartedText",   "CollapsingStartedText", "FirstBombingText",    "NewObjectiveText",
    "ObjectiveFinishedText", "NewRequestText",        "RequestFinishedText", "FailedText",
};

DravonUIHud::DravonUIHud(DravonUIScreenInGame* screen) : m_screen(screen)
{
    UIProperties* properties = &GetUIProperties();
    m_root = UIElement::CreateFromRecipe(kRecipePath, "ROOT", properties);
    UIElement* root = m_root.Get();
    m_stats = Find("STATS");

    // The clock and its parts.
    m_clock.timer = Find("TIMER");
    if (UIElement* timer = m_clock.timer.Get())
    {
        m_clock.timerParent = timer->FindElementByName("TIMER_PARENT");
        UIElement* value = timer->FindElementByName("VALUE");
        m_clock.value = HudAsText(value) != nullptr ? value : nullptr;
        UIElement* amPm = timer->FindElementByName("AM_PM");
        m_clock.amPm = HudAsText(amPm) != nullptr ? amPm : nullptr;
        m_clock.progress = timer->FindElementByName("PROGRESS");
        m_clock.warningArea = timer->FindElementByName("WARNING_AREA");
        m_clock.hand = timer->FindElementByName("HAND");
    }

    // The portrait row, then the card, both on the root.
    if (root != nullptr)
    {
        if (UIElement* row = UIElement::CreateFromRecipe(kCardRecipePath, "CHARACTER_SELECT", properties))
        {
            root->AddChild(row);
            m_characterSelectElement = row;
            m_characterSelect = std::make_unique<DravonUICharacterSelect>(row, screen);
        }
        if (UIElement* box = UIElement::CreateFromRecipe(kCardRecipePath, "BOX", properties))
        {
            root->AddChild(box);
            m_characterInfoElement = box;
            m_characterInfo = std::make_unique<DravonUICharacterInfo>(box, screen);
        }
    }

    // The weapon menu, its combat button and its close button.
    m_weaponMenu = Find("Weapon_Menu");
    m_hiddenIconsText = Find("HiddenIconsText");
    m_mainButton = Find("Main_Button");
    if (UIElement* menu = m_weaponMenu.Get())
        menu->Show();
    if (UIElement* mainButton = m_mainButton.Get())
    {
        mainButton->AddEventCallbackToSelf(this, &HudOnMainButton, UIEVENT_CLICK, 0, false);
        // Off until a weapon menu with a weapon in hand is built.
        mainButton->SetEnable(false);
    }
    if (UIElement* menu = m_weaponMenu.Get())
    {
        if (UIElement* close = UIElement::CreateFromRecipe(kRecipePath, "Main_Button", properties))
        {
            menu->AddChild(close);
            close->AddEventCallbackToSelf(this, &HudOnCloseWeaponMenu, UIEVENT_CLICK, 0, false);
            close->ApplyRecipePreset("HIDE", true, 0.0f, 0, 0, true, kHudPresetAllProperties);
            close->Hide();
            m_closeButton = close;
        }
    }
    m_temperatureButton = Find("TEMP_BUTTON");
    if (UIElement* button = m_temperatureButton.Get())
        button->AddEventCallbackToSelf(this, &HudOnTemperatureButton, UIEVENT_CLICK, 0, false);

    // Notices and event messages start hidden.
    for (u32 i = 0; i < kNoticeCount; ++i)
        m_notices[i] = Find(kNoticeNames[i]);
    for (u32 i = 0; i < DravonHUDMessage::kTypeCount; ++i)
        m_messages[i] = Find(kMessageNames[i]);
    for (SafePointer<UIElement>& notice : m_notices)
        HudBlendOut(notice.Get(), 0.0f);
    for (SafePointer<UIElement>& message : m_messages)
        HudBlendOut(message.Get(), 0.0f);
}

DravonUIHud::~DravonUIHud()
{
    // The card and the row go before the elements they sit on.
    m_characterInfo.reset();
    m_characterSelect.reset();
    for (SafePointer<UIElement>& button : m_weaponButtons)
    {
        if (UIElement* element = button.Get())
            element->Release();
    }
    m_weaponButtons.Clear();
    m_weaponTextSets.clear();
    if (UIElement* root = m_root.Get())
        root->Release();
}

UIElement* DravonUIHud::Find(const char* name) const
{
    UIElement* root = m_root.Get();
    return root != nullptr && name != nullptr ? root->FindElementByName(name) : nullptr;
}

// ---- Visibility and modes ----

void DravonUIHud::Show(float fadeSeconds)
{
    HudBlendIn(m_root.Get(), fadeSeconds);
}

void DravonUIHud::Hide(float fadeSeconds)
{
    HudBlendOut(m_root.Get(), fadeSeconds);
}

bool DravonUIHud::IsVisible() const
{
    const UIElement* root = m_root.Get();
    return root != nullptr && root->IsVisibleFlag();
}

void DravonUIHud::SetDayMode()
{
    HudPreset(m_root.Get(), "DAY");
    HudPreset(Find("InventoryButton"), "DAY");
    HudPreset(Find("EndDayButton"), "DAY");
    HudBlendOut(m_notices[kVisitorText].Get(), kHudModeFadeSeconds);
    HudBlendOut(m_notices[kNewBioText].Get(), kHudModeFadeSeconds);
    HideNotifications();
}

void DravonUIHud::SetNightMode()
{
    HudPreset(m_root.Get(), "NIGHT");
    HudPreset(Find("InventoryButton"), "NIGHT");
    HudPreset(Find("EndDayButton"), "NIGHT");
    HudBlendOut(m_notices[kVisitorText].Get(), kHudModeFadeSeconds);
    HudBlendOut(m_notices[kNewRadioMessageText].Get(), kHudModeFadeSeconds);
    for (SafePointer<UIElement>& message : m_messages)
        HudBlendOut(message.Get(), 0.0f);
    m_messageTimer = 0.0f;
    HudBlendOut(m_notices[kNewBioText].Get(), kHudModeFadeSeconds);
    HideNotifications();
}

void DravonUIHud::HideNotifications()
{
    for (Notice notice : {kNewIntelText, kNewTransmissionText, kNewBroadcastText, kNoBroadcastText})
        HudHideWithZeroTimes(m_notices[notice].Get());
}

// ---- Notices ----

void DravonUIHud::FlashItemBrokenText()
{
    HudFlash(m_notices[kItemBrokenText].Get());
}

void DravonUIHud::FlashNewBroadcastText()
{
    HudFlash(m_notices[kNewBroadcastText].Get());
}

void DravonUIHud::FlashNewTransmissionText()
{
    HudFlash(m_notices[kNewTransmissionText].Get());
}

void DravonUIHud::FlashNoBroadcastText()
{
    HudFlash(m_notices[kNoBroadcastText].Get());
}

void DravonUIHud::FlashNewIntelText()
{
    HudFlash(m_notices[kNewIntelText].Get());
}

void DravonUIHud::ShowNewBioText(bool show, float fadeSeconds)
{
    show ? HudBlendIn(m_notices[kNewBioText].Get(), fadeSeconds)
         : HudBlendOut(m_notices[kNewBioText].Get(), fadeSeconds);
}

void DravonUIHud::ShowNewRadioMessageText(bool show, float fadeSeconds)
{
    show ? HudBlendIn(m_notices[kNewRadioMessageText].Get(), fadeSeconds)
         : HudBlendOut(m_notices[kNewRadioMessageText].Get(), fadeSeconds);
}

void DravonUIHud::ShowVisitorText(bool show, float fadeSeconds)
{
    show ? HudBlendIn(m_notices[kVisitorText].Get(), fadeSeconds)
         : HudBlendOut(m_notices[kVisitorText].Get(), fadeSeconds);
}

bool DravonUIHud::IsNoticeVisible(Notice notice) const
{
    const UIElement* element = notice < kNoticeCount ? m_notices[notice].Get() : nullptr;
    return element != nullptr && element->IsVisibleFlag();
}

// ---- Event messages ----

void DravonUIHud::ShowHUDMessage(bool show, u32 type, float seconds, float fadeSeconds)
{
    if (type >= DravonHUDMessage::kTypeCount)
        return;
    if (!show)
    {
        HudBlendOut(m_messages[type].Get(), fadeSeconds);
        return;
    }
    HudBlendIn(m_messages[type].Get(), fadeSeconds);
    m_messageTimer = seconds;
}

// ---- Per frame ----

void DravonUIHud::Update()
{
    const UIElement* box = m_characterInfoElement.Get();
    if (box != nullptr && m_characterInfo && box->IsVisibleFlag())
        m_characterInfo->Update();
    const UIElement* row = m_characterSelectElement.Get();
    if (row != nullptr && m_characterSelect && row->IsVisibleFlag())
        m_characterSelect->Update();

    if (!IsVisible() || !(m_messageTimer > 0.0f))
        return;
    m_messageTimer -= GetGame().GetGameTimer().GetElapsedGameTime();
    if (m_messageTimer <= 0.0f)
    {
        m_messageTimer = 0.0f;
        for (SafePointer<UIElement>& message : m_messages)
            HudBlendOut(message.Get(), kHudModeFadeSeconds);
    }
}

void DravonUIHud::Refresh()
{
    if (m_characterSelect)
        m_characterSelect->Rebuild();
    if (Entity* focused = GetDravonGameDelegate().GetFocusData().GetFocusedDweller())
        RefreshWeaponMenu(focused);
}

// ---- Character card and row ----

void DravonUIHud::ShowCharacterInfo(bool show, Entity* dweller)
{
    UIElement* box = m_characterInfoElement.Get();
    if (show)
    {
        if (box != nullptr && m_characterInfo)
        {
            m_characterInfo->SetDweller(dweller);
            box->Show();
        }
        if (UIElement* row = m_characterSelectElement.Get())
            row->Show();
    }
    else
    {
        if (box != nullptr)
            box->Hide();
        if (m_characterInfo)
            m_characterInfo->SetDweller(nullptr);
    }
    if (m_characterSelect)
        m_characterSelect->MarkForRebuild();
}

void DravonUIHud::ShowParamsGroup()
{
    if (m_characterInfo)
        m_characterInfo->ShowParamsGroup();
}

// ---- Temperature ----

i32 DravonUIHud::ShownDegrees(float heat, i32 cap, bool fahrenheit)
{
    // Not a number, or too far off to hold, reads as 0 and as the cap.
    double degrees = std::isfinite(heat) ? std::trunc(static_cast<double>(heat)) : 0.0;
    if (degrees > static_cast<double>(cap))
        degrees = static_cast<double>(cap);
    if (degrees < -1.0e6)
        degrees = -1.0e6;
    if (fahrenheit)
        degrees = std::trunc(degrees * 1.8 + 32.0);
    return static_cast<i32>(degrees);
}

void DravonUIHud::FormatTemperature(i32 degrees, char* buffer, u32 size)
{
    if (buffer == nullptr || size == 0)
        return;
    // snprintf writes at most `size` bytes and always ends the text.
    std::snprintf(buffer, size, "%s%d", degrees > 0 ? "+" : "", degrees);
}

void DravonUIHud::UpdateTemperature()
{
    float heat = 0.0f;
    if (!HudHomeHeat(heat))
        return;
    const bool fahrenheit = HudIsFahrenheit();
    const i32 degrees = ShownDegrees(heat, GetDravonMainParams().m_shelterHeatUICap, fahrenheit);
    if (UITextBase* text = HudAsText(Find("TEMP")))
    {
        char buffer[16];
        FormatTemperature(degrees, buffer, sizeof(buffer));
        text->SetText(buffer);
    }
    HudPreset(m_temperatureButton.Get(), fahrenheit ? "FAHRENHEIT" : "CELSIUS");
}

void DravonUIHud::UpdateTemperatureIcon()
{
    UIElement* icon = Find("TEMP_ICON");
    UIElement* temperature = Find("TEMP");
    float heat = 0.0f;
    if (icon == nullptr || temperature == nullptr || !HudHomeHeat(heat))
        return;
    const char* preset = heat > 15.0f ? "Heat" : heat > 0.0f ? "Cold" : "VeryCold";
    HudPreset(icon, preset);
    HudPreset(temperature, preset);
}

void DravonUIHud::OnTemperatureButtonClicked()
{
    LUAConfigHelper& config = LUAConfigHelper::GetInstance();
    const bool fahrenheit = !HudIsFahrenheit();
    config.SetIntSetting(kTemperatureUnitSetting, fahrenheit ? 1u : 0u);
    // The player's choice is kept at once; a failed save is said, the
    // display follows the choice all the same.
    const bool saved = config.SaveConfig();
    GameConsole::PrintMessage(1, kChannelGeneral, "HUD: the temperature shows in %s%s",
                              fahrenheit ? "Fahrenheit" : "Celsius",
                              saved ? "; the settings are saved" : "; the settings could not be saved");
    UpdateTemperature();
}

// ---- Clock ----

void DravonUIHud::UpdateClock()
{
    const DravonCurrentDateTime& now = GetDravonCurrentDateTime();
    UpdateClockWith(now.m_time.m_hours, now.m_time.m_minutes, now.m_progress);
}

void DravonUIHud::UpdateClockWith(u32 hours, u32 minutes, float progress)
{
    // 1, 2. The five characters of the time, cut where a field is too wide,
    // and the half of the day.
    if (UITextBase* value = HudAsText(m_clock.value.Get()))
    {
        char buffer[DravonTime::kFormattedSize];
        DravonTime(hours, minutes).FormatTwelveHour(buffer);
        value->SetText(buffer);
    }
    if (UITextBase* amPm = HudAsText(m_clock.amPm.Get()))
        amPm->SetText(hours < 12 ? "am" : "pm");

    // 3. A new minute on the clock arms the warning pulse.
    if (minutes != m_clock.lastMinute)
    {
        m_clock.lastMinute = minutes;
        m_clock.warningArmed = true;
    }

    // 4. The dial, the hand, the pulse and the alert.
    if (m_clockFrozen != 0)
        return;
    if (UIElement* dial = m_clock.progress.Get())
        dial->SetLinearColor(1.0f, 1.0f, 1.0f, progress);
    if (UIElement* hand = m_clock.hand.Get())
        hand->SetRotation(0.0f, 0.0f, progress * 360.0f);
    const float threshold = 1.0f - m_clock.warningFraction;
    if (m_clock.warningArmed && progress > threshold)
    {
        m_clock.warningArmed = false;
        ++m_warningPulses;
        if (UIElement* parent = m_clock.timerParent.Get())
        {
            parent->ApplyRecipePreset("WARNING", true, kHudWarningPulseSeconds, kHudWarningPresetFlags, 0,
                                      true, kHudPresetAllProperties);
            // The recipe's own look, queued after the pulse, not in its place.
            parent->ApplyRecipePreset("", true, kHudWarningPulseSeconds, kHudWarningReturnFlags, 0, false,
                                      kHudPresetAllProperties);
        }
    }
    if (m_clock.lastProgress < threshold && progress > threshold)
        m_warningSound = SoundEntriesContainer::PlaySoundEntry(kTimeWarningSound, nullptr, kHudSoundChannel,
                                                               0.0f, 1.0f, nullptr, 0);
    m_clock.lastProgress = progress;
}

void DravonUIHud::SetTimeWarning(float fraction)
{
    m_clock.warningFraction = fraction;
    if (UIElement* area = m_clock.warningArea.Get())
        area->SetLinearColor(1.0f, 1.0f, 1.0f, fraction);
    if (UIElement* parent = m_clock.timerParent.Get())
        parent->ApplyRecipePreset("", true, 0.0f, kHudWarningResetFlags, 0, true, kHudPresetAllProperties);
}

// ---- Weapon menu ----

UIElement* DravonUIHud::GetWeaponButton(i32 index) const
{
    return index >= 0 && index < m_weaponButtons.Size() ? m_weaponButtons[index].Get() : nullptr;
}

void DravonUIHud::HideWeaponMenu()
{
    if (UIElement* menu = m_weaponMenu.Get())
        menu->Hide();
}

void DravonUIHud::ShowWeaponMenu()
{
    if (UIElement* menu = m_weaponMenu.Get())
        menu->Show();
}

void DravonUIHud::RefreshWeaponMenu(Entity* dweller)
{
    DravonGameEntity* character = DravonGameEntity::From(dweller);
    if (m_weaponMenuFrozen != 0 || dweller == nullptr)
        return;

    // 1. The weapons the character has.
    m_weaponDweller = dweller;
    DravonDwellerWeaponsRequest request;
    if (character != nullptr)
        character->SendGameEvent(DRAVON_EVENT_GETDWELLERWEAPONS, &request, true);

    // 2. The old buttons go.
    for (SafePointer<UIElement>& button : m_weaponButtons)
    {
        if (UIElement* element = button.Get())
        {
            element->BlendOutAndHide(kHudWeaponButtonFadeSeconds);
            element->Delete();
        }
    }
    m_weaponButtons.Clear();
    m_weaponTextSets.clear();
    m_weaponNames.Clear();

    // 3. The combat button is usable with a weapon in hand; the buttons
    // start from its place (the menu's origin without it).
    Vector start(0.0f, 0.0f, 0.0f, 0.0f);
    if (UIElement* mainButton = m_mainButton.Get())
    {
        const bool armed = request.activeIndex >= 0;
        mainButton->SetEnable(armed);
        if (UIElement* hint = m_hiddenIconsText.Get())
            hint->SetVisible(armed);
        mainButton->LoadRecipeVectorProperty(start, "Position", nullptr);
    }

    // 4. One button per weapon, each 45 further down.
    float y = start.y;
    for (i32 i = 0; i < request.weapons.Size(); ++i)
    {
        y += kWeaponButtonSpacing;
        const DravonDwellerWeaponEntry& entry = request.weapons[i];
        BuildWeaponButton(static_cast<u32>(i), entry.weaponName, entry.secondItemName, entry.iconOffset,
                          i == request.activeIndex, start.x, y);
    }
}

void DravonUIHud::BuildWeaponButton(u32 index, const NameString& weapon, const NameString& secondItem,
                                    u32 iconOffset, bool active, float x, float y)
{
    auto textSet = std::make_unique<UIProperties>();
    UIElement* button = UIElement::CreateFromRecipe(kRecipePath, "Weapon_Button", textSet.get());
    UIElement* menu = m_weaponMenu.Get();
    if (button == nullptr || menu == nullptr)
    {
        if (button != nullptr)
            button->Release();
        return;
    }
    menu->AddChild(button);
    m_weaponButtons.Add(SafePointer<UIElement>(button));
    button->AddEventCallbackToSelf(this, &HudOnWeaponButton, UIEVENT_CLICK, index, false);
    m_weaponTextSets.push_back(std::move(textSet));
    m_weaponNames.Add(weapon);

    static const NameString s_fists(kFistsName);
    const bool fists = weapon == s_fists;
    DravonItemConfig& items = GetDravonItemConfig();
    const DravonItemElementConfig* definition = fists ? nullptr : items.FindEntry(weapon);
    const bool hasSecond = !secondItem.IsEmpty();

    // The icon: a tile of the item icons, row by row.
    if (UIPicture* icon = HudAsPicture(button->FindElementByName("ITEMICON")))
    {
        if (fists)
        {
            icon->SetTextureTile(0, 0, kWeaponIconColumns, kWeaponIconRows);
        }
        else if (definition != nullptr)
        {
            const u32 tile = definition->m_iconIndex + (hasSecond ? iconOffset : 0u);
            constexpr u32 kTiles = static_cast<u32>(kWeaponIconColumns * kWeaponIconRows);
            const u32 wrapped = tile % kTiles;
            if (!definition->m_iconTextureName.IsEmpty())
                icon->SetTexture(definition->m_iconTextureName.c_str());
            icon->SetTextureTile(static_cast<i32>(wrapped % kWeaponIconColumns),
                                 static_cast<i32>(wrapped / kWeaponIconColumns), kWeaponIconColumns,
                                 kWeaponIconRows);
        }
    }

    // The name: the weapon's, and with a second item " + " and its name.
    if (UITextBase* name = HudAsText(button->FindElementByName("WeaponName")))
    {
        if (fists)
        {
            name->SetLocalizedText(kFistsTextKey);
        }
        else if (definition != nullptr)
        {
            name->SetLocalizedText(definition->m_stringName.c_str());
            if (hasSecond)
            {
                const DravonItemElementConfig* second = items.FindEntry(secondItem);
                name->AppendText(" + ");
                name->AppendLocalizedText(second != nullptr ? second->m_stringName.c_str() : kFistsTextKey);
            }
        }
    }

    HudPreset(button, active ? "ACTIVE" : "INACTIVE");
    button->SetPosition(x, y);
    button->Show();
}

bool DravonUIHud::IsDwellerInCombatMode(Entity& dweller) const
{
    bool inCombat = false;
    if (DravonGameEntity* character = DravonGameEntity::From(&dweller))
        character->SendGameEvent(DRAVON_EVENT_ISINCOMBATMODE, &inCombat, true);
    return inCombat;
}

void DravonUIHud::SendCombatMode(Entity& dweller, bool on) const
{
    DravonCombatModeRequest request;
    request.combatMode = on;
    request.secondFlag = true;
    if (DravonGameEntity* character = DravonGameEntity::From(&dweller))
        character->SendGameEvent(DRAVON_EVENT_SETCOMBATMODE, &request, true);
}

void DravonUIHud::OnWeaponButtonClicked(u32 index)
{
    Entity* dweller = m_weaponDweller.Get();
    if (dweller == nullptr || index >= static_cast<u32>(m_weaponNames.Size()))
        return;
    if (!IsDwellerInCombatMode(*dweller))
        SendCombatMode(*dweller, true);
    // The dweller may have gone while entering combat.
    DravonGameEntity* character = DravonGameEntity::From(m_weaponDweller.Get());
    if (character == nullptr)
        return;
    NameString weapon = m_weaponNames[static_cast<i32>(index)];
    character->SendGameEvent(DRAVON_EVENT_DWELLERTAKEWEAPON, &weapon, true);
}

void DravonUIHud::OnMainButtonClicked()
{
    Entity* dweller = m_weaponDweller.Get();
    if (dweller != nullptr && IsDwellerInCombatMode(*dweller))
        SendCombatMode(*dweller, false);
}

void DravonUIHud::OnCloseWeaponMenuClicked()
{
    if (Entity* dweller = m_weaponDweller.Get())
        SendCombatMode(*dweller, false);
}
