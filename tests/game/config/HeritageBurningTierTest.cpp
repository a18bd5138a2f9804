/*
 * Sends a holder of three tiers and one lone event through the solid image and through XML text,
 * reads hand-written XML with keys left out, and checks tier equality by itself. FillHolder makes
 * the written side of both round trips, and ExpectSameContents compares the two sides with the
 * records' own operator==. The round trips therefore lean on the equality table at the end: a
 * comparison that skipped a field would let that field get lost unnoticed.
 */
#include "game/config/DravonHeritageBurningTier.h"
#include "game/content/DravonEventDef.h"
#include "reflection/RTTIPolyBaseClass.h"
#include "reflection/RTTIRegistration.h"
#include "reflection/xml/XMLObjectText.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

// The heritage burning tier and the event reference it embeds, through the
// forms a heritage timeline stores them in: a list of tiers by value, and an
// event reference on its own.
namespace
{
class TierHolder : public RTTIReflected<TierHolder, RTTIPolyBaseClass>
{
public:
    // The hand-written XML below repeats this name as its root element and as its ClassName, so
    // the two must change together.
    static constexpr const char* kRTTIClassName = "TestHeritageTierHolder";
    static constexpr bool kRTTIInClassFactory = false;
    static void RegisterRTTI(RTTIClassBuilder<TierHolder>& builder)
    {
        // Flag of arrays of embedded records.
        builder.Add("Tiers", &TierHolder::m_tiers, 0x100000);
        builder.Add("Event", &TierHolder::m_event);
    }

