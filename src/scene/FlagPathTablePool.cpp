/*
 * Measures a curve segment by summing the chords between its samples and stores the running
 * length, scaled to end at about 1, in a recycled slot. A request stamps the slots it matches,
 * picks the one with the oldest stamp and overwrites its table, handing the new id back through
 * the caller's tableId. The returned pointer refers to pool storage, not to a copy.
 */
#include "scene/FlagPathTablePool.h"

#include "scene/FlagPathCurve.h"

const float* FlagPathTablePool::GetTable(i32& tableId, i32 segment, const Vector& p0, const Vector& p1,
                                         const Vector& p2, const Vector& p3)
{
    ++m_useCounter;
    for (Slot& slot : m_slots)
    {
        if (slot.tableId == tableId && slot.segment == segment)
            slot.stamp = m_useCounter;
    }

    Slot* oldest = &m_slots[0];
    for (Slot& slot : m_slots)
    {
        // The strict comparison makes the lowest slot index win among equal stamps.
        if (slot.stamp < oldest->stamp)
            oldest = &slot;
    }

    tableId = m_nextId;
    oldest->tableId = m_nextId;
    ++m_nextId;
    oldest->segment = segment;
    oldest->stamp = m_useCounter;

    // Normalised arc length at t = k/255. A segment with (almost) no length
    // gets the identity table, so lookups answer t = u instead of NaN.
    const FlagPathCurve curve(p0, p1, p2, p3);
    float* table = oldest->table;
    table[0] = 0.0f;
    Vector previous = p1;
    for (i32 k = 1; k < kTableSize; ++k)
    {
        const Vector point = curve.At(static_cast<float>(k) / (kTableSize - 1));
        table[k] = table[k - 1] + (point - previous).Length3();
        previous = point;
    }
    const float total = table[kTableSize - 1];
    if (total < kFlagPathMinSpan)
    {
        for (i32 k = 1; k < kTableSize; ++k)
            table[k] = static_cast<float>(k) / (kTableSize - 1);
        return table;
    }
    // With a total of 4, a running length of 1 becomes 0.25; entry 0 stays 0.
    const float scale = 1.0f / total;
    for (i32 k = 1; k < kTableSize; ++k)
        table[k] *= scale;
    return table;
}

void FlagPathTablePool::Reset()
{
    *this = FlagPathTablePool();
}

FlagPathTablePool& GetFlagPathTablePool()
{
    static FlagPathTablePool s_pool;
    return s_pool;
}
