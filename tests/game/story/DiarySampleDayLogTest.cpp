// The project's sample diary configuration as the data build converts it,
// with the English strings: every text it names exists, with both forms
// where it is gendered, and a dweller's paragraph reads from them.
#include "core/memory/Memory.h"
#include "game/ScratchStringManager.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/config/DravonDiaryConfig.h"
#include "game/config/ScratchCommonMount.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/story/DravonDiary.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"
#include "text/FormTags.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace diarysampledaylogtest
{
namespace
{
// Reads "key|text" lines into a map. Just the first bar separates, so bars inside a text survive:
// "A|x|y" gives key "A" and text "x|y". Lines without a bar, a key or a text are skipped, and a
// repeated key keeps its last text. A file that cannot be opened gives an empty map, which the
// tests then report as missing texts.
std::map<std::string, std::string> EnglishLines()
{
    std::map<std::string, std::string> texts;
    std::ifstream file(std::string(testsupport::DataSourceDir()) + "/localizations/English.lang.txt");
    std::string line;
    while (std::getline(file, line))
    {
        const size_t bar = line.find('|');
        if (bar != std::string::npos && bar > 0 && bar + 1 < line.size())
            texts[line.substr(0, bar)] = line.substr(bar + 1);
    }
    return texts;
}

// `text` (plain ASCII) with its form tags resolved for one gender.
std::string InForm(const std::string& text, u32 form)
{
    // Widens character by character, which is right for ASCII alone.
    const std::u16string wide(text.begin(), text.end());
    unichar* resolved = ResolveFormTags(wide.c_str(), form, form);
    std::string narrow;
    for (const unichar* c = resolved; c != nullptr && *c != 0; ++c)
        narrow.push_back(static_cast<char>(*c));
    // The resolved buffer belongs to the caller and is freed after copying. A null result gives an
    // empty string.
    MemFree(resolved);
    return narrow;
}

class SampleIdentity : public DravonComponent
{
public:
    explicit SampleIdentity(bool male) : m_male(male) { SubscribeTo(DRAVON_EVENT_GETPERSONALINFO_SIMPLE); }
    void HandleGameEvent(DravonComponentHost&, i32, void* payload, void*) override
    {
        auto* info = static_cast<DravonPersonalInfo*>(payload);
        // A text key, not the name itself; the fixture gives it the English text "Vera".
        info->m_name = NameString("SampleDayLog/Name");
        info->m_isMale = m_male;
    }

private:
    bool m_male;
};

// The sample's day-log values in the game's diary configuration (put back
// afterwards), and a string manager holding the English strings.
class DiarySampleDayLog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DravonDiaryConfig& config = GetDravonDiaryConfig();
        // Saved before Reset and the sample's value replace it, so TearDown can put it back.
        m_savedMinUnique = config.m_minUniqueParamsForCriticalState;
        m_savedDay = static_cast<i32>(GetDravonGlobalState().GetCurrentDay());
        config.Reset();
        {
            // The mount is needed just while loading and ends with this block; m_sample keeps what
            // was read. The capture is local too, so it sees the messages of this load and no
            // others.
            ScratchCommonMount common;
            ASSERT_TRUE(common.IsMounted());
            common.WriteBuiltSample("DiaryConfig.bin.xml");
            LogCapture log;
            ASSERT_TRUE(m_sample.Load()) << log.All();
            // Checked apart from the result, as a load may succeed and still complain of damaged
            // parts.
            EXPECT_FALSE(log.Contains("damaged")) << log.All();
        }
        // Copies what the dweller's paragraph is built from. The day-log titles stay in m_sample,
        // where the key test reads them.
        config.m_significantParamNames.Assign(m_sample.m_significantParamNames);
        config.m_minUniqueParamsForCriticalState = m_sample.m_minUniqueParamsForCriticalState;
        config.m_criticalStateSpecialTexts.Assign(m_sample.m_criticalStateSpecialTexts);
        config.m_paramsLevelClearedTexts.Assign(m_sample.m_paramsLevelClearedTexts);
        config.m_dwellerParamLevels.Assign(m_sample.m_dwellerParamLevels);

        m_strings = std::make_unique<ScratchStringManager>();
        for (const auto& [key, text] : m_english)
            m_strings->SetEnglish(key.c_str(), std::u16string(text.begin(), text.end()).c_str());
        m_strings->SetEnglish("SampleDayLog/Name", u"Vera");
    }
    void TearDown() override
    {
        m_strings.reset();
        DravonDiaryConfig& config = GetDravonDiaryConfig();
        config.Reset();
        // After Reset, so that the saved value is the one that remains.
        config.m_minUniqueParamsForCriticalState = m_savedMinUnique;
        GetDravonGlobalState().SetCurrentDay(m_savedDay);
    }

    DravonDiaryConfig m_sample;
    // Read when the fixture is constructed, before SetUp copies the lines into the string manager.
    const std::map<std::string, std::string> m_english = EnglishLines();
    std::unique_ptr<ScratchStringManager> m_strings;
    u32 m_savedMinUnique = 0;
    i32 m_savedDay = 0;
};

