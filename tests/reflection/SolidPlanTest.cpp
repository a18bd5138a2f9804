// The cached per-class plans against the property-by-property path: the same
// bytes in every mode, the same values read back, and the same failure (byte,
// message, partly read object) on short or corrupt payloads.
#include "reflection/SolidPlan.h"
#include "TestClasses.h"
#include "core/random/Rand.h"
#include "filesystem/checksum/LittleEndian.h"
#include "reflection/OldSaveRule.h"
#include "reflection/SolidStream.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Switches the plans on or off for a scope.
class SolidPlansSwitch
{
public:
    explicit SolidPlansSwitch(bool enabled) : m_saved(AreSolidPlansEnabled())
    {
        SetSolidPlansEnabled(enabled);
    }
    ~SolidPlansSwitch() { SetSolidPlansEnabled(m_saved); }
    SolidPlansSwitch(const SolidPlansSwitch&) = delete;
    SolidPlansSwitch& operator=(const SolidPlansSwitch&) = delete;

private:
    bool m_saved;
};

// Members with a bool inside a run, a group inside a run, a gap the run must
// not copy (before the colour), and two members declared against their
// memory order.
class PlanRecord : public RTTIReflected<PlanRecord, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "PlanRecord";
    static void RegisterRTTI(RTTIClassBuilder<PlanRecord>& builder)
    {
        builder.Add("Id", &PlanRecord::m_id);
        builder.Add("On", &PlanRecord::m_on);
        builder.AddGroup("Sizes", 2);
        builder.Add("Small", &PlanRecord::m_small);
        builder.Add("Wide", &PlanRecord::m_wide);
        builder.Add("Weight", &PlanRecord::m_weight);
        builder.Add("Where", &PlanRecord::m_where);
        builder.AddMemoryBlock("Raw", &PlanRecord::m_raw);
        builder.Add("Colour", &PlanRecord::m_colour);
    }

    i32 m_id = 0;
    bool m_on = false;
    u8 m_small = 0;
    u16 m_wide = 0;
    Vector m_where;
    float m_weight = 0.0f;
    u8 m_raw[3] = {};
    HDRColor m_colour;
};

// A versioned element: an array of these cannot be bounds-checked as a whole.
class PlanVersionedRecord : public RTTIReflected<PlanVersionedRecord, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "PlanVersionedRecord";
    static void RegisterRTTI(RTTIClassBuilder<PlanVersionedRecord>& builder)
    {
        builder.SetVersion(3);
        builder.Add("A", &PlanVersionedRecord::m_a);
        builder.Add("B", &PlanVersionedRecord::m_b).SinceVersion(3);
    }
    i32 m_a = 0;
    i32 m_b = -1;
};

// A versioned base level with a pair the old-save rule knows ("Priority",
// since-version 2); its name sorts after the derived class's.
class PlanZBase : public RTTIReflected<PlanZBase, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "PlanZBase";
    static void RegisterRTTI(RTTIClassBuilder<PlanZBase>& builder)
    {
        builder.SetVersion(2);
        builder.Add("Count", &PlanZBase::m_count);
        builder.Add("Priority", &PlanZBase::m_priority).SinceVersion(2);
        builder.Add("Ready", &PlanZBase::m_ready).SinceVersion(2);
    }
    u32 m_count = 0;
    i32 m_priority = -1;
    bool m_ready = false;
};

class PlanHolder : public RTTIReflected<PlanHolder, PlanZBase>
{
public:
    static constexpr const char* kRTTIClassName = "PlanHolder";
    static void RegisterRTTI(RTTIClassBuilder<PlanHolder>& builder)
    {
        builder.Add("Flag", &PlanHolder::m_flag);
        builder.Add("Note", &PlanHolder::m_note, kPropertySkipInMode1);
        builder.Add("Hidden", &PlanHolder::m_hidden, kPropertyNoSolid);
        builder.Add("Tail", &PlanHolder::m_tail);
        builder.Add("Name", &PlanHolder::m_name);
        builder.Add("Inner", &PlanHolder::m_inner);
        builder.Add("Records", &PlanHolder::m_records);
        builder.Add("Versioned", &PlanHolder::m_versioned);
        builder.Add("Points", &PlanHolder::m_points);
        builder.Add("Guids", &PlanHolder::m_guids);
    }

