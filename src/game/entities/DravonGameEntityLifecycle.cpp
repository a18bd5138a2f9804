// A game entity's life: initialisation, the game step, death, focus, the day
// hooks and deinitialisation.
#include "app/game/Game.h"
#include "core/log/GameConsole.h"
#include "effects/sfx/SFXEntity.h"
#include "game/characters/DravonNonAttackableComponent.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/entities/DravonDeathRequest.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEntityGameplayDelegate.h"
#include "game/entities/DravonGameEntityTemplate.h"
#include "game/entities/DravonTriggerEntity.h"
#include "game/flow/DravonFoundGraffiti.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/DravonOutlineSetting.h"
#include "game/shelter/DravonScene.h"
#include "game/shelter/SkipTimeInfo.h"
#include "game/story/DravonDiary.h"
#include "scene/MeshEntity.h"
#include "scene/hooks/EntityGameHooks.h"
#include "scene/triggers/TriggerRecord.h"
#include "script/LuaWrapper.h"
#include "ui/UIElement.h"

#include <new>

namespace
{
// Outline indices of a character's meshes: focused, and not.
constexpr i32 kFocusedOutlineIndex = 1;
constexpr i32 kUnfocusedOutlineIndex = 3;

// Calls the method of the entity's script class; the script host reports a
// missing class or method and makes no call. The entity is the diary's
// current script entity meanwhile.
void CallScriptHook(DravonGameEntity& entity, const char* method, i32 argumentCount = 0)
{
    // The scope has to be a named local: it lasts until the function returns and so covers the
    // script call, where an unnamed temporary would already have ended.
    const DravonDiary::ScriptEntityScope scriptEntity(&entity);
    g_luaWrapper.CallObjectMethod(&entity, method, argumentCount, 0);
}

// Visits direct children only; meshes nested deeper are not reached. The child list is read live
// by index, so the visitor must not add or remove children.
template <class Visit> void ForEachMeshChild(const Entity& entity, Visit visit)
{
    for (i32 i = 0; i < entity.GetChildCount(); ++i)
    {
        if (MeshEntity* mesh = MeshEntity::From(entity.GetChild(i)))
            visit(*mesh);
    }
}
} // namespace

// ---- Initialisation ----

void DravonGameEntity::Init()
{
    DravonGameEntityTemplate* gameTemplate = GetGameTemplate();
    if (gameTemplate != nullptr)
        m_savableFlag = gameTemplate->IsSavable();

    // Tags are granted at the first initialisation only, so a tag taken away later in play is not
    // put back by a further Init.
    if (!m_initializedInThePast)
    {
        if (gameTemplate != nullptr)
        {
            for (const DravonTagEntry& entry : gameTemplate->GetAdditionalTags())
                m_tags.Add(entry.m_tag);
        }
        for (const DravonTagEntry& entry : m_additionalTags)
            m_tags.Add(entry.m_tag);
    }

    // Unlike the tags, components are made on each Init, the template's first and then the
    // entity's own. Null entries are skipped, and a config that makes no component adds nothing.
    auto createAll = [this](const DynarrayOfPointers<DravonComponentConfig>& configs)
    {
        for (DravonComponentConfig* config : configs)
        {
            if (config == nullptr)
                continue;
            if (DravonComponent* component = config->CreateComponent(0))
                AddComponent(component);
        }
    };
    if (gameTemplate != nullptr)
        createAll(gameTemplate->GetComponents());
    createAll(m_additionalComponents);

    if (gameTemplate != nullptr && !gameTemplate->GetArchetypeName().IsEmpty())
        ApplyArchetype(gameTemplate->GetArchetypeName());

    StartAI();

    // Init changes m_initializedInThePast only after both script hooks, so its tests agree within
    // one run. The first time the order is ONFIRSTINIT, ONAFTERINIT, FirstTimeInit, Init; later
    // only ONAFTERINIT and Init remain.
    if (!m_initializedInThePast)
        SendGameEvent(DRAVON_EVENT_ONFIRSTINIT, nullptr, true);
    SendGameEvent(DRAVON_EVENT_ONAFTERINIT, nullptr, true);

    // The dynamic occluders the entity owns block or not as it says.
    ApplyDynamicOccluderEnabled();

    if (!m_initializedInThePast)
        CallScriptHook(*this, "FirstTimeInit");
    CallScriptHook(*this, "Init");
    m_initializedInThePast = true;

    for (const char* markerName : {"~LIGHT", "~SELECTED"})
    {
        if (Entity* marker = GetChildByName(markerName))
            m_markerChildren.Add(SafePointer<Entity>(marker));
    }

    // An entity that already has a delegate keeps it and lends nothing. If the nothrow allocation
    // fails, the entity and its children go on without one.
    if (GetGameplayDelegate() == nullptr)
    {
        if (auto* gameplayDelegate = new (std::nothrow) DravonGameEntityGameplayDelegate(this))
        {
            // Lent first, then owned here: the engine points a delegate at
            // the entity it was last set on.
            for (i32 i = 0; i < GetChildCount(); ++i)
            {
                Entity* child = GetChild(i);
                if (child != nullptr && child->GetGameplayDelegate() == nullptr)
                    child->SetGameplayDelegate(gameplayDelegate, false);
            }
            SetGameplayDelegate(gameplayDelegate, true);
        }
    }

    // The frame's post-update reaches only the entities the game lists.
    if (EntityGameHooks* game = EntityGameHooks::GetInstalled())
        game->AddReplicatedAnimEntity(this);
}

