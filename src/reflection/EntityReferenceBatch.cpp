/*
 * Collects entity references while a load reads its objects and fills them in afterwards. A load
 * opens the batch, records each GUID together with the property and object that want it, then
 * makes the resolving call, which maps every GUID through the replacement table, finds the entity
 * in the process-wide lookup and hands it to the property. Batch state is per thread, so opening,
 * recording and resolving must happen on the same thread. Storage that moves in between must be
 * reported, because the records hold raw addresses.
 */
#include "reflection/EntityReferenceBatch.h"

#include "core/containers/Dynarray.h"
#include "core/log/GameConsole.h"
#include "core/weak/SafePointer.h"
#include "reflection/EntityLookup.h"
#include "reflection/GUIDReplacementTable.h"
#include "reflection/ReflectedEntity.h"
#include "reflection/TemplateTypeTable.h"
#include "reflection/properties/EntityPointerProperties.h"

#include <atomic>

namespace
{
// One reference waiting for its target. Neither pointer is owned: the property must outlive the
// batch, and only m_object is adjusted when storage moves.
struct EntityFixup
{
    SimpleGUID m_guid;
    u32 m_expectedKind;
    const RTTIEntityReferenceProperty* m_property;
    void* m_object;
};

struct BatchState
{
    bool m_open = false;
    Dynarray<EntityFixup> m_entityFixups;
    Dynarray<EntityFixup> m_safePointerFixups;
    // Allocated when the batch opens and deleted after the last reference is resolved, so it
    // outlasts m_open.
    GUIDReplacementTable* m_replacements = nullptr;
};

// Each thread has a batch of its own: the game thread's loads record and
// resolve references while the resource worker reads templates, whose
// growing arrays ask to relocate fix-ups. Those asks must see the worker's
// own (closed) batch, never the game thread's.
BatchState& State()
{
    thread_local BatchState t_state;
    return t_state;
}

// Where references are resolved: the scene's entities, set and read on the
// game thread.
std::atomic<const EntityLookup*> g_entityLookup{nullptr};

void LogMissing(const SimpleGUID& guid)
{
    char text[128];
    guid.ToString(text, sizeof(text));
    GameConsole::PrintErrorMessage(kChannelEngine, "Unable to deserialize entity pointer. Guid=%s", text);
}

// The entity the fix-up names, or null after logging why not.
ReflectedEntity* Resolve(const SimpleGUID& recorded, const SimpleGUID& mapped, u32 expectedKind)
{
    const EntityLookup* lookup = g_entityLookup.load(std::memory_order_acquire);
    ReflectedEntity* entity = lookup != nullptr ? lookup->FindEntityByGUID(mapped) : nullptr;
    if (entity == nullptr)
    {
        // Logs the GUID as it was read, not its replacement, so the message can be matched with
        // the loaded data.
        LogMissing(recorded);
        return nullptr;
    }
    // An expected kind of 0 accepts an entity of any kind; otherwise the entity's kind must pass
    // the derivation test against the expected one.
    if (expectedKind != 0 &&
        !IsTemplateTypeDerivedFrom(GetTemplateTypeTable(), entity->GetEntityKind(), expectedKind))
    {
        char text[128];
        recorded.ToString(text, sizeof(text));
        GameConsole::PrintErrorMessage(kChannelEngine,
                                       "Unable to deserialize entity pointer due to type mismatch. Guid=%s, "
                                       "type=%d, expected=%d",
                                       text, static_cast<int>(entity->GetEntityKind()),
                                       static_cast<int>(expectedKind));
        return nullptr;
    }
    return entity;
}

void Record(Dynarray<EntityFixup>& list, const SimpleGUID& guid, u32 expectedKind,
            const RTTIEntityReferenceProperty* property, void* object)
{
    // A failed append loses only this reference: it is logged, the load goes on, and the property
    // is never set for it.
    if (list.Add(EntityFixup{guid, expectedKind, property, object}) < 0)
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "Unable to record entity pointer: out of memory");
    }
}
} // namespace

namespace
{
void Relocate(Dynarray<EntityFixup>& list, std::uintptr_t oldBegin, std::size_t byteCount, void* newBegin)
{
    for (EntityFixup& fixup : list)
    {
        const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(fixup.m_object);
        // The range is half open, and subtracting avoids computing an end address that could
        // overflow. With oldBegin 1000 and byteCount 64, an object at 1040 moves to newBegin + 40,
        // while one at 1064 stays as it is.
        if (at >= oldBegin && at - oldBegin < byteCount)
        {
            fixup.m_object = static_cast<u8*>(newBegin) + (at - oldBegin);
        }
    }
}
} // namespace

void RelocateEntityPointerFixups(std::uintptr_t oldBegin, std::size_t byteCount, void* newBegin)
{
    BatchState& state = State();
    if (!state.m_open || byteCount == 0 || reinterpret_cast<std::uintptr_t>(newBegin) == oldBegin)
    {
        return;
    }
    Relocate(state.m_entityFixups, oldBegin, byteCount, newBegin);
    Relocate(state.m_safePointerFixups, oldBegin, byteCount, newBegin);
}

