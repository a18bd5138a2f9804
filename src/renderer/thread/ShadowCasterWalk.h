#pragma once
#include "core/math/BoundingBox4.h"
#include "platform/Types.h"
#include "renderer/RenderingContextBase.h"
#include "renderer/thread/ShadowCasterGrid.h"

#include <cstring>

// Which casters go into the shadow map.
struct ShadowCasterFilter
{
    // The frame's render flags: a caster whose layer flags share a bit
    // with them stays out.
    u32 RenderFlags = 0;
    // The highest minimum quality level drawn.
    u32 QualityLimit = 4;
    // 256 bits, bit i = layer i is drawn.
    const u32* VisibleLayers = nullptr;
    // The light's box in world space.
    BoundingBox4 LightWorldBox = BoundingBox4::INVALID;

    bool Accepts(const RenderingContextBase& context) const
    {
        const u32 layer = context.GetLayer();
        return context.CastsShadows() && (context.GetBlockRenderingMask() & RenderFlags) == 0 &&
               context.GetMinimumQualityLevel() <= QualityLimit && !context.IsHidden() &&
               (VisibleLayers[layer >> 5] & (1u << (layer & 31))) != 0 &&
               context.GetWorldBounds().Overlaps3D(LightWorldBox);
    }
};

// The casters drawn so far in one pass, by caster id: a context listed in
// several cells is drawn once. Ids from kIds up do not fit.
class ShadowCasterVisitedSet
{
public:
    static constexpr u32 kIds = 32768;

    void Clear() { std::memset(m_bits, 0, sizeof(m_bits)); }
    // False when the id was marked already; ids that do not fit are never
    // marked and always answer true.
    bool Mark(u32 id)
    {
        if (id >= kIds)
            return true;
        u64& word = m_bits[id >> 6];
        const u64 bit = u64(1) << (id & 63);
        if ((word & bit) != 0)
            return false;
        word |= bit;
        return true;
    }

private:
    u64 m_bits[kIds / 64] = {};
};

struct ShadowCasterWalkCounts
{
    u32 Drawn = 0;
    // Listings drawn without de-duplication (caster id out of the set's
    // range): such a caster is drawn once for every cell it is listed in.
    u32 Unmarked = 0;
};

// Calls draw(context) for every caster listed in the cells under the
// filter's light box that the filter accepts, once per caster id. The set
// must be cleared by the caller.
template <typename Draw>
ShadowCasterWalkCounts WalkShadowCasters(ShadowCasterGrid& grid, const ShadowCasterFilter& filter,
                                         ShadowCasterVisitedSet& visited, Draw&& draw)
{
    ShadowCasterWalkCounts counts;
    const ShadowCasterCellRange range = grid.GetCellRange(filter.LightWorldBox);
    for (u32 x = range.x0; x < range.x1; ++x)
    {
        for (u32 z = range.z0; z < range.z1; ++z)
        {
            for (const ShadowCasterEntry& entry : grid.GetCell(x, z).Casters)
            {
                if (!visited.Mark(entry.CasterId))
                    continue;
                if (!filter.Accepts(*entry.Context))
                    continue;
                if (entry.CasterId >= ShadowCasterVisitedSet::kIds)
                    ++counts.Unmarked;
                ++counts.Drawn;
                draw(*entry.Context);
            }
        }
    }
    return counts;
}
