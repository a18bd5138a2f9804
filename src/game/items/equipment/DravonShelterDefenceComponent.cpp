#include "game/items/equipment/DravonShelterDefenceComponent.h"

#include "core/math/Matrix.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/equipment/DravonSavedStateFlag.h"
#include "reflection/SerializationMode.h"
#include "resources/templates/EntityTemplate.h"
#include "scene/EntityManager.h"
#include "scene/MeshEntity.h"
#include "scene/entities/Entity.h"

#include <cstring>

static const RTTIRegistration<DravonShelterDefenceComponentConfig> s_shelterDefenceConfigRegistration;
static const RTTIRegistration<DravonShelterDefenceComponent> s_shelterDefenceComponentRegistration;

// Constant-initialised (Dynarray's default constructor is constexpr), so
// they are usable before any dynamic initialisation runs.
Dynarray<DravonShelterDefenceComponent*> DravonShelterDefenceComponent::s_openDefenceSlots;
Dynarray<DravonShelterDefenceComponent*> DravonShelterDefenceComponent::s_unfinishedDefences;

namespace ShelterDefenceComponentParts
{
// The "~Base" child's image: the entity's solid form without the
// properties flagged for leaving out, size first, then the data.
constexpr u32 kBaseImageMode = kModeSkipFlagged;

// Appends `component` when it is absent; a listed one keeps its place.
void AppendOnce(Dynarray<DravonShelterDefenceComponent*>& list, DravonShelterDefenceComponent* component)
{
    if (list.Find(component) < 0)
        list.Add(component);
}
} // namespace ShelterDefenceComponentParts

NameString DravonShelterDefenceTemplateNameOf(const Entity& entity)
{
    const EntityTemplate* entityTemplate = entity.GetTemplate();
    if (entityTemplate == nullptr)
        return NameString();
    char fullName[260];
    entityTemplate->GetFullName(fullName, sizeof(fullName), false);
    return NameString(fullName);
}

void DravonShelterDefenceComponentConfig::RegisterRTTI(
    RTTIClassBuilder<DravonShelterDefenceComponentConfig>& builder)
{
    builder.Add("LastDefense", &DravonShelterDefenceComponentConfig::m_lastDefense);
}

DravonComponent* DravonShelterDefenceComponentConfig::CreateComponent(i32 variant)
{
    (void)variant;
    return new DravonShelterDefenceComponent(this);
}

void DravonShelterDefenceComponent::RegisterRTTI(RTTIClassBuilder<DravonShelterDefenceComponent>& builder)
{
    using C = DravonShelterDefenceComponent;
    builder.Add("State", &C::m_state, kPropertySavedInGame);
    builder.Add("BaseTemplate", &C::m_baseTemplate, kPropertySavedInGame);
    builder.Add("BaseBuffer", &C::m_baseBuffer, kPropertySavedInGame);
}

DravonShelterDefenceComponent::DravonShelterDefenceComponent(DravonShelterDefenceComponentConfig* config)
    : RTTIReflected(kRTTIClassName, config)
{
    SubscribeTo(DRAVON_EVENT_BEGINDEFENCECONSTRUCTION);
    SubscribeTo(DRAVON_EVENT_COMPLETEDEFENCECONSTRUCTION);
    SubscribeTo(DRAVON_EVENT_CANCELDEFENCECONSTRUCTION);
}

DravonShelterDefenceComponent::~DravonShelterDefenceComponent()
{
    // A component released without being removed from its host must not
    // stay listed: the lists would point at freed memory.
    LeaveLists();
}

const DravonShelterDefenceComponentConfig& DravonShelterDefenceComponent::Settings() const
{
    static const DravonShelterDefenceComponentConfig s_defaults;
    const auto* config = static_cast<const DravonShelterDefenceComponentConfig*>(GetConfig());
    return config != nullptr ? *config : s_defaults;
}

DravonGameEntity* DravonShelterDefenceComponent::GetHostEntity() const
{
    return dynamic_cast<DravonGameEntity*>(GetHost());
}

void DravonShelterDefenceComponent::OnAddToHost(DravonComponentHost& host)
{
    DravonComponent::OnAddToHost(host);
    KeepBaseChild();
    ApplyStateLook();
    SyncListsWithState();
    if (DravonGameEntity* entity = GetHostEntity())
        entity->SetSavableFlag(true);
}

void DravonShelterDefenceComponent::OnRemoveFromHost(DravonComponentHost& host)
{
    // Both lists whatever the State: nothing may keep a component that no
    // longer belongs to a slot.
    LeaveLists();
    DravonComponent::OnRemoveFromHost(host);
}

