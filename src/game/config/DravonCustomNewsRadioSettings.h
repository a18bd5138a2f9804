#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/config/DravonCustomNewsRadioEntry.h"
#include "reflection/RTTIRegistration.h"

// The news channels of a custom scenario's radio. Each news list owns its
// entries; an element stored as empty reads back as a null pointer and is
// kept in its place. Copies are deep (every entry of its own class).

// The price-change news for one price bucket.
class DravonCustomPriceChangesRadioEntriesSet
    : public RTTIReflected<DravonCustomPriceChangesRadioEntriesSet, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonCustomPriceChangesRadioEntriesSet";
    static void RegisterRTTI(RTTIClassBuilder<DravonCustomPriceChangesRadioEntriesSet>& builder);

    DravonCustomPriceChangesRadioEntriesSet() = default;
    DravonCustomPriceChangesRadioEntriesSet(const DravonCustomPriceChangesRadioEntriesSet& other)
        : RTTIReflected(other)
    {
        *this = other;
    }
    DravonCustomPriceChangesRadioEntriesSet& operator=(const DravonCustomPriceChangesRadioEntriesSet& other);
    bool operator==(const DravonCustomPriceChangesRadioEntriesSet& other) const
    {
        return ObjectsEqual(this, &other);
    }

    NameString m_bucketName;
    DravonCustomNewsRadioEntryList m_events;
};

// The important-news channel: the war's beginning, one intro, the news of
// the crime season, price changes, blocked locations, one of the war's end
// and the random war news.
class DravonCustomImportantNewsRadioSettings
    : public RTTIReflected<DravonCustomImportantNewsRadioSettings, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonCustomImportantNewsRadioSettings";
    static void RegisterRTTI(RTTIClassBuilder<DravonCustomImportantNewsRadioSettings>& builder);

    DravonCustomImportantNewsRadioSettings() = default;
    DravonCustomImportantNewsRadioSettings(const DravonCustomImportantNewsRadioSettings& other)
        : RTTIReflected(other)
    {
        *this = other;
    }
    DravonCustomImportantNewsRadioSettings& operator=(const DravonCustomImportantNewsRadioSettings& other);
    bool operator==(const DravonCustomImportantNewsRadioSettings& other) const
    {
        return ObjectsEqual(this, &other);
    }

    // Back to a new record's contents: empty names, every list empty.
    void Clear();

    NameString m_channelName;
    NameString m_soundTableEntryName;
    NameString m_warBeginEvent;
    DravonCustomNewsRadioEntryList m_introEvents;
    DravonCustomNewsRadioEntryList m_crimeSeasonEvents;
    DravonCustomNewsRadioEntryList m_priceChangesEvents;
    DravonCustomNewsRadioEntryList m_locationsBlockedEvents;
    DravonCustomNewsRadioEntryList m_warEndEvents;
    DravonCustomRandomNewsRadioEntryList m_randomWarEvents;
};

// The trivia channel: the war's beginning, trivia spread over the war, and
// the news of vanishing items, price changes, the winter and the war's end.
class DravonCustomTriviaNewsRadioSettings
    : public RTTIReflected<DravonCustomTriviaNewsRadioSettings, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonCustomTriviaNewsRadioSettings";
    static void RegisterRTTI(RTTIClassBuilder<DravonCustomTriviaNewsRadioSettings>& builder);

    DravonCustomTriviaNewsRadioSettings() = default;
    DravonCustomTriviaNewsRadioSettings(const DravonCustomTriviaNewsRadioSettings& other)
        : RTTIReflected(other)
    {
        *this = other;
    }
    DravonCustomTriviaNewsRadioSettings& operator=(const DravonCustomTriviaNewsRadioSettings& other);
    bool operator==(const DravonCustomTriviaNewsRadioSettings& other) const
    {
        return ObjectsEqual(this, &other);
    }

    // Back to a new record's contents: empty names, every list empty.
    void Clear();

    NameString m_channelName;
    NameString m_soundTableEntryName;
    NameString m_warBeginEvent;
    DynarraySafe<NameString> m_randomTrivia;
    DravonCustomNewsRadioEntryList m_vanishingItemsEvents;
    DravonCustomRandomNewsRadioEntryList m_itemPriceChangesGlobalEvents;
    DynarraySafe<DravonCustomPriceChangesRadioEntriesSet> m_itemPriceChangesEventSets;
    DravonCustomNewsRadioEntryList m_winterEvents;
    DravonCustomNewsRadioEntryList m_warEndEvents;
};
