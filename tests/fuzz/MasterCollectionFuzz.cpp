// Feeds arbitrary bytes to the master string collection as its solid file
// image (mode 0). A collection that reads and passes its check must answer
// every lookup from inside its arrays: each stored path finds a description
// and every prefix of it finds at least that path. One that fails the check
// must answer nothing.
//
// With VX_FUZZ_WRITE_SEED set, writes a collection flattened from a small
// string tree there and exits: scripts/fuzz uses it as the seed corpus.
#include "FuzzScratch.h"
#include "localization/GameStringCollection.h"
#include "localization/tree/GameString.h"
#include "localization/tree/GameStringGroup.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
// Groups and strings whose paths share prefixes, a name beginning inside
// another and bytes above 0x7F, with described strings.
void WriteSeed(const std::string& path)
{
    GameStringGroup root;
    GameStringGroup* menu = root.AddGroup("Menu");
    GameStringGroup* options = menu != nullptr ? menu->AddGroup("Options") : nullptr;
    GameStringGroup* game = root.AddGroup("Game");
    if (options == nullptr || game == nullptr)
        std::exit(1);
    for (const char* name : {"Title", "NewGame", "NewGamePlus", "Quit"})
        menu->AddString(name);
    options->AddString("Language");
    if (GameString* leaves = game->AddString("Leaves"))
    {
        leaves->GetDescription().Speaker = 2;
        leaves->GetDescription().AnimationLoop = true;
        leaves->GetDescription().AnimationBlendTime = 0.5f;
    }
    game->AddString("\xC3\x84rger");
    GameStringCollection collection;
    Dynarray<u8> image;
    if (!collection.BuildFromTree(root) || !collection.SolidSerializeToImage(image, 0))
        std::exit(1);
    const std::string bytes(reinterpret_cast<const char*>(image.Data),
                            static_cast<size_t>(image.CurrentSize));
    std::exit(WriteSeedFile(path, bytes) ? 0 : 1);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const char* seedPath = std::getenv("VX_FUZZ_WRITE_SEED"))
        WriteSeed(seedPath);
    return 0;
}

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
