/*
 * Builds or updates a LocalizedStringTable from length-prefixed binary data. The public functions
 * first locate the payload, either by reading it from a FileReader into a local buffer or by
 * pointing into the caller's bytes, and then hand it to BuildTable or RefillTable. Both walk it
 * twice: once to check every entry, once to copy keys and texts into allocations of their own. A
 * malformed payload is therefore refused before a table is made or changed.
 */
#include "text/StringTableBinary.h"

#include "core/containers/Dynarray.h"
#include "core/memory/Memory.h"
#include "filesystem/stream/FileReader.h"
#include "text/LocalizedStringTable.h"
#include "text/TextLog.h"

#include <cstring>
#include <new>

namespace
{
// Reads grow their buffer at most this far ahead of the bytes that arrived,
// so a lying payload size costs no more memory than the stream holds.
constexpr u32 kReadStep = 1u << 20;

// Assembling the number byte by byte works at odd addresses and gives the same result whatever the
// byte order of the machine.
u32 Load16(const u8* bytes)
{
    return static_cast<u32>(bytes[0]) | (static_cast<u32>(bytes[1]) << 8);
}

// The low half comes first: the bytes 78 56 34 12 give 0x12345678.
u32 Load32(const u8* bytes)
{
    return Load16(bytes) | (Load16(bytes + 2) << 16);
}

// A borrowed view: the buffer or caller's memory behind it must stay alive and unmoved while it is
// used.
struct Payload
{
    const u8* Bytes = nullptr;
    u32 Size = 0;
};

// One entry's place inside a checked payload.
struct EntryView
{
    // Key and Text point into the payload and have no terminators; Text may lie at an odd address,
    // so it is read through Load16.
    const u8* Key;
    u32 KeyLength;
    const u8* Text;
    u32 TextUnits;
};

// Walks the payload's entries; false when the count field or an entry runs
// past its end.
class PayloadWalker
{
public:
    explicit PayloadWalker(const Payload& payload) : m_payload(payload) {}

    // Must run before Next, as it moves the offset past the count field; otherwise Next would take
    // the count for a key length.
    bool ReadCount(u32& count)
    {
        if (m_payload.Size < 4)
            return false;
        count = Load32(m_payload.Bytes);
        m_offset = 4;
        return true;
    }

    // Reads one entry and moves to the next. Key "ab" with text "X" is 02 00 61 62 01 00 58 00, so
    // the offset goes from 4 to 12. After false the offset may stand in the middle of an entry, so
    // the walk must end there.
    bool Next(EntryView& entry)
    {
        if (!Has(2))
            return false;
        entry.KeyLength = Load16(m_payload.Bytes + m_offset);
        m_offset += 2;
        // The extra 2 bytes are the text length field behind the key, so this one check covers
        // both reads below.
        if (!Has(static_cast<u64>(entry.KeyLength) + 2))
            return false;
        entry.Key = m_payload.Bytes + m_offset;
        m_offset += entry.KeyLength;
        entry.TextUnits = Load16(m_payload.Bytes + m_offset);
        m_offset += 2;
        if (!Has(static_cast<u64>(entry.TextUnits) * 2))
            return false;
        entry.Text = m_payload.Bytes + m_offset;
        m_offset += entry.TextUnits * 2;
        return true;
    }

    u32 GetOffset() const { return m_offset; }

private:
    // The sum is made in 64 bits, so a large length cannot wrap around and pass the test.
    bool Has(u64 bytes) const { return m_offset + bytes <= m_payload.Size; }

