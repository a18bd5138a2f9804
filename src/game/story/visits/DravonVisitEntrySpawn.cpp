/*
 * Creates a visit's visitors at the configured spawn point and prepares them for the shelter.
 * SpawnVisitors takes the templates one by one: it tags the entity, adds it to the running scene,
 * announces it, gives it a door action where one fits, and sets up its speech. Each visitor ends
 * up in m_spawnedVisitors, which Update watches and Leave empties. Templates that give no game
 * entity are passed over, so that list can be shorter than the template list.
 */
#include "ai/trees/BehaviourTreeEntity.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonScene.h"
#include "game/story/visits/DravonVisitEntry.h"
#include "game/story/visits/DravonVisitsSystemConfig.h"
#include "scene/EntityManager.h"

namespace DravonVisitEntrySpawn
{
constexpr const char* kVisitorTag = "Visitor";
constexpr const char* kGuestTag = "Guest";
constexpr const char* kPostponedVisitTag = "PostponedVisit";
// The behaviour-tree option the debug mode turns on for every visitor.
constexpr u8 kDebugTreeOption = 1;

// The transform of the configured spawn point entity; the identity when
// none is named or no entity has the name.
Matrix SpawnTransform(const DravonVisitsSystemConfig& config)
{
    if (!config.m_spawnPointEntityName.IsEmpty())
    {
        if (Entity* point = GetEntityManager().FindEntityByName(config.m_spawnPointEntityName.c_str()))
            return point->GetGlobalLocationMatrix();
    }
    return Matrix::ONE;
}

// The speech component reads the payload as the text of a name.
void* SpeechPayload(const NameString& name)
{
    // The cast only fits the untyped payload. A handler must not write through it, since the text
    // belongs to the name.
    return const_cast<char*>(name.c_str());
}
} // namespace DravonVisitEntrySpawn

void DravonVisitEntry::SpawnVisitors()
{
    namespace S = DravonVisitEntrySpawn;
    const DravonVisitsSystemConfig& config = GetDravonVisitsSystemConfig();
    // Computed once, so all visitors of the visit start from the same transform.
    const Matrix transform = S::SpawnTransform(config);
    // Traders answer through trading and a forced join through its dialogue,
    // not through the door's action.
    const bool answersAtDoor = m_type != kVisitTypeTrader && m_type != kVisitTypeForceDwellerJoin;
    for (const NameString& templateName : m_templatesToSpawn)
    {
        Entity* created = GetEntityManager().CreateEntityInGame(templateName.c_str(), nullptr, transform, 0);
        // The group is checked before the conversion to a game entity. A template that fails here
        // does not stop the remaining ones.
        if (created == nullptr || !created->IsInGroups(DRAVON_GROUP_GAMEENTITY))
            continue;
        DravonGameEntity* visitor = DravonGameEntity::From(created);
        if (visitor == nullptr)
            continue;
        // The tags go on before the scene and the spawn event get the visitor, so that handlers
        // can already read them. Leave removes only visitors that carry the guest tag.
        visitor->AddTag(NameString(S::kVisitorTag));
        visitor->AddTag(NameString(S::kGuestTag));
        for (const NameString& tag : m_tagsForSawnedEntities)
            visitor->AddTag(tag);
        if (m_postponed)
            visitor->AddTag(NameString(S::kPostponedVisitTag));
        if (DravonScene* scene = GetRunningDravonScene())
            scene->AddEntity(visitor);
        visitor->SendGameEvent(DRAVON_EVENT_ONSPAWNEDONSCENE, nullptr, true);
        // Both conditions must hold: a trader's visitor gets no action even if it is an item, and
        // neither does a visitor outside the item group.
        if (answersAtDoor && created->IsInGroups(DRAVON_GROUP_ITEM))
        {
            if (DravonItemEntity* item = DravonItemEntity::From(created))
                item->AddAction(kVisitActionClass, Vector(0.0f, 0.0f, 0.0f, 0.0f));
        }
        // The safe pointer reads as null once the entity is gone, which is how Update notices that
        // the visitors have left.
        m_spawnedVisitors.Add(SafePointer<DravonGameEntity>(visitor));
        for (const NameString& speechTag : m_speechTagsForSawnedEntities)
            visitor->SendGameEvent(DRAVON_EVENT_ADDSPEECHTAG, S::SpeechPayload(speechTag), true);
        // Every speech tag is sent as an event of its own, while the variant is a single name and
        // is sent only when set.
        if (!m_speechVariantForSawnedEntities.IsEmpty())
            visitor->SendGameEvent(DRAVON_EVENT_SETSPEECHVARIANT,
                                   S::SpeechPayload(m_speechVariantForSawnedEntities), true);
        if (config.m_debugMode)
        {
            for (const SafePointer<BehaviourTreeEntity>& tree : visitor->GetBehaviourTreeEntities())
            {
                if (BehaviourTreeEntity* own = tree.Get())
                    own->SetOption(S::kDebugTreeOption);
            }
        }
    }
}
