/*
 * Decides whether the entity's cover shields it from a point, asking its listeners once per call
 * for the cover state and item. A both-sided cover counts from everywhere; any other must lie
 * between the point and the entity along x. IsCoveredFrom accepts both kinds, while
 * GetCoverBetween hands out only a one-sided item and refuses a both-sided one.
 */
#include "game/entities/DravonGameEntity.h"

#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/movement/DravonCoverInfo.h"

namespace
{
DravonCoverInfo AskCover(DravonGameEntity& entity)
{
    DravonCoverInfo cover;
    entity.SendGameEvent(DRAVON_EVENT_ISINCOVER, &cover, true);
    return cover;
}

// Whether the cover item covers from both sides: it is an item entity with
// an item action tagged "CoverBoth".
bool IsBothSidedCover(const DravonGameEntity* coverItem)
{
    const DravonItemEntity* item = DravonItemEntity::From(coverItem);
    if (item == nullptr)
        return false;
    static const NameString kCoverBoth("CoverBoth");
    for (const VCDravonItemAction* action : item->GetActions())
    {
        if (action != nullptr && action->HasTag(kCoverBoth))
            return true;
    }
    return false;
}

// The cover item's x lies strictly between the point's x and the entity's x.
bool LiesBetween(const DravonGameEntity& coverItem, const Vector& point, const DravonGameEntity& entity)
{
    const float coverX = coverItem.GetGlobalPosition().x;
    // The differences have opposite signs only when the cover is in the middle. With the point at
    // 2, the cover at 5 and the entity at 8, 3 * -3 = -9 gives true; with the cover at 9, 7 * 1 =
    // 7 gives false. An equal x gives 0, also false.
    return (coverX - point.x) * (coverX - entity.GetGlobalPosition().x) < 0.0f;
}
} // namespace

bool DravonGameEntity::IsInBothSidedCover()
{
    const DravonCoverInfo cover = AskCover(*this);
    return cover.InCover && IsBothSidedCover(cover.CoverItem);
}

bool DravonGameEntity::IsCoveredFrom(const Vector& point)
{
    const DravonCoverInfo cover = AskCover(*this);
    if (!cover.InCover)
        return false;
    if (IsBothSidedCover(cover.CoverItem))
        return true;
    return cover.CoverItem != nullptr && LiesBetween(*cover.CoverItem, point, *this);
}

bool DravonGameEntity::GetCoverBetween(const Vector& point, DravonGameEntity*& coverOut)
{
    coverOut = nullptr;
    const DravonCoverInfo cover = AskCover(*this);
    if (!cover.InCover || IsBothSidedCover(cover.CoverItem))
        return false;
    if (cover.CoverItem == nullptr || !LiesBetween(*cover.CoverItem, point, *this))
        return false;
    coverOut = cover.CoverItem;
    return true;
}
