#pragma once
#include "platform/Types.h"
#include "scene/rendering/EntityRenderingContext.h"
#include "scene/templates/GraphTemplate.h"

class GraphGeometry;
class RenderingPipelineStateBase;

// Sub-commands of the graph context's deferred call (render task 39): the
// handler, the sub-command, the context, then nothing more.
enum GraphEntityRenderingContextCommand : u32
{
    kGraphContextCommandCreatePipelineStates = 0,
};

// Pass flags the graph's drawing reads.
// Draws in the fixed selection colour instead of the context's own.
inline constexpr u32 kGraphDrawSelected = 0x2;
// Draws the direction arrows too (editor views).
inline constexpr u32 kGraphDrawMarkers = 0x8;

// The render thread's copy of a graph entity: the geometry the entity built
// (lines, curves and arrows of its flag network) and how its template says
// to draw it: width, texture, blend mode, the path length one texture
// repetition covers, and the three "Graph" shader pairs, from which the
// render thread makes one pipeline state each.
//
// A new context is made for every rebuilt geometry, so the entity's current
// context holds the last geometry built.
//
// Threads as EntityRenderingContext.
class GraphEntityRenderingContext : public EntityRenderingContext
{
public:
    // Takes ownership of `geometry` when the entity's template is a graph
    // template, together with the template's drawing settings; otherwise
    // deletes it and keeps no geometry, width and inverse length 1. Then
    // posts the creation of the pipeline states.
    GraphEntityRenderingContext(u32 entityId, Entity* entity, GraphGeometry* geometry);
    // Render thread (or wherever the context was never handed over): frees
    // the geometry and releases the three states.
    ~GraphEntityRenderingContext() override;

    // Main thread: asks the render thread for CreatePipelineStates.
    void PostCreatePipelineStates();
    // Render thread: the three "Graph" states over the graph declaration
    // (state flag 1, every colour channel written): lines and curves with
    // the template's blend mode, arrows unblended. A shader pair the
    // template lacks leaves its state null, and what it draws is skipped;
    // without a device nothing is made.
    void CreatePipelineStates();
    static void DispatchCommand(u32 subCommand, RenderTaskReader& reader);

    // Render thread: draws the lines in batches of 8, the curves in batches
    // of 4 and, with kGraphDrawMarkers in `flags`, the arrows in batches of
    // 8, through the shared GraphDeviceGeometry. `out` points at the pass's
    // colour (white when null), which multiplies the context's colour
    // multiplier, or white with kGraphDrawSelected. Nothing without
    // geometry or while the shared geometry is not made.
    void Draw(const Matrix& world, void* out, u32 flags, u32 value) override;

    // Render thread; null until made (see CreatePipelineStates).
    RenderingPipelineStateBase* GetLineState() const { return m_lineState; }
    RenderingPipelineStateBase* GetCurveState() const { return m_curveState; }
    RenderingPipelineStateBase* GetArrowState() const { return m_arrowState; }

    // Null without a graph template.
    const GraphGeometry* GetGeometry() const { return m_geometry; }
    float GetWidthScale() const { return m_widthScale; }
    // 1 / "Mappnig size"; 1 when that is 0.
    float GetInverseLength() const { return m_inverseLength; }
    Resource* GetTexture() const { return m_texture; }
    u32 GetBlendMode() const { return m_blendMode; }
    const GraphShaderPair& GetLineShaders() const { return m_lineShaders; }
    const GraphShaderPair& GetCurveShaders() const { return m_curveShaders; }
    const GraphShaderPair& GetArrowShaders() const { return m_arrowShaders; }

private:
    RenderingPipelineStateBase* m_lineState = nullptr;
    RenderingPipelineStateBase* m_curveState = nullptr;
    RenderingPipelineStateBase* m_arrowState = nullptr;
    GraphGeometry* m_geometry = nullptr;
    float m_widthScale = 1.0f;
    float m_inverseLength = 1.0f;
    Resource* m_texture = nullptr;
    u32 m_blendMode = kGraphBlendNone;
    // Borrowed from the template, which outlives its entities' contexts;
    // only complete pairs are kept.
    GraphShaderPair m_lineShaders;
    GraphShaderPair m_curveShaders;
    GraphShaderPair m_arrowShaders;
};
