/*
 * Describes particle emitters to the reflection system and turns their properties into shaders, a
 * texture or a mesh template. Each definition links itself into a global list when constructed,
 * and releases its resources and unlinks when destroyed. ReloadResources drops what is held and
 * then takes one of two paths: a named mesh template, or a shader pair picked by the words from
 * BuildShaderOptions plus an optional texture. ReloadAllResources walks the list under its lock
 * and runs that same rebuild on each entry, so changed graphics settings reach existing
 * definitions.
 */
#include "effects/particles/ParticleSystem.h"

#include "core/sync/CriticalSection.h"
#include "renderer/RenderFrontEnd.h"
#include "renderer/ShaderManager.h"
#include "resources/ResourceManager.h"
#include "resources/templates/EntityTemplate.h"
#include "resources/templates/TemplateManager.h"

#include <cstdio>
#include <cstring>

static const RTTIRegistration<ParticleSystem> s_particleSystemRegistration;

namespace
{
// A name's index is the stored property value, so the order must match ParticleBlendingMode: index
// 3, "Add+Alpha", is kParticleBlendAddAlpha. The nullptr ends the table, here and in the tables
// below.
const char* const kBlendingModeNames[] = {"None",      "Alpha",    "Add",      "Add+Alpha",
                                          "Inv alpha", "Subtract", "Modulate", "Modulate inv",
                                          "Min",       "Max",      nullptr};
// Index 0 must stay "None", because BuildShaderOptions takes any other value as a request for the
// alpha test.
const char* const kAlphaTestModeNames[] = {"None", "Greater", "Less", nullptr};
const char* const kSortModeNames[] = {"None", "Reverse", nullptr};
const char* const kFaceCameraModeNames[] = {"Local X",        "Local Y",         "Local Z", "Face camera",
                                            "Velocity align", "Velocity normal", nullptr};
// The order must match ParticleAnimationMode; index 2 is the mode that adds frame interpolation to
// the shader.
const char* const kAnimationModeNames[] = {"Random frame", "Cycle", "Cycle with blend", nullptr};

// Editor hints: a file chosen from a mount, a template chosen by GUID.
constexpr u32 kPropertyFileChooserHint = 0x800;
constexpr u32 kPropertyTemplateReferenceHint = 0x1000;
constexpr const char* kTextureChooserMount = "Textures";

constexpr u32 kShaderOptionsCapacity = 1024;

// The list of live definitions: newest at the head.
CriticalSection& DefinitionLock()
{
    // A function-local static is built on first use, so a definition constructed during static
    // initialization still finds a ready lock.
    static CriticalSection s_lock;
    return s_lock;
}
// Head and tail are both null or both set. From any entry, m_next leads to the older neighbour and
// m_previous to the newer one.
ParticleSystem* s_head = nullptr;
ParticleSystem* s_tail = nullptr;

void Append(char* out, u32 capacity, const char* word)
{
    // `out` must already hold a terminated string shorter than `capacity`. A word that doesn't fit
    // is cut off, and the result stays terminated: with 18 of 1024 characters used, snprintf may
    // write 1006 bytes, terminator included.
    const size_t used = std::strlen(out);
    std::snprintf(out + used, capacity - used, "%s", word);
}
} // namespace

