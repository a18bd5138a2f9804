/*
 * Binds the property names of five comment kinds to their members, so that each kind is read under
 * the wording of its own situation. The records hold no behaviour: the speakable-comments
 * configuration matches them by name and owner tag, says their text and records their event.
 * Properties marked as of version 2 go with the class version each kind sets first.
 */
#include "game/story/DravonSpeakableCommentEntries.h"

#include "game/content/DravonTimelineFlags.h"

static const RTTIRegistration<DravonStoryItemCommentEntry> s_storyItemCommentRegistration;
static const RTTIRegistration<DravonOnItemFindCommentEntry> s_onItemFindCommentRegistration;
static const RTTIRegistration<DravonOnItemUseCommentEntry> s_onItemUseCommentRegistration;
static const RTTIRegistration<DravonOnEventCommentEntry> s_onEventCommentRegistration;
static const RTTIRegistration<DravonOnTriggerCommentEntry> s_onTriggerCommentRegistration;

// The base members are named through each kind (Add<NameString>), so that
// their offsets are taken in the kind's own layout.

void DravonStoryItemCommentEntry::RegisterRTTI(RTTIClassBuilder<DravonStoryItemCommentEntry>& builder)
{
    using C = DravonStoryItemCommentEntry;
    builder.SetVersion(kClassVersion);
    builder.Add("StoryItemName", &C::m_storyItemName);
    // The base starts the event id as "default" and the group empty, and an event is recorded only
    // for a group that is not empty, so naming the group is what turns the event on.
    builder.Add<NameString>("Event group on comment (Optional)", &C::m_eventGroupName).SinceVersion(2);
    builder.Add<NameString>("Event on comment (Optional)", &C::m_eventName).SinceVersion(2);
    // Fills the base's m_tagOwner, which OnStoryItemUse checks; the other four kinds fill an
    // m_ownerTag of their own.
    builder.Add<NameString>("Tag Owner", &C::m_tagOwner).SinceVersion(2);
    builder.Add<NameString>("Text", &C::m_textContainer);
}

void DravonOnItemFindCommentEntry::RegisterRTTI(RTTIClassBuilder<DravonOnItemFindCommentEntry>& builder)
{
    using C = DravonOnItemFindCommentEntry;
    builder.SetVersion(kClassVersion);
    builder.Add("ItemName", &C::m_itemName);
    // Event group and event carry no version mark here, unlike in the other kinds, where they
    // count from version 2.
    builder.Add<NameString>("Event group on item find (Optional)", &C::m_eventGroupName);
    builder.Add<NameString>("Event on item find (Optional)", &C::m_eventName);
    // The base's m_tagOwner has no property in this kind: code that checked it in place of
    // m_ownerTag would miss the tag given here.
    builder.Add("Tag Owner", &C::m_ownerTag).SinceVersion(2);
    builder.Add<NameString>("Text on item find", &C::m_textContainer);
    // OnItemFind clears this flag as the comment fires and skips entries where it is false.
    builder.Add("Active", &C::m_active, kTimelineRunTimeMarkFlags);
}

void DravonOnItemUseCommentEntry::RegisterRTTI(RTTIClassBuilder<DravonOnItemUseCommentEntry>& builder)
{
    using C = DravonOnItemUseCommentEntry;
    builder.SetVersion(kClassVersion);
    builder.Add("ItemName", &C::m_itemName);
    builder.Add<NameString>("Event group on item use (Optional)", &C::m_eventGroupName).SinceVersion(2);
    builder.Add<NameString>("Event on item use (Optional)", &C::m_eventName).SinceVersion(2);
    builder.Add("Tag Owner", &C::m_ownerTag).SinceVersion(2);
    builder.Add<NameString>("Text on item find", &C::m_textContainer);
    builder.Add("Active", &C::m_active, kTimelineRunTimeMarkFlags);
}

void DravonOnEventCommentEntry::RegisterRTTI(RTTIClassBuilder<DravonOnEventCommentEntry>& builder)
{
    using C = DravonOnEventCommentEntry;
    builder.SetVersion(kClassVersion);
    // OnEvent compares this name with the diary entry's group by text address, not by content. The
    // kind has no "Active" property, so it can answer again and again.
    builder.Add("EventName", &C::m_diaryEventGroup);
    builder.Add<NameString>("Event group on comment (Optional)", &C::m_eventGroupName).SinceVersion(2);
    builder.Add<NameString>("Event on comment (Optional)", &C::m_eventName).SinceVersion(2);
    builder.Add("Tag Owner", &C::m_ownerTag).SinceVersion(2);
    builder.Add("DwellerName", &C::m_dwellerName);
    builder.Add<NameString>("Text", &C::m_textContainer);
}

void DravonOnTriggerCommentEntry::RegisterRTTI(RTTIClassBuilder<DravonOnTriggerCommentEntry>& builder)
{
    using C = DravonOnTriggerCommentEntry;
    builder.SetVersion(kClassVersion);
    builder.Add("TriggerName", &C::m_triggerName);
    // May stay empty here, where OnTrigger then takes any dweller; OnEvent instead needs an exact
    // name.
    builder.Add("DwellerName", &C::m_dwellerName);
    builder.Add<NameString>("Event group on comment (Optional)", &C::m_eventGroupName).SinceVersion(2);
    builder.Add<NameString>("Event on comment (Optional)", &C::m_eventName).SinceVersion(2);
    builder.Add("Tag Owner", &C::m_ownerTag).SinceVersion(2);
    builder.Add<NameString>("Text", &C::m_textContainer);
    // Despite the property's wording, OnTrigger gives this tag when the zone is entered, after the
    // text is said.
    builder.Add("Tag on item find (Optional)", &C::m_tagToAdd);
    builder.Add("Active", &C::m_active, kTimelineRunTimeMarkFlags);
}
