#include "game/flow/DravonGameDelegate.h"

void DravonGameDelegate::UnlockAchievement(const char*) {}
void DravonGameDelegate::RegisterRadioUsage() {}
void DravonGameDelegate::RegisterStoryItemFound(const char*) {}
void DravonGameDelegate::OnStoryItemUse(DravonItemEntity*, u32) {}
void DravonGameDelegate::OnActionItemUse(DravonItemEntity*, u32) {}
void DravonGameDelegate::OnPeepAction(DravonItemEntity*, u32) {}
void DravonGameDelegate::OnBroadcastFeedbackCompleteAction(Entity*) {}
void DravonGameDelegate::SetBroadcastRadioItem(Entity*) {}
Entity* DravonGameDelegate::GetBroadcastRadioItem() const { return nullptr; }
i32 DravonGameDelegate::GetZK1VirelleCure() const { return 0; }
void DravonGameDelegate::SetZK1VirelleCure(i32) {}
i32 DravonGameDelegate::GetZK1VirelleFeed() const { return 0; }
void DravonGameDelegate::SetZK1VirelleFeed(i32) {}
bool DravonGameDelegate::ZK2_IsRadioRepairInProgress() const { return false; }
bool DravonGameDelegate::IsEntityInTrigger(const char*, const char*) const { return false; }
