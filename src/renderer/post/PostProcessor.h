#pragma once
#include "core/math/Matrix.h"
#include "core/math/Vector.h"
#include "platform/Types.h"
#include "renderer/ShaderManager.h"
#include "renderer/post/LookupTexture.h"
#include "renderer/post/OutlineCoverageGrid.h"
#include "renderer/post/PostOutlineParameters.h"
#include "renderer/post/PostShaderEntries.h"

class DepthStencilStateBase;
class RenderingDeviceDirectXPC;
class RenderingPipelineStateBase;
class VertexDeclarationBase;
class VornexRenderer;
class RenderingTarget;
struct ScenePostParameters;

// Bits of the post-processing flags (render task 23).
enum PostProcessingFlag : u32
{
    // The game's full-screen effects switch.
    kPostFlagFullScreenEffects = 0x1,
    // The game allows FXAA.
    kPostFlagFXAA = 0x4,
    // Simplified outline dilation ("Dilate" "MOBILEVIS").
    kPostFlagSimplifiedOutlines = 0x10,
};

// The screen passes that follow the scene pass each frame: glow and its
// blur, tone mapping with colour grading, outlines, FXAA, RGB shift and
// zoom blur, or the reduced chain of the low-end visualisation; also the
// ambient occlusion between the scene's lighting and composition, the UI's
// blurred backgrounds and a textured screen quad for other drawing code.
//
// One object for the program (GetPostProcessor). Shaders are loaded and
// released on the main thread while the render thread is idle (start-up
// and close); everything else runs on the render thread, inside the
// renderer's frame. Every pass reads its parameters from the active scene
// parameters; a pass whose entry's shaders did not load draws nothing.
class PostProcessor
{
public:
    PostProcessor();
    ~PostProcessor();
    PostProcessor(const PostProcessor&) = delete;
    PostProcessor& operator=(const PostProcessor&) = delete;

    // ---- Shaders and device objects (PostProcessorShaders.cpp) ----------

    // Engine start-up, after the shader manager: asks for every entry's
    // shaders, waits until they are loaded and takes their objects.
    void LoadShaders();
    // Engine close: releases every entry's shaders.
    void ReleaseShaders();
    bool AreShadersLoaded() const { return m_shadersLoaded; }
    // Render thread, after the device exists: the two declarations, the
    // "Simple" states, the entries' pipeline states and the outline device
    // objects (none of these but the declarations on a simplified device).
    void CreatePipelineStates();
    void ReleasePipelineStates();
    // Render thread, with the render targets: the tone curve and colour
    // lookup textures (marked dirty) and the empty overlay; none on a
    // simplified device.
    void CreateLookupTextures();
    void ReleaseLookupTextures();

    // Render thread: the "Simple" textured state over a screen quad with
    // the identity placement, for other drawing code; the caller binds the
    // texture on stage 0.
    void DrawTexturedScreenQuad();
    // The device's pair of reduced-size colour targets (for the UI blur).
    RenderingTarget* const* GetReducedTargets() const;

    // ---- Blur (PostProcessorBlur.cpp) -----------------------------------

    // One two-stage Gaussian blur of the reduced targets: phases 9 and 10
    // (first stage, over the device's normalised region) or 7 and 8.
    // `size` and `offset` place the blurred area (normalised units).
    void GaussBlur(float sigma, float step, bool secondStage, const float size[2], const float offset[2]);
    // The UI blur: one first-stage blur, then `iterations` - 1 second-stage
    // ones, all with step 1.
    void BlurScreenQuad(float sigma, u32 iterations, const float offset[2], const float size[2]);

    // ---- The chain (PostProcessorChain.cpp, PostProcessorToneMapping.cpp)

    // Render task 23 (through the renderer's frame): the full chain, or the
    // reduced one on a simplified device or in visualisation mode 1.
    void Render(u32 flags);

    // ---- Ambient occlusion (PostProcessorAmbientOcclusion.cpp) ----------

    // Between the scene's lighting and its composition: the occlusion
    // estimate and its two blurs, the second multiplied into the light
    // target.
    void RenderAmbientOcclusion(const ScenePostParameters& parameters);

    // ---- Outlines (PostProcessorOutlines.cpp) ---------------------------

