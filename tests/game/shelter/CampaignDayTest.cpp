// The day counter and what follows it (the calendar, the "DayOfWar" text
// value and the HUD's day texts through a real string manager), the day's
// start after a memory hole, the shelter's overall state, the constant item
// modifiers and the layer visibility list.
#include "../ScratchStringManager.h"
#include "app/config/LUAConfigHelper.h"
#include "game/config/DravonMainParams.h"
#include "game/config/DravonShelterItemParameterModifier.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/flow/DravonCurrentDateTime.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "reflection/config/EngineConfig.h"
#include "scene/EntityManager.h"
#include "scene/layers/EntityLayer.h"
#include "scene/layers/EntityLayerSystem.h"
#include "support/LogCapture.h"
#include "text/DefaultReplacementContainer.h"
#include "text/StringReplacementContainer.h"
#include "ui/UIElement.h"
#include "ui/UIProperties.h"

#include "../entities/RecordingComponent.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace campaigndaytest
{
// Each test prepares the global campaign state by hand, calls one of its operations and checks
// what arrived elsewhere: in the calendar, the text replacements, the HUD properties, the scene's
// entities or the layers. SetCurrentDay is the centre of the day tests, since one call updates the
// counter, the calendar and both HUD texts. Tests about dwellers or layers first call StartScene,
// which opens the entity manager, and then fill the scene with Add or with layers of their own.
// Nearly everything touched is a process-wide singleton, so the fixture's TearDown restores or
// clears it.
NameString N(const char* text)
{
    return NameString(text);
}

// Takes the text of the UI property it is bound to.
class DayTextProbe : public UIElement
{
public:
    bool AcceptsTextProperty() const override { return true; }
    // Keeps a narrow copy for plain string comparison: characters from 0x80 up become '?', and a
    // null text counts as empty.
    void OnTextPropertyChanged(const unichar* text) override
    {
        m_text.clear();
        for (const unichar* c = text; c != nullptr && *c != 0; ++c)
            m_text += *c < 0x80 ? static_cast<char>(*c) : '?';
    }
    // The start value tells an element that was never reached from one that was set to an empty
    // text, which the HUD test expects for some languages.
    std::string m_text = "(never set)";
};

// Saves the shared parameters and the engine configuration, and offers a scene to the tests that
// need one. A test that starts no scene runs the campaign state without any, which is a case of
// its own in several tests.
class CampaignDay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const DravonMainParams& params = GetDravonMainParams();
        // The braces follow the field order of SavedParams: begin, end, length.
        m_saved = {params.m_dayBeginHour, params.m_dayEndHour, params.m_dayDurationInSeconds};
        GetDravonGlobalState().Clear();
    }
    void TearDown() override
    {
        // A test may have installed an EngineConfig that lived on its own stack and is gone by
        // now, so the saved pointer goes back before anything else is torn down.
        LUAConfigHelper::GetInstance().SetConfig(m_savedConfig);
        // The scene goes before the entity manager is closed, because its entities hang in the
        // manager's tree.
        DravonScene::DestroyRunning();
        if (m_managerStarted)
            GetEntityManager().Close();
        GetDravonItemConfig().Reset();
        GetDravonDiary().Clear();
        GetDravonGlobalState().Clear();
        DravonMainParams& params = GetDravonMainParams();
        params.m_dayBeginHour = m_saved.begin;
        params.m_dayEndHour = m_saved.end;
        params.m_dayDurationInSeconds = m_saved.length;
    }

    // A running, initialised scene over a fresh entity manager.
    DravonScene& StartScene()
    {
        EXPECT_TRUE(GetEntityManager().Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f),
                                            Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
        // Set even when Init failed, as an EXPECT does not stop the function; TearDown then still
        // closes the manager.
        m_managerStarted = true;
        // The template needs its type before Add creates entities from it.
        m_itemTemplate.SetTypeId(DRAVON_TEMPLATE_ITEMENTITY);
        return DravonScene::StartNew(N("Shelter"));
    }
    // An item entity named `name` in the scene's entity tree; a dweller
    // when `dweller`.
    DravonItemEntity& Add(DravonScene& scene, const char* name, bool dweller)
    {
        auto* entity = new DravonItemEntity();
        entity->InitFromTemplate(&m_itemTemplate, CompoundEntity::kCreationFlagNoParts);
        entity->SetName(name);
        entity->SetGroup(dweller ? DRAVON_GROUP_DWELLER : 0);
        entity->SetParent(GetEntityManager().GetRootEntity());
        // Every entity joins the scene, but only dwellers also join its dweller list, so an entity
        // such as "Home" stays out of the averages and the per-dweller loops.
        scene.AddEntity(entity);
        if (dweller)
            scene.AddDweller(entity);
        return *entity;
    }

    struct SavedParams
    {
        u32 begin = 0;
        u32 end = 0;
        float length = 0.0f;
    } m_saved;
    // Taken while the fixture is constructed, so it holds the configuration from before the test
    // body swaps in its own.
    EngineConfig* m_savedConfig = LUAConfigHelper::GetInstance().GetConfig();
    DravonItemEntityTemplate m_itemTemplate;
    bool m_managerStarted = false;
    DravonGlobalState& campaign = GetDravonGlobalState();
};

