// The custom content manager's side of the workshop: what the helper tells
// it, the listings for the panels and the two uploads.

#include "game/content/DravonCustomContentManager.h"

#include "game/content/DravonCustomContentMod.h"
#include "game/content/DravonCustomContentWorkshopDweller.h"
#include "game/content/DravonCustomContentWorkshopScenario.h"

void DravonCustomContentManager::LoadWorkshopDwellers() {}
void DravonCustomContentManager::OnWorkshopItemsQueried() {}
void DravonCustomContentManager::OnWorkshopItemInstalled(i32) {}
void DravonCustomContentManager::OnWorkshopItemRemoved(i32) {}
void DravonCustomContentManager::OnWorkshopItemsUpdated() {}
void DravonCustomContentManager::OnWorkshopItemSubmitted(bool, bool) {}
void DravonCustomContentManager::AddWorkshopListener(void*, WorkshopEventCallback) {}
bool DravonCustomContentManager::GetCustomWorkshopDweller(i32, DravonCustomContentWorkshopDweller&)
{
    return false;
}
void DravonCustomContentManager::LoadWorkshopDweller(DravonCustomContentWorkshopDweller&) {}
bool DravonCustomContentManager::GetCustomWorkshopScenario(i32, DravonCustomContentWorkshopScenario&)
{
    return false;
}
void DravonCustomContentManager::ListInstalledWorkshopItems(const DynarraySafe<NameString>&, Dynarray<WorkshopItem*>&)
{
}
void DravonCustomContentManager::ListWorkshopItems(const DynarraySafe<NameString>&, Dynarray<WorkshopItemEntry>&) {}
WorkshopItem* DravonCustomContentManager::GetItemContent(i32 itemIndex)
{
    return m_workshopHelper ? m_workshopHelper->GetItemContent(itemIndex) : nullptr;
}
void DravonCustomContentManager::UploadWorkshopDweller(const char*, const char*, DravonCustomContentWorkshopDweller&,
                                                       i32, i32)
{
}
void DravonCustomContentManager::UploadWorkshopMod(const char*, const char*, DravonCustomContentMod&, i32, i32) {}
void DravonCustomContentManager::PrepareWorkshopDwellerForUpload(DravonCustomContentWorkshopDweller&) {}
void DravonCustomContentManager::SendWorkshopEvent(u64, u32) {}
