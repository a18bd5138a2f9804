/*
 * Keeps a game entity's reflected data, child visibility and child hosts in step with the scene's
 * entity hooks. Saving packs the hidden flags of the first children into a bit mask, and loading
 * unpacks it. AI constants are matched to the template both after loading and after creation from
 * it. The additional component configurations receive resource and post-update calls from here.
 * Game entity children enter the child hosts when attached and leave them on removal or in their
 * own destructor.
 */
#include "game/entities/DravonGameEntity.h"

#include "game/entities/DravonGameEntityTemplate.h"
#include "reflection/SerializationMode.h"
#include "scene/entities/EntityConstants.h"

static const RTTIRegistration<DravonGameEntity> s_gameEntityRegistration;

namespace
{
// An editor hint: the game writes this property itself; level designers
// leave it alone.
constexpr u32 kMaintainedByTheGame = 0x2;
} // namespace

void DravonGameEntity::RegisterRTTI(RTTIClassBuilder<DravonGameEntity>& builder)
{
    using T = DravonGameEntity;
    // Each configuration is stored with its class name and made again by it.
    builder.AddPolyPointerArrayInXML("AdditionalComponents", &T::m_additionalComponents, nullptr,
                                     DravonComponentConfig::kRTTIClassName);
    builder.Add("InitializedInThePast", &T::m_initializedInThePast, kMaintainedByTheGame);
    builder.Add("DebugBTTree", &T::m_debugBTTree);
    builder.Add("WatchBTTree", &T::m_watchBTTree);
    builder.Add("Draw Walk Path", &T::m_drawWalkPath);
    builder.Add("Debug Tags", &T::m_debugTags);
    builder.Add("DynamicOccluderEnabled", &T::m_dynamicOccluderEnabled);
    builder.Add("SavableFlag", &T::m_savableFlag, kMaintainedByTheGame);
    builder.Add("Tags", &T::m_tags, kMaintainedByTheGame);
    // OnPreSerialize rebuilds this mask on every call, so a value set by hand does not last.
    builder.Add("ChildrenInvisibilityFlags", &T::m_childrenInvisibilityFlags, kMaintainedByTheGame);
    builder.Add("AIConstants", &T::m_aiConstants);
    builder.Add("Use spawn points", &T::m_useSpawnPoints);
    builder.Add("AdditionalTags", &T::m_additionalTags, kPropertyHintList);
    builder.Add("PreservedAIValues", &T::m_preservedAIValues, kMaintainedByTheGame);
}

DravonGameEntity::DravonGameEntity()
{
    // Or-ing keeps the groups the base constructors joined.
    SetGroup(GetGroup() | DRAVON_GROUP_GAMEENTITY | DRAVON_GROUP_VISIBLETOSENSORS);
}

// The components go first, while the entity and the configurations they
// were made from are still whole: their last hooks may look at both.
// The parent forgets this host here, while the entity is still known as a
// game entity: by the time the entity's own destructor tells the parent
// that its child went, the child no longer is one.
DravonGameEntity::~DravonGameEntity()
{
    RemoveAllComponents();
    m_additionalComponents.Free();
    if (DravonGameEntity* parent = From(GetParent()))
        parent->ForgetChildHost(*this);
}

DravonGameEntity* DravonGameEntity::From(Entity* entity)
{
    // Derived kinds pass too; the null test must come before the class lookup.
    if (entity == nullptr || !entity->GetRTTIClass()->IsKindOf(GetStaticRTTIClass()))
        return nullptr;
    return static_cast<DravonGameEntity*>(entity);
}

const DravonGameEntity* DravonGameEntity::From(const Entity* entity)
{
    // The cast picks the non-const overload, so this does not call itself.
    return From(const_cast<Entity*>(entity));
}

DravonGameEntityTemplate* DravonGameEntity::GetGameTemplate() const
{
    return DravonGameEntityTemplate::Of(GetTemplate());
}

