// The day log's paragraph about a dweller: which texts its significant
// parameters call for, in the dweller's gender, through a real string
// manager, and the character texts it is written in.
#include "game/ScratchStringManager.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/config/DravonDiaryConfig.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/story/DravonDiary.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace diarydaylogtest
{
namespace
{
// Day arithmetic in the cases starts here: `kToday - 1` is yesterday, and the expected log lines
// spell the value out as 10.
constexpr i32 kToday = 10;

// Answers the personal-information event as a character's personality does.
class IdentityAnswer : public DravonComponent
{
public:
    IdentityAnswer(const char* name, bool male) : m_name(name), m_male(male)
    {
        // Without the subscription the entity would have no component answering for its name and
        // gender.
        SubscribeTo(DRAVON_EVENT_GETPERSONALINFO_SIMPLE);
    }
    // The answer is written into the sender's record. The cast is unchecked, so this handler may
    // be subscribed only to events whose payload is a `DravonPersonalInfo`.
    void HandleGameEvent(DravonComponentHost&, i32, void* payload, void*) override
    {
        auto* info = static_cast<DravonPersonalInfo*>(payload);
        info->m_name = m_name;
        info->m_isMale = m_male;
    }

private:
    NameString m_name;
    bool m_male;
};

// A dweller with an identity and parameters set as the day left them.
struct Dweller
{
    Dweller(const char* name, bool male) { entity.AddComponent(new IdentityAnswer(name, male)); }
    ~Dweller() { entity.RemoveAllComponents(); }

    // Appends without looking for an existing entry, so a test sets each parameter once per
    // dweller. `Grow` gives the index of the new element, which is then filled in place.
    void Set(const char* parameter, i32 level, i32 previousLevel, i32 changeDay)
    {
        DravonItemParameterEntry& entry = entity.GetParameters()[entity.GetParameters().Grow(1, true)];
        entry.m_name = NameString(parameter);
        entry.m_level = level;
        entry.m_previousLevel = previousLevel;
        entry.m_levelChangeDay = changeDay;
    }

    DravonItemEntity entity;
};

// The whole buffer, zero units included.
std::u16string Whole(const Dynarray<unichar>& out)
{
    // The explicit length keeps zeros in the middle of the buffer. An empty buffer may have no
    // data pointer, hence the literal in its place.
    return std::u16string(out.Data != nullptr ? out.Data : u"", static_cast<size_t>(out.Size()));
}

// `text` and one zero unit.
std::u16string Ended(const char16_t* text)
{
    // The added zero counts towards the string's length, so a missing or doubled terminator fails
    // the comparison: "She could eat." is 14 units and must come out as 15.
    return std::u16string(text) + u'\0';
}

// An empty `main` or `appended` leaves that role without a text at this level. With `persistent`
// false the texts are used only on the day the level changed.
DravonDiaryDwellerParamLevelConfig Sentences(const char* parameter, u32 level, const char* main,
                                             const char* appended, bool persistent)
{
    DravonDiaryDwellerParamLevelConfig sentences;
    sentences.m_paramName = NameString(parameter);
    sentences.m_level = level;
    sentences.m_mainLocalizedText = NameString(main);
    sentences.m_appendingLocalizedText = NameString(appended);
    sentences.m_persistent = persistent;
    return sentences;
}

DravonDiaryDwellerCriticalStateConfigHelper LevelText(u32 level, const char* key)
{
    DravonDiaryDwellerCriticalStateConfigHelper text;
    text.m_level = level;
    text.m_localizedText = NameString(key);
    return text;
}

// Today is day 10; the diary configuration watches Hungry, Sick and Tired
// (two at the same worst level are critical) with the texts below, in a
// string manager of the test's own.
class DiaryDayLog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Fatal, so the test body is not run when the scratch strings are unavailable.
        ASSERT_TRUE(m_strings.IsMounted());
        GetDravonDiary().Clear();
        m_savedDay = static_cast<i32>(GetDravonGlobalState().GetCurrentDay());
        GetDravonGlobalState().SetCurrentDay(kToday);
        DravonDiaryConfig& config = GetDravonDiaryConfig();
        // Saved before `Reset`, which clears the configuration this value is read from.
        m_savedMinUnique = config.m_minUniqueParamsForCriticalState;
        config.Reset();
        // The order is visible in the result: the log lists the parameters in this sequence.
        for (const char* name : {"Hungry", "Sick", "Tired"})
            config.m_significantParamNames.Add(NameString(name));
        config.m_minUniqueParamsForCriticalState = 2;
        // Only level 3 has a critical text and a cleared text. A drop from 2 to 1 therefore finds
        // no cleared text and falls through to the sentences of level 1.
        config.m_criticalStateSpecialTexts.Add(LevelText(3, "DayLogTest/Critical"));
        config.m_paramsLevelClearedTexts.Add(LevelText(3, "DayLogTest/Cleared"));
        config.m_dwellerParamLevels.Add(
            Sentences("Hungry", 2, "DayLogTest/Hungry2", "DayLogTest/Hungry2Also", false));
        config.m_dwellerParamLevels.Add(Sentences("Hungry", 1, "DayLogTest/Hungry1", "", true));
        // Persistent where Hungry's sentence at the same level is not. Changed two days ago, Sick
        // at 2 still gives "She is sick." while Hungry at 2 gives nothing.
        config.m_dwellerParamLevels.Add(
            Sentences("Sick", 2, "DayLogTest/Sick2", "DayLogTest/Sick2Also", true));
        // The first of a level gives the main text, the last the appended one.
        config.m_dwellerParamLevels.Add(Sentences("Sick", 1, "DayLogTest/Sick1", "", true));
        config.m_dwellerParamLevels.Add(Sentences("Sick", 1, "", "DayLogTest/Sick1Also", true));
        // With no main text, Tired can speak only in the second place, so its sentence comes out
        // with a leading space.
        config.m_dwellerParamLevels.Add(Sentences("Tired", 1, "", "DayLogTest/Tired1Also", false));

        m_strings.SetEnglish("Char_Mira", u"Mira");
        m_strings.SetEnglish("Char_Olek", u"Olek");
        // The `ms` form is the man's and the `fs` form the woman's; the name token is filled from
        // the text stored under the character's name.
        m_strings.SetEnglish("DayLogTest/Critical",
                             u"^CharacterName^ is at the end of {ms|his}{fs|her} strength.");
        m_strings.SetEnglish("DayLogTest/Cleared", u"The worst is over for ^CharacterName^.");
        m_strings.SetEnglish("DayLogTest/Hungry2", u"{ms|He}{fs|She} is starving.");
        m_strings.SetEnglish("DayLogTest/Hungry2Also", u"^CharacterName^ is starving too.");
        m_strings.SetEnglish("DayLogTest/Hungry1", u"{ms|He}{fs|She} could eat.");
        m_strings.SetEnglish("DayLogTest/Sick2", u"{ms|He}{fs|She} is sick.");
        m_strings.SetEnglish("DayLogTest/Sick2Also", u"{ms|His}{fs|Her} fever is high.");
        m_strings.SetEnglish("DayLogTest/Sick1", u"{ms|He}{fs|She} is unwell.");
        m_strings.SetEnglish("DayLogTest/Sick1Also", u"^CharacterName^ coughs now and then.");
        m_strings.SetEnglish("DayLogTest/Tired1Also", u"{ms|He}{fs|She} yawns.");
    }
    void TearDown() override
    {
        DravonDiaryConfig& config = GetDravonDiaryConfig();
        // Reset first and restore afterwards; the other way round the saved number would be wiped
        // again.
        config.Reset();
        config.m_minUniqueParamsForCriticalState = m_savedMinUnique;
        GetDravonGlobalState().SetCurrentDay(m_savedDay);
        GetDravonDiary().Clear();
    }

    ScratchStringManager m_strings;
    i32 m_savedDay = 0;
    u32 m_savedMinUnique = 0;
};

