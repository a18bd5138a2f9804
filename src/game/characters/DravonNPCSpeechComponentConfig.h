#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/characters/DravonSpeechDataEntry.h"
#include "game/entities/DravonComponentConfig.h"
#include "game/items/equipment/DravonItemEntityEquipmentEntry.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

#include <string>

// The highest component id a configuration class has seen in a run, and the
// fresh ids it hands out from there. Each conversation configuration class
// keeps one, so ids are unique per class. Main thread only.
class DravonNPCComponentIdCounter
{
public:
    // Raises the counter to `id` when that is higher.
    void Raise(i32 id)
    {
        if (id > m_highest)
            m_highest = id;
    }
    // Counter + 1, which the counter then holds.
    i32 TakeFresh() { return ++m_highest; }
    i32 GetHighest() const { return m_highest; }

    // The rules a configuration applies to its `id`: after loading the
    // counter rises to it and a negative one takes a fresh id; a refresh
    // always takes a fresh one; ensuring gives a negative one a fresh id.
    void ApplyLoaded(i32& id)
    {
        Raise(id);
        Ensure(id);
    }
    void Refresh(i32& id) { id = TakeFresh(); }
    void Ensure(i32& id)
    {
        if (id < 0)
            id = TakeFresh();
    }

private:
    i32 m_highest = 0;
};

// A conversation that a non-player character (the owner) holds with a
// dweller (the user): its lines, when it is offered, and what it changes
// afterwards. Day limits and icon index of -1 mean none.
//
// Ids: `ComponentId` addresses this conversation among several on one
// entity. After loading, the class counter rises to the id, and a negative
// id takes a fresh one; Hook18 (the reflection layer's refresh) always takes
// a fresh one; EnsureComponentId gives a negative id a fresh one.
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
    // A DravonNPCSpeechComponent bound to this configuration (its lines
    // timed).
    DravonComponent* CreateComponent(i32 variant) override;
    // Loading: the class counter rises to the id; a negative id takes a
    // fresh one.
    void OnPostDeserialize(u32 mode) override;
    // The reflection layer's refresh: always a fresh id. Answers 0.
    u32 Hook18() override;
    // A negative id takes a fresh one.
    virtual void EnsureComponentId();
    // The label the tools show: the class name, " [", Name and "]".
    std::string GetToolLabel() const;

    // The class-wide id counter.
    static DravonNPCComponentIdCounter& GetIdCounter();

    // Recomputes UserAnimated and OwnerAnimated from the lines (the host's
    // attach does, every time).
    void RecomputeAnimatedFlags();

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
    // Names (personal information) of non-dweller characters whose AI is
    // paused while the conversation lasts.
    DynarraySafe<NameString> m_npcToDisable;
    // The owner plays only the animations a line names directly.
    bool m_ownerDoNotOverrideAnims = false;
    // Identifier of the conversation among the entity's action components.
    i32 m_componentId = -1;
    // Tags put on the talk action.
    DynarraySafe<NameString> m_actionTags;

    // Runtime, not stored: some line gives the user, respectively the owner,
    // an animation.
    bool m_userAnimated = false;
    bool m_ownerAnimated = false;
};