TEST_F(CampaignDay, TheDayAdvancesOrIsSetAndTheCalendarStartsADaytimeOfTheConfiguredLength)
{
    GetDravonMainParams().m_dayDurationInSeconds = 600.0f;
    DravonCurrentDateTime& calendar = GetDravonCurrentDateTime();
    struct Step
    {
        i32 argument;
        u32 day;
    };
    campaign.m_currentDay = 5;
    // The steps build on each other. A negative argument advances by one whatever its size: 5
    // becomes 6 with -1, then 7 with -7. Zero and above set the day outright, so 0 is a valid day
    // and not a request to advance.
    for (const Step step : {Step{-1, 6}, Step{-7, 7}, Step{0, 0}, Step{12, 12}})
    {
        // The calendar is put into a wrong state before each step, so the checks pass only if the
        // call itself starts a new daytime.
        calendar.m_day = false;
        calendar.m_progress = 0.75f;
        campaign.SetCurrentDay(step.argument);
        EXPECT_EQ(campaign.GetCurrentDay(), step.day) << step.argument;
        EXPECT_EQ(calendar.m_dayOfWar, step.day);
        EXPECT_TRUE(calendar.m_day);
        EXPECT_EQ(calendar.m_progress, 0.0f);
        EXPECT_EQ(calendar.m_lengthInSeconds, 600.0f);
        const StringReplacementEntry* value = FindReplacement(
            *GetDefaultReplacementContainer().GetEntries(), "DayOfWar", static_cast<u32>(std::strlen("DayOfWar")));
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->NarrowValue, N(std::to_string(step.day).c_str()));
    }
}

TEST_F(CampaignDay, AMemoryHolesStartHourSetsTheProgressOfItsFirstDay)
{
    struct Case
    {
        i32 startHour;
        u32 begin;
        u32 end;
        float progress;
    };
    const Case cases[] = {
        {14, 8, 20, 0.5f},
        {8, 8, 20, 0.0f},
        {-1, 8, 20, 0.0f}, // no custom hour
        {6, 8, 20, 0.0f},  // before the day's begin: from its begin
        {20, 8, 20, 1.0f},
        // A daytime of no length gives no progress rather than a division
        // by zero.
        {14, 8, 8, 0.0f},
    };
    DravonTimelineMemoryHoleDef hole;
    for (const Case& c : cases)
    {
        GetDravonMainParams().m_dayBeginHour = c.begin;
        GetDravonMainParams().m_dayEndHour = c.end;
        hole.m_customStartHour = c.startHour;
        // The campaign keeps a plain pointer to this local definition, so it is set back to null
        // before the test ends.
        campaign.m_currentMemoryHole = &hole;
        campaign.SetCurrentDay(3);
        EXPECT_EQ(GetDravonCurrentDateTime().m_progress, c.progress) << c.startHour << " in " << c.begin << "-" << c.end;
    }
    campaign.m_currentMemoryHole = nullptr;
    // The last case above already left the progress at 0; without this value the check below would
    // pass even if the call did nothing.
    GetDravonCurrentDateTime().m_progress = 0.5f;
    campaign.SetCurrentDay(3);
    EXPECT_EQ(GetDravonCurrentDateTime().m_progress, 0.0f);
}

