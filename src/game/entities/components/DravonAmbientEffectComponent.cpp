/*
 * A host with this component becomes an ambient effect source of the running scene and can spawn a
 * random effect where it stands. The configuration holds the table of template names and requests
 * them ahead of use. After initialisation the component adds its host to the scene, each play
 * event creates one effect from the table, and removal from the host takes the source out again.
 */
#include "game/entities/components/DravonAmbientEffectComponent.h"

#include "core/random/Rand.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/shelter/DravonScene.h"
#include "resources/templates/TemplateManager.h"
#include "scene/EntityManager.h"

static const RTTIRegistration<DravonAmbientEffectComponentConfig> s_ambientEffectConfigRegistration;
static const RTTIRegistration<DravonAmbientEffectComponent> s_ambientEffectComponentRegistration;

void DravonAmbientEffectComponentConfig::RegisterRTTI(
    RTTIClassBuilder<DravonAmbientEffectComponentConfig>& builder)
{
    builder.Add("SFXTable", &DravonAmbientEffectComponentConfig::m_sfxTable);
}

DravonComponent* DravonAmbientEffectComponentConfig::CreateComponent(i32 variant)
{
    (void)variant;
    return new DravonAmbientEffectComponent(this);
}

void DravonAmbientEffectComponentConfig::RequestResources()
{
    // An empty entry requests nothing, yet it still counts in the table's size when PlayEffect
    // draws.
    for (i32 i = 0; i < m_sfxTable.Size(); ++i)
    {
        if (!m_sfxTable[i].IsEmpty())
            GetTemplateManager().RequestTemplate(m_sfxTable[i].GetText());
    }
}

DravonAmbientEffectComponent::DravonAmbientEffectComponent(DravonAmbientEffectComponentConfig* config)
    : RTTIReflected(kRTTIClassName, config)
{
    // HandleGameEvent answers these two events; handling another one takes a subscription here as
    // well as a branch there.
    SubscribeTo(DRAVON_EVENT_ONAFTERINIT);
    SubscribeTo(DRAVON_EVENT_PLAYAMBIENTEFFECT);
}

const DynarraySafe<NameString>* DravonAmbientEffectComponent::GetTable() const
{
    // The cast is unchecked and relies on the constructor, which accepts only this configuration
    // type. The result points into the configuration and is no copy.
    const auto* config = static_cast<const DravonAmbientEffectComponentConfig*>(GetConfig());
    return config != nullptr ? &config->m_sfxTable : nullptr;
}

void DravonAmbientEffectComponent::OnRemoveFromHost(DravonComponentHost& host)
{
    DravonComponent::OnRemoveFromHost(host);
    DravonScene* scene = GetRunningDravonScene();
    if (scene != nullptr)
        scene->RemoveAmbientEffectSource(dynamic_cast<DravonGameEntity*>(&host));
}

void DravonAmbientEffectComponent::HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                                                   void* result)
{
    (void)payload;
    (void)result;
    // This guard serves both branches: a host without effects is never listed as a source, and
    // PlayEffect may dereference the table and divide by its size without testing again.
    const DynarraySafe<NameString>* table = GetTable();
    if (table == nullptr || table->IsEmpty())
        return;
    if (eventId == DRAVON_EVENT_ONAFTERINIT)
    {
        DravonScene* scene = GetRunningDravonScene();
        auto* entity = dynamic_cast<DravonGameEntity*>(&host);
        if (scene != nullptr && entity != nullptr)
            scene->AddAmbientEffectSource(entity);
    }
    else if (eventId == DRAVON_EVENT_PLAYAMBIENTEFFECT)
    {
        PlayEffect(host);
    }
}

void DravonAmbientEffectComponent::PlayEffect(DravonComponentHost& host) const
{
    const auto* entity = dynamic_cast<const DravonGameEntity*>(&host);
    if (entity == nullptr)
        return;
    // With 3 entries, a draw of 7 gives 7 % 3 = 1, the second entry.
    const DynarraySafe<NameString>& table = *GetTable();
    // Every entry has the same chance; an unknown template is logged by the
    // entity manager and plays nothing.
    const NameString& chosen = table[Rand() % table.Size()];
    GetEntityManager().CreateEntityInGame(chosen.c_str(), nullptr, entity->GetGlobalLocationMatrix(), 0);
}