void ParticleSystem::RegisterRTTI(RTTIClassBuilder<ParticleSystem>& builder)
{
    using T = ParticleSystem;
    // The number given to AddGroup equals the count of entries that follow it up to the next
    // group, so adding or removing a property means changing it too. Separators count as entries,
    // as the 22 of "Color and size" shows.
    builder.AddGroup("Basic parameters", 11);
    builder.Add("Local space", &T::m_localSpace);
    builder.Add("Life time", &T::m_lifeTime);
    builder.Add("Life time variable", &T::m_lifeTimeVariable);
    builder.Add("Spawn rate", &T::m_spawnRate);
    builder.Add("No spawn rate reduction", &T::m_noSpawnRateReduction);
    builder.Add("Emitter size", &T::m_emitterSize);
    builder.Add("Initial velocity", &T::m_initialVelocity);
    builder.Add("Initial velocity var", &T::m_initialVelocityVar);
    builder.Add("Global gravity", &T::m_globalGravity);
    builder.Add("Local gravity", &T::m_localGravity);
    builder.Add("Velocity damping", &T::m_velocityDamping);
    builder.AddGroup("Circle velocity", 5);
    builder.Add("Circle velocity enabled", &T::m_circleVelocityEnabled);
    builder.Add("Circle velocity yaw range", &T::m_circleVelocityYawRange);
    builder.Add("Circle velocity pitch range", &T::m_circleVelocityPitchRange);
    builder.Add("Circle velocity const", &T::m_circleVelocityConst);
    builder.Add("Circle velocity var", &T::m_circleVelocityVar);
    builder.AddGroup("Shape parameters", 3);
    builder.Add("Face camera mode", &T::m_faceCameraMode, kPropertyEnumerated, nullptr, kFaceCameraModeNames);
    builder.Add("Anchor", &T::m_anchor);
    builder.Add("Shape", &T::m_shape);
    builder.AddGroup("Rotation parameters", 5);
    builder.Add("Random rotation at start", &T::m_randomRotationAtStart);
    builder.Add("Rotation speed", &T::m_rotationSpeed);
    builder.Add("Rotation speed var", &T::m_rotationSpeedVar);
    builder.Add("Secondary rotation speed", &T::m_secondaryRotationSpeed);
    builder.Add("Secondary rotation speed var", &T::m_secondaryRotationSpeedVar);
    builder.AddGroup("Texture parameters", 5);
    // The last argument depends on the hint: the enumerated properties pass their name table
    // there, this one the mount to choose from.
    builder.Add("Texture file name", &T::m_textureFileName, kPropertyFileChooserHint, nullptr,
                kTextureChooserMount);
    builder.Add("Texture frames X", &T::m_textureFramesX);
    builder.Add("Texture frames Y", &T::m_textureFramesY);
    builder.Add("Animation mode", &T::m_animationMode, kPropertyEnumerated, nullptr, kAnimationModeNames);
    builder.Add("Desaturation factor", &T::m_desaturationFactor);
    builder.AddGroup("Mesh parameters", 2);
    builder.Add("Mesh template", &T::m_meshTemplate, kPropertyTemplateReferenceHint);
    builder.Add("Shader preset", &T::m_shaderPreset);
    // The eight drawing states, then four node separators with the ten node
    // values under them.
    builder.AddGroup("Color and size", 22);
    builder.Add("Blending mode", &T::m_blendingMode, kPropertyEnumerated, nullptr, kBlendingModeNames);
    builder.Add("Alpha test mode", &T::m_alphaTestMode, kPropertyEnumerated, nullptr, kAlphaTestModeNames);
    builder.Add("Sort mode", &T::m_sortMode, kPropertyEnumerated, nullptr, kSortModeNames);
    builder.Add("Alpha reference value", &T::m_alphaReferenceValue);
    builder.Add("Z buffer read", &T::m_zBufferRead);
    builder.Add("Z buffer write", &T::m_zBufferWrite);
    builder.Add("Softness", &T::m_softness);
    builder.Add("Fog", &T::m_fog);
    builder.AddSeparator();
    builder.Add("Node 0 size", &T::m_node0Size);
    builder.Add("Node 0 color", &T::m_node0Color);
    builder.AddSeparator();
    builder.Add("Node 1 time", &T::m_node1Time);
    builder.Add("Node 1 size", &T::m_node1Size);
    builder.Add("Node 1 color", &T::m_node1Color);
    builder.AddSeparator();
    builder.Add("Node 2 time", &T::m_node2Time);
    builder.Add("Node 2 size", &T::m_node2Size);
    builder.Add("Node 2 color", &T::m_node2Color);
    builder.AddSeparator();
    builder.Add("Node 3 size", &T::m_node3Size);
    builder.Add("Node 3 color", &T::m_node3Color);
    builder.AddGroup("Physics", 2);
    builder.Add("Bounce strength", &T::m_bounceStrength);
    builder.Add("Fake terrain collision", &T::m_fakeTerrainCollision);
    builder.AddGroup("iPhone specific", 1);
    builder.Add("High precision mode", &T::m_highPrecisionMode);
}

ParticleSystem::ParticleSystem() : m_textureFileName("SFX/glow.dds")
{
    const Vector clear(1.0f, 1.0f, 1.0f, 0.0f);
    const Vector opaque(1.0f, 1.0f, 1.0f, 1.0f);
    m_node0Color.FromVector(clear);
    m_node1Color.FromVector(opaque);
    m_node2Color.FromVector(opaque);
    m_node3Color.FromVector(clear);

    // Linking comes last, so a walk under the lock meets this definition only after its properties
    // and node colours are set.
    CriticalSection& lock = DefinitionLock();
    lock.Enter();
    // m_previous stays null from its initializer, which is what marks the head.
    m_next = s_head;
    if (s_head != nullptr)
        s_head->m_previous = this;
    else
        s_tail = this;
    s_head = this;
    lock.Leave();
}

