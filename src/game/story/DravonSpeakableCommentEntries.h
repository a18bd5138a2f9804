#pragma once
#include "game/story/DravonSpeakableCommentPackageEntry.h"

// The comments of a story timeline, each bound to one game situation. They
// start with the members of DravonSpeakableCommentEntryBase (text
// container, event id, event group) under property names of their own; the
// kinds with an "Active" flag fire once per game, the run's copy of the
// timeline carrying the flag. Plain records held by value.

// Said by a dweller that uses the story item "StoryItemName", when the next
// message box closes. Its "Tag Owner" is the base's.
class DravonStoryItemCommentEntry
    : public RTTIReflected<DravonStoryItemCommentEntry, DravonSpeakableCommentEntryBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonStoryItemCommentEntry";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    static constexpr u32 kClassVersion = 2;
    static void RegisterRTTI(RTTIClassBuilder<DravonStoryItemCommentEntry>& builder);

    NameString m_storyItemName;
};

// Said once by a dweller that holds the item "ItemName" when an inventory
// it looked into closes.
class DravonOnItemFindCommentEntry
    : public RTTIReflected<DravonOnItemFindCommentEntry, DravonSpeakableCommentEntryBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonOnItemFindCommentEntry";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    static constexpr u32 kClassVersion = 2;
    static void RegisterRTTI(RTTIClassBuilder<DravonOnItemFindCommentEntry>& builder);

    NameString m_itemName;
    // The dweller's tag this comment asks for (empty: any dweller).
    NameString m_ownerTag;
    bool m_active = true;
};

// Said once by a dweller that uses (or peeps at) the entity "ItemName".
class DravonOnItemUseCommentEntry
    : public RTTIReflected<DravonOnItemUseCommentEntry, DravonSpeakableCommentEntryBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonOnItemUseCommentEntry";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    static constexpr u32 kClassVersion = 2;
    static void RegisterRTTI(RTTIClassBuilder<DravonOnItemUseCommentEntry>& builder);

    NameString m_itemName;
    NameString m_ownerTag;
    bool m_active = true;
};

// Said by the dweller "DwellerName" every time the diary records an entry
// of the group "EventName".
class DravonOnEventCommentEntry
    : public RTTIReflected<DravonOnEventCommentEntry, DravonSpeakableCommentEntryBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonOnEventCommentEntry";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    static constexpr u32 kClassVersion = 2;
    static void RegisterRTTI(RTTIClassBuilder<DravonOnEventCommentEntry>& builder);

    // The diary's event group this comment answers (not the base's event
    // id, which the comment records).
    NameString m_diaryEventGroup;
    NameString m_dwellerName;
    NameString m_ownerTag;
};

// Said once when the dweller "DwellerName" (empty: whoever comes first)
// enters the trigger zone "TriggerName"; the dweller may get a tag.
class DravonOnTriggerCommentEntry
    : public RTTIReflected<DravonOnTriggerCommentEntry, DravonSpeakableCommentEntryBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonOnTriggerCommentEntry";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    static constexpr u32 kClassVersion = 2;
    static void RegisterRTTI(RTTIClassBuilder<DravonOnTriggerCommentEntry>& builder);

    NameString m_tagToAdd;
    NameString m_triggerName;
    NameString m_dwellerName;
    NameString m_ownerTag;
    bool m_active = true;
};
