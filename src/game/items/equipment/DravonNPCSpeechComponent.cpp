/*
 * Describes a conversation's settings to the reflection system and creates the component that
 * refers to them. Registration passes the current class version to RegisterKeys, while a lower
 * version number yields the shorter key list of older data. The component itself adds no behaviour
 * here: its constructor only hands the class name and configuration to the base.
 */
#include "game/items/equipment/DravonNPCSpeechComponent.h"

#include "game/items/equipment/DravonSavedStateFlag.h"

static const RTTIRegistration<DravonNPCSpeechComponentConfig> s_npcSpeechConfigRegistration;
static const RTTIRegistration<DravonNPCSpeechComponent> s_npcSpeechComponentRegistration;

DravonNPCSpeechComponentConfig::DravonNPCSpeechComponentConfig()
{
    // A configuration whose data names no event keeps this name, while the event group beside it
    // gets no such default.
    m_eventAfterDialogue.Set("default");
}

void DravonNPCSpeechComponentConfig::RegisterRTTI(RTTIClassBuilder<DravonNPCSpeechComponentConfig>& builder)
{
    builder.SetVersion(kClassVersion);
    RegisterKeys(builder, kClassVersion);
}

// The calls follow the stored order, so a new key belongs at its stored place behind a version
// check, not simply at the end. Version 1 has 18 keys, version 2 adds 4 for 22, and version 3 adds
// 3 more for 25.
void DravonNPCSpeechComponentConfig::RegisterKeys(RTTIClassBuilder<DravonNPCSpeechComponentConfig>& builder,
                                                  u32 classVersion)
{
    // The stored keys keep their spellings, spaces and brackets.
    using C = DravonNPCSpeechComponentConfig;
    // These two version 3 keys come first, so a version 3 record starts with Name where older ones
    // start with Dialogue.
    if (classVersion >= 3)
    {
        builder.Add("Name", &C::m_name).SinceVersion(3);
        builder.Add("HandsAwayFromCamera", &C::m_handsAwayFromCamera).SinceVersion(3);
    }
    builder.Add("Dialogue", &C::m_dialogue);
    builder.Add("Event Group after dialogue", &C::m_eventGroupAfterDialogue);
    builder.Add("Event after dialogue", &C::m_eventAfterDialogue);
    builder.Add("IconTextureName", &C::m_iconTextureName);
    builder.Add("IconIndex", &C::m_iconIndex);
    builder.Add("Story Treasure Entities", &C::m_storyTreasureEntities);
    builder.Add("[Owner] Add items after dialogue", &C::m_ownerAddItemsAfterDialogue);
    builder.Add("[User] Add items after dialogue", &C::m_userAddItemsAfterDialogue);
    builder.Add("[Owner] ReqTagOwner", &C::m_reqTagOwner);
    builder.Add("[User] ReqTagUser", &C::m_reqTagUser);
    builder.Add("Required Event - GroupName", &C::m_requiredEventGroupName);
    builder.Add("Required Event - Name", &C::m_requiredEventName);
    if (classVersion >= 2)
    {
        builder.Add("Required Event - Days from ReqEvent", &C::m_requiredEventDaysFromReqEvent)
            .SinceVersion(2);
        builder.Add("Disabled by Event - GroupName", &C::m_disabledByEventGroupName).SinceVersion(2);
        builder.Add("Disabled by Event - Name", &C::m_disabledByEventName).SinceVersion(2);
    }
    builder.Add("Valid from day", &C::m_validFromDay);
    builder.Add("Valid to day", &C::m_validToDay);
    builder.Add("[Owner]Add tag after dialogue", &C::m_ownerAddTagAfterDialogue);
    builder.Add("[User]Add tag after dialogue", &C::m_userAddTagAfterDialogue);
    builder.Add("NPC to dissable", &C::m_npcToDisable);
    builder.Add("[Owner] Do not override anims", &C::m_ownerDoNotOverrideAnims);
    // ComponentId is the only key here flagged as saved in game, since it identifies the
    // conversation within a running game.
    if (classVersion >= 2)
        builder.Add("ComponentId", &C::m_componentId, kPropertySavedInGame).SinceVersion(2);
    if (classVersion >= 3)
        builder.Add("ActionTags", &C::m_actionTags).SinceVersion(3);
}

// The variant makes no difference: each call allocates a new component.
DravonComponent* DravonNPCSpeechComponentConfig::CreateComponent(i32 variant)
{
    (void)variant;
    return new DravonNPCSpeechComponent(this);
}

DravonNPCSpeechComponent::DravonNPCSpeechComponent(DravonNPCSpeechComponentConfig* config)
    : RTTIReflected(kRTTIClassName, config)
{
}
