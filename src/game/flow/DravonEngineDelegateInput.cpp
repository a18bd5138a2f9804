/*
 * Passes the delegate's input calls on to the engine: the input mode to the settings, the rest to
 * the game object. The adapter keeps no state, so each query reads the engine anew.
 */
#include "app/config/LUAConfigHelper.h"
#include "app/game/Game.h"
#include "game/flow/DravonDelegateInput.h"
#include "input/InputManager.h"

// ---- Panels: the cursor ----
Vector DravonDelegateInput::GetCursorPosition() const
{
    // The default for subclasses that don't override it, so even a scripted input reads the
    // engine's cursor unless it brings its own.
    return GetGame().GetCursorPosition();
}
// ---- End of panels: the cursor ----

namespace
{
// The engine's game object for the input queries and the cursor, the
// settings for the input mode.
class EngineDelegateInput final : public DravonDelegateInput
{
public:
    u32 GetInputMode() const override { return LUAConfigHelper::GetInstance().GetInputMode(); }
    void SetInputMode(u32 mode) override
    {
        LUAConfigHelper::GetInstance().SetInputMode(static_cast<i32>(mode));
    }
    void EnableHardwareCursor(bool show, bool centre) override
    {
        GetGame().EnableHardwareCursor(show, centre);
    }

    bool IsPadButtonPressedForTheFirstTime(u32 button, i32 pad) const override
    {
        return GetGame().IsXControllerKeyPressedForTheFirstTime(button, pad);
    }
    void ConsumePadButton(u32 button, i32 pad) override
    {
        // Goes to the input manager, while the press query asks the game object;
        // TakePadButtonPress calls the two in turn, query first.
        GetGame().GetInputManager().ConsumeXControllerKey(button, pad);
    }
    Vector GetPadStick(i32 pad) const override { return GetGame().GetXControllerAnalogInput(pad); }

    float GetMouseWheel() const override { return GetGame().GetMouseWheel(); }
    bool IsMouseButtonPressedForTheFirstTime(u32 button) const override
    {
        return GetGame().IsMouseButtonPressedForTheFirstTime(button);
    }
    bool IsMouseButtonOrTapPressed(u32 button) const override
    {
        return GetGame().IsMouseButtonOrTapPressed(button);
    }
    bool IsKeyPressedForTheFirstTime(u32 key) const override
    {
        return GetGame().IsKeyPressedForTheFirstTime(key);
    }
    u32 GetNewTap() override { return GetGame().GetNewTap(); }
};
} // namespace

DravonDelegateInput& GetEngineDelegateInput()
{
    // Built on the first call and shared by all callers, who get a reference and must not delete
    // it.
    static EngineDelegateInput s_input;
    return s_input;
}
