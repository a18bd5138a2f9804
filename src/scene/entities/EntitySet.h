#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/HDRColor.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "reflection/SimpleGUID.h"

class Entity;

// A named group of entities, identified by its GUID and shown in the editor
// by marker boxes of its colour. The set holds its members weakly; each
// member's set list (EntitySetList) holds the set, in GUID order. Main thread
// only.
class EntitySet
{
public:
    EntitySet() = default;
    // Leaves the set list of every live member, so no list keeps a dangling
    // set.
    ~EntitySet();
    EntitySet(const EntitySet&) = delete;
    EntitySet& operator=(const EntitySet&) = delete;

    const SimpleGUID& GetGUID() const { return m_guid; }
    void SetGUID(const SimpleGUID& guid) { m_guid = guid; }
    const NameString& GetName() const { return m_name; }
    void SetName(const char* name) { m_name = NameString(name); }
    const HDRColor& GetColor() const { return m_color; }
    void SetColor(const HDRColor& color) { m_color = color; }

    // Appends `entity` to the members and enters the set into the entity's
    // set list. Returns false, changing nothing, for null, for a member, or
    // when memory runs out.
    bool AddEntity(Entity* entity);
    bool HasMember(const Entity* entity) const;
    i32 GetMemberCount() const { return m_members.Size(); }
    // Forgets members that died, keeping the order of the rest.
    void DropDeadMembers();
    // Enters the set into the set list of every live member again (after the
    // members were read from a file).
    void ReRegisterMembers();

private:
    SimpleGUID m_guid;
    NameString m_name;
    HDRColor m_color;
    DynarraySafe<SafePointer<Entity>> m_members;
};
