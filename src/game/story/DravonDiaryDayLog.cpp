// The day log's paragraph about one dweller, and the character texts it is
// written in.
#include "game/story/DravonDiary.h"

#include "core/log/GameConsole.h"
#include "core/text/TextBuffer.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/config/DravonDiaryConfig.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonGlobalState.h"
#include "localization/StringManager.h"
#include "text/FormTags.h"
#include "text/LanguageID.h"
#include "text/StringReplacementContainer.h"

namespace diarydaylog
{
constexpr const char* kCharacterNameReplacement = "CharacterName";
constexpr u8 kDayLogChannel = 0;

// One significant parameter at one level, yesterday's or today's.
struct ParamState
{
    NameString name;
    i32 level = 0;
};

// The highest level of `states`; 0 for none.
i32 HighestLevel(const DynarraySafe<ParamState>& states)
{
    i32 highest = 0;
    for (i32 i = 0; i < states.Size(); ++i)
        highest = i == 0 || states[i].level > highest ? states[i].level : highest;
    return highest;
}

// The first whole-paragraph text of `level`; null for none.
const DravonDiaryDwellerCriticalStateConfigHelper*
FindLevelText(const DynarraySafe<DravonDiaryDwellerCriticalStateConfigHelper>& texts, i32 level)
{
    if (level < 0)
        return nullptr;
    for (const DravonDiaryDwellerCriticalStateConfigHelper& text : texts)
    {
        if (text.m_level == static_cast<u32>(level))
            return &text;
    }
    return nullptr;
}

// The first (or, with `last`, the last) sentences of `name` at `level`;
// null for none.
const DravonDiaryDwellerParamLevelConfig*
FindParamLevel(const DynarraySafe<DravonDiaryDwellerParamLevelConfig>& levels, const NameString& name,
               i32 level, bool last)
{
    if (level < 0)
        return nullptr;
    const DravonDiaryDwellerParamLevelConfig* found = nullptr;
    for (const DravonDiaryDwellerParamLevelConfig& each : levels)
    {
        if (each.m_paramName != name || each.m_level != static_cast<u32>(level))
            continue;
        found = &each;
        if (!last)
            break;
    }
    return found;
}

// Whether `sentences` speak today: every day for a persistent level, else
// only on the day the level rose to it.
bool SpeaksToday(const DravonDiaryDwellerParamLevelConfig& sentences, i32 previousLevel, i32 level)
{
    return sentences.m_persistent || previousLevel < level;
}
} // namespace diarydaylog

void DravonDiary::AppendCharacterText(DravonGameEntity* character, const NameString& key,
                                      Dynarray<unichar>& out) const
{
    if (key.IsEmpty())
        return;
    DravonPersonalInfo identity;
    StringReplacementContainer replacements;
    if (character != nullptr)
    {
        character->SendGameEvent(DRAVON_EVENT_GETPERSONALINFO_SIMPLE, &identity, false);
        // Zero-terminated by AppendDisplayName; the container keeps a copy.
        Dynarray<unichar> name;
        identity.AppendDisplayName(name);
        replacements.AddUnicharPtr(diarydaylog::kCharacterNameReplacement, name.Data);
    }
    else
    {
        replacements.Add(diarydaylog::kCharacterNameReplacement, "");
    }
    const u32 form = identity.m_isMale ? kFormMasculine : kFormFeminine;
    const unichar* text = nullptr;
    if (g_stringManager != nullptr)
        text = g_stringManager->GetGenderedString(key.c_str(), form, form, LanguageID(), nullptr, true, true);
    if (text != nullptr)
    {
        static const DynarraySafe<StringReplacementEntry> s_noValues;
        const DynarraySafe<StringReplacementEntry>* values = replacements.GetEntries();
        AppendTextWithReplacements(out, text, values != nullptr ? *values : s_noValues);
    }
    out.Add(0);
}

