// The world grid: built over the rooms' boxes, asked which cell lies under
// a point, told when game entities enter and leave cells, and drawn for
// debugging.
#include "game/movement/Dravon.h"
#include "game/movement/DravonDebugBar.h"

#include "core/log/GameConsole.h"
#include "core/math/Matrix.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/DravonRoomEntity.h"
#include "renderer/VornexRenderer.h"
#include "resources/templates/EntityTemplate.h"
#include "scene/EntityManager.h"
#include "script/ScriptCallInterface.h"

#include <cmath>
#include <limits>

namespace
{
// What a cell size that is not above 0 or not finite is read as.
constexpr float kGridFallbackCellSize = 1.0f;
// Half the depth of a drawn cell, about the grid's middle depth.
constexpr float kGridDrawnCellHalfDepth = 2.0f;
// Half the thickness of a drawn link.
constexpr float kGridDrawnLinkHalfWidth = 0.02f;
const Vector kGridRoomCellColour(1.0f, 0.0f, 0.0f, 1.0f);
const Vector kGridRoomlessCellColour(0.2f, 0.2f, 0.2f, 1.0f);
const Vector kGridLinkColour(0.0f, 1.0f, 0.0f, 1.0f);
const Vector kGridOutdoorCellColour(0.0f, 0.5f, 1.0f, 1.0f);

bool GridIsUsableCellSize(float size)
{
    return std::isfinite(size) && size > 0.0f;
}

// The configured size, or the fallback for a size no grid can be laid with.
float GridCellSize(float configured)
{
    return GridIsUsableCellSize(configured) ? configured : kGridFallbackCellSize;
}

float GridCellSizeX()
{
    return GridCellSize(GetDravonMainParams().m_cellSizeX);
}

float GridCellSizeZ()
{
    return GridCellSize(GetDravonMainParams().m_cellSizeZ);
}

// The size a build uses; a size that cannot be used is reported once per
// build.
float GridCheckedCellSize(float configured, const char* key)
{
    if (!GridIsUsableCellSize(configured))
        GameConsole::PrintErrorMessage(
            kChannelGeneral, "[ERROR] [Dravon] %s %g is not above 0 or not finite: %.1f is used", key,
            static_cast<double>(configured), static_cast<double>(kGridFallbackCellSize));
    return GridCellSize(configured);
}

// floor(value) as an index, towards minus infinity. Values beyond the i32
// range saturate and NaN reads as the lowest index, so a wild coordinate
// lands outside every grid instead of wrapping into it.
i32 GridFloorIndex(float value)
{
    if (std::isnan(value))
        return std::numeric_limits<i32>::min();
    const double floored = std::floor(static_cast<double>(value));
    if (floored <= static_cast<double>(std::numeric_limits<i32>::min()))
        return std::numeric_limits<i32>::min();
    if (floored >= static_cast<double>(std::numeric_limits<i32>::max()))
        return std::numeric_limits<i32>::max();
    return static_cast<i32>(floored);
}

i32 GridClampIndex(i32 index, u32 count)
{
    if (count == 0 || index < 0)
        return 0;
    const i64 last = static_cast<i64>(count) - 1;
    return static_cast<i64>(index) > last ? static_cast<i32>(last) : index;
}

// The nearest multiple of `size`, halves upwards.
float GridSnap(float bound, float size)
{
    return std::floor((bound + size * 0.5f) / size) * size;
}

bool GridIsFinite(const BoundingBox4& box)
{
    return std::isfinite(box.min.x) && std::isfinite(box.min.y) && std::isfinite(box.min.z) &&
           std::isfinite(box.max.x) && std::isfinite(box.max.y) && std::isfinite(box.max.z);
}

bool GridHasLiveRoom(const DravonCellDescriptor* cell)
{
    return cell != nullptr && cell->Room.Get() != nullptr;
}

// Tells `listener` (when it is a live game entity) of `mover` entering or
// leaving; the payload is the mover.
void GridTell(const SafePointer<Entity>& listener, i32 eventId, DravonGameEntity* mover)
{
    if (DravonGameEntity* host = DravonGameEntity::From(listener.Get()))
        host->SendGameEvent(eventId, static_cast<void*>(mover), false);
}

// Every occupant as the list stands now (a listener may enter or leave
// another character), then, unless a listener destroyed the cell, the first
// owner.
void GridTellOccupants(DravonCellDescriptor& cell, i32 eventId, DravonGameEntity* mover)
{
    DynarraySafe<SafePointer<Entity>> told;
    told.Assign(cell.Occupants);
    for (i32 i = 0; i < told.Size(); ++i)
        GridTell(told[i], eventId, mover);
}

void GridTellFirstOwner(const SafePointer<DravonCellDescriptor>& cell, i32 eventId, DravonGameEntity* mover)
{
    if (DravonCellDescriptor* live = cell.Get(); live != nullptr && !live->Owners.IsEmpty())
    {
        const SafePointer<Entity> owner = live->Owners[0];
        GridTell(owner, eventId, mover);
    }
}

// Cells and links are drawn as wire boxes: solid ones would hide the scene
// under the grid.

// A thin box from `from` to `to`, drawn in a frame along the segment.
void GridDrawSegment(const Vector& from, const Vector& to, const Vector& colour)
{
    Vector along = to - from;
    along.w = 0.0f;
    const float length = along.Length3();
    if (!(length > 0.0f))
        return;
    along = along * (1.0f / length);
    DrawDravonDebugBar(from, along, length, kGridDrawnLinkHalfWidth, colour);
}

// One box of `sizeX` x `sizeZ` from `corner` on x and z, kGridDrawnCellHalfDepth
// to either side of `depth`.
void GridDrawCell(float cornerX, float cornerZ, float depth, float sizeX, float sizeZ, const Vector& colour)
{
    BoundingBox4 box;
    box.min = Vector(cornerX, depth - kGridDrawnCellHalfDepth, cornerZ, 1.0f);
    box.max = Vector(cornerX + sizeX, depth + kGridDrawnCellHalfDepth, cornerZ + sizeZ, 1.0f);
    GetVornexRenderer().DrawDebugBox(box, Matrix::ONE, colour);
}
} // namespace

