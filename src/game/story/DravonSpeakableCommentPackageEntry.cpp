/*
 * Registers the comment records that make up a package and copies whole packages. A package holds
 * timed, state and general comments under one id; PickTimeComment filters the timed ones by day
 * and draws one of those left at random.
 */
#include "game/story/DravonSpeakableCommentPackageEntry.h"

#include "core/random/RandomMWC.h"

static const RTTIRegistration<DravonSpeakableCommentEntryBase> s_generalCommentRegistration;
static const RTTIRegistration<DravonTimeDependantSpeakableCommentEntry> s_timeCommentRegistration;
static const RTTIRegistration<DravonStateDependantSpeakableCommentEntry> s_stateCommentRegistration;
static const RTTIRegistration<DravonSpeakableCommentPackageEntry> s_commentPackageRegistration;

void DravonSpeakableCommentEntryBase::RegisterRTTI(RTTIClassBuilder<DravonSpeakableCommentEntryBase>& builder)
{
    using C = DravonSpeakableCommentEntryBase;
    builder.SetVersion(kClassVersion);
    builder.Add("Text container", &C::m_textContainer);
    builder.Add("EventGroupName", &C::m_eventGroupName);
    builder.Add("EventName", &C::m_eventName);
    builder.Add("Tag Owner", &C::m_tagOwner).SinceVersion(2);
}

// Sets no class version and registers no owner tag, and PickTimeComment checks none: the day alone
// decides whether a timed comment may be said.
void DravonTimeDependantSpeakableCommentEntry::RegisterRTTI(
    RTTIClassBuilder<DravonTimeDependantSpeakableCommentEntry>& builder)
{
    using C = DravonTimeDependantSpeakableCommentEntry;
    builder.Add("Valid from", &C::m_validFrom);
    builder.Add("Valid to", &C::m_validTo);
    builder.Add<NameString>("Text container", &C::m_textContainer);
    builder.Add<NameString>("EventGroupName", &C::m_eventGroupName);
    builder.Add<NameString>("EventName", &C::m_eventName);
}

void DravonStateDependantSpeakableCommentEntry::RegisterRTTI(
    RTTIClassBuilder<DravonStateDependantSpeakableCommentEntry>& builder)
{
    using C = DravonStateDependantSpeakableCommentEntry;
    // The event group has no property in this kind, so it stays empty unless code sets it.
    builder.Add<NameString>("Text container", &C::m_textContainer);
    builder.Add<NameString>("EventName", &C::m_eventName);
}

void DravonSpeakableCommentPackageEntry::RegisterRTTI(
    RTTIClassBuilder<DravonSpeakableCommentPackageEntry>& builder)
{
    using C = DravonSpeakableCommentPackageEntry;
    builder.Add("Time comments", &C::m_timeComments);
    builder.Add("State comments", &C::m_stateComments);
    builder.Add("General comments", &C::m_generalComments);
    builder.Add("Package Id", &C::m_packageId);
}

DravonSpeakableCommentPackageEntry&
DravonSpeakableCommentPackageEntry::operator=(const DravonSpeakableCommentPackageEntry& other)
{
    // Assigning a package to itself leaves its lists untouched. The copy constructor goes through
    // this operator too, so a member added to the class must be copied here or copies will lack
    // it.
    if (this != &other)
    {
        m_timeComments.Assign(other.m_timeComments);
        m_stateComments.Assign(other.m_stateComments);
        m_generalComments.Assign(other.m_generalComments);
        m_packageId = other.m_packageId;
    }
    return *this;
}

NameString DravonSpeakableCommentPackageEntry::PickTimeComment(u32 day) const
{
    DynarraySafe<NameString> valid;
    for (const DravonTimeDependantSpeakableCommentEntry& comment : m_timeComments)
    {
        // Widened to 64 bits so that the signed limits compare by value: against an unsigned day,
        // a "Valid from" of -1 would turn into 4294967295 and shut out every ordinary day.
        const i64 today = day;
        if (comment.m_validFrom <= today && today <= comment.m_validTo)
            valid.Add(comment.m_textContainer);
    }
    if (valid.IsEmpty())
        return NameString();
    // With three valid comments a draw of 7 gives 7 % 3 = 1, the second in list order. The empty
    // case has returned above, so the divisor is at least 1.
    return valid[static_cast<i32>(RandomMWC() % static_cast<u32>(valid.Size()))];
}
