#include "scene/rendering/GraphEntityRenderingContext.h"

#include "scene/GraphGeometry.h"
#include "scene/entities/Entity.h"

namespace
{
GraphShaderPair CompleteOnly(const GraphShaderPair& pair)
{
    if (pair.Vertex == nullptr || pair.Pixel == nullptr)
        return GraphShaderPair();
    return pair;
}
} // namespace

GraphEntityRenderingContext::GraphEntityRenderingContext(u32 entityId, Entity* entity,
                                                         GraphGeometry* geometry)
    : EntityRenderingContext(entityId, entity, 0)
{
    const GraphTemplate* graphTemplate =
        entity != nullptr ? GraphTemplate::Of(static_cast<const EntityTemplate*>(entity->GetTemplate()))
                          : nullptr;
    if (graphTemplate == nullptr)
    {
        delete geometry;
        return;
    }
    m_geometry = geometry;
    m_widthScale = graphTemplate->GetWidth();
    const float mappingSize = graphTemplate->GetMappingSize();
    m_inverseLength = mappingSize != 0.0f ? 1.0f / mappingSize : 1.0f;
    m_texture = graphTemplate->GetTexture();
    m_blendMode = graphTemplate->GetBlendMode();
    m_lineShaders = CompleteOnly(graphTemplate->GetLineShaders());
    m_curveShaders = CompleteOnly(graphTemplate->GetCurveShaders());
    m_arrowShaders = CompleteOnly(graphTemplate->GetArrowShaders());
}

GraphEntityRenderingContext::~GraphEntityRenderingContext()
{
    delete m_geometry;
}
