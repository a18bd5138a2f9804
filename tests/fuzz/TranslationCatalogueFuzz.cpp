// Feeds arbitrary bytes to the community translations' readers (the
// catalogue comes from a server, the entry files from the user's folder):
// the first byte picks the reader, the rest is its input.
//   even: a catalogue body merged into entries that already hold two
//         translations, so that repeats and newer versions are reached;
//   odd:  an entry file (".bin"), read as start-up reads it and listed.
// Whatever is listed afterwards must have a name that makes a file name; an
// entry file that reads must write as a file that reads back as the same
// bytes.
//
// With VX_FUZZ_WRITE_SEED set, writes a catalogue and an entry file (each
// after its selector byte) to that path with ".json" and ".bin" appended,
// then exits: scripts/fuzz uses them as the seed corpus.
#include "FuzzScratch.h"

#include "core/containers/Dynarray.h"
#include "game/content/DravonTovelEntries.h"
#include "game/content/DravonTovelEntry.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
constexpr u8 kCatalogueMode = 0;
constexpr u8 kEntryFileMode = 1;

const char* const kSeedCatalogue =
    "// two translations\n"
    "[{\"Id\": \"1\", \"Game\": \"Kelderwick\", \"GameId\": \"kw\", \"GenDate\": \"2024-05-01\", "
    "\"ShortTranslationName\": \"pl\", \"TranslationName\": \"Polski\", \"VersionNumber\": \"3\", "
    "\"DownloadUrl\": \"https://example.invalid/pl\", \"Author\": \"Ayla\"},"
    " {\"TranslationName\": \"Deutsch\", \"GenDate\": 7}]";

DravonTovelEntry* NewEntry(const char* name, const char* genDate)
{
    auto* entry = new DravonTovelEntry();
    entry->m_translationName.Set(name);
    entry->m_genDate.Set(genDate);
    entry->m_downloadUrl.Set("https://example.invalid/old");
    return entry;
}

void CheckListedNames(const DravonTovelEntries& entries)
{
    for (i32 i = 0; i < entries.GetCount(); ++i)
    {
        char file[kTovelFileNameLimit + 1];
        if (!MakeTovelFileName(entries.GetAt(i)->m_translationName, file))
            std::abort();
    }
}

void FuzzCatalogue(const uint8_t* data, size_t size)
{
    DravonTovelEntries entries;
    entries.Adopt(NewEntry("Polski", "2024-05-01"));
    entries.Adopt(NewEntry("Deutsch", "1"));
    entries.MergeCatalogue(reinterpret_cast<const char*>(data), static_cast<u32>(size));
    CheckListedNames(entries);
}

void FuzzEntryFile(const uint8_t* data, size_t size)
{
    auto* entry = new DravonTovelEntry();
    if (!entry->SolidDeserializeFromImage(data, static_cast<u32>(size), 0))
    {
        delete entry;
        return;
    }
    Dynarray<u8> written;
    if (!entry->SolidSerializeToImage(written, 0))
        std::abort();
    DravonTovelEntry again;
    Dynarray<u8> rewritten;
    if (!again.SolidDeserializeFromImage(written.Data, static_cast<u32>(written.Size()), 0) ||
        !again.SolidSerializeToImage(rewritten, 0) || rewritten.Size() != written.Size() ||
        std::memcmp(rewritten.Data, written.Data, static_cast<size_t>(written.Size())) != 0)
        std::abort();
    DravonTovelEntries entries;
    entries.Adopt(entry);
    CheckListedNames(entries);
}

void WriteSeeds(const std::string& path)
{
    const std::string catalogue = std::string(1, static_cast<char>(kCatalogueMode)) + kSeedCatalogue;
    DravonTovelEntry* entry = NewEntry("Polski", "2024-05-01");
    entry->m_filePath.Set("LocalizationPacks/Polski");
    entry->m_downloaded = true;
    Dynarray<u8> image;
    const bool built = entry->SolidSerializeToImage(image, 0);
    delete entry;
    if (!built)
        std::exit(1);
    std::string file(1, static_cast<char>(kEntryFileMode));
    file.append(reinterpret_cast<const char*>(image.Data), static_cast<size_t>(image.Size()));
    if (!WriteSeedFile(path + ".json", catalogue) || !WriteSeedFile(path + ".bin", file))
        std::exit(1);
    std::exit(0);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const char* seed = std::getenv("VX_FUZZ_WRITE_SEED"))
        WriteSeeds(seed);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    if ((data[0] & 1u) == kCatalogueMode)
        FuzzCatalogue(data + 1, size - 1);
    else
        FuzzEntryFile(data + 1, size - 1);
    return 0;
}
