#pragma once
#include "game/config/DravonConfigBase.h"

// The entity templates, colour envelopes and the one texture the game's
// visual effects use: the photo effect of the end log and of portraits,
// dropped items, chopping debris, the three character outlines, sound and
// hit visualisations and a dead dweller's default texture. Names only: the
// objects are loaded through the template manager and the resource lists.
// Its file only overwrites the names it holds; the others keep their values.
class DravonGraphicsConfig : public RTTIReflected<DravonGraphicsConfig, DravonConfigBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonGraphicsConfig";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    // The base is not creatable; configurations are, so that a file can be
    // checked on a fresh object before it is applied.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonGraphicsConfig>& builder);

    DravonGraphicsConfig() { Reset(); }

    const char* GetFileName() const override { return "GraphicsConfig"; }
    const char* GetDisplayName() const override { return "Graphics Config"; }
    // Empties all eleven names.
    void Reset() override;
    // Requests the ten templates, envelopes first, then debris and dropped
    // items, outlines and visualisations; empty or unknown names are passed
    // over.
    void ReleaseResources(const char* packageName, DistributionFileList* resources) override;
    // Appends the default death texture unless `names` already holds that
    // very name; an empty name is appended like any other.
    void CollectResourceNames(u32 kind, DynarraySafe<NameString>& names) override;

    NameString m_photoEffectEndLogEnvelope;
    NameString m_photoEffectCharacterPortraitEnvelope;
    NameString m_droppedItemTemplate;
    NameString m_defaultChoppingDebrisTemplateName;
    NameString m_selectedCharacterOutlineEnvelopeTemplateName;
    NameString m_neutralCharacterOutlineEnvelopeTemplateName;
    NameString m_hiddenCharacterOutlineEnvelopeTemplateName;
    NameString m_soundVisualizationTemplateName;
    NameString m_enemySoundVisualizationTemplateName;
    NameString m_hitVisualizationTemplateName;
    NameString m_defaultDwellerDeathTextureName;
};

// The game's one graphics configuration.
DravonGraphicsConfig& GetDravonGraphicsConfig();
