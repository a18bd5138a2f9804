/*
 * Describes a conversation's settings to the reflection layer, creates the component that plays it
 * and keeps its id distinct within the class. RegisterRTTI goes through RegisterKeys with the
 * current version, so older layouts come from the same list. The id hooks differ only in which
 * rule of one shared counter they apply to m_componentId. RecomputeAnimatedFlags derives two
 * runtime flags from the lines and has to run again after the lines change.
 */
#include "game/characters/DravonNPCSpeechComponent.h"
#include "game/items/equipment/DravonSavedStateFlag.h"

static const RTTIRegistration<DravonNPCSpeechComponentConfig> s_npcSpeechConfigRegistration;

DravonNPCSpeechComponentConfig::DravonNPCSpeechComponentConfig()
{
    // An empty event name makes CompleteDialogue skip the story event silently. With this preset,
    // a conversation whose event group is left empty logs the error there instead.
    m_eventAfterDialogue.Set("default");
}

void DravonNPCSpeechComponentConfig::RegisterRTTI(RTTIClassBuilder<DravonNPCSpeechComponentConfig>& builder)
{
    builder.SetVersion(kClassVersion);
    RegisterKeys(builder, kClassVersion);
}

void DravonNPCSpeechComponentConfig::RegisterKeys(RTTIClassBuilder<DravonNPCSpeechComponentConfig>& builder,
                                                  u32 classVersion)
{
    // The stored keys keep their spellings, spaces and brackets.
    using C = DravonNPCSpeechComponentConfig;
    // The calls run in stored order, so the version 3 keys stand ahead of the older ones rather
    // than at the end. For classVersion 2 the list starts at Dialogue and has ComponentId but
    // neither Name nor ActionTags.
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
    if (classVersion >= 2)
        builder.Add("ComponentId", &C::m_componentId, kPropertySavedInGame).SinceVersion(2);
    if (classVersion >= 3)
        builder.Add("ActionTags", &C::m_actionTags).SinceVersion(3);
}

DravonComponent* DravonNPCSpeechComponentConfig::CreateComponent(i32 variant)
{
    (void)variant;
    // The component works on this object's own lines: timing and playback write durations, start
    // times and used marks into m_dialogue.
    return new DravonNPCSpeechComponent(this);
}

DravonNPCComponentIdCounter& DravonNPCSpeechComponentConfig::GetIdCounter()
{
    // Built on the first call, so it is ready however early a configuration asks for an id.
    static DravonNPCComponentIdCounter counter;
    return counter;
}

void DravonNPCSpeechComponentConfig::OnPostDeserialize(u32 mode)
{
    (void)mode;
    // With the counter at 0, loading id 7 keeps 7 and raises the counter to 7; loading -1 next
    // takes 8.
    GetIdCounter().ApplyLoaded(m_componentId);
}

u32 DravonNPCSpeechComponentConfig::Hook18()
{
    GetIdCounter().Refresh(m_componentId);
    return 0;
}

void DravonNPCSpeechComponentConfig::EnsureComponentId()
{
    // Zero counts as a valid id, and a second call changes nothing.
    GetIdCounter().Ensure(m_componentId);
}

std::string DravonNPCSpeechComponentConfig::GetToolLabel() const
{
    std::string label(kRTTIClassName);
    label += " [";
    label += m_name.c_str();
    label += "]";
    return label;
}

void DravonNPCSpeechComponentConfig::RecomputeAnimatedFlags()
{
    // Cleared first, because the loop only ever turns the flags on.
    m_userAnimated = false;
    m_ownerAnimated = false;
    for (const DravonSpeechDataEntry& line : m_dialogue)
    {
        // The speaker is the owner when the owner says the line; the
        // listener is then the user, and the other way round.
        const bool speakerAnimated = !line.m_speakerAnimName.IsEmpty();
        const bool listenerAnimated = !line.m_listenerAnimName.IsEmpty();
        if (line.m_isOwner)
        {
            m_ownerAnimated = m_ownerAnimated || speakerAnimated;
            m_userAnimated = m_userAnimated || listenerAnimated;
        }
        else
        {
            m_userAnimated = m_userAnimated || speakerAnimated;
            m_ownerAnimated = m_ownerAnimated || listenerAnimated;
        }
        // Once both are true, no later line can change the result.
        if (m_userAnimated && m_ownerAnimated)
            break;
    }
}
