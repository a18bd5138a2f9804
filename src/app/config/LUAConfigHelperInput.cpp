/*
 * Answers the scripts' input questions: stored bindings and modes come from the configuration,
 * live key, pad and joystick state from the services. The three per-action queries pick a device
 * test by row and hand it to AnyBinding, which applies it to the action's two codes. The
 * GetFirstPressed scans run the other way, from device to code, and such a code can be stored
 * through SetPrimaryControl or SetSecondaryControl and shown through AppendKeyName.
 */
#include "app/config/LUAConfigHelper.h"

#include "reflection/config/EngineConfig.h"

#include <cctype>

namespace
{
constexpr u32 kLastKeyboardCode = 236;
// Scan order for GetFirstPressedXControllerButton, so the earlier entry wins when two go down
// together. 65537 and 65538 also lie in the mouse code range: a code has a meaning only together
// with its row.
constexpr u32 kPadButtons[] = {1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 4096, 8192, 16384, 32768, 65537, 65538};
constexpr u32 kJoystickButtonCount = 32;
// Indexed by code minus kFirstMouseCode, so the order must follow the mouse codes: 65539 gives
// index 3, the left double click.
constexpr const char* kMouseButtonKeys[] = {
    "System/MouseButtons/Left",
    "System/MouseButtons/Right",
    "System/MouseButtons/Middle",
    "System/MouseButtons/LeftDoubleClick",
    "System/MouseButtons/RightDoubleClick",
    "System/MouseButtons/MiddleDoubleClick",
};
} // namespace

// Without a configuration, or with a row out of range, both codes stay 0 and the test still runs
// on 0. The secondary code is tried only when the primary fails.
template <class Test> bool LUAConfigHelper::AnyBinding(u32 row, u32 action, Test test) const
{
    u32 primary = 0;
    u32 secondary = 0;
    if (m_config != nullptr && row < EngineConfig::kControlRowCount)
        m_config->GetControlEntry(row, action, primary, secondary);
    return test(primary) || test(secondary);
}

u32 LUAConfigHelper::GetInputMode() const
{
    return m_config != nullptr ? m_config->m_inputMode : 0;
}

void LUAConfigHelper::SetInputMode(i32 mode)
{
    // Out-of-range modes all become 4, not the nearest end: -1 and 7 both give 4.
    const u32 clamped = mode < 0 || mode > 4 ? 4u : static_cast<u32>(mode);
    // An unchanged mode stops here, so icons are refreshed and listeners told only on a real
    // change.
    if (m_config == nullptr || m_config->m_inputMode == clamped)
        return;
    // Stored before the services are called, so that one reading the mode back finds the new
    // value.
    m_config->m_inputMode = clamped;
    Services().RefreshInputIcons();
    Services().OnInputModeChanged();
}

u32 LUAConfigHelper::GetControl(u32 row, u32 action, bool secondary) const
{
    u32 primaryCode = 0;
    u32 secondaryCode = 0;
    // The row comes from scripts and is checked before the lookup; a rejected row leaves both
    // codes 0.
    if (m_config != nullptr && row < EngineConfig::kControlRowCount)
        m_config->GetControlEntry(row, action, primaryCode, secondaryCode);
    return secondary ? secondaryCode : primaryCode;
}

void LUAConfigHelper::SetPrimaryControl(u32 row, u32 action, u32 code)
{
    if (m_config != nullptr && row < EngineConfig::kControlRowCount)
        m_config->SetPrimaryControl(row, action, code);
}

void LUAConfigHelper::SetSecondaryControl(u32 row, u32 action, u32 code)
{
    if (m_config != nullptr && row < EngineConfig::kControlRowCount)
        m_config->SetSecondaryControl(row, action, code);
}

void LUAConfigHelper::RemoveAllControls(u32 row)
{
    if (m_config != nullptr && row < EngineConfig::kControlRowCount)
        m_config->RemoveControls(row);
}

u32 LUAConfigHelper::GetControlDefinitionEstablishedMagic() const
{
    return m_config != nullptr ? m_config->m_controlEstablished : 0;
}

void LUAConfigHelper::SetControlDefinitionEstablishedMagic(u32 value)
{
    if (m_config != nullptr)
        m_config->m_controlEstablished = value;
}