ParticleSystem::~ParticleSystem()
{
    ReleaseResources();
    CriticalSection& lock = DefinitionLock();
    lock.Enter();
    // A null neighbour means this entry is at that end of the list, so the end pointer moves
    // instead. For a sole entry both branches do so, and head and tail become null again.
    if (m_previous != nullptr)
        m_previous->m_next = m_next;
    else
        s_head = m_next;
    if (m_next != nullptr)
        m_next->m_previous = m_previous;
    else
        s_tail = m_previous;
    lock.Leave();
}

void ParticleSystem::ReleaseResources()
{
    // Any of these may be null, as all four are on the first ReloadResources. A mesh definition
    // never fills the shader and texture slots.
    Resource* const held[] = {m_vertexShader, m_pixelShader, m_texture, m_meshTemplateResource};
    Resource::ReleaseMany(held, 4);
    // Clearing the pointers keeps a later call, such as the destructor's, from releasing the same
    // resources twice.
    m_vertexShader = nullptr;
    m_pixelShader = nullptr;
    m_texture = nullptr;
    m_meshTemplateResource = nullptr;
}

void ParticleSystem::ReloadResources(bool queued)
{
    ReleaseResources();
    // This counts attempts: it goes up even if the loads below yield nothing.
    ++m_resourceBuildCount;

    if (!m_meshTemplate.IsNull())
    {
        // A mesh emitter needs neither shaders nor a texture of its own.
        EntityTemplate* meshTemplate = GetTemplateManager().LoadTemplateByGUID(m_meshTemplate, queued);
        if (meshTemplate == nullptr)
            return;
        // The reference gained by the load is kept only for a mesh template. Another kind is
        // released at once, which leaves the definition with no resources at all.
        if (meshTemplate->IsMeshKind())
            m_meshTemplateResource = meshTemplate;
        else
            meshTemplate->Release();
        return;
    }

    char options[kShaderOptionsCapacity];
    // The quality level is read at build time, so a changed setting has no effect on the shaders
    // held until the next reload.
    BuildShaderOptions(RenderFrontEnd::GetQualityLevel(), options, kShaderOptionsCapacity);
    // Queued: on the worker without waiting; otherwise finished here.
    GetShaderManager().GetShader(kShaderFamily, options, m_vertexShader, m_pixelShader, queued, !queued, 0);

    // With an empty name m_texture stays null, as ReleaseResources left it.
    if (!m_textureFileName.IsEmpty())
    {
        m_texture =
            ResourceManager::Get().GetResource(kResourceTexture, m_textureFileName.GetText(), 0, true, 0);
        if (m_texture != nullptr)
            m_texture->Load(queued);
    }
}

u32 ParticleSystem::ReloadAllResources()
{
    CriticalSection& lock = DefinitionLock();
    lock.Enter();
    u32 count = 0;
    // Starting at the tail and following m_previous visits the oldest first. The lock is held
    // through all the loads, so a definition being created or destroyed on another thread waits
    // until the walk ends.
    for (ParticleSystem* definition = s_tail; definition != nullptr; definition = definition->m_previous)
    {
        definition->ReloadResources(false);
        ++count;
    }
    lock.Leave();
    return count;
}

void ParticleSystem::BuildShaderOptions(u8 qualityLevel, char* out, u32 capacity) const
{
    if (out == nullptr || capacity == 0)
        return;
    // Append looks for the terminator, so the buffer has to start as an empty string. It is also
    // the result when no option applies.
    out[0] = '\0';
    // One frame each way needs no atlas lookup, and then the animation mode is ignored. A 4 by 1
    // atlas in the default mode yields "TEXTURE_ANIMATION TEXTURE_FRAME_INTERPOLATION ".
    if (m_textureFramesX > 1 || m_textureFramesY > 1)
    {
        Append(out, capacity, "TEXTURE_ANIMATION ");
        if (m_animationMode == kParticleAnimationCycleWithBlend)
            Append(out, capacity, "TEXTURE_FRAME_INTERPOLATION ");
    }
    // Desaturation is left out at the lowest quality level, and softness below is left out under
    // level 2, whatever the properties say.
    if (m_desaturationFactor > 0.0f && qualityLevel != 0)
        Append(out, capacity, "TEXTURE_DESATURATION ");
    // Blending mode "None" also gets this word; the additive, subtractive, modulating, min and max
    // modes don't.
    if (m_blendingMode == kParticleBlendNone || m_blendingMode == kParticleBlendAlpha ||
        m_blendingMode == kParticleBlendInvAlpha)
        Append(out, capacity, "BLEND_ALPHA ");
    if (m_softness && qualityLevel >= 2)
        Append(out, capacity, "SOFTNESS ");
    if (m_alphaTestMode != 0)
        Append(out, capacity, "ALPHA_TEST ");
    // A definition with default properties ends up with "ALPHA_TEST FOG " at every quality level.
    if (m_fog)
        Append(out, capacity, "FOG ");
}
