/*
 * Publishes the fields of a physical effect record to the reflection system under display names,
 * sorted into titled groups, with name lists for the two enumerated fields.
 */
#include "effects/sfx/PhysicalEffect.h"

static const RTTIRegistration<PhysicalEffect> s_physicalEffectRegistration;

namespace
{
// The position in the list is the stored value, so the order must match PhysicalEffectMaterial: 1
// is "Iron". The null entry ends the list.
const char* const kMaterialNames[] = {"<Custom params>", "Iron", "Steel", nullptr};
// Indexed in the same way by PhysicalEffectShape, so 2 is "Custom mesh".
const char* const kShapeNames[] = {"Ball", "Cube", "Custom mesh", nullptr};
} // namespace

void PhysicalEffect::RegisterRTTI(RTTIClassBuilder<PhysicalEffect>& builder)
{
    using T = PhysicalEffect;
    // The number is how many Add calls after it belong to the group, here "Pitch min" to "Angular
    // speed"; adding or removing a property means changing it too.
    builder.AddGroup("Spawn velocity", 5);
    builder.Add("Pitch min", &T::m_pitchMin);
    builder.Add("Pitch max", &T::m_pitchMax);
    builder.Add("Speed", &T::m_speed);
    builder.Add("Speed var", &T::m_speedVariation);
    builder.Add("Angular speed", &T::m_angularSpeed);
    builder.AddGroup("Emitter", 2);
    builder.Add("Spawn rate", &T::m_spawnRate);
    builder.Add("Size", &T::m_size);
    builder.AddGroup("Material", 7);
    builder.Add("Material def", &T::m_material, kPropertyEnumerated, nullptr, kMaterialNames);
    builder.Add("Restitution", &T::m_restitution);
    builder.Add("Angular damping coefficient", &T::m_angularDamping);
    builder.Add("Linear damping coefficient", &T::m_linearDamping);
    builder.Add("Density (kg/m3)", &T::m_density);
    builder.Add("Static friction", &T::m_staticFriction);
    builder.Add("Dynamic friction", &T::m_dynamicFriction);
    builder.AddGroup("Spawned objects", 3);
    builder.Add("Shape def", &T::m_shape, kPropertyEnumerated, nullptr, kShapeNames);
    // One field serves two shapes: a radius for balls, half the edge length for cubes, so 1.0
    // gives a cube with edges of 2.
    builder.Add("Ball radius / Cube half edge", &T::m_ballRadiusOrCubeHalfEdge);
    builder.Add("Mesh template path", &T::m_meshTemplatePath);
    builder.AddGroup("Particles", 1);
    builder.Add("Particle template path", &T::m_particleTemplatePath);
    builder.AddGroup("Collisions", 2);
    builder.Add("With towers", &T::m_collideWithTowers);
    builder.Add("With units", &T::m_collideWithUnits);
    builder.AddGroup("Other", 2);
    builder.Add("Element lifetime", &T::m_elementLifetime);
    builder.Add("Element lifetime var", &T::m_elementLifetimeVariation);
}