TEST_F(CampaignDay, TheHudShowsTheDayBesideItsNumberOrInsideOneTextForTheListedLanguages)
{
    ScratchStringManager strings;
    ASSERT_TRUE(strings.IsMounted());
    // The two texts use different tokens: ^DayOfWar^ stands within the ordinary caption, ^Day^
    // within the single text that already includes the number.
    strings.SetEnglish("UI/Day", u"Day ^DayOfWar^ of the war");
    strings.SetEnglish("UI/DayNumber", u"[^Day^] days");
    DayTextProbe number;
    DayTextProbe caption;
    GetUIProperties().Bind(N("GameFlowMessage_DayOfWar"), &number);
    GetUIProperties().Bind(N("GameFlowMessage_Day"), &caption);
    // With this configuration installed, the loop can change the text language between calls
    // without touching the real one.
    EngineConfig config;
    LUAConfigHelper::GetInstance().SetConfig(&config);

    struct Case
    {
        const char* language;
        const char* number;
        const char* caption;
    };
    // For the last four languages the caption carries the number, and the separate number must be
    // emptied. German comes just before Japanese, so the number element still shows "4" and the
    // call has to clear it actively.
    const Case cases[] = {
        {"Default", "4", "Day 4 of the war"}, {"German", "4", "Day 4 of the war"},
        {"Japanese", "", "[4] days"},        {"Korean", "", "[4] days"},
        {"Chinese", "", "[4] days"},         {"Ancient", "", "[4] days"},
    };
    for (const Case& c : cases)
    {
        config.m_textLanguage = N(c.language);
        campaign.SetCurrentDay(4);
        EXPECT_EQ(number.m_text, c.number) << c.language;
        EXPECT_EQ(caption.m_text, c.caption) << c.language;
    }
    // The property texts are shared, and would otherwise keep the last case's caption for later
    // tests.
    GetUIProperties().SetText(N("GameFlowMessage_DayOfWar"), "");
    GetUIProperties().SetText(N("GameFlowMessage_Day"), "");
}

TEST_F(CampaignDay, TheOverallStateIsTheDwellersMeanWoundedPlusSickLevel)
{
    LogCapture log;
    // The 9 is there to be overwritten: without a scene the state must become 0, not keep the last
    // day's value.
    campaign.m_lastDayOverallState = 9.0f;
    campaign.UpdateOverallState();
    EXPECT_EQ(campaign.m_lastDayOverallState, 0.0f);
    EXPECT_EQ(log.Count("SHELTER OVERALL STATE = [0.000000]"), 1);

    DravonScene& scene = StartScene();
    DravonItemEntity& mara = Add(scene, "Mara", true);
    DravonItemEntity& ivo = Add(scene, "Ivo", true);
    // The last argument is the level, and only levels count. Mara has 1 + 0 and Ivo 2 + 1, so the
    // mean is 4 / 2 = 2; the values 10, 3, 20 and 15 play no part.
    mara.SetParameterValue(N("Wounded"), 10.0f, 1);
    mara.SetParameterValue(N("Sick"), 3.0f, 0);
    ivo.SetParameterValue(N("Wounded"), 20.0f, 2);
    ivo.SetParameterValue(N("Sick"), 15.0f, 1);
    campaign.UpdateOverallState();
    EXPECT_EQ(campaign.m_lastDayOverallState, 2.0f);
    EXPECT_EQ(log.Count("SHELTER OVERALL STATE = [2.000000]"), 1);
}

TEST_F(CampaignDay, TheDepressionChangeAndTheHeadquartersMarkAreTakenOverTheScenesPeople)
{
    LogCapture log;
    EXPECT_EQ(campaign.GetAverageDepressionChange(), 0.0f);
    // Set by hand so that the update is seen to clear it when there is no scene.
    campaign.m_headquartersHasNewEntry = true;
    campaign.UpdateHeadquartersNewEntry();
    EXPECT_FALSE(campaign.m_headquartersHasNewEntry);
    EXPECT_EQ(log.Count("Calculating if headquarters has a new entry: false"), 1);

    DravonScene& scene = StartScene();
    // A scene without dwellers also gives 0 and no division by their number.
    EXPECT_EQ(campaign.GetAverageDepressionChange(), 0.0f);
    DravonItemEntity& mara = Add(scene, "Mara", true);
    DravonItemEntity& ivo = Add(scene, "Ivo", true);
    mara.SetParameterValue(N("Depressed"), 1.0f);
    ivo.SetParameterValue(N("Depressed"), 4.0f);
    // Stores the current values as the day's start, against which the change is measured; it has
    // to come between the two rounds of values.
    mara.StoreParametersOnDayBegin();
    ivo.StoreParametersOnDayBegin();
    mara.SetParameterValue(N("Depressed"), 3.5f);
    ivo.SetParameterValue(N("Depressed"), 3.5f);
    // (+2.5 and -0.5) / 2
    EXPECT_EQ(campaign.GetAverageDepressionChange(), 1.0f);
    campaign.UpdateHeadquartersNewEntry();
    // The count covers the whole test: one line from the update without a scene and one from this
    // update, where a mean change of +1 still gives false.
    EXPECT_EQ(log.Count("Calculating if headquarters has a new entry: false"), 2);
}

