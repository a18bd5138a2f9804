#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// The comment records of the speakable-comments configuration that an item
// definition names by its "Speak package Id". Plain records held by value.

// A comment: the text container to say, and the story event (group and id)
// it may record when said, for dwellers with the owner tag. Every comment
// kind starts with these members; a general comment is exactly this record.
// Class version 2 added "Tag Owner".
class DravonSpeakableCommentEntryBase
    : public RTTIReflected<DravonSpeakableCommentEntryBase, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonSpeakableCommentEntryBase";
    static constexpr u32 kClassVersion = 2;
    static void RegisterRTTI(RTTIClassBuilder<DravonSpeakableCommentEntryBase>& builder);

    NameString m_textContainer;
    // The event id; an empty group records no event.
    NameString m_eventName{"default"};
    NameString m_eventGroupName;
    NameString m_tagOwner;
};

// A comment that may be said only from day "Valid from" to day "Valid to"
// of the war, both included.
class DravonTimeDependantSpeakableCommentEntry
    : public RTTIReflected<DravonTimeDependantSpeakableCommentEntry, DravonSpeakableCommentEntryBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonTimeDependantSpeakableCommentEntry";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    static void RegisterRTTI(RTTIClassBuilder<DravonTimeDependantSpeakableCommentEntry>& builder);

    i32 m_validFrom = 0;
    i32 m_validTo = 0;
};

// A comment on the state of the item. Loaded, never chosen: no rule picks
// one from the speaker's state yet.
class DravonStateDependantSpeakableCommentEntry
    : public RTTIReflected<DravonStateDependantSpeakableCommentEntry, DravonSpeakableCommentEntryBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonStateDependantSpeakableCommentEntry";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    static void RegisterRTTI(RTTIClassBuilder<DravonStateDependantSpeakableCommentEntry>& builder);
};

// One package of comments about an item kind.
class DravonSpeakableCommentPackageEntry
    : public RTTIReflected<DravonSpeakableCommentPackageEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonSpeakableCommentPackageEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonSpeakableCommentPackageEntry>& builder);

    DravonSpeakableCommentPackageEntry() = default;
    // Copies the id and every comment.
    DravonSpeakableCommentPackageEntry(const DravonSpeakableCommentPackageEntry& other) { *this = other; }
    DravonSpeakableCommentPackageEntry& operator=(const DravonSpeakableCommentPackageEntry& other);
    DravonSpeakableCommentPackageEntry(DravonSpeakableCommentPackageEntry&&) = default;
    DravonSpeakableCommentPackageEntry& operator=(DravonSpeakableCommentPackageEntry&&) = default;

    // The text container of one time comment valid on `day`, picked with
    // one RandomMWC draw modulo their number; the empty name, and no draw,
    // when none is valid.
    NameString PickTimeComment(u32 day) const;

    DynarraySafe<DravonTimeDependantSpeakableCommentEntry> m_timeComments;
    DynarraySafe<DravonStateDependantSpeakableCommentEntry> m_stateComments;
    DynarraySafe<DravonSpeakableCommentEntryBase> m_generalComments;
    i32 m_packageId = 0;
};