// The row selects the device, and pad matters only for the game pad row. Mouse and keyboard share
// one call because their codes do not overlap.
bool LUAConfigHelper::IsKeyOrButtonPressed(u32 row, u32 action, i32 pad)
{
    ConfigHelperServices& services = Services();
    switch (row)
    {
    case kGamePadRow:
        return AnyBinding(row, action, [&](u32 code) { return services.IsPadButtonPressed(code, pad); });
    case kMouseRow:
    case kKeyboardRow:
        return AnyBinding(row, action, [&](u32 code) { return services.IsKeyPressed(code); });
    case kDIPadRow:
        return AnyBinding(row, action,
                          [&](u32 code) { return services.IsJoystickButtonPressed(static_cast<i32>(code)); });
    default:
        return false;
    }
}

bool LUAConfigHelper::IsKeyOrButtonPressedForTheFirstTime(u32 row, u32 action, i32 pad)
{
    ConfigHelperServices& services = Services();
    switch (row)
    {
    case kGamePadRow:
        return AnyBinding(row, action,
                          [&](u32 code) { return services.IsPadButtonPressedForTheFirstTime(code, pad); });
    case kMouseRow:
    case kKeyboardRow:
        return AnyBinding(row, action, [&](u32 code) { return services.IsKeyPressedForTheFirstTime(code); });
    case kDIPadRow:
        return AnyBinding(row, action,
                          [&](u32 code) {
                              return services.IsJoystickButtonPressedForTheFirstTime(static_cast<i32>(code));
                          });
    default:
        return false;
    }
}

bool LUAConfigHelper::IsKeyOrButtonReleasedForTheFirstTime(u32 row, u32 action, i32 pad)
{
    ConfigHelperServices& services = Services();
    switch (row)
    {
    case kGamePadRow:
        return AnyBinding(row, action,
                          [&](u32 code) { return services.IsPadButtonReleasedForTheFirstTime(code, pad); });
    case kMouseRow:
    case kKeyboardRow:
        return AnyBinding(row, action,
                          [&](u32 code)
                          {
                              // Releases need a separate mouse query, unlike presses, where the
                              // key call serves both rows.
                              return services.IsKeyReleasedForTheFirstTime(code) ||
                                     services.IsMouseButtonReleasedForTheFirstTime(code);
                          });
    default:
        // The joystick row reports no releases.
        return false;
    }
}

// Keyboard codes are scanned before mouse codes, lowest first, with both end codes included.
u32 LUAConfigHelper::GetFirstPressedKey()
{
    for (u32 code = 0; code <= kLastKeyboardCode; ++code)
    {
        if (Services().IsKeyPressedForTheFirstTime(code))
            return code;
    }
    for (u32 code = kFirstMouseCode; code <= kLastMouseCode; ++code)
    {
        if (Services().IsKeyPressedForTheFirstTime(code))
            return code;
    }
    return 0;
}

u32 LUAConfigHelper::GetFirstPressedXControllerButton(i32 pad)
{
    for (u32 button : kPadButtons)
    {
        if (Services().IsPadButtonPressedForTheFirstTime(button, pad))
            return button;
    }
    return 0;
}

u32 LUAConfigHelper::GetFirstPressedDIControllerButton(i32 device)
{
    (void)device;
    for (u32 button = 0; button < kJoystickButtonCount; ++button)
    {
        if (Services().IsJoystickButtonPressedForTheFirstTime(static_cast<i32>(button)))
            return button;
    }
    return 0;
}

void LUAConfigHelper::AppendKeyName(UITextBase* element, u32 code, bool upperCase)
{
    if (code >= kFirstMouseCode && code <= kLastMouseCode)
    {
        // Mouse names are localized wide text and ignore upperCase; 65538 gives index 2, the
        // middle button.
        Services().AppendWideText(element,
                                  Services().GetLocalizedText(kMouseButtonKeys[code - kFirstMouseCode]));
        return;
    }
    char name[256] = {};
    Services().GetKeyName(name, sizeof(name), code);
    // The loop and the append below both rely on a terminator, whatever the service wrote.
    name[sizeof(name) - 1] = 0;
    if (upperCase)
    {
        // The unsigned cast is required: toupper is undefined for negative char values, which
        // UTF-8 bytes can be.
        for (char* c = name; *c != 0; ++c)
            *c = static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
    }
    Services().AppendUtf8Text(element, name);
}

bool LUAConfigHelper::GetXControllerVibrationsEnabled() const
{
    return m_config != nullptr && m_config->m_xControllerVibrations;
}

void LUAConfigHelper::SetXControllerVibrationsEnabled(bool on)
{
    if (m_config != nullptr)
        m_config->m_xControllerVibrations = on;
}

void LUAConfigHelper::VibrateXController(float left, float right, i32 pad)
{
    Services().SetPadVibration(left, right, pad);
}
