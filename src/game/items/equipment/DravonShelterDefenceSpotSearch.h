#pragma once

class DravonGameEntity;
class DravonItemElementConfig;

// The defence spot a defence order for `definition` is built at: among the
// running scene's item entities with a shelter-defence component whose
// template's full name is the definition's ShelterItemName, the one whose
// entity name sorts first (byte order). Null without a scene or such a
// spot.
//
// Least form until the shelter's defence spots keep their own register:
// every such spot counts as available, and whether `operatorEntity` can
// walk there is not asked.
DravonGameEntity* FindShelterDefenceSpotFor(const DravonItemElementConfig& definition,
                                            const DravonGameEntity* operatorEntity);