void DravonGameEntity::AfterInit()
{
    CallScriptHook(*this, "AfterInit");
    const bool dweller = IsInGroups(DRAVON_GROUP_DWELLER);
    const i32 index = m_focusCount != 0 ? kFocusedOutlineIndex : kUnfocusedOutlineIndex;
    // Only dwellers are outlined. An unfocused dweller gets index 3 and state 1, or state 0 while
    // outlines are switched off; the meshes of other entities get state 0 and no new index.
    const bool on = dweller && !AreEntityOutlinesSwitchedOff();
    if (dweller)
        m_outlineIndex = index;
    ForEachMeshChild(*this,
                     [&](MeshEntity& mesh)
                     {
                         if (dweller)
                             mesh.SetEntityOutlineIndex(index);
                         mesh.SetEntityOutlineState(on ? 1 : 0);
                     });
}

void DravonGameEntity::OnAfterSceneInit()
{
    SendGameEvent(DRAVON_EVENT_ONAFTERSCENEINIT, nullptr, true);
}

// ---- The game step ----

void DravonGameEntity::Update()
{
    SendGameEvent(DRAVON_EVENT_UPDATE, nullptr, true);
    StepAI();
    AgeShooters();
    if (!IsInGroups(DRAVON_GROUP_ROOM))
        CallScriptHook(*this, "Update");

    // The light and the selection marker do not turn with the entity.
    for (i32 i = m_markerChildren.Size() - 1; i >= 0; --i)
    {
        // Going backwards, RemoveAt shifts only entries already visited. With the expired ones
        // gone, the next loop can use Get() without a null test.
        if (m_markerChildren[i].Get() == nullptr)
            m_markerChildren.RemoveAt(i);
    }
    for (i32 i = 0; i < m_markerChildren.Size(); ++i)
        m_markerChildren[i].Get()->SetGlobalRotation(Vector(0.0f, 0.0f, 0.0f, 0.0f));

    ResetNPCRequestState();
    ForEachMeshChild(*this,
                     [](MeshEntity& mesh)
                     {
                         if (mesh.GetHierarchyInstance() != nullptr)
                             mesh.GetLocalHierarchyPosition(0);
                     });

    // Die and SilentDie only raise m_dying; the follow-up work runs here, once, because the flag
    // is lowered straight after. A death caused by this step's own event or AI is handled in the
    // same step.
    if (m_dead && m_dying)
    {
        StopTreesAndDropCarriedItem();
        m_dying = false;
    }
}

// ---- Death ----

bool DravonGameEntity::IsRemovedOnDeath() const
{
    // The template's flag is tested first, so an entity that has it is removed even during
    // scavenging. Without it, an entity that is no dweller stays.
    const DravonGameEntityTemplate* gameTemplate = GetGameTemplate();
    if (gameTemplate != nullptr && gameTemplate->DestroysOnDeath())
        return true;
    // A dweller who dies while scavenging stays in the location.
    return !GetDravonGameDelegate().IsScavenge() && IsInGroups(DRAVON_GROUP_DWELLER);
}

