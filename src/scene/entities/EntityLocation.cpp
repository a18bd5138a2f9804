/*
 * Stores an entity's location as a local and a global matrix and derives rotation, scale and the
 * inverse from them on demand. Validity flags mark which derived values still match their matrix.
 * Local setters change m_local and let _UpdateGlobalLocations rebuild the globals of the subtree;
 * global setters work back to m_local through the parent's inverse. Both routes reach
 * OnLocationChanged, which passes the new location to rendering, the grid, triggers and sound.
 */
#include "scene/entities/Entity.h"
#include "scene/entities/EntityServices.h"
#include "scene/entities/EntityTransformMath.h"
#include "scene/rendering/EntityRenderingContext.h"
#include "scene/spatial/EntityGridMembership.h"
#include "scene/triggers/TriggerRecord.h"

#include <cmath>

namespace
{
// Forces w to 1 whatever the caller passed, as row 3 of a location matrix and a transformed point
// both need it.
Vector AsPosition(const Vector& v)
{
    return Vector(v.x, v.y, v.z, 1.0f);
}

// Builds the whole matrix anew, so a setter that changes one part must supply the other two.
Matrix Compose(const Vector& position, const Vector& degrees, const Vector& scale)
{
    Matrix m;
    m.LoadComplexTransformation(position, degrees, scale);
    return m;
}
} // namespace

// For use after m_local is replaced as a whole; a change of position alone leaves rotation and
// scale valid.
void Entity::MarkLocalCachesStale()
{
    m_localRotationValid = false;
    m_localScaleValid = false;
}

// The inverse also depends on the translation, so any change of m_global has to come through here.
void Entity::MarkGlobalCachesStale()
{
    m_globalRotationValid = false;
    m_globalScaleValid = false;
    m_inverseValid = false;
}

// One decomposition yields both values, but only stale ones are overwritten, so that a value a
// setter stored exactly is not replaced by a recomputed one.
void Entity::DecomposeLocal()
{
    Vector translation;
    Vector rotation;
    Vector scale(1.0f, 1.0f, 1.0f, 1.0f);
    m_local.Decompose(translation, rotation, scale);
    if (!m_localRotationValid)
        m_localRotation = rotation;
    if (!m_localScaleValid)
        m_localScale = scale;
    m_localRotationValid = true;
    m_localScaleValid = true;
}

void Entity::DecomposeGlobal()
{
    Vector translation;
    Vector rotation;
    Vector scale(1.0f, 1.0f, 1.0f, 1.0f);
    m_global.Decompose(translation, rotation, scale);
    // After SetGlobalRotation the rotation is valid while the scale may be stale. A later
    // GetGlobalScale then fills in the scale and leaves the given degrees alone.
    if (!m_globalRotationValid)
        m_globalRotation = rotation;
    if (!m_globalScaleValid)
        m_globalScale = scale;
    m_globalRotationValid = true;
    m_globalScaleValid = true;
}

const Vector& Entity::GetLocalRotation()
{
    if (!m_localRotationValid)
        DecomposeLocal();
    return m_localRotation;
}

const Vector& Entity::GetLocalScale()
{
    if (!m_localScaleValid)
        DecomposeLocal();
    return m_localScale;
}

const Vector& Entity::GetGlobalRotation()
{
    if (!m_globalRotationValid)
        DecomposeGlobal();
    return m_globalRotation;
}

const Vector& Entity::GetGlobalScale()
{
    if (!m_globalScaleValid)
        DecomposeGlobal();
    return m_globalScale;
}

// Computed on first use after a change and cached until MarkGlobalCachesStale. The reference is to
// the member, so its content changes with the next recomputation.
const Matrix& Entity::GetInversedGlobalLocationMatrix()
{
    if (m_inverseValid)
        return m_inverseGlobal;
    // A collapsed axis has no inverse worth the name: the identity keeps
    // every consumer finite.
    const float kMinAxisLengthSquared = 1e-6f;
    // The limit applies to squared length, so an axis shorter than about 0.001 counts as
    // collapsed: 0.0005 squared is 2.5e-7, below 1e-6.
    if (m_global[0].LengthSquared3() >= kMinAxisLengthSquared &&
        m_global[1].LengthSquared3() >= kMinAxisLengthSquared &&
        m_global[2].LengthSquared3() >= kMinAxisLengthSquared)
        m_inverseGlobal.Inverse(m_global);
    else
        m_inverseGlobal = Matrix::ONE;
    m_inverseGlobal[3].w = 1.0f;
    m_inverseValid = true;
    return m_inverseGlobal;
}

// Moves the point into local space, where the box is axis aligned, clamps it to the box and
// measures back in world space. With an identity location, bounds of -1 to 1 and a point at x = 3
// on the axis, the clamped x is 1 and the result 2. A point inside gives 0.
float Entity::GetDistanceToBoundingBox(const Vector& point)
{
    Vector local = AsPosition(point);
    local.Transform3D(GetInversedGlobalLocationMatrix());
    const BoundingBox4& bounds = GetLocalBounds();
    if (bounds.Inside3D(local))
        return 0.0f;
    Vector clamped(std::fmin(std::fmax(local.x, bounds.min.x), bounds.max.x),
                   std::fmin(std::fmax(local.y, bounds.min.y), bounds.max.y),
                   std::fmin(std::fmax(local.z, bounds.min.z), bounds.max.z), 1.0f);
    clamped.Transform3D(m_global);
    const Vector delta = clamped - point;
    return std::sqrt(delta.x * delta.x + delta.y * delta.y + delta.z * delta.z);
}

