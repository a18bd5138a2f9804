/*
 * Picks the building spot in a single pass over the running scene's item entities, narrowing by
 * component class and then by template name, with the smallest entity name carried along as the
 * best so far.
 */
#include "game/items/equipment/DravonShelterDefenceSpotSearch.h"

#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonScene.h"
#include "resources/templates/EntityTemplate.h"

#include <cstring>

DravonGameEntity* FindShelterDefenceSpotFor(const DravonItemElementConfig& definition,
                                            const DravonGameEntity* operatorEntity)
{
    (void)operatorEntity;
    const DravonScene* scene = GetRunningDravonScene();
    if (scene == nullptr || definition.m_shelterItemName.IsEmpty())
        return nullptr;
    static const NameString s_defenceClass("DravonShelterDefenceComponent");
    DravonItemEntity* best = nullptr;
    for (const SafePointer<DravonItemEntity>& listed : scene->GetItemEntities())
    {
        // The list holds weak references, so an item that has died since it was listed reads null
        // and is passed over.
        DravonItemEntity* spot = listed.Get();
        if (spot == nullptr || spot->FindComponentByClassName(s_defenceClass, false) == nullptr)
            continue;
        const EntityTemplate* spotTemplate = spot->GetTemplate();
        if (spotTemplate == nullptr)
            continue;
        char fullName[260];
        spotTemplate->GetFullName(fullName, sizeof(fullName), false);
        if (!definition.m_shelterItemName.Equals(fullName))
            continue;
        // The strict comparison keeps the first listed spot among equal names. Byte order puts
        // "Bars_10" before "Bars_2", because '1' is less than '2'.
        if (best == nullptr || std::strcmp(spot->GetName().c_str(), best->GetName().c_str()) < 0)
            best = spot;
    }
    return best;
}
