#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/BoundingBox4.h"
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "game/movement/DravonCellDescriptor.h"
#include "game/movement/DravonWalkingGraphRecords.h"
#include "script/ScriptObject.h"

class DravonEdgeEvaluator;
class DravonGameEntity;
class DravonNodeSet;
class DravonRoomEntity;
class Entity;
class VCDravonWalkingLinkEvaluator;
struct PositionConflict;

// The world box of a room: its template's local box under the room's world
// matrix (all eight corners); the empty box for a room without a template.
BoundingBox4 DravonRoomWorldBox(const DravonRoomEntity& room);

// The world object of one scene: a grid of cells over the x/z plane of the
// scene's rooms (x across, z up; depth y matters only to the graph) and the
// walking graph over which characters find their paths, built once from the
// rooms' walk links. Scripts see it as "Dravon" (the scene's
// GetDravonObject).
//
// The scene owns it and builds it once (RecalculateWalkingGraph); when the
// rooms change the scene makes a new one. Cell sizes are the main
// parameters' "CellSizeX" and "CellSizeZ", read on every use.
//
// Main thread only.
class Dravon : public RTTIReflected<Dravon, ScriptObject>
{
public:
    static constexpr const char* kRTTIClassName = "Dravon";
    static constexpr bool kRTTICreatable = true;
    // The record hangs directly under the root: the script-object levels
    // carry no properties.
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    static void RegisterRTTI(RTTIClassBuilder<Dravon>&) {}

    // The fixed pools of the graph.
    static constexpr i32 kNodeCount = 1'024;
    static constexpr i32 kLinkIdCount = 8'192;
    // Sets and records are indexed by i16.
    static constexpr i32 kMaxExtraRecords = 32'767;
    // Margin the grid leaves around the rooms on every side.
    static constexpr float kGridMargin = 100.0f;
    // Largest grid built (cells); a larger box is refused, never allocated.
    static constexpr u64 kMaxGridCells = 4'194'304;
    // Squared distance below which FindOrCreateNode reuses a node.
    static constexpr float kNodeMergeDistanceSquared = 0.1f;
    // Squared x/z distance within which a door takes the nearest node.
    static constexpr float kDoorNodeDistanceSquared = 0.1f;

    Dravon();
    // Cells leave the script host's cache and die, then every live link
    // evaluator is released and the graph storage freed.
    ~Dravon() override;
    Dravon(const Dravon&) = delete;
    Dravon& operator=(const Dravon&) = delete;

    const char* GetLuaClassName() const override { return "Dravon"; }

    // ---- Build (DravonGrid.cpp, DravonWalkingGraphBuild.cpp) ----

    // Builds the grid over `rooms` (each its template's local box moved by
    // its world matrix; null slots skipped), then the graph: storage reset,
    // every room's Init, then per room BuildWalkingGraph and
    // DRAVON_EVENT_ONADDTODRAVON. Once per object. The characters'
    // destination counts start again from 0 (they name nodes by index).
    void RecalculateWalkingGraph(const DynarraySafe<SafePointer<DravonRoomEntity>>& rooms);
    // The grid alone: Bounds, Origin, Columns, Rows and the cells over the
    // rooms' boxes (no cells without rooms).
    void BuildGrid(const DynarraySafe<SafePointer<DravonRoomEntity>>& rooms);
    // Nodes sized to kNodeCount, all free; link ids 0 .. kLinkIdCount - 1.
    void ResetGraphStorage();
    // Adds the walk links and disable points of one room.
    void BuildWalkingGraph(DravonRoomEntity& room);
    // The node within kNodeMergeDistanceSquared of the point, else a new one
    // from FreeNodes filed in the cell under it; -1 when the pool is
    // exhausted or there is no grid (logged by the caller's build once per
    // room).
    i32 FindOrCreateNode(float x, float y, float z);

    // ---- Grid queries (DravonGrid.cpp) ----

