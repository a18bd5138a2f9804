#pragma once
#include "core/weak/SafePointerRoot.h"

// Base of every engine object that scripts can see: it may be referred to
// weakly, names the script class it is pushed as, and can be destroyed on a
// script's behalf. The script host's object class completes this interface.
class ScriptObject : public SafePointerRoot
{
public:
    ~ScriptObject() override = default;

    // The script class under which the object is pushed to scripts.
    virtual const char* GetLuaClassName() const = 0;
    // Forgets the object's script value and deletes it. Main thread.
    virtual void DestroyFromScript() { delete this; }
};
