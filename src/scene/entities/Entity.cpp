/*
 * Carries an entity from construction to deletion and keeps its rendering context, visibility mask
 * and grid entries in step with its template, flags and layer. The constructor registers with the
 * installed EntityServices and the live list; InitFromTemplate then binds the template, and
 * Release or DeleteMe ends the entity. Changes to template, properties or certain flags meet in
 * RecreateRenderingContext, which discards the old context and posts the entity's state to a new
 * one. Flags, replication flags and destruction travel down to the children, while events travel
 * up through the parents. EntityServices may be absent, so its uses here are guarded.
 */
#include "scene/entities/Entity.h"

#include "audio/sources/SoundSource.h"
#include "core/random/Rand.h"
#include "resources/templates/EntityTemplate.h"
#include "scene/entities/DebugDrawQueue.h"
#include "scene/entities/EntityBoneMount.h"
#include "scene/entities/EntityGameplayDelegate.h"
#include "scene/entities/EntityServices.h"
#include "scene/entities/EntitySetList.h"
#include "scene/rendering/EntityRenderingContext.h"
#include "scene/replication/MPPropertySet.h"
#include "scene/triggers/TriggerRecord.h"

#include <cstring>

namespace
{
// A function-local static is built on first use, so an entity constructed during static
// initialisation already finds a usable list.
Dynarray<Entity*>& LiveEntities()
{
    static Dynarray<Entity*> list;
    return list;
}
} // namespace

const Dynarray<Entity*>& GetLiveEntities()
{
    return LiveEntities();
}

Entity::Entity()
{
    // Keeps the low 15 bits, giving 0 to 32767: a draw of 0x12345 becomes 0x2345. Two entities can
    // share a value, so it is no unique key.
    m_randomId = static_cast<u32>(Rand()) & 0x7FFFu;
    // A new entity counts as queued, so its first changes go with its
    // creation message.
    m_replication.Queued = true;
    if (EntityServices* services = EntityServices::GetInstalled())
    {
        // The id is stored together with the services that issued it, because the destructor must
        // hand it back only to them.
        m_reusableId = services->OnEntityConstructed(*this);
        m_idServices = services;
    }
    m_liveIndex = LiveEntities().Add(this);
}

Entity::~Entity()
{
    SetPickListener(nullptr, false);
    SetGameplayDelegate(nullptr, false);
    m_ownsGameplayDelegate = true;
    // An entity deleted without Release must still leave the triggers that
    // list it.
    ReleaseTriggerRecord(*this);
    delete m_replication.Properties;
    m_replication.Properties = nullptr;
    m_avatarMesh = nullptr;
    ListedForUpdate = false;
    ListedForReplication = false;
    DestroySoundSource();
    DeleteRenderingContext();
    delete m_setList;
    m_setList = nullptr;
    // Children go last to first; each is unlinked first so that it does not
    // come back to this dying parent.
    while (m_children.Size() > 0)
    {
        Entity* child = m_children[m_children.Size() - 1];
        m_children.SetSize(m_children.Size() - 1);
        child->m_parent = nullptr;
        child->Release();
    }
    if (m_parent != nullptr)
    {
        // Derived parts of this object are already destroyed here, so the parent's OnChildRemoved
        // may use the pointer for lookup but must not expect the child's own kind behind it.
        m_parent->OnChildRemoved(this);
        m_parent = nullptr;
    }
    if (m_template != nullptr)
    {
        m_template->ReleaseUse();
        m_template = nullptr;
    }
    EntityServices* services = EntityServices::GetInstalled();
    if (services != nullptr)
    {
        services->RemoveFromGrid(*this);
        // If other services were installed since construction, they get kNoReusableId instead of
        // an id they never issued.
        services->OnEntityDestroyed(*this,
                                    services == m_idServices ? m_reusableId : EntityServices::kNoReusableId);
    }
    // Name and GUID are emptied through their setters, not by plain assignment, because the
    // setters also move the entity in the manager's indexes.
    SetName(nullptr);
    SetGUID(SimpleGUID());
    m_multiplayerId = NULL_ENTITY_MULTIPLAYER_ID;
    delete m_boneMount;
    m_boneMount = nullptr;
    // The last entry takes this one's slot: the list's order means nothing.
    Dynarray<Entity*>& live = LiveEntities();
    // The slot is checked before use. Destroying B in [A, B, C, D] puts D into slot 1, sets D's
    // index to 1 and shrinks the list to three; when this entity is itself the last entry, the
    // move changes nothing and only the size drops.
    if (m_liveIndex >= 0 && m_liveIndex < live.Size() && live[m_liveIndex] == this)
    {
        Entity* last = live[live.Size() - 1];
        live[m_liveIndex] = last;
        last->m_liveIndex = m_liveIndex;
        live.SetSize(live.Size() - 1);
    }
    m_liveIndex = -1;
}

