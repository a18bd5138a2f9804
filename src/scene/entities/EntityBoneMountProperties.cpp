/*
 * Keeps an entity's bone-mount properties in a record allocated by the first non-default write;
 * until then the getters answer with defaults. The location matrix is the master value, and
 * rotation and scale are cached parts of it, decomposed on demand. The name, position, rotation
 * and scale setters finish in UpdateBoneMount, which redoes the mount on the parent mesh.
 */
#include "scene/entities/Entity.h"
#include "scene/entities/EntityBoneMount.h"

namespace
{
bool IsZero3(const Vector& v)
{
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}
} // namespace

NameString Entity::GetMountBoneName() const
{
    return m_boneMount != nullptr ? m_boneMount->BoneName : NameString();
}

void Entity::SetMountBoneName(const NameString& bone)
{
    // An empty name still overwrites an existing one, which ends the mount but keeps the stored
    // location.
    if (m_boneMount != nullptr || !bone.IsEmpty())
    {
        if (m_boneMount == nullptr)
            m_boneMount = new EntityBoneMount();
        m_boneMount->BoneName = bone;
    }
    UpdateBoneMount();
}

Matrix Entity::GetMountBoneLocation() const
{
    return m_boneMount != nullptr ? m_boneMount->Location : Matrix::ONE;
}

void Entity::SetMountBoneLocation(const Matrix& location)
{
    if (m_boneMount == nullptr && location == Matrix::ONE)
        return;
    if (m_boneMount == nullptr)
        m_boneMount = new EntityBoneMount();
    m_boneMount->Location = location;
    // Both caches now describe the old matrix; the next Decompose refills them.
    m_boneMount->RotationValid = false;
    m_boneMount->ScaleValid = false;
}

Vector Entity::GetMountBonePosition() const
{
    return m_boneMount != nullptr ? m_boneMount->Location[3] : Vector(0.0f, 0.0f, 0.0f, 1.0f);
}

void Entity::SetMountBonePosition(const Vector& position)
{
    if (m_boneMount != nullptr || !IsZero3(position) || position.w != 1.0f)
    {
        if (m_boneMount == nullptr)
            m_boneMount = new EntityBoneMount();
        // Replacing the translation row leaves rotation and scale untouched, so the caches stay
        // valid.
        m_boneMount->Location[3] = Vector(position.x, position.y, position.z, 1.0f);
    }
    UpdateBoneMount();
}

Vector Entity::GetMountBoneRotation() const
{
    if (m_boneMount == nullptr)
        return Vector(0.0f, 0.0f, 0.0f, 0.0f);
    m_boneMount->Decompose();
    return m_boneMount->Rotation;
}

void Entity::SetMountBoneRotation(const Vector& degrees)
{
    if (m_boneMount != nullptr || !IsZero3(degrees))
    {
        if (m_boneMount == nullptr)
            m_boneMount = new EntityBoneMount();
        // Must run before the matrix is rebuilt, since a stale Scale would otherwise be baked into
        // it.
        m_boneMount->Decompose();
        m_boneMount->Location.LoadComplexTransformation(m_boneMount->Location[3], degrees,
                                                        m_boneMount->Scale);
        // Keeps the angles as given, so writing 370 reads back 370 until a whole location is set.
        m_boneMount->Rotation = degrees;
    }
    UpdateBoneMount();
}

Vector Entity::GetMountBoneScale() const
{
    if (m_boneMount == nullptr)
        return Vector(1.0f, 1.0f, 1.0f, 1.0f);
    m_boneMount->Decompose();
    return m_boneMount->Scale;
}

void Entity::SetMountBoneScale(const Vector& scale)
{
    if (m_boneMount != nullptr || !(scale == Vector(1.0f, 1.0f, 1.0f, 1.0f)))
    {
        if (m_boneMount == nullptr)
            m_boneMount = new EntityBoneMount();
        m_boneMount->Decompose();
        m_boneMount->Location.LoadComplexTransformation(m_boneMount->Location[3], m_boneMount->Rotation,
                                                        scale);
        m_boneMount->Scale = scale;
    }
    UpdateBoneMount();
}

void Entity::UpdateBoneMount()
{
    if (m_parent == nullptr || !m_parent->IsKindOf(ENTITY_MESH))
        return;
    // Detaches first, so a changed name or location replaces the old mount and an empty name
    // leaves none.
    if ((m_internalState & kEntityStateMountedToBone) != 0)
        m_parent->UnmountEntity(this);
    if (m_boneMount != nullptr && !m_boneMount->BoneName.IsEmpty())
        m_parent->MountEntity(this, m_boneMount->BoneName, m_boneMount->Location);
}
