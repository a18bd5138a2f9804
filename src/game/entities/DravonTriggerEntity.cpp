/*
 * Turns entities entering and leaving a trigger into counters on a receiver's blackboard, tags on
 * the receiver and its mesh, and ambient tags of the sound player. The delegate passes the
 * engine's notices to HandleEnter and HandleExit, which keep one presence record per receiver in
 * m_presence. UpdatePresence later takes back the enter and leave pulses and drops finished
 * records. Tag hooks may destroy the trigger, the entity or the receiver, so the handlers hold
 * safe pointers and test them again after the hooks.
 */
#include "game/entities/DravonTriggerEntity.h"

#include "effects/sfx/SFXEntity.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/entities/DravonTriggerTemplates.h"
#include "game/story/ambience/DravonSoundGroupPlayer.h"
#include "reflection/TemplateTypeTable.h"
#include "scene/EntityManager.h"
#include "scene/MeshEntity.h"

#include <new>

static const RTTIRegistration<DravonTriggerEntity> s_triggerEntityRegistration;
static const RTTIRegistration<DravonTriggerGameplayDelegate> s_triggerGameplayDelegateRegistration;

namespace
{
// Built on the first call, not during static initialisation, whose order across source files is
// unspecified.
const NameString& GuestTag()
{
    static const NameString tag("Guest");
    return tag;
}

const NameString& PrewarmTag()
{
    static const NameString tag("ArdenhallDLC");
    return tag;
}

// The ambient condition tags a dweller inside a gameplay trigger switches.
bool IsAmbientConditionTag(const NameString& tag)
{
    static const NameString exterior("exterior");
    static const NameString ambientAlternative("ambientalt");
    return tag.EqualsNoCase(exterior) || tag.EqualsNoCase(ambientAlternative);
}

// The game entity `entity` is, judged by its template kind as the game
// tells entity classes apart; null when it is none.
DravonGameEntity* AsGameEntity(Entity* entity)
{
    if (entity == nullptr || !entity->IsKindOf(DRAVON_TEMPLATE_GAMEENTITY))
        return nullptr;
    return DravonGameEntity::From(entity);
}

// Adds `delta` to the integer variable `name` of the receiver's blackboard:
// nothing for an empty name or a receiver that is gone. A variable of
// another type is reported by the blackboard and keeps its value.
void StepCounter(DravonGameEntity* receiver, const NameString& name, i32 delta)
{
    if (receiver == nullptr || name.IsEmpty())
        return;
    AIBlackboard& blackboard = receiver->GetAIBlackboard();
    // Adding instead of assigning lets several triggers share one variable: two enter pulses make
    // 2, and taking one back leaves 1.
    blackboard.SetInt(name.c_str(), blackboard.GetInt(name.c_str()) + delta);
}
} // namespace

void DravonTriggerGameplayDelegate::OnTriggerEnter(Entity* entity)
{
    m_trigger->HandleEnter(entity);
}

void DravonTriggerGameplayDelegate::OnTriggerExit(Entity* entity)
{
    m_trigger->HandleExit(entity);
}

void DravonTriggerGameplayDelegate::OnTriggerCleared()
{
    // Taken first: the exits change the records' states and may destroy
    // receivers.
    DynarraySafe<SafePointer<DravonGameEntity>> receivers;
    for (const DravonTriggerPresence& record : m_trigger->GetPresence())
        receivers.Add(record.receiver);
    SafePointer<Entity> trigger(m_trigger);
    for (const SafePointer<DravonGameEntity>& receiver : receivers)
    {
        // An earlier exit may have destroyed the trigger, so it is tested before m_trigger is used
        // again.
        if (trigger.IsNull())
            return;
        if (DravonGameEntity* live = receiver.Get())
            m_trigger->HandleExit(live);
    }
}

