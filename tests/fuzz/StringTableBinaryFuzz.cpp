// Feeds arbitrary bytes to the binary string table readers, in the mode the
// first byte's bit 0 picks (set: whole-stream, clear: size-prefixed); the
// rest is the stream. The stream is read from memory and, through a file
// reader, from a scratch file; both must agree on refusal and on the table.
// A refill of a small table must accept exactly the streams the reader
// accepts, and a refused refill must leave that table as it was.
#include "FuzzScratch.h"

#include "filesystem/stream/FileReader.h"
#include "text/LocalizedStringTable.h"
#include "text/StringTableBinary.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
const std::string& ScratchFile()
{
    static const std::string path = FuzzScratchFolder() + "/table.bin";
    return path;
}

bool SameTables(const LocalizedStringTable& a, const LocalizedStringTable& b)
{
    if (a.GetCount() != b.GetCount())
        return false;
    for (i32 i = 0; i < a.GetCount(); ++i)
    {
        const LocalizedStringEntry& left = a.GetEntry(i);
        const LocalizedStringEntry& right = b.GetEntry(i);
        if (std::strcmp(left.Key, right.Key) != 0 || std::u16string(left.Text) != std::u16string(right.Text))
            return false;
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    if (size < 1 || size > (1u << 20))
        return 0;
    const bool wholeStream = (data[0] & 1) != 0;
    const u8* stream = data + 1;
    const u32 streamSize = static_cast<u32>(size - 1);

    LocalizedStringTable* fromMemory = ReadStringTableBinaryFromMemory(stream, streamSize, wholeStream);

    if (!WriteScratchFile(ScratchFile(), stream, streamSize))
        std::abort();
    const std::string logical = "/" + ScratchFile();
    LocalizedStringTable* fromFile = nullptr;
    {
        FileReader reader(logical.c_str(), nullptr, nullptr, 0);
        if (!reader.IsOpen())
            std::abort();
        fromFile = ReadStringTableBinary(reader, wholeStream);
    }
    if ((fromMemory == nullptr) != (fromFile == nullptr))
        std::abort();
    if (fromMemory != nullptr && !SameTables(*fromMemory, *fromFile))
        std::abort();

    LocalizedStringTable target;
    target.SetString("a", u"kept");
    const bool refilled = RefillFromBinaryMemory(target, stream, streamSize, wholeStream);
    if (refilled != (fromMemory != nullptr))
        std::abort();
    if (!refilled && (target.GetCount() != 1 || std::u16string(target.GetEntry(0).Text) != u"kept"))
        std::abort();
    for (i32 i = 0; fromMemory != nullptr && i < fromMemory->GetCount(); ++i)
    {
        if (target.Find(fromMemory->GetEntry(i).Key) < 0)
            std::abort();
    }
    delete fromMemory;
    delete fromFile;
    return 0;
}
