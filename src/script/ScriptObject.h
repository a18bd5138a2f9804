#pragma once
#include "reflection/RTTIRegistration.h"

// Base of every engine object that scripts can see: it may be referred to
// weakly, names the script class it is pushed as, and can be destroyed on a
// script's behalf. It is reflected (the class record "ScriptObject", never
// created by name) so that its subclasses carry properties. The script host's
// object class completes this interface.
class ScriptObject : public RTTIReflected<ScriptObject, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "ScriptObject";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<ScriptObject>&) {}

    ~ScriptObject() override = default;

    // The script class under which the object is pushed to scripts.
    virtual const char* GetLuaClassName() const = 0;
    // Forgets the object's script value and deletes it. Main thread.
    virtual void DestroyFromScript() { delete this; }
};
