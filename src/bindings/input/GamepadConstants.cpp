#include "bindings/LuaConstantTable.h"
#include "bindings/input/InputBindings.h"
#include "input/InputKeys.h"
#include "input/devices/XController.h"

// The values are the pad layer's own. The trigger codes are not button
// masks: the pad answers a query for exactly one of them with its trigger's
// state, and tests any other code as a mask of the button bits.
namespace
{
constexpr LuaConstant kGamepadConstants[] = {
    {"XINPUT_GAMEPAD_DPAD_UP", kPadDpadUp},
    {"XINPUT_GAMEPAD_DPAD_DOWN", kPadDpadDown},
    {"XINPUT_GAMEPAD_DPAD_LEFT", kPadDpadLeft},
    {"XINPUT_GAMEPAD_DPAD_RIGHT", kPadDpadRight},
    {"XINPUT_GAMEPAD_START", kPadStart},
    {"XINPUT_GAMEPAD_BACK", kPadBack},
    {"XINPUT_GAMEPAD_LEFT_THUMB", kPadLeftThumb},
    {"XINPUT_GAMEPAD_RIGHT_THUMB", kPadRightThumb},
    {"XINPUT_GAMEPAD_LEFT_SHOULDER", kPadLeftShoulder},
    {"XINPUT_GAMEPAD_RIGHT_SHOULDER", kPadRightShoulder},
    {"XINPUT_GAMEPAD_A", kPadA},
    {"XINPUT_GAMEPAD_B", kPadB},
    {"XINPUT_GAMEPAD_X", kPadX},
    {"XINPUT_GAMEPAD_Y", kPadY},
    {"XINPUT_GAMEPAD_LEFT_TRIGGER", kPadLeftTrigger},
    {"XINPUT_GAMEPAD_RIGHT_TRIGGER", kPadRightTrigger},
};
} // namespace

void BindGamepadConstants(LuaModuleScope& module)
{
    RegisterConstants(module, kGamepadConstants);
}
