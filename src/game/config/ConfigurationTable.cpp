// The fixed tables of the game's configurations.

#include "game/characters/DravonEmotionalInfluenceConfig.h"
#include "game/config/DravonArchetypesConfig.h"
#include "game/config/DravonConfigRegistry.h"
#include "game/config/DravonDLCConfig.h"
#include "game/config/DravonDiaryConfig.h"
#include "game/config/DravonGraphicsConfig.h"
#include "game/config/DravonHeritageConfig.h"
#include "game/config/DravonLootGeneratorListConfig.h"
#include "game/config/DravonMainParams.h"
#include "game/config/DravonRadioConfig.h"
#include "game/config/DravonScavengeReturnConfig.h"
#include "game/config/DravonSickAndHeatConfig.h"
#include "game/config/DravonSmartObjectsConfig.h"
#include "game/config/DravonSoundGroupsParams.h"
#include "game/config/DravonSpeechesConfig.h"
#include "game/config/DravonStimulantsConfig.h"
#include "game/config/DravonTradingConfig.h"
#include "game/config/DravonTriggerConfig.h"
#include "game/config/DravonWinterConfig.h"
#include "game/content/DravonCustomContentConfig.h"
#include "game/content/DravonScenariosConfig.h"
#include "game/items/DravonItemConfig.h"
#include "game/shelter/DravonComfortConfig.h"
#include "game/shelter/DravonScavengeLocationsConfig.h"
#include "game/story/DravonBroadcastRadioConfig.h"
#include "game/story/DravonDilemmasConfig.h"
#include "game/story/DravonSpeakableCommentsConfig.h"
#include "game/story/DravonStoryEventConfig.h"
#include "game/story/ambience/DravonSoundParams.h"
#include "game/story/visits/DravonVisitsSystemConfig.h"

// Gives every configuration of the game through its common base class. The array cannot be changed
// through the reference, but the configurations it points to can.
const std::array<DravonConfigBase*, kConfigurationCount>& GetConfigurationTable()
{
    // Filled once, on the first call, which also calls each getter. The table holds addresses only
    // and does not own the configurations. A new entry needs kConfigurationCount raised with it:
    // too many entries do not compile, while too few leave null pointers at the end for callers to
    // trip over.
    static const std::array<DravonConfigBase*, kConfigurationCount> s_table = {
        &GetDravonMainParams(),
        &GetDravonScenariosConfig(),
        &GetDravonCustomContentConfig(),
        &GetDravonScavengeLocationsConfig(),
        &GetDravonWinterConfig(),
        &GetDravonLootGeneratorListConfig(),
        &GetDravonHeritageConfig(),
        &GetDravonItemConfig(),
        &GetDravonTradingConfig(),
        &GetDravonScavengeReturnConfig(),
        &GetDravonDiaryConfig(),
        &GetDravonStoryEventConfig(),
        &GetDravonEmotionalInfluenceConfig(),
        &GetDravonSickAndHeatConfig(),
        &GetDravonArchetypesConfig(),
        &GetDravonSmartObjectsConfig(),
        &GetDravonSpeakableCommentsConfig(),
        &GetDravonTriggerConfig(),
        &GetDravonSpeechesConfig(),
        &GetDravonGraphicsConfig(),
        &GetDravonRadioConfig(),
        &GetDravonSoundGroupsParams(),
        &GetDravonSoundParams(),
        &GetDravonVisitsSystemConfig(),
        &GetDravonComfortConfig(),
        &GetDravonStimulantsConfig(),
        &GetDravonDLCConfig(),
        &GetDravonDilemmasConfig(),
        &GetDravonBroadcastRadioConfig(),
    };
    return s_table;
}

// The shorter table leaves out five configurations of the full one: custom content, items,
// speakable comments, graphics and DLC.
const std::array<DravonConfigBase*, kListedConfigurationCount>& GetListedConfigurationTable()
{
    // Positions do not carry over between the two tables. Scavenge locations are at index 3 in the
    // full table but at index 2 here, because custom content is absent, and heritage moves from
    // index 6 to the very end. An index taken from one table must not be used in the other.
    // kListedConfigurationCount has to follow the number of entries here in the same way.
    static const std::array<DravonConfigBase*, kListedConfigurationCount> s_listed = {
        &GetDravonMainParams(),
        &GetDravonScenariosConfig(),
        &GetDravonScavengeLocationsConfig(),
        &GetDravonWinterConfig(),
        &GetDravonLootGeneratorListConfig(),
        &GetDravonTradingConfig(),
        &GetDravonScavengeReturnConfig(),
        &GetDravonDiaryConfig(),
        &GetDravonStoryEventConfig(),
        &GetDravonEmotionalInfluenceConfig(),
        &GetDravonSickAndHeatConfig(),
        &GetDravonArchetypesConfig(),
        &GetDravonSmartObjectsConfig(),
        &GetDravonTriggerConfig(),
        &GetDravonSpeechesConfig(),
        &GetDravonRadioConfig(),
        &GetDravonSoundGroupsParams(),
        &GetDravonSoundParams(),
        &GetDravonVisitsSystemConfig(),
        &GetDravonComfortConfig(),
        &GetDravonStimulantsConfig(),
        &GetDravonDilemmasConfig(),
        &GetDravonBroadcastRadioConfig(),
        &GetDravonHeritageConfig(),
    };
    // The static array lives until the program exits, so callers may keep the reference.
    return s_listed;
}
