// Feeds arbitrary bytes to the game's reading of its sound table: they are
// written as "SoundTable.bin" in a scratch "Sounds" mount and read into the
// program's sound entries as at start-up. A refused table leaves no entries;
// an accepted one must be sorted by name without duplicates, find each of
// its entries by name, answer the queries plays make, and write and read
// back the same.
//
// With VX_FUZZ_WRITE_SEED set, writes tables made here (".tagged", entries
// with lists and tags; ".cased", names that differ in case only, out of
// order; ".empty") and, when VX_FUZZ_SOUND_TABLE_XML names the project's
// sample table source, that table (".sample") to that path, then exits.
#include "FuzzScratch.h"

#include "audio/SoundEntriesContainer.h"
#include "filesystem/FileSystem.h"
#include "game/config/SoundTableLoading.h"
#include "reflection/xml/XMLObjectText.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <strings.h>

namespace
{
void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

std::string Image(SoundEntriesContainer& table)
{
    Dynarray<u8> image;
    if (!table.SolidSerializeToImage(image, 0))
        std::exit(1);
    return std::string(reinterpret_cast<const char*>(image.Data), static_cast<size_t>(image.CurrentSize));
}

SoundEntrySoundList List(const char* group, std::initializer_list<const char*> tags,
                         std::initializer_list<const char*> sounds)
{
    SoundEntrySoundList list;
    list.Group = NameString(group);
    for (const char* tag : tags)
        list.Tags.Add(NameString(tag));
    for (const char* sound : sounds)
        list.Sounds.Add(NameString(sound));
    list.RememberLastPlayed = 1;
    return list;
}

void WriteSeeds(const std::string& path)
{
    SoundEntriesContainer tagged;
    SoundEntryParams steps;
    steps.Lists = {List("Wood", {"Wood"}, {"Step_Wood1.wav", "Step_Wood2.wav"}),
                   List("Any", {}, {"Step_Plain.wav"})};
    steps.RangeMin = -1.0f;
    steps.Important = true;
    SoundEntryParams hum;
    hum.Lists = {List("Hum", {}, {"Ambient_Generator.ogg"})};
    hum.Loop = true;
    hum.True3D = true;
    SoundEntryParams click;
    click.AddSound("UI_Click.wav");
    click.Attenuate = true;
    const bool added =
        tagged.Add("Steps", steps) && tagged.Add("Ambient_Generator", hum) && tagged.Add("UI_Click", click);

    // Written in the file's order, which the reader sorts and thins out.
    SoundEntriesContainer cased;
    const std::string casedText =
        "<SoundEntriesContainer><Properties ClassName=\"SoundEntriesContainer\"><Prop Name=\"Sound entries\">"
        "<Entry><Properties ClassName=\"SoundEntry\"><Prop Name=\"Entry name\" Value=\"door_Open\" />"
        "<Prop Name=\"Streaming\" Value=\"1\" /><Prop Name=\"Played sounds limit\" Value=\"2\" />"
        "</Properties></Entry>"
        "<Entry><Properties ClassName=\"SoundEntry\"><Prop Name=\"Entry name\" Value=\"Door_open\" />"
        "</Properties></Entry>"
        "<Entry><Properties ClassName=\"SoundEntry\"><Prop Name=\"Entry name\" Value=\"_Alarm\" />"
        "</Properties></Entry>"
        "</Prop></Properties></SoundEntriesContainer>";
    const bool casedRead = XMLDeserializeFromText(cased, casedText.c_str(), "cased.xml");

    SoundEntriesContainer empty;
    bool written = added && casedRead && WriteSeedFile(path + ".tagged", Image(tagged)) &&
                   WriteSeedFile(path + ".cased", Image(cased)) &&
                   WriteSeedFile(path + ".empty", Image(empty));
    if (const char* sample = std::getenv("VX_FUZZ_SOUND_TABLE_XML"))
    {
        std::ifstream in(sample, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        SoundEntriesContainer table;
        written = written && XMLDeserializeFromText(table, text.str().c_str(), sample) &&
                  WriteSeedFile(path + ".sample", Image(table));
    }
    std::exit(written ? 0 : 1);
}

void MountScratch()
{
    static const bool s_mounted = FileSystem::Get().MountDirectory("Sounds", FuzzScratchFolder().c_str());
    if (!s_mounted)
        std::abort();
}

void CheckTable(SoundEntriesContainer& table)
{
    const i32 count = table.GetCount();
    const DynarraySafe<NameString> noTags;
    for (i32 i = 0; i < count; ++i)
    {
        const SoundEntry* entry = table.GetEntry(i);
        Check(entry != nullptr);
        const char* name = entry->Name.c_str();
        if (i > 0)
            Check(strcasecmp(table.GetEntry(i - 1)->Name.c_str(), name) < 0);
        Check(table.Find(name, true) == entry);
        Check(SoundEntriesContainer::IsSoundEntryLooped(name) == entry->Loop);
        NameString group;
        i32 index = -2;
        SoundEntriesContainer::FindSoundListForTags(name, noTags, &group, &index);
        Check(index >= -1 && index < entry->Lists.Size());
        for (i32 l = 0; l < entry->Lists.Size(); ++l)
        {
            char text[64];
            SoundEntrySoundList::GetDisplayText(entry->Lists[l], text, sizeof(text));
            Check(std::strlen(text) < sizeof(text));
        }
    }

    // What was accepted writes and reads back the same.
    const std::string image = Image(table);
    SoundEntriesContainer again;
    Check(again.SolidDeserializeFromImage(reinterpret_cast<const u8*>(image.data()),
                                          static_cast<u32>(image.size()), 0));
    Check(again.GetCount() == count);
    for (i32 i = 0; i < count; ++i)
    {
        Check(std::strcmp(again.GetEntry(i)->Name.c_str(), table.GetEntry(i)->Name.c_str()) == 0);
        Check(again.GetEntry(i)->Lists.Size() == table.GetEntry(i)->Lists.Size());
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
    if (!WriteScratchFile(FuzzScratchFolder() + "/SoundTable.bin", data, size))
        std::abort();
    SoundEntriesContainer& table = GetSoundEntriesContainer();
    if (LoadSoundTable())
        CheckTable(table);
    else
        Check(table.GetCount() == 0);
    return 0;
}
