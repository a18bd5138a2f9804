#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentConfig.h"
#include "game/items/equipment/DravonItemEntityEquipmentEntry.h"
#include "game/items/equipment/DravonSpeechDataEntry.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// A conversation that a non-player character (the owner) holds with a
// dweller (the user): its lines, when it is offered, and what it changes
// afterwards. Day limits and icon index of -1 mean none.
class DravonNPCSpeechComponentConfig
    : public RTTIReflected<DravonNPCSpeechComponentConfig, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "DravonNPCSpeechComponentConfig";
    // Version 2 added the days since the required event, the disabling event
    // and ComponentId; version 3 added Name, HandsAwayFromCamera and
    // ActionTags. Older data keeps their defaults.
    static constexpr u32 kClassVersion = 3;
    static void RegisterRTTI(RTTIClassBuilder<DravonNPCSpeechComponentConfig>& builder);
    // Adds the keys data of class version `classVersion` holds, in stored
    // order. Tests build records of older versions with it.
    static void RegisterKeys(RTTIClassBuilder<DravonNPCSpeechComponentConfig>& builder, u32 classVersion);

    DravonNPCSpeechComponentConfig();
    const char* GetClassName() const override { return kRTTIClassName; }
    // A DravonNPCSpeechComponent pointing at this configuration.
    DravonComponent* CreateComponent(i32 variant) override;

    NameString m_name;
    bool m_handsAwayFromCamera = false;
    DynarraySafe<DravonSpeechDataEntry> m_dialogue;
    // The story event raised after the conversation.
    NameString m_eventGroupAfterDialogue;
    NameString m_eventAfterDialogue;
    // Icon of the talk action.
    NameString m_iconTextureName;
    i32 m_iconIndex = -1;
    DynarraySafe<NameString> m_storyTreasureEntities;
    DynarraySafe<DravonItemEntityEquipmentEntry> m_ownerAddItemsAfterDialogue;
    DynarraySafe<DravonItemEntityEquipmentEntry> m_userAddItemsAfterDialogue;
    // Tags the owner and the user must carry for the conversation to be
    // offered.
    NameString m_reqTagOwner;
    NameString m_reqTagUser;
    // The story event that must have happened, and how many days before.
    NameString m_requiredEventGroupName;
    NameString m_requiredEventName;
    i32 m_requiredEventDaysFromReqEvent = 0;
    // A story event that withdraws the conversation.
    NameString m_disabledByEventGroupName;
    NameString m_disabledByEventName;
    i32 m_validFromDay = -1;
    i32 m_validToDay = -1;
    DynarraySafe<NameString> m_ownerAddTagAfterDialogue;
    DynarraySafe<NameString> m_userAddTagAfterDialogue;
    // Names of non-player characters disabled after the conversation.
    DynarraySafe<NameString> m_npcToDisable;
    // The owner keeps his own animations during the conversation.
    bool m_ownerDoNotOverrideAnims = false;
    // Identifier of the conversation in a running game.
    i32 m_componentId = -1;
    DynarraySafe<NameString> m_actionTags;
};

// The conversation's component; it keeps no state of its own (the lines'
// progress lives in the configuration's "Dialogue").
class DravonNPCSpeechComponent : public RTTIReflected<DravonNPCSpeechComponent, DravonComponent>
{
public:
    static constexpr const char* kRTTIClassName = "DravonNPCSpeechComponent";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonNPCSpeechComponent>&) {}

    explicit DravonNPCSpeechComponent(DravonNPCSpeechComponentConfig* config);
};