// A parameter's level, its previous level and the day of its last change.
struct ParamSetting
{
    const char* name;
    i32 level;
    i32 previousLevel;
    // Compared with today: on an earlier day `previousLevel` no longer counts, so a fall from 3 to
    // 1 is cleared today but plain level 1 tomorrow.
    i32 changeDay;
};

struct ParagraphCase
{
    const char* what;
    std::vector<ParamSetting> params;
    // Null stands for a buffer without a single unit, not even a terminator, which differs from an
    // empty text that has been ended.
    const char16_t* woman;
    const char16_t* man;
};

// A traced case: Hungry rose to 2 today and Sick has been at 1 since day 3. The highest level, 2,
// gives Hungry's main text. The appended text skips Hungry, finds nothing else at 2 and goes down
// to 1, where Sick's is persistent. The result is "She is starving. Mira coughs now and then." and
// one zero.
TEST_F(DiaryDayLog, TheParagraphTakesTheTextItsParametersCallForInTheDwellersForms)
{
    // Null texts: an empty paragraph.
    const ParagraphCase cases[] = {
        {"all at level 0", {{"Hungry", 0, 0, 1}, {"Sick", 0, 0, 1}}, nullptr, nullptr},
        {"no parameter set: all read as level 0", {}, nullptr, nullptr},
        {"two at the highest level: critical, nothing else",
         {{"Hungry", 3, 2, kToday}, {"Sick", 3, 3, 4}, {"Tired", 1, 0, kToday}},
         u"Mira is at the end of her strength.",
         u"Olek is at the end of his strength."},
        {"one alone at level 3 is not critical, and has no sentences",
         {{"Hungry", 3, 3, 2}},
         nullptr,
         nullptr},
        {"fell from 3 to 1 today: cleared",
         {{"Hungry", 1, 3, kToday}},
         u"The worst is over for Mira.",
         u"The worst is over for Olek."},
        {"fell from 3 to 1 on an earlier day: level 1's main text",
         {{"Hungry", 1, 3, kToday - 1}},
         u"She could eat.",
         u"He could eat."},
        {"fell from 2 to 1 today: no cleared text for 2, level 1's",
         {{"Hungry", 1, 2, kToday}},
         u"She could eat.",
         u"He could eat."},
        {"rose today: a one-time main text",
         {{"Hungry", 2, 1, kToday}},
         u"She is starving.",
         u"He is starving."},
        {"a change dated after today counts as today's",
         {{"Hungry", 2, 1, kToday + 1}},
         u"She is starving.",
         u"He is starving."},
        {"kept from an earlier day: a one-time text says nothing",
         {{"Hungry", 2, 1, kToday - 2}},
         nullptr,
         nullptr},
        {"kept from an earlier day: a persistent text still speaks",
         {{"Sick", 2, 2, kToday - 2}},
         u"She is sick.",
         u"He is sick."},
        {"only an appended text: it starts with the space",
         {{"Hungry", 2, 2, kToday - 3}, {"Sick", 1, 1, kToday - 3}},
         u" Mira coughs now and then.",
         u" Olek coughs now and then."},
        {"both, one space apart; the main text's parameter is not spoken of again",
         {{"Hungry", 2, 1, kToday}, {"Sick", 1, 1, 3}},
         u"She is starving. Mira coughs now and then.",
         u"He is starving. Olek coughs now and then."},
        {"both at the highest level: the second gives the appended text",
         {{"Hungry", 2, 1, kToday}, {"Sick", 2, 2, 3}},
         u"She is starving. Her fever is high.",
         u"He is starving. His fever is high."},
        {"the appended text goes down the levels; one-time texts only on their day",
         {{"Hungry", 2, 2, 3}, {"Sick", 0, 0, 3}, {"Tired", 1, 0, kToday}},
         u" She yawns.",
         u" He yawns."},
    };
    for (const ParagraphCase& c : cases)
    {
        for (const bool male : {false, true})
        {
            SCOPED_TRACE(std::string(c.what) + (male ? " (man)" : " (woman)"));
            // A new dweller for each run, because parameters set for one case would otherwise pile
            // up in the next.
            Dweller dweller(male ? "Char_Olek" : "Char_Mira", male);
            for (const ParamSetting& param : c.params)
                dweller.Set(param.name, param.level, param.previousLevel, param.changeDay);
            Dynarray<unichar> out;
            // The leftover unit must be gone afterwards, even for an empty paragraph: the
            // paragraph replaces the buffer's content, unlike `AppendCharacterText`, which adds to
            // it.
            out.Add(u'x');
            GetDravonDiary().WriteDwellerDayLogText(&dweller.entity, out);
            const char16_t* expected = male ? c.man : c.woman;
            EXPECT_EQ(Whole(out), expected != nullptr ? Ended(expected) : std::u16string());
        }
    }
}

