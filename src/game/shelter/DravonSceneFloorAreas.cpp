#include "game/shelter/DravonScene.h"

const FloorArea* DravonScene::FindFloorAreaAt(const Vector& point) const
{
    for (const FloorArea& area : m_floorAreas)
    {
        if (area.Box.Inside3D(point))
            return &area;
    }
    return nullptr;
}