void DravonTriggerEntity::RegisterRTTI(RTTIClassBuilder<DravonTriggerEntity>& builder)
{
    using T = DravonTriggerEntity;
    builder.Add("EventOnEnter", &T::m_eventOnEnter);
    builder.Add("OnEnterMessage", &T::m_onEnterMessage);
    builder.Add("OnLeaveMessage", &T::m_onLeaveMessage);
    builder.Add("OnStayMessage", &T::m_onStayMessage);
    builder.Add("OverrideReceiverName", &T::m_overrideReceiverName);
    builder.Add("AnimationTags", &T::m_animationTags);
    builder.Add("Tags", &T::m_tags);
}

DravonTriggerEntity::DravonTriggerEntity()
{
    SetGameplayDelegate(new (std::nothrow) DravonTriggerGameplayDelegate(this), true);
}

DravonTriggerEntity::~DravonTriggerEntity() = default;

DravonTriggerEntity* DravonTriggerEntity::From(Entity* entity)
{
    if (entity == nullptr || !entity->GetRTTIClass()->IsKindOf(GetStaticRTTIClass()))
        return nullptr;
    return static_cast<DravonTriggerEntity*>(entity);
}

const DravonTriggerTemplate* DravonTriggerEntity::GetTriggerTemplate() const
{
    return DravonTriggerTemplate::Of(GetTemplate());
}

DravonGameEntity* DravonTriggerEntity::FindOverrideReceiver() const
{
    if (m_overrideReceiverName.IsEmpty())
        return nullptr;
    return AsGameEntity(GetEntityManager().FindEntityByName(m_overrideReceiverName.c_str()));
}

DravonGameEntity* DravonTriggerEntity::GetReceiver(Entity* entity) const
{
    // An override name that finds no game entity falls back to the entity itself.
    if (DravonGameEntity* overrideReceiver = FindOverrideReceiver())
        return overrideReceiver;
    return AsGameEntity(entity);
}

void DravonTriggerEntity::HandleEnter(Entity* entity)
{
    // The hooks below may destroy the trigger or the entity.
    SafePointer<Entity> self(this);
    SafePointer<Entity> entering(entity);
    if (DravonGameEntity* gameEntity = AsGameEntity(entity))
    {
        SafePointer<DravonGameEntity> receiver(GetReceiver(gameEntity));
        // Not null, as gameEntity already passed the same test, so records whose receiver is gone
        // cannot match. The raw pointer is used only before the tag hooks run.
        DravonGameEntity* r = receiver.Get();
        // The enter pulse is raised when the record becomes entered: a record
        // already entered this step (a second entity for the same receiver)
        // is not pulsed twice, so that the next update takes the pulse back
        // whole.
        bool found = false;
        bool becameEntered = false;
        for (DravonTriggerPresence& record : m_presence)
        {
            if (record.receiver.Get() != r)
                continue;
            found = true;
            // The receiver came back before the update that would have taken the leave pulse back.
            // Once the state changes, UpdatePresence no longer sees that pulse, so it is taken
            // back here.
            if (record.state == kTriggerPresenceLeft)
                StepCounter(r, m_onLeaveMessage, -1);
            if (record.state != kTriggerPresenceEntered)
                becameEntered = true;
            record.state = kTriggerPresenceEntered;
        }
        if (!found)
        {
            DravonTriggerPresence record;
            record.receiver = r;
            m_presence.Add(record);
            becameEntered = true;
        }
        if (becameEntered)
            StepCounter(r, m_onEnterMessage, 1);
        StepCounter(r, m_onStayMessage, 1);

        ApplyReceiverTags(receiver, true);
        // The ambient switch follows the entity that entered, not the override receiver; it or the
        // trigger may have gone during the tag hooks.
        if (DravonGameEntity* live = AsGameEntity(entering.Get()); live != nullptr && !self.IsNull())
            SwitchAmbientTags(*live, true);
        if (!self.IsNull())
            ApplyMeshTags(receiver, true);
    }
    // Outside the game entity branch, so an entering child part that is no game entity can still
    // notify one above it.
    if (!self.IsNull() && m_eventOnEnter)
        TellEnteringGameEntity(entering.Get());
}