BoundingBox4 DravonRoomWorldBox(const DravonRoomEntity& room)
{
    BoundingBox4 box = BoundingBox4::INVALID;
    if (const EntityTemplate* roomTemplate = room.GetTemplate())
        box.Expand3D(roomTemplate->GetStaticBounds(), room.GetGlobalLocationMatrix());
    return box;
}

// ---- Build ----

void Dravon::DestroyCells()
{
    ScriptCallInterface* calls = ScriptCallInterface::GetInstalled();
    for (i32 i = 0; i < Cells.Size(); ++i)
    {
        DravonCellDescriptor* cell = Cells[i];
        if (cell == nullptr)
            continue;
        if (calls != nullptr)
            calls->ReleaseObject(cell);
        delete cell;
    }
    Cells.Free();
    Columns = 0;
    Rows = 0;
}

void Dravon::BuildGrid(const DynarraySafe<SafePointer<DravonRoomEntity>>& rooms)
{
    DestroyCells();
    Bounds = BoundingBox4::INVALID;
    Origin = Vector(0.0f, 0.0f, 0.0f, 1.0f);
    const float sizeX = GridCheckedCellSize(GetDravonMainParams().m_cellSizeX, "CellSizeX");
    const float sizeZ = GridCheckedCellSize(GetDravonMainParams().m_cellSizeZ, "CellSizeZ");

    BoundingBox4 box = BoundingBox4::INVALID;
    for (i32 i = 0; i < rooms.Size(); ++i)
    {
        if (const DravonRoomEntity* room = rooms[i].Get())
            box.Expand(DravonRoomWorldBox(*room));
    }
    // No rooms: no cells, and no point lies inside the grid.
    if (!box.IsValid())
        return;

    box.Grow(kGridMargin);
    box.min.x = GridSnap(box.min.x, sizeX);
    box.max.x = GridSnap(box.max.x, sizeX);
    box.min.z = GridSnap(box.min.z, sizeZ);
    box.max.z = GridSnap(box.max.z, sizeZ);
    const float columns = (box.max.x - box.min.x) / sizeX;
    const float rows = (box.max.z - box.min.z) / sizeZ;
    // Counted before anything is allocated: a wild room or cell size must
    // not cost the memory of the grid it would make.
    const bool countable =
        GridIsFinite(box) && std::isfinite(columns) && std::isfinite(rows) && columns >= 0.0f && rows >= 0.0f;
    if (!countable || std::trunc(static_cast<double>(columns)) * std::trunc(static_cast<double>(rows)) >
                          static_cast<double>(kMaxGridCells))
    {
        // The loaded scene the rooms came from.
        const char* sceneName = GetEntityManager().GetSceneFileName();
        GameConsole::PrintErrorMessage(kChannelGeneral,
                                       "[ERROR] [Dravon] The rooms of scene \"%s\" make a grid box that is "
                                       "not finite or holds more than %llu "
                                       "cells: no grid is built",
                                       sceneName != nullptr ? sceneName : "",
                                       static_cast<unsigned long long>(kMaxGridCells));
        return;
    }

    Bounds = box;
    Origin = Vector(box.min.x, (box.min.y + box.max.y) * 0.5f, box.min.z, 1.0f);
    const u32 columnCount = static_cast<u32>(columns);
    const u32 rowCount = static_cast<u32>(rows);
    const i32 cellCount = static_cast<i32>(columnCount * rowCount);
    if (!Cells.SetSize(cellCount))
    {
        GameConsole::PrintErrorMessage(
            kChannelGeneral, "[ERROR] [Dravon] No memory for a grid of %u x %u cells", columnCount, rowCount);
        Cells.Free();
        return;
    }
    for (i32 i = 0; i < cellCount; ++i)
        Cells[i] = new DravonCellDescriptor();
    Columns = columnCount;
    Rows = rowCount;
    for (u32 column = 0; column < Columns; ++column)
    {
        for (u32 row = 0; row < Rows; ++row)
        {
            const Vector offset((static_cast<float>(column) + 0.5f) * sizeX, 0.0f,
                                (static_cast<float>(row) + 0.5f) * sizeZ, 0.0f);
            Cells[static_cast<i32>(column + row * Columns)]->SetCentre(Origin + offset);
        }
    }
}

