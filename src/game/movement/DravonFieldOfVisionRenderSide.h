#pragma once
#include "core/math/Vector.h"
#include "game/movement/DravonFieldOfVisionCommands.h"
#include "game/movement/DravonVisionRegion.h"
#include "platform/Types.h"

#include <vector>

class DeviceVertexBuffer;
class RenderingPipelineStateBase;
class RenderTaskReader;
class VertexDeclarationBase;

// The render thread's half of the field of vision: it runs the vision's
// commands (DravonFieldOfVisionCommands.h) and owns what they draw with.
//
// The mask is the device's field-of-vision target (render phase 26, the
// reduced-size target). The first eye of a frame (or the composition, in a
// frame without eyes) opens it cleared to white, which means hidden. Each
// eye's fan and every remover box are drawn into it in (0, 0, 0, 0): seen.
// The composition then draws the hidden-area quads in the dark colour (with
// alpha blending when its alpha is below 1), closes the phase, which binds
// the mask to stage 0 over the scene colour target again, and lays the mask
// over the picture with one full-screen "BlurComposition" quad tinted by
// the blur colour, alpha-blended: seen pixels keep the picture, hidden ones
// take the blur colour over it by its alpha, and hidden areas the dark
// colour through it. The reduced size and the bilinear lookup soften the
// mask's edges.
//
// Everything here runs on the render thread; nothing is drawn while a
// command's state is missing (a shader that did not load, a device without
// targets).
class DravonFieldOfVisionRenderSide
{
public:
    // The depth (world y) the fans and the hidden-area quads are drawn at,
    // and how far each fan vertex is pushed outwards along its segment so
    // that neighbouring triangles overlap.
    static constexpr float kFanDepth = 2.0f;
    static constexpr float kFanPush = 0.1f;

    DravonFieldOfVisionRenderSide() = default;
    ~DravonFieldOfVisionRenderSide();
    DravonFieldOfVisionRenderSide(const DravonFieldOfVisionRenderSide&) = delete;
    DravonFieldOfVisionRenderSide& operator=(const DravonFieldOfVisionRenderSide&) = delete;

    // One command, with the reader after the object's address.
    void Execute(u32 subCommand, RenderTaskReader& reader);

    // What the commands left (tests).
    bool IsEnabled() const { return m_enabled != 0; }
    u32 GetHiddenQuadCount() const { return m_areaQuadCount; }
    size_t GetRemoverCount() const { return m_removers.size(); }
    bool HasResources() const { return m_fanState != nullptr && m_compositionState != nullptr; }
    bool HasAreaMesh() const { return m_areaBuffer != nullptr; }
    // The fan of the eye drawn last: its vertices (x, y, z) and indices.
    const std::vector<float>& GetFanVertices() const { return m_fanVertices; }
    const std::vector<u16>& GetFanIndices() const { return m_fanIndices; }
    // The states the draws use: the fan's, the hidden areas' (blended or
    // not) and the composition's.
    RenderingPipelineStateBase* GetFanState() const { return m_fanState; }
    RenderingPipelineStateBase* GetAreaState(bool blended) const { return m_areaStates[blended ? 1 : 0]; }
    RenderingPipelineStateBase* GetCompositionState() const { return m_compositionState; }

private:
    void CreateResources();
    void ReleaseResources();
    void ReleaseAreaMesh();
    void SetHiddenAreas(u32 count, const DravonHiddenAreaQuad* quads);
    // Binds and clears the mask when this frame has not yet.
    bool OpenMask();
    void DrawEye(RenderTaskReader& reader);
    void DrawRemoverBoxes();
    void Compose(const Vector& blur, const Vector& dark);

    u8 m_enabled = 0;
    // The mask is bound and holds this frame's eyes.
    bool m_maskOpen = false;
    VertexDeclarationBase* m_positionFormat = nullptr;
    RenderingPipelineStateBase* m_fanState = nullptr;
    VertexDeclarationBase* m_compositionFormat = nullptr;
    RenderingPipelineStateBase* m_compositionState = nullptr;
    // The hidden-area mesh: two triangles a quad.
    DeviceVertexBuffer* m_areaBuffer = nullptr;
    u32 m_areaQuadCount = 0;
    RenderingPipelineStateBase* m_areaStates[2] = {};
    std::vector<float> m_fanVertices;
    std::vector<u16> m_fanIndices;
    std::vector<DravonRemoverBox> m_removers;
};
