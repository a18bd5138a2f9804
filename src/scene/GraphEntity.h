#pragma once
#include "platform/Types.h"
#include "scene/entities/Entity.h"

class FlagEntity;
class FlagEntityConnection;
class GraphEntityRenderingContext;
class GraphGeometry;
class GraphTemplate;

// The container of a flag network (kind ENTITY_GRAPH): its flag children and
// their connections are the graph. It keeps the connections' lengths current,
// gives each flag its path distance from a root (for texturing along paths)
// and builds the drawing: straight lines or Catmull-Rom curves, plus arrows
// that show each connection's direction.
//
// Any change of the children, of the bounds, of the connections made through
// ConnectFlags, or a load marks the graph for a rebuild and raises
// kEntityFlagAnimatedByScene; the next Animate rebuilds once and clears the
// flag, so the geometry is built only when something changed. Between
// rebuilds the drawn geometry is the last one built. Positions are the
// flags' local positions: the graph's own space.
//
// Main thread only.
class GraphEntity : public RTTIReflected<GraphEntity, Entity>
{
public:
    static constexpr const char* kRTTIClassName = "GraphEntity";
    static void RegisterRTTI(RTTIClassBuilder<GraphEntity>& builder);

    // Drawn lines and curves sit this far above the flags they join.
    static constexpr float kLineLift = 0.25f;
    // Arrows sit this far from the middle of their connection, ahead of it
    // in the direction they point.
    static constexpr float kArrowOffset = 0.6f;
    // Each flag widens the local bounds at this height above it.
    static constexpr float kBoundsLift = 0.4f;
    // Logged (error, script-files channel) with the "Node template" value
    // when a new graph cannot make its first nodes.
    static constexpr const char* kMissingNodeTemplateMessage =
        "Cannot create graph because the 'Node template' property is invalid (%s). It should define a full "
        "path to a valid Flag template.";

    // Marked for a rebuild, animated by the scene until it has run.
    GraphEntity();
    ~GraphEntity() override = default;
    GraphEntity(const GraphEntity&) = delete;
    GraphEntity& operator=(const GraphEntity&) = delete;

    // The graph entity `entity` is; null when it is none.
    static GraphEntity* From(Entity* entity);

    // ---- Entity operations ----

    // The base, then world bounds refreshed and a rebuild requested.
    void OnPostDeserialize(u32 mode) override;
    // Makes the two first nodes from the template's "Node template" under
    // this graph, names them "<template name>_NNN" with the first free
    // numbers, places them at (0, 0, 0) and (0, 0, 1) and connects them both
    // ways. When the nodes cannot be made, or are not flags, or refuse their
    // own editor creation, the error is logged (the nodes made stay) and the
    // answer is false.
    bool OnCreatedInEditor() override;
    bool GroupsChildren() const override { return true; }
    // Whether the bit of every flag child's reusable id is set.
    bool AreChildrenInSet(const u32* inSet) const override;
    // Local bounds around the flags (each lifted by kBoundsLift), world
    // bounds refreshed, and a rebuild requested.
    void RecomputeBounds() override;
    // The rebuild, when one was requested: dead connections pruned and
    // lengths measured on every flag, then a new rendering context with new
    // geometry.
    void Animate(u32 renderingFlags, u32 drawFlags) override;
    using Entity::Animate;
    // A graph has no debug shape of its own: its drawing shows it.
    void DrawDebugShape(const BoundingBox4& box, const Vector& colour) const override
    {
        (void)box;
        (void)colour;
    }
    void OnChildAdded(Entity* child) override;
    void OnChildRemoved(Entity* child) override;
    // BuildGeometry.
    EntityRenderingContext* CreateRenderingContext() override;

    // ---- Graph ----

    // Connects `from` to `to` (a reversed copy when `to` already leads back)
    // when both are distinct flag children of this graph, and requests a
    // rebuild; otherwise nothing.
    void ConnectFlags(FlagEntity* from, FlagEntity* to);
    // Counts each flag's incoming connections and picks its predecessor,
    // gives every flag reachable from the root its path distance, and draws
    // every connection to a live flag (each two-way pair once, from the flag
    // at the lower address) into a new context that owns the geometry.
    GraphEntityRenderingContext* BuildGeometry();
    // Appends the drawing of `connection` of `source`: a lifted line when it
    // has no control points, else its curve segments (the ends next to path
    // ends without continuation left out when the template says so), and
    // the forward and backward arrows asked for at its middle.
    void DrawConnection(GraphGeometry& geometry, const FlagEntity& source,
                        const FlagEntityConnection& connection, bool forwardArrow, bool backwardArrow) const;

    bool IsRebuildNeeded() const { return m_rebuildNeeded; }
    // Asks for a rebuild at the next Animate.
    void RequestRebuild();
    // The flag `child` is when it is one of kind ENTITY_FLAG; null otherwise.
    static FlagEntity* AsFlag(Entity* child);
    static const FlagEntity* AsFlag(const Entity* child);
    const GraphTemplate* GetGraphTemplate() const;

private:
    static const BoundingBox4* GetLocalBoundsProperty(const GraphEntity& graph);
    static void SetLocalBoundsProperty(GraphEntity& graph, const BoundingBox4& box);
    // Graph distances from the root, breadth-first; flags not reached keep
    // theirs.
    void ComputeGraphDistances();

    bool m_rebuildNeeded = true;
};
