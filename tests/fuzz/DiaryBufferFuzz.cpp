// Feeds arbitrary bytes to the diary as a saved game's diary buffer. A
// buffer that reads must write a form that reads back, and that form must
// write the same bytes again; every entry read answers its group, id and
// texts without a story-event configuration.
//
// With VX_FUZZ_WRITE_SEED set, writes the seeds (a diary of entries of
// several kinds with a character record, and an empty one) to that path
// with "." and the seed's name appended, then exits: scripts/fuzz uses them
// as the seed corpus.
#include "FuzzScratch.h"

#include "../game/story/DiaryTestEntries.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/story/DravonDiary.h"
#include "game/story/entries/DravonDiaryLeveledEntries.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace
{
std::string DiaryFuzzBytes(const Dynarray<u8>& buffer)
{
    return std::string(reinterpret_cast<const char*>(buffer.Data), static_cast<size_t>(buffer.Size()));
}

void WriteSeeds(const std::string& path)
{
    auto diary = std::make_unique<DravonDiary>();
    DravonPersonalInfo record;
    record.m_name = NameString("Mara");
    record.m_characterGUID.m_bytes[0] = 3;
    diary->AddCharacter(record);
    diary->AddEntry(diarytest::DeathEntry("Mara", "Cold").release(), true);
    diary->AddEntry(diarytest::EventEntry("Story", "Radio", "Ivo").release(), true);
    diary->AddEntry(diarytest::StampEntry(35).release(), true);
    auto* sick = new DravonDiaryEntryDwellerSickness(nullptr, 0);
    sick->m_level = 2;
    diary->AddEntry(sick, true);
    Dynarray<u8> filled;
    diary->SaveToGameBuffer(filled);
    const bool written = WriteSeedFile(path + ".filled", DiaryFuzzBytes(filled));
    std::exit(written ? 0 : 1);
}

// Asks every entry what the day log and the diary's readers ask.
void AskEntries(const DravonDiary& diary)
{
    Dynarray<unichar> text;
    for (const DravonDiaryEntry* entry : diary.GetEntries())
    {
        if (entry == nullptr)
            continue;
        (void)entry->GetEventGroup();
        (void)entry->GetEventID();
        entry->WriteDayLogTitle(text);
        entry->WriteEndLogText(text);
        entry->AppendTimeText(text);
        (void)entry->IsAboutKid();
        (void)entry->IsDwellerGone();
        text.Clear();
    }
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
    if (size > (256u << 10))
    {
        return 0;
    }
    auto diary = std::make_unique<DravonDiary>();
    if (!diary->LoadFromGameBuffer(data, static_cast<u32>(size)))
    {
        return 0;
    }
    AskEntries(*diary);
    Dynarray<u8> first;
    diary->SaveToGameBuffer(first);
    auto again = std::make_unique<DravonDiary>();
    if (!first.IsEmpty() && !again->LoadFromGameBuffer(first.Data, static_cast<u32>(first.Size())))
    {
        __builtin_trap(); // the diary's own form did not read back
    }
    Dynarray<u8> second;
    again->SaveToGameBuffer(second);
    if (DiaryFuzzBytes(second) != DiaryFuzzBytes(first))
    {
        __builtin_trap(); // reading back changed what is stored
    }
    return 0;
}
