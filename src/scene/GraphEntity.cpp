/*
 * Keeps a graph's flag children ready for drawing and rebuilds that drawing lazily. Child changes,
 * loading, bounds updates and new connections go through RequestRebuild, which sets a private mark
 * and a scene flag. The next Animate measures the flags' connections and then replaces the
 * rendering context, whose geometry comes from CreateRenderingContext. Creation in the editor
 * seeds the graph with two flags joined both ways.
 */
#include "scene/GraphEntity.h"

#include "core/log/GameConsole.h"
#include "reflection/TemplateTypeTable.h"
#include "scene/EntityManager.h"
#include "scene/FlagEntity.h"
#include "scene/rendering/GraphEntityRenderingContext.h"
#include "scene/templates/GraphTemplate.h"

static const RTTIRegistration<GraphEntity> s_graphEntityRegistration;

namespace
{
// Editor hint of "Local bounding box", as the entity's other internal
// properties ("Flags", "Enforced rendering flags") carry.
constexpr u32 kPropertyHiddenHint = 0x2;
// Enforced rendering bit that marks every graph entity for the renderer.
constexpr u32 kEnforcedRenderingGraph = 0x20;
constexpr u32 kReusableIdBits = 32;

// The entity manager of the scene the graph is in; null outside one.
EntityManager* SceneEntityManagerOfGraph()
{
    return dynamic_cast<EntityManager*>(EntityServices::GetInstalled());
}
} // namespace

void GraphEntity::RegisterRTTI(RTTIClassBuilder<GraphEntity>& builder)
{
    builder.AddSG<BoundingBox4>("Local bounding box", &GraphEntity::GetLocalBoundsProperty,
                                &GraphEntity::SetLocalBoundsProperty, kPropertyHiddenHint);
}

const BoundingBox4* GraphEntity::GetLocalBoundsProperty(const GraphEntity& graph)
{
    return &graph.GetLocalBounds();
}

void GraphEntity::SetLocalBoundsProperty(GraphEntity& graph, const BoundingBox4& box)
{
    graph.SetLocalBoundingBox(box);
}

GraphEntity::GraphEntity()
{
    SetEnforcedRenderingFlags(GetEnforcedRenderingFlags() | kEnforcedRenderingGraph);
    // Pairs with m_rebuildNeeded starting true, so the first drawing is built without a request.
    SetFlags(kEntityFlagAnimatedByScene);
}

GraphEntity* GraphEntity::From(Entity* entity)
{
    if (entity == nullptr || !entity->GetRTTIClass()->IsKindOf(GetStaticRTTIClass()))
        return nullptr;
    return static_cast<GraphEntity*>(entity);
}

FlagEntity* GraphEntity::AsFlag(Entity* child)
{
    if (child == nullptr || !child->IsKindOf(ENTITY_FLAG) ||
        !child->GetRTTIClass()->IsKindOf(FlagEntity::GetStaticRTTIClass()))
        return nullptr;
    return static_cast<FlagEntity*>(child);
}

const FlagEntity* GraphEntity::AsFlag(const Entity* child)
{
    return AsFlag(const_cast<Entity*>(child));
}

const GraphTemplate* GraphEntity::GetGraphTemplate() const
{
    return GraphTemplate::Of(static_cast<const EntityTemplate*>(GetTemplate()));
}

void GraphEntity::RequestRebuild()
{
    // Both marks are needed: Animate returns at once without the first, and the second keeps the
    // scene animating this graph. Repeated requests before the next Animate collapse into one
    // rebuild.
    m_rebuildNeeded = true;
    RaiseFlag(kEntityFlagAnimatedByScene, false);
}

void GraphEntity::OnPostDeserialize(u32 mode)
{
    Entity::OnPostDeserialize(mode);
    RefreshWorldBounds();
    RequestRebuild();
}

bool GraphEntity::AreChildrenInSet(const u32* inSet) const
{
    // Children that are not flags are ignored, so a graph without flags answers true. Id 70 is
    // tested in word 2, bit 6, so the caller's array must reach the word of the highest flag id.
    for (i32 i = 0; i < GetChildCount(); ++i)
    {
        const Entity* child = GetChild(i);
        if (AsFlag(child) == nullptr)
            continue;
        const u32 id = child->GetReusableId();
        if ((inSet[id / kReusableIdBits] & (1u << (id % kReusableIdBits))) == 0)
            return false;
    }
    return true;
}

