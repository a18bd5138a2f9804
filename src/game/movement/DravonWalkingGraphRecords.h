#pragma once
#include "core/containers/Dynarray.h"
#include "core/weak/SafePointer.h"
#include "platform/Types.h"

class DravonGameEntity;
class DravonRoomEntity;
class VCDravonWalkingLinkEvaluator;

// The records of the walking graph (Dravon owns them): nodes characters
// stand on, the directed links between them, and the per-node and per-link
// extras made on request. Main thread only.

// The walk-link types, indices of the main parameters' walk-link kind table
// (DravonMainParams::GetWalkLinkKind). Scripts and data name them by text.
enum DravonWalkLinkType : u32
{
    DRAVON_LINKKIND_SIMPLE = 0,
    DRAVON_LINKKIND_STAIRS = 1,
    DRAVON_LINKKIND_LADDER = 2,
    DRAVON_LINKKIND_LADDERLONG = 3,
    DRAVON_LINKKIND_EDGELEFT = 4,
    DRAVON_LINKKIND_EDGERIGHT = 5,
    DRAVON_LINKKIND_HOLE = 6,
    DRAVON_LINKKIND_DOORIN = 7,
    DRAVON_LINKKIND_DOOROUT = 8,
    DRAVON_LINKKIND_SIMPLENONSTOP = 9,
};

// What stands on a walking node and slows those who have to clear it.
// Scripts know the values by these names.
enum DravonSpecialNodeType : u32
{
    DRAVON_SPECIALNODETYPE_NONE = 0,
    DRAVON_SPECIALNODETYPE_CRATE = 1,
    DRAVON_SPECIALNODETYPE_RUBBLE = 2,
    DRAVON_SPECIALNODETYPE_MAX = 3,
};

// One direction of a passage between two nodes.
struct DravonWalkingLink
{
    // Bit of Mask on the links into and out of a door's node.
    static constexpr u32 kDoorMask = 0x80;

    i32 Target = -1;
    float CostFactor = 1.0f;
    u32 Mask = 0;
    u32 Type = DRAVON_LINKKIND_SIMPLE;
    // Passage id 0 to Dravon::kLinkIdCount - 1 (both directions of a piece
    // share one); -1 unset.
    i32 LinkId = -1;
    // Index into Dravon's evaluator sets; -1 none.
    i16 EvaluatorSet = -1;
    u8 Mandatory = 0;
};

// A point characters can stand on, with up to kMaxLinks links leading away.
struct DravonWalkingNode
{
    static constexpr u16 kMaxLinks = 8;

    DravonWalkingLink Links[kMaxLinks];
    float Position[3] = {0.0f, 0.0f, 0.0f};
    // Disabled while non-zero.
    i32 DisableCount = 0;
    u16 LinkCount = 0;
    // Index into Dravon's special records; -1 none.
    i16 SpecialIndex = -1;

    bool IsEnabled() const { return DisableCount == 0; }
};

// The door on a node (null none) and what obstacle stands there.
struct DravonSpecialNodeRecord
{
    SafePointer<DravonGameEntity> Door;
    u32 SpecialType = DRAVON_SPECIALNODETYPE_NONE;
};

// The script evaluators that gate one link (weak: Dravon owns them), and the
// room whose walk link built it (null for none or once gone).
struct DravonLinkEvaluatorSet
{
    DynarraySafe<SafePointer<VCDravonWalkingLinkEvaluator>> Evaluators;
    SafePointer<DravonRoomEntity> Room;
};