    void Fill()
    {
        m_count = 3;
        m_priority = 4;
        m_ready = true;
        m_flag = true;
        m_note = 5;
        m_hidden = 6;
        m_tail = 0x0A0B0C0D;
        m_name.Set("holder");
        m_inner.m_id = 9;
        m_inner.m_colour = HDRColor(1, 2, 3, 4, 0.5f);
        m_records.SetSize(3);
        for (i32 i = 0; i < m_records.CurrentSize; ++i)
        {
            PlanRecord& record = m_records[i];
            record.m_id = 100 + i;
            record.m_on = (i & 1) != 0;
            record.m_small = static_cast<u8>(200 + i);
            record.m_wide = static_cast<u16>(0xA000 + i);
            record.m_where = Vector(1.0f, 2.0f, static_cast<float>(i), -1.0f);
            record.m_weight = 0.25f * static_cast<float>(i);
            record.m_raw[0] = static_cast<u8>(i);
            record.m_raw[2] = 0xEE;
            record.m_colour = HDRColor(10, 20, 30, static_cast<u8>(i), 2.0f);
        }
        m_versioned.SetSize(2);
        m_versioned[0].m_a = 1;
        m_versioned[1].m_b = 2;
        m_points.Add(Vector2{1.5f, -2.5f});
        m_points.Add(Vector2{3.0f, 4.0f});
        SimpleGUID guid;
        guid.FromString("00112233-4455-6677-8899-AABBCCDDEEFF");
        m_guids.Add(guid);
    }

    bool m_flag = false;
    i32 m_note = 0;
    i32 m_hidden = 0;
    u32 m_tail = 0;
    NameString m_name;
    PlanRecord m_inner;
    DynarraySafe<PlanRecord> m_records;
    DynarraySafe<PlanVersionedRecord> m_versioned;
    Dynarray<Vector2> m_points;
    DynarraySafe<SimpleGUID> m_guids;
};

const RTTIRegistration<PlanRecord> s_planRecord;
const RTTIRegistration<PlanVersionedRecord> s_planVersionedRecord;
const RTTIRegistration<PlanZBase> s_planZBase;
const RTTIRegistration<PlanHolder> s_planHolder;

std::vector<u8> Image(RTTIPolyBaseClass& object, u32 mode, bool plans)
{
    const SolidPlansSwitch path(plans);
    Dynarray<u8> image;
    EXPECT_TRUE(object.SolidSerializeToImage(image, mode));
    return std::vector<u8>(image.begin(), image.end());
}

// What one read did: its result and the lines it logged.
struct ReadOutcome
{
    bool m_loaded = false;
    std::string m_log;
};

template <class T> ReadOutcome Read(T& object, const std::vector<u8>& image, u32 mode, bool plans)
{
    const SolidPlansSwitch path(plans);
    LogCapture log;
    ReadOutcome outcome;
    outcome.m_loaded = object.SolidDeserializeFromImage(image.data(), static_cast<u32>(image.size()), mode);
    outcome.m_log = log.All();
    return outcome;
}

template <class T> bool SameProperties(const T& a, const T& b)
{
    return GetRTTIClassOf<T>()->PropertiesEqual(RTTIObjectAddress(&a), RTTIObjectAddress(&b));
}

// Reads `image` into fresh objects along both paths; they must agree on
// everything. Returns whether it loaded.
template <class T> bool ReadsAlike(const std::vector<u8>& image, u32 mode, const std::string& what)
{
    T byPlan;
    T byProperty;
    const ReadOutcome plan = Read(byPlan, image, mode, true);
    const ReadOutcome generic = Read(byProperty, image, mode, false);
    EXPECT_EQ(plan.m_loaded, generic.m_loaded) << what;
    EXPECT_EQ(plan.m_log, generic.m_log) << what;
    // Compared by their bytes: a corrupt float may be a NaN, never equal to itself.
    EXPECT_EQ(Image(byPlan, 0, false), Image(byProperty, 0, false)) << what;
    return plan.m_loaded;
}

// A framed image (mode 0) around a payload.
std::vector<u8> Framed(const std::vector<u8>& payload)
{
    std::vector<u8> image(4 + payload.size());
    StoreLE32(image.data(), static_cast<u32>(payload.size()));
    std::copy(payload.begin(), payload.end(), image.begin() + 4);
    return image;
}

class SolidPlans : public ::testing::Test
{
protected:
    SolidPlans()
    {
        SimpleGUID guid;
        guid.FromString("AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE");
        m_target.SetGUID(guid);
        m_lookup.m_entities.push_back(&m_target);
        m_every.Fill(&m_target);
        m_holder.Fill();
    }

    TestEntity m_target;
    TestEntityLookup m_lookup;
    EveryKind m_every;
    PlanHolder m_holder;
};
} // namespace

