#pragma once
#include "core/names/NameString.h"
#include "reflection/RTTIRegistration.h"

// Base of every engine object that scripts can see: it may be referred to
// weakly, names the script class it is pushed as, and can be destroyed on a
// script's behalf. It is reflected (the class record "ScriptObject", never
// created by name) so that its subclasses carry properties. Scripts meet the
// object through the host (LuaWrapper::PushObject), which keeps one script
// value per object until ReleaseObject.
class ScriptObject : public RTTIReflected<ScriptObject, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "ScriptObject";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<ScriptObject>&) {}

    ~ScriptObject() override = default;

    // Releases the object's script value through the installed
    // ScriptCallInterface (a script still holding the value then gets errors
    // instead of a dangling object), then deletes the object. Families that
    // must unlink first override it and call this last. Main thread.
    virtual void DestroyFromScript();
    // The script class under which the object is pushed to scripts.
    virtual const char* GetLuaClassName() const = 0;
};

// A script object whose script class is a name it stores: one C++ class can
// then be pushed under several script classes.
class LuaNamedBaseClass : public RTTIReflected<LuaNamedBaseClass, ScriptObject>
{
public:
    static constexpr const char* kRTTIClassName = "LuaNamedBaseClass";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<LuaNamedBaseClass>&) {}

    LuaNamedBaseClass() = default;
    explicit LuaNamedBaseClass(const char* luaClassName) : m_luaClassName(luaClassName) {}

    void SetLuaClassName(const char* luaClassName) { m_luaClassName.Set(luaClassName); }
    // The stored name; "" when none was given.
    const char* GetLuaClassName() const override { return m_luaClassName.c_str(); }

private:
    NameString m_luaClassName;
};
