#include "game/story/heritage/DravonCollectionContainerComponent.h"

#include "game/story/heritage/DravonCollectionContainerComponentConfig.h"
#include "game/story/heritage/DravonHeritageManager.h"

// Stand-in bodies of the base commit.

static const RTTIRegistration<DravonCollectionContainerComponent> s_collectionContainerRegistration;

void DravonCollectionContainerComponent::RegisterRTTI(RTTIClassBuilder<DravonCollectionContainerComponent>& builder)
{
    (void)builder;
}

DravonCollectionContainerComponent::DravonCollectionContainerComponent(
    DravonCollectionContainerComponentConfig* config)
    : RTTIReflected(kRTTIClassName, config), m_containerConfig(config)
{
    GetDravonHeritageManager().RegisterContainer(this);
}

DravonCollectionContainerComponent::~DravonCollectionContainerComponent()
{
    GetDravonHeritageManager().UnregisterContainer(this);
}

void DravonCollectionContainerComponent::OnAddToHost(DravonComponentHost& host)
{
    DravonComponent::OnAddToHost(host);
}

void DravonCollectionContainerComponent::HandleGameEvent(DravonComponentHost&, i32, void*, void*) {}
void DravonCollectionContainerComponent::OnPostDeserialize(u32) {}

u32 DravonCollectionContainerComponent::GetContainerMode() const
{
    return m_containerConfig != nullptr ? m_containerConfig->m_containerMode : kContainerModeToSecure;
}

const NameString* DravonCollectionContainerComponent::GetHeritage(i32 index) const
{
    return index >= 0 && index < m_heritages.Size() ? &m_heritages[index] : nullptr;
}

u32 DravonCollectionContainerComponent::GetHeritageCountInPackingState() const { return 0; }

bool DravonCollectionContainerComponent::HasHeritage(const NameString& id) const
{
    for (const NameString& held : m_heritages)
    {
        if (held == id)
            return true;
    }
    return false;
}

DravonGameEntity* DravonCollectionContainerComponent::GetHostEntity() const { return nullptr; }
void DravonCollectionContainerComponent::AddHeritage(const NameString& id) { m_heritages.Add(id); }
void DravonCollectionContainerComponent::RemoveHeritage(const NameString&) {}
void DravonCollectionContainerComponent::DestroyContents() {}
void DravonCollectionContainerComponent::UpdateState() {}
void DravonCollectionContainerComponent::Collapse() {}
void DravonCollectionContainerComponent::SetEndangered() {}
void DravonCollectionContainerComponent::SetReinforced() {}
void DravonCollectionContainerComponent::PackingComplete(DravonGameEntity*) {}
void DravonCollectionContainerComponent::UnpackingComplete(DravonGameEntity*) {}
void DravonCollectionContainerComponent::CancelBurning() {}
void DravonCollectionContainerComponent::FinishBurning(const NameString&, float, float, Entity*) {}
VCDravonItemAction* DravonCollectionContainerComponent::ReserveActionPoint(const Dynarray<DravonItemEntity*>&,
                                                                           const NameString&)
{
    return nullptr;
}
void DravonCollectionContainerComponent::ShowConfirmationDialogWithEvent(const NameString&, const NameString&,
                                                                         const NameString&)
{
}
void DravonCollectionContainerComponent::OnConfirmationComplete(i32) {}
