/*
 * Runs the behaviour trees of a game entity and keeps the blackboard values those trees work with.
 * StartAI fills m_treeEntities from the template and its archetype chain; StepAI, PauseAI and
 * ResumeAI walk that list, and StopAI empties it together with the blackboard. The list holds weak
 * pointers, so each walk skips entries whose entity is gone. Preserved values live outside the
 * blackboard and are written back by StartAI, which is how they outlast StopAI. Shooters,
 * remembered enemies and request state are reached through typed accessors, and a null answer ends
 * the operation.
 */
#include "game/entities/DravonGameEntity.h"

#include "ai/trees/BehaviourTreeEntity.h"
#include "app/game/Game.h"
#include "core/log/GameConsole.h"
#include "core/math/Matrix.h"
#include "core/random/Rand.h"
#include "game/characters/DravonConversationRequests.h"
#include "game/characters/DravonDwellerControllerComponent.h"
#include "game/characters/DravonPsycheInfo.h"
#include "game/characters/DravonSightTarget.h"
#include "game/config/DravonArchetypesConfig.h"
#include "game/entities/DravonArchetypeWalk.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEntityTemplate.h"
#include "game/entities/DravonGatherSpawnPointsRequest.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/movement/DravonCarryItemRequest.h"
#include "game/movement/DravonStopPositionQuery.h"
#include "game/shelter/DravonLocationStateInfo.h"
#include "game/shelter/DravonScene.h"
#include "scene/EntityManager.h"

#include <cstdio>
#include <cstring>

namespace
{
// The child whose template the entity's trees run in.
constexpr const char* kBehaviourTreeChildName = "~BTree";
// The value SetOption gives a tree entity of an entity with "DebugBTTree".
constexpr u8 kTreeDebugOption = 1;
// How many cheer conversation tags there are ("<psyche tag>_00" ...).
constexpr u32 kCheerTagCount = 10;
const char* const kGuestTreeTag = "Guest";
const char* const kDwellerControllerClassName = "DravonDwellerControllerComponent";

BehaviourTreeEntity* AsBehaviourTreeEntity(Entity* entity)
{
    // The class is checked before the cast, so a child that has the right name but another class
    // counts as no child at all.
    if (entity == nullptr || !entity->GetRTTIClass()->IsKindOf(BehaviourTreeEntity::GetStaticRTTIClass()))
        return nullptr;
    return static_cast<BehaviourTreeEntity*>(entity);
}

// A new tree entity of `model`'s template, created in the game as a child of
// `owner`, running `treeName`. Null when the entity manager refuses.
BehaviourTreeEntity* CreateTreeEntity(const BehaviourTreeEntity& model, DravonGameEntity& owner,
                                      const NameString& treeName, bool debug)
{
    Entity* created = GetEntityManager()._CreateEntityInGame(model.GetTemplate(), &owner, Matrix::ONE, 0,
                                                             SafePointer<Player>());
    BehaviourTreeEntity* treeEntity = AsBehaviourTreeEntity(created);
    if (treeEntity == nullptr)
        return nullptr;
    treeEntity->SetTree(treeName.c_str());
    if (debug)
        treeEntity->SetOption(kTreeDebugOption);
    return treeEntity;
}

// Ignores case, so an archetype's "sleep" counts as listed when the template names "Sleep".
bool ListsTreeNameNoCase(const DynarraySafe<NameString>& names, const NameString& name)
{
    for (const NameString& present : names)
    {
        if (present.EqualsNoCase(name))
            return true;
    }
    return false;
}

// Whether the dweller controller lists `treeName` among the trees a guest
// runs (a component of another kind under the controller's name lists
// none).
bool ControllerListsGuestTree(const DravonComponent& controller, const char* treeName)
{
    const auto* dwellerController = dynamic_cast<const DravonDwellerControllerComponent*>(&controller);
    return dwellerController != nullptr && dwellerController->IsGuestTree(treeName);
}
} // namespace

// ---- Trees ----

