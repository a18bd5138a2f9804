/*
 * Holds the shared description of a game entity and keeps the entities already made from it in
 * step with its AI constants. On a load, OnPreDeserialize empties the lists, the properties bound
 * in RegisterRTTI are read, and OnPostDeserialize then hands the constants to live entities if the
 * template is in use. An edited property reaches the same hand-over through OnPropertyChanged.
 * Entities, in turn, find their way back to this class through Of, which checks the class at run
 * time.
 */
#include "game/entities/DravonGameEntityTemplate.h"

#include "game/config/EnumeratedValueProperty.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonTemplateTypes.h"

#include <cstring>
#include <new>

static const RTTIRegistration<DravonGameEntityTemplate> s_gameEntityTemplateRegistration;

namespace
{
// The position of a name is its MoraleEntity value, so the order must follow the enum: "Bandit"
// stands at index 2 and kMoraleBandit is 2.
const char* const kMoraleEntityNames[] = {"Unknown", "Soldier", "Bandit", "Civilian", "DefencelessVictim",
                                          "Quest", "MAX", nullptr};
} // namespace

void DravonGameEntityTemplate::RegisterRTTI(RTTIClassBuilder<DravonGameEntityTemplate>& builder)
{
    using T = DravonGameEntityTemplate;
    builder.Add("Archetype Name", &T::m_archetypeName);
    builder.Add("BehaviourTreeName", &T::m_behaviourTreeName);
    builder.Add("AdditionalBehaviourTreeNames", &T::m_additionalBehaviourTreeNames);
    builder.Add("Savable", &T::m_savable);
    builder.Add("SavableInShelter", &T::m_savableInShelter);
    // Each configuration is stored with its class name and made again by it.
    builder.AddPolyPointerArrayInXML("Components", &T::m_components, nullptr,
                                     DravonComponentConfig::kRTTIClassName);
    builder.Add("AdditionalTags", &T::m_additionalTags, kPropertyHintList);
    builder.Add("DestroyOnDeath", &T::m_destroyOnDeath);
    // OnPropertyChanged compares with this exact name; changed here alone, an edit of the
    // constants would no longer reach live entities.
    builder.Add("AIConstants", &T::m_aiConstants);
    AddEnumeratedValue(builder, "Morale Entity", &T::m_moraleEntity, kMoraleEntityNames);
    builder.Add("MinAITickTimeInterval", &T::m_minAITickTimeInterval);
}

DravonGameEntityTemplate::DravonGameEntityTemplate()
{
    SetTypeId(DRAVON_TEMPLATE_GAMEENTITY);
}

DravonGameEntityTemplate::~DravonGameEntityTemplate()
{
    Clear();
}

DravonGameEntityTemplate* DravonGameEntityTemplate::Of(EntityTemplate* entityTemplate)
{
    // Null is tested before GetRTTIClass is called on the pointer, and the class test is what
    // makes the static_cast below valid.
    if (entityTemplate == nullptr || !entityTemplate->GetRTTIClass()->IsKindOf(GetStaticRTTIClass()))
        return nullptr;
    return static_cast<DravonGameEntityTemplate*>(entityTemplate);
}

const DravonGameEntityTemplate* DravonGameEntityTemplate::Of(const EntityTemplate* entityTemplate)
{
    // The cast lets both overloads share one check; the result becomes const again on return.
    return Of(const_cast<EntityTemplate*>(entityTemplate));
}

u32 DravonGameEntityTemplate::GetMoraleEntity(const Entity* entity)
{
    const DravonGameEntityTemplate* gameTemplate = entity != nullptr ? Of(entity->GetTemplate()) : nullptr;
    return gameTemplate != nullptr ? gameTemplate->m_moraleEntity : static_cast<u32>(kMoraleUnknown);
}

void DravonGameEntityTemplate::ResetSafePointers(bool recursive)
{
    CompoundTemplate::ResetSafePointers(recursive);
    for (DravonComponentConfig* config : m_components)
    {
        // A slot of the list may be null, so every walk over the configurations tests it first.
        if (config != nullptr)
            config->ResetSafePointers(recursive);
    }
}

void DravonGameEntityTemplate::ForwardToOwnedObjects()
{
    for (DravonComponentConfig* config : m_components)
    {
        if (config != nullptr)
            config->ForwardToOwnedObjects();
    }
}

void DravonGameEntityTemplate::OnPropertyChanged(const char* propertyName)
{
    CompoundTemplate::OnPropertyChanged(propertyName);
    if (propertyName == nullptr || std::strcmp(propertyName, "AIConstants") == 0)
        SyncLiveEntitiesAIConstants();
}

void DravonGameEntityTemplate::OnPreDeserialize(u32 mode)
{
    CompoundTemplate::OnPreDeserialize(mode);
    Clear();
}

void DravonGameEntityTemplate::OnPostDeserialize(u32 mode)
{
    CompoundTemplate::OnPostDeserialize(mode);
    // A first load may run on the loading thread, before any entity uses
    // the template: only a template in use (reloaded on the main thread)
    // has live entities to update, and only then is the list walked.
    if (GetUseCount() > 0)
        SyncLiveEntitiesAIConstants();
}

Entity* DravonGameEntityTemplate::CreateEntity()
{
    // With nothrow, a failed allocation gives null instead of an exception, so a caller has to
    // expect null.
    return new (std::nothrow) DravonGameEntity();
}

void DravonGameEntityTemplate::RequestDependencies()
{
    CompoundTemplate::RequestDependencies();
    for (DravonComponentConfig* config : m_components)
    {
        if (config != nullptr)
            config->RequestResources();
    }
}

void DravonGameEntityTemplate::Clear()
{
    m_components.Free();
    m_additionalTags.Free();
    m_aiConstants.Free();
}

void DravonGameEntityTemplate::SyncLiveEntitiesAIConstants()
{
    for (Entity* entity : GetLiveEntities())
    {
        // The list is not limited to this template's entities. With live entities of templates A,
        // B and A, a call on A updates the first and the third.
        if (entity->GetTemplate() != this)
            continue;
        if (DravonGameEntity* gameEntity = DravonGameEntity::From(entity))
            gameEntity->SyncAIConstantsWithTemplate();
    }
}
