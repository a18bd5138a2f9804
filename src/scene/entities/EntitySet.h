#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/HDRColor.h"
#include "core/weak/SafePointer.h"
#include "reflection/RTTIRegistration.h"
#include "reflection/SimpleGUID.h"

class Entity;

// A named group of entities, identified by its GUID and shown in the editor
// by marker boxes of its colour. The set holds its members weakly; each
// member's set list (EntitySetList) holds the set, in GUID order, kept in
// step through Add, Remove, the load hooks and the destructor only. Dead
// members stay until the next Add, Remove or purge. The scene file stores
// sets with their members as GUIDs, resolved after the scene is read. Main
// thread only.
class EntitySet : public RTTIReflected<EntitySet, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "EntitySet";
    static void RegisterRTTI(RTTIClassBuilder<EntitySet>& builder);

    EntitySet() = default;
    // Leaves the set list of every live member, so no list keeps a dangling
    // set, then frees the name.
    ~EntitySet() override;
    EntitySet(const EntitySet&) = delete;
    EntitySet& operator=(const EntitySet&) = delete;

    // The members are about to be replaced: the set leaves their lists.
    void OnPreDeserialize(u32 mode) override;
    // The set enters the list of every live member read.
    void OnPostDeserialize(u32 mode) override;

    // A fresh GUID and a random colour: three successive Rand() values a, b, c
    // give blue a / 32767, green b / 32767, red c / 32767 (scaled to the
    // colour's 0..255 channels, truncated), alpha 1 and intensity 1.
    void InitNew();

    const SimpleGUID& GetGUID() const { return m_guid; }
    void SetGUID(const SimpleGUID& guid) { m_guid = guid; }
    // Null when the set has no name.
    const char* GetName() const { return m_name; }
    // Stores a copy; null or empty text leaves the set without a name.
    void SetName(const char* name);
    const HDRColor& GetColor() const { return m_color; }
    void SetColor(const HDRColor& color) { m_color = color; }

    // Drops dead members; then, unless `entity` is null or already a member,
    // appends it and enters the set into the entity's list by GUID. True when
    // the entity was added.
    bool Add(Entity* entity);
    // Removes a member (the last member takes its place) and the set from its
    // list, then drops dead members. Nothing for a non-member.
    void Remove(Entity* entity);
    // Forgets members that died, keeping the order of the rest.
    void PurgeDeadEntities();

    bool HasMember(const Entity* entity) const;
    // Members, dead ones included until the next purge.
    i32 GetEntityCount() const { return m_entities.Size(); }
    // Null for a dead member.
    Entity* GetEntity(i32 index) const;

private:
    // Leaves, or enters, the set list of every live member.
    void LeaveMemberLists();
    void EnterMemberLists();

    RTTIText m_name = nullptr;
    SimpleGUID m_guid;
    HDRColor m_color{0, 0, 0, 0, 1.0f};
    DynarraySafe<SafePointer<Entity>> m_entities;
};
