// Where a point lies: the floor area under it and the storey of its height.
#include "game/shelter/DravonScene.h"

#include <cmath>

const FloorArea* DravonScene::FindFloorAreaAt(const Vector& point) const
{
    const i32 index = FindFloorAreaIndexAt(point);
    return index >= 0 ? &m_floorAreas[index] : nullptr;
}

FloorArea* DravonScene::FindFloorAreaAt(const Vector& point)
{
    const i32 index = FindFloorAreaIndexAt(point);
    return index >= 0 ? &m_floorAreas[index] : nullptr;
}

i32 DravonScene::FindFloorAreaIndexAt(const Vector& point) const
{
    // First match: on an edge two areas share, the earlier one answers.
    for (i32 i = 0; i < m_floorAreas.Size(); ++i)
    {
        if (m_floorAreas[i].Box.Inside3D(point))
            return i;
    }
    return -1;
}

i32 DravonScene::GetLevelFloorAreaCount(u32 level) const
{
    if (level >= m_levelCount || m_levels == nullptr)
        return 0;
    return m_levels[level].Size();
}

const FloorArea* DravonScene::GetLevelFloorArea(u32 level, i32 index) const
{
    if (index < 0 || index >= GetLevelFloorAreaCount(level))
        return nullptr;
    const i32 area = m_levels[level][index];
    return area >= 0 && area < m_floorAreas.Size() ? &m_floorAreas[area] : nullptr;
}

i32 DravonScene::GetLevelIndexAt(const Vector& point) const
{
    // One storey (or none) has nothing to spread over, and a span of no
    // height would divide by zero: both answer the ground level.
    if (m_levelCount <= 1)
        return 0;
    const float span = m_highestLevelHeight - m_lowestLevelHeight;
    if (!(span > 0.0f))
        return 0;
    const i32 last = static_cast<i32>(m_levelCount) - 1;
    const float level = std::floor((point.z - m_lowestLevelHeight) * static_cast<float>(last) / span + 0.5f);
    // Compared as floats first: a height far outside (or not a number)
    // must not reach the integer conversion.
    if (!(level > 0.0f))
        return 0;
    if (level >= static_cast<float>(last))
        return last;
    return static_cast<i32>(level);
}
