#include "game/characters/DravonNPCSpeechWindowData.h"

#include "game/items/DravonInventoryContainer.h"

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
    return -1;
}

bool DravonNPCSpeechWindowData::CanAccept() const
{
    return true;
}

void DravonNPCSpeechWindowData::ListDemandedItems(DynarraySafe<DravonSimpleItemListEntry>& out) const
{
    (void)out;
}

void DravonNPCSpeechWindowData::Accept()
{
    m_questAnswer = kAnswerYes;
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
    return nullptr;
}
