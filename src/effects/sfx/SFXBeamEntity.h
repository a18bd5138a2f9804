#pragma once
#include "core/math/Vector.h"
#include "core/weak/SafePointer.h"
#include "effects/sfx/SFXEntity.h"

// An effect stretched between two points (kind ENTITY_SFXBEAM), re-aimed
// every frame: it sits at its source point (its parent's bone when it names
// one, else its own position) and is turned and scaled so that its local
// x row is the source-to-target vector negated: effects are authored along
// local -x, and one unit of it reaches the target point (a live target's
// bone position, else the last point known). A beam of zero length
// collapses to zero length along x.
//
// Whoever creates the beam sets its target, target point and bones. Main
// thread only.
class SFXBeamEntity : public RTTIReflected<SFXBeamEntity, SFXEntity>
{
public:
    static constexpr const char* kRTTIClassName = "SFXBeamEntity";
    static void RegisterRTTI(RTTIClassBuilder<SFXBeamEntity>& builder) { (void)builder; }

    // Animated by the scene every frame.
    SFXBeamEntity();
    ~SFXBeamEntity() override;

    // The beam entity `entity` is; null when it is none.
    static SFXBeamEntity* From(Entity* entity);

    // A live mesh target gives the target point first; then UpdateBeam.
    void Animate(u32 renderingFlags, u32 drawFlags) override;
    using Entity::Animate;
    // Places, turns and stretches the beam from the source point to the
    // target point.
    void UpdateBeam();

    void SetTarget(Entity* target) { m_target = target; }
    Entity* GetTarget() const { return m_target.Get(); }
    void SetTargetPoint(const Vector& point) { m_targetPoint = point; }
    const Vector& GetTargetPoint() const { return m_targetPoint; }
    // -1: none.
    void SetSourceBone(i32 bone) { m_sourceBone = bone; }
    void SetTargetBone(i32 bone) { m_targetBone = bone; }
    i32 GetSourceBone() const { return m_sourceBone; }
    i32 GetTargetBone() const { return m_targetBone; }

private:
    SafePointer<Entity> m_target;
    Vector m_targetPoint{0.0f, 0.0f, 0.0f, 1.0f};
    i32 m_sourceBone = -1;
    i32 m_targetBone = -1;
};