void DravonGameEntity::StartAI()
{
    // One live tree entity means the AI already runs: a second call then changes nothing and sends
    // no event, where going on would create the additional trees twice. An entity without trees
    // does not return here, so each call runs in full.
    for (const SafePointer<BehaviourTreeEntity>& treeEntity : m_treeEntities)
    {
        if (treeEntity.Get() != nullptr)
            return;
    }
    // Only gone entries are left: they stand for nothing.
    m_treeEntities.Clear();

    // The blackboard is prepared before any tree is set, so the trees find the preserved values
    // from their first update.
    m_blackboard.SetBool(kBlackboardWasNPCRequest, false);
    for (const DravonPreservedAIValueEntry& preserved : m_preservedAIValues)
    {
        // A preserved name already in use for another kind of variable gives null; that value is
        // skipped and the rest are still restored.
        if (DravonBlackboardText* text = GetTextVariable(m_blackboard, preserved.m_name.c_str()))
            text->Set(preserved.m_value.c_str());
    }

    const DravonGameEntityTemplate* gameTemplate = GetGameTemplate();
    BehaviourTreeEntity* treeChild = AsBehaviourTreeEntity(GetChildByName(kBehaviourTreeChildName));
    // An empty main tree name skips the template's additional trees too. Archetype trees are added
    // below regardless, since they need only the child as a model.
    if (gameTemplate != nullptr && treeChild != nullptr && !gameTemplate->GetBehaviourTreeName().IsEmpty())
    {
        treeChild->SetTree(gameTemplate->GetBehaviourTreeName().c_str());
        if (m_debugBTTree)
            treeChild->SetOption(kTreeDebugOption);
        // The child runs the main tree itself and is listed first, so StepAI updates it before the
        // trees created from it.
        m_treeEntities.Add(SafePointer<BehaviourTreeEntity>(treeChild));
        for (const NameString& treeName : gameTemplate->GetAdditionalBehaviourTreeNames())
        {
            if (BehaviourTreeEntity* created = CreateTreeEntity(*treeChild, *this, treeName, m_debugBTTree))
                m_treeEntities.Add(SafePointer<BehaviourTreeEntity>(created));
        }
    }
    if (gameTemplate != nullptr && !gameTemplate->GetArchetypeName().IsEmpty())
        AddArchetypeTrees(gameTemplate->GetArchetypeName());

    // Sent once the list is complete, so a listener already finds the trees in it. It goes out
    // even when no tree was added.
    SendGameEvent(DRAVON_EVENT_ONSTARTAI, nullptr, true);
}

// Each archetype of the chain adds the trees it names that the template
// does not already list among its additional trees.
void DravonGameEntity::AddArchetypeTrees(const NameString& name)
{
    const BehaviourTreeEntity* treeChild = AsBehaviourTreeEntity(GetChildByName(kBehaviourTreeChildName));
    if (treeChild == nullptr)
        return;
    const DravonGameEntityTemplate* gameTemplate = GetGameTemplate();
    // The walk visits the named archetype first and then its parents, each archetype once, so a
    // cycle of parents ends.
    WalkArchetypeChain(GetDravonArchetypesConfig(), name,
                       [&](DravonArchetypeData& archetype)
                       {
                           for (const NameString& treeName : archetype.m_additionalBehaviourTreeNames)
                           {
                               // Only the template's additional names are compared. With "Sleep"
                               // in the template and "sleep" and "Eat" in an archetype, just "Eat"
                               // is created here; a tree named by two archetypes of the chain is
                               // created for each.
                               if (gameTemplate != nullptr &&
                                   ListsTreeNameNoCase(gameTemplate->GetAdditionalBehaviourTreeNames(), treeName))
                                   continue;
                               if (BehaviourTreeEntity* created =
                                       CreateTreeEntity(*treeChild, *this, treeName, m_debugBTTree))
                                   m_treeEntities.Add(SafePointer<BehaviourTreeEntity>(created));
                           }
                       });
}

