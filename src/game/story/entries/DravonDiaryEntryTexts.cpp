// The texts and pictures every diary entry writes from its story-event
// configuration entry.
#include "game/story/entries/DravonDiaryEntry.h"

#include "core/text/TextBuffer.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/story/DravonDiary.h"
#include "game/story/DravonStoryEventConfigEntry.h"
#include "localization/StringManager.h"
#include "text/LanguageID.h"
#include "text/StringReplacementContainer.h"

#include <cstdio>

namespace
{
constexpr const char* kDiaryEntryTextsCharacterName = "CharacterName";
} // namespace

// Appends the text of the key to out, followed by a zero unit. An empty key appends nothing at
// all, not even the zero, and WriteEndLogKeys relies on that difference to notice a missing key.
void DravonDiaryEntry::FormatText(const NameString& key, Dynarray<unichar>& out, bool protectorMode) const
{
    if (key.IsEmpty())
        return;
    const DravonDiary& diary = GetDravonDiary();
    const DravonPersonalInfo* person = FindDwellerRecord();
    u32 first = kGenderNone;
    u32 second = kGenderNone;
    if (person != nullptr)
    {
        first = GenderKeyOf(person);
        // A kid takes this branch even in protector mode; the mode then affects only which name is
        // inserted.
        if (person->m_isKid)
        {
            // The kid's protector is the first of its protectors whose
            // record points back at the kid.
            second = first;
            for (const SimpleGUID& guid : person->m_protectorsGUIDs)
            {
                const DravonPersonalInfo* protector = diary.FindCharacterRecordByGUID(guid);
                if (protector != nullptr && protector->m_childGUID == person->m_characterGUID)
                {
                    second = GenderKeyOf(protector);
                    break;
                }
            }
        }
        else if (protectorMode)
        {
            const DravonPersonalInfo* child = diary.FindCharacterRecordByGUID(person->m_childGUID);
            // Without a record for the child, the person's own gender fills the second slot.
            second = GenderKeyOf(child != nullptr ? child : person);
        }
    }

    StringReplacementContainer replacements;
    if (person == nullptr)
    {
        // With no record the placeholder is still given a value, an empty one.
        replacements.Add(kDiaryEntryTextsCharacterName, "");
    }
    else if (protectorMode)
    {
        replacements.AddLocalized(kDiaryEntryTextsCharacterName, person->m_localizedProtectorName.c_str());
    }
    else
    {
        // Zero-terminated by AppendDisplayName; the container keeps a copy.
        Dynarray<unichar> name;
        person->AppendDisplayName(name);
        if (!name.IsEmpty())
            replacements.AddUnicharPtr(kDiaryEntryTextsCharacterName, name.Data);
    }
    // The forms know only the two genders: "none" reads as the first.
    if (first == kGenderNone)
        first = 0;
    // The second gender is still "none" for an adult outside protector mode, so an adult of gender
    // 1 asks for the form (1, 0).
    if (second == kGenderNone)
        second = 0;

    const unichar* text = nullptr;
    if (g_stringManager != nullptr)
        text =
            g_stringManager->GetGenderedString(key.c_str(), first, second, LanguageID(), nullptr, true, true);
    if (text != nullptr)
    {
        // A value that could not be set (a protector name without text)
        // leaves its placeholder empty rather than showing it.
        static const DynarraySafe<StringReplacementEntry> s_noValues;
        const DynarraySafe<StringReplacementEntry>* values = replacements.GetEntries();
        AppendTextWithReplacements(out, text, values != nullptr ? *values : s_noValues);
    }
    // Added even when no text was found, so any non-empty key grows out by at least one unit.
    // DravonDiaryEntryPlainText::WriteDayLogText counts on this to recognise an empty text.
    out.Add(0);
}

// Expects out to be empty on entry, since the fallback tests the whole buffer and not just what
// was added here. Kid is tested before protector, and an entry about a kid never tries the
// protector key. Only an empty key leads to the general one: a key without text still leaves its
// zero unit, which makes out non-empty.
void DravonDiaryEntry::WriteEndLogKeys(Dynarray<unichar>& out, const NameString& childKey,
                                       const NameString& protectorKey, const NameString& generalKey) const
{
    if (IsAboutKid())
        FormatText(childKey, out, false);
    else if (IsAboutProtector())
        FormatText(protectorKey, out, true);
    // A missing child or protector key falls back to the general one.
    if (out.IsEmpty())
        FormatText(generalKey, out, false);
}

void DravonDiaryEntry::WriteEndLogTitle(Dynarray<unichar>& out) const
{
    // Without a configuration entry out is left untouched, with no terminating zero either.
    if (m_configEntry == nullptr)
        return;
    WriteEndLogKeys(out, m_configEntry->GetEndLogChildLocalizedTitle(),
                    m_configEntry->GetEndLogProtectorLocalizedTitle(),
                    m_configEntry->GetEndLogLocalizedTitle());
}

void DravonDiaryEntry::WriteEndLogText(Dynarray<unichar>& out) const
{
    if (m_configEntry == nullptr)
        return;
    WriteEndLogKeys(out, m_configEntry->GetEndLogChildLocalizedText(),
                    m_configEntry->GetEndLogProtectorLocalizedText(),
                    m_configEntry->GetEndLogLocalizedText());
}

// Unlike the texts, an entry that is about both a kid and a protector tries the protector picture
// when the child one is missing. Null means that neither applies, and GetEndLogPicture then turns
// to the general picture.
const DravonStoryEventConfigEntryTexture* DravonDiaryEntry::PickKidOrProtectorPicture() const
{
    if (m_configEntry == nullptr)
        return nullptr;
    const u32 gender = GenderKeyOf(FindDwellerRecord());
    const DravonStoryEventConfigEntryTexture* picture = nullptr;
    if (IsAboutKid())
        picture = m_configEntry->PickEndLogChildPicture(gender);
    if (picture == nullptr && IsAboutProtector())
        picture = m_configEntry->PickEndLogProtectorPicture(gender);
    return picture;
}

// Fills picture only when it returns true; on false the caller's data keeps its previous values.
bool DravonDiaryEntry::GetEndLogPicture(DravonTextureData& picture) const
{
    if (m_configEntry == nullptr)
        return false;
    const DravonStoryEventConfigEntryTexture* pick = PickKidOrProtectorPicture();
    if (pick == nullptr)
        pick = m_configEntry->PickEndLogPicture(GenderKeyOf(FindDwellerRecord()));
    if (pick == nullptr)
        return false;
    picture.m_textureName = pick->m_textureData.m_textureName;
    picture.m_textureTileData = pick->m_textureData.m_textureTileData;
    return true;
}

// Appends the entry's time on a twelve-hour clock, then a zero unit. Hour 13 with 5 minutes gives
// "01:05pm". Hours up to 12 are printed as they are, so noon reads "12:00pm" and midnight
// "00:00am".
void DravonDiaryEntry::AppendTimeText(Dynarray<unichar>& out) const
{
    const u32 hours = m_time.m_hours;
    const u32 minutes = m_time.m_minutes;
    char text[32];
    if (hours > 12)
        std::snprintf(text, sizeof(text), "%02d:%02u", static_cast<int>(hours - 12), minutes);
    else
        std::snprintf(text, sizeof(text), "%02u:%02u", hours, minutes);
    AppendNarrowText(out, text);
    // The hour is compared with 12 here but with more than 12 above, so that noon counts as "pm"
    // without being reduced to 0.
    AppendNarrowText(out, hours < 12 ? "am" : "pm");
    out.Add(0);
}