// The order matters: the network walk and the trigger exits need the entity and its subtree
// intact, and the weak pointers are reset before the deletion. The destructor calls
// ReleaseTriggerRecord once more, so that call must accept an entity whose record is already gone.
void Entity::Release()
{
    if (EntityServices* services = EntityServices::GetInstalled())
        services->NetDestroyWalk(*this);
    ReleaseTriggerRecord(*this);
    ResetSafePointers(false);
    DestroyFromScript();
}

// Callers must not touch the entity afterwards. With services installed the manager decides how it
// is destroyed; without them it is released at once.
void Entity::DeleteMe()
{
    if (EntityServices* services = EntityServices::GetInstalled())
        services->DestroyEntity(*this);
    else
        Release();
}

void Entity::DeleteChildren()
{
    // Going backwards keeps unvisited indexes valid. With [A, B, C], if deleting C also removes B,
    // index 1 is skipped and index 0 still deletes A.
    for (i32 i = m_children.Size() - 1; i >= 0; --i)
    {
        // A destruction may take other children along: re-check the bound.
        if (i < m_children.Size())
            m_children[i]->DeleteMe();
    }
}

const char* Entity::GetLuaClassName() const
{
    if (m_template == nullptr)
        return "Entity";
    // Null and an empty string both count as no Lua class and fall through to the template's
    // entity class name.
    const char* luaClass = m_template->GetLuaClass();
    if (luaClass != nullptr && luaClass[0] != '\0')
        return luaClass;
    return m_template->GetEntityClassName();
}

bool Entity::IsKindOf(u32 kind) const
{
    return IsTemplateTypeDerivedFrom(GetTemplateTypeTable(), m_kind, kind);
}

void Entity::TakeTemplateBounds()
{
    // Without a template the previous box stays, but the visibility mask is still recomputed.
    if (m_template != nullptr)
        m_localBounds = m_template->GetStaticBounds();
    _UpdateVisibilityMask();
}

void Entity::InitFromTemplate(EntityTemplate* entityTemplate, u32 flags)
{
    // The new use is taken before the old one is dropped, so binding the same template again never
    // lets its count touch zero in between.
    if (entityTemplate != nullptr)
        entityTemplate->AddUse();
    if (m_template != nullptr)
        m_template->ReleaseUse();
    m_template = entityTemplate;
    m_kind = entityTemplate != nullptr ? entityTemplate->GetTypeId() : ENTITY_NULL;
    if ((flags & ENTITYCREATION_NOGUIDGENERATION) == 0)
        _GenerateUniqueGUID();
    // Authority wins when both role flags are given; with neither, the role stays as it was. The
    // static mark below is overwritten in every case.
    if ((flags & ENTITYCREATION_MULTIPLAYER_AUTHORITY) != 0)
        m_replication.Role = kMultiplayerRoleAuthority;
    else if ((flags & ENTITYCREATION_MULTIPLAYER_PROXY) != 0)
        m_replication.Role = kMultiplayerRoleProxy;
    m_replication.Static = (flags & ENTITYCREATION_MULTIPLAYER_STATIC) != 0;
    TakeTemplateBounds();
    if ((flags & ENTITYCREATION_DONOTCREATERENDERINGCONTEXT) != 0)
        return;
    // No fill here: the new context gets its placement, but the colour and layer are not posted.
    RecreateRenderingContext(false);
}