void DravonGameEntity::StopAI()
{
    // Goes out before anything is torn down, so listeners can still read the blackboard and reach
    // the trees.
    SendGameEvent(DRAVON_EVENT_ONSTOPAI, nullptr, true);

    // The list is taken first: releasing a tree entity runs entity code that
    // must not see a half-walked list.
    DynarraySafe<SafePointer<BehaviourTreeEntity>> treeEntities(std::move(m_treeEntities));
    // A moved-from list is not bound to be empty, so it is emptied explicitly.
    m_treeEntities.Clear();
    for (const SafePointer<BehaviourTreeEntity>& pointer : treeEntities)
    {
        BehaviourTreeEntity* treeEntity = pointer.Get();
        if (treeEntity == nullptr)
            continue;
        treeEntity->StopTree();
        // The "~BTree" child was found by StartAI, not created by it. It is stopped but kept,
        // because the next StartAI needs it both to run the main tree and as the model for the
        // others.
        if (std::strcmp(treeEntity->GetName().c_str(), kBehaviourTreeChildName) != 0)
            treeEntity->DeleteMe();
    }

    // Must come before the blackboard is cleared: the sight targets are stored there, and without
    // them the seen entities would keep this one as an observer.
    if (DravonSightTargets* sightTargets = GetSightTargetsVariable(m_blackboard))
    {
        for (DravonSightTarget& target : sightTargets->targets)
        {
            if (!target.trulySeen)
                continue;
            // The flag drops before the call, so code reached from RemoveObserver finds this
            // sighting already ended.
            target.trulySeen = false;
            if (DravonGameEntity* seen = target.entity.Get())
                seen->RemoveObserver(this);
        }
    }

    // Pointers obtained from the accessors are dead from here on. Values set with
    // SetAIBlackboardValue are lost; those in m_preservedAIValues return with the next StartAI.
    m_blackboard.Clear();
}

// Meant for an entity whose AI has started: StartAI takes any live entry for a running AI, so a
// tree added to an empty list makes a later StartAI return at once. The name is not checked
// against the running trees, so adding it twice runs it twice.
bool DravonGameEntity::AddTreeFromBehaviourTreeChild(const NameString& treeName)
{
    const BehaviourTreeEntity* treeChild = AsBehaviourTreeEntity(GetChildByName(kBehaviourTreeChildName));
    if (treeChild == nullptr)
        return false;
    BehaviourTreeEntity* treeEntity = CreateTreeEntity(*treeChild, *this, treeName, false);
    if (treeEntity == nullptr)
        return false;
    m_treeEntities.Add(SafePointer<BehaviourTreeEntity>(treeEntity));
    return true;
}

// The entries stay listed, so StartAI still sees a running AI while it is paused; ResumeAI is the
// way back.
void DravonGameEntity::PauseAI()
{
    for (const SafePointer<BehaviourTreeEntity>& pointer : m_treeEntities)
    {
        if (BehaviourTreeEntity* treeEntity = pointer.Get())
            treeEntity->PauseTree();
    }
}

void DravonGameEntity::ResumeAI()
{
    const bool scavenge = GetDravonGameDelegate().IsScavenge();
    // In scavenge, or without a controller component, the pointer is null and every live tree
    // resumes, whatever the guest tag says.
    const DravonComponent* controller =
        scavenge ? nullptr : FindComponentByClassName(NameString(kDwellerControllerClassName), true);
    // Compared below with the controller's answer for each tree. A guest tree (true) on a dweller
    // without the tag (false) differs and stays as it is; on a guest both are true and it resumes.
    const bool guest = HasTag(kGuestTreeTag);
    for (const SafePointer<BehaviourTreeEntity>& pointer : m_treeEntities)
    {
        BehaviourTreeEntity* treeEntity = pointer.Get();
        if (treeEntity == nullptr)
            continue;
        // Under a controller a guest runs only the guest trees, anyone else
        // only the others.
        if (controller != nullptr &&
            ControllerListsGuestTree(*controller, treeEntity->GetTreeName()) != guest)
            continue;
        treeEntity->ResumeTree();
    }
}

void DravonGameEntity::StepAI()
{
    const DravonGameEntityTemplate* gameTemplate = GetGameTemplate();
    // Without a template the interval is 0, which turns the throttle off and updates the trees on
    // each call.
    const float interval = gameTemplate != nullptr ? gameTemplate->GetMinAITickTimeInterval() : 0.0f;
    const Time now = GetGame().GetGameplayTimer().GetGameTime();
    if (interval > 0.0f)
    {
        // With an interval of 0.5 and a last step at 10.0, a call at 10.3 gives 0.3 and returns,
        // while one at 10.6 steps. A clock set back to 2.0 gives -8.0 and steps as well.
        const float elapsed = Time::ToSeconds(now - m_lastAIStep);
        // A clock set back (a new game) counts as the interval passed, so
        // the trees do not wait for the old time to come round again.
        if (elapsed >= 0.0f && elapsed < interval)
            return;
    }
    // Stores the actual time, not the time the step was due: after a step at 10.6 the next comes
    // at 11.1 or later, so delays are not caught up.
    m_lastAIStep = now;
    for (const SafePointer<BehaviourTreeEntity>& pointer : m_treeEntities)
    {
        if (BehaviourTreeEntity* treeEntity = pointer.Get())
            treeEntity->UpdateTree();
    }
}

