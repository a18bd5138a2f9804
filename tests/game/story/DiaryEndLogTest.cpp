// The end log's choice of entries over a fixture diary with a seeded shared
// generator: its length, the entries it always keeps, the repeats it drops,
// its share of cheering and depressing events and its order.
#include "DiaryEntryKindsFixture.h"
#include "game/characters/DravonEmotionalEventData.h"
#include "game/characters/DravonEmotionalInfluenceConfig.h"
#include "game/config/DravonDiaryConfig.h"
#include "game/story/DiaryTestEntries.h"
#include "game/story/DravonStoryEventConfigEntry.h"
#include "game/story/entries/DravonDiaryTraumaEntries.h"

#include <map>
#include <string>
#include <vector>

namespace diaryendlogtest
{
namespace
{
using namespace diarykindstest;

// The end-log numbers a test sets, as the configuration held them.
struct EndLogNumbers
{
    u32 minEntries;
    u32 maxEntries;
    float factorExp;
    float factorMul;
    float factorAdd;
    float minPositive;
    float maxPositive;
    float countWeight;
    float positiveSpan;
    float negativeSpan;

    static EndLogNumbers Of(const DravonDiaryConfig& c)
    {
        return {c.m_endLogMinEntries,
                c.m_endLogMaxEntries,
                c.m_endLogEntriesFactorExp,
                c.m_endLogEntriesFactorMul,
                c.m_endLogEntriesFactorAdd,
                c.m_minPositiveEntriesPercentage,
                c.m_maxPositiveEntriesPercentage,
                c.m_positiveEntriesCountWeight,
                c.m_positiveEventsSpan,
                c.m_negativeEventsSpan};
    }
    void Into(DravonDiaryConfig& c) const
    {
        c.m_endLogMinEntries = minEntries;
        c.m_endLogMaxEntries = maxEntries;
        c.m_endLogEntriesFactorExp = factorExp;
        c.m_endLogEntriesFactorMul = factorMul;
        c.m_endLogEntriesFactorAdd = factorAdd;
        c.m_minPositiveEntriesPercentage = minPositive;
        c.m_maxPositiveEntriesPercentage = maxPositive;
        c.m_positiveEntriesCountWeight = countWeight;
        c.m_positiveEventsSpan = positiveSpan;
        c.m_negativeEventsSpan = negativeSpan;
    }
};

// How an entry shows in the expectations: "group/id", then ":" and the
// character for an entry about one.
std::string Label(const DravonDiaryEntry& entry)
{
    const char* id = entry.GetEventID();
    std::string label = std::string(entry.GetEventGroup()) + "/" + (id != nullptr ? id : "");
    if (!entry.m_dwellerName.IsEmpty())
        label += std::string(":") + entry.m_dwellerName.c_str();
    return label;
}

// The story-event configuration, the emotional events and the diary
// configuration's end-log numbers of each test are its own; by default the
// length is the fixed `SetLength`, with a share of cheering events between
// 0.2 and 0.8 and both spans 0.5.
class DiaryEndLog : public DiaryKindsTest
{
protected:
    void SetUp() override
    {
        DiaryKindsTest::SetUp();
        GetDravonEmotionalInfluenceConfig().m_eventsData.Free();
        m_savedNumbers = EndLogNumbers::Of(GetDravonDiaryConfig());
        EndLogNumbers{10, 10, 1.0f, 0.0f, 0.0f, 0.2f, 0.8f, 1.5f, 0.5f, 0.5f}.Into(GetDravonDiaryConfig());
    }
    void TearDown() override
    {
        m_savedNumbers.Into(GetDravonDiaryConfig());
        GetDravonEmotionalInfluenceConfig().m_eventsData.Free();
        DiaryKindsTest::TearDown();
    }

    static void SetLength(u32 length)
    {
        GetDravonDiaryConfig().m_endLogMinEntries = length;
        GetDravonDiaryConfig().m_endLogMaxEntries = length;
    }

    // The event `group`/`id` with an end-log text, its weight `weight` (the
    // mean depression modifier; none for 0) and the given options.
    static DravonStoryEventConfigEntry& Event(const char* group, const char* id, float weight,
                                              bool forced = false)
    {
        DravonStoryEventGroupConfigEntry* found = nullptr;
        for (DravonStoryEventGroupConfigEntry& each : GetDravonStoryEventConfig().m_eventGroups)
            found = each.m_groupId == NameString(group) ? &each : found;
        if (found == nullptr)
            found = &AddGroup(group);
        auto* event = new DravonStoryEventConfigEntry();
        event->m_eventId = NameString(id);
        event->m_endLogLocalizedText = NameString("EndLogTest/Text");
        event->m_forceInEndLog = forced;
        found->m_events.Add(event);
        if (weight != 0.0f)
        {
            auto* data = new DravonEmotionalEventData;
            data->m_groupId = NameString(group);
            data->m_eventId = NameString(id);
            DravonPsycheValue& value =
                data->m_ownerDepressionModifier[data->m_ownerDepressionModifier.Grow(1, true)];
            value.m_depressionModifier = weight;
            GetDravonEmotionalInfluenceConfig().m_eventsData.Add(data);
        }
        return *event;
    }

