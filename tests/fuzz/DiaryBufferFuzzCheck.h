#pragma once
// The diary-buffer check the fuzz targets share (the diary's own target and
// the saved-game records): a buffer is read into a fresh diary; one that
// reads is written, read into another fresh diary, compared and written
// again, which must give the same bytes. Also the seeds both targets write.
#include "../game/story/DiaryTestEntries.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/story/DravonDiary.h"
#include "game/story/entries/DravonDiaryCharacterEntries.h"
#include "game/story/entries/DravonDiaryLeveledEntries.h"
#include "platform/Types.h"
#include "reflection/SerializationMode.h"
#include "reflection/SolidStream.h"
#include "reflection/properties/ValueTraits.h"

#include <memory>
#include <string>

namespace diaryfuzz
{
inline std::string Bytes(const Dynarray<u8>& buffer)
{
    return std::string(reinterpret_cast<const char*>(buffer.Data), static_cast<size_t>(buffer.Size()));
}

inline std::string SavedForm(const DravonDiary& diary)
{
    Dynarray<u8> buffer;
    diary.SaveToGameBuffer(buffer);
    return Bytes(buffer);
}

// What a reader sees of a diary: every entry's class, group, id, character,
// day, time and flags.
inline std::string Described(const DravonDiary& diary)
{
    std::string text;
    for (const DravonDiaryEntry* entry : diary.GetEntries())
    {
        if (entry == nullptr)
        {
            text += "null\n";
            continue;
        }
        const char* id = entry->GetEventID();
        text += std::string(entry->GetClassName()) + "|" + entry->GetEventGroup() + "|" +
                (id != nullptr ? id : "") + "|" + entry->m_dwellerName.c_str() + "|" +
                std::to_string(entry->m_day) + "|" + std::to_string(entry->m_time.m_hours) + ":" +
                std::to_string(entry->m_time.m_minutes) + "|" + std::to_string(entry->m_flags) + "\n";
    }
    return text;
}

// Asks every entry what the day log and the diary's readers ask.
inline void AskEntries(const DravonDiary& diary)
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

// The check itself; traps on a fault.
inline void CheckBuffer(const u8* data, size_t size)
{
    auto diary = std::make_unique<DravonDiary>();
    if (!diary->LoadFromGameBuffer(data, static_cast<u32>(size)))
        return;
    AskEntries(*diary);
    const std::string first = SavedForm(*diary);
    auto again = std::make_unique<DravonDiary>();
    if (!first.empty() &&
        !again->LoadFromGameBuffer(reinterpret_cast<const u8*>(first.data()), static_cast<u32>(first.size())))
    {
        __builtin_trap(); // the diary's own form did not read back
    }
    if (Described(*again) != Described(*diary))
    {
        __builtin_trap(); // reading back changed the entries
    }
    if (SavedForm(*again) != first)
    {
        __builtin_trap(); // reading back changed what is stored
    }
}

// A played run's diary: entries of several kinds and two character records.
inline void FillSeedDiary(DravonDiary& diary)
{
    DravonPersonalInfo mara;
    mara.m_name = NameString("Mara");
    mara.m_characterGUID.m_bytes[0] = 3;
    mara.m_isKid = true;
    diary.AddCharacter(mara);
    DravonPersonalInfo ivo;
    ivo.m_name = NameString("Ivo");
    ivo.m_characterGUID.m_bytes[0] = 4;
    ivo.m_childGUID = mara.m_characterGUID;
    diary.AddCharacter(ivo);
    diary.AddEntry(diarytest::DeathEntry("Mara", "Cold").release(), true);
    diary.AddEntry(diarytest::EventEntry("Story", "Radio", "Ivo").release(), true);
    diary.AddEntry(diarytest::StampEntry(35).release(), true);
    auto* sick = new DravonDiaryEntryDwellerSickness(nullptr, 0);
    sick->m_level = 2;
    diary.AddEntry(sick, true);
    auto* killed = new DravonDiaryEntryCharacterKilled(nullptr, 0);
    killed->m_dwellerName = NameString("Ivo");
    killed->m_characterName = NameString("Bandit");
    diary.AddEntry(killed, true);
}

// The seed diary's own form.
inline std::string SeedPlainForm()
{
    auto diary = std::make_unique<DravonDiary>();
    FillSeedDiary(*diary);
    return SavedForm(*diary);
}

// The seed diary as an earlier build's marked form of version 3 kept it: a
// quest event, a trigger entry and a kill before the diary's own form.
inline std::string SeedVersion3Form()
{
    const std::string plain = SeedPlainForm();
    std::string bytes;
    for (int pass = 0; pass < 2; ++pass)
    {
        SolidWriter writer(pass == 0 ? nullptr : reinterpret_cast<u8*>(bytes.data()),
                           static_cast<u32>(bytes.size()), kModeSkipFlagged);
        writer.WriteU32(0xDEADD00Du);
        writer.WriteU32(3);
        writer.WriteU32(1);
        RTTIValueTraits<NameString>::Write(writer, NameString("Story"));
        RTTIValueTraits<NameString>::Write(writer, NameString("Radio"));
        RTTIValueTraits<i32>::Write(writer, 1);
        RTTIValueTraits<u32>::Write(writer, 0);
        RTTIValueTraits<u32>::Write(writer, 2);
        RTTIValueTraits<NameString>::Write(writer, NameString("Mara"));
        writer.WriteU32(1);
        RTTIValueTraits<NameString>::Write(writer, NameString("Ivo"));
        RTTIValueTraits<NameString>::Write(writer, NameString("Trg_Door"));
        RTTIValueTraits<bool>::Write(writer, true);
        RTTIValueTraits<i32>::Write(writer, 0);
        RTTIValueTraits<u32>::Write(writer, 1);
        writer.WriteU32(1);
        RTTIValueTraits<NameString>::Write(writer, NameString("Ivo"));
        RTTIValueTraits<NameString>::Write(writer, NameString("Bandit"));
        RTTIValueTraits<i32>::Write(writer, 1);
        writer.WriteBytes(plain.data(), static_cast<u32>(plain.size()));
        if (pass == 0)
            bytes.resize(writer.GetSize());
    }
    return bytes;
}
} // namespace diaryfuzz
