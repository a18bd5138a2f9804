// Thirty days of a four-dweller shelter, headless and seeded: every morning
// goes through the real flow controller's before-day state and day begin
// (the daily trauma choice, the dwellers' day begin with their diary
// batches, morale and biography schedules), then the day is entered and
// left at once for the next night. Each night the war's news weighs on the
// dwellers through a diary entry of the fixture's own group "War"; what
// the trauma effects write moves the others' depression too.
//
// The fixture: three adults and a kid with psyches of their own, trauma
// effects in two passes with exact, fallback and morale-table rows, and
// biography schedules of three, two and one tiers (the kid has none). Every
// diary entry except the nightly news, in order, with its day, kind and
// who it is about, must match ShelterMonthRunDiary.txt beside this file
// line by line.
//
// To rewrite the expected diary after a deliberate change of the rules, run
//   VX_UPDATE_GOLDENS=1 build/tests/game/test_game --gtest_filter='ShelterMonthRun.*'
// and read every changed line against the rules before committing it.
#include "FlowTestSupport.h"
#include "app/game/Game.h"
#include "core/random/RandomLCG.h"
#include "core/random/RandomMWC.h"
#include "game/ScratchStringManager.h"
#include "game/characters/DravonBioLogRecords.h"
#include "game/characters/DravonEmotionalComponentConfig.h"
#include "game/characters/DravonEmotionalEventData.h"
#include "game/characters/DravonEmotionalInfluenceConfig.h"
#include "game/characters/DravonPersonalityComponentConfig.h"
#include "game/characters/DravonTraumaEffectData.h"
#include "game/config/DravonMainParams.h"
#include "game/config/DravonTriggerConfig.h"
#include "game/content/DravonScenariosConfig.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonCurrentDateTime.h"
#include "game/flow/DravonFlowStateId.h"
#include "game/flow/DravonGameFlowController.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/RecordingParameterComponent.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScavengeReturnSystem.h"
#include "game/shelter/DravonShelterAttackSystem.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "game/story/entries/DravonDiaryEntry.h"
#include "game/story/entries/DravonDiaryTraumaEntries.h"
#include "game/ui/DravonUIScreenInGame.h"
#include "scene/EntityManager.h"
#include "sequences/SequenceSystem.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace sheltermonthrun
{
constexpr const char* kExpectedDiary = "tests/game/flow/ShelterMonthRunDiary.txt";
constexpr u32 kRunDays = 30;
// The war ends the morning after the last day played.
constexpr u32 kWarDays = 31;
constexpr const char* kNewsGroup = "War";
// Binary fractions: the flow's timers add up exactly.
constexpr float kRunStep = 0.125f;
constexpr float kMorningLimit = 60.0f;
constexpr u32 kLcgSeed = 141u;
constexpr u32 kMwcZ = 362436069u;
constexpr u32 kMwcW = 521288629u;

// The "Game" state with its day flow and an in-game screen.
using RunGameState = flowtest::GameStateWithFlowAndScreen;

struct RunDwellerSpec
{
    const char* name;
    u8 guidByte;
    bool male;
    bool kid;
    const char* psyche;
    const char* psycheModifier;
    float traumaThreshold;
    float depressed;
    i32 nightJob;
    const char* bioLogId;
};

// Marek breaks easily and turns "Shaken" once traumatised; Ilse holds
// longest; Tomas guards at night; Pia is the kid.
constexpr RunDwellerSpec kDwellers[] = {
    {"Marek", 1, true, false, "Fragile", "Shaken", 30.0f, 25.0f, 1, "Bio_Marek"},
    {"Ilse", 2, false, false, "Steady", "", 100.0f, 10.0f, 0, "Bio_Ilse"},
    {"Tomas", 3, true, false, "Fragile", "", 100.0f, 20.0f, 2, "Bio_Tomas"},
    {"Pia", 4, false, true, "Kid", "", 100.0f, 15.0f, 1, "Bio_Pia"},
};

class ShelterMonthRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_savedLcg = ReadRandomLCGSeed();
        ReadRandomMWCSeed(m_savedMwcZ, m_savedMwcW);
        SeedRandomLCG(kLcgSeed);
        SeedRandomMWC(kMwcZ, kMwcW);

        ASSERT_TRUE(GetEntityManager().Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f),
                                            Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
        m_delegate.AppendGameState(m_parking);
        m_delegate.AppendGameState(m_ending);
        m_delegate.AppendGameState(m_game);
        m_delegate.SetCurrentState(m_parking);
        m_delegate.SetCurrentState(m_game);
        m_controller = std::make_unique<DravonGameFlowController>(m_delegate);
        m_game->controller = m_controller.get();
        ResetWorld();
        GetDravonGlobalState().m_currentDay = 0;
        GetDravonGlobalState().GetGameSetup().GetTimeline().m_warDurationInDays = kWarDays;
        FillInfluenceConfig();

        // The dwellers' names have their English texts.
        ASSERT_TRUE(m_strings.IsMounted());
        for (const RunDwellerSpec& spec : kDwellers)
        {
            const std::string key =
                std::string(GetDravonMainParams().m_characterLocalizedNamesDirectory.c_str()) + "/" + spec.name;
            const std::u16string text(spec.name, spec.name + std::char_traits<char>::length(spec.name));
            m_strings.SetEnglish(key.c_str(), text.c_str());
        }
        DravonScene& scene = DravonScene::StartNew();
        for (const RunDwellerSpec& spec : kDwellers)
            AddDweller(scene, spec);
    }
    void TearDown() override
    {
        m_game->controller = nullptr;
        m_controller.reset();
        DravonScene::DestroyRunning();
        GetEntityManager().Close();
        m_personalities.clear();
        m_emotions.clear();
        GetDravonEmotionalInfluenceConfig().Reset();
        ResetWorld();
        SeedRandomLCG(m_savedLcg);
        SeedRandomMWC(m_savedMwcZ, m_savedMwcW);
    }
    static void ResetWorld()
    {
        DravonGlobalState& campaign = GetDravonGlobalState();
        campaign.m_currentDay = 1;
        campaign.m_currentMemoryHole = nullptr;
        campaign.m_justShelterChanged = false;
        campaign.m_levelSequences.Clear();
        campaign.GetGameSetup().Clear();
        GetDravonScenariosConfig().Reset();
        GetDravonTriggerConfig().Reset();
        GetDravonWorkingTriggerTimeline().Clear();
        GetDravonScavengeReturnSystem().Clear();
        // A run prepared before leaves its raid rules behind; this month has
        // no raids.
        GetDravonShelterAttackSystem().Clear();
        GetDravonDiary().Clear();
        GetDravonCurrentDateTime() = DravonCurrentDateTime();
        DravonUIScreenInGame::ResetDayNumberStep();
        GetGame().GetGameTimer().Reset();
        GetGame().GetGameplayTimer().Reset();
        SequenceSystem::GetInstance().Clear();
        ClearGameSystemCalls();
    }

    // A psyche row of an effect: from `from` depression on, up to `max`.
    static DravonTraumaEffectPsycheData Row(const char* psyche, const char* modifier, u32 from, float max)
    {
        DravonTraumaEffectPsycheData row;
        row.m_psycheTag = NameString(psyche);
        row.m_psycheTagModifier = NameString(modifier);
        row.m_minDepressionToHappen = from;
        row.m_minDepressionProbability = 0.0f;
        row.m_maxDepressionProbability = max;
        return row;
    }
    static DravonTraumaEffectData& AddEffect(u32 id, u32 pass)
    {
        auto* effect = new DravonTraumaEffectData(id);
        effect->m_processingPass = pass;
        GetDravonEmotionalInfluenceConfig().m_traumaEffects.Add(effect);
        return *effect;
    }
    // An emotional event; `byPsyche` rows weigh on its owner and on the
    // others alike.
    static void AddEvent(const char* group, const char* eventId, float owner, float others,
                         std::initializer_list<std::pair<const char*, float>> byPsyche = {})
    {
        auto* data = new DravonEmotionalEventData;
        data->m_groupId = NameString(group);
        data->m_eventId = NameString(eventId);
        data->m_defaultOwnerDepressionModifier = owner;
        data->m_defaultOthersDepressionModifier = others;
        for (const auto& [psyche, value] : byPsyche)
        {
            DravonPsycheValue row;
            row.m_psycheTag = NameString(psyche);
            row.m_depressionModifier = value;
            data->m_ownerDepressionModifier.Add(row);
            data->m_othersDepressionModifier.Add(row);
        }
        GetDravonEmotionalInfluenceConfig().m_eventsData.Add(data);
    }
    static void AddBioLog(const char* dwellerId, int tiers)
    {
        DravonBioLogSettingsEntry entry;
        entry.m_dwellerId = NameString(dwellerId);
        for (int i = 0; i < tiers; ++i)
            entry.m_dwellerHistory.Add(DravonBioLogDwellerHistory());
        GetDravonEmotionalInfluenceConfig().m_bioLogSettings.Add(entry);
    }

    // The fixture's emotion configuration.
    static void FillInfluenceConfig()
    {
        DravonEmotionalInfluenceConfig& influence = GetDravonEmotionalInfluenceConfig();
        influence.Reset();
        // A change of 4 or more is strong: it adds to the trauma.
        for (const float level : {4.0f, 8.0f, 15.0f})
            influence.m_impactLevelMaxDepressionValues.Add(level);

        // Pass 0: the mild effects. Affray and Cry for the adults by psyche
        // (Marek's "Shaken" variant has rows of its own), Nightmares and Cry
        // for the kid.
        DravonTraumaEffectData& affray = AddEffect(2, 0);
        affray.m_effectPsycheProbabilites.Add(Row("Fragile", "", 40, 2.5f));
        affray.m_effectPsycheProbabilites.Add(Row("Fragile", "Shaken", 30, 3.0f));
        affray.m_effectPsycheProbabilites.Add(Row("Steady", "", 55, 2.0f));
        DravonTraumaEffectData& cry = AddEffect(3, 0);
        cry.m_effectPsycheProbabilites.Add(Row("Fragile", "", 35, 2.0f));
        cry.m_effectPsycheProbabilites.Add(Row("Steady", "", 50, 1.5f));
        cry.m_effectPsycheProbabilites.Add(Row("Kid", "", 30, 2.0f));
        // Marek once "Shaken" has no Cry row of his own: the fallback
        // "Fragile" row lets the morale table speak, a fixed 12 percent of
        // mornings while he is Depressed.
        DravonMoraleTraumaProbability depressedCry;
        depressedCry.m_morale = 3;
        depressedCry.m_probability = 12.0f;
        cry.m_effectMoraleProbabilities.Add(depressedCry);
        DravonTraumaEffectData& nightmares = AddEffect(14, 0);
        nightmares.m_effectPsycheProbabilites.Add(Row("Kid", "", 25, 3.0f));
        // A kid's leaving with its companion is never drawn here (no rows);
        // the group breakdown may bring it about, and both entries find
        // their definitions.
        GetDravonEmotionalInfluenceConfig().m_traumaEffects.Add(new DravonTraumaEffectChildLeftData);
        AddEffect(13, 0);

        // Pass 1, only on a morning pass 0 spared: leaving and suicide.
        DravonTraumaEffectData& left = AddEffect(4, 1);
        left.m_effectPsycheProbabilites.Add(Row("Fragile", "", 60, 2.0f));
        left.m_effectPsycheProbabilites.Add(Row("Steady", "", 70, 2.0f));
        DravonTraumaEffectData& suicide = AddEffect(1, 1);
        suicide.m_effectPsycheProbabilites.Add(Row("Fragile", "Shaken", 65, 3.0f));

        // The night's news and what the trauma entries do to the others.
        // The diary files a quest event under the focused dweller.
        AddEvent(kNewsGroup, "Shelling", 3.0f, 3.0f, {{"Fragile", 4.0f}, {"Steady", 2.0f}, {"Kid", 3.0f}});
        AddEvent(kNewsGroup, "Ceasefire", -6.0f, -6.0f);
        AddEvent("Trauma", "Affray", 2.0f, 3.0f);
        AddEvent("Trauma", "Cry", -3.0f, 2.0f);
        AddEvent("Trauma", "Nightmares", 1.0f, 1.5f);
        AddEvent("Trauma", "LeftShelter", 0.0f, 10.0f);
        AddEvent("Trauma", "Suicide", 0.0f, 20.0f);

        // Biographies: three tiers for Marek, two for Ilse, one for Tomas;
        // none for Pia.
        AddBioLog("Bio_Marek", 3);
        AddBioLog("Bio_Ilse", 2);
        AddBioLog("Bio_Tomas", 1);
    }

    // A dweller of the running scene, owned by the entity manager: its
    // parameters, its personality (name, sex, biography id) and its
    // emotions, each from a configuration the test keeps.
    void AddDweller(DravonScene& scene, const RunDwellerSpec& spec)
    {
        auto personality = std::make_unique<DravonPersonalityComponentConfig>();
        personality->m_name = NameString(spec.name);
        personality->m_sex = spec.male ? DravonPersonalityComponentConfig::kMale
                                       : DravonPersonalityComponentConfig::kFemale;
        personality->m_bioLogID = NameString(spec.bioLogId);
        auto emotions = std::make_unique<DravonEmotionalComponentConfig>();
        emotions->m_psycheTag = NameString(spec.psyche);
        emotions->m_psycheTagModifier = NameString(spec.psycheModifier);
        emotions->m_traumaThreshold = spec.traumaThreshold;

        auto* dweller = new DravonItemEntity();
        dweller->SetName(spec.name);
        SimpleGUID guid;
        guid.m_bytes[0] = spec.guidByte;
        dweller->SetGUID(guid);
        dweller->SetParent(GetEntityManager().GetRootEntity());
        if (spec.kid)
            dweller->AddTag(NameString("Kid"));
        auto* parameters = new RecordingParameterComponent;
        parameters->m_maxLevel = 5;
        parameters->m_nightJob = spec.nightJob;
        dweller->AddComponent(parameters);
        dweller->AddComponent(personality->CreateComponent(0));
        dweller->AddComponent(emotions->CreateComponent(0));
        dweller->SetParameterValue(NameString("Depressed"), spec.depressed);
        dweller->GetParameters()[dweller->FindParameterIndex(NameString("Morale"), true)].m_level = 0;
        scene.AddDweller(dweller);
        scene.AddItemEntity(dweller);
        dweller->SendGameEvent(DRAVON_EVENT_ONFIRSTINIT, nullptr, false);
        m_personalities.push_back(std::move(personality));
        m_emotions.push_back(std::move(emotions));
    }

    void Frame()
    {
        GetGame().GetGameTimer().Tick(kRunStep);
        GetGame().GetGameplayTimer().Tick(kRunStep);
        m_controller->Update();
    }
    // The before-day state and the day begin, frame by frame, until the
    // day is entered.
    bool RunMorning()
    {
        m_controller->ChangeState(DRAVONFLOWSTATE_INTROMOCKUP);
        for (float now = 0.0f; now < kMorningLimit; now += kRunStep)
        {
            if (m_controller->GetCurrentStateId() == DRAVONFLOWSTATE_DAY)
                return true;
            Frame();
        }
        return m_controller->GetCurrentStateId() == DRAVONFLOWSTATE_DAY;
    }
    // The night's news: shelling, every sixth night a ceasefire instead.
    static void NightNews(u32 day)
    {
        GetDravonCurrentDateTime().m_time = DravonTime(23, 0);
        GetDravonDiary().LogQuestEvent(NameString(kNewsGroup), NameString(day % 6 == 5 ? "Ceasefire" : "Shelling"),
                                       true, 0);
    }

    // One line per diary entry other than the nightly news.
    static std::vector<std::string> DiaryLines()
    {
        std::vector<std::string> lines;
        for (const DravonDiaryEntry* entry : GetDravonDiary().GetEntries())
        {
            const char* group = entry->GetEventGroup();
            if (group != nullptr && std::string(group) == kNewsGroup)
                continue;
            const char* id = entry->GetEventID();
            char head[64];
            std::snprintf(head, sizeof(head), "day %2u %02u:%02u ", entry->m_day, entry->m_time.m_hours,
                          entry->m_time.m_minutes);
            std::string line = std::string(head) + entry->m_dwellerName.c_str() + ": " + entry->GetClassName() +
                               " " + (group != nullptr ? group : "") + "/" + (id != nullptr ? id : "default");
            if (const auto* trauma = dynamic_cast<const DravonDiaryEntryTraumaEffect*>(entry))
            {
                line += " effect " + std::to_string(trauma->m_traumaEffectId);
                if (!trauma->m_otherDwellerName.IsEmpty())
                    line += std::string(" with ") + trauma->m_otherDwellerName.c_str();
            }
            if (const auto* left = dynamic_cast<const DravonDiaryEntryTraumaDwellerLeftShelter*>(entry))
            {
                for (const DravonSimpleItemListEntry& item : left->m_items)
                    line += std::string(" ") + item.m_name.c_str() + "x" + std::to_string(item.m_count);
            }
            line += " flags " + std::to_string(entry->m_flags);
            lines.push_back(line);
        }
        return lines;
    }
    // Each living dweller's depression and morale after the day's morning.
    static std::string SceneLine(u32 day)
    {
        char head[32];
        std::snprintf(head, sizeof(head), "day %2u morning:", day);
        std::string line = head;
        const DravonScene* scene = GetRunningDravonScene();
        for (i32 i = 0; scene != nullptr && i < scene->GetDwellerCount(); ++i)
        {
            const auto* dweller = dynamic_cast<const DravonItemEntity*>(scene->GetDweller(i));
            if (dweller == nullptr)
                continue;
            char text[96];
            std::snprintf(text, sizeof(text), " %s %.1f/%d", dweller->GetName().c_str(),
                          static_cast<double>(dweller->GetParameterValue(NameString("Depressed"))),
                          dweller->GetParameterLevelOfName(NameString("Morale")));
            line += text;
        }
        return line;
    }

    // `lines` against the expected diary, line by line; with
    // VX_UPDATE_GOLDENS=1 they are written there instead and the test
    // skipped.
    static void ExpectDiaryMatches(const std::vector<std::string>& lines)
    {
        std::string whole;
        for (const std::string& line : lines)
            whole += line + "\n";
        const std::string path = testsupport::SourcePath(kExpectedDiary);
        const char* update = std::getenv("VX_UPDATE_GOLDENS");
        if (update != nullptr && std::string(update) == "1")
        {
            std::ofstream(path, std::ios::binary) << whole;
            GTEST_SKIP() << "wrote " << path;
        }
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in.good()) << "no expected diary at " << path << " (VX_UPDATE_GOLDENS=1 writes it)";
        std::vector<std::string> expected;
        for (std::string line; std::getline(in, line);)
            expected.push_back(line);
        for (size_t i = 0; i < expected.size() || i < lines.size(); ++i)
        {
            const std::string want = i < expected.size() ? expected[i] : "(end of diary)";
            const std::string got = i < lines.size() ? lines[i] : "(end of diary)";
            ASSERT_EQ(got, want) << "first difference at line " << i + 1 << " of " << kExpectedDiary
                                 << "\nwhole diary:\n"
                                 << whole;
        }
    }

    ScratchStringManager m_strings;
    delegatetest::TestDelegate m_delegate;
    flowtest::ParkedState* m_parking = new flowtest::ParkedState("MonthRunParking");
    flowtest::ParkedState* m_ending = new flowtest::ParkedState("Ending");
    RunGameState* m_game = new RunGameState();
    std::unique_ptr<DravonGameFlowController> m_controller;
    std::vector<std::unique_ptr<DravonPersonalityComponentConfig>> m_personalities;
    std::vector<std::unique_ptr<DravonEmotionalComponentConfig>> m_emotions;
    u32 m_savedLcg = 0;
    u32 m_savedMwcZ = 0;
    u32 m_savedMwcW = 0;
};

TEST_F(ShelterMonthRun, ThirtySeededDaysWriteTheExpectedTraumaMoraleAndBiographyEntries)
{
    LogCapture log;
    std::vector<std::string> mornings;
    for (u32 night = 0; night < kRunDays; ++night)
    {
        if (night > 0)
            NightNews(night);
        ASSERT_TRUE(RunMorning()) << "morning " << night + 1 << " stuck in "
                                  << GetFlowStateName(m_controller->GetCurrentStateId()) << "\n"
                                  << log.All();
        ASSERT_EQ(GetDravonGlobalState().GetCurrentDay(), night + 1);
        mornings.push_back(SceneLine(night + 1));
    }

    std::vector<std::string> lines = DiaryLines();
    lines.push_back("");
    lines.insert(lines.end(), mornings.begin(), mornings.end());
    EXPECT_FALSE(log.Contains("NO LOCALIZED NAME")) << "every dweller's name has its text";
    ExpectDiaryMatches(lines);
}
} // namespace sheltermonthrun