    // Task 22: the parameters the outline passes draw with.
    void SetOutlineParameters(const PostOutlineParameters& parameters) { m_outlineParameters = parameters; }
    const PostOutlineParameters& GetOutlineParameters() const { return m_outlineParameters; }
    OutlineCoverageGrid& GetOutlineGrid() { return m_outlineGrid; }
    const OutlineCoverageGrid& GetOutlineGrid() const { return m_outlineGrid; }
    // The outlined groups' stencil bits into one channel each of the light
    // target (phase 12), then, unless the device is simplified, dilated.
    void GenerateOutlinesFromStencil(u32 flags, const PostOutlineParameters& parameters);
    void _DilateOutlines(const PostOutlineParameters& parameters, u32 flags);
    // Inside phase 4, after tone mapping: the dilated outlines added over
    // the image.
    void RenderOutlines(bool lowEnd, bool fxaaFollows, bool lowQuality);

    // ---- Shared by the passes (PostProcessorShaders.cpp) ----------------

    const ShaderPair& GetEntryShaders(u32 entry) const { return m_entries[entry].shaders; }
    RenderingPipelineStateBase* GetEntryState(u32 entry) const { return m_entries[entry].state; }
    // The entry's shaders are loaded and its state exists.
    bool IsEntryReady(u32 entry) const;
    // Applies the entry's state with culling off and the default
    // depth-stencil state; false (nothing applied) when it is not ready.
    bool _ApplyEntry(u32 entry);
    // The full-screen quad of the position-texture layout: (-1, 1)/(0, 0),
    // (1, 1)/(1, 0), (1, -1)/(1, 1), (-1, -1)/(0, 1); 4 vertices, 2
    // triangles.
    void _DrawScreenQuad();
    VertexDeclarationBase* GetPositionTextureDeclaration() const { return m_positionTextureDeclaration; }
    VertexDeclarationBase* GetPositionDeclaration() const { return m_positionDeclaration; }

    // The clip-to-world rows and camera position of the last chain.
    const Matrix& GetClipToWorld() const { return m_clipToWorld; }
    const Vector& GetCameraPosition() const { return m_cameraPosition; }

    LookupTexture& GetToneCurve() { return m_toneCurve; }
    LookupTexture& GetColourLookup() { return m_colourLookup; }
    // One transparent black texel: what tone mapping lays over the scene
    // when the renderer delegate offers no overlay (null without the
    // lookup textures).
    RenderingTexture* GetEmptyOverlay() const { return m_emptyOverlay; }

private:
    struct Entry
    {
        RenderingPipelineStateBase* state = nullptr;
        ShaderPair shaders;
    };

    // PostProcessorChain.cpp.
    void _RefreshCameraRows();
    void _RenderFullChain(u32 flags);
    void _RenderReducedChain(u32 flags);
    // PostProcessorAmbientOcclusion.cpp: the estimate in phase 19 (true
    // when it was drawn) and the two blurs in phases 20 and 21.
    bool _PrepareAmbientOcclusion(bool useNormalMaps, float intensity, float radius);
    void _BlurAmbientOcclusion(float decreaseWithLighting, const Vector& colour, float stepScale);
    // PostProcessorOutlines.cpp: the outline device objects.
    void _CreateOutlineStates();
    void _ReleaseOutlineStates();

    Entry m_entries[kPostShaderEntryCount];
    bool m_shadersLoaded = false;
    VertexDeclarationBase* m_positionTextureDeclaration = nullptr;
    VertexDeclarationBase* m_positionDeclaration = nullptr;
    RenderingPipelineStateBase* m_simpleState = nullptr;
    RenderingPipelineStateBase* m_simpleTexturedState = nullptr;

    LookupTexture m_colourLookup;
    LookupTexture m_toneCurve;
    RenderingTexture* m_emptyOverlay = nullptr;

    Matrix m_clipToWorld = Matrix::ONE;
    Vector m_cameraPosition = Vector(1.0f, 1.0f, 1.0f, 1.0f);

    PostOutlineParameters m_outlineParameters;
    OutlineCoverageGrid m_outlineGrid;
    // Outline groups 1-4 (index 0 unused).
    RenderingPipelineStateBase* m_outlineGroupStates[5] = {};
    DepthStencilStateBase* m_outlineGroupDepthStencil[5] = {};
};

// The program's post-processor.
PostProcessor& GetPostProcessor();
