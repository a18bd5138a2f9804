/*
 * Supplies the table of names and values from which the script bindings register the input
 * constants.
 */
#include "input/InputKeys.h"

namespace
{
// The values are literals and must be kept equal to the constants in InputKeys.h. They are not
// unique: VEMB_RIGHT and XINPUT_GAMEPAD_LEFT_TRIGGER are both 65537, so a code means something
// only together with the kind of query, mouse or pad.
const InputScriptConstant kConstants[] = {
    {"VEMB_LEFT", 65536},
    {"VEMB_RIGHT", 65537},
    {"VEMB_MIDDLE", 65538},
    {"VEMB_LEFT_DBLCLICK", 65539},
    {"VEMB_RIGHT_DBLCLICK", 65540},
    {"VEMB_MIDDLE_DBLCLICK", 65541},
    {"VEMB_MIN", 65536},
    {"VEMB_MAX", 65542},
    {"XINPUT_GAMEPAD_DPAD_UP", 1},
    {"XINPUT_GAMEPAD_DPAD_DOWN", 2},
    {"XINPUT_GAMEPAD_DPAD_LEFT", 4},
    {"XINPUT_GAMEPAD_DPAD_RIGHT", 8},
    {"XINPUT_GAMEPAD_START", 16},
    {"XINPUT_GAMEPAD_BACK", 32},
    {"XINPUT_GAMEPAD_LEFT_THUMB", 64},
    {"XINPUT_GAMEPAD_RIGHT_THUMB", 128},
    {"XINPUT_GAMEPAD_LEFT_SHOULDER", 256},
    {"XINPUT_GAMEPAD_RIGHT_SHOULDER", 512},
    {"XINPUT_GAMEPAD_A", 4096},
    {"XINPUT_GAMEPAD_B", 8192},
    {"XINPUT_GAMEPAD_X", 16384},
    {"XINPUT_GAMEPAD_Y", 32768},
    {"XINPUT_GAMEPAD_LEFT_TRIGGER", 65537},
    {"XINPUT_GAMEPAD_RIGHT_TRIGGER", 65538},
    {"CONTROLLERINDEX_ANY", 256},
    {"INPUTMODE_GAMEPAD", 0},
    {"INPUTMODE_MOUSE", 1},
    {"INPUTMODE_KEYBOARD", 2},
    {"INPUTMODE_DIPAD", 3},
    {"INPUTMODE_TOUCH", 4},
    {"INPUTMODE_MAX", 5},
};
} // namespace

const InputScriptConstant* GetInputScriptConstants(i32& count)
{
    // Follows the table's size, so a new row needs no change here.
    count = static_cast<i32>(sizeof(kConstants) / sizeof(kConstants[0]));
    return kConstants;
}