    u32 GetCellCountX() const { return Columns; }
    u32 GetCellCountZ() const { return Rows; }
    const BoundingBox4& GetBoundingBox() const { return Bounds; }
    // The main parameters' cell sizes as the grid uses them: a size that is
    // not above 0 or not finite reads as 1.
    static float GetCellSizeX();
    static float GetCellSizeZ();
    const Vector& GetOrigin() const { return Origin; }
    // Column = floor((x - Origin.x) / CellSizeX); row likewise on z.
    i32 GetCellIndexXAt(float x) const;
    i32 GetCellIndexZAt(float z) const;
    // Column and row, never clamped.
    void GetCellIndexAt(float x, float z, i32& column, i32& row) const;
    // Column + row x Columns; with `clamp` both move to the nearest border
    // cell first.
    i32 GetCellIndexAt(float x, float z, bool clamp) const;
    // The cell under the point; null when outside and not clamped, and on a
    // grid without cells.
    DravonCellDescriptor* GetCellAt(float x, float z, bool clamp) const;
    // Null outside the grid.
    DravonCellDescriptor* GetCellSafe(i32 column, i32 row) const;
    float GetPositionXOfCell(i32 column) const;
    float GetPositionZOfCell(i32 row) const;
    void GetPositionOfCell(i32 column, i32 row, float& x, float& z) const;
    // Inside Bounds on x, y and z, faces included.
    bool IsInBoundsOfDravon(const Vector& point) const;
    // Whether a room cell has a roomless or outside neighbour to its left or
    // right; false outside the grid and for a cell without a live room.
    bool IsOutermostCell(i32 column, i32 row) const;

    // ---- Cell membership (DravonGrid.cpp) ----

    // Takes the clamped cell under (x, z) as the entity's current cell,
    // appends it to Occupants, then sends DRAVON_EVENT_DWELLERENTERSROOM
    // with it to every occupant (itself included) and to the first owner.
    void EnterCell(DravonGameEntity* entity, float x, float z);
    // DRAVON_EVENT_DWELLERLEAVESROOM to every occupant (itself included),
    // the entity taken out, then the first owner told. Null cell: nothing.
    void LeaveCell(DravonGameEntity* entity, DravonCellDescriptor* cell);

    // The main parameters' "DrawCells" / "DrawWalkingGraph" /
    // "DrawOutdoorCells" through the renderer's debug boxes.
    void DrawDebug() const;

    // ---- Graph queries (DravonWalkingGraphQueries.cpp) ----

    i32 GetNodeCount() const { return Nodes.Size(); }
    // Null outside the table.
    const DravonWalkingNode* GetNode(i32 index) const;
    DravonWalkingNode* GetNode(i32 index);
    // Nearest node (3D) among the 3 x 3 cells around the point, the first
    // found on ties; disabled nodes skipped when asked; -1 none.
    i32 FindClosestWalkingNode(float x, float y, float z, bool skipDisabled) const;
    // The same on x and z only.
    i32 FindClosestWalkingNode2D(float x, float z, bool skipDisabled) const;
    // The link's set; with `create` one is made when it has none (null when
    // the table is full).
    DravonLinkEvaluatorSet* GetEvaluatorSet(DravonWalkingLink& link, bool create);
    // Null outside the table.
    const DravonLinkEvaluatorSet* GetEvaluatorSet(i32 index) const;
    // The node's special record, made zeroed on request (null when the
    // table is full or the node is none).
    DravonSpecialNodeRecord* GetSpecialNodeRecord(i32 node, bool create);
    const DravonSpecialNodeRecord* GetSpecialNodeRecord(const DravonWalkingNode& node) const;
    // Makes the node a door's: its simple links out become "DoorOut" and
    // the links back into it "DoorIn", all masked 0x80 and mandatory.
    void AssignDoorsToNodes(i32 node, DravonGameEntity* door);

    // ---- Script methods (DravonWalkingGraphQueries.cpp) ----

    void EnableClosestWalkingNode(float x, float z, bool enable);
    bool IsClosestWalkingNodeEnabled(float x, float z) const;
    void AddMaskToClosestWalkingNode(float x, float z, u32 mask);
    void SetSpecialNodeType(float x, float z, u32 type);
    // ---- Link evaluators (VCDravonWalkingLinkEvaluators.cpp) ----

    // One new evaluator of script class `luaClassName` (an empty name
    // included: it is then of the base class), put into the evaluator set of
    // the first link back from each neighbour of the node nearest
    // (x, kLinkEvaluatorProbeDepth, z), disabled nodes included; returned
    // also when that node has no links. Null when there is no node. The
    // world object owns it.
    VCDravonWalkingLinkEvaluator* AddLinkEvaluator(float x, float z, const NameString& luaClassName);
    // A new evaluator of script class `luaClassName` ("Init" run), owned by
    // this object; null for an empty name.
    VCDravonWalkingLinkEvaluator* CreateLinkEvaluator(const NameString& luaClassName);
    // Releases, through its script-object release, every evaluator this
    // object made that is still alive (one a script released is skipped),
    // and forgets them all. The destructor's.
    void ReleaseLinkEvaluators();
    // The depth AddLinkEvaluator looks for its node at.
    static constexpr float kLinkEvaluatorProbeDepth = 1.0f;