TEST_F(CampaignDay, TheActiveLocationSequenceIsTheFirstCopiedSequenceDueInTheScenesLocation)
{
    DynarraySafe<DravonLevelSequencesDef> sequences;
    for (const char* location : {"Harbour", "Shelter", "Shelter"})
    {
        // Grow returns the index of the new element. The size is already raised when the name is
        // built, so the sequences are called Intro1, Intro2 and Intro3.
        DravonLevelSequencesDef& sequence = sequences[sequences.Grow(1, true)];
        sequence.m_locationName = N(location);
        sequence.m_sequence = N((std::string("Intro") + std::to_string(sequences.Size())).c_str());
        sequence.m_fromDay = 1;
        sequence.m_reqEventGroupId = N("Story");
        sequence.m_reqEventId = N("Arrived");
        sequence.m_skipDayIntro = true;
    }
    campaign.AppendLevelSequences(sequences);
    campaign.AppendLevelSequences(sequences);
    // Freeing the source before the checks shows that the campaign holds copies. The second append
    // added to the list and did not replace it, so index 4 is Intro2 again.
    sequences.Free();
    ASSERT_EQ(campaign.m_levelSequences.Size(), 6);
    EXPECT_TRUE(campaign.m_levelSequences[5].m_skipDayIntro);
    EXPECT_EQ(campaign.m_levelSequences[4].m_sequence, N("Intro2"));

    StartScene();
    // The location matches, but the required event is not in the diary yet, so no sequence is due.
    EXPECT_EQ(campaign.FindActiveLevelSequence(), nullptr);
    GetDravonDiary().LogQuestEvent(N("Story"), N("Arrived"), true, 0);
    // Index 0 belongs to Harbour while the scene is Shelter, so the first match is index 1.
    EXPECT_EQ(campaign.FindActiveLevelSequence(), &campaign.m_levelSequences[1]);
    campaign.m_levelSequences[1].MarkUsed();
    campaign.SetCurrentDay(-1);
    // The used sequence is passed over and the next one for the same location and event takes its
    // turn, ahead of the copies at 4 and 5.
    EXPECT_EQ(campaign.FindActiveLevelSequence(), &campaign.m_levelSequences[2]);
}

TEST_F(CampaignDay, ConstantModifiersActOnEveryDwellerAndTheHomeAndAreTakenBackExactly)
{
    DynarraySafe<DravonItemElementConfig>& items = GetDravonItemConfig().m_entries;
    auto modifier = [](const char* parameter, u32 type, float value)
    {
        DravonShelterItemParameterModifier m;
        m.m_parameterName = N(parameter);
        m.m_parameterType = type;
        m.m_value = value;
        return m;
    };
    // The reference points into the array, and growing the array may move its elements. The stove
    // is therefore filled completely before the radio is added.
    DravonItemElementConfig& stove = items[items.Grow(1, true)];
    stove.m_name = N("Stove");
    stove.m_paramModifiers.Add(modifier("Heat", DravonShelterItemParameterModifier::kTypeConstant, 0.1f));
    // A modifier of the worked type must be ignored here; its 50 is large enough to show at once
    // in the Heat checks if it were applied.
    stove.m_paramModifiers.Add(modifier("Heat", DravonShelterItemParameterModifier::kTypeWorked, 50.0f));
    stove.m_paramModifiers.Add(modifier("Morale", DravonShelterItemParameterModifier::kTypeConstant, 0.7f));
    DravonItemElementConfig& radio = items[items.Grow(1, true)];
    radio.m_name = N("Radio");
    radio.m_paramModifiers.Add(modifier("Morale", DravonShelterItemParameterModifier::kTypeConstant, -0.3f));

    DravonScene& scene = StartScene();
    DravonItemEntity& mara = Add(scene, "Mara", true);
    DravonItemEntity& ivo = Add(scene, "Ivo", true);
    DravonItemEntity& home = Add(scene, "Home", false);
    std::vector<std::string> events;
    std::vector<const void*> payloads;
    auto* listener = new RecordingComponent(events, "home", {DRAVON_EVENT_REWRITESHELTERPARAMS});
    // Records only the payload, which is the dweller the shelter parameters are rewritten for.
    listener->m_onEvent = [&](DravonComponentHost&, i32, void* payload) { payloads.push_back(payload); };
    home.AddComponent(listener);
    for (DravonItemEntity* entity : {&mara, &ivo, &home})
    {
        entity->SetParameterValue(N("Heat"), 3.3f);
        entity->SetParameterValue(N("Morale"), 0.9f);
    }

    // Added: every dweller and the home at once; the home then rewrites the
    // shelter parameters once per dweller for each constant modifier.
    campaign.AddConstantGlobalItemModifier(N("Stove"));
    for (DravonItemEntity* entity : {&mara, &ivo, &home})
    {
        // Exact float comparison works because the expected value is formed by the same single
        // addition.
        EXPECT_EQ(entity->GetParameterValue(N("Heat")), 3.3f + 0.1f);
        EXPECT_EQ(entity->GetParameterValue(N("Morale")), 0.9f + 0.7f);
    }
    // Two constant modifiers times two dwellers make four events, in modifier order and then
    // dweller order. The worked modifier between them sends none.
    EXPECT_EQ(payloads, (std::vector<const void*>{&mara, &ivo, &mara, &ivo}));
    // Unknown names are kept without effect.
    campaign.AddConstantGlobalItemModifier(N("Unbuilt"));
    campaign.AddConstantGlobalItemModifier(N("Radio"));
    EXPECT_EQ(campaign.m_constantGlobalItemModifiers.Size(), 3);

    // Taken back on one character: exactly what applying adds, in order.
    const float heat = mara.GetParameterValue(N("Heat"));
    const float morale = mara.GetParameterValue(N("Morale"));
    campaign.ApplyConstantModifiers(&mara, true);
    EXPECT_EQ(mara.GetParameterValue(N("Heat")), heat - 0.1f);
    // The flag true takes the modifiers back: the Stove's 0.7 is subtracted first, then the
    // Radio's -0.3. The expression repeats that order because float sums depend on it.
    EXPECT_EQ(mara.GetParameterValue(N("Morale")), morale - 0.7f - -0.3f);
    campaign.ApplyConstantModifiers(&mara, false);
    // Taking back and adding again need not restore the exact bits, so the expectation spells out
    // both steps instead of using `heat`.
    EXPECT_EQ(mara.GetParameterValue(N("Heat")), heat - 0.1f + 0.1f);
    EXPECT_EQ(mara.GetParameterValue(N("Morale")), morale - 0.7f - -0.3f + 0.7f + -0.3f);
    // Ivo still has both modifiers, so the calls for Mara touched nobody else.
    EXPECT_EQ(ivo.GetParameterValue(N("Morale")), 0.9f + 0.7f - 0.3f);
    // A null character must be accepted without effect.
    campaign.ApplyConstantModifiers(nullptr, false);
}

