// Where the user of an item action stands.
#include "game/items/VCDravonItemAction.h"

#include "game/items/DravonItemEntity.h"

Matrix VCDravonItemAction::GetActionPosition(const DravonGameEntity*, const char*)
{
    const DravonItemEntity* owner = GetOwner();
    return owner != nullptr ? owner->GetGlobalLocationMatrix() : Matrix::ONE;
}

Vector VCDravonItemAction::FindBestPositionInRange(const Vector& userPosition, const Vector&) const
{
    return userPosition;
}