    // ---- Reachability and position conflicts (DravonReachability.cpp,
    //      DravonPositionConflicts.cpp) ----

    // Squared x/z distance below which two characters crowd each other.
    static constexpr float kCrowdDistanceSquared = 1.0f;

    // The nodes a walker can reach from (x, z): from the enabled node
    // nearest (x, 0, z) over every link whose Mask misses `ignoreMask` and
    // that `evaluator` (when given) lets pass. Disabled nodes met on the way
    // are reachable but lead nowhere. `reachable` is cleared and sized to
    // the node pool first; it stays empty when no enabled node is near.
    // With the main parameters' "DebugLogsCrafingLocations" every disabled
    // node, masked and refused link met is logged with the floor area under
    // the node it leads from.
    void CollectReachableNodes(float x, float z, u32 ignoreMask, DravonEdgeEvaluator* evaluator,
                               DravonNodeSet& reachable) const;
    // Appends to `areas` (each once, in the order of the nodes that show
    // them) the running scene's floor areas that a walker from (x, z) can
    // reach: an area counts when a reachable node under it is an end of the
    // start link nearest the area's middle at its floor (centre x and
    // depth, lowest height + 1). With "DebugLogsCrafingLocations" every area
    // with reachable nodes under it that still did not count is logged once,
    // after the search. Nothing without a running scene.
    void CollectReachableFloorAreas(float x, float z, u32 ignoreMask, Dynarray<i32>& areas,
                                    DravonEdgeEvaluator* evaluator) const;
    // Finds the characters of `characters` that crowd others on one walking
    // node (closer than kCrowdDistanceSquared in x/z, on the same or
    // neighbouring nodes) and appends to `conflicts` one record per
    // character that has to step aside, with a free node for it found
    // breadth-first over "Simple" and "DoorOut" links; records for which no
    // free node exists are dropped. Only live characters whose walking node
    // is known take part, and unless `all` is set only those whose
    // ResolvePositionConflicts flag is on. Of two, the one with the higher
    // conflict priority (event DRAVON_EVENT_GETCONCLICTRESOLUTIONPRIORITY)
    // keeps the node, on a tie the later one in the list. Draws one
    // RandomMWC bit per node it expands (the order in which links are
    // followed). Chosen nodes are not reserved, so two records may choose
    // the same node.
    void ResolvePositionConflicts(const DynarraySafe<SafePointer<DravonGameEntity>>& characters,
                                  DynarraySafe<PositionConflict>& conflicts, bool all) const;

    // ---- Grid (in this order) ----
    u32 Columns = 0;
    u32 Rows = 0;
    // Cell (c, r) at c + r x Columns; owned, Columns x Rows of them.
    DynarraySafe<DravonCellDescriptor*> Cells;
    // The outdoor grid: read only by the debug drawing, filled elsewhere.
    Vector OutdoorCorners[2];
    u32 OutdoorCounts[2] = {0, 0};
    // Corner of cell (0, 0): (minimum x, middle depth, minimum z, 1).
    Vector Origin;
    BoundingBox4 Bounds;

    // ---- Graph storage ----
    DynarraySafe<DravonWalkingNode> Nodes;
    DynarraySafe<DravonSpecialNodeRecord> SpecialRecords;
    DynarraySafe<DravonLinkEvaluatorSet> EvaluatorSets;
    DynarraySafe<i32> FreeNodes;
    DynarraySafe<u16> FreeLinkIds;
    // Every evaluator this object made, released when it dies. Weak, since
    // a script may release one first.
    DynarraySafe<SafePointer<VCDravonWalkingLinkEvaluator>> OwnedEvaluators;
    // Must be non-zero for the walking-graph debug drawing.
    u8 DrawWalkingGraphFlag = 1;

private:
    // ---- Graph helpers (DravonWalkingGraphQueries.cpp) ----

    // FindClosestWalkingNode's search, the depth left out unless `useDepth`.
    i32 FindClosestNode(float x, float y, float z, bool useDepth, bool skipDisabled) const;

    // ---- Grid helpers (DravonGrid.cpp) ----

    // Every cell leaves the script host's cache and dies; the grid is 0 x 0.
    void DestroyCells();

    // ---- Link evaluators ----
    // A new evaluator of the class, whatever its name, appended to
    // OwnedEvaluators.
    VCDravonWalkingLinkEvaluator* OwnLinkEvaluator(const NameString& luaClassName);

    // ---- Walking graph (DravonWalkingGraphQueries.cpp) ----
    // A full special-record table is reported once per world object.
    bool m_graphSpecialRecordsFullReported = false;
};
