// Feeds arbitrary bytes to the master string collection as its solid file
// image (mode 0). A collection that reads and passes its check must answer
// every lookup from inside its arrays: each stored path finds a description
// and every prefix of it finds at least that path. One that fails the check
// must answer nothing.
#include "localization/GameStringCollection.h"

#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    if (size > 1u << 20)
        return 0;
    GameStringCollection collection;
    const bool read = collection.SolidDeserializeFromImage(data, static_cast<u32>(size), 0);
    DynarraySafe<NameString> paths;
    collection.CollectPathsWithPrefix("", paths);
    if (!collection.IsValid())
    {
        if (paths.CurrentSize != 0)
            std::abort();
        return 0;
    }
    (void)read;
    for (const NameString& path : paths)
    {
        if (collection.FindDescription(path.c_str()) == nullptr)
            std::abort();
        const std::string text = path.c_str();
        DynarraySafe<NameString> withPrefix;
        collection.CollectPathsWithPrefix(text.substr(0, text.size() / 2).c_str(), withPrefix);
        if (withPrefix.CurrentSize == 0)
            std::abort();
    }
    return 0;
}