// Tired is watched but not set on this dweller, so it must still be logged, with day 0 and both
// levels 0.
TEST_F(DiaryDayLog, EachParameterIsLoggedWithItsDayAndBothLevels)
{
    Dweller dweller("Char_Mira", false);
    dweller.Set("Hungry", 1, 3, kToday);
    dweller.Set("Sick", 2, 1, kToday - 4);
    LogCapture log;
    Dynarray<unichar> out;
    GetDravonDiary().WriteDwellerDayLogText(&dweller.entity, out);

    std::vector<std::string> lines;
    for (const LogCapture::Line& line : log.Lines())
    {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test; other captured messages are passed over.
        if (line.text.rfind("[DAY LOG]", 0) != 0)
            continue;
        EXPECT_EQ(line.channel, 0) << line.text;
        EXPECT_EQ(line.severity, kLogWarning) << line.text;
        lines.push_back(line.text);
    }
    // Seven lines in a fixed order: one with today's number, then the previous and the current
    // level for each of the three watched parameters.
    const std::vector<std::string> expected = {
        "[DAY LOG] [10]",
        "[DAY LOG] Param [Hungry] day [10] prevlvl [3]",
        "[DAY LOG] Param [Hungry] day [10] lvl [1]",
        // An older change: yesterday's level is today's.
        "[DAY LOG] Param [Sick] day [6] prevlvl [2]",
        "[DAY LOG] Param [Sick] day [6] lvl [2]",
        "[DAY LOG] Param [Tired] day [0] prevlvl [0]",
        "[DAY LOG] Param [Tired] day [0] lvl [0]",
    };
    EXPECT_EQ(lines, expected) << log.All();
}