bool BeginEntityPointerDeserialization()
{
    BatchState& state = State();
    if (state.m_open)
    {
        return false;
    }
    state.m_open = true;
    state.m_replacements = new GUIDReplacementTable();
    return true;
}

bool IsEntityPointerDeserializationOpen()
{
    return State().m_open;
}

void ResolveDeserializedEntityPointers()
{
    BatchState& state = State();
    // Closed before resolving, so relocations and new replacements are refused from here on; the
    // table itself stays readable until it is deleted below.
    state.m_open = false;
    const GUIDReplacementTable* table = state.m_replacements;
    for (const EntityFixup& fixup : state.m_entityFixups)
    {
        const SimpleGUID mapped = table != nullptr ? table->Find(fixup.m_guid) : fixup.m_guid;
        // When the target is missing or of the wrong kind, SetEntity is not called and the
        // property keeps what it held.
        if (ReflectedEntity* entity = Resolve(fixup.m_guid, mapped, fixup.m_expectedKind))
        {
            fixup.m_property->SetEntity(fixup.m_object, entity);
        }
    }
    state.m_entityFixups.Free();
    // Safe pointers form a second pass: each list keeps its recording order, but every plain
    // pointer is set before the first safe one.
    for (const EntityFixup& fixup : state.m_safePointerFixups)
    {
        const SimpleGUID mapped = table != nullptr ? table->Find(fixup.m_guid) : fixup.m_guid;
        if (ReflectedEntity* entity = Resolve(fixup.m_guid, mapped, fixup.m_expectedKind))
        {
            // Hold the target's link while the property stores it.
            const SafePointer<SafePointerRoot> hold(dynamic_cast<SafePointerRoot*>(entity));
            // An entity that is not a SafePointerRoot makes the cast null, and the property then
            // receives null instead of the entity.
            fixup.m_property->SetEntity(fixup.m_object, hold ? entity : nullptr);
        }
    }
    state.m_safePointerFixups.Free();
    delete state.m_replacements;
    state.m_replacements = nullptr;
}

bool AddGUIDReplacement(const SimpleGUID& source, const SimpleGUID& replacement, bool replace)
{
    BatchState& state = State();
    return state.m_open && state.m_replacements != nullptr &&
           state.m_replacements->Add(source, replacement, replace);
}

SimpleGUID RemapDeserializedGUID(const SimpleGUID& guid)
{
    const GUIDReplacementTable* table = State().m_replacements;
    return table != nullptr ? table->Find(guid) : guid;
}

void AddEntityPointerFixup(const SimpleGUID& guid, u32 expectedKind,
                           const RTTIEntityReferenceProperty* property, void* object)
{
    // The open flag is not tested here, so the caller must have a batch open; the entry waits in
    // the list until this thread next resolves.
    Record(State().m_entityFixups, guid, expectedKind, property, object);
}

void AddEntitySafePointerFixup(const SimpleGUID& guid, u32 expectedKind,
                               const RTTIEntityReferenceProperty* property, void* object)
{
    Record(State().m_safePointerFixups, guid, expectedKind, property, object);
}

EntityPointerFixupMark MarkEntityPointerFixups()
{
    const BatchState& state = State();
    // Recording only appends, so the two list lengths are enough to identify everything added
    // later.
    return EntityPointerFixupMark{state.m_entityFixups.CurrentSize, state.m_safePointerFixups.CurrentSize};
}

void DiscardEntityPointerFixupsSince(const EntityPointerFixupMark& mark)
{
    BatchState& state = State();
    // Lists can only shrink here. With a mark of 3 and 1 and current sizes of 5 and 1, the first
    // list is cut back to 3 and the second is left alone.
    if (mark.m_entityFixups >= 0 && mark.m_entityFixups < state.m_entityFixups.CurrentSize)
    {
        state.m_entityFixups.SetSize(mark.m_entityFixups);
    }
    if (mark.m_safePointerFixups >= 0 && mark.m_safePointerFixups < state.m_safePointerFixups.CurrentSize)
    {
        state.m_safePointerFixups.SetSize(mark.m_safePointerFixups);
    }
}

ReflectedEntity* ResolveEntityReference(const SimpleGUID& guid, u32 expectedKind)
{
    // Also works with no batch open: without a table the remapping returns the GUID unchanged.
    return Resolve(guid, RemapDeserializedGUID(guid), expectedKind);
}

void SetEntityLookup(const EntityLookup* lookup)
{
    // Pairs with the acquire loads, so a thread that sees the new pointer also sees what was
    // written before it was installed. The lookup is not owned and must stay valid until it is
    // replaced.
    g_entityLookup.store(lookup, std::memory_order_release);
}

const EntityLookup* GetEntityLookup()
{
    return g_entityLookup.load(std::memory_order_acquire);
}