TEST_F(DiarySampleDayLog, EveryTextKeyHasAnEnglishTextWithBothFormsWhereGendered)
{
    std::set<std::string> keys;
    const auto add = [&keys](const NameString& key)
    {
        // An empty key means that no text was named, which is allowed; the set also merges keys
        // used more than once.
        if (!key.IsEmpty())
            keys.insert(key.c_str());
    };
    for (const NameString* key : {&m_sample.m_dayLogFirstDayTitle, &m_sample.m_dayLogCalmNightDescription,
                                  &m_sample.m_dayLogLateScavengerTitle, &m_sample.m_dayLogMemoryHoleTitle,
                                  &m_sample.m_dayLogNewInformationTitle})
        add(*key);
    for (const NameString& key : m_sample.m_dayLogTitles)
        add(key);
    for (const auto& text : m_sample.m_criticalStateSpecialTexts)
        add(text.m_localizedText);
    for (const auto& text : m_sample.m_paramsLevelClearedTexts)
        add(text.m_localizedText);
    for (const auto& sentences : m_sample.m_dwellerParamLevels)
    {
        // Sentences for a parameter missing from the significant names would describe something
        // the configuration does not watch.
        EXPECT_NE(m_sample.m_significantParamNames.Find(sentences.m_paramName), -1)
            << sentences.m_paramName.c_str() << " is watched";
        add(sentences.m_mainLocalizedText);
        add(sentences.m_appendingLocalizedText);
    }
    // These minimums, like the count of gendered texts at the end, keep the test from passing on
    // an empty configuration, where the loops would check nothing.
    EXPECT_FALSE(m_sample.m_paramsLevelClearedTexts.IsEmpty());
    EXPECT_GE(m_sample.m_dwellerParamLevels.Size(), 4);

    int gendered = 0;
    for (const std::string& key : keys)
    {
        const auto text = m_english.find(key);
        // Stops the test, since the iterator is used on the next line.
        ASSERT_NE(text, m_english.end()) << key;
        if (text->second.find("{m") == std::string::npos)
            continue;
        ++gendered;
        const std::string male = InForm(text->second, kFormMasculine);
        const std::string female = InForm(text->second, kFormFeminine);
        EXPECT_NE(male, female) << key;
        // A brace or bar left over means that a tag was not fully resolved and would be shown to
        // the player.
        EXPECT_EQ(male.find_first_of("{}|"), std::string::npos) << key << ": " << male;
        EXPECT_EQ(female.find_first_of("{}|"), std::string::npos) << key << ": " << female;
    }
    EXPECT_GE(gendered, 10);
}

TEST_F(DiarySampleDayLog, ADwellerHungryAndBruisedTodayGetsBothSentencesInHerForm)
{
    // The same day as m_levelChangeDay below, so that both changes count as today's.
    GetDravonGlobalState().SetCurrentDay(6);
    for (const bool male : {false, true})
    {
        SCOPED_TRACE(male ? "a man" : "a woman");
        DravonItemEntity dweller;
        dweller.AddComponent(new SampleIdentity(male));
        for (const char* name : {"Hungry", "Wounded"})
        {
            DravonItemParameterEntry& entry = dweller.GetParameters()[dweller.GetParameters().Grow(1, true)];
            entry.m_name = NameString(name);
            // Hungry rises from 0 to 2 and Wounded from 0 to 1, which select the "Hungry2" and
            // "Bruised" texts expected below.
            entry.m_level = name[0] == 'H' ? 2 : 1;
            entry.m_previousLevel = 0;
            entry.m_levelChangeDay = 6;
        }
        Dynarray<unichar> out;
        GetDravonDiary().WriteDwellerDayLogText(&dweller, out);
        dweller.RemoveAllComponents();

        const u32 form = male ? kFormMasculine : kFormFeminine;
        // Built from the same English file and not written out here, so rewording a text does not
        // break the test. The order, hunger first, and the single space between the sentences are
        // part of the check.
        std::string expected = InForm(m_english.at("DayLog/Hungry2"), form) + " " +
                               InForm(m_english.at("DayLog/CharacterNameIsBruised"), form);
        // 15 is the length of "^CharacterName^", 13 letters and two carets. The loop ends because
        // "Vera" does not bring the placeholder back.
        for (size_t at = expected.find("^CharacterName^"); at != std::string::npos;
             at = expected.find("^CharacterName^"))
            expected.replace(at, 15, "Vera");
        ASSERT_FALSE(out.IsEmpty());
        // The terminating zero is counted in Size(), so the comparison below takes one character
        // less.
        EXPECT_EQ(out.Last(), 0);
        EXPECT_EQ(std::u16string(out.Data, static_cast<size_t>(out.Size() - 1)),
                  std::u16string(expected.begin(), expected.end()));
    }
}
} // namespace
} // namespace diarysampledaylogtest