// Unlike InitFromTemplate this leaves kind, GUID and replication role alone, so IsKindOf keeps
// answering for the first template's type. The context is filled because the entity may already
// have a colour and layer to carry over.
void Entity::SetTemplate(EntityTemplate* entityTemplate)
{
    if (entityTemplate != nullptr)
        entityTemplate->AddUse();
    if (m_template != nullptr)
        m_template->ReleaseUse();
    m_template = entityTemplate;
    TakeTemplateBounds();
    RecreateRenderingContext(true);
}

void Entity::OnTemplateModified(const char* propertyName)
{
    (void)propertyName;
    TakeTemplateBounds();
    RecreateRenderingContext(true);
}

HDRColor Entity::GetColor() const
{
    return HDRColor(255, 255, 255, 255, 1.0f);
}

void Entity::OnPropertyChanged(const char* propertyName)
{
    (void)propertyName;
    _UpdateVisibilityMask();
    RecreateRenderingContext(true);
}

void Entity::GetPropertyValueChoices(const char* propertyName, DynarraySafe<NameString>& choices)
{
    // The comparison is case-sensitive, and choices are appended to whatever the caller's array
    // already holds.
    if (propertyName == nullptr || std::strcmp(propertyName, "Mount to bone") != 0)
        return;
    if (m_parent == nullptr || !m_parent->IsKindOf(ENTITY_MESH))
        return;
    m_parent->AppendBoneNames(choices);
    choices.Add(NameString());
}

void Entity::OnPostDeserialize(u32 mode)
{
    (void)mode;
    MarkLocalCachesStale();
    MarkGlobalCachesStale();
    // Loading stores flag bits through SetFlags without their effects, so the selected bit has to
    // be copied to the enforced rendering flags here, in both directions.
    if ((m_flags & ENTITYFLAG_SELECTED) != 0)
        m_enforcedRenderingFlags |= kEnforcedRenderingSelected;
    else
        m_enforcedRenderingFlags &= ~kEnforcedRenderingSelected;
    _UpdateVisibilityMask();
}

void Entity::ReleaseDeviceResources()
{
    if (HasDeviceResources())
        DeleteRenderingContext();
}

void Entity::RestoreDeviceResources()
{
    if (HasDeviceResources())
        RecreateRenderingContext(true);
}

u8 Entity::SetLayer(u8 layer)
{
    // The layer is kept even without a context; a later RecreateRenderingContext with fill posts
    // it.
    m_layer = layer;
    if (m_renderingContext != nullptr)
        m_renderingContext->PostSetLayer(layer);
    return m_layer;
}

bool Entity::OnCreatedInEditor()
{
    if (EntityServices* services = EntityServices::GetInstalled())
        SetLayer(services->GetCurrentLayer());
    RefreshRenderingState();
    return true;
}

void Entity::OnPlaybackFinished(i32 code, i32 first, i32 second)
{
    if (code == 0)
    {
        DeleteMe();
        // The entity may already be deleted at this point, so no member may be read after
        // DeleteMe.
        return;
    }
    if (EntityGameplayDelegate* gameplayDelegate = GetGameplayDelegate())
        gameplayDelegate->OnGameLogicValues(code, first, second);
}

// The origin is fixed at the first step while the sender changes at each one. For C under B under
// A, a call on C with a null origin gives B (event, C, C) and then A (event, C, B). An override
// that does not call this base version ends the climb.
void Entity::PropagateEventToParent(i32 event, Entity* origin, Entity* sender)
{
    (void)sender;
    if (m_parent != nullptr)
        m_parent->PropagateEventToParent(event, origin != nullptr ? origin : this, this);
}

