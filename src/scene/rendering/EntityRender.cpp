/*
 * Sends an entity's rendering context to the renderer, takes the entity's bounds back from that
 * context, and replaces its pick listener.
 */
#include "renderer/RenderFrontEnd.h"
#include "renderer/VornexRenderer.h"
#include "scene/entities/Entity.h"
#include "scene/entities/EntityPickListener.h"
#include "scene/rendering/EntityRenderingContext.h"
#include "scene/rendering/SceneRenderPasses.h"

bool Entity::Render(u32 drawFlags)
{
    m_lastDrawnFrame = RenderFrontEnd::GetFrameNumber();
    if (m_renderingContext != nullptr)
        CheckRenderingContext();
    const u32 flags = drawFlags | m_enforcedRenderingFlags;
    // Tested again after CheckRenderingContext, so an entity left without a context also goes
    // through UpdateRendererObject.
    if (m_renderingContext == nullptr)
        return UpdateRendererObject(flags);
    GetVornexRenderer().GatherRenderingContext(m_renderingContext, flags);
    if ((flags & kDrawRefreshBounds) != 0)
        UpdateBoundsFromRenderingContext(flags, 0);
    return true;
}

bool Entity::UpdateBoundsFromRenderingContext(u32 first, u32 second)
{
    if (m_renderingContext == nullptr)
        return false;
    // Filled apart from the member, so a failed query leaves the entity's bounds untouched.
    BoundingBox4 box;
    if (!m_renderingContext->GetCurrentLocalBounds(box, first, second))
        return false;
    m_localBounds = box;
    RefreshWorldBounds();
    return true;
}

void Entity::SetPickListener(EntityPickListener* listener, bool owned)
{
    // Setting the same listener again must not delete it; only the ownership flag is then updated.
    if (m_pickListener != nullptr && m_pickListener != listener && m_ownsPickListener)
        delete m_pickListener;
    m_pickListener = listener;
    m_ownsPickListener = listener != nullptr && owned;
}