void DravonDiary::WriteDwellerDayLogText(DravonGameEntity* dweller, Dynarray<unichar>& out) const
{
    using namespace diarydaylog;
    out.Clear();
    const i32 today = static_cast<i32>(GetDravonGlobalState().GetCurrentDay());
    GameConsole::PrintWarningMessage(kDayLogChannel, "[DAY LOG] [%d]", today);

    const DravonDiaryConfig& config = GetDravonDiaryConfig();
    const auto* parameters = dynamic_cast<const DravonItemEntity*>(dweller);
    DynarraySafe<ParamState> current;
    DynarraySafe<ParamState> previous;
    for (const NameString& name : config.m_significantParamNames)
    {
        i32 level = 0;
        i32 previousLevel = 0;
        i32 changeDay = 0;
        if (parameters != nullptr)
            parameters->GetParameterValue(name, &level, &previousLevel, nullptr, &changeDay);
        // Yesterday's level counts only when the level changed today: an
        // older change is yesterday's news.
        if (changeDay < today)
            previousLevel = level;
        GameConsole::PrintWarningMessage(kDayLogChannel, "[DAY LOG] Param [%s] day [%d] prevlvl [%d]",
                                         name.c_str(), changeDay, previousLevel);
        GameConsole::PrintWarningMessage(kDayLogChannel, "[DAY LOG] Param [%s] day [%d] lvl [%d]",
                                         name.c_str(), changeDay, level);
        current.Add(ParamState{name, level});
        previous.Add(ParamState{name, previousLevel});
    }

    const i32 highest = HighestLevel(current);
    u32 atHighest = 0;
    for (const ParamState& state : current)
        atHighest += state.level == highest ? 1u : 0u;

    // Several parameters at their worst together: one text says it all.
    if (atHighest >= config.m_minUniqueParamsForCriticalState)
    {
        if (const auto* critical = FindLevelText(config.m_criticalStateSpecialTexts, highest))
        {
            AppendCharacterText(dweller, critical->m_localizedText, out);
            return;
        }
    }
    // The worst of yesterday went away.
    const i32 highestBefore = HighestLevel(previous);
    if (highest < highestBefore)
    {
        if (const auto* cleared = FindLevelText(config.m_paramsLevelClearedTexts, highestBefore))
        {
            AppendCharacterText(dweller, cleared->m_localizedText, out);
            return;
        }
    }

    // The main text, written straight into `out`: the first parameter at the
    // highest level whose sentences speak today. That parameter is not
    // spoken of again.
    for (i32 i = 0; i < current.Size(); ++i)
    {
        if (current[i].level != highest)
            continue;
        const auto* sentences = FindParamLevel(config.m_dwellerParamLevels, current[i].name, highest, false);
        if (sentences == nullptr || !SpeaksToday(*sentences, previous[i].level, highest))
            continue;
        AppendCharacterText(dweller, sentences->m_mainLocalizedText, out);
        current.RemoveAt(i);
        previous.RemoveAt(i);
        break;
    }

    // The appended text: the first sentence that speaks today, from the
    // highest level down.
    Dynarray<unichar> appended;
    for (i32 level = highest; level >= 1 && appended.IsEmpty(); --level)
    {
        for (i32 i = 0; i < current.Size() && appended.IsEmpty(); ++i)
        {
            if (current[i].level != level)
                continue;
            const auto* sentences = FindParamLevel(config.m_dwellerParamLevels, current[i].name, level, true);
            if (sentences != nullptr && SpeaksToday(*sentences, previous[i].level, level))
                AppendCharacterText(dweller, sentences->m_appendingLocalizedText, appended);
        }
    }
    if (appended.IsEmpty())
        return;
    // One space between the two texts and one zero at the end: the main
    // text's own terminator goes first. Only an appended text still starts
    // with the space.
    if (!out.IsEmpty() && out.Last() == 0)
        out.RemoveAt(out.Size() - 1);
    out.Add(static_cast<unichar>(u' '));
    out.Append(appended.Data, appended.Size());
}
