#include "game/characters/DravonNPCSpeechWindowData.h"

#include "game/characters/DravonNPCDialogueServices.h"
#include "game/items/DravonInventoryContainer.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonGlobalState.h"

#include <algorithm>
#include <limits>

static const RTTIRegistration<DravonNPCSpeechWindowData> s_npcSpeechWindowDataRegistration;

namespace
{
const char* const kDemandsHelp = "The item sets asked for; the earliest one that can be paid is chosen";
} // namespace

namespace NPCSpeechWindowDataParts
{
// `item`'s count as a piece count (a count past the largest one asks for
// more than any stack holds).
i32 PieceCount(const DravonSimpleItemListEntry& item)
{
    return static_cast<i32>(std::min<u32>(item.m_count, static_cast<u32>(std::numeric_limits<i32>::max())));
}

// Every item of `set` has a stack in `inventory` whose pieces that are not
// equipped number at least the item's count. A set without items is paid
// by any inventory; no inventory pays no item.
bool CanPay(DravonInventoryContainer* inventory, const DravonVisitItemSetEntry& set)
{
    for (const DravonSimpleItemListEntry& item : set.m_items)
    {
        if (inventory == nullptr)
            return false;
        // Searching only: FindOrAddElement creates nothing without `create`.
        const i32 stackIndex = inventory->FindOrAddElement(item.m_name, false);
        if (stackIndex < 0)
            return false;
        const DravonInventoryElement& stack = inventory->GetElements()[stackIndex];
        const i64 free = static_cast<i64>(stack.GetCount()) - stack.GetEquippedCount();
        if (free < static_cast<i64>(item.m_count))
            return false;
    }
    return true;
}
} // namespace NPCSpeechWindowDataParts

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
    DravonInventoryContainer* inventory = GetDemandInventory();
    for (i32 set = 0; set < m_demands.Size(); ++set)
    {
        if (NPCSpeechWindowDataParts::CanPay(inventory, m_demands[set]))
            return set;
    }
    return -1;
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
    for (const DravonSimpleItemListEntry& item : m_demands[chosen >= 0 ? chosen : 0].m_items)
        out.Add(item);
}

void DravonNPCSpeechWindowData::Accept()
{
    m_questAnswer = kAnswerYes;
    const i32 chosen = ChooseDemandSet();
    DravonInventoryContainer* inventory = GetDemandInventory();
    if (chosen < 0 || inventory == nullptr)
        return;
    for (const DravonSimpleItemListEntry& item : m_demands[chosen].m_items)
        inventory->RemoveItems(item.m_name, NPCSpeechWindowDataParts::PieceCount(item), true);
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
    auto* user = dynamic_cast<DravonItemEntity*>(m_questUser.Get());
    return user != nullptr ? &user->GetEquipmentContainer() : nullptr;
}
