/*
 * Describes the news channels to the reflection system and gives them deep copies and a way back
 * to empty. The copy constructors in the header call the assignment operators here, so these are
 * the one place where fields are copied. Equality goes through the registered keys instead. A new
 * field therefore needs its key in RegisterRTTI, a line in operator= and, for the two channel
 * classes, a line in Clear.
 */
#include "game/config/DravonCustomNewsRadioSettings.h"

static const RTTIRegistration<DravonCustomPriceChangesRadioEntriesSet> s_customPriceChangesSetRegistration;
static const RTTIRegistration<DravonCustomImportantNewsRadioSettings> s_customImportantNewsRegistration;
static const RTTIRegistration<DravonCustomTriviaNewsRadioSettings> s_customTriviaNewsRegistration;

namespace
{
constexpr u32 kNewsListHint = DravonCustomNewsRadioEntry::kEditorHintFlags;
} // namespace

void DravonCustomPriceChangesRadioEntriesSet::RegisterRTTI(
    RTTIClassBuilder<DravonCustomPriceChangesRadioEntriesSet>& builder)
{
    builder.Add("BucketName", &DravonCustomPriceChangesRadioEntriesSet::m_bucketName);
    builder.Add("Events", &DravonCustomPriceChangesRadioEntriesSet::m_events, kNewsListHint);
}

// The entries are duplicated rather than shared, because each list deletes its own when freed.
// Assigning a set to itself keeps its events, as CopyNewsEntries returns at once for the same
// list.
DravonCustomPriceChangesRadioEntriesSet&
DravonCustomPriceChangesRadioEntriesSet::operator=(const DravonCustomPriceChangesRadioEntriesSet& other)
{
    m_bucketName = other.m_bucketName;
    CopyNewsEntries(m_events, other.m_events);
    return *this;
}

void DravonCustomImportantNewsRadioSettings::RegisterRTTI(
    RTTIClassBuilder<DravonCustomImportantNewsRadioSettings>& builder)
{
    using S = DravonCustomImportantNewsRadioSettings;
    builder.Add("ChannelName", &S::m_channelName);
    builder.Add("SoundTableEntryName", &S::m_soundTableEntryName);
    builder.Add("WarBeginEvent", &S::m_warBeginEvent);
    builder.Add("IntroEvents", &S::m_introEvents, kNewsListHint);
    builder.Add("CrimeSeasonEvents", &S::m_crimeSeasonEvents, kNewsListHint);
    builder.Add("PriceChangesEvents", &S::m_priceChangesEvents, kNewsListHint);
    builder.Add("LocationsBlockedEvents", &S::m_locationsBlockedEvents, kNewsListHint);
    builder.Add("WarEndEvents", &S::m_warEndEvents, kNewsListHint);
    // The only list of this channel whose entries carry a probability and a minimum war length;
    // its type picks the second CopyNewsEntries overload in the assignment below.
    builder.Add("RandomWarEvents", &S::m_randomWarEvents, kNewsListHint);
}

// Each list is replaced whole: the entries the destination held are deleted, so pointers to them
// must not be kept across an assignment.
DravonCustomImportantNewsRadioSettings&
DravonCustomImportantNewsRadioSettings::operator=(const DravonCustomImportantNewsRadioSettings& other)
{
    m_channelName = other.m_channelName;
    m_soundTableEntryName = other.m_soundTableEntryName;
    m_warBeginEvent = other.m_warBeginEvent;
    CopyNewsEntries(m_introEvents, other.m_introEvents);
    CopyNewsEntries(m_crimeSeasonEvents, other.m_crimeSeasonEvents);
    CopyNewsEntries(m_priceChangesEvents, other.m_priceChangesEvents);
    CopyNewsEntries(m_locationsBlockedEvents, other.m_locationsBlockedEvents);
    CopyNewsEntries(m_warEndEvents, other.m_warEndEvents);
    CopyNewsEntries(m_randomWarEvents, other.m_randomWarEvents);
    return *this;
}

// Free deletes the owned entries along with emptying the lists, so no pointer taken from them may
// be used afterwards.
void DravonCustomImportantNewsRadioSettings::Clear()
{
    m_channelName.Clear();
    m_soundTableEntryName.Clear();
    m_warBeginEvent.Clear();
    m_introEvents.Free();
    m_crimeSeasonEvents.Free();
    m_priceChangesEvents.Free();
    m_locationsBlockedEvents.Free();
    m_warEndEvents.Free();
    m_randomWarEvents.Free();
}

void DravonCustomTriviaNewsRadioSettings::RegisterRTTI(
    RTTIClassBuilder<DravonCustomTriviaNewsRadioSettings>& builder)
{
    using S = DravonCustomTriviaNewsRadioSettings;
    builder.Add("ChannelName", &S::m_channelName);
    builder.Add("SoundTableEntryName", &S::m_soundTableEntryName);
    builder.Add("WarBeginEvent", &S::m_warBeginEvent);
    builder.Add("RandomTrivia", &S::m_randomTrivia);
    builder.Add("VanishingItemsEvents", &S::m_vanishingItemsEvents, kNewsListHint);
    builder.Add("ItemPriceChangesGlobalEvents", &S::m_itemPriceChangesGlobalEvents, kNewsListHint);
    // Each element is a whole set with its own bucket name and news list, unlike the
    // important-news channel, which keeps its price changes in one flat list.
    builder.Add("ItemPriceChangesEventSets", &S::m_itemPriceChangesEventSets, kNewsListHint);
    builder.Add("WinterEvents", &S::m_winterEvents, kNewsListHint);
    builder.Add("WarEndEvents", &S::m_warEndEvents, kNewsListHint);
}

DravonCustomTriviaNewsRadioSettings&
DravonCustomTriviaNewsRadioSettings::operator=(const DravonCustomTriviaNewsRadioSettings& other)
{
    m_channelName = other.m_channelName;
    m_soundTableEntryName = other.m_soundTableEntryName;
    m_warBeginEvent = other.m_warBeginEvent;
    // Trivia are plain names, not owned entries, so there is nothing to clone and the list's own
    // Assign serves.
    m_randomTrivia.Assign(other.m_randomTrivia);
    CopyNewsEntries(m_vanishingItemsEvents, other.m_vanishingItemsEvents);
    CopyNewsEntries(m_itemPriceChangesGlobalEvents, other.m_itemPriceChangesGlobalEvents);
    // The sets are held by value, and both their copy constructor and their assignment go through
    // CopyNewsEntries, which gives each copied set its own entries.
    m_itemPriceChangesEventSets.Assign(other.m_itemPriceChangesEventSets);
    CopyNewsEntries(m_winterEvents, other.m_winterEvents);
    CopyNewsEntries(m_warEndEvents, other.m_warEndEvents);
    return *this;
}

void DravonCustomTriviaNewsRadioSettings::Clear()
{
    m_channelName.Clear();
    m_soundTableEntryName.Clear();
    m_warBeginEvent.Clear();
    m_randomTrivia.Free();
    m_vanishingItemsEvents.Free();
    m_itemPriceChangesGlobalEvents.Free();
    // The sets go together with the news lists inside them, two levels of ownership in one call.
    m_itemPriceChangesEventSets.Free();
    m_winterEvents.Free();
    m_warEndEvents.Free();
}