TEST_F(SolidPlans, WriteTheSameBytesAsThePropertyByPropertyPathInEveryMode)
{
    VersionedThing versioned;
    versioned.m_middle = 2;
    AlphaDerived levels;
    levels.m_alpha = 1;
    for (u32 mode : {0x0u, 0x1u, 0x2u, 0x3u, 0x8u, 0x9u, 0xAu, 0x10u, 0x11u, 0x12u, 0x18u})
    {
        EXPECT_EQ(Image(m_every, mode, true), Image(m_every, mode, false)) << "mode " << mode;
        EXPECT_EQ(Image(m_holder, mode, true), Image(m_holder, mode, false)) << "mode " << mode;
        EXPECT_EQ(Image(versioned, mode, true), Image(versioned, mode, false)) << "mode " << mode;
        EXPECT_EQ(Image(levels, mode, true), Image(levels, mode, false)) << "mode " << mode;
    }
}

TEST_F(SolidPlans, ReadBackTheSameValuesAsThePropertyByPropertyPath)
{
    for (u32 mode : {0x0u, 0x1u, 0x4u, 0x8u, 0x10u, 0x11u, 0x18u})
    {
        const std::string what = "mode " + std::to_string(mode);
        EXPECT_TRUE(ReadsAlike<EveryKind>(Image(m_every, mode, false), mode, what));
        EXPECT_TRUE(ReadsAlike<PlanHolder>(Image(m_holder, mode, false), mode, what));
        PlanHolder copy;
        ASSERT_TRUE(Read(copy, Image(m_holder, mode, false), mode, true).m_loaded);
        EXPECT_EQ(copy.m_records.CurrentSize, 3) << what;
        EXPECT_TRUE(SameProperties(copy.m_records[2], m_holder.m_records[2])) << what;
        EXPECT_EQ(copy.m_note, (mode & kModeSkipFlagged) != 0 ? 0 : 5) << what;
        EXPECT_EQ(copy.m_hidden, 0) << what;
        // Mode 0x8 keeps only the object's own level, not its base's.
        EXPECT_EQ(copy.m_count, (mode & kModeThisLevelOnly) != 0 ? 0u : 3u) << what;
    }
}

TEST_F(SolidPlans, AnyNonZeroByteReadsAsTrueAndWritesBackAsOne)
{
    const RTTIClass* record = GetRTTIClassOf<PlanRecord>();
    PlanRecord source;
    source.m_id = 7;
    std::vector<u8> payload(record->MeasureSolidProperties(RTTIObjectAddress(&source), 0));
    SolidWriter writer(payload.data(), static_cast<u32>(payload.size()), 0);
    record->SolidSerializeProperties(writer, RTTIObjectAddress(&source));
    payload[4] = 0x80; // "On", inside the run that starts with "Id"
    for (bool plans : {true, false})
    {
        const SolidPlansSwitch path(plans);
        PlanRecord read;
        SolidReader reader(payload.data(), static_cast<u32>(payload.size()), kModeNoReferenceBatch);
        ASSERT_TRUE(record->SolidDeserializeProperties(reader, RTTIObjectAddress(&read)));
        u8 stored = 0;
        std::memcpy(&stored, &read.m_on, 1);
        EXPECT_EQ(stored, 1) << plans;
        EXPECT_EQ(read.m_id, 7);
        std::vector<u8> again(payload.size());
        SolidWriter rewrite(again.data(), static_cast<u32>(again.size()), 0);
        record->SolidSerializeProperties(rewrite, RTTIObjectAddress(&read));
        EXPECT_EQ(again[4], 1) << plans;
    }
    // A bool's storage that holds another byte (copied in raw) is written as 1
    // by the plans, which copy the bytes around it. (The property-by-property
    // path reads it as a bool, which such a byte does not make.)
    const SolidPlansSwitch path(true);
    PlanRecord raw;
    const u8 two = 2;
    std::memcpy(&raw.m_on, &two, 1);
    std::vector<u8> written(payload.size());
    SolidWriter rawWriter(written.data(), static_cast<u32>(written.size()), 0);
    record->SolidSerializeProperties(rawWriter, RTTIObjectAddress(&raw));
    EXPECT_EQ(written[4], 1);
}

