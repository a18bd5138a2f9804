#include "game/items/crafting/DravonCraftingBaseComponent.h"

#include "game/items/crafting/DravonCraftingRecords.h"

static const RTTIRegistration<DravonCraftingBaseComponentConfig> s_craftingBaseConfigRegistration;
static const RTTIRegistration<DravonCraftingBaseComponent> s_craftingBaseComponentRegistration;

DravonComponent* DravonCraftingBaseComponentConfig::CreateComponent(i32 variant)
{
    (void)variant;
    return nullptr;
}

void DravonCraftingBaseComponent::RegisterRTTI(RTTIClassBuilder<DravonCraftingBaseComponent>&) {}

DravonCraftingBaseComponent::DravonCraftingBaseComponent(const char* className, DravonComponentConfig* config)
    : RTTIReflected(className != nullptr ? className : kRTTIClassName, config)
{
}

void DravonCraftingBaseComponent::OnAddToHost(DravonComponentHost& host) { DravonComponent::OnAddToHost(host); }
void DravonCraftingBaseComponent::OnPostDeserialize(u32 mode) { DravonComponent::OnPostDeserialize(mode); }
void DravonCraftingBaseComponent::HandleGameEvent(DravonComponentHost&, i32, void*, void*) {}
void DravonCraftingBaseComponent::BeginOrContinueCrafting(DravonContinueCraftingRequest&) {}
void DravonCraftingBaseComponent::CancelCrafting(DravonInventoryContainer*) {}
void DravonCraftingBaseComponent::TickCrafting(float) {}
void DravonCraftingBaseComponent::FinishCrafting() {}
void DravonCraftingBaseComponent::SkipTime(const DravonSkipTimeRecord&) {}
void DravonCraftingBaseComponent::UpdateDevice(float) {}
void DravonCraftingBaseComponent::CollectItemSpeech(DynarraySafe<NameString>&) {}
void DravonCraftingBaseComponent::AddCraftedItems(u32) {}
void DravonCraftingBaseComponent::BuildRecipeList() {}
bool DravonCraftingBaseComponent::CanAffordRecipe(const DravonCraftRequest&) { return false; }
bool DravonCraftingBaseComponent::CanCraftAnything(DravonGameEntity*) { return false; }
bool DravonCraftingBaseComponent::CanCancelCrafting(DravonGameEntity*) { return false; }
float DravonCraftingBaseComponent::HoursToSeconds(float) { return 0.0f; }
const DravonItemElementConfig* DravonCraftingBaseComponent::FindCraftedDefinition() const { return nullptr; }
const DravonItemElementConfig* DravonCraftingBaseComponent::CraftedDefinitionOrAbandon() { return nullptr; }
bool DravonCraftingBaseComponent::IsRecipeUsableBy(const DravonItemElementCraftingRecipe&, DravonGameEntity&)
{
    return false;
}
DravonGameEntity* DravonCraftingBaseComponent::GetOwnEntity() const { return nullptr; }
void DravonCraftingBaseComponent::SendToOperator(i32, void*) {}
void DravonCraftingBaseComponent::SendTeachingEvents() {}
void DravonCraftingBaseComponent::CallScript(const char*) {}
void DravonCraftingBaseComponent::CallScript(const char*, float) {}
void DravonCraftingBaseComponent::CallScript(const char*, float, float) {}
DravonGameEntity* DravonCraftingBaseComponent::GetOperator() const { return nullptr; }
