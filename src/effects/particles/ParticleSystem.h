#pragma once
#include "core/math/HDRColor.h"
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "reflection/RTTIRegistration.h"
#include "reflection/SimpleGUID.h"

class Resource;

// Values of the enumerated properties.
enum ParticleBlendingMode : u32
{
    kParticleBlendNone = 0,
    kParticleBlendAlpha = 1,
    kParticleBlendAdd = 2,
    kParticleBlendAddAlpha = 3,
    kParticleBlendInvAlpha = 4,
    kParticleBlendSubtract = 5,
    kParticleBlendModulate = 6,
    kParticleBlendModulateInv = 7,
    kParticleBlendMin = 8,
    kParticleBlendMax = 9,
};
enum ParticleAnimationMode : u32
{
    kParticleAnimationRandomFrame = 0,
    kParticleAnimationCycle = 1,
    kParticleAnimationCycleWithBlend = 2,
};

// The data of one particle emitter, embedded in a particle template: rates,
// lives, start velocities and gravity, the look over a particle's life (four
// colour and size nodes), the quad's shape, rotation, the texture atlas, the
// blend and depth states and a bounce on the plane y = 0. A definition that
// names a mesh template emits that mesh instead of quads.
//
// Besides its properties it holds the device resources derived from them:
// the "Particle" shader pair built with option words chosen from the
// properties, the particle texture, or the named mesh template. Run-time
// systems copy what they need when they are made, so a definition can be
// edited while they live on.
//
// Every live definition is in one process-wide list (newest first) so that
// all of them can rebuild their resources after the graphics settings
// change; the list has its own lock. Everything else is main-thread only.
class ParticleSystem : public RTTIReflected<ParticleSystem, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "ParticleSystem";
    static void RegisterRTTI(RTTIClassBuilder<ParticleSystem>& builder);

    // The shader family every definition draws with.
    static constexpr const char* kShaderFamily = "Particle";

    ParticleSystem();
    ~ParticleSystem() override;
    ParticleSystem(const ParticleSystem&) = delete;
    ParticleSystem& operator=(const ParticleSystem&) = delete;

    // Releases the held resources and builds them again from the
    // properties. With `queued` the loads are queued on the resource worker;
    // otherwise each load is finished before this returns.
    void ReloadResources(bool queued);
    // Releases the shaders, the texture and the mesh template and clears
    // them.
    void ReleaseResources();
    // Rebuilds the resources of every live definition, oldest first, with
    // finished loads; answers how many it rebuilt.
    static u32 ReloadAllResources();

    // The shader option words the properties choose at graphics quality
    // `qualityLevel` (0 "Ultra low" to 4 "Very high"), each followed by one
    // blank.
    void BuildShaderOptions(u8 qualityLevel, char* out, u32 capacity) const;

    // How many times the resources were built: run-time systems note it, so
    // one can tell which build a system was made from.
    u32 GetResourceBuildCount() const { return m_resourceBuildCount; }
    Resource* GetVertexShader() const { return m_vertexShader; }
    Resource* GetPixelShader() const { return m_pixelShader; }
    Resource* GetTexture() const { return m_texture; }
    Resource* GetMeshTemplateResource() const { return m_meshTemplateResource; }
    bool NamesMeshTemplate() const { return !m_meshTemplate.IsNull(); }

    // ---- Properties (members named after them) ----
    // Node colours: white, transparent at nodes 0 and 3 (set by the
    // constructor). Node 0 is always at time 0 and node 3 at time 1.
    HDRColor m_node0Color;
    HDRColor m_node1Color;
    HDRColor m_node2Color;
    HDRColor m_node3Color;
    float m_node0Size = 0.0f;
    float m_node1Size = 0.1f;
    float m_node2Size = 0.1f;
    float m_node3Size = 0.1f;
    float m_node1Time = 0.1f;
    float m_node2Time = 0.9f;
    Vector m_anchor{0.5f, 0.5f, 0.0f, 0.0f};
    Vector m_shape{1.0f, 1.0f, 0.0f, 0.0f};
    Vector m_emitterSize{0.0f, 0.0f, 0.0f, 0.0f};
    Vector m_initialVelocity{0.0f, 1.0f, 0.0f, 0.0f};
    Vector m_initialVelocityVar{0.1f, 0.1f, 0.1f, 0.0f};
    Vector m_globalGravity{0.0f, 0.0f, 0.0f, 0.0f};
    Vector m_localGravity{0.0f, 0.0f, 0.0f, 0.0f};
    u32 m_blendingMode = kParticleBlendAddAlpha;
    u32 m_alphaTestMode = 1;
    u32 m_sortMode = 0;
    float m_alphaReferenceValue = 0.01f;
    u32 m_faceCameraMode = 3;
    bool m_randomRotationAtStart = false;
    bool m_zBufferRead = true;
    bool m_zBufferWrite = false;
    bool m_softness = false;
    bool m_fog = true;
    float m_rotationSpeed = 0.0f;
    float m_rotationSpeedVar = 0.0f;
    float m_secondaryRotationSpeed = 0.0f;
    float m_secondaryRotationSpeedVar = 0.0f;
    bool m_localSpace = false;
    float m_lifeTime = 1.0f;
    float m_lifeTimeVariable = 0.0f;
    float m_spawnRate = 10.0f;
    float m_velocityDamping = 1.0f;
    float m_circleVelocityYawRange = 180.0f;
    float m_circleVelocityPitchRange = 90.0f;
    float m_circleVelocityConst = 1.0f;
    float m_circleVelocityVar = 0.2f;
    bool m_circleVelocityEnabled = false;
    bool m_highPrecisionMode = false;
    bool m_fakeTerrainCollision = false;
    bool m_noSpawnRateReduction = false;
    float m_bounceStrength = 0.8f;
    NameString m_textureFileName;
    u32 m_textureFramesX = 1;
    u32 m_textureFramesY = 1;
    u32 m_animationMode = kParticleAnimationCycleWithBlend;
    float m_desaturationFactor = 0.0f;
    SimpleGUID m_meshTemplate;
    NameString m_shaderPreset;

private:
    Resource* m_vertexShader = nullptr;
    Resource* m_pixelShader = nullptr;
    Resource* m_texture = nullptr;
    Resource* m_meshTemplateResource = nullptr;
    u32 m_resourceBuildCount = 0;
    ParticleSystem* m_next = nullptr;
    ParticleSystem* m_previous = nullptr;
};
