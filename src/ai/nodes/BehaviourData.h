#pragma once
#include "ai/nodes/BehaviourNode.h"

class SpeakerTable;

// The Data kinds of the engine's nodes. A record is the common header
// followed by the node template's Data (BehaviourRecord<Data>).

// No per-agent data beyond the header.
struct Empty
{
};

// Where a root decorator placed its linked tree's records.
struct TreeContextOffset
{
    i32 subTreeBase;
};

// Rotations continue at lastIndex; chosenIndex is the child the last
// condition check picked.
struct ChildData
{
    i32 lastIndex;
    i32 chosenIndex;
};

// A change-property decorator's own speaker table and the table that was in
// force outside it while its child works.
struct TreeContextNameStringArray
{
    SpeakerTable* ownTable;
    SpeakerTable* savedTable;
};

// One tried-flag byte per child follows this in the record.
struct RandomSelectorData
{
    u8 resetPending;
    u8* triedFlags;
    i32 previousPick;
};

template <class Data> struct BehaviourRecord : BehaviourRecordHeader
{
    Data data;
};

// Initial values of a record's Data; `recordEnd` is the first byte after the
// fixed record (where a random selector's tried flags live).
template <class Data> inline void ResetBehaviourData(Data& data, u8* recordEnd)
{
    (void)recordEnd;
    data = Data();
}
template <> inline void ResetBehaviourData<ChildData>(ChildData& data, u8* recordEnd)
{
    (void)recordEnd;
    data.lastIndex = -1;
    data.chosenIndex = 0;
}
template <> inline void ResetBehaviourData<RandomSelectorData>(RandomSelectorData& data, u8* recordEnd)
{
    data.resetPending = 1;
    data.triedFlags = recordEnd;
    data.previousPick = -1;
}
