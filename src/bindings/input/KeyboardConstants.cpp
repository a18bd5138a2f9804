#include "bindings/input/InputBindings.h"
#include "platform/input/DirectInputKeys.h"
#include "script/binding/LuaBinder.h"

// The platform layer's key table is the one list of key names and codes, so
// scripts and the keyboard device cannot disagree.
void BindKeyboardConstants(LuaModuleScope& module)
{
    i32 count = 0;
    const platform::DirectInputKeyConstant* keys = platform::GetDirectInputKeyConstants(count);
    for (i32 i = 0; i < count; ++i)
        module.Constant(keys[i].name, keys[i].value);
}
