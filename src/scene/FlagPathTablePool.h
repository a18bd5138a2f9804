#pragma once
#include "core/math/Vector.h"
#include "platform/Types.h"

// Shortest span (of a connection's length or a segment's distance range)
// that flag paths divide by; anything shorter evaluates at its start point.
inline constexpr float kFlagPathMinSpan = 1e-6f;

// Arc-length tables of flag path segments: 16 slots, each the normalised arc
// length of one Catmull-Rom segment at t = k/255, k = 0..255. Every request
// rebuilds a table in the least recently stamped slot under a fresh id (a
// slot that matches the request is only re-stamped), so the cost per request
// is one table build whatever the history. One process-wide pool, main thread
// only.
class FlagPathTablePool
{
public:
    static constexpr i32 kSlotCount = 16;
    static constexpr i32 kTableSize = 256;

    // The table of segment `segment` through p0..p3; `tableId` is the
    // connection's id, replaced by the rebuilt slot's id. Valid until the
    // next request.
    const float* GetTable(i32& tableId, i32 segment, const Vector& p0, const Vector& p1, const Vector& p2,
                          const Vector& p3);

    // Zero-filled again, as at start-up.
    void Reset();

    u32 GetUseCounter() const { return m_useCounter; }
    i32 GetNextId() const { return m_nextId; }

private:
    struct Slot
    {
        i32 tableId = 0;
        i32 segment = 0;
        u32 stamp = 0;
        float table[kTableSize] = {};
    };

    Slot m_slots[kSlotCount];
    u32 m_useCounter = 0;
    i32 m_nextId = 0;
};

// The process-wide pool.
FlagPathTablePool& GetFlagPathTablePool();