void Entity::SetLocalLocationMatrix(const Matrix& local)
{
    m_local = local;
    MarkLocalCachesStale();
    m_globalRotationValid = false;
    m_globalScaleValid = false;
    _UpdateGlobalLocations(this, 0);
}

// Only the translation row changes, so the cached local rotation and scale stay valid.
void Entity::SetLocalPosition(const Vector& position)
{
    m_local[3] = AsPosition(position);
    _UpdateGlobalLocations(this, 0);
}

// Reads the scale before m_local is overwritten, since it may have to be decomposed from the old
// matrix. The given degrees are cached as they are, so 370 reads back as 370.
void Entity::SetLocalRotation(const Vector& degrees)
{
    const Vector scale = GetLocalScale();
    m_local = Compose(m_local[3], degrees, scale);
    m_localRotation = degrees;
    m_localRotationValid = true;
    m_globalRotationValid = false;
    m_globalScaleValid = false;
    _UpdateGlobalLocations(this, 0);
}

// Mirror of SetLocalRotation: the rotation is taken from the old matrix first, and the given scale
// is cached unchanged.
void Entity::SetLocalScale(const Vector& scale)
{
    const Vector rotation = GetLocalRotation();
    m_local = Compose(m_local[3], rotation, scale);
    m_localScale = scale;
    m_localScaleValid = true;
    m_globalRotationValid = false;
    m_globalScaleValid = false;
    _UpdateGlobalLocations(this, 0);
}

// Without a parent, local and global are the same, so the local setter does all the work.
// Otherwise m_global keeps exactly the matrix passed in, and m_local is derived from it.
void Entity::SetGlobalLocationMatrix(const Matrix& global)
{
    if (m_parent == nullptr)
    {
        SetLocalLocationMatrix(global);
        return;
    }
    m_global = global;
    MultiplyRows(m_local, global, m_parent->GetInversedGlobalLocationMatrix());
    // Both matrices are new here, so all caches must be dropped before OnLocationChanged reads any
    // of them.
    MarkLocalCachesStale();
    MarkGlobalCachesStale();
    OnLocationChanged();
    // Starts at 1 because the entity, at index 0, is already placed and notified; only its
    // descendants are left.
    _UpdateGlobalLocations(this, 1);
}

// Works on a copy, since SetGlobalLocationMatrix assigns m_global itself.
void Entity::SetGlobalPosition(const Vector& position)
{
    Matrix global = m_global;
    global[3] = AsPosition(position);
    SetGlobalLocationMatrix(global);
}

void Entity::SetGlobalRotation(const Vector& degrees)
{
    const Vector scale = GetGlobalScale();
    SetGlobalLocationMatrix(Compose(m_global[3], degrees, scale));
    // Stored after the matrix call, which marks the global caches stale and would discard the
    // value if it were set earlier.
    m_globalRotation = degrees;
    m_globalRotationValid = true;
}

void Entity::SetGlobalScale(const Vector& scale)
{
    const Vector rotation = GetGlobalRotation();
    SetGlobalLocationMatrix(Compose(m_global[3], rotation, scale));
    m_globalScale = scale;
    m_globalScaleValid = true;
}

// Copies the matrix relative to the parent, so two entities under different parents still end up
// in different world places.
void Entity::CopyLocalLocation(const Entity* other)
{
    if (other == nullptr)
        return;
    m_local = other->m_local;
    MarkLocalCachesStale();
    m_globalRotationValid = false;
    m_globalScaleValid = false;
    _UpdateGlobalLocations(this, 0);
}

void Entity::CopyGlobalLocation(const Entity* other)
{
    if (other != nullptr)
        SetGlobalLocationMatrix(other->m_global);
}

// ExtendWorldBounds receives the box once it is already in world space.
BoundingBox4 Entity::ComputeWorldBounds() const
{
    BoundingBox4 box = TransformBoundsToWorld(m_localBounds, m_global);
    ExtendWorldBounds(box, m_global);
    return box;
}

void Entity::RefreshWorldBounds()
{
    // The box only feeds the grid: outside a scene there is nothing to do.
    if (EntityServices* services = EntityServices::GetInstalled())
        services->UpdateGridMembership(*this, ComputeWorldBounds());
}

// An entity in neither grid list has no entry to refresh, so storing the mask is enough for it.
void Entity::SetGroup(u32 mask)
{
    if (mask == m_groupMask)
        return;
    m_groupMask = mask;
    // The grid's entries carry the groups for the spatial walkers.
    if (GridRects[kGridListQuery].IsEmpty() && GridRects[kGridListRender].IsEmpty())
        return;
    if (EntityServices* services = EntityServices::GetInstalled())
    {
        if (EntityGrid* grid = services->GetSceneGrid())
            RefreshGridGroup(*grid, *this);
    }
}

// Expects m_global to be final and its caches marked stale. The mirrored flag is settled first
// because the rendering context is given it together with the matrices.
void Entity::OnLocationChanged()
{
    if (IsMirrored(m_global))
        m_enforcedRenderingFlags |= kEnforcedRenderingMirrored;
    else
        m_enforcedRenderingFlags &= ~kEnforcedRenderingMirrored;
    if (m_renderingContext != nullptr)
        m_renderingContext->PostSetLocation(m_global, GetInversedGlobalLocationMatrix(),
                                            (m_enforcedRenderingFlags & kEnforcedRenderingMirrored) != 0,
                                            m_localBounds);
    RefreshWorldBounds();
    // Only entities with a trigger record are queued; the check itself is not made here.
    if (TriggerRecord != nullptr)
        QueueTriggerCheck(*this);
    SendSoundSourceMatrix();
}