TEST_F(CampaignDay, LayerEntriesApplyInOrderSoTheLaterOneForALayerWins)
{
    // The layer system belongs to the entity manager, which is only open once the scene has been
    // started.
    StartScene();
    EntityLayerSystem* layers = GetEntityManager().GetLayerSystem();
    ASSERT_NE(layers, nullptr);
    auto* group = new EntityLayerGroup();
    group->SetName("Ruins");
    layers->GetRoot().AddChild(group);
    auto* inGroup = new EntityLayer();
    inGroup->SetName("Rubble");
    group->AddLayer(inGroup);
    auto* byName = new EntityLayer();
    // This layer lies outside the group, and its name merely contains "Ruins". An entry thus
    // reaches the layers of a group of that name as well as layers whose own name includes it.
    byName->SetName("OldRuinsEast");
    layers->GetRoot().AddLayer(byName);
    auto* other = new EntityLayer();
    other->SetName("Garden");
    layers->GetRoot().AddLayer(other);

    campaign.AddLayerVisibility(N("Ruins"), true);
    campaign.AddLayerVisibility(N("Ruins"), false);
    campaign.AddLayerVisibility(N("Garden"), true);
    // An unnamed entry is passed over (it would match every layer's name).
    campaign.AddLayerVisibility(NameString(), false);
    // Each layer starts opposite to its expected result, so every check below needs a real change.
    inGroup->SetVisibleInGame(true);
    byName->SetVisibleInGame(true);
    other->SetVisibleInGame(false);
    campaign.ApplyLayerVisibility(false);
    EXPECT_FALSE(inGroup->IsVisibleInGame());
    EXPECT_FALSE(byName->IsVisibleInGame());
    EXPECT_TRUE(other->IsVisibleInGame());
    // The unnamed entry is stored like the others and only skipped when the list is applied.
    EXPECT_EQ(campaign.m_layerVisibilityData.Size(), 4);

    // Shown again by a later entry; also with the layers' ambient sounds.
    campaign.AddLayerVisibility(N("Ruins"), true);
    // The whole list runs again from its start: Ruins is shown, hidden and shown, so the newest
    // entry decides.
    campaign.ApplyLayerVisibility(true);
    EXPECT_TRUE(inGroup->IsVisibleInGame());
    EXPECT_TRUE(byName->IsVisibleInGame());
    EXPECT_TRUE(other->IsVisibleInGame());
}
} // namespace campaigndaytest
