#pragma once

class LuaModuleScope;

// The input-constants package: global constants only, one block per file.
// InputConstantsPackage.cpp calls them in registration order.

// "DIK_ESCAPE" 1 ... "DIK_MEDIASELECT" 237: the keyboard codes of the key
// queries, the platform layer's primary names (no aliases).
void BindKeyboardConstants(LuaModuleScope& module);
// The pad button masks "XINPUT_GAMEPAD_*" and the two trigger codes.
void BindGamepadConstants(LuaModuleScope& module);
