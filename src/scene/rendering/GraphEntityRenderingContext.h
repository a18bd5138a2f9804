#pragma once
#include "platform/Types.h"
#include "scene/rendering/EntityRenderingContext.h"
#include "scene/templates/GraphTemplate.h"

class GraphGeometry;

// The render thread's copy of a graph entity: the geometry the entity built
// (lines, curves and arrows of its flag network) and how its template says
// to draw it: width, texture, blend mode, the path length one texture
// repetition covers, and the three "Graph" shader pairs.
//
// This is the least form the scene needs: it keeps what it is given and
// draws nothing yet. A new context is made for every rebuilt geometry, so
// the entity's current context holds the last geometry built.
//
// Threads as EntityRenderingContext.
class GraphEntityRenderingContext : public EntityRenderingContext
{
public:
    // Takes ownership of `geometry` when the entity's template is a graph
    // template, together with the template's drawing settings; otherwise
    // deletes it and keeps no geometry, width and inverse length 1.
    GraphEntityRenderingContext(u32 entityId, Entity* entity, GraphGeometry* geometry);
    ~GraphEntityRenderingContext() override;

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