// Unlike StopAI this keeps the tree entities listed and the blackboard filled, so the carried item
// can still be read after the trees have stopped.
void DravonGameEntity::StopTreesAndDropCarriedItem()
{
    for (const SafePointer<BehaviourTreeEntity>& pointer : m_treeEntities)
    {
        if (BehaviourTreeEntity* treeEntity = pointer.Get())
            treeEntity->StopTree();
    }
    // The variable is created on first use, so an entity that never carried anything gets an empty
    // record here; the null item is what tells that there is nothing to drop.
    const DravonCarriedItem* carried = GetCarriedItemVariable(m_blackboard);
    if (carried == nullptr || carried->item == nullptr)
        return;
    // The drop is only requested by event; this method does not change the CarriedItem record
    // itself.
    DravonCarryItemRequest drop;
    drop.value = 1;
    SendGameEvent(DRAVON_EVENT_CARRYITEM, &drop, true);
}

// ---- Blackboard values ----

const char* DravonGameEntity::GetAIBlackboardValue(const char* name)
{
    // Reading has a side effect: a name not yet on the blackboard is created as an empty text. The
    // empty string is also the answer for a variable of another kind, so callers cannot tell the
    // two apart.
    const DravonBlackboardText* text = GetTextVariable(m_blackboard, name);
    return text != nullptr ? text->Get() : "";
}

void DravonGameEntity::SetAIBlackboardValue(const char* name, const char* value)
{
    // A variable of another kind keeps its value and the new text is dropped. The value lasts
    // until StopAI; use SetPreservedAIValue for one that must survive it.
    if (DravonBlackboardText* text = GetTextVariable(m_blackboard, name))
        text->Set(value);
}

void DravonGameEntity::SetItemTreeToRun(const NameString& treeName, const NameString& templateName,
                                        DravonGameEntity* item)
{
    // One record is held, so a new request replaces the previous one. Nothing is started here.
    DravonItemTree* itemTree = GetItemTreeVariable(m_blackboard);
    if (itemTree == nullptr)
        return;
    itemTree->treeName = treeName;
    itemTree->templateName = templateName;
    itemTree->item = item;
}

void DravonGameEntity::ResetNPCRequestState()
{
    // Only a finished request is reset. One that is in progress with finished still 0 is left
    // alone, so calling this early does not cancel it.
    DravonNPCRequestState* state = GetNPCRequestStateVariable(m_blackboard);
    if (state == nullptr || state->finished == 0)
        return;
    state->inProgress = 0;
    state->finished = 0;
}

// ---- AI constants and preserved values ----

NameString DravonGameEntity::GetAIConstant(const NameString& name) const
{
    // The first entry of that name on the entity decides. Its own non-empty value wins; an empty
    // one falls back to the template. With "Speed" empty here and "3" in the template the answer
    // is "3"; with "5" here it is "5". A name the entity does not list gives the empty name even
    // if the template has it, so the lists must be synchronised first.
    for (const DravonAIConstantEntry& constant : m_aiConstants)
    {
        if (!(constant.m_name == name))
            continue;
        if (!constant.m_value.IsEmpty())
            return constant.m_value;
        if (const DravonGameEntityTemplate* gameTemplate = GetGameTemplate())
        {
            for (const DravonAIConstantEntry& templateConstant : gameTemplate->GetAIConstants())
            {
                if (templateConstant.m_name == name)
                    return templateConstant.m_value;
            }
        }
        return NameString();
    }
    return NameString();
}

// Makes the entity list the same names as the template while keeping the values of names that
// stay. Entity A=1, B=2 against template B, C first gains an empty C, then loses A, leaving C
// (empty) and B=2; the order may change.
void DravonGameEntity::SyncAIConstants(const DynarraySafe<DravonAIConstantEntry>& templateConstants)
{
    const auto findIn = [](const DynarraySafe<DravonAIConstantEntry>& list, const NameString& name)
    {
        for (const DravonAIConstantEntry& entry : list)
        {
            if (entry.m_name == name)
                return true;
        }
        return false;
    };
    for (const DravonAIConstantEntry& templateConstant : templateConstants)
    {
        if (findIn(m_aiConstants, templateConstant.m_name))
            continue;
        DravonAIConstantEntry added;
        // The value stays empty on purpose of the lookup: GetAIConstant then answers with the
        // template's current value.
        added.m_name = templateConstant.m_name;
        m_aiConstants.Add(added);
    }
    // Runs backwards because a removal moves the last entry into the gap: that entry has already
    // been checked, so none is skipped.
    for (i32 i = m_aiConstants.Size() - 1; i >= 0; --i)
    {
        if (!findIn(templateConstants, m_aiConstants[i].m_name))
            m_aiConstants.RemoveAtSwappingLast(i);
    }
}