void DravonGameEntity::Die(const NameString& cause, i32 value, bool flag, float amount)
{
    // Death happens once. The flags go up before the event is sent, so a listener that calls Die
    // or SilentDie again returns at this test instead of starting a second death.
    if (m_dead)
        return;
    m_dead = true;
    m_dying = true;

    DravonDeathRequest request;
    request.cause = cause;
    request.kind = value;
    request.keepYaw = flag ? 1 : 0;
    request.yaw = amount;
    SendGameEvent(DRAVON_EVENT_DIE, &request, true);
    AddTag(NameString("Dead"));

    DravonScene* scene = GetRunningDravonScene();
    // The kill must be deferred, since the entity still sends an event and is passed to
    // OnEntityDied afterwards. With no running scene nothing is scheduled, and the death is only
    // marked and sent to listeners.
    if (scene != nullptr && IsRemovedOnDeath())
        scene->ScheduleKill(this);
    SendGameEvent(DRAVON_EVENT_SHUTUP, nullptr, true);

    if (scene != nullptr)
    {
        if (DravonBlackboardText* someoneIsDead = GetTextVariable(scene->GetBlackboard(), "SomeoneIsDead"))
            someoneIsDead->Set("true");
        scene->OnEntityDied(this, cause);
    }
}

// Death without the announcement: no DIE event, no SomeoneIsDead and no OnEntityDied. With a
// running scene the kill is scheduled whatever IsRemovedOnDeath would answer.
void DravonGameEntity::SilentDie()
{
    if (m_dead)
        return;
    m_dead = true;
    m_dying = true;
    AddTag(NameString("Dead"));
    if (DravonScene* scene = GetRunningDravonScene())
        scene->ScheduleKill(this);
    SendGameEvent(DRAVON_EVENT_SHUTUP, nullptr, true);
}

// ---- What other entities report ----

void DravonGameEntity::OnEnterTrigger(Entity* trigger)
{
    if (trigger == nullptr)
        return;
    // Only a gameplay trigger keeps tags of its own and can carry the
    // add-on's tag.
    static const NameString kGraffitiTag("ArdenhallDLC");
    const DravonTriggerEntity* taggedTrigger = DravonTriggerEntity::From(trigger);
    // A dweller entering a tagged trigger ends in this branch, which returns before the diary's
    // log of entered triggers.
    if (IsInGroups(DRAVON_GROUP_DWELLER) && taggedTrigger != nullptr && taggedTrigger->HasTag(kGraffitiTag))
    {
        const NameString& graffitiName = trigger->GetName();
        DravonFoundGraffiti& found = GetDravonFoundGraffiti();
        // The list is stored and the effects replayed only when Add accepts the name as new; a
        // repeated visit just prints the message.
        if (found.Add(graffitiName))
        {
            found.Store();
            // The trigger's effects play again for the new find.
            for (i32 i = 0; i < trigger->GetChildCount(); ++i)
            {
                if (SFXEntity* effect = SFXEntity::From(trigger->GetChild(i)))
                    effect->Restart(0, true);
            }
        }
        GameConsole::PrintWarningMessage(0, "ARDENHALL GRAFFITI:: %s", graffitiName.c_str());
        return;
    }
    if (IsInGroups(DRAVON_GROUP_DWELLER | DRAVON_GROUP_ENEMY))
    {
        DravonPersonalInfo info;
        SendGameEvent(DRAVON_EVENT_GETPERSONALINFO_SIMPLE, &info, true);
        GetDravonDiary().LogCharacterEnterTrigger(info.m_name, trigger->GetName(), IsInGroups(DRAVON_GROUP_DWELLER),
                                                  0);
    }
}

void DravonGameEntity::OnSeenByDweller()
{
    m_lastSeenByDweller = GetGame().GetGameplayTimer().GetGameTime();
    DravonNonAttackableComponent::SayFirstTimeTextOnSight(*this);
}

// ---- Focus ----

