/*
 * Registers the trauma entries and answers the diary's questions about them: whom an entry
 * concerns, whether the dweller is gone and how its text reads. The effect entry widens the base
 * answers to a second dweller, known only by name, whose record is looked up in the diary on each
 * call. Its text is a gendered string chosen by both records, into which the display names found
 * are then put.
 */
#include "game/story/entries/DravonDiaryTraumaEntries.h"

#include "core/text/StringReplacement.h"
#include "core/text/TextBuffer.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/story/DravonDiary.h"
#include "localization/StringManager.h"
#include "text/LanguageID.h"
#include "text/StringReplacementContainer.h"
#include <cstring>

static const RTTIRegistration<DravonDiaryEntryTraumaEffect> s_diaryEntryTraumaEffectRegistration;
static const RTTIRegistration<DravonDiaryEntryTraumaDwellerLeftShelter>
    s_diaryEntryTraumaDwellerLeftShelterRegistration;

namespace
{
// The trauma effect of a dweller helping a child.
constexpr u32 kTraumaChildHelp = 11;
// The replacement keys stand without the carets that frame them in the texts.
constexpr const char* kTraumaCharacterName = "CharacterName";
constexpr const char* kTraumaOtherCharacterName = "OtherCharacterName";
// The names of the effects after which the dweller is gone.
constexpr const char* kTraumaGoneEffects[] = {"Suicide",   "LeftShelter",   "LeftAndRobbedShelter",
                                              "ChildLeft", "ProtectorLeft", "Frozen"};
} // namespace

void DravonDiaryEntryTraumaEffect::RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryTraumaEffect>& builder)
{
    builder.Add("EventId", &DravonDiaryEntryTraumaEffect::m_eventId);
    builder.Add("Description", &DravonDiaryEntryTraumaEffect::m_description);
    builder.Add("TraumaEffectId", &DravonDiaryEntryTraumaEffect::m_traumaEffectId);
    builder.Add("OtherDwellerName", &DravonDiaryEntryTraumaEffect::m_otherDwellerName);
}

DravonDiaryEntryTraumaEffect::DravonDiaryEntryTraumaEffect(DravonGameEntity* character, u32 flags)
    : RTTIReflected(character, flags)
{
}

// For effect 11, a viewer who is the entry's own dweller gets the other dweller's GUID; other
// viewers, and all viewers of other effects, get the entry's own. If A helped child B, A sees B
// while B sees A.
SimpleGUID DravonDiaryEntryTraumaEffect::GetDwellerGuid(const SimpleGUID& viewer) const
{
    if (m_traumaEffectId != kTraumaChildHelp || viewer != m_dwellerGuid)
        return m_dwellerGuid;
    const DravonPersonalInfo* other = GetDravonDiary().FindCharacterRecordByName(m_otherDwellerName);
    // A name without a record gives a default GUID, so callers must expect one that belongs to no
    // dweller.
    return other != nullptr ? other->m_characterGUID : SimpleGUID();
}

bool DravonDiaryEntryTraumaEffect::IsAboutCharacter(const NameString& name) const
{
    return m_dwellerName == name || m_otherDwellerName == name;
}

bool DravonDiaryEntryTraumaEffect::IsAboutKid() const
{
    return DravonDiaryEntry::IsAboutKid() || IsKidByName(m_otherDwellerName);
}

bool DravonDiaryEntryTraumaEffect::IsAboutProtector() const
{
    return DravonDiaryEntry::IsAboutProtector() || HasChildByName(m_otherDwellerName);
}

// The event id, which is the description, is compared whole and by case. "LeftShelter" therefore
// does not cover "LeftAndRobbedShelter", and each effect that removes a dweller needs its own name
// in the list.
bool DravonDiaryEntryTraumaEffect::IsDwellerGone() const
{
    const char* id = GetEventID();
    for (const char* gone : kTraumaGoneEffects)
    {
        if (std::strcmp(id, gone) == 0)
            return true;
    }
    return false;
}

void DravonDiaryEntryTraumaDwellerLeftShelter::RegisterRTTI(
    RTTIClassBuilder<DravonDiaryEntryTraumaDwellerLeftShelter>& builder)
{
    builder.Add("Items", &DravonDiaryEntryTraumaDwellerLeftShelter::m_items);
}

DravonDiaryEntryTraumaDwellerLeftShelter::DravonDiaryEntryTraumaDwellerLeftShelter(
    DravonGameEntity* character, u32 flags)
    : RTTIReflected(character, flags)
{
}

i32 DravonDiaryEntryTraumaDwellerLeftShelter::GetMarker() const
{
    // A GUID without a record gives 0, the same as an adult.
    const DravonPersonalInfo* record = GetDravonDiary().FindCharacterRecordByGUID(m_dwellerGuid);
    return record != nullptr && record->m_isKid ? -2 : 0;
}

// An empty key leaves the output untouched, without even a terminator. With any other key a
// terminating zero is added at the end, also when no string manager or text was found, so the
// caller gets a terminated text that may be empty.
void DravonDiaryEntryTraumaEffect::FormatText(const NameString& key, Dynarray<unichar>& out,
                                              bool protectorMode) const
{
    (void)protectorMode;
    if (key.IsEmpty())
        return;
    const DravonDiary& diary = GetDravonDiary();
    const DravonPersonalInfo* dweller = diary.FindCharacterRecordByName(m_dwellerName);
    const DravonPersonalInfo* other = diary.FindCharacterRecordByName(m_otherDwellerName);

    // A missing record leaves its name out, and so its placeholders.
    StringReplacementContainer replacements;
    // Both name buffers are declared outside the blocks that fill them because the replacements
    // are given their raw data pointers; these must stay valid until the text is appended below.
    Dynarray<unichar> dwellerName;
    Dynarray<unichar> otherName;
    if (dweller != nullptr)
    {
        dweller->AppendDisplayName(dwellerName);
        if (!dwellerName.IsEmpty())
            replacements.AddUnicharPtr(kTraumaCharacterName, dwellerName.Data);
    }
    if (other != nullptr)
    {
        other->AppendDisplayName(otherName);
        if (!otherName.IsEmpty())
            replacements.AddUnicharPtr(kTraumaOtherCharacterName, otherName.Data);
    }

    const unichar* text = nullptr;
    if (g_stringManager != nullptr)
    {
        // The string is asked for even when a record is missing, since the form can be chosen
        // without it.
        text = g_stringManager->GetGenderedString(key.c_str(), GenderKeyOf(dweller), GenderKeyOf(other),
                                                  LanguageID(), nullptr, true, true);
    }
    if (text != nullptr)
    {
        // Even with neither name the placeholders go.
        static const DynarraySafe<StringReplacementEntry> s_noNames;
        const DynarraySafe<StringReplacementEntry>* names = replacements.GetEntries();
        AppendTextWithReplacements(out, text, names != nullptr ? *names : s_noNames);
    }
    out.Add(0);
}