void DravonGameEntity::SyncAIConstantsWithTemplate()
{
    // Without a template the constants stay as they are; they are not treated as having an empty
    // template list.
    if (const DravonGameEntityTemplate* gameTemplate = GetGameTemplate())
        SyncAIConstants(gameTemplate->GetAIConstants());
}

void DravonGameEntity::SetPreservedAIValue(const NameString& name, const NameString& value)
{
    // Replacing the value in place keeps one entry per name, which RemovePreservedAIValue relies
    // on when it stops at the first match. The blackboard is not touched: the value reaches it at
    // the next StartAI that runs in full.
    for (DravonPreservedAIValueEntry& preserved : m_preservedAIValues)
    {
        if (preserved.m_name == name)
        {
            preserved.m_value = value;
            return;
        }
    }
    DravonPreservedAIValueEntry added;
    added.m_name = name;
    added.m_value = value;
    m_preservedAIValues.Add(added);
}

void DravonGameEntity::RemovePreservedAIValue(const NameString& name)
{
    for (i32 i = 0; i < m_preservedAIValues.Size(); ++i)
    {
        if (m_preservedAIValues[i].m_name == name)
        {
            // The order of the entries does not matter, so the last one may fill the gap. A text
            // already on the blackboard stays there until StopAI.
            m_preservedAIValues.RemoveAtSwappingLast(i);
            return;
        }
    }
}

// ---- Shooters and remembered enemies ----

void DravonGameEntity::AddShooter(DravonGameEntity* shooter)
{
    DravonShooters* shooters = GetShootersVariable(m_blackboard);
    if (shooters == nullptr)
        return;
    // Each shot gets its own entry with its own age, so one shooter can be listed several times.
    DravonShooterEntry entry;
    entry.shooter = shooter;
    shooters->entries.Add(entry);
    // Sent after the entry is added, so a listener that reads the shooters finds this one among
    // them.
    SendGameEvent(DRAVON_EVENT_ONBEINGSHOT, shooter, true);
}

void DravonGameEntity::AgeShooters()
{
    // A new entry has age 0, is 1 after the first pass and is removed in the second, so it is seen
    // through one full pass.
    DravonShooters* shooters = GetShootersVariable(m_blackboard);
    if (shooters == nullptr)
        return;
    DynarraySafe<DravonShooterEntry>& entries = shooters->entries;
    i32 i = 0;
    while (i < entries.Size())
    {
        // With ages 1 and 0, the first becomes 2 and is removed; the second moves to index 0,
        // which is not advanced, and becomes 1 in the same pass.
        entries[i].age += 1;
        // The last entry moves into the place and is aged in this pass too.
        if (entries[i].age >= 2)
            entries.RemoveAtSwappingLast(i);
        else
            ++i;
    }
}

void DravonGameEntity::RememberEntityInBlackboard(DravonGameEntity* entity, const NameString& rememberedAs)
{
    // Checked before the events go out, so nothing is asked when there is no place to store the
    // answer.
    if (entity == nullptr || GetRememberedEnemiesVariable(m_blackboard) == nullptr)
        return;
    // This entity is asked for the link index, while the remembered one is asked for its stop
    // position. Without an answer the index stays -1.
    i32 linkIndex = -1;
    SendGameEvent(DRAVON_EVENT_GETCURRENTLINKINDEX, &linkIndex, false);
    DravonStopPositionQuery stop;
    // Filled in beforehand, so an entity that does not answer the event is remembered at its
    // current position.
    stop.position = entity->GetGlobalPosition();
    stop.linkIndex = linkIndex;
    entity->SendGameEvent(DRAVON_EVENT_GETPOTENTIALSTOPPOSITION, &stop, false);

    // Asked again: a listener may have changed the blackboard meanwhile.
    DravonRememberedEntities* remembered = GetRememberedEnemiesVariable(m_blackboard);
    if (remembered == nullptr)
        return;
    for (DravonRememberedEntity& record : remembered->entries)
    {
        // An empty name matches any record of the entity. With one record as "Boss", a call
        // without a name moves that record, while a call with "Thief" adds a second one.
        if (record.entity.Get() == entity && (rememberedAs.IsEmpty() || record.rememberedAs == rememberedAs))
        {
            record.position = stop.position;
            return;
        }
    }
    DravonRememberedEntity record;
    record.entity = entity;
    record.position = stop.position;
    record.linkIndex = linkIndex;
    record.rememberedAs = rememberedAs;
    remembered->entries.Add(record);
    GameConsole::PrintMessage(0, kChannelGeneral, "Remembering enemy with name: %s as: %s at: %f %f %f",
                              entity->GetName().c_str(), rememberedAs.c_str(),
                              static_cast<double>(stop.position.x), static_cast<double>(stop.position.y),
                              static_cast<double>(stop.position.z));
}

