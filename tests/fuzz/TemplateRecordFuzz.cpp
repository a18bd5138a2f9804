// Feeds arbitrary bytes to the binary template record reader. A record that
// is accepted must have been long enough for its header and object.
//
// With VX_FUZZ_WRITE_SEED set, writes valid records there and exits.
#include "TemplateFuzzSeeds.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    templatefuzz::WriteSeedsIfAsked(templatefuzz::Record(1, "Lamp"), templatefuzz::Record(2, ""));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    EntityTemplate entityTemplate;
    if (entityTemplate.ReadBinaryRecord(data, static_cast<u32>(size)) &&
        (size < 28 || entityTemplate.GetDataSize() != size))
        __builtin_trap();
    return 0;
}