void Entity::PropagateEventToParent(const char* event, Entity* origin, Entity* sender)
{
    (void)sender;
    if (m_parent != nullptr)
        m_parent->PropagateEventToParent(event, origin != nullptr ? origin : this, this);
}

void Entity::OnChildAdded(Entity* child)
{
    // Only the list changes here; the child's own parent pointer is left to the caller.
    m_children.Add(child);
}

void Entity::OnChildRemoved(Entity* child)
{
    // A child is listed once (re-parenting unlinks it first): one search and
    // one move, where a scene load moves thousands out of the root's list.
    const i32 index = m_children.Find(child);
    if (index >= 0)
        m_children.RemoveAt(index);
}

// ---- Rendering context ----

void Entity::DeleteRenderingContext()
{
    if (m_renderingContext == nullptr)
        return;
    // The render thread deletes it once it reaches the command.
    m_renderingContext->Destroy();
    m_renderingContext = nullptr;
}

void Entity::RecreateRenderingContext(bool fill)
{
    // The old context goes before the flag is tested, so an entity with
    // ENTITYFLAG_NORENDERINGCONTEXT ends up with none. A kind whose CreateRenderingContext returns
    // null ends up the same way.
    DeleteRenderingContext();
    if ((m_flags & ENTITYFLAG_NORENDERINGCONTEXT) != 0)
        return;
    m_renderingContext = CreateRenderingContext();
    if (m_renderingContext == nullptr)
        return;
    // The render thread learns of the context through its first placement.
    m_renderingContext->PostSetLocation(m_global, GetInversedGlobalLocationMatrix(),
                                        (m_enforcedRenderingFlags & kEnforcedRenderingMirrored) != 0,
                                        m_localBounds);
    if (!fill)
        return;
    Vector colour;
    GetColor().ToLinearVector(colour);
    m_renderingContext->PostSetColorMultiplier(colour);
    m_renderingContext->PostSetLayer(m_layer);
}

// ---- Flags ----

void Entity::ApplyFlagEffects(u32 raised, u32 cleared)
{
    // The callers store the new bits in m_flags first, and the context recreation below depends on
    // that when it tests ENTITYFLAG_NORENDERINGCONTEXT.
    if ((raised & ENTITYFLAG_SELECTED) != 0)
        m_enforcedRenderingFlags |= kEnforcedRenderingSelected;
    if ((cleared & ENTITYFLAG_SELECTED) != 0)
        m_enforcedRenderingFlags &= ~kEnforcedRenderingSelected;
    if ((raised & ENTITYFLAG_GHOSTMODE) != 0)
        OnGhostModeOn();
    if ((cleared & ENTITYFLAG_GHOSTMODE) != 0)
        OnGhostModeOff();
    // One of the two masks is zero in each call, so the hidden bit in `cleared` means show, and
    // otherwise it was raised and means hide.
    if (m_renderingContext != nullptr && ((raised | cleared) & ENTITYFLAG_HIDDEN) != 0)
        m_renderingContext->PostSetVisible((cleared & ENTITYFLAG_HIDDEN) != 0);
    const u32 changed = raised | cleared;
    const bool recreated = (changed & kEntityFlagsRecreatingContext) != 0;
    if (recreated)
        RecreateRenderingContext(true);
    // Grid lists depend on these bits: leave every list, then let the
    // location update enter the ones the new flags allow.
    if (recreated || (changed & ENTITYFLAG_DISABLE_UPDATE) != 0)
    {
        if (EntityServices* services = EntityServices::GetInstalled())
            services->RemoveFromGrid(*this);
        OnLocationChanged();
    }
}

void Entity::RaiseFlag(u32 mask, bool recursive)
{
    // With flags 0x5 and mask 0x6 only 0x2 is new, so effects run for 0x2 and the children receive
    // 0x2, not 0x4. With mask 0x4 nothing is new here, and the children receive the whole 0x4.
    const u32 raised = mask & ~m_flags;
    if (raised != 0)
    {
        m_flags |= raised;
        ApplyFlagEffects(raised, 0);
    }
    if (!recursive)
        return;
    const u32 passed = raised != 0 ? raised : mask;
    for (i32 i = 0; i < m_children.Size(); ++i)
        m_children[i]->RaiseFlag(passed, true);
}

