#pragma once
#include "core/names/NameString.h"
#include "reflection/RTTIRegistration.h"

// What a physical effect's objects are made of.
enum PhysicalEffectMaterial : u32
{
    kPhysicalEffectMaterialCustom = 0, // the record's own restitution, damping, friction and density
    kPhysicalEffectMaterialIron = 1,
    kPhysicalEffectMaterialSteel = 2,
};

// The shape of a physical effect's objects.
enum PhysicalEffectShape : u32
{
    kPhysicalEffectShapeBall = 0,
    kPhysicalEffectShapeCube = 1,
    kPhysicalEffectShapeCustomMesh = 2, // "Mesh template path"
};

// The description of a physical effect: small rigid objects thrown into the
// scene (balls, cubes or a custom mesh, optionally with particles attached)
// that the physics code spawns and moves. Embedded in the physical effect
// template and in the physical-effect element of special effects; this
// record only describes, the physics code reads it.
//
// Angles are degrees, times seconds. Template paths are names for the
// template manager (empty: none).
class PhysicalEffect : public RTTIReflected<PhysicalEffect, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "PhysicalEffect";
    static void RegisterRTTI(RTTIClassBuilder<PhysicalEffect>& builder);

    // Not stored: the physics code's own base angle.
    float m_baseAngle = 90.0f;
    // "Spawn velocity"
    float m_pitchMin = 30.0f;
    float m_pitchMax = 60.0f;
    float m_speed = 2.0f;
    float m_speedVariation = 0.0f;
    float m_angularSpeed = 2.0f;
    // "Emitter"
    float m_spawnRate = 2.0f;
    float m_size = 2.0f;
    // "Material"
    u32 m_material = kPhysicalEffectMaterialCustom;
    float m_restitution = 0.2f;
    float m_angularDamping = 0.05f;
    float m_linearDamping = 0.0f;
    float m_staticFriction = 0.9f;
    float m_dynamicFriction = 0.9f;
    float m_density = 7000.0f;
    // "Spawned objects"
    u32 m_shape = kPhysicalEffectShapeBall;
    float m_ballRadiusOrCubeHalfEdge = 1.0f;
    NameString m_meshTemplatePath;
    // "Particles"
    NameString m_particleTemplatePath;
    // "Collisions"
    bool m_collideWithTowers = true;
    bool m_collideWithUnits = true;
    // "Other"
    float m_elementLifetime = 2.0f;
    float m_elementLifetimeVariation = 0.0f;
};
