// Feeds arbitrary text to the XML reader as the document of an object holding
// every property kind and of the engine configuration. Whatever was accepted
// must write and read back.
//
// With VX_FUZZ_WRITE_SEED set, writes the XML of a filled object to that path
// and exits: scripts/fuzz uses it as the seed corpus.
#include "TestClasses.h"

#include "reflection/config/EngineConfig.h"
#include "reflection/xml/XMLObjectText.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
void WriteSeed(const char* path)
{
    TestEntity target;
    EveryKind object;
    object.Fill(&target);
    Dynarray<char> text;
    FILE* file = XMLSerializeToText(object, text) ? std::fopen(path, "wb") : nullptr;
    if (file == nullptr)
    {
        std::exit(1);
    }
    std::fwrite(text.Data, 1, static_cast<size_t>(text.CurrentSize), file);
    std::fclose(file);
    std::exit(0);
}

template <class T> void ReadAndRewrite(const char* text)
{
    T object;
    if (!XMLDeserializeFromText(object, text, "fuzz"))
    {
        return;
    }
    Dynarray<char> written;
    T copy;
    if (!XMLSerializeToText(object, written) || !XMLDeserializeFromText(copy, written.Data, "fuzz"))
    {
        __builtin_trap(); // what was accepted must write and read back
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const char* seedPath = std::getenv("VX_FUZZ_WRITE_SEED"))
    {
        WriteSeed(seedPath);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    if (size > 0xFFFFF)
    {
        return 0;
    }
    const std::string text(reinterpret_cast<const char*>(data), size);
    ReadAndRewrite<EveryKind>(text.c_str());
    ReadAndRewrite<EngineConfig>(text.c_str());
    return 0;
}
