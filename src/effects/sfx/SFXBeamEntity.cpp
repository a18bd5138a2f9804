/*
 * Keeps a beam stretched from a source to a target point. Animate first refreshes the target point
 * from a live mesh target, then UpdateBeam settles the source and rebuilds the entity's global
 * matrix from the vector between them. The target point is kept between frames, so the beam can go
 * on without its target.
 */
#include "effects/sfx/SFXBeamEntity.h"

#include "core/math/MathConstants.h"
#include "core/math/Matrix.h"
#include "core/math/Quaternion.h"
#include "scene/MeshEntity.h"
#include "scene/entities/EntityConstants.h"

#include <cmath>

static const RTTIRegistration<SFXBeamEntity> s_sfxBeamEntityRegistration;

SFXBeamEntity::SFXBeamEntity()
{
    RaiseFlag(kEntityFlagAnimatedByScene, false);
}

SFXBeamEntity::~SFXBeamEntity()
{
    m_target = nullptr;
}

SFXBeamEntity* SFXBeamEntity::From(Entity* entity)
{
    if (entity == nullptr || !entity->GetRTTIClass()->IsKindOf(GetStaticRTTIClass()))
        return nullptr;
    return static_cast<SFXBeamEntity*>(entity);
}

void SFXBeamEntity::Animate(u32 renderingFlags, u32 drawFlags)
{
    (void)renderingFlags;
    (void)drawFlags;
    // A target that died leaves the last point it gave.
    if (MeshEntity* target = MeshEntity::From(m_target.Get()))
        target->GetGlobalHierarchyPositionVector(m_targetBone, m_targetPoint);
    UpdateBeam();
}

void SFXBeamEntity::UpdateBeam()
{
    Vector source = GetGlobalPosition();
    MeshEntity* parent = MeshEntity::From(GetParent());
    // Without a source bone or a mesh parent, the entity's own position remains the source.
    if (m_sourceBone != -1 && parent != nullptr)
    {
        parent->GetGlobalHierarchyPositionVector(m_sourceBone, source);
        // Stored at once, so the entity follows the bone even when the beam has no length and the
        // matrix below is not built.
        SetGlobalPosition(source);
    }

    const Vector d = m_targetPoint - source;
    const float length = d.Length3();
    // Guards the division by length below.
    if (length > 0.0f)
    {
        // The angles, in degrees, turn local -x onto d. For d = (-4, 3, 0) the length is 5, yaw is
        // 0 and pitch is -asin(0.6), about -36.87; the x row becomes (4, -3, 0), which is -d.
        const float yaw = std::atan2(d.z, -d.x) * kRadToDeg;
        const float pitch = -std::asin(d.y / length) * kRadToDeg;
        Quaternion yawRotation;
        yawRotation.LoadYRotation(yaw);
        Quaternion pitchRotation;
        pitchRotation.LoadZRotation(pitch);
        Quaternion rotation;
        rotation.Mul(yawRotation, pitchRotation);
        Matrix location;
        location.LoadQuaternionTranslationScale(rotation, Vector(source.x, source.y, source.z, 1.0f),
                                                Vector(length, 1.0f, 1.0f, 1.0f));
        SetGlobalLocationMatrix(location);
        return;
    }
    // Just x collapses; y and z keep a scale of 1.
    SetGlobalScale(Vector(0.0f, 1.0f, 1.0f, 0.0f));
}
