#pragma once
#include "platform/Types.h"
#include "reflection/SimpleGUID.h"

#include <cstddef>
#include <cstdint>

class EntityLookup;
class RTTIEntityReferenceProperty;
class ReflectedEntity;

// Entity references read during a load are recorded and resolved only after
// every object has been read, so targets may appear in any order. A GUID
// replacement table is open for the same span. Each thread has its own batch
// (a worker reading templates never sees the game thread's); the entity
// lookup references resolve against is one for the process. The recorded
// objects must not move or die until the batch ends.

// Opens a batch (with an empty replacement table); false when one is already
// open. The caller that got true must end it.
bool BeginEntityPointerDeserialization();
bool IsEntityPointerDeserializationOpen();
// Ends the batch: resolves every recorded reference in recording order.
void ResolveDeserializedEntityPointers();
// Renames `source` to `replacement` for the rest of the open batch; false
// when no batch is open.
bool AddGUIDReplacement(const SimpleGUID& source, const SimpleGUID& replacement, bool replace);
// The GUID's replacement in the open batch, or the GUID itself.
SimpleGUID RemapDeserializedGUID(const SimpleGUID& guid);

// Records a reference for the end of the open batch.
void AddEntityPointerFixup(const SimpleGUID& guid, u32 expectedKind,
                           const RTTIEntityReferenceProperty* property, void* object);
void AddEntitySafePointerFixup(const SimpleGUID& guid, u32 expectedKind,
                               const RTTIEntityReferenceProperty* property, void* object);
// The `byteCount` bytes once at `oldBegin` now live at `newBegin` (an array
// of records that grew while it was read): references recorded inside them
// follow. Nothing happens when no batch is open.
void RelocateEntityPointerFixups(std::uintptr_t oldBegin, std::size_t byteCount, void* newBegin);
// How many references are recorded so far: a reader that reads an object
// only to discard it (to keep a stream in step past data it cannot keep)
// marks before the read and drops what the object recorded after it.
struct EntityPointerFixupMark
{
    i32 m_entityFixups = 0;
    i32 m_safePointerFixups = 0;
};
EntityPointerFixupMark MarkEntityPointerFixups();
// Forgets every reference recorded since `mark`; the objects that hold them
// may then die before the batch ends.
void DiscardEntityPointerFixupsSince(const EntityPointerFixupMark& mark);
// Looks up and kind-checks one target now, logging as the batch does; null
// when it is missing or of the wrong kind.
ReflectedEntity* ResolveEntityReference(const SimpleGUID& guid, u32 expectedKind);

// The scene's entity lookup; null (no entity is ever found) until the entity
// manager installs itself.
void SetEntityLookup(const EntityLookup* lookup);
const EntityLookup* GetEntityLookup();