    // Records `entry` quietly as of `day` at `hours`:00.
    static const DravonDiaryEntry* Record(std::unique_ptr<DravonDiaryEntry> entry, u32 day, u32 hours = 12)
    {
        entry->m_day = day;
        entry->m_time = DravonTime(hours, 0);
        const DravonDiaryEntry* kept = entry.get();
        GetDravonDiary().AddEntry(entry.release(), true);
        return kept;
    }
    // An event entry about `name` (tag `tag`), or about nobody.
    static const DravonDiaryEntry* Record(const char* group, const char* id, u32 day,
                                          const char* name = nullptr, u8 tag = 0)
    {
        auto entry = diarytest::EventEntry(group, id);
        if (name != nullptr)
            About(*entry, name, tag);
        return Record(std::move(entry), day);
    }

    static std::vector<std::string> Chosen()
    {
        DynarraySafe<const DravonDiaryEntry*> out;
        GetDravonDiary().SelectEndLogEntries(out);
        std::vector<std::string> labels;
        for (const DravonDiaryEntry* entry : out)
            labels.push_back(Label(*entry));
        return labels;
    }
    // How many chosen entries each group has.
    static std::map<std::string, int> ChosenPerGroup()
    {
        DynarraySafe<const DravonDiaryEntry*> out;
        GetDravonDiary().SelectEndLogEntries(out);
        std::map<std::string, int> counts;
        for (const DravonDiaryEntry* entry : out)
            ++counts[entry->GetEventGroup()];
        return counts;
    }

private:
    EndLogNumbers m_savedNumbers{};
};

struct LengthCase
{
    u32 lastDay;
    float exp;
    float mul;
    float add;
    u32 min;
    u32 max;
    size_t chosen;
};

TEST_F(DiaryEndLog, TheLengthGrowsWithTheLastDayWithinItsBounds)
{
    {
        DynarraySafe<const DravonDiaryEntry*> out;
        GetDravonDiary().SelectEndLogEntries(out);
        EXPECT_TRUE(out.IsEmpty()) << "an empty diary";
    }
    // Every place goes to the depressing events; there are 25 of them.
    GetDravonDiaryConfig().m_minPositiveEntriesPercentage = 0.0f;
    for (int i = 0; i < 25; ++i)
        Event("Gloom", ("N" + std::to_string(i)).c_str(), 1.0f);
    const LengthCase cases[] = {
        {16, 0.5f, 2.0f, 1.0f, 2, 20, 9},    {16, 0.5f, 2.0f, 0.4f, 2, 20, 8},
        {1, 0.5f, 2.0f, 1.0f, 5, 20, 5},     {100, 0.5f, 2.0f, 1.0f, 2, 12, 12},
        {16, 0.5f, 2.0f, 1.0f, 10, 4, 4},    {16, 1.0f, 1.0f, 0.0f, 0, 40, 16},
        {16, 1.0f, 1.0f, 100.0f, 0, 40, 25},
    };
    for (const LengthCase& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "day " << c.lastDay << " exp " << c.exp << " add " << c.add
                                          << " in [" << c.min << ", " << c.max << "]");
        GetDravonDiary().Clear();
        // Only the last entry's day counts.
        for (int i = 0; i < 25; ++i)
            Record("Gloom", ("N" + std::to_string(i)).c_str(), i == 24 ? c.lastDay : 1);
        DravonDiaryConfig& config = GetDravonDiaryConfig();
        config.m_endLogEntriesFactorExp = c.exp;
        config.m_endLogEntriesFactorMul = c.mul;
        config.m_endLogEntriesFactorAdd = c.add;
        config.m_endLogMinEntries = c.min;
        config.m_endLogMaxEntries = c.max;
        EXPECT_EQ(Chosen().size(), c.chosen);
    }
}

TEST_F(DiaryEndLog, DeathsAndDeparturesAlwaysComeAndUseUpTheLength)
{
    Event("DwellerAngry", "Angry", 1.0f);
    Event("Sample", "Parade", 0.0f, true);
    Event("Sample", "Fire", 1.0f);
    Record(diarytest::DeathEntry(kAdult, "Sick"), 2);
    Record(diarytest::StampEntry(46, kProtector), 3);
    auto left = std::make_unique<DravonDiaryEntryTraumaDwellerLeftShelter>();
    About(*left, kKid, kKidTag);
    Record(std::move(left), 4);
    auto suicide = std::make_unique<DravonDiaryEntryTraumaEffect>();
    suicide->m_eventId = NameString("Trauma");
    suicide->m_description = NameString("Suicide");
    Record(std::move(suicide), 5);
    auto runAway = std::make_unique<DravonDiaryEntryDwellerAngry>();
    runAway->m_runAway = true;
    Record(std::move(runAway), 6);
    // Not gone: an ordinary candidate.
    Record(std::make_unique<DravonDiaryEntryDwellerAngry>(), 7, 10);
    Record("Sample", "Parade", 7);
    Record("Sample", "Fire", 8);
    Record(diarytest::StampEntry(35), 9);

    const std::vector<std::string> mandatory = {"DwellerDied/Sick:Char_Ada", "ZK_1_DwellerDied/:Char_Bo",
                                                "Trauma/LeftShelter:Char_Tim", "Trauma/Suicide",
                                                "DwellerAngry/RunAway"};
    SetLength(5);
    std::vector<std::string> expected = mandatory;
    expected.push_back("Sample/Parade");
    EXPECT_EQ(Chosen(), expected) << "the length is used up: the forced entry, no candidate, no victory";

    SetLength(3);
    EXPECT_EQ(Chosen(), expected) << "more mandatory entries than the length";

    SetLength(7);
    expected = mandatory;
    expected.insert(expected.end(), {"DwellerAngry/Angry", "Sample/Parade", "Sample/Fire", "Victory/"});
    EXPECT_EQ(Chosen(), expected) << "room for both candidates and the victory";

    Record(diarytest::StampEntry(45), 10);
    expected.back() = "Escaped/";
    EXPECT_EQ(Chosen(), expected) << "the last closing entry replaces an earlier one";
}

TEST_F(DiaryEndLog, RepeatsAreDroppedUnlessAKidsOrProtectorsTextTellsThemApart)
{
    AddFamily();
    Event("Season", "Winter", 0.0f).m_endLogChildLocalizedText = NameString("EndLogTest/Child");
    Event("Season", "Storm", 0.0f).m_endLogProtectorLocalizedText = NameString("EndLogTest/Protector");
    Event("Season", "Rain", 0.0f);
    Event("Season", "Parade", 0.0f, true);
    Event("DwellerDied", "Sick", 0.0f);
    GetDravonDiaryConfig().m_minPositiveEntriesPercentage = 0.0f;
    SetLength(30);

    u32 day = 0;
    Record("Season", "Winter", ++day, kAdult, kAdultTag);
    Record("Season", "Winter", ++day, kAdult, kAdultTag);
    Record("Season", "Winter", ++day, kKid, kKidTag);
    Record("Season", "Winter", ++day, kKid, kKidTag);
    Record("Season", "Storm", ++day, kAdult, kAdultTag);
    Record("Season", "Storm", ++day, kProtector, kProtectorTag);
    Record("Season", "Storm", ++day, kKid, kKidTag);
    Record("Season", "Rain", ++day, kAdult, kAdultTag);
    Record("Season", "Rain", ++day, kKid, kKidTag);
    Record("Season", "Parade", ++day);
    Record("Season", "Parade", ++day);
    // Two deaths of one cause are both told; an event entry filed like a
    // told death repeats it.
    Record(diarytest::DeathEntry(kAdult, "Sick"), ++day);
    Record(diarytest::DeathEntry(kProtector, "Sick"), ++day);
    Record("DwellerDied", "Sick", ++day, kKid, kKidTag);

    const std::vector<std::string> expected = {"Season/Winter:Char_Ada",    "Season/Winter:Char_Tim",
                                               "Season/Storm:Char_Ada",     "Season/Storm:Char_Bo",
                                               "Season/Rain:Char_Ada",      "Season/Parade",
                                               "DwellerDied/Sick:Char_Ada", "DwellerDied/Sick:Char_Bo"};
    EXPECT_EQ(Chosen(), expected);
}

struct ShareCase
{
    const char* what;
    int cheering;
    int gloomy;
    int mild;
    int plain;
    float countWeight;
    std::map<std::string, int> chosen;
};

TEST_F(DiaryEndLog, TheShareOfCheeringEventsFollowsTheEventsThatStandOut)
{
    // Out of 10 places. Cheering (-1) and gloomy (+1) events stand out
    // within the spans of 0.5; mild cheering ones (-0.1) and plain ones (0)
    // fill up, each side only from its own kind. The mild ones stand out themselves when nothing cheers more.
    const ShareCase cases[] = {
        {"no gloomy event and a positive product: the highest share",
         4,
         0,
         10,
         10,
         1.5f,
         {{"Cheer", 4}, {"Mild", 4}, {"Plain", 2}}},
        {"no gloomy event and a product of 0: the lowest share",
         4,
         0,
         10,
         10,
         0.0f,
         {{"Cheer", 2}, {"Plain", 8}}},
        {"nothing stands out: the lowest share, and no cheering event to fill it",
         0,
         0,
         0,
         10,
         1.5f,
         {{"Plain", 8}}},
        {"a share above the highest is cut", 4, 4, 10, 10, 1.5f, {{"Cheer", 4}, {"Mild", 4}, {"Gloom", 2}}},
        {"a share between the bounds", 2, 6, 10, 10, 1.5f, {{"Cheer", 2}, {"Mild", 3}, {"Gloom", 5}}},
        {"a share below the lowest is raised",
         1,
         10,
         10,
         10,
         1.5f,
         {{"Cheer", 1}, {"Mild", 1}, {"Gloom", 8}}},
        {"only mild events: they stand out, and nothing fills either side's places",
         0,
         0,
         3,
         0,
         1.5f,
         {{"Mild", 3}}},
    };
    for (const ShareCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        GetDravonDiary().Clear();
        GetDravonStoryEventConfig().Reset();
        GetDravonEmotionalInfluenceConfig().m_eventsData.Free();
        GetDravonDiaryConfig().m_positiveEntriesCountWeight = c.countWeight;
        const std::pair<const char*, std::pair<int, float>> groups[] = {{"Cheer", {c.cheering, -1.0f}},
                                                                        {"Gloom", {c.gloomy, 1.0f}},
                                                                        {"Mild", {c.mild, -0.1f}},
                                                                        {"Plain", {c.plain, 0.0f}}};
        for (const auto& [group, countAndWeight] : groups)
        {
            for (int i = 0; i < countAndWeight.first; ++i)
            {
                const std::string id = "N" + std::to_string(i);
                Event(group, id.c_str(), countAndWeight.second);
                Record(group, id.c_str(), 1);
            }
        }
        EXPECT_EQ(ChosenPerGroup(), c.chosen);
    }
}

TEST_F(DiaryEndLog, CheeringEventsAreDrawnFirstAndTheListEndsInDayAndTimeOrder)
{
    // One place for each side, so each side's draw picks one of two:
    // cheering A and B, gloomy C and D in the sets' orders A, B and D, C
    // (each candidate placed leaves its place to the last one).
    SetLength(2);
    GetDravonDiaryConfig().m_minPositiveEntriesPercentage = 0.5f;
    GetDravonDiaryConfig().m_maxPositiveEntriesPercentage = 0.5f;
    Event("Cheer", "A", -1.0f);
    Event("Cheer", "B", -1.0f);
    Event("Gloom", "C", 1.0f);
    Event("Gloom", "D", 1.0f);
    // Added out of order.
    Record("Cheer", "A", 4);
    Record("Cheer", "B", 2);
    Record(diarytest::EventEntry("Gloom", "C"), 3, 20);
    Record(diarytest::EventEntry("Gloom", "D"), 3, 12);

    // A seed whose first two draws differ in parity tells the sides' draws
    // apart.
    u32 seed = 1;
    u32 first = 0;
    u32 second = 0;
    u32 third = 0;
    for (;; ++seed)
    {
        SeedRandomMWC(seed, seed * 7u + 3u);
        first = RandomMWC();
        second = RandomMWC();
        third = RandomMWC();
        if (first % 2u != second % 2u)
            break;
    }
    SeedRandomMWC(seed, seed * 7u + 3u);
    const std::string cheering = first % 2u == 0 ? "Cheer/A" : "Cheer/B";
    const std::string gloomy = second % 2u == 0 ? "Gloom/D" : "Gloom/C";
    std::vector<std::string> expected = {cheering, gloomy};
    // Day 2 (B), day 3 at 12:00 (D), day 3 at 20:00 (C), day 4 (A).
    const std::map<std::string, int> place = {{"Cheer/B", 0}, {"Gloom/D", 1}, {"Gloom/C", 2}, {"Cheer/A", 3}};
    if (place.at(expected[0]) > place.at(expected[1]))
        std::swap(expected[0], expected[1]);
    EXPECT_EQ(Chosen(), expected);
    EXPECT_EQ(RandomMWC(), third) << "one draw per chosen entry from the shared generator";

    // The caller's entries are sorted in with the chosen ones.
    SeedRandomMWC(seed, seed * 7u + 3u);
    DynarraySafe<const DravonDiaryEntry*> out;
    out.Add(GetDravonDiary().GetEntries()[0]);
    GetDravonDiary().SelectEndLogEntries(out);
    ASSERT_EQ(out.Size(), 3);
    for (i32 i = 1; i < out.Size(); ++i)
        EXPECT_FALSE(IsDiaryEntryEarlier(*out[i], *out[i - 1])) << i;
}
} // namespace
} // namespace diaryendlogtest