TEST_F(DiaryDayLog, ACharacterTextEndsInOneZeroAndAnEmptyKeyAddsNothing)
{
    Dweller olek("Char_Olek", true);
    const DravonDiary& diary = GetDravonDiary();
    Dynarray<unichar> out;
    diary.AppendCharacterText(&olek.entity, NameString(), out);
    // Not even a terminator is written, in contrast to the key without a text further down, which
    // leaves one zero.
    EXPECT_TRUE(out.IsEmpty()) << "an empty key";

    diary.AppendCharacterText(&olek.entity, NameString("DayLogTest/Sick1Also"), out);
    diary.AppendCharacterText(&olek.entity, NameString("DayLogTest/Hungry2"), out);
    // The second call writes after the first one's zero and does not remove it, so the buffer
    // holds two separately ended texts.
    EXPECT_EQ(Whole(out), Ended(u"Olek coughs now and then.") + Ended(u"He is starving."))
        << "appended, each ended";

    out.Clear();
    {
        LogCapture log;
        diary.AppendCharacterText(&olek.entity, NameString("DayLogTest/Missing"), out);
    }
    EXPECT_EQ(Whole(out), Ended(u"")) << "a key without text";

    out.Clear();
    diary.AppendCharacterText(nullptr, NameString("DayLogTest/Sick1Also"), out);
    // The name token is replaced by nothing, which leaves the space that followed it at the front.
    EXPECT_EQ(Whole(out), Ended(u" coughs now and then.")) << "nobody: no name, the first form";
}

TEST_F(DiaryDayLog, AnEntityWithoutParametersReadsAsEveryParameterAtLevel0)
{
    // Needed to make the result visible: with a critical text for level 3 only, all parameters at
    // 0 give an empty paragraph. The cleared text is reused here as a critical one.
    GetDravonDiaryConfig().m_criticalStateSpecialTexts.Add(LevelText(0, "DayLogTest/Cleared"));
    Dynarray<unichar> out;
    GetDravonDiary().WriteDwellerDayLogText(nullptr, out);
    // Three parameters share level 0 and the configured minimum is two. With no entity the name is
    // empty, hence the space directly before the full stop.
    EXPECT_EQ(Whole(out), Ended(u"The worst is over for .")) << "three at level 0 are critical there";
}
} // namespace
} // namespace diarydaylogtest
