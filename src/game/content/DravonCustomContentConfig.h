#pragma once
#include "game/config/DravonConfigStandIn.h"
#include "game/config/DravonCustomMusicRadioSettings.h"
#include "game/config/DravonCustomNewsRadioSettings.h"
#include "game/config/DravonCustomWeatherRadioSettings.h"
#include "game/config/DravonFloatRangeDef.h"
#include "game/content/DravonCustomDwellerPattern.h"

// What players' own scenarios may use. So far it holds the war lengths the
// scenario editor offers and the material of a custom game's radio (its
// weather, important-news, trivia and music channels); the other keys come
// with the custom content's own work. The table loads, resets and reports it
// in its order like every other configuration.
class DravonCustomContentConfig : public RTTIReflected<DravonCustomContentConfig, DravonConfigStandIn>
{
public:
    static constexpr const char* kRTTIClassName = "DravonCustomContentConfig";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    // A file is read into a fresh object first, so the class is created by
    // name.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonCustomContentConfig>& builder);

    // Editor hint of the range and the radio records.
    static constexpr u32 kEditorHintFlags = 0x500000;

    const char* GetFileName() const override { return "CustomContentConfig"; }
    const char* GetDisplayName() const override { return "Custom Content Config"; }
    // Empties the three radio channel records, the music channels and the
    // character patterns; "WarDuration" keeps its value.
    void Reset() override;

    // ---- Custom characters ----
    // The first pattern named `name`, or null.
    const DravonCustomDwellerPattern* FindCustomDwellerPattern(const NameString& name) const;
    // ---- End of custom characters ----

    DravonFloatRangeDef m_warDuration;
    DravonCustomWeatherRadioSettings m_customRadioWeatherChannel;
    DravonCustomImportantNewsRadioSettings m_customRadioImportantNewsChannel;
    DravonCustomTriviaNewsRadioSettings m_customRadioTriviaNewsChannel;
    DynarraySafe<DravonCustomMusicRadioSettings> m_customRadioMusicChannels;
    DynarrayOfPointers<DravonCustomDwellerPattern> m_customDwellerPatterns;
};

// The game's one DravonCustomContentConfig, built before main and destroyed at exit.
DravonCustomContentConfig& GetDravonCustomContentConfig();
