/*
 * Keeps a two-way link between a set and its members: the set holds weak pointers, and each live
 * member's list holds the set. Add and Remove change both sides, while loading takes the set out
 * of the old members' lists before the array is replaced and enters the new ones afterwards. A
 * dead member reads as null, so it is skipped or purged.
 */
#include "scene/entities/EntitySet.h"

#include "core/memory/Memory.h"
#include "core/random/Rand.h"
#include "scene/entities/Entity.h"
#include "scene/entities/EntitySetList.h"

static const RTTIRegistration<EntitySet> s_entitySetRegistration;

void EntitySet::RegisterRTTI(RTTIClassBuilder<EntitySet>& builder)
{
    builder.AddSG<RTTIText>(
        "Name", [](const EntitySet& set) { return &set.m_name; },
        [](EntitySet& set, const RTTIText& name) { set.SetName(name); });
    builder.Add("Color", &EntitySet::m_color, 0x8);
    builder.Add("GUID", &EntitySet::m_guid, 0x4);
    builder.AddEntitySafePointer("Entities", &EntitySet::m_entities, 0);
}

EntitySet::~EntitySet()
{
    // Goes first: the lists are reached through m_entities, which Free empties.
    LeaveMemberLists();
    m_entities.Free();
    MemFree(m_name);
    m_name = nullptr;
}

void EntitySet::OnPreDeserialize(u32 mode)
{
    (void)mode;
    LeaveMemberLists();
}

void EntitySet::OnPostDeserialize(u32 mode)
{
    (void)mode;
    EnterMemberLists();
}

void EntitySet::InitNew()
{
    // Member lists are sorted by this GUID and are not re-sorted here, so call this before adding
    // members.
    m_guid.Generate();
    // Channels of 0..255 from fractions of kRandMax, drawn blue first.
    const auto channel = [] { return static_cast<u8>(static_cast<u32>(Rand()) * 255u / kRandMax); };
    // Separate statements fix the draw order, which function arguments would leave unspecified. A
    // draw of 16383 gives 16383 * 255 / 32767 = 127.
    const u8 blue = channel();
    const u8 green = channel();
    const u8 red = channel();
    m_color = HDRColor(red, green, blue, 255, 1.0f);
}

void EntitySet::SetName(const char* name)
{
    // Copied before the old text is freed, so `name` may be the set's own name.
    char* copy = (name != nullptr && name[0] != 0) ? MemCopyText(name) : nullptr;
    MemFree(m_name);
    m_name = copy;
}

Entity* EntitySet::GetEntity(i32 index) const
{
    return m_entities[index].Get();
}

bool EntitySet::HasMember(const Entity* entity) const
{
    if (entity == nullptr)
    {
        return false;
    }
    for (const SafePointer<Entity>& member : m_entities)
    {
        if (member.Get() == entity)
        {
            return true;
        }
    }
    return false;
}

bool EntitySet::Add(Entity* entity)
{
    PurgeDeadEntities();
    if (entity == nullptr || HasMember(entity))
    {
        return false;
    }
    EntitySetList* list = entity->GetSetList(true);
    if (list == nullptr || m_entities.Add(SafePointer<Entity>(entity)) < 0)
    {
        return false;
    }
    if (!list->InsertSorted(this))
    {
        // Takes back the entry just appended, so a failed insertion leaves neither side linked.
        m_entities.SetSize(m_entities.Size() - 1);
        return false;
    }
    return true;
}

void EntitySet::Remove(Entity* entity)
{
    for (i32 i = 0; entity != nullptr && i < m_entities.Size(); ++i)
    {
        if (m_entities[i].Get() != entity)
        {
            continue;
        }
        // Order is not kept: removing A from A, B, C leaves C, B.
        m_entities[i] = m_entities.Last();
        m_entities.SetSize(m_entities.Size() - 1);
        if (EntitySetList* list = entity->GetSetList(false))
        {
            list->Remove(this);
        }
        break;
    }
    PurgeDeadEntities();
}

void EntitySet::PurgeDeadEntities()
{
    i32 kept = 0;
    for (i32 i = 0; i < m_entities.Size(); ++i)
    {
        if (m_entities[i].Get() != nullptr)
        {
            // With A, dead, B the last step has i = 2 and kept = 1, so B moves to slot 1 and the
            // size becomes 2.
            if (kept != i)
            {
                m_entities[kept] = m_entities[i];
            }
            ++kept;
        }
    }
    m_entities.SetSize(kept);
}

void EntitySet::LeaveMemberLists()
{
    for (const SafePointer<Entity>& member : m_entities)
    {
        Entity* entity = member.Get();
        EntitySetList* list = entity != nullptr ? entity->GetSetList(false) : nullptr;
        if (list != nullptr)
        {
            list->Remove(this);
        }
    }
}

// InsertSorted does not look for duplicates, so the set must have left these lists before.
void EntitySet::EnterMemberLists()
{
    for (const SafePointer<Entity>& member : m_entities)
    {
        Entity* entity = member.Get();
        EntitySetList* list = entity != nullptr ? entity->GetSetList(true) : nullptr;
        if (list != nullptr)
        {
            list->InsertSorted(this);
        }
    }
}