// ---- Grid queries ----

float Dravon::GetCellSizeX()
{
    return GridCellSizeX();
}

float Dravon::GetCellSizeZ()
{
    return GridCellSizeZ();
}

i32 Dravon::GetCellIndexXAt(float x) const
{
    return GridFloorIndex((x - Origin.x) / GridCellSizeX());
}

i32 Dravon::GetCellIndexZAt(float z) const
{
    return GridFloorIndex((z - Origin.z) / GridCellSizeZ());
}

void Dravon::GetCellIndexAt(float x, float z, i32& column, i32& row) const
{
    column = GetCellIndexXAt(x);
    row = GetCellIndexZAt(z);
}

i32 Dravon::GetCellIndexAt(float x, float z, bool clamp) const
{
    i32 column = GetCellIndexXAt(x);
    i32 row = GetCellIndexZAt(z);
    if (clamp)
    {
        column = GridClampIndex(column, Columns);
        row = GridClampIndex(row, Rows);
    }
    // Combined as computed: outside the grid the index means nothing, and
    // wraps rather than overflows.
    return static_cast<i32>(static_cast<i64>(column) + static_cast<i64>(row) * static_cast<i64>(Columns));
}

DravonCellDescriptor* Dravon::GetCellAt(float x, float z, bool clamp) const
{
    i32 column = GetCellIndexXAt(x);
    i32 row = GetCellIndexZAt(z);
    if (clamp)
    {
        column = GridClampIndex(column, Columns);
        row = GridClampIndex(row, Rows);
    }
    return GetCellSafe(column, row);
}

DravonCellDescriptor* Dravon::GetCellSafe(i32 column, i32 row) const
{
    if (column < 0 || row < 0 || static_cast<u32>(column) >= Columns || static_cast<u32>(row) >= Rows)
        return nullptr;
    return Cells[static_cast<i32>(static_cast<u32>(column) + static_cast<u32>(row) * Columns)];
}

float Dravon::GetPositionXOfCell(i32 column) const
{
    return (static_cast<float>(column) + 0.5f) * GridCellSizeX() + Origin.x;
}

float Dravon::GetPositionZOfCell(i32 row) const
{
    return (static_cast<float>(row) + 0.5f) * GridCellSizeZ() + Origin.z;
}

void Dravon::GetPositionOfCell(i32 column, i32 row, float& x, float& z) const
{
    x = GetPositionXOfCell(column);
    z = GetPositionZOfCell(row);
}

bool Dravon::IsInBoundsOfDravon(const Vector& point) const
{
    return Bounds.Inside3D(point);
}