void DravonTriggerEntity::HandleExit(Entity* entity)
{
    DravonGameEntity* gameEntity = AsGameEntity(entity);
    if (gameEntity == nullptr)
        return;
    SafePointer<Entity> self(this);
    SafePointer<DravonGameEntity> leaving(gameEntity);
    SafePointer<DravonGameEntity> receiver(GetReceiver(gameEntity));
    DravonGameEntity* r = receiver.Get();
    for (DravonTriggerPresence& record : m_presence)
    {
        // As with entering: a record that has left already is not pulsed
        // again.
        if (record.receiver.Get() != r || record.state == kTriggerPresenceLeft)
            continue;
        // Entering and leaving between two updates: the enter pulse goes at once, and only the
        // leave pulse is left for UpdatePresence.
        if (record.state == kTriggerPresenceEntered)
            StepCounter(r, m_onEnterMessage, -1);
        StepCounter(r, m_onStayMessage, -1);
        StepCounter(r, m_onLeaveMessage, 1);
        record.state = kTriggerPresenceLeft;
    }
    ApplyReceiverTags(receiver, false);
    if (DravonGameEntity* live = leaving.Get(); live != nullptr && !self.IsNull())
        SwitchAmbientTags(*live, false);
    if (!self.IsNull())
        ApplyMeshTags(receiver, false);
}

void DravonTriggerEntity::ApplyReceiverTags(const SafePointer<DravonGameEntity>& receiver, bool entering)
{
    SafePointer<Entity> self(this);
    // Copied: a tag hook may change the lists or destroy the trigger.
    DynarraySafe<NameString> tags;
    tags.Assign(m_tags);
    if (const DravonTriggerTemplate* triggerTemplate = GetTriggerTemplate())
    {
        // A tag in both lists stays twice in the copy, so one pass adds or removes it twice.
        for (const NameString& tag : triggerTemplate->GetTags())
            tags.Add(tag);
    }
    for (const NameString& tag : tags)
    {
        // Fetched anew for each tag, since the previous tag's hook may have destroyed the
        // receiver.
        DravonGameEntity* live = receiver.Get();
        if (live == nullptr || self.IsNull())
            return;
        if (entering)
            live->AddTag(tag);
        else
            live->RemoveTag(tag);
    }
}

void DravonTriggerEntity::ApplyMeshTags(const SafePointer<DravonGameEntity>& receiver, bool entering)
{
    DravonGameEntity* live = receiver.Get();
    // The mesh's own tag set: no animation-tag event is raised.
    MeshEntity* mesh = live != nullptr ? live->GetCollidableChild() : nullptr;
    if (mesh == nullptr)
        return;
    const DravonTriggerTemplate* triggerTemplate = GetTriggerTemplate();
    // The trigger's own tags, then the template's; the second entry is null for a trigger without
    // a trigger template.
    const DynarraySafe<NameString>* const lists[] = {
        &m_animationTags, triggerTemplate != nullptr ? &triggerTemplate->GetAnimationTags() : nullptr};
    for (const DynarraySafe<NameString>* list : lists)
    {
        if (list == nullptr)
            continue;
        // The lists are walked in place, unlike in ApplyReceiverTags; this holds only while the
        // mesh calls do not change them.
        for (const NameString& tag : *list)
        {
            if (entering)
                mesh->AddAnimationTag(tag);
            else
                mesh->RemoveAnimationTag(tag);
        }
    }
}

