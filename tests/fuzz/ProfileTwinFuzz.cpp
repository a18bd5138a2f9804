// Feeds two arbitrary copies of a profile data block to the profile loader,
// as a block's main file and its ".alt" twin in a profile folder of the
// "project" mount, and lets it choose between them. Input: a flags byte
// (bit 0 load the previous copy, bit 1 no main file, bit 2 no twin), the
// main copy's length as a little-endian u16, the main copy, then the twin.
// A loaded block must be the inflated payload of one intact copy, and
// unless the previous copy was asked for, the newer of the intact ones.
//
// With VX_FUZZ_WRITE_SEED set, writes seeds to that path with ".both" and
// ".previous" appended, then exits: scripts/fuzz uses them as the corpus.
#include "FuzzScratch.h"

#include "core/memory/Memory.h"
#include "filesystem/FileSystem.h"
#include "filesystem/checksum/LittleEndian.h"
#include "online/GamerProfile.h"
#include "online/ProfileFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>

namespace
{
constexpr u32 kTag = 0x53415645;
constexpr const char* kProfileName = "Fuzz";
constexpr const char* kBlockName = "block";
constexpr u8 kLoadPrevious = 1;
constexpr u8 kNoMain = 2;
constexpr u8 kNoTwin = 4;

class FuzzProfile final : public VCDravonGamerProfile
{
public:
    void ResetData() override {}
    void RetrieveSavedGames() override {}
};

std::string Copy(u32 stamp, const char* text)
{
    u8* payload = nullptr;
    u32 payloadLength = 0;
    if (!CompressProfilePayload(reinterpret_cast<const u8*>(text), static_cast<u32>(std::strlen(text)),
                                &payload, &payloadLength))
    {
        std::exit(1);
    }
    std::string file(kProfileFileOverheadBytes + payloadLength, '\0');
    u8* bytes = reinterpret_cast<u8*>(file.data());
    BuildProfileFileFrame(kTag, 7, stamp, payload, payloadLength, bytes,
                          bytes + kProfileFileHeaderBytes + payloadLength);
    std::memcpy(bytes + kProfileFileHeaderBytes, payload, payloadLength);
    MemFree(payload);
    return file;
}

std::string Input(u8 flags, const std::string& main, const std::string& twin)
{
    u8 length[4];
    StoreLE32(length, static_cast<u32>(main.size()));
    return std::string(1, static_cast<char>(flags)) + std::string(reinterpret_cast<const char*>(length), 2) +
           main + twin;
}

void WriteSeeds(const std::string& path)
{
    const std::string older = Copy(3, "day 12, three survivors, the generator repaired");
    const std::string newer = Copy(4, "day 13, three survivors, the generator repaired, rain");
    const bool written = WriteSeedFile(path + ".both", Input(0, older, newer)) &&
                         WriteSeedFile(path + ".previous", Input(kLoadPrevious, newer, older));
    std::exit(written ? 0 : 1);
}

// The profile, logged in, with its folder in the scratch folder's "project" mount.
FuzzProfile& Profile()
{
    static FuzzProfile s_profile;
    static const bool s_ready = []
    {
        const std::string folder = FuzzScratchFolder() + "/" + kProfileName;
        return ::mkdir(folder.c_str(), 0700) == 0 &&
               FileSystem::Get().MountDirectory("project", FuzzScratchFolder().c_str()) &&
               s_profile.LogIn(kProfileName, 0);
    }();
    if (!s_ready)
    {
        std::abort();
    }
    return s_profile;
}

bool PlaceCopy(const char* name, bool present, const u8* bytes, size_t size)
{
    const std::string path = FuzzScratchFolder() + "/" + kProfileName + "/" + name;
    if (!present)
    {
        return std::remove(path.c_str()) == 0 || errno == ENOENT;
    }
    return WriteScratchFile(path, bytes, size);
}

struct CopyState
{
    bool intact = false;
    u32 stamp = 0;
    ProfileFileView view;
};

CopyState Inspect(bool present, const u8* bytes, size_t size)
{
    CopyState state;
    state.intact =
        present && ParseProfileFile(bytes, static_cast<u32>(size), state.view) && state.view.tag == kTag;
    state.stamp = state.intact ? state.view.stamp : 0;
    return state;
}

// Whether `copy` is intact, stamped `stamp` and inflates to exactly the data.
bool IsLoadedFrom(const CopyState& copy, u32 stamp, const u8* data, u32 length)
{
    if (!copy.intact || copy.stamp != stamp)
    {
        return false;
    }
    u8* inflated = nullptr;
    u32 inflatedLength = 0;
    if (!InflateProfilePayload(copy.view.payload, copy.view.payloadLength, &inflated, &inflatedLength))
    {
        return false;
    }
    const bool same = inflatedLength == length && std::memcmp(inflated, data, length) == 0;
    MemFree(inflated);
    return same;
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
    if (size < 3 || size > (1u << 20))
    {
        return 0;
    }
    const u8 flags = data[0];
    const size_t mainSize = std::min<size_t>(data[1] | (data[2] << 8), size - 3);
    const u8* main = data + 3;
    const u8* twin = main + mainSize;
    const size_t twinSize = size - 3 - mainSize;
    const bool hasMain = (flags & kNoMain) == 0;
    const bool hasTwin = (flags & kNoTwin) == 0;

    FuzzProfile& profile = Profile();
    if (!PlaceCopy(kBlockName, hasMain, main, mainSize) ||
        !PlaceCopy((std::string(kBlockName) + ".alt").c_str(), hasTwin, twin, twinSize))
    {
        return 0;
    }
    u8* loaded = nullptr;
    u32 length = 0;
    u32 stamp = 0;
    const bool previous = (flags & kLoadPrevious) != 0;
    if (!GamerProfile::_LoadNewest(&profile, kBlockName, kTag, 0, &loaded, &length, &stamp, nullptr,
                                   previous))
    {
        if (loaded != nullptr || length != 0 || stamp != 0)
        {
            __builtin_trap(); // a failed load hands out nothing
        }
        return 0;
    }
    const CopyState mainCopy = Inspect(hasMain, main, mainSize);
    const CopyState twinCopy = Inspect(hasTwin, twin, twinSize);
    const bool fromMain = IsLoadedFrom(mainCopy, stamp, loaded, length);
    const bool fromTwin = IsLoadedFrom(twinCopy, stamp, loaded, length);
    MemFree(loaded);
    if (!fromMain && !fromTwin)
    {
        __builtin_trap(); // the block must come from an intact copy
    }
    if (!previous && (stamp < mainCopy.stamp || stamp < twinCopy.stamp))
    {
        __builtin_trap(); // and be the newer one
    }
    return 0;
}
