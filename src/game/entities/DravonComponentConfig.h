#pragma once
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

class DravonComponent;

// Base of the component configurations: the reflected settings from which
// one component of a game entity is built. Configurations are listed by
// templates, entities and archetypes, which own them; lists of them are
// polymorphic (each element stored with its class name and re-created by
// name), so a list holds configurations of any kind. A configuration
// outlives the components made from it: they only point at it.
//
// Subclasses answer their own class name and build their own component.
class DravonComponentConfig : public RTTIReflected<DravonComponentConfig, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "DravonComponentConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonComponentConfig>& builder);

    // The configuration's class name ("DravonComponentConfig" here).
    virtual const char* GetClassName() const { return kRTTIClassName; }
    // A new component of the kind this configuration describes, configured
    // from it and pointing back at it, or null (the base makes none).
    // `variant` is always 0.
    virtual DravonComponent* CreateComponent(i32 variant);
    // Called after the owning entity's update for each configuration of the
    // entity's own additional components.
    virtual void OnOwnerPostUpdate() {}
    // Asks the resource manager for what the components will need (effect
    // templates, textures) when the owner's resources are requested.
    virtual void RequestResources() {}

    // The script class a script-driven component calls; empty: the
    // component's own class name.
    const NameString& GetLuaClassName() const { return m_luaClassName; }
    void SetLuaClassName(const char* name) { m_luaClassName.Set(name); }

private:
    NameString m_luaClassName;
};
