// The script's view of an entity's replicated properties. Every setter goes
// through the property set; a change marks the property for sending and
// lists the entity with the game so that it is committed on the next tick.
#include "scene/entities/Entity.h"
#include "scene/hooks/EntityGameHooks.h"
#include "scene/replication/MPPropertySet.h"

namespace
{
// These indices match the order in which CreateMPPropertySet adds the first three properties;
// changing one side means changing the other.
constexpr i32 kPositionProperty = 0;
constexpr i32 kHeightProperty = 1;
constexpr i32 kRotationProperty = 2;

// Turns a missing set into a null property, so callers need a single test.
MPProperty* PropertyOf(MPPropertySet* set, i32 index)
{
    return set ? set->Get(index) : nullptr;
}

// Points into the property rather than copying, so the result must not be kept beyond the
// property's life.
const MPValue* ValueOf(const MPPropertySet* set, i32 index)
{
    const MPProperty* property = set ? set->Get(index) : nullptr;
    return property ? &property->GetValue() : nullptr;
}
} // namespace

// Common last step of the value setters. An unchanged value returns at once, so writing the same
// value every tick does not queue the entity.
void Entity::_OnMPPropSet(bool changed, i32 index)
{
    if (!changed)
        return;
    _MarkMPPropChanged(index);
    if (EntityGameHooks* game = EntityGameHooks::GetInstalled())
        game->RegisterUpdatingEntity(this, true);
}

// Returns -1 when the entity has no property set. Only the low byte of the starting value is
// passed on: 300 becomes 44 and -1 becomes 255. The minimum and maximum go through unmasked.
i32 Entity::MPPropAddInt(i32 value, i32 type, i32 flags, i32 minimum, i32 maximum, const char* label)
{
    (void)label;
    MPPropertySet* set = m_replication.Properties;
    return set ? set->AddInt(value & 0xFF, type, flags, minimum, maximum) : -1;
}

// `step` and the range are handed to the set unchanged; `label` is not used by any of the add
// methods.
i32 Entity::MPPropAddFloat(float value, i32 type, i32 flags, float minimum, float maximum, float step,
                           const char* label)
{
    (void)label;
    MPPropertySet* set = m_replication.Properties;
    return set ? set->AddFloat(value, type, flags, minimum, maximum, step) : -1;
}

i32 Entity::MPPropAddBool(bool value, i32 type, i32 flags, const char* label)
{
    (void)label;
    MPPropertySet* set = m_replication.Properties;
    return set ? set->AddBool(value, type, flags) : -1;
}

i32 Entity::MPPropAddVec(const Vector& value, i32 type, i32 flags, const char* label)
{
    (void)label;
    MPPropertySet* set = m_replication.Properties;
    return set ? set->AddVec(value, type, flags) : -1;
}

// Takes no starting value, and `type` is ignored: the set receives only the flags.
i32 Entity::MPPropAddEntity(i32 type, i32 flags, const char* label)
{
    (void)type;
    (void)label;
    MPPropertySet* set = m_replication.Properties;
    return set ? set->AddEntity(flags) : -1;
}

// As with entity properties, `type` has no effect here and no starting value is given.
i32 Entity::MPPropAddAnim(i32 type, i32 flags, const char* label)
{
    (void)type;
    (void)label;
    MPPropertySet* set = m_replication.Properties;
    return set ? set->AddAnim(flags) : -1;
}

// The setters that take `flags` pass it on as a plain yes or no, so 1 and 4 have the same effect.
// Without a property set the call does nothing.
void Entity::MPPropSetInt(i32 index, i32 value, i32 flags)
{
    if (MPPropertySet* set = m_replication.Properties)
        _OnMPPropSet(set->SetInt(index, value, flags != 0), index);
}

void Entity::MPPropSetFloat(i32 index, float value, i32 flags)
{
    if (MPPropertySet* set = m_replication.Properties)
        _OnMPPropSet(set->SetFloat(index, value, flags != 0), index);
}

void Entity::MPPropSetBool(i32 index, bool value, i32 flags)
{
    if (MPPropertySet* set = m_replication.Properties)
        _OnMPPropSet(set->SetBool(index, value, flags != 0), index);
}

void Entity::MPPropSetVec(i32 index, const Vector& value, i32 flags)
{
    if (MPPropertySet* set = m_replication.Properties)
        _OnMPPropSet(set->SetVec(index, value, flags != 0), index);
}

// Stores w as 0, so the result is a plain triple rather than a point with w of 1.
void Entity::MPPropSetVec3(i32 index, float x, float y, float z, i32 flags)
{
    MPPropSetVec(index, Vector(x, y, z, 0.0f), flags);
}

// Has no flags argument, unlike the number and vector setters; a change is still reported through
// _OnMPPropSet.
void Entity::MPPropSetEntity(i32 index, Entity* entity)
{
    if (MPPropertySet* set = m_replication.Properties)
        _OnMPPropSet(set->SetEntity(index, entity), index);
}

void Entity::MPPropSetAnim(i32 index, const MPAnimValue& value)
{
    if (MPPropertySet* set = m_replication.Properties)
        _OnMPPropSet(set->SetAnim(index, value), index);
}

