/*
 * Holds what the quest window shows and the answer the player gives, and settles the price of
 * accepting. Showing, checking and paying all go through the same choice of demand set and the
 * same inventory, so they agree as long as the inventory and user stay unchanged between the
 * calls. The answer stored here later selects the quest's dialogue.
 */
#include "game/characters/DravonNPCSpeechWindowData.h"

#include "game/characters/DravonNPCDialogueServices.h"
#include "game/items/DravonInventoryContainer.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonGlobalState.h"

static const RTTIRegistration<DravonNPCSpeechWindowData> s_npcSpeechWindowDataRegistration;

namespace
{
const char* const kDemandsHelp = "The item sets asked for; the earliest one that can be paid is chosen";
} // namespace

void DravonNPCSpeechWindowData::RegisterRTTI(RTTIClassBuilder<DravonNPCSpeechWindowData>& builder)
{
    builder.SetVersion(kClassVersion);
    RegisterKeys(builder, kClassVersion);
}

void DravonNPCSpeechWindowData::RegisterKeys(RTTIClassBuilder<DravonNPCSpeechWindowData>& builder,
                                             u32 classVersion)
{
    // The stored keys keep their spellings.
    using D = DravonNPCSpeechWindowData;
    builder.Add("Quest itle", &D::m_questTitle);
    builder.Add("Quest Description", &D::m_questDescription);
    builder.Add("PortraitTextureName", &D::m_portraitTextureName, kPortraitTextureFlags);
    builder.Add("PortraitTextureTileData", &D::m_portraitTextureTileData);
    if (classVersion >= 2)
    {
        builder.Add("IconTextureName", &D::m_iconTextureName).SinceVersion(2);
        builder.Add("IconIndex", &D::m_iconIndex).SinceVersion(2);
    }
    builder.Add("Demands", &D::m_demands, kDemandsFlags, kDemandsHelp);
}

i32 DravonNPCSpeechWindowData::ChooseDemandSet() const
{
    // Gives an index into the demands, negative when no set can be paid. If set 0 is too dear and
    // sets 1 and 2 are affordable, the result is 1.
    return DravonVisitItemSetEntry::FindFirstPayable(m_demands, GetDemandInventory());
}

bool DravonNPCSpeechWindowData::CanAccept() const
{
    return m_demands.IsEmpty() || ChooseDemandSet() >= 0;
}

void DravonNPCSpeechWindowData::ListDemandedItems(DynarraySafe<DravonSimpleItemListEntry>& out) const
{
    if (m_demands.IsEmpty())
        return;
    const i32 chosen = ChooseDemandSet();
    // When nothing is affordable the first set is listed, so the player still sees a price. The
    // early return above guarantees that index 0 exists. Items are appended; existing contents of
    // the list stay.
    for (const DravonSimpleItemListEntry& item : m_demands[chosen >= 0 ? chosen : 0].m_items)
        out.Add(item);
}

void DravonNPCSpeechWindowData::Accept()
{
    // The answer is recorded before payment and does not depend on it; callers test CanAccept
    // first.
    m_questAnswer = kAnswerYes;
    const i32 chosen = ChooseDemandSet();
    DravonInventoryContainer* inventory = GetDemandInventory();
    if (chosen < 0 || inventory == nullptr)
        return;
    m_demands[chosen].PayFrom(*inventory);
}

void DravonNPCSpeechWindowData::Postpone()
{
    m_questAnswer = kAnswerPostpone;
}

void DravonNPCSpeechWindowData::Decline()
{
    m_questAnswer = kAnswerDecline;
}

DravonInventoryContainer* DravonNPCSpeechWindowData::GetDemandInventory() const
{
    if (!GetDravonNPCDialogueServices().IsScavenge())
        return &GetDravonGlobalState().GetGlobalInventory();
    // During a scavenge the user pays from their own equipment. The result is null when the user
    // is gone or is not an item entity.
    auto* user = dynamic_cast<DravonItemEntity*>(m_questUser.Get());
    return user != nullptr ? &user->GetEquipmentContainer() : nullptr;
}
