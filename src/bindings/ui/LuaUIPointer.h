#pragma once
#include "bindings/entities/LuaWeakPointers.h"
#include "ui/UIElement.h"

// Script class "LuaUIPointer": a weak reference to one element that scripts
// own ("Instance"). It reads nil once the element is released (its release
// resets its weak pointers), whether or not the render thread has freed it
// yet; collecting the pointer drops its reference to the element's link.
class LuaUIPointer final : public LuaWeakPointer<UIElement>
{
public:
    using LuaWeakPointer::LuaWeakPointer;
};