void GraphEntity::RecomputeBounds()
{
    // Starts from the invalid box so that the first point defines it alone. Flags at heights 0 and
    // 2 give a box from 0.4 to 2.4 in y.
    BoundingBox4 box = BoundingBox4::INVALID;
    for (i32 i = 0; i < GetChildCount(); ++i)
    {
        if (const FlagEntity* flag = AsFlag(GetChild(i)))
            box.ExpandByPoint(flag->GetPathPosition() + Vector(0.0f, kBoundsLift, 0.0f, 0.0f));
    }
    SetLocalBoundingBox(box);
    RefreshWorldBounds();
    RequestRebuild();
}

void GraphEntity::Animate(u32 renderingFlags, u32 drawFlags)
{
    (void)renderingFlags;
    (void)drawFlags;
    if (!m_rebuildNeeded)
        return;
    m_rebuildNeeded = false;
    for (i32 i = 0; i < GetChildCount(); ++i)
    {
        if (FlagEntity* flag = AsFlag(GetChild(i)))
        {
            // Pruning comes before measuring, so only remaining connections are measured. Every
            // flag must be finished before the context is recreated, because the path distances
            // add up these lengths across the whole network.
            flag->RemoveDeadConnections();
            flag->UpdateConnectionLengths();
        }
    }
    ClearFlag(kEntityFlagAnimatedByScene, false);
    RecreateRenderingContext(true);
}

void GraphEntity::OnChildAdded(Entity* child)
{
    Entity::OnChildAdded(child);
    RequestRebuild();
}

void GraphEntity::OnChildRemoved(Entity* child)
{
    Entity::OnChildRemoved(child);
    RequestRebuild();
}

EntityRenderingContext* GraphEntity::CreateRenderingContext()
{
    return BuildGeometry();
}

void GraphEntity::ConnectFlags(FlagEntity* from, FlagEntity* to)
{
    if (from == nullptr || to == nullptr || from == to || from->GetParent() != this ||
        to->GetParent() != this)
        return;
    from->ConnectTo(to);
    RequestRebuild();
}

bool GraphEntity::OnCreatedInEditor()
{
    const GraphTemplate* graphTemplate = GetGraphTemplate();
    const char* nodeTemplate =
        graphTemplate != nullptr ? graphTemplate->GetNodeTemplate().GetText() : nullptr;
    EntityManager* manager = SceneEntityManagerOfGraph();
    Entity* first = nullptr;
    Entity* second = nullptr;
    // A missing manager or template leaves both pointers null, which ends in the same error branch
    // as a template that makes no flag.
    if (manager != nullptr && nodeTemplate != nullptr)
    {
        first = manager->CreateEntity(nodeTemplate, this, Matrix::ONE, 0);
        second = manager->CreateEntity(nodeTemplate, this, Matrix::ONE, 0);
    }
    FlagEntity* firstFlag = AsFlag(first);
    FlagEntity* secondFlag = AsFlag(second);
    // The tests stop at the first failure: the second flag's editor hook does not run when the
    // first one refuses.
    if (firstFlag == nullptr || secondFlag == nullptr || !firstFlag->OnCreatedInEditor() ||
        !secondFlag->OnCreatedInEditor())
    {
        GameConsole::PrintMessage(kLogError, kChannelScriptFiles, kMissingNodeTemplateMessage,
                                  nodeTemplate != nullptr ? nodeTemplate : "");
        return false;
    }
    firstFlag->_GenerateUniqueIndexedName();
    secondFlag->_GenerateUniqueIndexedName();
    // Both nodes were created with the same identity matrix; one unit along z gives their
    // connection a length and a direction.
    firstFlag->SetLocalPosition(Vector(0.0f, 0.0f, 0.0f, 1.0f));
    secondFlag->SetLocalPosition(Vector(0.0f, 0.0f, 1.0f, 1.0f));
    ConnectFlags(firstFlag, secondFlag);
    ConnectFlags(secondFlag, firstFlag);
    return Entity::OnCreatedInEditor();
}
