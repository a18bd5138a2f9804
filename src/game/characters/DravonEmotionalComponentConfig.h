#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/characters/DravonMoraleConfig.h"
#include "game/entities/DravonComponentConfig.h"
#include "reflection/RTTIRegistration.h"

// One character's emotional make-up (DravonEmotionalComponent): its psyche,
// the psyche variant in force once it is traumatised, how much trauma it
// bears before it is, and which morale level each depression value gives.
class DravonEmotionalComponentConfig
    : public RTTIReflected<DravonEmotionalComponentConfig, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "DravonEmotionalComponentConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonEmotionalComponentConfig>& builder);

    static constexpr float kDefaultTraumaThreshold = 100.0f;

    // Starts with the five default morale rows.
    DravonEmotionalComponentConfig();

    const char* GetClassName() const override { return kRTTIClassName; }
    // A DravonEmotionalComponent bound to this configuration.
    DravonComponent* CreateComponent(i32 variant) override;

    // The key into every psyche table.
    NameString m_psycheTag;
    // The psyche variant while the character is traumatised.
    NameString m_psycheTagModifier;
    // Trauma above this makes the character traumatised.
    float m_traumaThreshold = kDefaultTraumaThreshold;
    // Rows in ascending order of "Depressed value": Content 0, Neutral 20,
    // Sad 40, Depressed 60, Broken 80 unless the data says otherwise.
    DynarraySafe<DravonMoraleConfig> m_moraleConfig;
};
