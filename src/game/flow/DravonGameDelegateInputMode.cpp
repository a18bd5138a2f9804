#include "game/flow/DravonGameDelegate.h"

#include "game/flow/DravonDelegateInput.h"
#include "input/InputKeys.h"

namespace
{
constexpr u32 kPadButtonA = 0x1000;
constexpr u32 kMouseLeft = 0x10000;
constexpr u32 kMouseRight = 0x10001;
constexpr u32 kMouseMiddle = 0x10002;
// DirectInput's code of the Escape key.
constexpr u32 kKeyEscape = 0x01;
// The squared stick length above which the player counts as using the pad.
constexpr float kStickActivity = 0.1f;
} // namespace

void DravonGameDelegate::UpdateInputMode()
{
    DravonDelegateInput& input = Input();
    if (input.GetInputMode() != static_cast<u32>(kInputModeGamepad))
    {
        const Vector stick = input.GetPadStick(DravonDelegateInput::kAnyPad);
        const float activity = stick.x * stick.x + stick.y * stick.y + stick.z * stick.z;
        bool padUsed = activity > kStickActivity;
        if (!padUsed && input.IsPadButtonPressedForTheFirstTime(kPadButtonA, DravonDelegateInput::kAnyPad))
        {
            // The press only switched the mode; nothing else may act on it.
            input.ConsumePadButton(kPadButtonA, DravonDelegateInput::kAnyPad);
            padUsed = true;
        }
        if (padUsed)
        {
            input.SetInputMode(static_cast<u32>(kInputModeGamepad));
            input.EnableHardwareCursor(false, false);
        }
        return;
    }
    if (input.GetMouseWheel() != 0.0f || input.IsMouseButtonPressedForTheFirstTime(kMouseLeft) ||
        input.IsMouseButtonPressedForTheFirstTime(kMouseRight) ||
        input.IsMouseButtonPressedForTheFirstTime(kMouseMiddle))
    {
        input.SetInputMode(static_cast<u32>(kInputModeMouse));
        input.EnableHardwareCursor(true, false);
    }
}

bool DravonGameDelegate::IsSkipPressed()
{
    if (!m_skipAllowed)
    {
        return false;
    }
    DravonDelegateInput& input = Input();
    if (input.IsPadButtonPressedForTheFirstTime(kPadButtonA, DravonDelegateInput::kAnyPad))
    {
        input.ConsumePadButton(kPadButtonA, DravonDelegateInput::kAnyPad);
        return true;
    }
    if (input.IsKeyPressedForTheFirstTime(kKeyEscape))
    {
        return true;
    }
    // A tap would otherwise be taken later as a click on what the skipped
    // screen uncovers.
    input.GetNewTap();
    return input.IsMouseButtonOrTapPressed(kMouseLeft);
}