    Payload m_payload;
    u32 m_offset = 0;
};

// `reason` is used as the format string and needs one %u for `detail`. The result is false in all
// cases, so callers can log and fail in one return statement.
bool Refuse(const char* reason, u32 detail)
{
    GameConsole::PrintWarningMessage(kChannelStringFiles, reason, detail);
    GameConsole::PrintErrorMessage(kChannelStringFiles, "Error loading language file.");
    return false;
}

// Checks that the count field and every entry lie inside the payload.
bool CheckPayload(const Payload& payload, u32& count)
{
    PayloadWalker walker(payload);
    if (!walker.ReadCount(count))
        return Refuse("Binary string table: a payload of %u bytes holds no entry count", payload.Size);
    EntryView entry;
    // An entry takes at least 4 bytes for its two length fields, so a false count ends soon: a
    // 12-byte payload has room for two entries, and a count of 1000 fails at entry 2 at the
    // latest.
    for (u32 i = 0; i < count; ++i)
    {
        if (!walker.Next(entry))
            return Refuse("Binary string table: entry %u runs past the end of the payload", i);
    }
    return true;
}

// Locates the payload inside a stream held in memory.
bool FindPayload(const u8* bytes, u32 size, bool wholeStream, Payload& payload)
{
    if (bytes == nullptr || size < 4)
        return Refuse("Binary string table: a stream of %u bytes is too short", size);
    if (wholeStream)
    {
        payload = {bytes + 4, size - 4};
        return true;
    }
    const u32 payloadSize = Load32(bytes);
    // The size was checked to be at least 4, so the subtraction cannot wrap.
    if (payloadSize > size - 4)
        return Refuse("Binary string table: the stream is short of its payload of %u bytes", payloadSize);
    payload = {bytes + 4, payloadSize};
    return true;
}

// Fills `out` in steps, doubling its capacity but never asking for more than `size`. For 5 MiB
// into a buffer without capacity the requests are 1, 2, 4 and 5 MiB. A size of 0 succeeds without
// a read.
bool ReadExactly(FileReader& reader, u32 size, Dynarray<u8>& out)
{
    u32 done = 0;
    while (done < size)
    {
        const u32 step = size - done < kReadStep ? size - done : kReadStep;
        if (static_cast<i64>(done) + step > out.MaxSize)
        {
            const i64 doubled = static_cast<i64>(out.MaxSize) * 2;
            const i64 wanted = doubled > done + step ? (doubled < size ? doubled : size) : done + step;
            // Capacities are signed 32-bit numbers, so anything larger is refused before the cast.
            if (wanted > 0x7FFFFFFF || !out.SetCapacity(static_cast<i32>(wanted)))
                return false;
        }
        if (!reader.Read(out.Data + done, step))
            return false;
        done += step;
        out.CurrentSize = static_cast<i32>(done);
    }
    return true;
}

// Reads what a reader delivers of the binary form and locates its payload.
bool ReadPayload(FileReader& reader, bool wholeStream, Dynarray<u8>& buffer, Payload& payload)
{
    if (wholeStream)
    {
        const u32 size = reader.GetSize();
        if (size < 4 || !ReadExactly(reader, size, buffer))
            return Refuse("Binary string table: cannot read a stream of %u bytes", size);
        // Here the buffer also holds the four skipped bytes; in the size-prefixed case below it
        // holds the payload alone.
        payload = {buffer.Data + 4, size - 4};
        return true;
    }
    u8 sizeField[4];
    if (!reader.Read(sizeField, sizeof(sizeField)))
        return Refuse("Binary string table: cannot read the payload size (%u bytes)", 4);
    const u32 payloadSize = Load32(sizeField);
    if (!ReadExactly(reader, payloadSize, buffer))
        return Refuse("Binary string table: the stream is short of its payload of %u bytes", payloadSize);
    payload = {buffer.Data, payloadSize};
    return true;
}

// Gives a terminated copy from MemAlloc that the caller owns, or null when memory runs out. A key
// of length 0 becomes "", not null.
char* CopyKey(const EntryView& entry)
{
    char* key = static_cast<char*>(MemAlloc(static_cast<size_t>(entry.KeyLength) + 1));
    if (key != nullptr)
    {
        if (entry.KeyLength > 0)
            std::memcpy(key, entry.Key, entry.KeyLength);
        key[entry.KeyLength] = 0;
    }
    return key;
}

unichar* CopyText(const EntryView& entry)
{
    unichar* text =
        static_cast<unichar*>(MemAlloc(sizeof(unichar) * (static_cast<size_t>(entry.TextUnits) + 1)));
    if (text != nullptr)
    {
        for (u32 i = 0; i < entry.TextUnits; ++i)
            text[i] = static_cast<unichar>(Load16(entry.Text + 2 * i));
        text[entry.TextUnits] = 0;
    }
    return text;
}

// Checks the whole payload before allocating, so the count given to Reserve is already known to
// match entries that are present.
LocalizedStringTable* BuildTable(const Payload& payload)
{
    u32 count = 0;
    if (!CheckPayload(payload, count))
        return nullptr;
    LocalizedStringTable* table = new (std::nothrow) LocalizedStringTable();
    if (table == nullptr || !table->Reserve(count))
    {
        delete table;
        return nullptr;
    }
    // The checking pass used up its own walker, so the copying pass starts again from the count
    // field.
    PayloadWalker walker(payload);
    walker.ReadCount(count);
    EntryView view;
    for (u32 i = 0; i < count && walker.Next(view); ++i)
    {
        LocalizedStringEntry entry;
        entry.Key = CopyKey(view);
        entry.Text = CopyText(view);
        if (entry.Key == nullptr || entry.Text == nullptr)
        {
            FreeStringEntry(entry);
            delete table;
            return nullptr;
        }
        // A refused entry, such as a repeated key, still belongs to this function and must be
        // freed here.
        if (!table->Insert(entry))
            FreeStringEntry(entry);
    }
    return table;
}

bool RefillTable(LocalizedStringTable& table, const Payload& payload)
{
    u32 count = 0;
    if (!CheckPayload(payload, count))
        return false;
    PayloadWalker walker(payload);
    walker.ReadCount(count);
    EntryView view;
    for (u32 i = 0; i < count && walker.Next(view); ++i)
    {
        LocalizedStringEntry entry;
        entry.Key = CopyKey(view);
        entry.Text = CopyText(view);
        if (entry.Key == nullptr || entry.Text == nullptr)
        {
            // When a copy fails only this entry is skipped; the merge goes on and still answers
            // true.
            FreeStringEntry(entry);
            continue;
        }
        const i32 present = table.Find(entry.Key);
        if (present >= 0)
        {
            table.ReplaceText(present, entry.Text);
            // The table has taken over the text. Clearing the pointer keeps FreeStringEntry from
            // freeing it along with the spare key.
            entry.Text = nullptr;
            FreeStringEntry(entry);
        }
        else if (!table.Insert(entry))
        {
            FreeStringEntry(entry);
        }
    }
    return true;
}

void LogLoading()
{
    GameConsole::PrintMessage(kLogLoadingProgress, kChannelStringFiles,
                              "Loading localization from binary...");
}

// Passes its argument through, so a null table simply leaves the DONE message out of the log.
LocalizedStringTable* LoadingDone(LocalizedStringTable* table)
{
    if (table != nullptr)
        GameConsole::PrintMessage(kLogLoadingProgress, kChannelStringFiles,
                                  "Loading localization from binary DONE");
    return table;
}

void LogRefill()
{
    GameConsole::PrintMessage(kLogLoadingProgress, kChannelStringFiles, "Refill localization from binary...");
}

bool RefillDone(bool refilled)
{
    if (refilled)
        GameConsole::PrintMessage(kLogLoadingProgress, kChannelStringFiles,
                                  "Refill localization from binary DONE");
    return refilled;
}
} // namespace