void DravonTriggerEntity::SwitchAmbientTags(DravonGameEntity& entity, bool entering)
{
    // Only dwellers who are not guests switch the ambience; other entities leave the sound player
    // alone.
    if (!entity.IsInGroups(DRAVON_GROUP_DWELLER) || entity.HasTag(GuestTag().c_str()))
        return;
    const DravonTriggerTemplate* triggerTemplate = GetTriggerTemplate();
    if (triggerTemplate == nullptr)
        return;
    DravonSoundGroupPlayer& player = GetDravonSoundGroupPlayer();
    // Reads the template's animation tags only; the trigger's own m_animationTags have no effect
    // on the ambience.
    for (const NameString& tag : triggerTemplate->GetAnimationTags())
    {
        if (!IsAmbientConditionTag(tag))
            continue;
        if (entering)
            player.AddAmbientTag(tag);
        else
            player.RemoveAmbientTag(tag);
    }
}

void DravonTriggerEntity::TellEnteringGameEntity(Entity* entity)
{
    // Starts at the entity itself and stops at the nearest game entity, so one further up is not
    // told. A null entity, such as one destroyed by the hooks, ends the loop at once.
    for (Entity* walk = entity; walk != nullptr; walk = walk->GetParent())
    {
        if (DravonGameEntity* gameEntity = AsGameEntity(walk))
        {
            gameEntity->OnEnterTrigger(this);
            return;
        }
    }
}

// A pulse lasts from the enter or exit until the next call. For one entity, with counters starting
// at 0: entering gives enter 1 and stay 1, the next call sets enter to 0, leaving gives stay 0 and
// leave 1, and the call after that sets leave to 0 and drops the record.
void DravonTriggerEntity::UpdatePresence()
{
    // Looked up by name once per call; when found, it takes the counter steps for every record.
    DravonGameEntity* overrideReceiver = FindOverrideReceiver();
    i32 index = 0;
    while (index < m_presence.Size())
    {
        DravonTriggerPresence& record = m_presence[index];
        DravonGameEntity* r = overrideReceiver != nullptr ? overrideReceiver : record.receiver.Get();
        // Tested before the case of a receiver that is gone, so a fresh record whose receiver has
        // died is dropped one call later.
        if (record.state == kTriggerPresenceEntered)
        {
            StepCounter(r, m_onEnterMessage, -1);
            record.state = kTriggerPresenceStaying;
            ++index;
        }
        else if (record.state == kTriggerPresenceLeft)
        {
            StepCounter(r, m_onLeaveMessage, -1);
            // The moved record is examined next, at the same place.
            m_presence.RemoveAtSwappingLast(index);
        }
        else if (record.receiver.IsNull())
        {
            // No exit can match a record whose receiver is gone: it would
            // stay for the rest of the trigger's life.
            m_presence.RemoveAtSwappingLast(index);
        }
        else
        {
            ++index;
        }
    }
}

void DravonTriggerEntity::AddTag(const NameString& tag)
{
    // Keeps AddTag from making duplicates; only m_tags is searched, not the template's tags.
    if (!HasTag(tag))
        m_tags.Add(tag);
}

void DravonTriggerEntity::RemoveTag(const NameString& tag)
{
    // Runs backwards so that RemoveAt does not move an unexamined tag past the index; every
    // duplicate goes.
    for (i32 i = m_tags.Size() - 1; i >= 0; --i)
    {
        if (m_tags[i] == tag)
            m_tags.RemoveAt(i);
    }
}

bool DravonTriggerEntity::HasTag(const NameString& tag) const
{
    for (const NameString& own : m_tags)
    {
        if (own == tag)
            return true;
    }
    return false;
}

void DravonTriggerEntity::PrewarmEffects()
{
    // Tests the trigger's own tags; the same name in the template's list does not count.
    if (!HasTag(PrewarmTag()))
        return;
    // Direct children only: an effect nested deeper is not advanced here.
    for (i32 i = 0; i < GetChildCount(); ++i)
    {
        Entity* child = GetChild(i);
        if (child == nullptr || !child->IsKindOf(ENTITY_SFX))
            continue;
        if (SFXEntity* effect = SFXEntity::From(child))
            effect->AdvanceTime(kPrewarmSeconds);
    }
}