void DravonShelterDefenceComponent::OnPostDeserialize(u32 mode)
{
    DravonComponent::OnPostDeserialize(mode);
    KeepBaseChild();
    SyncListsWithState();
    ApplyStateLook();
}

void DravonShelterDefenceComponent::HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                                                    void* result)
{
    (void)host;
    (void)payload;
    (void)result;
    switch (eventId)
    {
    case DRAVON_EVENT_BEGINDEFENCECONSTRUCTION:
        BeginConstruction();
        break;
    case DRAVON_EVENT_COMPLETEDEFENCECONSTRUCTION:
        CompleteConstruction();
        break;
    case DRAVON_EVENT_CANCELDEFENCECONSTRUCTION:
        CancelConstruction();
        break;
    default:
        break;
    }
}

void DravonShelterDefenceComponent::ApplyStateLook()
{
    DravonGameEntity* host = GetHostEntity();
    Entity* child = host != nullptr ? host->GetChildByName(kBaseChildName) : nullptr;
    MeshEntity* mesh = child != nullptr ? MeshEntity::From(child) : nullptr;
    if (mesh == nullptr)
        return;
    static const NameString s_open("Default");
    static const NameString s_underConstruction("Crafting");
    static const NameString s_complete("Complete");
    switch (m_state)
    {
    case kStateOpen:
        mesh->SetShaderPreset(s_open);
        break;
    case kStateUnderConstruction:
        mesh->SetShaderPreset(s_underConstruction);
        break;
    case kStateComplete:
        mesh->SetShaderPreset(s_complete);
        break;
    default:
        mesh->SetShaderPreset(NameString());
        break;
    }
}

void DravonShelterDefenceComponent::KeepBaseChild()
{
    DravonGameEntity* host = GetHostEntity();
    if (host == nullptr)
        return;
    if (Entity* child = host->GetChildByName(kBaseChildName))
        RememberBaseChild(*child);
    else
        RebuildBaseChild(*host);
}

void DravonShelterDefenceComponent::RememberBaseChild(Entity& child)
{
    m_baseTemplate = DravonShelterDefenceTemplateNameOf(child);
    Dynarray<u8> image;
    if (!child.SolidSerializeToImage(image, ShelterDefenceComponentParts::kBaseImageMode) ||
        !m_baseBuffer.SetSize(image.Size()))
    {
        // The image could not be made (logged): an empty one rather than a
        // stale one.
        m_baseBuffer.Clear();
        return;
    }
    if (image.Size() > 0)
        std::memcpy(m_baseBuffer.Data, image.Data, static_cast<size_t>(image.Size()));
}

void DravonShelterDefenceComponent::RebuildBaseChild(DravonGameEntity& host)
{
    // An empty or unknown template is reported by the entity manager
    // ("Unable to find template: %s"); the slot then has no child.
    Entity* child = GetEntityManager().CreateEntityInGame(m_baseTemplate.c_str(), &host, Matrix::ONE, 0);
    if (child == nullptr)
        return;
    if (!m_baseBuffer.IsEmpty())
        child->SolidDeserializeFromImage(reinterpret_cast<const u8*>(m_baseBuffer.Data),
                                         static_cast<u32>(m_baseBuffer.Size()),
                                         ShelterDefenceComponentParts::kBaseImageMode);
    // The image names the child and gives its place under the host; one
    // that is empty or damaged must still leave a child found by its name
    // next time, or every load would add another.
    if (child->GetParent() != &host)
        child->SetParent(&host);
    if (!child->GetName().Equals(kBaseChildName))
        child->SetName(kBaseChildName);
}

void DravonShelterDefenceComponent::SyncListsWithState()
{
    using ShelterDefenceComponentParts::AppendOnce;
    const bool attached = GetHost() != nullptr;
    if (attached && m_state == kStateOpen)
        AppendOnce(s_openDefenceSlots, this);
    else
        s_openDefenceSlots.RemoveAll(this);
    if (attached && m_state <= kStateUnderConstruction)
        AppendOnce(s_unfinishedDefences, this);
    else
        s_unfinishedDefences.RemoveAll(this);
}

void DravonShelterDefenceComponent::LeaveLists()
{
    s_openDefenceSlots.RemoveAll(this);
    s_unfinishedDefences.RemoveAll(this);
}

DravonItemElementConfig* DravonShelterDefenceComponent::FindHostItem() const
{
    const DravonGameEntity* host = GetHostEntity();
    if (host == nullptr)
        return nullptr;
    return GetDravonItemConfig().GetShelterItemConfigWithName(DravonShelterDefenceTemplateNameOf(*host));
}
