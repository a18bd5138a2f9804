// Which requested group sound plays: the highest priority, the newest
// request among equals; requests of missing groups or of no matching list
// never compete. Stopping, reviving and removing records.
#include "SoundGroupPlayerFixture.h"
#include "support/LogCapture.h"

namespace soundgrouptest
{
TEST_F(SoundGroupPlayerFixture, TheWinnerIsTheHighestPriorityThenTheNewestRequest)
{
    struct Case
    {
        const char* label;
        std::vector<const char*> requests; // one tick and a finished fade after each
        const char* winner;                // null: nothing plays
        const char* currentGroup;
        const char* logged; // a message the case must log, or null
    };
    const Case cases[] = {
        {"a higher priority wins though older",
         {"Amb_Special", "Amb_Shelter"},
         "Amb_Special",
         "SPECIAL",
         nullptr},
        {"high over medium over low",
         {"Amb_Shelter", "Amb_Alarm", "Amb_Special"},
         "Amb_Alarm",
         "ALARM",
         nullptr},
        {"equal priorities: the newer request",
         {"Amb_Shelter", "Amb_Cellar"},
         "Amb_Cellar",
         "CELLAR",
         nullptr},
        {"a renewed older request wins again",
         {"Amb_Shelter", "Amb_Cellar", "Amb_Shelter"},
         "Amb_Shelter",
         "SHELTER",
         nullptr},
        {"a missing group never competes",
         {"Amb_Shelter", "Amb_Lost"},
         "Amb_Shelter",
         "SHELTER",
         "Group with nam NOWHERE don't exist. Add it in DravonSoundGroupsConfig"},
        {"no matching list never competes", {"Amb_Shelter", "Amb_Snow"}, "Amb_Shelter", "SHELTER", nullptr},
        {"only a missing group: nothing plays", {"Amb_Lost"}, nullptr, "", "Group with nam NOWHERE"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        Player().Clear();
        Commands.Clear();
        LogCapture log;
        for (const char* request : c.requests)
        {
            Player().PlayGroupSound(Name(request), NameString());
            Tick();
            Run(1.0);
        }
        EXPECT_EQ(Player().GetCurrentGroup(), Name(c.currentGroup));
        for (const DravonSoundRecord& record : Player().GetGroupEntries())
        {
            SCOPED_TRACE(record.m_tableEntry.c_str());
            const bool wins = c.winner != nullptr && record.m_tableEntry == Name(c.winner);
            EXPECT_EQ(State(record), wins ? R::kFull : R::kSilent);
            EXPECT_FLOAT_EQ(record.m_factor, wins ? 1.0f : 0.0f);
            if (wins)
                EXPECT_FLOAT_EQ(LastVolumeOf(record.m_instance), record.m_volume);
        }
        if (c.winner == nullptr)
            EXPECT_EQ(Commands.Count(kSoundCommandPlay), 0u);
        if (c.logged != nullptr)
            EXPECT_NE(log.All().find(c.logged), std::string::npos) << log.All();
    }
}

// A crossfade under the new current group's default curve: the loser falls
// as the winner rises, is paused once silent and resumed when it wins again;
// a stopped entry fades out and goes, its instance stopped.
TEST_F(SoundGroupPlayerFixture, ALoserFadesOutAndPausesAndIsResumedWhenItWinsAgain)
{
    Player().PlayGroupSound(Name("Amb_Shelter"), NameString());
    Tick();
    EXPECT_EQ(TakePlays(), std::vector<std::string>{"shelter.ogg"});
    Run(1.0);
    const i32 shelter = Group("Amb_Shelter")->m_instance;
    ASSERT_GT(shelter, 0);

    Player().PlayGroupSound(Name("Amb_Special"), NameString());
    Tick();
    EXPECT_EQ(TakePlays(), std::vector<std::string>{"special.ogg"});
    const i32 special = Group("Amb_Special")->m_instance;
    struct Sample
    {
        double step;
        float shelterFactor, specialFactor;
    };
    // At 0.25, 0.5 and 1 second.
    for (const Sample& sample :
         {Sample{0.25, 0.75f, 0.25f}, Sample{0.25, 0.5f, 0.5f}, Sample{0.5, 0.0f, 1.0f}})
    {
        SCOPED_TRACE(sample.shelterFactor);
        Advance(sample.step);
        Tick();
        EXPECT_NEAR(Group("Amb_Shelter")->m_factor, sample.shelterFactor, 1e-4f);
        EXPECT_NEAR(Group("Amb_Special")->m_factor, sample.specialFactor, 1e-4f);
        EXPECT_NEAR(LastVolumeOf(shelter), 0.5f * sample.shelterFactor, 1e-4f) << "the entry's volume 0.5";
        EXPECT_NEAR(LastVolumeOf(special), sample.specialFactor, 1e-4f);
    }
    EXPECT_EQ(State(*Group("Amb_Shelter")), R::kSilent);
    EXPECT_EQ(CountFor(kSoundCommandPause, shelter), 1u);

    Commands.Clear();
    Player().StopGroupEntry(Name("Amb_Special"));
    Tick();
    Run(0.5);
    EXPECT_GE(CountFor(kSoundCommandResume, shelter), 1u) << "the silent winner is resumed as it fades in";
    EXPECT_EQ(Commands.Count(kSoundCommandPlay), 0u) << "its instance is kept";
    EXPECT_NEAR(Group("Amb_Shelter")->m_factor, 0.5f, 1e-4f);
    EXPECT_NEAR(Group("Amb_Special", false)->m_factor, 0.5f, 1e-4f);
    Run(0.5);
    EXPECT_EQ(Group("Amb_Special", false), nullptr) << "removed once faded out";
    EXPECT_EQ(CountFor(kSoundCommandStop, special), 1u);
    EXPECT_EQ(State(*Group("Amb_Shelter")), R::kFull);
}

TEST_F(SoundGroupPlayerFixture, ARenewedStoppingEntryIsRevivedAndARemovedOneGoesAtOnce)
{
    Player().PlayGroupSound(Name("Amb_Shelter"), NameString());
    Player().PlayGroupSound(Name("Amb_Cellar"), NameString());
    Tick();
    Run(1.0);
    const i32 cellar = Group("Amb_Cellar")->m_instance;

    // Halfway out, the request comes again: the same record fades back in
    // from where it was.
    Player().StopGroupEntry(Name("Amb_Cellar"));
    Tick();
    Run(0.5);
    Player().PlayGroupSound(Name("Amb_Cellar"), NameString());
    ASSERT_EQ(Player().GetGroupEntries().Size(), 2);
    EXPECT_EQ(Group("Amb_Cellar", false)->m_flags & R::kStopping, 0u) << "revived";
    Tick();
    Advance(0.5);
    Tick();
    EXPECT_NEAR(Group("Amb_Cellar")->m_factor, 0.75f, 1e-4f) << "(1 - 0.5) * 0.5 + 0.5";
    Run(1.0);
    EXPECT_EQ(State(*Group("Amb_Cellar")), R::kFull);
    EXPECT_EQ(Group("Amb_Cellar")->m_instance, cellar);

    Commands.Clear();
    Player().RemoveGroupEntries(Name("Amb_Cellar"));
    EXPECT_EQ(Group("Amb_Cellar", false), nullptr);
    ASSERT_EQ(Commands.Count(kSoundCommandStop), 1u);
    EXPECT_EQ(Commands.Of(kSoundCommandStop)[0].FadeTime, 0.0f);
    Tick();
    Run(1.0);
    EXPECT_EQ(State(*Group("Amb_Shelter")), R::kFull) << "the other wins once the winner is gone";

    // Nothing for an empty name; a name resolving to no list stays one
    // silent record however often it is asked for.
    Player().PlayGroupSound(NameString(), NameString());
    Player().PlayGroupSound(Name("Amb_Snow"), NameString());
    Player().PlayGroupSound(Name("Amb_Snow"), NameString());
    EXPECT_EQ(Player().GetGroupEntries().Size(), 2);
    EXPECT_EQ(Group("Amb_Snow")->m_variant, -1);
}

// A fade that starts mid-way goes from the factor it had; the curve with
// three keys is followed between its keys.
TEST_F(SoundGroupPlayerFixture, FadesFollowTheCurrentGroupsCurveFromTheFactorTheyStartAt)
{
    Player().PlayGroupSound(Name("Amb_Slow"), NameString());
    Tick();
    struct Sample
    {
        double step;
        float factor;
    };
    for (const Sample& sample : {Sample{0.5, 0.1f}, Sample{0.5, 0.2f}})
    {
        Advance(sample.step);
        Tick();
        EXPECT_NEAR(Group("Amb_Slow")->m_factor, sample.factor, 1e-4f);
    }
    // Renewed while fading in: the fade starts again from 0.2.
    Player().PlayGroupSound(Name("Amb_Slow"), NameString());
    Tick();
    EXPECT_NEAR(Group("Amb_Slow")->m_factor, 0.2f, 1e-4f);
    for (const Sample& sample : {Sample{1.0, 0.8f * 0.2f + 0.2f}, Sample{1.0, 0.8f * 0.6f + 0.2f}})
    {
        Advance(sample.step);
        Tick();
        EXPECT_NEAR(Group("Amb_Slow")->m_factor, sample.factor, 1e-4f);
    }
    Advance(1.0);
    Tick();
    EXPECT_EQ(State(*Group("Amb_Slow")), R::kFull);

    // Out again under the same curve's second component, from full.
    Player().StopGroupEntry(Name("Amb_Slow"));
    Tick();
    for (const Sample& sample : {Sample{1.0, 0.9f}, Sample{1.0, 0.45f}})
    {
        Advance(sample.step);
        Tick();
        EXPECT_NEAR(Group("Amb_Slow", false)->m_factor, sample.factor, 1e-4f);
    }
    Advance(1.0);
    Tick();
    EXPECT_TRUE(Player().GetGroupEntries().IsEmpty());
}
} // namespace soundgrouptest
