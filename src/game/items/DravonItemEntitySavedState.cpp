// An item entity in a saved game: the game entity's level image, then its
// own (DravonSavedLevelImage.h). The run-time fields (workers, live equipped
// lists, recovery notes, item actions) are rebuilt after loading, not
// saved.
#include "core/log/GameConsole.h"
#include "game/entities/DravonSavedLevelImage.h"
#include "game/items/DravonItemEntity.h"

#include <utility>

bool DravonItemEntity::WriteSavedProperties(FileWriter& writer)
{
    return DravonGameEntity::WriteSavedProperties(writer) &&
           WriteSavedLevelImage(writer, *GetStaticRTTIClass(), RTTIObjectAddress(this));
}

bool DravonItemEntity::ReadSavedProperties(FileReader& reader)
{
    if (!DravonGameEntity::ReadSavedProperties(reader))
        return false;
    // Read into a scratch entity, so that a damaged image changes nothing
    // of this level.
    DravonItemEntity saved;
    if (!ReadSavedLevelImage(reader, *GetStaticRTTIClass(), RTTIObjectAddress(&saved), GetName().c_str()))
    {
        GameConsole::PrintErrorMessage(0, "Saved state of entity %s: damaged item properties, left as they were",
                                       GetName().c_str());
        return false;
    }
    m_equipment = std::move(saved.m_equipment);
    // The saved fields only: the owner, the listeners and the dweller flag
    // stay this entity's.
    m_equipmentContainer.GetElements().Assign(saved.m_equipmentContainer.GetElements());
    m_equipmentContainer.GetEquippedIndices().Assign(saved.m_equipmentContainer.GetEquippedIndices());
    m_equipmentContainer.m_acceptedItemSlotsMask = saved.m_equipmentContainer.m_acceptedItemSlotsMask;
    m_equipmentContainer.m_slotCount = saved.m_equipmentContainer.m_slotCount;
    m_equipmentContainer.OnPostDeserialize(0);
    m_parameters = std::move(saved.m_parameters);
    m_parametersOnDayBegin = std::move(saved.m_parametersOnDayBegin);
    m_storyString = saved.m_storyString;
    m_storyImage = saved.m_storyImage;
    m_storyHeritageId = saved.m_storyHeritageId;
    m_storyHeritageTitle = saved.m_storyHeritageTitle;
    m_storyHeritageTakableEvent = saved.m_storyHeritageTakableEvent;
    m_alternateStoryItemIcon = saved.m_alternateStoryItemIcon;
    m_maxUseCount = saved.m_maxUseCount;
    m_reqTag = saved.m_reqTag;
    m_addTagAfterUse = saved.m_addTagAfterUse;
    m_reqEventName = saved.m_reqEventName;
    m_reqEventGroup = saved.m_reqEventGroup;
    m_disabledEventName = saved.m_disabledEventName;
    m_disabledEventGroup = saved.m_disabledEventGroup;
    m_daysAfterReqEvent = saved.m_daysAfterReqEvent;
    m_eventOnUseName = saved.m_eventOnUseName;
    m_eventOnUseGroup = saved.m_eventOnUseGroup;
    m_useCount = saved.m_useCount;
    m_storyTreasureEntities = std::move(saved.m_storyTreasureEntities);
    m_consumptionMarkers = std::move(saved.m_consumptionMarkers);
    m_fuel = saved.m_fuel;
    m_maxFuel = saved.m_maxFuel;
    m_maxReservations = saved.m_maxReservations;
    m_activatedItems = std::move(saved.m_activatedItems);
    m_lockedStates = std::move(saved.m_lockedStates);
    m_excludedItems = std::move(saved.m_excludedItems);
    m_parameterModifiers = std::move(saved.m_parameterModifiers);
    m_turnedOn = saved.m_turnedOn;
    m_nearestActionIconMode = saved.m_nearestActionIconMode;
    m_equippedItemsStored = std::move(saved.m_equippedItemsStored);
    m_equippedToolsStored = std::move(saved.m_equippedToolsStored);
    m_actionsProgress = std::move(saved.m_actionsProgress);
    m_storyStringRaw = std::move(saved.m_storyStringRaw);
    return true;
}
