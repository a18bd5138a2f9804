// Solid form against hand-written field copies: 100,000 small reflected
// records written into and read back from one byte buffer, once through the
// class records (an array-of-records property of one object, the way
// configurations and saved games hold lists) and once by hand, field by
// field, little-endian. Both run interleaved in the same iterations;
// "speedup" is the hand-written time over the solid form's (at least 0.67:
// the solid form takes at most 1.5 times as long).
#include "BenchRatio.h"
#include "core/math/Vector.h"
#include "reflection/RTTIRegistration.h"
#include "reflection/SolidPlan.h"
#include "reflection/SolidStream.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <malloc.h>
#include <vector>

namespace
{
constexpr i32 kRecordCount = 100000;

class SmallRecord : public RTTIReflected<SmallRecord, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "BenchSmallRecord";
    static void RegisterRTTI(RTTIClassBuilder<SmallRecord>& builder)
    {
        builder.Add("Id", &SmallRecord::m_id);
        builder.Add("Weight", &SmallRecord::m_weight);
        builder.Add("Flags", &SmallRecord::m_flags);
        builder.Add("Position", &SmallRecord::m_position);
        builder.Add("Enabled", &SmallRecord::m_enabled);
    }

    i32 m_id = 0;
    float m_weight = 0.0f;
    u32 m_flags = 0;
    Vector m_position;
    bool m_enabled = false;
};

class RecordList : public RTTIReflected<RecordList, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "BenchRecordList";
    static void RegisterRTTI(RTTIClassBuilder<RecordList>& builder)
    {
        builder.Add("Records", &RecordList::m_records);
    }
    DynarraySafe<SmallRecord> m_records;
};

const RTTIRegistration<SmallRecord> s_smallRecord;
const RTTIRegistration<RecordList> s_recordList;

// Both sides free and reallocate a 6 MB array of records every pass. With the
// C library's defaults a freed block that size may go back to the system and
// be mapped afresh on the next pass, depending on which side freed last; the
// page faults then swamp the copying being compared. Big blocks stay on the
// heap instead.
const bool s_heapKept = []
{
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    return true;
}();

void Fill(RecordList& list)
{
    list.m_records.SetSize(kRecordCount);
    for (i32 i = 0; i < kRecordCount; ++i)
    {
        SmallRecord& record = list.m_records[i];
        record.m_id = i;
        record.m_weight = static_cast<float>(i) * 0.5f;
        record.m_flags = static_cast<u32>(i) * 2654435761u;
        record.m_position = Vector(1.0f, 2.0f, static_cast<float>(i), 1.0f);
        record.m_enabled = (i & 1) != 0;
    }
}

void PutU32(u8*& out, u32 value)
{
    out[0] = static_cast<u8>(value);
    out[1] = static_cast<u8>(value >> 8);
    out[2] = static_cast<u8>(value >> 16);
    out[3] = static_cast<u8>(value >> 24);
    out += 4;
}

u32 GetU32(const u8*& in)
{
    const u32 value = static_cast<u32>(in[0]) | (static_cast<u32>(in[1]) << 8) |
                      (static_cast<u32>(in[2]) << 16) | (static_cast<u32>(in[3]) << 24);
    in += 4;
    return value;
}

void PutF32(u8*& out, float value)
{
    u32 bits;
    std::memcpy(&bits, &value, 4);
    PutU32(out, bits);
}

float GetF32(const u8*& in)
{
    const u32 bits = GetU32(in);
    float value;
    std::memcpy(&value, &bits, 4);
    return value;
}

// The same bytes the solid form writes, by hand.
u32 HandWrite(const RecordList& list, u8* out)
{
    u8* start = out;
    PutU32(out, static_cast<u32>(list.m_records.CurrentSize));
    for (const SmallRecord& record : list.m_records)
    {
        PutU32(out, static_cast<u32>(record.m_id));
        PutF32(out, record.m_weight);
        PutU32(out, record.m_flags);
        PutF32(out, record.m_position.x);
        PutF32(out, record.m_position.y);
        PutF32(out, record.m_position.z);
        PutF32(out, record.m_position.w);
        *out++ = record.m_enabled ? 1 : 0;
    }
    return static_cast<u32>(out - start);
}

bool HandRead(RecordList& list, const u8* in, u32 size)
{
    const u8* end = in + size;
    if (size < 4)
    {
        return false;
    }
    const u32 count = GetU32(in);
    if (count > static_cast<u32>(end - in) / 29)
    {
        return false;
    }
    list.m_records.Free();
    list.m_records.SetSize(static_cast<i32>(count));
    for (SmallRecord& record : list.m_records)
    {
        record.m_id = static_cast<i32>(GetU32(in));
        record.m_weight = GetF32(in);
        record.m_flags = GetU32(in);
        record.m_position.x = GetF32(in);
        record.m_position.y = GetF32(in);
        record.m_position.z = GetF32(in);
        record.m_position.w = GetF32(in);
        record.m_enabled = *in++ != 0;
    }
    return true;
}

// Range 0 picks the path: 1 the cached per-class plans (the default), 0 the
// property-by-property path, for comparison.
void BM_SolidWriteVsHand(benchmark::State& state)
{
    SetSolidPlansEnabled(state.range(0) != 0);
    RecordList list;
    Fill(list);
    const u32 size = GetRTTIClassOf<RecordList>()->MeasureSolidProperties(RTTIObjectAddress(&list), 0);
    std::vector<u8> buffer(size);
    std::vector<u8> handBuffer(4 + 29 * kRecordCount);
    InterleavedRatio ratio;
    ratio.Run(
        state,
        [&]
        {
            SolidWriter writer(buffer.data(), size, 0);
            list.SolidSerializeProperties(writer);
            benchmark::DoNotOptimize(buffer.data());
        },
        [&] { benchmark::DoNotOptimize(HandWrite(list, handBuffer.data())); });
    if (std::memcmp(buffer.data(), handBuffer.data(), size) != 0)
    {
        state.SkipWithError("the solid form and the hand-written bytes differ");
    }
    SetSolidPlansEnabled(true);
    state.SetItemsProcessed(state.iterations() * kRecordCount);
    state.SetBytesProcessed(state.iterations() * size);
}

void BM_SolidReadVsHand(benchmark::State& state)
{
    SetSolidPlansEnabled(state.range(0) != 0);
    RecordList source;
    Fill(source);
    std::vector<u8> buffer(4 + 29 * kRecordCount);
    const u32 size = HandWrite(source, buffer.data());
    RecordList target;
    RecordList handTarget;
    InterleavedRatio ratio;
    ratio.Run(
        state,
        [&]
        {
            SolidReader reader(buffer.data(), size, kModeNoReferenceBatch);
            if (!target.SolidDeserializeProperties(reader))
            {
                state.SkipWithError("solid read failed");
            }
            benchmark::DoNotOptimize(target.m_records.Data);
        },
        [&]
        {
            if (!HandRead(handTarget, buffer.data(), size))
            {
                state.SkipWithError("hand read failed");
            }
            benchmark::DoNotOptimize(handTarget.m_records.Data);
        });
    if (!GetRTTIClassOf<RecordList>()->PropertiesEqual(RTTIObjectAddress(&target),
                                                       RTTIObjectAddress(&handTarget)))
    {
        state.SkipWithError("the solid form and the hand-written reads differ");
    }
    SetSolidPlansEnabled(true);
    state.SetItemsProcessed(state.iterations() * kRecordCount);
    state.SetBytesProcessed(state.iterations() * size);
}
} // namespace

BENCHMARK(BM_SolidWriteVsHand)->ArgName("plans")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolidReadVsHand)->ArgName("plans")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
