// Feeds arbitrary bytes to a fresh diary as a saved game's diary buffer
// (its own form or one of the forms earlier builds wrote). A buffer that
// reads must write a form that reads back into another fresh diary with the
// same entries and records, and that form must write the same bytes again;
// every entry read answers its group, id and texts without a story-event
// configuration.
//
// With VX_FUZZ_WRITE_SEED set, writes the seeds (a diary of entries of
// several kinds with two character records, and the same diary in the
// marked form of version 3 with a quest event and a trigger entry before
// it) to that path with "." and the seed's name appended, then exits:
// scripts/fuzz uses them as the seed corpus.
#include "DiaryBufferFuzzCheck.h"
#include "FuzzScratch.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const char* seedPath = std::getenv("VX_FUZZ_WRITE_SEED"))
    {
        const std::string path = seedPath;
        const bool written = WriteSeedFile(path + ".filled", diaryfuzz::SeedPlainForm()) &&
                             WriteSeedFile(path + ".version3", diaryfuzz::SeedVersion3Form());
        std::exit(written ? 0 : 1);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    if (size > (256u << 10))
    {
        return 0;
    }
    diaryfuzz::CheckBuffer(data, size);
    return 0;
}
