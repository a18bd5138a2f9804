// "VisitSystemBuffer": the saved form, the lists pointed at the pool again
// after a load, entries no pool record matches, refused forms and the form
// written before the system kept its own visit types.
#include "VisitsSystemRunFixture.h"

#include "filesystem/checksum/LittleEndian.h"
#include "reflection/RTTIClass.h"
#include "reflection/SolidStream.h"

namespace
{
using visitsruntest::VisitsSystemRunTest;

class VisitsSystemSavedFormTest : public VisitsSystemRunTest
{
protected:
    // A run in the middle: a pedlar active today, two records of the same
    // widow's story (one waiting for a slot, one fixed to day 9), an unused
    // visit, a postponed courier, its buckets and marks.
    static void MakeRunningState()
    {
        DravonVisitsSystem& system = GetDravonVisitsSystem();
        DravonGiveItemsVisitEntry& pedlar = AddPoolVisit<DravonGiveItemsVisitEntry>("Pedlar", true);
        pedlar.m_state = DravonVisitEntry::kBegun;
        pedlar.m_isRepetable = true;
        DravonVisitEntry& widowFirst = AddPoolVisit<DravonVisitEntry>("Widow");
        DravonVisitEntry& widowSecond = AddPoolVisit<DravonVisitEntry>("Widow");
        widowFirst.m_visitTitle = NameString("WidowAsks");
        widowSecond.m_visitTitle = NameString("WidowReturns");
        system.m_visits[1].m_isUsed = true;
        system.m_visits[2].m_isUsed = true;
        system.m_visits[2].m_exactDay = true;
        system.m_visits[2].m_validFromDay = 6;
        system.m_pendingStoryVisits.Add(&widowFirst);
        system.m_fixedTimeVisits.Grow(1, true);
        system.m_fixedTimeVisits[0].m_day = 9;
        system.m_fixedTimeVisits[0].m_priority = 2;
        system.m_fixedTimeVisits[0].m_visit = &widowSecond;
        AddPoolVisit<DravonDemandItemsVisitEntry>("Beggar");
        DravonVisitEntry& courier = AddPoolVisit<DravonVisitEntry>("Courier");
        system.m_visits[4].m_isUsed = true;
        courier.m_state = DravonVisitEntry::kScheduled;
        system.m_postponedVisit = &courier;
        const float buckets[] = {0.25f, 1.0f, 0.0f, 2.75f, 0.5f};
        system.m_visitTypesDailyPoints.Append(buckets, 5);
        system.m_daysSinceLastVisit = 3;
        system.m_lastHelperDay = 4;
        system.m_wasNewVisit = true;
        auto* trader = new DravonVisitTypeInfo();
        trader->m_type = kVisitTypeTrader;
        trader->m_dailyPointsGain = 0.4f;
        system.m_visitTypes.Add(trader);
    }

