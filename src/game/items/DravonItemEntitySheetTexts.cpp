// The character sheet's texts of an item entity's parameters.
//
// Every text is a string-table key looked up in the character's gender
// form (the personal information's sex, asked once per text built); a key
// without a text in the current language or its fallbacks is left out
// without a word, as is everything when no string manager runs.
#include "game/characters/DravonPersonalInfo.h"
#include "game/characters/DravonStimulantsInfo.h"
#include "game/config/DravonStimulantsConfig.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonItemEntity.h"
#include "localization/StringManager.h"
#include "text/FormTags.h"

#include <cstdio>

namespace
{
constexpr unichar kSheetSpace = u' ';
// What separates two parameters' texts.
constexpr unichar kSheetSeparator[] = {u',', u' '};

// The form selector of the character's texts.
u32 AskSheetTextForm(DravonItemEntity& entity)
{
    DravonPersonalInfo info;
    entity.SendGameEvent(DRAVON_EVENT_GETPERSONALINFO_SIMPLE, &info, true);
    return info.m_isMale ? kFormMasculine : kFormFeminine;
}

// The text of `key` in `form`; null when there is none.
const unichar* LookUpSheetText(const char* key, u32 form)
{
    if (g_stringManager == nullptr || key == nullptr || key[0] == '\0')
        return nullptr;
    const unichar* text =
        g_stringManager->GetGenderedString(key, form, kFormNone, LanguageID(), nullptr, true, false);
    return text != nullptr && text[0] != 0 ? text : nullptr;
}

i32 SheetTextLength(const unichar* text)
{
    i32 length = 0;
    while (text[length] != 0)
        ++length;
    return length;
}

void AppendSheetUnits(Dynarray<unichar>& text, const unichar* units, i32 count)
{
    if (count > 0)
        text.Append(units, count);
}

// A space, then the text of `key`; false when the key has none.
bool AppendSpacedSheetText(Dynarray<unichar>& text, const NameString& key, u32 form)
{
    const unichar* found = LookUpSheetText(key.GetText(), form);
    if (found == nullptr)
        return false;
    text.Add(kSheetSpace);
    AppendSheetUnits(text, found, SheetTextLength(found));
    return true;
}

// The notes of influences still waiting out their delay on `parameter`.
void AppendDelayedStateNotes(Dynarray<unichar>& text,
                             const DynarraySafe<DravonItemElementConfigParameterInfluence>& influences,
                             const NameString& parameter, u32 form)
{
    for (const DravonItemElementConfigParameterInfluence& influence : influences)
    {
        if (influence.m_delayTimeDays != 0 && influence.m_name == parameter)
            AppendSpacedSheetText(text, influence.m_delayedStateNote, form);
    }
}

// The state notes of `parameter` (AppendStateNotes) in `form`.
bool AppendParameterNotes(DravonItemEntity& entity, Dynarray<unichar>& text, const NameString& parameter,
                          bool shortForm, u32 form)
{
    const i32 start = text.Size();
    if (!shortForm)
    {
        for (const DravonItemStateEntry& item : entity.GetActivatedItems())
        {
            AppendDelayedStateNotes(text, item.m_influences, parameter, form);
            AppendDelayedStateNotes(text, item.m_levelInfluences, parameter, form);
        }
    }
    for (const DravonRecoveryInfoEntry& recovery : entity.GetRecoveryInfos())
    {
        if (!(recovery.m_key == parameter) || (shortForm && !recovery.m_shortForm))
            continue;
        if (!shortForm)
        {
            AppendSpacedSheetText(text, recovery.m_text, form);
            continue;
        }
        // The short line shows the text without its first and last
        // character.
        const unichar* found = LookUpSheetText(recovery.m_text.GetText(), form);
        if (found != nullptr)
            AppendSheetUnits(text, found + 1, SheetTextLength(found) - 2);
    }
    return text.Size() > start;
}

// The level-text key of `parameter`; false when it does not fit.
bool FormatLevelKey(char (&key)[512], const DravonItemParameterEntry& parameter)
{
    const int written = std::snprintf(key, sizeof(key),
                                      parameter.m_fragmentedState ? "CharacterParameters/%s/Levels/%d_f"
                                                                  : "CharacterParameters/%s/Levels/%d",
                                      parameter.m_name.c_str(), parameter.m_level);
    return written > 0 && static_cast<size_t>(written) < sizeof(key);
}

// The stimulants configuration's craving text key for what the character
// has (`coffeeFulfilled`, `cigarettesFulfilled`); empty when it craves
// nothing or the configuration names no text.
NameString ChooseCravingKey(bool coffeeFulfilled, bool cigarettesFulfilled)
{
    const DravonStimulantsConfig& config = GetDravonStimulantsConfig();
    if (!coffeeFulfilled && !cigarettesFulfilled)
    {
        if (!config.m_needCigaretteAndCoffeeText.IsEmpty())
            return config.m_needCigaretteAndCoffeeText;
        if (!config.m_needCigaretteText.IsEmpty())
            return config.m_needCigaretteText;
        return config.m_needCoffeeText;
    }
    if (!cigarettesFulfilled)
        return config.m_needCigaretteText;
    if (!coffeeFulfilled)
        return config.m_needCoffeeText;
    return NameString();
}
} // namespace

