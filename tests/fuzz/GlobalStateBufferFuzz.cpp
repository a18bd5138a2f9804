// Feeds arbitrary bytes to the campaign state as a saved game's campaign
// buffer ("GlobalStateBuffer"). The first byte picks the save file's date
// (bit 0 set: on or before the last day of the old saves, so the old-save
// rule applies); the rest is the buffer, read with the saved-game loading
// flag raised and then repaired (LoadFromBuffer, which ends in OnPostLoad).
// A buffer that reads must write a form that reads back, and that form must
// write the same bytes again.
//
// With VX_FUZZ_WRITE_SEED set, writes the seeds (a filled state, the same
// as class versions 1 and 4 stored it, and as an old file wrote it) to that
// path with "." and the seed's name appended, then exits: scripts/fuzz uses
// them as the seed corpus.
#include "FuzzScratch.h"

#include "../game/shelter/GlobalStateFill.h"
#include "game/shelter/DravonGlobalState.h"
#include "reflection/OldSaveRule.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace
{
std::string GlobalStateFuzzBytes(const Dynarray<u8>& buffer)
{
    return std::string(reinterpret_cast<const char*>(buffer.Data), static_cast<size_t>(buffer.Size()));
}

Dynarray<u8> GlobalStateFuzzBuffer(const u8* data, size_t size)
{
    Dynarray<u8> buffer;
    if (size > 0 && buffer.SetSize(static_cast<i32>(size)))
        std::memcpy(buffer.Data, data, size);
    return buffer;
}

void WriteSeeds(const std::string& path)
{
    auto state = std::make_unique<DravonGlobalState>();
    globalstatefill::Fill(*state);
    Dynarray<u8> whole;
    state->SaveToBuffer(whole);
    struct Seed
    {
        const char* name;
        char date;
        Dynarray<u8> buffer;
    };
    Seed seeds[] = {
        {"filled", 0, {}},
        {"version1", 0, {}},
        {"version4", 0, {}},
        {"oldfile", 1, {}},
    };
    seeds[0].buffer.Assign(whole);
    seeds[1].buffer = globalstatefill::StoredAsVersion(*state, 1);
    seeds[2].buffer = globalstatefill::StoredAsVersion(*state, 4);
    seeds[3].buffer = globalstatefill::StoredAsVersion(*state, 6, true);
    bool written = true;
    for (const Seed& seed : seeds)
        written = WriteSeedFile(path + "." + seed.name, std::string(1, seed.date) + GlobalStateFuzzBytes(seed.buffer)) &&
                  written;
    std::exit(written ? 0 : 1);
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
    if (size < 1 || size > (256u << 10))
    {
        return 0;
    }
    SetOldSaveFileDated((data[0] & 1) != 0);
    auto state = std::make_unique<DravonGlobalState>();
    const bool read = state->LoadFromBuffer(GlobalStateFuzzBuffer(data + 1, size - 1));
    SetOldSaveFileDated(false);
    if (!read || size == 1)
    {
        return 0;
    }
    Dynarray<u8> first;
    if (!state->SaveToBuffer(first))
    {
        __builtin_trap(); // a state that read could not be written
    }
    auto again = std::make_unique<DravonGlobalState>();
    if (!again->LoadFromBuffer(first))
    {
        __builtin_trap(); // the state's own form did not read back
    }
    Dynarray<u8> second;
    if (!again->SaveToBuffer(second) || GlobalStateFuzzBytes(second) != GlobalStateFuzzBytes(first))
    {
        __builtin_trap(); // reading back changed what is stored
    }
    return 0;
}