void DravonGameEntity::UpdateFocusOutline(bool focused)
{
    // Focus is counted, so calls must come in pairs: after true, true, false the count is 1 and
    // the focused outline stays; one more false brings 0 and index 3.
    m_focusCount += focused ? 1 : -1;
    i32 index = m_focusCount != 0 ? kFocusedOutlineIndex : kUnfocusedOutlineIndex;
    bool on = !AreEntityOutlinesSwitchedOff();
    // The interactive prologue overrides only the display; the count has already moved, so the
    // pairs stay balanced when it ends.
    if (GetDravonGameDelegate().IsDuringInteractivePrologue())
    {
        index = kUnfocusedOutlineIndex;
        on = false;
    }
    m_outlineIndex = index;
    ForEachMeshChild(*this,
                     [&](MeshEntity& mesh)
                     {
                         mesh.SetEntityOutlineIndex(index);
                         mesh.SetEntityOutlineState(on ? 1 : 0);
                     });
}

void DravonGameEntity::SetFocused(bool focused)
{
    UpdateFocusOutline(focused);
    // m_focused and the attached elements follow the latest call, not the count. AttachUIElement
    // reads m_focused to show or hide an element that arrives later.
    m_focused = focused;
    for (i32 i = 0; i < m_attachedUIElements.Size(); ++i)
    {
        if (UIElement* element = m_attachedUIElements[i].Get())
        {
            if (focused)
                element->Show();
            else
                element->Hide();
        }
    }
    bool payload = focused;
    SendGameEvent(DRAVON_EVENT_FOCUS, &payload, true);
}

// ---- Day and time ----

void DravonGameEntity::OnDayBegin()
{
    CallScriptHook(*this, "OnDayBegin");
    const DravonScene* scene = GetRunningDravonScene();
    // The tag survives the first day: on day 1 the test 1 > 1 fails, on day 2 the tag goes.
    // Without a running scene it is kept.
    if (scene != nullptr && scene->GetCurrentDay() > 1)
        RemoveTag(NameString("NewItem"));
    m_iconFocusing = true;
}

void DravonGameEntity::OnAfterDayBegin()
{
    CallScriptHook(*this, "OnAfterDayBegin");
}

void DravonGameEntity::BroadcastHP(float value, float maximum)
{
    float values[2] = {value, maximum};
    SendGameEvent(DRAVON_EVENT_HPBROADCAST, values, true);
}

void DravonGameEntity::OnSkipTime(SkipTimeInfo& record)
{
    // Listeners get the record by pointer and go first, so the script receives the values as they
    // left them. The three pushes must keep this order and match the count of 3 given to
    // CallScriptHook, since the script reads its arguments by position.
    SendGameEvent(DRAVON_EVENT_SKIPTIME, &record, true);
    g_luaWrapper.PushFloat(record.seconds);
    g_luaWrapper.PushInt(record.hours);
    g_luaWrapper.PushBool(record.flag);
    CallScriptHook(*this, "OnSkipTime", 3);
}

void DravonGameEntity::OnEndDayOrNight(bool stopAI)
{
    SendGameEvent(DRAVON_EVENT_ONENDDAYORNIGHT, nullptr, true);
    if (stopAI)
        StopAI();
}

// ---- Deinitialisation ----

void DravonGameEntity::Deinitialise()
{
    GameConsole::PrintMessage(0, 0, "Deleting entity %s at %p", GetName().c_str(), static_cast<void*>(this));
    // An entity deleted between its death and its next Update would miss the follow-up done there,
    // so it is made up here; once an Update has done it, m_dying is already false.
    if (m_dead && m_dying)
    {
        StopTreesAndDropCarriedItem();
        m_dying = false;
    }
    // The script's Deinit runs before the teardown, while the entity still has its tags,
    // components and world cell.
    CallScriptHook(*this, "Deinit");
    StopAI();
    m_tags.Clear();
    ReleaseTriggerRecord(*this);
    RemoveAllComponents();
    LeaveWorldCell();
    // Undoes the registration made in Init, so the game's list does not keep an entity that is
    // going away.
    if (EntityGameHooks* game = EntityGameHooks::GetInstalled())
        game->RemoveReplicatedAnimEntity(this);
}
