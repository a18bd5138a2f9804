// Solid form against hand-written field copies: 100,000 small reflected
// records written into and read back from one byte buffer, once through the
// class records (an array-of-records property of one object, the way
// configurations and saved games hold lists) and once by hand, field by
// field, little-endian.
#include "core/math/Vector.h"
#include "reflection/RTTIRegistration.h"
#include "reflection/SolidStream.h"

#include <benchmark/benchmark.h>

#include <cstring>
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

void BM_SolidWrite(benchmark::State& state)
{
    RecordList list;
    Fill(list);
    const RTTIClass* record = GetRTTIClassOf<RecordList>();
    const u32 size = record->MeasureSolidProperties(RTTIObjectAddress(&list), 0);
    std::vector<u8> buffer(size);
    for (auto _ : state)
    {
        SolidWriter writer(buffer.data(), size, 0);
        list.SolidSerializeProperties(writer);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetItemsProcessed(state.iterations() * kRecordCount);
    state.SetBytesProcessed(state.iterations() * size);
}

void BM_HandWrite(benchmark::State& state)
{
    RecordList list;
    Fill(list);
    std::vector<u8> buffer(4 + 29 * kRecordCount);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(HandWrite(list, buffer.data()));
    }
    state.SetItemsProcessed(state.iterations() * kRecordCount);
    state.SetBytesProcessed(state.iterations() * static_cast<i64>(buffer.size()));
}

void BM_SolidRead(benchmark::State& state)
{
    RecordList source;
    Fill(source);
    const u32 size = GetRTTIClassOf<RecordList>()->MeasureSolidProperties(RTTIObjectAddress(&source), 0);
    std::vector<u8> buffer(size);
    SolidWriter writer(buffer.data(), size, 0);
    source.SolidSerializeProperties(writer);
    RecordList target;
    for (auto _ : state)
    {
        SolidReader reader(buffer.data(), size, kModeNoReferenceBatch);
        if (!target.SolidDeserializeProperties(reader))
        {
            state.SkipWithError("solid read failed");
        }
        benchmark::DoNotOptimize(target.m_records.Data);
    }
    state.SetItemsProcessed(state.iterations() * kRecordCount);
    state.SetBytesProcessed(state.iterations() * size);
}

void BM_HandRead(benchmark::State& state)
{
    RecordList source;
    Fill(source);
    std::vector<u8> buffer(4 + 29 * kRecordCount);
    const u32 size = HandWrite(source, buffer.data());
    RecordList target;
    for (auto _ : state)
    {
        if (!HandRead(target, buffer.data(), size))
        {
            state.SkipWithError("hand read failed");
        }
        benchmark::DoNotOptimize(target.m_records.Data);
    }
    state.SetItemsProcessed(state.iterations() * kRecordCount);
    state.SetBytesProcessed(state.iterations() * size);
}
} // namespace

BENCHMARK(BM_SolidWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolidRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandRead)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
