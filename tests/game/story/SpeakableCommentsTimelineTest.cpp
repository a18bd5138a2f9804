// The comments configuration's records and file, the run's timeline copy
// (activation, its fallbacks, the campaign state's save and a new run), the
// item packages with seeded draws, and the delegate's script rows that lead
// to the comments.
#include "SpeakableCommentsFixture.h"
#include "bindings/packages/LuaPackageOpeners.h"
#include "core/random/RandomMWC.h"
#include "game/config/ScratchCommonMount.h"
#include "game/content/DravonGameSetup.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/flow/FlowTestSupport.h"
#include "game/flow/ScriptGlobal.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"
#include "reflection/SerializationMode.h"
#include "scene/CompoundEntity.h"
#include "script/LuaWrapper.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace speakablecommentstimelinetest
{
using commentstest::ItemComment;
using commentstest::SpeakableComments;
using storytest::N;
using Said = std::vector<std::string>;

// An item template under a name of the test's choosing.
class CommentItemTemplate : public DravonItemEntityTemplate
{
public:
    using Resource::SetResourceName;
};

// ---- Records ----

// The class version (0: none), the record's base ("root": none, the files
// hold one level), then "name" for a key of the first version, "name@2" for
// one added in version 2, "name!" for one with the run-time mark flag.
std::string ClassKeys(const RTTIClass* record)
{
    // The result is one line that can be compared whole, such as "v2 base root | Comments |
    // Timelines@2". It holds the version, the base and then the properties in the order they were
    // registered, so a moved key shows up like a renamed one.
    std::string keys = "v" + std::to_string(record->GetVersion()) + " base ";
    keys += record->GetBaseClass() != nullptr ? record->GetBaseClass()->GetClassName() : "root";
    for (const RTTIProperty* property : record->GetProperties())
    {
        keys += std::string(" | ") + property->GetName();
        // Versions below 2 get no suffix, so a record without a class version lists plain names.
        if (property->GetSinceVersion() >= 2)
            keys += "@" + std::to_string(property->GetSinceVersion());
        if ((property->GetFlags() & 0x2) != 0)
            keys += "!";
    }
    return keys;
}

TEST(SpeakableCommentRecords, EveryKindNamesItsKeysInOrderWithTheirVersions)
{
    struct Case
    {
        const RTTIClass* record;
        const char* keys;
    };
    // The strings are the keys exactly as the records name them and must match to the letter. The
    // use comment's text key, for one, reads "Text on item find", just as on the find comment.
    const Case cases[] = {
        {DravonSpeakableCommentsConfig::GetStaticRTTIClass(), "v2 base root | Comments | Timelines@2"},
        {DravonSpeakableCommentEntryBase::GetStaticRTTIClass(),
         "v2 base root | Text container | EventGroupName | EventName | Tag Owner@2"},
        {DravonTimeDependantSpeakableCommentEntry::GetStaticRTTIClass(),
         "v0 base root | Valid from | Valid to | Text container | EventGroupName | EventName"},
        {DravonStateDependantSpeakableCommentEntry::GetStaticRTTIClass(),
         "v0 base root | Text container | EventName"},
        {DravonStoryItemCommentEntry::GetStaticRTTIClass(),
         "v2 base root | StoryItemName | Event group on comment (Optional)@2 | "
         "Event on comment (Optional)@2 | Tag Owner@2 | Text"},
        {DravonOnItemFindCommentEntry::GetStaticRTTIClass(),
         "v2 base root | ItemName | Event group on item find (Optional) | "
         "Event on item find (Optional) | Tag Owner@2 | Text on item find | Active!"},
        {DravonOnItemUseCommentEntry::GetStaticRTTIClass(),
         "v2 base root | ItemName | Event group on item use (Optional)@2 | "
         "Event on item use (Optional)@2 | Tag Owner@2 | Text on item find | Active!"},
        {DravonOnEventCommentEntry::GetStaticRTTIClass(),
         "v2 base root | EventName | Event group on comment (Optional)@2 | "
         "Event on comment (Optional)@2 | Tag Owner@2 | DwellerName | Text"},
        {DravonOnTriggerCommentEntry::GetStaticRTTIClass(),
         "v2 base root | TriggerName | DwellerName | Event group on comment (Optional)@2 | "
         "Event on comment (Optional)@2 | Tag Owner@2 | Text | Tag on item find (Optional) | Active!"},
        {DravonSpeakableCommentPackageEntry::GetStaticRTTIClass(),
         "v0 base root | Time comments | State comments | General comments | Package Id"},
        {DravonCommentTimeline::GetStaticRTTIClass(),
         "v2 base root | Timeline | StoryItemComments | OnItemFindComments | OnItemUseComments | "
         "OnPeepActionComments@2 | OnEventComments | OnTriggerComments"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassKeys(c.record), c.keys) << c.record->GetClassName();
}

TEST(SpeakableCommentRecords, EveryKindStartsWithTheDefaultEventIdAndActive)
{
    EXPECT_EQ(DravonSpeakableCommentEntryBase().m_eventName, N("default"));
    EXPECT_EQ(DravonOnEventCommentEntry().m_eventName, N("default"));
    EXPECT_TRUE(DravonOnEventCommentEntry().m_diaryEventGroup.IsEmpty());
    EXPECT_TRUE(DravonOnItemFindCommentEntry().m_active);
    EXPECT_TRUE(DravonOnItemUseCommentEntry().m_active);
    EXPECT_TRUE(DravonOnTriggerCommentEntry().m_active);
    // An end of 0 means that a time comment with no range set is not open-ended. The package test
    // below shows that it is offered on day 0 alone.
    EXPECT_EQ(DravonTimeDependantSpeakableCommentEntry().m_validTo, 0);
}

DravonCommentTimeline FilledTimeline(const char* name)
{
    // Each of the six lists gets exactly one entry, so the tests can address it as index 0 and can
    // tell a replaced list from one that was added to.
    DravonCommentTimeline timeline;
    timeline.m_timeline = N(name);
    DravonStoryItemCommentEntry story;
    story.m_storyItemName = N("Letter");
    // The letter's comment needs this tag on the dweller, so a test that wants it to become
    // pending has to tag the speaker first.
    story.m_tagOwner = N("Writer");
    story.m_eventGroupName = N("Story");
    timeline.m_storyItemComments.Add(story);
    DravonOnItemFindCommentEntry found;
    found.m_itemName = N("Rope");
    found.m_ownerTag = N("Climber");
    timeline.m_onItemFindComments.Add(found);
    DravonOnItemUseCommentEntry used = ItemComment("Stove", "Comments/Stove", "Story", "Warm", "Cook");
    // The use comment is configured as spent while the peep comment below stays active. The
    // activation tests rely on this pair to tell configured flags from flags changed during a run.
    used.m_active = false;
    timeline.m_onItemUseComments.Add(used);
    timeline.m_onPeepActionComments.Add(ItemComment("House", "Comments/House"));
    DravonOnEventCommentEntry onEvent;
    onEvent.m_diaryEventGroup = N("Radio");
    onEvent.m_dwellerName = N("Marta");
    timeline.m_onEventComments.Add(onEvent);
    DravonOnTriggerCommentEntry trigger;
    trigger.m_triggerName = N("Cellar");
    trigger.m_tagToAdd = N("SawCellar");
    timeline.m_onTriggerComments.Add(trigger);
    return timeline;
}

TEST(SpeakableCommentRecords, AConfigurationFileReadsBackEveryKey)
{
    // The file is written to a scratch mount, where Load finds it by name, so the test does not
    // depend on the game's real data.
    ScratchCommonMount common;
    ASSERT_TRUE(common.IsMounted());
    DravonSpeakableCommentsConfig written;
    DravonSpeakableCommentPackageEntry package;
    package.m_packageId = 4;
    DravonTimeDependantSpeakableCommentEntry time;
    // The values written differ from the records' defaults wherever they can, for example an end
    // day of 5 instead of 0, so a key lost on the way shows up as a default.
    time.m_validFrom = 2;
    time.m_validTo = 5;
    time.m_textContainer = N("Comments/Time");
    package.m_timeComments.Add(time);
    DravonSpeakableCommentEntryBase general;
    general.m_tagOwner = N("Cook");
    package.m_generalComments.Add(general);
    written.m_comments.Add(package);
    written.m_timelines.Add(FilledTimeline("Story"));
    // The solid image is the file: the payload size, then the payload.
    Dynarray<u8> image;
    ASSERT_TRUE(written.SolidSerializeToImage(image, 0));
    common.WriteFile("CommentsConfig.bin", std::vector<u8>(image.Data, image.Data + image.Size()));

    DravonSpeakableCommentsConfig read;
    LogCapture log;
    ASSERT_TRUE(read.Load()) << log.All();
    // The lookups return pointers that are null when nothing matches, so they are asserted before
    // the entries behind them are read.
    ASSERT_NE(read.FindPackage(4), nullptr);
    EXPECT_EQ(read.FindPackage(4)->m_timeComments[0].m_validTo, 5);
    EXPECT_EQ(read.FindPackage(4)->m_generalComments[0].m_tagOwner, N("Cook"));
    const DravonCommentTimeline* timeline = read.FindTimeline(N("Story"));
    ASSERT_NE(timeline, nullptr);
    EXPECT_EQ(timeline->m_storyItemComments[0].m_tagOwner, N("Writer"));
    EXPECT_EQ(timeline->m_onItemFindComments[0].m_ownerTag, N("Climber"));
    EXPECT_EQ(timeline->m_onItemUseComments[0].m_eventName, N("Warm"));
    EXPECT_FALSE(timeline->m_onItemUseComments[0].m_active);
    EXPECT_EQ(timeline->m_onPeepActionComments[0].m_itemName, N("House"));
    EXPECT_EQ(timeline->m_onEventComments[0].m_diaryEventGroup, N("Radio"));
    // This event id was never set before writing, so the default itself has to come through the
    // file.
    EXPECT_EQ(timeline->m_onEventComments[0].m_eventName, N("default"));
    EXPECT_EQ(timeline->m_onTriggerComments[0].m_tagToAdd, N("SawCellar"));

    read.Reset();
    EXPECT_TRUE(read.m_comments.IsEmpty());
    EXPECT_TRUE(read.m_timelines.IsEmpty());
}

// ---- The run's timeline ----

struct ActivationCase
{
    const char* name;
    bool hasRunsTimeline;
    bool hasClassic;
    const char* copied; // the run's copy after activation
};

class TimelineActivation : public SpeakableComments, public ::testing::WithParamInterface<ActivationCase>
{
};

TEST_P(TimelineActivation, TheRunsTimelineOrClassicIsCopiedElseThePreviousCopyStays)
{
    const ActivationCase& c = GetParam();
    // "Other" is present in each case to show that activation does not settle for just any
    // timeline. Where both are configured, "Classic" stands ahead of "Story", so the choice goes
    // by name and not by position.
    Config().m_timelines.Add(FilledTimeline("Other"));
    if (c.hasClassic)
        Config().m_timelines.Add(FilledTimeline("Classic"));
    if (c.hasRunsTimeline)
        Config().m_timelines.Add(FilledTimeline("Story"));
    Run() = FilledTimeline("Previous");
    // The peep flag marks the old copy. FilledTimeline leaves it on, so finding it off after
    // activation means that the previous copy was kept, and finding it on means that a fresh one
    // was made.
    Run().m_onPeepActionComments[0].m_active = false;

    LogCapture log;
    Config().ActivateTimeline();

    EXPECT_EQ(Config().GetActiveTimeline(), &Run());
    EXPECT_EQ(Run().m_timeline, N(c.copied));
    EXPECT_EQ(log.Count(std::string("Activating comments timeline ") + c.copied),
              std::strcmp(c.copied, "Previous") != 0 ? 1 : 0)
        << log.All();
    // A fresh copy carries the configured flags: spent ones of the earlier
    // copy come back, configured ones stay off.
    EXPECT_EQ(Run().m_onPeepActionComments[0].m_active, std::strcmp(c.copied, "Previous") != 0);
    // Off in each case, because FilledTimeline configures the use comment as spent; a fresh copy
    // must not switch it on.
    EXPECT_FALSE(Run().m_onItemUseComments[0].m_active);
    // The old copy and the configured timeline have one trigger comment each. A size of 1 shows
    // that the copy replaces the list, as appending would give 2.
    ASSERT_EQ(Run().m_onTriggerComments.Size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, TimelineActivation,
                         ::testing::Values(ActivationCase{"RunsTimeline", true, true, "Story"},
                                           ActivationCase{"ClassicFallback", false, true, "Classic"},
                                           ActivationCase{"NeitherKeepsThePrevious", false, false,
                                                          "Previous"}),
                         [](const ::testing::TestParamInfo<ActivationCase>& param)
                         { return std::string(param.param.name); });

TEST_F(SpeakableComments, ActivationAndTheScenesSetUpForgetAPendingCommentButOnlyActivationCopies)
{
    Run() = FilledTimeline("Story");
    // The letter's comment in FilledTimeline asks for the owner tag "Writer"; without it nothing
    // would become pending.
    m_marta.AddTag(N("Writer"));
    DravonGameEntity letter;
    letter.SetName("Letter");
    Config().OnStoryItemUse(&m_marta, &letter);
    ASSERT_NE(Config().GetPendingComment(), nullptr);
    // A changed flag in the run's copy reveals whether the calls below write over it.
    Run().m_onPeepActionComments[0].m_active = false;

    Config().ResetRuntime();
    EXPECT_EQ(Config().GetPendingComment(), nullptr);
    EXPECT_FALSE(Run().m_onPeepActionComments[0].m_active) << "the copy is left as it is";

    Config().OnStoryItemUse(&m_marta, &letter);
    // No timelines are configured in this test, so there is nothing to copy here, yet the pending
    // comment must still be forgotten.
    Config().ActivateTimeline();
    EXPECT_EQ(Config().GetPendingComment(), nullptr);
    Config().SpeakPendingStoryComment();
    EXPECT_EQ(TakeSaid(), Said{});
}

TEST_F(SpeakableComments, FiredCommentsSurviveTheCampaignsSaveAndLoad)
{
    Config().m_timelines.Add(FilledTimeline("Story"));
    Config().ActivateTimeline();
    DravonGameEntity house;
    house.SetName("House");
    Config().OnPeepAction(&m_marta, &house);
    ASSERT_EQ(TakeSaid(), Said{"Marta:Comments/House"});
    Dynarray<u8> saved;
    // The state is saved after the peep comment fired, so the saved copy holds its flag switched
    // off.
    ASSERT_TRUE(GetDravonGlobalState().SaveToBuffer(saved));

    // The program goes on with a fresh copy, then the game is loaded.
    Config().ActivateTimeline();
    ASSERT_TRUE(Run().m_onPeepActionComments[0].m_active);
    // The activation above switched the flag on again. Finding it off after this load therefore
    // proves that it came from the save and was not simply left over.
    ASSERT_TRUE(GetDravonGlobalState().LoadFromBuffer(saved));
    Config().ResetRuntime();

    EXPECT_EQ(Run().m_timeline, N("Story"));
    EXPECT_FALSE(Run().m_onPeepActionComments[0].m_active);
    Config().OnPeepAction(&m_marta, &house);
    EXPECT_EQ(TakeSaid(), Said{}) << "said once per game, across the load";
}

TEST_F(SpeakableComments, AnotherRunNeverKeepsAnEarlierStorysComments)
{
    Config().m_timelines.Add(FilledTimeline("Story"));
    Config().ActivateTimeline();
    ASSERT_EQ(Run().m_timeline, N("Story"));

    // A new run of a story the configuration has no comments for (and no
    // "Classic"): its first morning finds nothing to copy.
    DravonGameSetup setup;
    setup.SetTimelineName(N("Elsewhere"));
    // Starting a new run has to empty the copy itself. Activation keeps the previous copy when it
    // finds neither the run's timeline nor "Classic", so without this step the comments of "Story"
    // would carry on into "Elsewhere".
    GetDravonGlobalState().StartCampaign(true, &setup);
    EXPECT_TRUE(Run().m_timeline.IsEmpty());
    EXPECT_TRUE(Run().m_onPeepActionComments.IsEmpty());
    Config().ActivateTimeline();
    DravonGameEntity house;
    house.SetName("House");
    Config().OnPeepAction(&m_marta, &house);
    EXPECT_EQ(TakeSaid(), Said{});

    // A loaded game keeps its own copy: only a new run starts empty.
    Run() = FilledTimeline("Story");
    // The first argument separates a new run from one that continues: with false the copy stays as
    // it was.
    GetDravonGlobalState().StartCampaign(false, nullptr);
    EXPECT_EQ(Run().m_timeline, N("Story"));
    // This test started campaigns, so it clears the whole shared state; the fixture's TearDown
    // clears only the comment timeline in it.
    GetDravonGlobalState().Clear();
}

// ---- Packages ----

TEST(SpeakableCommentPackages, ATimeCommentIsOfferedOnlyOnTheDaysOfItsRange)
{
    DravonSpeakableCommentPackageEntry package;
    DravonTimeDependantSpeakableCommentEntry third;
    // Both ends of the range belong to it: 3 to 3 is valid on day 3 alone. On each day tested at
    // most one of the two comments is valid, so the result does not depend on a random draw.
    third.m_validFrom = 3;
    third.m_validTo = 3;
    third.m_textContainer = N("Third");
    DravonTimeDependantSpeakableCommentEntry zeroth;
    zeroth.m_textContainer = N("Zeroth");
    package.m_timeComments.Add(third);
    package.m_timeComments.Add(zeroth);
    u32 z = 0;
    u32 w = 0;
    // The generator is shared by the whole program, so its state is kept here and put back at the
    // end to leave other tests' draws unchanged.
    ReadRandomMWCSeed(z, w);
    for (const u32 day : {0u, 1u, 2u, 3u, 4u})
    {
        const NameString picked = package.PickTimeComment(day);
        EXPECT_EQ(picked, day == 3 ? N("Third") : day == 0 ? N("Zeroth") : NameString()) << day;
    }
    SeedRandomMWC(z, w);
}

// The package rule of the item entity's comment: the first draw picks the
// source, a second the comment. Each case is replayed on a copy of the
// generator to know the draws.
class PackageComments : public SpeakableComments
{
protected:
    void SetUp() override
    {
        SpeakableComments::SetUp();
        ReadRandomMWCSeed(m_z, m_w);
        // The crate finds its comments in two steps: its template's name leads to the item
        // definition "Crate", and the definition's package id 7 leads to the package in the
        // comments configuration.
        DravonItemElementConfig definition;
        definition.m_name = N("Crate");
        definition.m_speakPackageId = 7;
        GetDravonItemConfig().GetEntries().Add(definition);
        m_template.SetResourceName("Crate");
        m_crate.InitFromTemplate(&m_template, CompoundEntity::kCreationFlagNoParts);
    }
    void TearDown() override
    {
        // The item configuration and the generator are shared beyond this fixture, so both are put
        // back before the base class tears down.
        GetDravonItemConfig().Reset();
        SeedRandomMWC(m_z, m_w);
        SpeakableComments::TearDown();
    }

    // The reference points into the configuration's own list, and the next AddPackage may move
    // that list's storage. Finish with one package before adding another, or fetch it again by
    // index.
    DravonSpeakableCommentPackageEntry& AddPackage(i32 id)
    {
        DravonSpeakableCommentPackageEntry package;
        package.m_packageId = id;
        Config().m_comments.Add(package);
        return Config().m_comments.Last();
    }
    static void AddGeneral(DravonSpeakableCommentPackageEntry& package, const char* text)
    {
        DravonSpeakableCommentEntryBase comment;
        comment.m_textContainer = N(text);
        package.m_generalComments.Add(comment);
    }

    u32 m_z = 0;
    u32 m_w = 0;
    CommentItemTemplate m_template;
    DravonItemEntity m_crate;
};

TEST_F(PackageComments, TheFirstDrawPicksTheSourceAndEmptyListsFallBackToTheGeneralComments)
{
    // A package of another id first: the crate's is the first with id 7.
    AddGeneral(AddPackage(3), "Other/General");
    DravonSpeakableCommentPackageEntry& crate = AddPackage(7);
    // The time comment is valid on the scene's day.
    DravonTimeDependantSpeakableCommentEntry time;
    time.m_textContainer = N("Crate/Time");
    // The range is set to the scene's current day, so the comment is valid whatever day the
    // fixture's scene starts on.
    time.m_validFrom = static_cast<i32>(GetDravonCurrentDay());
    time.m_validTo = time.m_validFrom;
    AddGeneral(crate, "Crate/General0");
    AddGeneral(crate, "Crate/General1");
    AddGeneral(crate, "Crate/General2");
    // A second package with the same id must never be heard. It is added only after the last use
    // of the crate reference, and the loop below fetches the package again as index 1.
    AddGeneral(AddPackage(7), "Second/General");

    std::vector<bool> sources(3, false);
    for (u32 seed = 1; seed <= 40; ++seed)
    {
        for (const bool keepTimeAndState : {true, false})
        {
            DravonSpeakableCommentPackageEntry& package = Config().m_comments[1];
            package.m_timeComments.Clear();
            package.m_stateComments.Clear();
            if (keepTimeAndState)
            {
                package.m_timeComments.Add(time);
                package.m_stateComments.Add(DravonStateDependantSpeakableCommentEntry());
            }
            SeedRandomMWC(seed, seed * 31u + 7u);
            // The two draws are taken ahead of time to work out the expected text. The first
            // modulo 3 picks the source: 0 for time, 1 for state and 2 for general. With draws of
            // 5 and 4 the source is general and the text is "Crate/General1".
            const u32 first = RandomMWC();
            const u32 second = RandomMWC();
            u32 source = first % 3u;
            // With the time and state lists empty, either of those draws falls back to the general
            // comments. The second draw still picks among the three.
            if (!keepTimeAndState)
                source = 2;
            // This notes the source as drawn, before the fallback, so the check after the loop
            // shows that the seeds covered all three.
            sources[first % 3u] = true;
            Said expected;
            if (source == 0)
                expected = {"Marta:Crate/Time"};
            else if (source == 2)
                expected = {"Marta:Crate/General" + std::to_string(second % 3u)};
            // Looking ahead moved the generator on, so the same seed is set again to let
            // SpeakComment meet the same two draws.
            SeedRandomMWC(seed, seed * 31u + 7u);
            DravonItemEntity::SpeakComment(&m_marta, &m_crate);
            EXPECT_EQ(TakeSaid(), expected) << "seed " << seed << " keep " << keepTimeAndState;
        }
    }
    EXPECT_EQ(sources, std::vector<bool>(3, true)) << "every source was drawn";
}

TEST_F(PackageComments, APackageWithoutGeneralCommentsSaysNothingWhereItFallsBackToThem)
{
    DravonSpeakableCommentPackageEntry& crate = AddPackage(7);
    DravonTimeDependantSpeakableCommentEntry later;
    later.m_validFrom = 5;
    later.m_validTo = 9;
    later.m_textContainer = N("Crate/Later");
    // The package has no comments of any kind yet. Twenty seeds vary the source that is drawn, and
    // whichever it is, the general comments it falls back to are empty.
    for (u32 seed = 1; seed <= 20; ++seed)
    {
        SeedRandomMWC(seed, seed + 11u);
        DravonItemEntity::SpeakComment(&m_marta, &m_crate);
        EXPECT_EQ(TakeSaid(), Said{}) << seed;
    }
    // A time comment of other days: its source says nothing either.
    crate.m_timeComments.Add(later);
    // The time list now has an entry, but its range of 5 to 9 does not take in the scene's day, so
    // drawing this source yields no text.
    for (u32 seed = 1; seed <= 20; ++seed)
    {
        SeedRandomMWC(seed, seed + 11u);
        DravonItemEntity::SpeakComment(&m_marta, &m_crate);
        EXPECT_EQ(TakeSaid(), Said{}) << seed;
    }
    // A negative id names no package.
    AddGeneral(crate, "Crate/General");
    // The package has just been given a general comment, but with the id at -1 the crate no longer
    // leads to it.
    GetDravonItemConfig().GetEntries()[0].m_speakPackageId = -1;
    DravonItemEntity::SpeakComment(&m_marta, &m_crate);
    EXPECT_EQ(TakeSaid(), Said{});
}

// ---- Script rows ----

class CommentScriptRows : public SpeakableComments
{
protected:
    void SetUp() override
    {
        SpeakableComments::SetUp();
        // The script state has to be open before packages can be added to it, and the engine's
        // entity classes must be there before the game registers the classes that build on them.
        ASSERT_TRUE(g_luaWrapper.Init());
        // The engine's entity classes, which the game's item class derives
        // from in scripts.
        OpenEntitiesPackage(g_luaWrapper);
        GetDravonGameDelegate().RegisterScriptAPI();
        m_template.SetTypeId(DRAVON_TEMPLATE_ITEMENTITY);
        m_stove.InitFromTemplate(&m_template, CompoundEntity::kCreationFlagNoParts);
        m_stove.SetName("Stove");
        m_house.SetName("House");
        m_door.SetName("Door");
        // The door belongs to the house and has no comment of its own, so a peep at it from a
        // script has to climb to the house.
        m_door.SetParent(&m_house);
        ASSERT_TRUE(SetScriptGlobal(&m_marta, m_marta.GetLuaClassName(), "marta"));
        ASSERT_TRUE(SetScriptGlobal(&m_stove, m_stove.GetLuaClassName(), "stove"));
        ASSERT_TRUE(SetScriptGlobal(&m_door, m_door.GetLuaClassName(), "door"));
    }
    void TearDown() override
    {
        // The script state closes first because its globals refer to the fixture's entities, which
        // are taken apart only afterwards.
        g_luaWrapper.Close();
        m_door.SetParent(nullptr);
        SpeakableComments::TearDown();
    }

    CommentItemTemplate m_template;
    DravonItemEntity m_stove;
    DravonGameEntity m_house;
    DravonGameEntity m_door;
};

TEST_F(CommentScriptRows, TheDelegatesRowsLeadScriptsToTheComments)
{
    Run().m_onItemUseComments.Add(ItemComment("Stove", "Comments/Stove"));
    Run().m_onPeepActionComments.Add(ItemComment("House", "Comments/House"));
    DravonStoryItemCommentEntry story;
    story.m_storyItemName = N("Stove");
    story.m_textContainer = N("Comments/StoryStove");
    Run().m_storyItemComments.Add(story);

    // The script rows take the item first and the user second, the reverse of the configuration's
    // own hooks, which take the dweller first. Swapped arguments would look up Marta's name as the
    // item.
    ASSERT_TRUE(g_luaWrapper.ExecuteString("gGameDelegate:OnActionItemUse(stove, marta)"));
    EXPECT_EQ(TakeSaid(), Said{"Marta:Comments/Stove"});
    // The peeped-at entity need not be an item.
    ASSERT_TRUE(g_luaWrapper.ExecuteString("gGameDelegate:OnPeepAction(door, marta)"));
    EXPECT_EQ(TakeSaid(), Said{"Marta:Comments/House"});
    // As with the direct call, the script only leaves the comment pending; it is spoken by the
    // separate call below.
    ASSERT_TRUE(g_luaWrapper.ExecuteString("gGameDelegate:OnStoryItemUse(stove, marta)"));
    EXPECT_EQ(Config().GetPendingSpeaker(), &m_marta);
    Config().SpeakPendingStoryComment();
    EXPECT_EQ(TakeSaid(), Said{"Marta:Comments/StoryStove"});

    // A missing user says nothing.
    Run().m_onItemUseComments[0].m_active = true;
    // The comment is active again, so the silence is due to the missing user. Such a use must not
    // spend the comment either, which the last check confirms.
    ASSERT_TRUE(g_luaWrapper.ExecuteString("gGameDelegate:OnActionItemUse(stove, nil)"));
    EXPECT_EQ(TakeSaid(), Said{});
    EXPECT_TRUE(Run().m_onItemUseComments[0].m_active);
}
} // namespace speakablecommentstimelinetest