void Entity::ClearFlag(u32 mask, bool recursive)
{
    // The mirror of RaiseFlag: flags 0x5 with mask 0x6 clears 0x4, leaves 0x1 and passes 0x4 to
    // the children.
    const u32 cleared = mask & m_flags;
    if (cleared != 0)
    {
        m_flags &= ~cleared;
        ApplyFlagEffects(0, cleared);
    }
    if (!recursive)
        return;
    const u32 passed = cleared != 0 ? cleared : mask;
    for (i32 i = 0; i < m_children.Size(); ++i)
        m_children[i]->ClearFlag(passed, true);
}

void Entity::RaiseReplicationFlag(u32 mask, bool recursive)
{
    // Unlike RaiseFlag, this runs no effects and passes the full mask down whatever was already
    // set.
    m_replication.ReplicationFlags |= mask;
    if (!recursive)
        return;
    for (i32 i = 0; i < m_children.Size(); ++i)
        m_children[i]->RaiseReplicationFlag(mask, true);
}

void Entity::ClearReplicationFlag(u32 mask, bool recursive)
{
    m_replication.ReplicationFlags &= ~mask;
    if (!recursive)
        return;
    for (i32 i = 0; i < m_children.Size(); ++i)
        m_children[i]->ClearReplicationFlag(mask, true);
}

// ---- Visibility ----

bool Entity::IsVisibleInGame() const
{
    // Without services no layer can be looked up, and the entity counts as not visible.
    EntityServices* services = EntityServices::GetInstalled();
    return services != nullptr && services->IsLayerVisibleInGame(m_layer);
}

void Entity::SetVisibleInCombatView(u8 value)
{
    m_visibleInCombatView = value;
    _UpdateVisibilityMask();
}

void Entity::SetVisibleInTacticalView(u8 value)
{
    m_visibleInTacticalView = value;
    _UpdateVisibilityMask();
}

void Entity::_UpdateVisibilityMask()
{
    // Set bits block a view, and the mask is rebuilt from zero. An explicit false blocks; the
    // template default follows the template, and blocks nothing without one.
    u32 mask = 0;
    const EntityTemplate* owner = m_template;
    if (m_visibleInCombatView == ENTITYOVERRIDETEMPLATEFLAG_FALSE ||
        (m_visibleInCombatView == ENTITYOVERRIDETEMPLATEFLAG_TEMPLATEDEFAULT && owner != nullptr &&
         !owner->IsVisibleInCombatView()))
        mask |= ENTITYBLOCKRENDERINGMASK_COMBATVIEW;
    if (m_visibleInTacticalView == ENTITYOVERRIDETEMPLATEFLAG_FALSE ||
        (m_visibleInTacticalView == ENTITYOVERRIDETEMPLATEFLAG_TEMPLATEDEFAULT && owner != nullptr &&
         !owner->IsVisibleInTacticalView()))
        mask |= ENTITYBLOCKRENDERINGMASK_TACTICALVIEW;
    if (owner != nullptr)
    {
        // The extended view ignores the entity's own overrides: 0 follows the template's tactical
        // visibility, 1 leaves the view open and anything above 1 blocks it.
        const u8 extended = owner->GetVisibleInTacticalExtended();
        if ((extended == 0 && !owner->IsVisibleInTacticalView()) || extended > 1)
            mask |= ENTITYBLOCKRENDERINGMASK_TACTICALVIEWEXTENDED;
    }
    m_blockRenderingMask = mask;
    m_minimumQualityLevel = owner != nullptr ? owner->GetMinimumQualityLevel() : 0;
}

// ---- Attachments ----

