/*
 * Owns the single graphics configuration and passes its names on to the systems that load the
 * objects. Template names go straight to the template manager, while the death texture is added to
 * a caller's name list. The same fields appear in the key registration, which also drives the
 * reset, and, for templates, in the request table. A new template name has to be entered in both.
 */
#include "game/config/DravonGraphicsConfig.h"

#include "game/config/NameProperties.h"
#include "resources/templates/TemplateManager.h"

namespace
{
DravonGraphicsConfig g_graphicsConfig;

// The templates requested ahead of play, in request order.
constexpr NameString DravonGraphicsConfig::* kRequestedTemplates[] = {
    &DravonGraphicsConfig::m_photoEffectEndLogEnvelope,
    &DravonGraphicsConfig::m_photoEffectCharacterPortraitEnvelope,
    &DravonGraphicsConfig::m_defaultChoppingDebrisTemplateName,
    &DravonGraphicsConfig::m_droppedItemTemplate,
    &DravonGraphicsConfig::m_selectedCharacterOutlineEnvelopeTemplateName,
    &DravonGraphicsConfig::m_neutralCharacterOutlineEnvelopeTemplateName,
    &DravonGraphicsConfig::m_hiddenCharacterOutlineEnvelopeTemplateName,
    &DravonGraphicsConfig::m_soundVisualizationTemplateName,
    &DravonGraphicsConfig::m_enemySoundVisualizationTemplateName,
    &DravonGraphicsConfig::m_hitVisualizationTemplateName,
};
} // namespace

static const RTTIRegistration<DravonGraphicsConfig> s_graphicsConfigRegistration;

// This order is independent of the request order: here the dropped item precedes the debris, in
// kRequestedTemplates it follows it.
void DravonGraphicsConfig::RegisterRTTI(RTTIClassBuilder<DravonGraphicsConfig>& builder)
{
    using G = DravonGraphicsConfig;
    builder.Add("PhotoEffectEndLogEnvelope", &G::m_photoEffectEndLogEnvelope);
    builder.Add("PhotoEffectCharacterPortraitEnvelope", &G::m_photoEffectCharacterPortraitEnvelope);
    builder.Add("DroppedItemTemplate", &G::m_droppedItemTemplate);
    builder.Add("DefaultChoppingDebrisTemplateName", &G::m_defaultChoppingDebrisTemplateName);
    builder.Add("SelectedCharacterOutlineEnvelopeTemplateName", &G::m_selectedCharacterOutlineEnvelopeTemplateName);
    builder.Add("NeutralCharacterOutlineEnvelopeTemplateName", &G::m_neutralCharacterOutlineEnvelopeTemplateName);
    builder.Add("HiddenCharacterOutlineEnvelopeTemplateName", &G::m_hiddenCharacterOutlineEnvelopeTemplateName);
    builder.Add("SoundVisualizationTemplateName", &G::m_soundVisualizationTemplateName);
    builder.Add("EnemySoundVisualizationTemplateName", &G::m_enemySoundVisualizationTemplateName);
    builder.Add("HitVisualizationTemplateName", &G::m_hitVisualizationTemplateName);
    builder.Add("DefaultDwellerDeathTextureName", &G::m_defaultDwellerDeathTextureName);
}

// Works from the class description and the object's address instead of naming fields, so a name is
// emptied here by virtue of being registered in RegisterRTTI. The constructor calls this as well.
void DravonGraphicsConfig::Reset()
{
    ClearNameProperties(*GetRTTIClass(), RTTIObjectAddress(this));
}

// Despite the name, this requests templates and frees nothing; both parameters are ignored.
void DravonGraphicsConfig::ReleaseResources(const char* packageName, DistributionFileList* resources)
{
    (void)packageName;
    (void)resources;
    // The table holds pointers to members, so `this->*name` reads the current name of this object,
    // whether it is the global one or a fresh one being checked.
    for (NameString DravonGraphicsConfig::*name : kRequestedTemplates)
    {
        const NameString& templateName = this->*name;
        if (!templateName.IsEmpty())
        {
            GetTemplateManager().RequestTemplate(templateName.GetText());
        }
    }
}

// A linear scan looks for the name first, so repeated calls on one list add it once. The ten
// template names are not collected here, since they are requested in ReleaseResources.
void DravonGraphicsConfig::CollectResourceNames(u32 kind, DynarraySafe<NameString>& names)
{
    (void)kind;
    for (i32 i = 0; i < names.Size(); ++i)
    {
        if (names[i] == m_defaultDwellerDeathTextureName)
        {
            return;
        }
    }
    names.Add(m_defaultDwellerDeathTextureName);
}

DravonGraphicsConfig& GetDravonGraphicsConfig()
{
    return g_graphicsConfig;
}
