#include "scene/spatial/TilePathFinder.h"

// The open list is a binary min-heap on f whose slots are mirrored in the
// tile states, so that a tile reached again at a lower cost is found and
// moved up without a search. Equal f never moves a node: the order of
// expansion among ties is part of the search's result.

void TilePathFinder::StoreSlot(i32 slot)
{
    u16& state = StateOf(m_open[slot].tile);
    state = static_cast<u16>((state & ((1u << kSlotShift) - 1)) | (static_cast<u32>(slot) << kSlotShift));
}

// The slot field has room for kMaxOpenNodes + 1 slots; the node that lands
// in the extra one is dropped (neither open nor closed, so it may come back).
void TilePathFinder::PushOpen(u32 tile, float g, float h)
{
    ++m_pushCount;
    StateOf(tile) |= kStateOpen;
    const i32 slot = m_open.Add(OpenNode{tile, g, h, g + h});
    if (slot < 0)
    {
        StateOf(tile) &= static_cast<u16>(~kStateOpen);
        return;
    }
    StoreSlot(slot);
    SiftUp(slot);
    if (m_open.Size() > kMaxOpenNodes)
    {
        StateOf(m_open.Last().tile) &= static_cast<u16>(~kStateOpen);
        m_open.SetSize(kMaxOpenNodes);
    }
}

void TilePathFinder::SiftUp(i32 slot)
{
    const OpenNode moving = m_open[slot];
    while (slot > 0)
    {
        const i32 parent = (slot - 1) / 2;
        if (!(m_open[parent].f > moving.f))
            break;
        m_open[slot] = m_open[parent];
        StoreSlot(slot);
        slot = parent;
    }
    m_open[slot] = moving;
    StoreSlot(slot);
}

TilePathFinder::OpenNode TilePathFinder::PopOpen()
{
    const OpenNode root = m_open[0];
    StateOf(root.tile) &= static_cast<u16>(~kStateOpen);
    const i32 last = m_open.Size() - 1;
    if (last > 0)
    {
        m_open[0] = m_open[last];
        m_open.SetSize(last);
        SiftDown(0);
    }
    else
    {
        m_open.SetSize(0);
    }
    return root;
}

// The right child is taken only when strictly better than the left, and the
// node moves only past a strictly smaller f.
void TilePathFinder::SiftDown(i32 slot)
{
    const OpenNode moving = m_open[slot];
    const i32 count = m_open.Size();
    for (;;)
    {
        i32 child = 2 * slot + 1;
        if (child >= count)
            break;
        if (child + 1 < count && m_open[child + 1].f < m_open[child].f)
            ++child;
        if (!(moving.f > m_open[child].f))
            break;
        m_open[slot] = m_open[child];
        StoreSlot(slot);
        slot = child;
    }
    m_open[slot] = moving;
    StoreSlot(slot);
}
