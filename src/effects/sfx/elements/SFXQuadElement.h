#pragma once
#include "core/names/NameString.h"
#include "effects/sfx/SFXElementContext.h"
#include "effects/sfx/SFXElementDefinition.h"
#include "effects/sfx/elements/SFXQuadMath.h"

class RenderingPipelineStateBase;
class Resource;
struct RenderingTexture;

// "Alpha test mode".
enum SFXQuadAlphaTestMode : u32
{
    kSFXQuadAlphaTestNone = 0,
    kSFXQuadAlphaTestGreater = 1,
    kSFXQuadAlphaTestLess = 2,
};

// A textured quad that faces where its element matrix turns it: a flip-book
// texture (frames picked by a curve or at random), a blend mode, an alpha
// test, soft edges against the scene, an optional refraction of what lies
// behind it, or a screen-space lens flare. The one kind that draws by itself:
// one pipeline state, two constant blocks and one draw call.
//
// Validate (main thread) resolves everything the draw needs: the texture,
// the "SFXQuad" shader variant for the option words, the refraction pixel
// shader and both pipeline states (made by waited render jobs). The render
// thread then only reads the definition.
class SFXQuadElementDefinition : public RTTIReflected<SFXQuadElementDefinition, SFXElementDefinition>
{
public:
    static constexpr const char* kRTTIClassName = "SFXQuadElementDefinition";
    static void RegisterRTTI(RTTIClassBuilder<SFXQuadElementDefinition>& builder);

    // The shader family the quad draws with.
    static constexpr const char* kShaderFamily = "SFXQuad";
    static constexpr const char* kRefractionMessage =
        "Refraction option in FixedPipelineReplacement affects vertex shader. It's supposed not to! Please "
        "report this incident to the shader's author.";

    SFXQuadElementDefinition();
    ~SFXQuadElementDefinition() override;

    const char* GetClassName() const override { return kRTTIClassName; }
    // The texture's render-side deletion goes with `now`; the pipeline
    // states are released by render jobs and the shaders dropped.
    void ReleaseResources(bool now) override;
    void AddResourceFlags(u32 flags) override;
    void Draw(const Matrix& world, const Vector& colour, SFXElementContext& context,
              const SFXDrawArguments& arguments) const override;
    SFXElementContext* CreateContext() const override;
    void Validate(bool blocking) override;

    // The option words the properties choose ("SOFTNESS ", "TEXTURE_ANIMATION
    // ", "ALPHA_TEST ", in that order), without the refraction word.
    void BuildShaderOptions(char* out, u32 capacity) const;

    // ---- Flip-book ----
    u32 GetFramesX() const { return m_framesX; }
    u32 GetFramesY() const { return m_framesY; }
    // Either setter recomputes the frame count and the UV scale.
    void SetFramesX(u32 frames);
    void SetFramesY(u32 frames);
    u32 GetFrameCount() const { return m_frameCount; }
    const Vector& GetUVScale() const { return m_uvScale; }
    float GetRandomFrameTimeout() const { return m_randomFrameTimeout; }
    const TEnvelope<Vector>& GetFrameCurve() const { return m_frameCurve; }
    TEnvelope<Vector>& EditFrameCurve() { return m_frameCurve; }

    // ---- Derived by Validate ----
    const SFXQuadAlphaTest& GetAlphaTest() const { return m_alphaTest; }
    RenderingPipelineStateBase* GetPipelineState() const { return m_pipelineState; }
    RenderingPipelineStateBase* GetRefractionPipelineState() const { return m_refractionPipelineState; }
    bool HasRefractionShader() const { return m_refractionPixelShader != nullptr; }
    RenderingTexture* GetRenderTexture() const { return m_renderTexture; }

    // ---- Properties (members named after them) ----
    NameString m_textureFileName;
    float m_randomFrameTimeout = 0.0f;
    u32 m_blendingMode = 3;
    u32 m_alphaTestMode = kSFXQuadAlphaTestGreater;
    float m_alphaReferenceValue = 0.01f;
    float m_refractionPower = 0.0f;
    float m_refractionGranularity = 1.0f;
    u32 m_refractionLevel = 2;
    Vector m_uvCenter{0.5f, 0.5f, 0.0f, 0.0f};
    bool m_softness = false;
    bool m_twoSided = true;
    bool m_depthRead = true;
    bool m_renderAsLensFlare = false;
    float m_flareDistance = 0.0f;

private:
    friend struct SFXQuadElementTestAccess;

    static const u32* GetFramesXValue(const SFXQuadElementDefinition& owner) { return &owner.m_framesX; }
    static const u32* GetFramesYValue(const SFXQuadElementDefinition& owner) { return &owner.m_framesY; }
    static void SetFramesXValue(SFXQuadElementDefinition& owner, const u32& value)
    {
        owner.SetFramesX(value);
    }
    static void SetFramesYValue(SFXQuadElementDefinition& owner, const u32& value)
    {
        owner.SetFramesY(value);
    }
    void RecomputeFrames();
    void LoadTexture(bool blocking);
    void LoadShaders(bool blocking);
    void MakePipelineStates();

    u32 m_framesX = 1;
    u32 m_framesY = 1;
    TEnvelope<Vector> m_frameCurve;
    Vector m_uvScale{1.0f, 1.0f, 1.0f, 1.0f};
    u32 m_frameCount = 1;
    SFXQuadAlphaTest m_alphaTest;
    Resource* m_texture = nullptr;
    RenderingTexture* m_renderTexture = nullptr;
    Resource* m_vertexShader = nullptr;
    Resource* m_pixelShader = nullptr;
    Resource* m_refractionPixelShader = nullptr;
    RenderingPipelineStateBase* m_pipelineState = nullptr;
    RenderingPipelineStateBase* m_refractionPipelineState = nullptr;
};

// A playing quad: where its frame curve stands and its flip-book frames.
class SFXQuadElementContext final : public SFXElementContext
{
public:
    // Bounds span the unit quad as "UV center" places it; a quad with random
    // frames starts on a random one.
    void Init(const SFXElementDefinition& definition, const Matrix& placement, u32 renderFlags,
              u8 minimumQuality, u8 preview) override;
    // Frames from the curve, or random frames every "Random frame timeout"
    // seconds.
    void Update(Time clock, float dt, const SFXElementDefinition& definition,
                const Matrix& placement) override;

    SFXQuadFrames Frames;
    float RandomFrameTimer = 0.0f;
};
