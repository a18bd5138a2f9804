#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "game/flow/DravonSimpleItemListEntry.h"
#include "game/story/visits/DravonVisitItemSetEntry.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

class DravonGameEntity;
class DravonInventoryContainer;

// What the quest window of a non-player character shows (title,
// description, portrait, icon), the item sets the quest asks for, and the
// player's answer. The quest window calls the six operations below; the
// demands are paid from the inventory of QuestUser while scavenging, else
// from the shelter's global inventory, and equipped pieces never count.
//
// The answer is shared by every quest made from the configuration that
// embeds this record. A plain record embedded by value.
class DravonNPCSpeechWindowData : public RTTIReflected<DravonNPCSpeechWindowData, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonNPCSpeechWindowData";
    // Version 2 added the icon.
    static constexpr u32 kClassVersion = 2;
    static void RegisterRTTI(RTTIClassBuilder<DravonNPCSpeechWindowData>& builder);
    // Adds the keys data of class version `classVersion` holds, in stored
    // order. Tests build records of older versions with it.
    static void RegisterKeys(RTTIClassBuilder<DravonNPCSpeechWindowData>& builder, u32 classVersion);

    // Editor hints; no effect on the forms.
    static constexpr u32 kPortraitTextureFlags = 0x800;
    static constexpr u32 kDemandsFlags = 0x100000;

    // QuestAnswer's values.
    static constexpr i32 kAnswerYes = 0;
    static constexpr i32 kAnswerPostpone = 1;
    static constexpr i32 kAnswerNone = 2;
    static constexpr i32 kAnswerDecline = 3;

    // The index of the first set of Demands the inventory can pay; -1 when
    // none can.
    i32 ChooseDemandSet() const;
    // False only when there are demands and none of the sets can be paid.
    bool CanAccept() const;
    // Appends the chosen set's items to `out` (set 0 when none can be paid;
    // nothing without demands).
    void ListDemandedItems(DynarraySafe<DravonSimpleItemListEntry>& out) const;
    // The yes answer; the chosen set's items leave the inventory (only
    // pieces that are not equipped). Nothing leaves when no set can be paid.
    void Accept();
    void Postpone();
    void Decline();

    // The inventory the demands are paid from; null when there is none
    // (scavenging without a quest user).
    DravonInventoryContainer* GetDemandInventory() const;

    // The window title key (the stored key keeps its spelling).
    NameString m_questTitle;
    NameString m_questDescription;
    NameString m_portraitTextureName;
    Vector m_portraitTextureTileData = Vector(0.0f, 0.0f, 1.0f, 1.0f);
    NameString m_iconTextureName;
    i32 m_iconIndex = 0;
    DynarraySafe<DravonVisitItemSetEntry> m_demands;

    // Runtime, not stored: the dweller whose inventory pays while
    // scavenging, and the answer.
    SafePointer<DravonGameEntity> m_questUser;
    i32 m_questAnswer = kAnswerNone;
};