TEST_F(SolidPlans, ShortAndCorruptPayloadsFailAlikeOnBothPaths)
{
    for (u32 mode : {0x0u, 0x8u})
    {
        const std::vector<u8> every = Image(m_every, mode, false);
        const std::vector<u8> holder = Image(m_holder, mode, false);
        // The size field claims only what is there: the payload proves short.
        // (A size of 0 is no payload at all, which loads.)
        for (size_t cut = 5; cut < holder.size(); ++cut)
        {
            std::vector<u8> shorter(holder.begin(), holder.begin() + static_cast<long>(cut));
            StoreLE32(shorter.data(), static_cast<u32>(cut - 4));
            EXPECT_FALSE(ReadsAlike<PlanHolder>(shorter, mode, "holder cut " + std::to_string(cut)));
        }
        for (size_t cut = 5; cut < every.size(); ++cut)
        {
            std::vector<u8> shorter(every.begin(), every.begin() + static_cast<long>(cut));
            StoreLE32(shorter.data(), static_cast<u32>(cut - 4));
            ReadsAlike<EveryKind>(shorter, mode, "every cut " + std::to_string(cut));
        }
    }
    SeedRand(4242);
    const std::vector<u8> holder = Image(m_holder, 0, false);
    for (int round = 0; round < 1000; ++round)
    {
        std::vector<u8> corrupt = holder;
        for (int flips = 0; flips < 1 + round % 3; ++flips)
        {
            corrupt[4 + static_cast<size_t>(Rand()) % (corrupt.size() - 4)] = static_cast<u8>(Rand());
        }
        ReadsAlike<PlanHolder>(corrupt, 0, "round " + std::to_string(round));
    }
}

TEST_F(SolidPlans, VersionedLevelsReadAsThePropertyByPropertyPathReadsThem)
{
    constexpr u32 kMarker = 0xDEADD00D;
    struct Case
    {
        std::vector<u32> m_base; // the "PlanZBase" level, after the "PlanHolder" level
        bool m_oldSave;
    };
    const Case cases[] = {
        {{3}, false},                      // no header: version 1, "Priority" and "Ready" unread
        {{kMarker, 1, 3}, false},          // an older version
        {{kMarker, 2, 3, 4, 1}, false},    // the current version
        {{kMarker, 9, 3, 4, 1}, false},    // a later version still has every property
        {{kMarker, 2, 3, 1}, true},        // the old-save rule leaves "Priority" unread
        {{kMarker, 2, 3, 4, 1, 5}, false}, // left over
        {{kMarker, 2, 3, 4}, false},       // ends early
    };
    PlanHolder empty;
    const std::vector<u8> own = Image(empty, kModeThisLevelOnly, false);
    for (const Case& c : cases)
    {
        std::vector<u8> payload(own.begin() + 4, own.end());
        for (u32 word : c.m_base)
        {
            payload.resize(payload.size() + 4);
            StoreLE32(payload.data() + payload.size() - 4, word);
        }
        SetOldSaveLoading(c.m_oldSave);
        SetOldSaveFileDated(c.m_oldSave);
        ReadsAlike<PlanHolder>(Framed(payload), 0, "base words " + std::to_string(c.m_base.size()));
        SetOldSaveLoading(false);
        SetOldSaveFileDated(false);
    }
}

TEST_F(SolidPlans, AWriterThatRunsOutOfRoomStopsAtTheSameByte)
{
    const RTTIClass* record = GetRTTIClassOf<PlanHolder>();
    const u32 size = record->MeasureSolidProperties(RTTIObjectAddress(&m_holder), 0);
    for (u32 capacity = 0; capacity < size; ++capacity)
    {
        std::vector<u8> byPlan(capacity + 1, 0xCC);
        std::vector<u8> byProperty(capacity + 1, 0xCC);
        SolidWriter planWriter(byPlan.data(), capacity, 0);
        SolidWriter propertyWriter(byProperty.data(), capacity, 0);
        {
            const SolidPlansSwitch path(true);
            record->SolidSerializeProperties(planWriter, RTTIObjectAddress(&m_holder));
        }
        {
            const SolidPlansSwitch path(false);
            record->SolidSerializeProperties(propertyWriter, RTTIObjectAddress(&m_holder));
        }
        EXPECT_TRUE(planWriter.HasOverflowed()) << capacity;
        EXPECT_EQ(planWriter.GetSize(), propertyWriter.GetSize()) << capacity;
        EXPECT_EQ(byPlan, byProperty) << capacity;
    }
}

TEST(SolidPlanBuild, OneRecordGetsOnePlanWhicheverThreadAsksFirst)
{
    RTTIClass record;
    record.AddProperty(new RTTIDirectAccessTypedProperty<i32>("Value", 0, nullptr, nullptr));
    std::vector<const SolidPlan*> plans(8, nullptr);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < plans.size(); ++i)
    {
        threads.emplace_back([&record, &plans, i] { plans[i] = record.GetSolidPlan(); });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    ASSERT_NE(plans[0], nullptr);
    for (const SolidPlan* plan : plans)
    {
        EXPECT_EQ(plan, plans[0]);
    }
    // A change of the declarations (during registration) is not missed: the
    // level now carries its header.
    record.SetVersion(2);
    const i32 value = 0; // the property's member offset is 0
    EXPECT_EQ(record.MeasureSolidProperties(&value, kModeThisLevelOnly), 12u);
}