bool DravonItemEntity::IsParameterStateShown(const NameString& name) const
{
    static const NameString kSleepy("Sleepy");
    static const NameString kMorale("Morale");
    static const NameString kBadSleep("BadSleep");
    static const NameString kDrunk("Drunk");
    static const NameString kHangover("Hangover");
    if (name == kSleepy)
        return false;
    // Drink hides the low mood, and a hangover the bad night, behind it.
    if (name == kMorale && GetParameterValue(kDrunk) > 0.0f)
        return false;
    if (name == kBadSleep && GetParameterValue(kHangover) > 0.0f)
        return false;
    return true;
}

bool DravonItemEntity::GetParameterLevelTexts(Dynarray<unichar>& text)
{
    const u32 form = AskSheetTextForm(*this);
    // The separator goes only between two texts of this list, never before
    // the first one, whichever parameter that comes from.
    const i32 start = text.Size();
    for (i32 i = 0; i < m_parameters.Size(); ++i)
    {
        const NameString name = m_parameters[i].m_name;
        char key[512];
        const unichar* levelText =
            FormatLevelKey(key, m_parameters[i]) ? LookUpSheetText(key, form) : nullptr;
        if (levelText != nullptr)
        {
            if (text.Size() > start)
                AppendSheetUnits(text, kSheetSeparator, 2);
            AppendSheetUnits(text, levelText, SheetTextLength(levelText));
            AppendParameterNotes(*this, text, name, false, form);
            continue;
        }
        // Without a level text the parameter shows only its recovery notes
        // meant for the short line.
        Dynarray<unichar> notes;
        if (!AppendParameterNotes(*this, notes, name, true, form))
            continue;
        if (text.Size() > start)
            AppendSheetUnits(text, kSheetSeparator, 2);
        AppendSheetUnits(text, notes.Data, notes.Size());
    }
    text.Add(0);
    return !m_parameters.IsEmpty();
}

bool DravonItemEntity::AppendStateNotes(Dynarray<unichar>& text, const NameString& parameter, bool shortForm)
{
    return AppendParameterNotes(*this, text, parameter, shortForm, AskSheetTextForm(*this));
}

void DravonItemEntity::AppendMoraleNote(Dynarray<unichar>& text, const NameString& parameter)
{
    if (HasTag("DuringCheer"))
        return;
    // Only from neutral to depressed: a content character misses nothing
    // worth a note and a broken one is past craving.
    const i32 level = GetParameterLevelOfName(parameter);
    if (level < 1 || level > 3)
        return;
    DravonStimulantsInfo info;
    SendGameEvent(DRAVON_EVENT_GET_STIMULANTS_INFO, &info, true);
    const NameString key =
        ChooseCravingKey(info.CoffeeRequirementFulfilled, info.CigaretteRequirementFulfilled);
    AppendSpacedSheetText(text, key, AskSheetTextForm(*this));
}

bool DravonItemEntity::HasDelayedStateNote(const NameString& parameter)
{
    Dynarray<unichar> scratch;
    return AppendStateNotes(scratch, parameter, false);
}
