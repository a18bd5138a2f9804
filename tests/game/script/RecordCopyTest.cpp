// The hand-written copies of the records that hold lists: each record is
// filled so that every registered property differs from a new record's,
// then copied by assignment, by construction and onto itself. A member the
// copy forgets shows as a property that differs.
#include "game/config/DravonRadioEvent.h"
#include "game/content/DravonItemPriceDefinition.h"
#include "game/content/TimelineRecordFills.h"
#include "game/flow/DravonTimelineRecords.h"
#include "game/shelter/DravonLocationConfig.h"
#include "game/shelter/ShelterRecordFills.h"
#include "reflection/RTTIProperty.h"
#include "reflection/RTTIRegistration.h"

#include <gtest/gtest.h>

#include <string>

namespace recordcopytest
{
// Fills one record of each listed type, copies it in several ways and compares the results through
// the type's reflection class, so no test spells out the members it compares. Each test hands
// CheckCopies a fill function. CheckCopies first uses EqualProperties to prove that the fill
// touched every compared property, and only then trusts PropertiesEqual on the copies. A value
// outside reflection is invisible to both comparisons, which is why the last test also reads one
// directly.
NameString Name(const char* text)
{
    return NameString(text);
}

// Grow returns the count before growth, which is the index of the new element: 0 for an empty
// list, 1 for a list of one. The returned reference points into the list's storage, so use it
// before the same list grows again.
template <class T> T& AddTo(DynarraySafe<T>& list)
{
    return list[list.Grow(1, true)];
}

// The properties of `a` equal to those of `b`, by name ("" when none).
template <class T> std::string EqualProperties(const T& a, const T& b)
{
    // Names are gathered rather than stopping at the first, so one failure lists every property a
    // fill has missed.
    std::string equal;
    for (const RTTIProperty* property : GetRTTIClassOf<T>()->GetProperties())
    {
        // Property groups are filtered out before Equals is reached, so a group can never be
        // reported as a property left at its default.
        if (dynamic_cast<const RTTIPropertyGroup*>(property) == nullptr && property->Equals(&a, &b))
            equal += std::string(" '") + property->GetName() + "'";
    }
    return equal;
}

// The fill is a plain function pointer, so the lambdas passed in must capture nothing, and callers
// must name T because it cannot be deduced from a lambda.
template <class T> void CheckCopies(void (*fill)(T&))
{
    const RTTIClass* record = GetRTTIClassOf<T>();
    // This has to precede GetClassName and EqualProperties, which both use the class without a
    // null check. A fatal failure returns from this function only, so the types after it in the
    // test are still checked.
    ASSERT_NE(record, nullptr);
    SCOPED_TRACE(record->GetClassName());
    T source;
    fill(source);
    const T fresh;
    // Without this, a copy that dropped a member could still pass, because the forgotten member
    // and the unfilled source would hold the same default.
    ASSERT_EQ(EqualProperties(source, fresh), "") << "the fill leaves these at their defaults";

    T assigned;
    // The target already exists, so this runs the assignment operator; the constructed record
    // below goes through the copy constructor instead.
    assigned = source;
    EXPECT_TRUE(record->PropertiesEqual(&assigned, &source));
    const T constructed(source);
    EXPECT_TRUE(record->PropertiesEqual(&constructed, &source));

    T& self = assigned;
    // An assignment that emptied its lists before reading the other side would lose them here. The
    // result is compared with the separate source, since comparing the record with itself would
    // prove nothing.
    assigned = self;
    EXPECT_TRUE(record->PropertiesEqual(&assigned, &source)) << "self-assignment changed the record";

    // Over a filled record, the lists shrink to the source's.
    T over;
    // A fill that appends with AddTo leaves one element after the first call and two after the
    // second. Assigning the one-element source must bring the list back to one, which an
    // assignment that appends or keeps surplus elements would fail.
    fill(over);
    fill(over);
    over = source;
    EXPECT_TRUE(record->PropertiesEqual(&over, &source));
}

TEST(RecordCopy, EveryPropertyOfAListHoldingRecordIsCopied)
{
    CheckCopies<DravonTimelineDwellerDisappearDef>([](DravonTimelineDwellerDisappearDef& r)
                                                   { timelinetest::Fill(r); });
    CheckCopies<DravonVariousOptionsDef>([](DravonVariousOptionsDef& r) { timelinetest::Fill(r); });
    CheckCopies<DravonEventOnDayBeginDef>([](DravonEventOnDayBeginDef& r) { timelinetest::Fill(r); });
    CheckCopies<DravonUnlockLocationOnEventDef>([](DravonUnlockLocationOnEventDef& r)
                                                { timelinetest::Fill(r); });
    CheckCopies<DravonCustomTraumaOnDwellerDeathDef>([](DravonCustomTraumaOnDwellerDeathDef& r)
                                                     { timelinetest::Fill(r); });
    CheckCopies<DravonCustomEndingDef>([](DravonCustomEndingDef& r) { timelinetest::Fill(r); });
    CheckCopies<DravonItemPriceChangeRule>(
        [](DravonItemPriceChangeRule& r)
        {
            // One element is enough to make the list differ from the empty list of a new record.
            AddTo(r.m_itemNames) = Name("Water");
            r.m_from = 3;
            r.m_to = 9;
            r.m_priceMult = 1.5f;
        });
    CheckCopies<DravonItemPriceDefinition>(
        [](DravonItemPriceDefinition& r)
        {
            AddTo(r.m_itemNames) = Name("Water");
            r.m_from = 3;
            r.m_to = 9;
            r.m_priceMult = 1.5f;
        });
    CheckCopies<ShelterAttackRule>([](ShelterAttackRule& r) { sheltertest::FillAttackRule(r); });
    CheckCopies<DravonRadioChannelEvents>(
        [](DravonRadioChannelEvents& r)
        {
            r.m_isAmChannel = true;
            r.m_channelName = Name("AM1");
            AddTo(r.m_events).m_localizedText = Name("News");
        });
    CheckCopies<DravonScavengeLocationEntry>([](DravonScavengeLocationEntry& r)
                                             { sheltertest::FillLocationEntry(r); });
    CheckCopies<DravonLocationCharacterSetDef>(
        [](DravonLocationCharacterSetDef& r)
        {
            r.m_name = Name("Bandits");
            // The reference stays usable through the next lines because only the spawn's own list
            // and a different list of the record grow after it, not the list that holds the spawn.
            DravonLocationCharacterSpawnDef& spawn = AddTo(r.m_characterSpawnList);
            spawn.m_occuranceProbability = 0.5f;
            AddTo(spawn.m_characters) = Name("Bandit");
            AddTo(r.m_characterAdditionalInfo).m_trader = true;
        });
}

// Not a stored property, so only a direct look shows that it is copied.
TEST(RecordCopy, VanishRuleCopiesItsRunShareWithItsProperties)
{
    CheckCopies<DravonVanishItemRule>(
        [](DravonVanishItemRule& r)
        {
            AddTo(r.m_itemTags) = Name("Food");
            r.m_value = 40;
            r.m_from = 2;
            r.m_to = 8;
            r.m_valuePercentage = 0.25f;
        });
    DravonVanishItemRule source;
    source.m_valuePercentage = 0.25f;
    DravonVanishItemRule copy;
    // This goes through assignment into a record that already holds its own default share, so 0.25
    // can only come from the source.
    copy = source;
    EXPECT_FLOAT_EQ(copy.m_valuePercentage, 0.25f);
}
} // namespace recordcopytest