    DynarraySafe<DravonHeritageBurningTier> m_tiers;
    DravonEventDef m_event;
};

// Either name may be null: the case with only an event id passes a null group and expects an empty
// name from it.
DravonEventDef Event(const char* group, const char* id)
{
    DravonEventDef event;
    event.m_eventGroupId.Set(group);
    event.m_eventId.Set(id);
    return event;
}

DravonHeritageBurningTier Tier(u32 count, const DravonEventDef& event)
{
    DravonHeritageBurningTier tier;
    tier.m_burnedCount = count;
    tier.m_onBurnEvent = event;
    return tier;
}

// Two tiers with events, one without, and an event of its own.
void FillHolder(TierHolder& holder)
{
    // Counts and event names all differ, so a tier that is swapped or read twice shows up in the
    // comparison.
    holder.m_tiers.Add(Tier(2, Event("Heritage", "FirstBurned")));
    // The empty event sits between two filled ones, so a name carried over from the tier before it
    // would be caught.
    holder.m_tiers.Add(Tier(5, DravonEventDef()));
    holder.m_tiers.Add(Tier(9, Event("Heritage", "AllBurned")));
    holder.m_event = Event("Story", "Fire");
}

// The sizes are asserted first because the loop indexes the read list by the written list's
// positions. A failed ASSERT ends only this helper, not the test that called it.
void ExpectSameContents(const TierHolder& read, const TierHolder& written)
{
    ASSERT_EQ(read.m_tiers.Size(), written.m_tiers.Size());
    for (i32 i = 0; i < written.m_tiers.Size(); ++i)
    {
        EXPECT_TRUE(read.m_tiers[i] == written.m_tiers[i]) << "tier " << i;
    }
    EXPECT_TRUE(read.m_event == written.m_event);
}

TEST(HeritageBurningTierForms, TiersAndEventsComeBackFromTheBinaryForm)
{
    TierHolder written;
    FillHolder(written);
    Dynarray<u8> image;
    ASSERT_TRUE(written.SolidSerializeToImage(image, 0));

    TierHolder read;
    ASSERT_TRUE(read.SolidDeserializeFromImage(image.Data, static_cast<u32>(image.Size()), 0));
    ExpectSameContents(read, written);
    // Looks at the empty event directly, without going through operator==.
    EXPECT_TRUE(read.m_tiers[1].m_onBurnEvent.IsEmpty());
}

TEST(HeritageBurningTierForms, TiersAndEventsComeBackFromTheXMLForm)
{
    TierHolder written;
    FillHolder(written);
    Dynarray<char> text;
    ASSERT_TRUE(XMLSerializeToText(written, text));

    TierHolder read;
    ASSERT_TRUE(XMLDeserializeFromText(read, text.Data, "tiers.xml"));
    ExpectSameContents(read, written);
}

// A tier written without its event (as a hand-edited source may be) reads
// its count and keeps two empty names.
TEST(HeritageBurningTierForms, ATierWithoutOnBurnEventKeepsEmptyNames)
{
    // The counts 4 and 7 are expected to arrive through the key exactly as spelled here, which
    // makes that spelling part of the stored form.
    const char* text = R"(<TestHeritageTierHolder>
    <Properties ClassName="TestHeritageTierHolder">
        <Prop Name="Tiers">
            <Entry>
                <Properties ClassName="DravonHeritageBurningTier">
                    <Prop Name="Burned cout" Value="4" />
                </Properties>
            </Entry>
            <Entry>
                <Properties ClassName="DravonHeritageBurningTier">
                    <Prop Name="Burned cout" Value="7" />
                    <Prop Name="OnBurnEvent">
                        <Properties ClassName="DravonEventDef">
                            <Prop Name="EventId" Value="OnlyTheEvent" />
                        </Properties>
                    </Prop>
                </Properties>
            </Entry>
        </Prop>
    </Properties>
</TestHeritageTierHolder>
)";
    TierHolder read;
    LogCapture log;
    ASSERT_TRUE(XMLDeserializeFromText(read, text, "tiers.xml")) << log.All();
    ASSERT_EQ(read.m_tiers.Size(), 2);
    EXPECT_EQ(read.m_tiers[0].m_burnedCount, 4u);
    EXPECT_TRUE(read.m_tiers[0].m_onBurnEvent.m_eventGroupId.IsEmpty());
    EXPECT_TRUE(read.m_tiers[0].m_onBurnEvent.m_eventId.IsEmpty());
    // Comparing with a tier built in code also covers both event names at once.
    EXPECT_TRUE(read.m_tiers[0] == Tier(4, DravonEventDef()));
    // An event missing one name keeps that one empty.
    EXPECT_TRUE(read.m_tiers[1] == Tier(7, Event(nullptr, "OnlyTheEvent")));
}

// One row of the equality table; the name is printed when the row fails.
struct TierEquality
{
    const char* name;
    DravonHeritageBurningTier left;
    DravonHeritageBurningTier right;
    bool equal;
};

TEST(HeritageBurningTierEquality, ComparesTheCountAndBothEventNames)
{
    // The unequal rows each change one thing, so a failure points at the field that was ignored.
    // The swapped row guards against comparing the two names without regard to which is which.
    const TierEquality cases[] = {
        {"an empty event equals a default tier of the same count", Tier(3, Event("", "")),
         Tier(3, DravonEventDef()), true},
        {"same count and event", Tier(3, Event("G", "E")), Tier(3, Event("G", "E")), true},
        {"another count", Tier(3, DravonEventDef()), Tier(4, DravonEventDef()), false},
        {"another group", Tier(3, Event("G", "E")), Tier(3, Event("H", "E")), false},
        {"another event", Tier(3, Event("G", "E")), Tier(3, Event("G", "F")), false},
        {"names swapped", Tier(3, Event("G", "E")), Tier(3, Event("E", "G")), false},
    };
    for (const TierEquality& testCase : cases)
    {
        // Both directions are checked, since an operator== that favours one side could pass in one
        // order and fail in the other.
        EXPECT_EQ(testCase.left == testCase.right, testCase.equal) << testCase.name;
        EXPECT_EQ(testCase.right == testCase.left, testCase.equal) << testCase.name;
    }
}
} // namespace