void DravonGameEntity::OnPreDeserialize(u32 mode)
{
    CompoundEntity::OnPreDeserialize(mode);
    m_aiConstants.Clear();
}

void DravonGameEntity::OnPostDeserialize(u32 mode)
{
    CompoundEntity::OnPostDeserialize(mode);
    ApplyChildrenInvisibilityFlags();
    // Must follow loading: loaded constants A and B against template names B and C end as B, with
    // its loaded value, and C, empty.
    SyncAIConstantsWithTemplate();
}

void DravonGameEntity::ApplyChildrenInvisibilityFlags()
{
    // The cap keeps the shift below 32, the width of the mask; with 40 children, those at 32 to 39
    // keep their current state.
    const i32 count = GetChildCount() < kSavedChildVisibilityCount ? GetChildCount() : kSavedChildVisibilityCount;
    for (i32 i = 0; i < count; ++i)
    {
        Entity* child = GetChild(i);
        if (child == nullptr)
            continue;
        // A clear bit actively shows the child: with 4 children, a mask of 5 hides 0 and 2 and
        // shows 1 and 3.
        if ((m_childrenInvisibilityFlags & (1u << i)) != 0)
            child->RaiseFlag(ENTITYFLAG_HIDDEN, true);
        else
            child->ClearFlag(ENTITYFLAG_HIDDEN, true);
    }
}

void DravonGameEntity::OnPreSerialize(u32 mode)
{
    CompoundEntity::OnPreSerialize(mode);
    // The loop only sets bits, so without this reset a child shown since the last save would still
    // be marked hidden.
    m_childrenInvisibilityFlags = 0;
    const i32 count = GetChildCount() < kSavedChildVisibilityCount ? GetChildCount() : kSavedChildVisibilityCount;
    for (i32 i = 0; i < count; ++i)
    {
        const Entity* child = GetChild(i);
        if (child != nullptr && child->IsHidden())
            m_childrenInvisibilityFlags |= 1u << i;
    }
}

void DravonGameEntity::Release()
{
    Deinitialise();
    CompoundEntity::Release();
}

void DravonGameEntity::InitFromTemplate(EntityTemplate* entityTemplate, u32 flags)
{
    CompoundEntity::InitFromTemplate(entityTemplate, flags);
    SyncAIConstantsWithTemplate();
}

void DravonGameEntity::OnSceneLoaded()
{
    CompoundEntity::OnSceneLoaded();
    for (DravonComponentConfig* config : m_additionalComponents)
    {
        if (config != nullptr)
            config->RequestResources();
    }
}

void DravonGameEntity::PostUpdate()
{
    for (DravonComponentConfig* config : m_additionalComponents)
    {
        if (config != nullptr)
            config->OnOwnerPostUpdate();
    }
}

void DravonGameEntity::OnChildAdded(Entity* child)
{
    CompoundEntity::OnChildAdded(child);
    if (child != nullptr && child->IsInGroups(DRAVON_GROUP_GAMEENTITY))
    {
        // The group bit is only a first filter; From confirms the type before the cast.
        if (DravonGameEntity* gameChild = From(child))
            AddChildHost(gameChild);
    }
}

void DravonGameEntity::OnChildRemoved(Entity* child)
{
    if (child != nullptr && child->IsInGroups(DRAVON_GROUP_GAMEENTITY))
    {
        if (DravonGameEntity* gameChild = From(child))
            ForgetChildHost(*gameChild);
    }
    CompoundEntity::OnChildRemoved(child);
}

void DravonGameEntity::ForgetChildHost(DravonGameEntity& child)
{
    DravonComponentHost* host = &child;
    // A host may be listed more than once, so it is removed until Find returns a negative index.
    // An absent host ends the loop at once, so the child's destructor may call this after
    // OnChildRemoved already has.
    while (GetChildHosts().Find(host) >= 0)
        RemoveChildHost(host);
}
