// Feeds arbitrary bytes to the profile readers. The first byte picks the
// reader: even, a profile file (checked, then its payload inflated); odd,
// the profile list file. Whatever is accepted must hold together: an
// inflated payload has exactly its stored size, and a list holds at most 255
// valid names with a last index inside it or none.
//
// With VX_FUZZ_WRITE_SEED set, writes a valid profile file (selector 0) to
// that path and a valid list (selector 1) to that path + ".list", then
// exits: scripts/fuzz uses them as the seed corpus.
#include "core/memory/Memory.h"
#include "filesystem/checksum/LittleEndian.h"
#include "online/GameDelegateProfilesModule.h"
#include "online/ProfileFile.h"
#include "online/ProfileName.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
void WriteFile(const std::string& path, const std::string& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
    {
        std::exit(1);
    }
    std::fclose(file);
}

void WriteSeeds(const char* path)
{
    const char data[] = "a saved game block, a saved game block, a saved game block";
    u8* payload = nullptr;
    u32 payloadLength = 0;
    if (!CompressProfilePayload(reinterpret_cast<const u8*>(data), sizeof(data), &payload, &payloadLength))
    {
        std::exit(1);
    }
    std::string file(1 + kProfileFileOverheadBytes + payloadLength, '\0');
    u8* bytes = reinterpret_cast<u8*>(file.data()) + 1;
    BuildProfileFileFrame(0x53415645, 7, 3, payload, payloadLength, bytes,
                          bytes + kProfileFileHeaderBytes + payloadLength);
    std::memcpy(bytes + kProfileFileHeaderBytes, payload, payloadLength);
    MemFree(payload);
    WriteFile(path, file);

    std::string list(1, '\1');
    auto word = [&list](u32 value)
    {
        u8 le[4];
        StoreLE32(le, value);
        list.append(reinterpret_cast<const char*>(le), 4);
    };
    word(2);
    word(5);
    list += "Alice";
    word(3);
    list += "Bob";
    word(1);
    WriteFile(std::string(path) + ".list", list);
    std::exit(0);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const char* seedPath = std::getenv("VX_FUZZ_WRITE_SEED"))
    {
        WriteSeeds(seedPath);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    if (size < 1 || size > 0xFFFFFF)
    {
        return 0;
    }
    const u8* bytes = data + 1;
    const u32 length = static_cast<u32>(size - 1);
    if ((data[0] & 1) == 0)
    {
        ProfileFileView view;
        if (!ParseProfileFile(bytes, length, view))
        {
            return 0;
        }
        if (view.payloadLength + kProfileFileOverheadBytes != length)
        {
            std::abort();
        }
        u8* inflated = nullptr;
        u32 inflatedLength = 0;
        if (InflateProfilePayload(view.payload, view.payloadLength, &inflated, &inflatedLength))
        {
            if (inflatedLength != LoadLE32(view.payload))
            {
                std::abort();
            }
            MemFree(inflated);
        }
        return 0;
    }
    DynarraySafe<NameString> names;
    u32 lastLoggedIn = kNoProfileIndex;
    if (!ParseProfileList(bytes, length, names, lastLoggedIn))
    {
        return 0;
    }
    if (names.Size() > static_cast<i32>(kMaxProfiles) ||
        (lastLoggedIn != kNoProfileIndex && lastLoggedIn >= static_cast<u32>(names.Size())))
    {
        std::abort();
    }
    for (const NameString& name : names)
    {
        if (!IsValidProfileName(name.GetText(), name.GetLength()))
        {
            std::abort();
        }
    }
    return 0;
}
