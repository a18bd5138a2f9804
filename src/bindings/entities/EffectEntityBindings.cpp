/*
 * Registers two script classes that both name "Entity" as their base and have neither a
 * constructor nor a collector, so scripts work on entities made elsewhere. Most rows bind the
 * entity's member function directly. The rest go through small free functions that take the entity
 * first and then repack the script's arguments or fix some of them.
 */
#include "bindings/entities/EntityBindings.h"
#include "bindings/entities/EntityKindRows.h"
#include "core/math/Vector.h"
#include "effects/particles/ParticleEntity.h"
#include "effects/sfx/SFXEntity.h"
#include "script/binding/LuaBinder.h"
#include "script/binding/LuaObjectRuntime.h"

// ParticleEntity and SFXEntity rows: requests to the entity's rendering
// context, which do nothing without one.
namespace
{
// Packs the numbers in red, green, blue, alpha order, so 1, 0.5, 0, 1 arrives as the same Vector
// the other form would pass.
void SetElementLocalColor(SFXEntity& effect, const char* element, float red, float green, float blue,
                          float alpha)
{
    effect.SetElementLocalColor(element, Vector(red, green, blue, alpha));
}

void SetElementLocalColorVector(SFXEntity& effect, const char* element, const Vector& colour)
{
    effect.SetElementLocalColor(element, colour);
}

// Without an argument: false.
void SetDeleteAtStop(SFXEntity& effect, bool on)
{
    effect.SetDeleteAtStop(on);
}

// The script form: start byte 0, the bounds polled at once.
void Restart(SFXEntity& effect)
{
    effect.Restart(0, true);
}
} // namespace

void BindParticleEntityClass(LuaModuleScope& module)
{
    LuaClassBinding<ParticleEntity> particles(module, "ParticleEntity", "Entity", nullptr);
    particles.Method<&ParticleEntity::StartSpawning>("StartSpawning");
    particles.Method<&ParticleEntity::StopSpawning>("StopSpawning");
    particles.Method<&ParticleEntity::SetSpeedMultiplier>("SetSpeedMultiplier");
}

void BindSFXEntityClass(LuaModuleScope& module)
{
    using luabind::Defaults;
    LuaClassBinding<SFXEntity> effect(module, "SFXEntity", "Entity", nullptr);
    effect.Method<&SFXEntity::SetSpeedMultiplier>("SetSpeedMultiplier");
    effect.Method<&SFXEntity::SetSpawnRateMultiplier>("SetSpawnRateMultiplier");
    effect.Method<&SFXEntity::SetElementSpeedMultiplier>("SetElementSpeedMultiplier");
    // Oldest first: the four-number form is tried first.
    effect.Method<&SetElementLocalColorVector>("SetElementLocalColor");
    // A call passing a Vector does not match this form and falls back to the one registered before
    // it, which runs unchecked.
    effect.Method<&SetElementLocalColor>("SetElementLocalColor");
    effect.Method<&SFXEntity::ActivateLoop>("ActivateLoop");
    effect.Method<&SFXEntity::BreakLoop>("BreakLoop");
    effect.Method<&SFXEntity::AdvanceTime>("AdvanceTime");
    // Bound through the wrapper, so scripts cannot choose the start byte or the polling.
    effect.Method<&Restart>("Restart");
    effect.Method<&SetDeleteAtStop>("SetDeleteAtStop", Defaults<bool>{{false}});
}
