// Feeds arbitrary bytes to the game's reading of its dialogue library, which
// mods may replace: they are written as "Dialogues.bin" in a scratch
// "Common" mount and loaded over a library built from strings. A refused
// file must leave that library exactly as it was; an accepted one must
// answer every search with variants of dialogues of the asked name, and
// write and read back the same.
//
// With VX_FUZZ_WRITE_SEED set, writes libraries made here (".sample", the
// shapes of the sample dialogues; ".nested", variants nested in groups and
// a dialogue name used twice; ".empty") to that path, then exits.
#include "FuzzScratch.h"

#include "filesystem/FileSystem.h"
#include "game/characters/DravonDialogueSystem.h"
#include "localization/tree/GameString.h"
#include "localization/tree/GameStringGroup.h"

#include <cstdlib>
#include <string>

namespace
{
void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

std::string Image(DravonDialogueSystem& library)
{
    Dynarray<u8> image;
    if (!library.SolidSerializeToImage(image, DravonDialogueSystem::kFileMode))
        std::exit(1);
    return std::string(reinterpret_cast<const char*>(image.Data), static_cast<size_t>(image.CurrentSize));
}

// Adds "Group/Group/Key" below `root`, the groups found or made on the way.
void AddKey(GameStringGroup& root, const std::string& key)
{
    GameStringGroup* group = &root;
    size_t start = 0;
    for (size_t slash = key.find('/'); slash != std::string::npos; slash = key.find('/', start))
    {
        const std::string name = key.substr(start, slash - start);
        GameStringGroup* child = group->FindGroup(name.c_str());
        group = child != nullptr ? child : group->AddGroup(name.c_str());
        start = slash + 1;
    }
    group->AddString(key.substr(start).c_str());
}

void BuildLibrary(DravonDialogueSystem& library, std::initializer_list<const char*> keys)
{
    GameStringGroup tree;
    for (const char* key : keys)
        AddKey(tree, key);
    library.BuildFromGroup(&tree);
}

void BuildSample(DravonDialogueSystem& library)
{
    BuildLibrary(library, {"Dialogues/Meet/A_1", "Dialogues/Meet/B_1", "Dialogues/Meet/A_2",
                           "Dialogues/Cheer/Sad_00/A_1", "Dialogues/Cheer/Sad_00/B_1",
                           "Dialogues/Cheer/Sad_01/B_1", "Dialogues/Cheer/Sad_01/A_1"});
}

void WriteSeeds(const std::string& path)
{
    DravonDialogueSystem sample;
    BuildSample(sample);
    DravonDialogueSystem nested;
    BuildLibrary(nested, {"Dialogues/Shelter/Cheer/Sad_00/Mother_1", "Dialogues/Shelter/Cheer/Kid_1",
                          "Dialogues/Shelter/Cheer/Kid_2", "Dialogues/Meet/A"});
    // A second "Meet" after the first, as a file may hold it.
    if (nested.m_dialogues.SetSize(nested.m_dialogues.Size() + 1))
        nested.m_dialogues.Last().m_name = NameString("Meet");
    DravonDialogueSystem empty;
    const bool written = WriteSeedFile(path + ".sample", Image(sample)) &&
                         WriteSeedFile(path + ".nested", Image(nested)) &&
                         WriteSeedFile(path + ".empty", Image(empty));
    std::exit(written ? 0 : 1);
}

void MountScratch()
{
    static const bool s_mounted =
        FileSystem::Get().MountDirectory(DravonDialogueSystem::kMount, FuzzScratchFolder().c_str());
    if (!s_mounted)
        std::abort();
}

// Every search answers variants of the dialogues of the asked name only,
// each once, and a tag search only variants of that name.
void CheckSearches(const DravonDialogueSystem& library)
{
    Dynarray<const DravonDialogueVariant*> found;
    DynarraySafe<NameString> tags;
    for (const DravonDialogue& dialogue : library.m_dialogues)
    {
        for (i32 pass = 0; pass < 2; ++pass)
        {
            tags.Clear();
            if (pass == 1)
            {
                for (const DravonDialogueVariant& variant : dialogue.m_variants)
                    tags.Add(variant.m_variantName);
            }
            library.FindVariants(dialogue.m_name, tags, found);
            // The first dialogue of a name without variants finds nothing.
            const DravonDialogue* first = &dialogue;
            for (const DravonDialogue& other : library.m_dialogues)
            {
                if (other.m_name == dialogue.m_name)
                {
                    first = &other;
                    break;
                }
            }
            Check(!first->m_variants.IsEmpty() || found.IsEmpty());
            for (i32 i = 0; i < found.Size(); ++i)
            {
                bool owned = false;
                for (const DravonDialogue& other : library.m_dialogues)
                {
                    if (other.m_name == dialogue.m_name && other.m_variants.Contains(found[i]))
                        owned = true;
                }
                Check(owned);
                Check(tags.IsEmpty() || tags.Find(found[i]->m_variantName) >= 0);
                for (i32 j = 0; j < i; ++j)
                    Check(found[j] != found[i]);
                for (const DravonDialogueVariantLine& line : found[i]->m_lines)
                    Check(line.m_line.c_str() != nullptr && line.m_role.c_str() != nullptr);
            }
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const char* seedPath = std::getenv("VX_FUZZ_WRITE_SEED"))
        WriteSeeds(seedPath);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    MountScratch();
    if (!WriteScratchFile(FuzzScratchFolder() + "/" + DravonDialogueSystem::GetFileName(), data, size))
        std::abort();
    DravonDialogueSystem& library = GetDravonDialogueSystem();
    BuildSample(library);
    const std::string built = Image(library);
    if (!library.Load())
    {
        Check(Image(library) == built);
        return 0;
    }
    CheckSearches(library);

    // What was accepted writes and reads back the same.
    const std::string image = Image(library);
    DravonDialogueSystem again;
    Check(again.SolidDeserializeFromImage(reinterpret_cast<const u8*>(image.data()),
                                          static_cast<u32>(image.size()), DravonDialogueSystem::kFileMode));
    Check(Image(again) == image);
    return 0;
}