void Entity::SetGameplayDelegate(EntityGameplayDelegate* gameplayDelegate, bool owned)
{
    // The pointer is weak, so a delegate destroyed elsewhere reads as null and is not deleted
    // again. Passing the current delegate only updates ownership and owner. A borrowed delegate
    // that has since been given to another entity keeps that new owner.
    EntityGameplayDelegate* previous = m_gameplayDelegate.Get();
    if (previous != nullptr && previous != gameplayDelegate)
    {
        if (m_ownsGameplayDelegate)
            delete previous;
        else if (previous->GetOwner() == this)
            previous->SetOwner(nullptr);
    }
    m_gameplayDelegate = gameplayDelegate;
    m_ownsGameplayDelegate = owned;
    if (gameplayDelegate != nullptr)
        gameplayDelegate->SetOwner(this);
}

EntityGameplayDelegate* Entity::GetGameplayDelegate() const
{
    return m_gameplayDelegate.Get();
}

void Entity::DestroySoundSource()
{
    // The source belongs to the sound thread from here on: this entity must
    // never reach it again.
    SoundSource::Destroy(m_soundSource);
    m_soundSource = nullptr;
}

void Entity::SendSoundSourceMatrix()
{
    if (m_soundSource != nullptr)
        SoundSource::SetMatrix(m_soundSource, m_global);
}

EntitySetList* Entity::GetSetList(bool create)
{
    // Without `create` the result can be null, so callers must check it. The entity deletes the
    // list in its destructor.
    if (m_setList == nullptr && create)
        m_setList = new EntitySetList();
    return m_setList;
}

i32 Entity::GetEditorHelperPositions(Vector* positions, i32 capacity) const
{
    if (capacity < 1)
        return 0;
    const BoundingBox4 box = ComputeWorldBounds();
    // Corners at x 2 and 6 give 4. The average also mixes the corners' w, so w is set to 1
    // afterwards to make the result a point.
    positions[0] = (box.min + box.max) * 0.5f;
    positions[0].w = 1.0f;
    return 1;
}

i32 Entity::GetSetMarkerPositions(Vector* positions) const
{
    return GetEditorHelperPositions(positions, kMaxSetMarkerPositions);
}

void Entity::DrawSetMarkers(u32 drawFlags, DebugDrawQueue& queue, float helperScale) const
{
    // The hide bit counts from any of three places: the entity's flags, its enforced rendering
    // flags or the flags of this draw.
    if (m_setList == nullptr ||
        ((m_flags | m_enforcedRenderingFlags | drawFlags) & ENTITYFLAG_HIDE_SET_MARKERS) != 0)
        return;
    Vector positions[kMaxSetMarkerPositions];
    // An override of GetSetMarkerPositions gets no capacity and may write at most
    // kMaxSetMarkerPositions entries, the size of this array. The cut below only limits how many
    // are drawn.
    i32 count = GetSetMarkerPositions(positions);
    if (count > kMaxSetMarkerPositions)
        count = kMaxSetMarkerPositions;
    for (i32 i = 0; i < count; ++i)
        m_setList->DrawSetMarkers(positions[i], EntitySetList::kAllSets, queue, helperScale);
}

void Entity::DrawEditorHelpers(u32 drawFlags)
{
    if (DebugDrawQueue* queue = GetDebugDrawQueue())
        DrawSetMarkers(drawFlags, *queue, GetEditorHelperScale());
}

void Entity::DrawDebugShape(const BoundingBox4& box, const Vector& colour) const
{
    DebugDrawQueue* queue = GetDebugDrawQueue();
    if (queue == nullptr)
        return;
    // Each side moves out by 0.01 in local space, so a flat box still gets a thickness of 0.02.
    // The world matrix scales this too: at scale 10 the margin is 0.1. The zero w leaves the
    // corners' w unchanged.
    const Vector grow(0.01f, 0.01f, 0.01f, 0.0f);
    queue->DrawDebugBoxEx(box.min - grow, box.max + grow, m_global, colour, 0, 0);
}
