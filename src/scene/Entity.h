#pragma once
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"
#include "reflection/SimpleGUID.h"

// The part of the scene's entity that reflection reaches: its identity (the
// GUID written for entity pointers) and its kind (the template type id taken
// from its template, compared with a property's expected kind). Entities are
// made from templates, never by class name.
class Entity : public RTTIReflected<Entity, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "Entity";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<Entity>&) {}

    const SimpleGUID& GetGUID() const { return m_guid; }
    void SetGUID(const SimpleGUID& guid) { m_guid = guid; }
    u32 GetEntityKind() const { return m_entityKind; }
    void SetEntityKind(u32 kind) { m_entityKind = kind; }

private:
    SimpleGUID m_guid;
    u32 m_entityKind = 0;
};