bool Dravon::IsOutermostCell(i32 column, i32 row) const
{
    if (!GridHasLiveRoom(GetCellSafe(column, row)))
        return false;
    // Only the neighbours across count: the ones above and below do not.
    const bool left = GridHasLiveRoom(GetCellSafe(column - 1, row));
    const bool right = GridHasLiveRoom(GetCellSafe(column + 1, row));
    return !left || !right;
}

// ---- Cell membership ----

void Dravon::EnterCell(DravonGameEntity* entity, float x, float z)
{
    DravonCellDescriptor* cell = GetCellAt(x, z, true);
    if (entity == nullptr || cell == nullptr)
        return;
    entity->SetCurrentCell(cell);
    cell->Occupants.Add(SafePointer<Entity>(entity));
    const SafePointer<DravonCellDescriptor> watched(cell);
    GridTellOccupants(*cell, DRAVON_EVENT_DWELLERENTERSROOM, entity);
    GridTellFirstOwner(watched, DRAVON_EVENT_DWELLERENTERSROOM, entity);
}

void Dravon::LeaveCell(DravonGameEntity* entity, DravonCellDescriptor* cell)
{
    if (entity == nullptr || cell == nullptr)
        return;
    const SafePointer<DravonCellDescriptor> watched(cell);
    GridTellOccupants(*cell, DRAVON_EVENT_DWELLERLEAVESROOM, entity);
    if (DravonCellDescriptor* live = watched.Get())
    {
        for (i32 i = live->Occupants.Size() - 1; i >= 0; --i)
        {
            if (live->Occupants[i].Get() == entity)
                live->Occupants.RemoveAt(i);
        }
    }
    GridTellFirstOwner(watched, DRAVON_EVENT_DWELLERLEAVESROOM, entity);
}

// ---- Debug drawing ----

void Dravon::DrawDebug() const
{
    const DravonMainParams& params = GetDravonMainParams();
    const float sizeX = GridCellSizeX();
    const float sizeZ = GridCellSizeZ();
    if (params.m_drawCells)
    {
        for (u32 column = 0; column < Columns; ++column)
        {
            for (u32 row = 0; row < Rows; ++row)
            {
                const DravonCellDescriptor* cell =
                    GetCellSafe(static_cast<i32>(column), static_cast<i32>(row));
                const bool grey = params.m_drawWalkingGraph && !GridHasLiveRoom(cell);
                GridDrawCell(Origin.x + static_cast<float>(column) * sizeX,
                             Origin.z + static_cast<float>(row) * sizeZ, Origin.y, sizeX, sizeZ,
                             grey ? kGridRoomlessCellColour : kGridRoomCellColour);
            }
        }
    }
    if (params.m_drawWalkingGraph && DrawWalkingGraphFlag != 0)
    {
        for (i32 i = 0; i < Cells.Size(); ++i)
        {
            const DravonCellDescriptor* cell = Cells[i];
            for (i32 n = 0; cell != nullptr && n < cell->NodeList.Size(); ++n)
            {
                const DravonWalkingNode* node = GetNode(cell->NodeList[n]);
                if (node == nullptr || !node->IsEnabled())
                    continue;
                const Vector from(node->Position[0], node->Position[1], node->Position[2], 1.0f);
                for (u16 l = 0; l < node->LinkCount && l < DravonWalkingNode::kMaxLinks; ++l)
                {
                    const DravonWalkingNode* target = GetNode(node->Links[l].Target);
                    if (target == nullptr || !target->IsEnabled())
                        continue;
                    GridDrawSegment(
                        from, Vector(target->Position[0], target->Position[1], target->Position[2], 1.0f),
                        kGridLinkColour);
                }
            }
        }
    }
    if (params.m_drawOutdoorCells)
    {
        const float outdoorX = GridCellSize(params.m_outdoorCellSizeX);
        const float outdoorZ = GridCellSize(params.m_outdoorCellSizeZ);
        for (const Vector& corner : OutdoorCorners)
        {
            for (u32 column = 0; column < OutdoorCounts[0]; ++column)
            {
                for (u32 row = 0; row < OutdoorCounts[1]; ++row)
                    GridDrawCell(corner.x + static_cast<float>(column) * outdoorX,
                                 corner.z + static_cast<float>(row) * outdoorZ, corner.y, outdoorX, outdoorZ,
                                 kGridOutdoorCellColour);
            }
        }
    }
}