    // Every list entry of the system is the entry of a pool record; the
    // index of the record for each, in list order (active, pending,
    // fixed-time, postponed).
    static std::vector<i32> RecordsOfListEntries()
    {
        const DravonVisitsSystem& system = GetDravonVisitsSystem();
        std::vector<i32> records;
        for (const DravonVisitEntry* entry : system.m_activeVisits)
            records.push_back(system.FindRecordHolding(entry));
        for (const DravonVisitEntry* entry : system.m_pendingStoryVisits)
            records.push_back(system.FindRecordHolding(entry));
        for (const DravonFixedTimeVisit& fixed : system.m_fixedTimeVisits)
            records.push_back(system.FindRecordHolding(fixed.m_visit));
        records.push_back(system.FindRecordHolding(system.m_postponedVisit));
        return records;
    }
};

TEST_F(VisitsSystemSavedFormTest, AReadFormPointsItsListsAtThePoolAndWritesTheSameBytes)
{
    MakeRunningState();
    const std::string saved = Saved();
    ASSERT_FALSE(saved.empty());
    GetDravonVisitsSystem().Clear();
    ASSERT_TRUE(Load(saved));

    const DravonVisitsSystem& system = GetDravonVisitsSystem();
    ASSERT_EQ(system.m_visits.Size(), 5);
    // Equal names are matched by position: the pending widow is the first
    // record of that name, the fixed one the second.
    EXPECT_EQ(RecordsOfListEntries(), (std::vector<i32>{0, 1, 2, 4}));
    EXPECT_TRUE(system.m_looseEntries.IsEmpty());
    EXPECT_EQ(system.m_pendingStoryVisits[0]->m_visitTitle, NameString("WidowAsks"));
    EXPECT_EQ(system.m_fixedTimeVisits[0].m_visit->m_visitTitle, NameString("WidowReturns"));
    EXPECT_NE(dynamic_cast<DravonGiveItemsVisitEntry*>(system.m_activeVisits[0]), nullptr);
    EXPECT_EQ(system.m_activeVisits[0]->m_state, DravonVisitEntry::kBegun);
    EXPECT_EQ(system.m_fixedTimeVisits[0].m_day, 9);
    EXPECT_EQ(system.m_fixedTimeVisits[0].m_priority, 2);
    EXPECT_TRUE(system.m_visits[2].m_exactDay);
    EXPECT_EQ(system.m_visits[2].m_validFromDay, 6);
    EXPECT_FALSE(system.m_visits[3].m_isUsed);
    ASSERT_EQ(system.m_visitTypesDailyPoints.Size(), 5);
    EXPECT_FLOAT_EQ(system.m_visitTypesDailyPoints[3], 2.75f);
    EXPECT_EQ(system.m_daysSinceLastVisit, 3u);
    EXPECT_EQ(system.m_lastHelperDay, 4u);
    EXPECT_TRUE(system.m_wasNewVisit);
    ASSERT_EQ(system.m_visitTypes.Size(), 1);
    EXPECT_EQ(system.m_visitTypes[0]->m_type, static_cast<u32>(kVisitTypeTrader));

    EXPECT_EQ(Saved(), saved);
}

TEST_F(VisitsSystemSavedFormTest, AfterALoadTheDaysEndFindsTheRecordsOfItsVisits)
{
    MakeRunningState();
    DravonVisitsSystem& system = GetDravonVisitsSystem();
    system.m_activeVisits.Add(system.m_pendingStoryVisits[0]);
    system.m_pendingStoryVisits.Free();
    ASSERT_TRUE(Load(Saved()));

    // The evening settles by the record that holds each entry: the
    // repeatable pedlar returns to the pool, the finished widow goes.
    DravonVisitEntry* pedlar = system.m_activeVisits[0];
    DravonVisitEntry* widow = system.m_activeVisits[1];
    const i32 pedlarRecord = system.FindRecordHolding(pedlar);
    ASSERT_EQ(pedlarRecord, 0);
    system.m_visits[pedlarRecord].m_isUsed = false;
    const i32 widowRecord = system.FindRecordHolding(widow);
    ASSERT_EQ(widowRecord, 1);
    system.DeleteVisitRecord(widowRecord);
    system.m_activeVisits.Free();

    EXPECT_EQ(system.FindUnusedVisitEntry(NameString("Pedlar")), pedlar);
    ASSERT_EQ(system.m_visits.Size(), 4);
    EXPECT_EQ(system.m_visits[1].m_visit->m_visitTitle, NameString("WidowReturns"));
}

TEST_F(VisitsSystemSavedFormTest, EntriesNoUsedRecordMatchesStayLooseUntilClear)
{
    DravonVisitsSystem& system = GetDravonVisitsSystem();
    AddPoolVisit<DravonVisitEntry>("Widow", true);
    // The same name of another kind, an unused record, and an entry no
    // record holds at all.
    auto* otherKind = new DravonGiveItemsVisitEntry();
    otherKind->m_name = NameString("Widow");
    system.m_looseEntries.Add(otherKind);
    system.m_activeVisits.Add(otherKind);
    DravonVisitEntry& unused = AddPoolVisit<DravonVisitEntry>("Lantern");
    system.m_pendingStoryVisits.Add(&unused);
    auto* stray = new DravonVisitEntry();
    stray->m_name = NameString("Stray");
    system.m_looseEntries.Add(stray);
    system.m_postponedVisit = stray;
    const std::string saved = Saved();
    system.Clear();
    ASSERT_TRUE(Load(saved));

    ASSERT_EQ(system.m_activeVisits.Size(), 2);
    EXPECT_EQ(system.FindRecordHolding(system.m_activeVisits[0]), 0);
    EXPECT_EQ(system.FindRecordHolding(system.m_activeVisits[1]), -1);
    EXPECT_NE(dynamic_cast<DravonGiveItemsVisitEntry*>(system.m_activeVisits[1]), nullptr);
    ASSERT_EQ(system.m_pendingStoryVisits.Size(), 1);
    EXPECT_EQ(system.FindRecordHolding(system.m_pendingStoryVisits[0]), -1);
    ASSERT_NE(system.m_postponedVisit, nullptr);
    EXPECT_EQ(system.m_postponedVisit->m_name, NameString("Stray"));
    EXPECT_EQ(system.m_looseEntries.Size(), 3);
    EXPECT_EQ(Saved(), saved);

    // Clear deletes the loose entries with the pool's (the leak checker
    // would report any left).
    system.Clear();
    EXPECT_TRUE(system.m_looseEntries.IsEmpty());
    EXPECT_TRUE(system.m_activeVisits.IsEmpty());
    EXPECT_EQ(system.m_postponedVisit, nullptr);
}

TEST_F(VisitsSystemSavedFormTest, AFormThatDoesNotReadWholeChangesNothing)
{
    MakeRunningState();
    DravonVisitsSystem& system = GetDravonVisitsSystem();
    const std::string saved = Saved();
    DravonVisitEntry* const pedlar = system.m_activeVisits[0];
    const std::string cut = saved.substr(0, saved.size() - 3);
    const std::string longer = saved + std::string(1, '\0');
    std::string foreign = saved;
    const size_t className = foreign.find("DravonDemandItemsVisitEntry");
    ASSERT_NE(className, std::string::npos);
    foreign[className] = 'X';
    for (const std::string& bad : {cut, longer, foreign, std::string()})
    {
        EXPECT_FALSE(Load(bad)) << bad.size() << " bytes";
        EXPECT_EQ(system.m_activeVisits[0], pedlar);
        EXPECT_EQ(system.m_visits.Size(), 5);
        EXPECT_TRUE(system.m_looseEntries.IsEmpty());
        EXPECT_EQ(Saved(), saved);
    }
}

TEST_F(VisitsSystemSavedFormTest, AFormWithoutVisitTypesRefillsThemWithPrivateCopies)
{
    const DravonVisitTypeInfo& helper = AddCatalogueType(kVisitTypeHelper, 0.3f);
    const DravonVisitTypeInfo& quest = AddCatalogueType(kVisitTypeQuest, 0.6f);
    AddPoolVisit<DravonVisitEntry>("Widow", true);
    const std::string current = Saved();
    // The form of class version 1: the same without the (empty) list of
    // visit types that follows the level's marker and version.
    ASSERT_EQ(LoadLE32(reinterpret_cast<const u8*>(current.data())), kSolidLevelMarker);
    ASSERT_EQ(LoadLE32(reinterpret_cast<const u8*>(current.data()) + 4), 2u);
    ASSERT_EQ(LoadLE32(reinterpret_cast<const u8*>(current.data()) + 8), 0u);
    std::string older = current;
    older.erase(8, 4);
    StoreLE32(reinterpret_cast<u8*>(older.data()) + 4, 1);

    GetDravonVisitsSystem().Clear();
    ASSERT_TRUE(Load(older));
    const DravonVisitsSystem& system = GetDravonVisitsSystem();
    ASSERT_EQ(system.m_visitTypes.Size(), 2);
    EXPECT_NE(system.m_visitTypes[0], &helper);
    EXPECT_NE(system.m_visitTypes[1], &quest);
    EXPECT_EQ(system.m_visitTypes[1]->m_type, static_cast<u32>(kVisitTypeQuest));
    EXPECT_FLOAT_EQ(system.m_visitTypes[1]->m_dailyPointsGain, 0.6f);
    EXPECT_EQ(system.FindRecordHolding(system.m_activeVisits[0]), 0);
}

// The exact-day flag is a u32 in the stored form of a pool record: only its
// lowest byte counts.
TEST(VisitRecordFormTest, TheExactDayFlagIsTheLowestByteOfItsWord)
{
    const RTTIClass& record = *GetRTTIClassOf<DravonVisit>();
    DravonVisit written;
    written.m_exactDay = true;
    const u32 size = record.MeasureSolidProperties(RTTIObjectAddress(&written), 0);
    std::string bytes(size, '\0');
    SolidWriter writer(reinterpret_cast<u8*>(bytes.data()), size, 0);
    record.SolidSerializeProperties(writer, RTTIObjectAddress(&written));
    // Marker, version, the two days, then the flag's word.
    constexpr u32 kFlagOffset = 16;
    ASSERT_EQ(LoadLE32(reinterpret_cast<const u8*>(bytes.data()) + kFlagOffset), 1u);

    const struct
    {
        u32 stored;
        bool flag;
    } cases[] = {{0x00000001u, true}, {0xFFFFFF00u, false}, {0x00000080u, true}, {0x01000000u, false}};
    for (const auto& c : cases)
    {
        StoreLE32(reinterpret_cast<u8*>(bytes.data()) + kFlagOffset, c.stored);
        DravonVisit read;
        SolidReader reader(reinterpret_cast<const u8*>(bytes.data()), size, 0);
        ASSERT_TRUE(record.SolidDeserializeProperties(reader, RTTIObjectAddress(&read)));
        EXPECT_EQ(read.m_exactDay, c.flag) << std::hex << c.stored;
    }
}
} // namespace