// Unpacks one 32-bit value into an animation and its progress, which live in two separate
// properties. Each goes through its own setter, so each is marked only if it changed. The
// animation is written before the progress.
void Entity::MPPropSetEncAnimData(i32 animIndex, i32 progressIndex, u32 packed)
{
    if (!m_replication.Properties)
        return;
    MPAnimValue anim;
    float progress = 0.0f;
    MPPropertySet::DecodeEncAnimData(packed, anim, progress);
    MPPropSetAnim(animIndex, anim);
    MPPropSetFloat(progressIndex, progress, 0);
}

// Height is kept in a property of its own. The vector receives the whole position, y included, but
// GetReplicatedPosition takes y from the height property, so both have to be written. A position
// of (3, 2, 5) stores that vector in property 0 and 2 in property 1.
void Entity::MPPropSetPosition(const Vector& position, i32 flags)
{
    MPPropSetVec(kPositionProperty, position, flags);
    MPPropSetFloat(kHeightProperty, position.y, flags);
}

// Passes 0 for the flags, so a rotation is never written with the flag raised.
void Entity::MPPropSetRotation(const Vector& degrees)
{
    MPPropSetVec(kRotationProperty, degrees, 0);
}

// Splits the matrix and stores translation and rotation; the scale is dropped. `flags` reaches the
// position only. The early return saves the decomposition when there is nowhere to store the
// result.
void Entity::MPPropSetLocation(const Matrix& location, i32 flags)
{
    if (!m_replication.Properties)
        return;
    Vector translation;
    Vector rotation;
    Vector scale(1.0f, 1.0f, 1.0f, 1.0f);
    location.Decompose(translation, rotation, scale);
    MPPropSetPosition(translation, flags);
    MPPropSetRotation(rotation);
}

// Writes the property directly instead of going through _OnMPPropSet, so changing the type neither
// marks the property nor lists the entity.
void Entity::MPPropSetType(i32 index, i32 type)
{
    MPProperty* property = PropertyOf(m_replication.Properties, index);
    if (property)
        property->Type = type;
}

// A missing set or property reads as 0, which a caller cannot tell from a stored 0. The value
// getters do not compare the property's Type with the member they read.
i32 Entity::MPPropGetInt(i32 index) const
{
    const MPValue* value = ValueOf(m_replication.Properties, index);
    return value ? value->Int : 0;
}

float Entity::MPPropGetFloat(i32 index) const
{
    const MPValue* value = ValueOf(m_replication.Properties, index);
    return value ? value->Float : 0.0f;
}

bool Entity::MPPropGetBool(i32 index) const
{
    const MPValue* value = ValueOf(m_replication.Properties, index);
    return value && value->Bool;
}

// The fallback has w of 0, unlike the one of GetReplicatedPosition, which is a point with w of 1.
Vector Entity::MPPropGetVec(i32 index) const
{
    const MPValue* value = ValueOf(m_replication.Properties, index);
    return value ? value->Vec : Vector(0.0f, 0.0f, 0.0f, 0.0f);
}

// Resolves the stored reference at the time of the call; null also stands for a missing property.
Entity* Entity::MPPropGetEntity(i32 index) const
{
    const MPValue* value = ValueOf(m_replication.Properties, index);
    return value ? value->EntityRef.Get() : nullptr;
}

i32 Entity::MPPropGetType(i32 index) const
{
    const MPProperty* property = PropertyOf(m_replication.Properties, index);
    return property ? property->Type : 0;
}

// Adds bits and keeps those already set: Flags of 1 raised by 4 gives 5. This does not mark the
// property as changed.
void Entity::MPPropRaiseFlag(i32 index, i32 bits)
{
    if (MPProperty* property = PropertyOf(m_replication.Properties, index))
        property->Flags |= bits;
}

// Removes only the given bits: Flags of 5 cleared by 1 leaves 4.
void Entity::MPPropClearFlag(i32 index, i32 bits)
{
    if (MPProperty* property = PropertyOf(m_replication.Properties, index))
        property->Flags &= ~bits;
}

// A position spans two properties, so both must carry the same bits.
void Entity::MPPropRaisePositionFlag(i32 bits)
{
    MPPropRaiseFlag(kPositionProperty, bits);
    MPPropRaiseFlag(kHeightProperty, bits);
}

void Entity::MPPropClearPositionFlag(i32 bits)
{
    MPPropClearFlag(kPositionProperty, bits);
    MPPropClearFlag(kHeightProperty, bits);
}

void Entity::MPPropRaiseRotationFlag(i32 bits)
{
    MPPropRaiseFlag(kRotationProperty, bits);
}

void Entity::MPPropClearRotationFlag(i32 bits)
{
    MPPropClearFlag(kRotationProperty, bits);
}

// Reads a flag kept on the property itself, not the entity's change masks. False when the property
// is missing.
bool Entity::MPPropHasChanged(i32 index) const
{
    const MPProperty* property = PropertyOf(m_replication.Properties, index);
    return property && property->ChangedThisUpdate;
}

// Either part counts, so a purely vertical move is noticed through the height property alone.
bool Entity::MPPropHasChangedPosition() const
{
    return MPPropHasChanged(kPositionProperty) || MPPropHasChanged(kHeightProperty);
}

bool Entity::MPPropHasChangedRotation() const
{
    return MPPropHasChanged(kRotationProperty);
}
