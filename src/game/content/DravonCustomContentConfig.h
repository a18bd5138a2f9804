#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/config/DravonConfigBase.h"
#include "game/config/DravonCustomMusicRadioSettings.h"
#include "game/config/DravonCustomNewsRadioSettings.h"
#include "game/config/DravonCustomWeatherRadioSettings.h"
#include "game/config/DravonFloatRangeDef.h"
#include "game/content/DravonCustomDwellerCatalogue.h"
#include "game/content/DravonCustomScenarioSettings.h"

// Everything the player can make: where custom content lives on disk, the
// limits and tables the scenario editor offers and the scenario generator
// draws from, the custom radio's channels, the looks, portraits and
// behaviour patterns of custom characters, and the workshop's folder and tag
// names. Loaded from "CustomContentConfig" like every configuration (third
// in the table's order); it is not reset before a load.
//
// The stored keys keep their spelling ("Teperature", "Iportant", "Modst").
class DravonCustomContentConfig : public RTTIReflected<DravonCustomContentConfig, DravonConfigBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonCustomContentConfig";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    // A file is read into a fresh object first, so the class is created by
    // name.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonCustomContentConfig>& builder);

    // Editor hint of the ranges, tables and radio records.
    static constexpr u32 kEditorHintFlags = kCustomScenarioListFlags;

    // The defaults, then Reset.
    DravonCustomContentConfig();
    ~DravonCustomContentConfig() override;
    DravonCustomContentConfig(const DravonCustomContentConfig&) = delete;
    DravonCustomContentConfig& operator=(const DravonCustomContentConfig&) = delete;

    const char* GetFileName() const override { return "CustomContentConfig"; }
    const char* GetDisplayName() const override { return "Custom Content Config"; }
    // Empties the folder, pack and visits-group names, the difficulty,
    // location-group, dweller-template, look, portrait, pattern and music
    // lists, the three radio channel records and the workshop names. The
    // numbers, WarDuration, the two mods names and the temperature, winter,
    // shelter-attack and location-blocking records keep their values.
    void Reset() override;
    // Asks the template manager to load each look's entity template (no wait).
    void ReleaseResources(const char* packageName, DistributionFileList* resources) override;
    // Each portrait's open-eyes texture (when not empty and not yet listed),
    // then its closed-eyes texture (always); then each look's picture (when
    // not empty and not yet listed).
    void CollectResourceNames(u32 kind, DynarraySafe<NameString>& names) override;

    // ---- Custom characters ----
    // The first pattern whose ID is `name` (an empty name finds an empty ID),
    // or null.
    const DravonCustomDwellerPatternDef* FindCustomDwellerPattern(const NameString& name) const;
    // The Bio of the pattern's first personality component, or the empty
    // name.
    static NameString GetPatternBio(const DravonCustomDwellerPatternDef& pattern);
    // ---- End of custom characters ----

    // "Custom Content": the two folders are inside ContentExtraPath, a
    // logical directory; ContentDirectory is also the built-in packs' folder
    // in the program folder.
    NameString m_portraitsDirectory;
    NameString m_contentDirectory;
    NameString m_contentExtraPath;
    // "Mods" (no operation reads them)
    NameString m_modsDirectory;
    NameString m_modsExtraPath;
    // "Custom Scenarios"
    u32 m_maxDwellers = 5;
    DravonFloatRangeDef m_warDuration;
    NameString m_visitsGroupName;
    NameString m_locationPackName;
    u32 m_minLocationsToSelect = 8;
    float m_minLocationsToDaysRatio = 0.25f;
    DynarraySafe<DravonCustomScenarioLocationGroupDistribution> m_locationGroupDistribution;
    DynarraySafe<NameString> m_availableDwellerTemplates;
    DravonCustomScenarioTemperatureSettings m_temperatureSettings;
    DravonCustomScenarioWinterSettings m_winterSettings;
    DravonCustomScenarioShelterAttacksSettings m_shelterAttackSettings;
    DravonCustomScenarioLocationBlockingSettings m_locationBlockingSettings;
    DynarraySafe<DravonCustomScenarioDifficultySettings> m_difficultySettings;
    // "Custom Radio"
    DravonCustomWeatherRadioSettings m_customRadioWeatherChannel;
    DravonCustomImportantNewsRadioSettings m_customRadioImportantNewsChannel;
    DravonCustomTriviaNewsRadioSettings m_customRadioTriviaNewsChannel;
    DynarraySafe<DravonCustomMusicRadioSettings> m_customRadioMusicChannels;
    // "Custom Dwellers"
    DynarraySafe<DravonCustomDwellerTemplateDef> m_customDwellerTemplates;
    DynarraySafe<DravonCustomDwellerPortraitDef> m_customDwellerPortraits;
    DynarrayOfPointers<DravonCustomDwellerPatternDef> m_customDwellerPatterns;
    // "Workshop Settings"
    NameString m_workshopDirectoriesExtraPath;
    NameString m_workshopTemporaryDirectory;
    NameString m_workshopPreviewFilesDirectory;
    NameString m_workshopScenarioTag;
    NameString m_workshopScenarioPreviewFileName;
    NameString m_workshopDwellerTag;
    NameString m_workshopDwellerPreviewFileName;
    NameString m_workshopModTag;
};

// The game's one DravonCustomContentConfig, built before main and destroyed at exit.
DravonCustomContentConfig& GetDravonCustomContentConfig();