// ---- Conversation and spawning ----

void DravonGameEntity::StartCheerConversation(DravonGameEntity* listener)
{
    if (listener == nullptr)
        return;
    DravonPsycheInfo psyche;
    // Listeners on this entity fill in the psyche tag, which must be known before the conversation
    // tags are built.
    SendGameEvent(DRAVON_EVENT_GETPSYCHEINFO, &psyche, false);

    DravonBeginConversationRequest begin;
    DravonConversationInvitee participant;
    participant.entity = listener;
    begin.otherParticipants.Add(participant);
    begin.looped = true;
    for (u32 number = 0; number < kCheerTagCount; ++number)
    {
        char tag[160];
        // A psyche tag "Happy" gives "Happy_00" to "Happy_09". Text beyond 159 characters is cut
        // off, number included.
        std::snprintf(tag, sizeof(tag), "%s_%02u", psyche.psycheTag.c_str(), number);
        begin.conversationTags.Add(NameString(tag));
    }
    SendGameEvent(DRAVON_EVENT_BEGINCONVERSATION, &begin, true);

    // Sent after this entity has begun the conversation, so the listener accepts one that has
    // already been requested.
    DravonConversationAcceptRequest accept;
    accept.initiator = this;
    listener->SendGameEvent(DRAVON_EVENT_ACCEPTCONVERSATION, &accept, true);
}

Entity* DravonGameEntity::PlaceAtSpawnPoint()
{
    // Returns the spawn point used, or null with the entity left where it was.
    DravonScene* scene = GetRunningDravonScene();
    if (scene == nullptr)
        return nullptr;
    DynarraySafe<SafePointer<Entity>> spawnPoints;
    DravonGatherSpawnPointsRequest request;
    // The location's spawn entry of this character names its group; without
    // one only a spawn point reserved for the name takes it.
    DravonLocationStateInfo* location = scene->GetLocationState();
    const DravonCharacterSpawnEntry* entry = location != nullptr ? location->FindCharacterSpawn(GetName()) : nullptr;
    if (entry != nullptr)
    {
        request.firstName = entry->m_spawnerGroupName;
        request.secondName = entry->m_characterEntityName;
    }
    else
    {
        request.secondName = GetName();
    }
    // Points at a local list that the spawn points' listeners fill during the loop below, so the
    // request must not be kept beyond this call.
    request.spawnPoints = &spawnPoints;
    // A copy: a spawn point's component may change the scene's list.
    DynarraySafe<SafePointer<Entity>> sceneSpawnPoints;
    sceneSpawnPoints.Assign(scene->GetSpawnPoints());
    for (const SafePointer<Entity>& spawnPoint : sceneSpawnPoints)
    {
        if (DravonGameEntity* spawnEntity = From(spawnPoint.Get()))
            spawnEntity->SendGameEvent(DRAVON_EVENT_GATHERSPAWNPOINTS, &request, true);
    }
    if (spawnPoints.Size() == 0)
    {
        GameConsole::PrintWarningMessage(kChannelGeneral, "Entity has no associated spawn points");
        return nullptr;
    }
    // The list is not empty here, which keeps the modulo from dividing by zero. If the chosen
    // spawn point is gone, no other is tried.
    Entity* chosen = spawnPoints[Rand() % spawnPoints.Size()].Get();
    if (chosen == nullptr)
        return nullptr;
    SetGlobalPosition(chosen->GetGlobalPosition());
    SetGlobalRotation(chosen->GetGlobalRotation());
    return chosen;
}