LocalizedStringTable* ReadStringTableBinary(FileReader& reader, bool wholeStream)
{
    LogLoading();
    // Must outlive BuildTable, because the payload points into it; the finished table holds copies
    // and no longer needs it.
    Dynarray<u8> buffer;
    Payload payload;
    return LoadingDone(ReadPayload(reader, wholeStream, buffer, payload) ? BuildTable(payload) : nullptr);
}

bool RefillFromBinary(LocalizedStringTable& table, FileReader& reader, bool wholeStream)
{
    LogRefill();
    Dynarray<u8> buffer;
    Payload payload;
    // The table is touched only if reading succeeded, since && skips RefillTable otherwise.
    return RefillDone(ReadPayload(reader, wholeStream, buffer, payload) && RefillTable(table, payload));
}

LocalizedStringTable* ReadStringTableBinaryFromMemory(const u8* bytes, u32 size, bool wholeStream)
{
    LogLoading();
    Payload payload;
    return LoadingDone(FindPayload(bytes, size, wholeStream, payload) ? BuildTable(payload) : nullptr);
}

bool RefillFromBinaryMemory(LocalizedStringTable& table, const u8* bytes, u32 size, bool wholeStream)
{
    LogRefill();
    Payload payload;
    return RefillDone(FindPayload(bytes, size, wholeStream, payload) && RefillTable(table, payload));
}
