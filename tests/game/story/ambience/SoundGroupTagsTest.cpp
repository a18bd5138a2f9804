// Ambient tags: counted, looked up in their sorted set, kept in step with the
// sound table's global list; a tag change swaps a playing group sound to the
// list the tags now choose.
#include "SoundGroupPlayerFixture.h"
#include "game/entities/DravonGameEntity.h"

namespace soundgrouptest
{
namespace
{
std::string JoinNames(const DynarraySafe<NameString>& names)
{
    std::string joined;
    for (const NameString& name : names)
        joined += (joined.empty() ? "" : " ") + std::string(name.c_str());
    return joined;
}
} // namespace

TEST_F(SoundGroupPlayerFixture, AmbientTagsAreCountedAndTheGlobalListFollows)
{
    // Enough tags, in no order, that a bisection over a wrongly sorted set
    // misses some.
    const char* added[] = {"rain", "danger", "winter", "attic", "night", "cold", "danger", "rain"};
    for (const char* tag : added)
        Player().AddAmbientTag(Name(tag));
    Player().AddAmbientTag(NameString());
    EXPECT_EQ(JoinNames(Player().GetActiveTags()), "rain danger winter attic night cold");
    EXPECT_EQ(JoinNames(SoundEntriesContainer::GetAmbientTags()), "rain danger winter attic night cold");
    for (const char* tag : added)
        EXPECT_TRUE(Player().HasAmbientTag(Name(tag))) << tag;
    EXPECT_FALSE(Player().HasAmbientTag(Name("storm")));
    EXPECT_FALSE(Player().HasAmbientTag(Name("Rain"))) << "names are compared as they are";

    struct Step
    {
        const char* removed;
        const char* activeAfter;
    };
    const Step steps[] = {
        {"danger", "rain danger winter attic night cold"}, // added twice: one removal left
        {"danger", "rain winter attic night cold"},
        {"danger", "rain winter attic night cold"}, // no longer there: nothing
        {"storm", "rain winter attic night cold"},
        {"attic", "rain winter night cold"},
        {"cold", "rain winter night"},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.removed);
        Player().RemoveAmbientTag(Name(step.removed));
        EXPECT_EQ(JoinNames(Player().GetActiveTags()), step.activeAfter);
        EXPECT_EQ(JoinNames(SoundEntriesContainer::GetAmbientTags()), step.activeAfter);
    }
    EXPECT_TRUE(Player().HasAmbientTag(Name("night")));
    EXPECT_TRUE(Player().HasAmbientTag(Name("rain")));

    Player().ClearAmbientTags();
    EXPECT_TRUE(Player().GetActiveTags().IsEmpty());
    EXPECT_TRUE(SoundEntriesContainer::GetAmbientTags().IsEmpty());
    EXPECT_FALSE(Player().HasAmbientTag(Name("rain")));
    Player().AddAmbientTag(Name("rain"));
    Player().RemoveAmbientTag(Name("rain"));
    EXPECT_FALSE(Player().HasAmbientTag(Name("rain"))) << "the count started again at one";
}

TEST_F(SoundGroupPlayerFixture, WinterSwapsAPlayingShelterAmbienceToItsWinterList)
{
    Player().PlayGroupSound(Name("Amb_Shelter"), NameString());
    Tick();
    Run(1.0);
    EXPECT_EQ(TakePlays(), std::vector<std::string>{"shelter.ogg"});
    const i32 summer = Group("Amb_Shelter")->m_instance;

    Player().AddAmbientTag(Name("winter"));
    Tick();
    ASSERT_EQ(Player().GetGroupEntries().Size(), 2);
    const DravonSoundRecord& leaving = Player().GetGroupEntries()[0];
    const DravonSoundRecord& entering = Player().GetGroupEntries()[1];
    EXPECT_EQ(leaving.m_flags & (R::kStopping | R::kFadingOut), R::kStopping | R::kFadingOut);
    EXPECT_EQ(entering.m_variant, 0);
    EXPECT_EQ(entering.m_requestOrder, leaving.m_requestOrder) << "the replacement keeps its place";
    EXPECT_EQ(State(entering), R::kFadingIn);
    EXPECT_EQ(TakePlays(), std::vector<std::string>{"shelter_winter.ogg"});

    Run(0.5);
    EXPECT_NEAR(Player().GetGroupEntries()[0].m_factor, 0.5f, 1e-4f);
    EXPECT_NEAR(Player().GetGroupEntries()[1].m_factor, 0.5f, 1e-4f);
    Run(0.5);
    ASSERT_EQ(Player().GetGroupEntries().Size(), 1) << "the old list is removed once faded out";
    EXPECT_EQ(Player().GetGroupEntries()[0].m_variant, 0);
    EXPECT_EQ(State(Player().GetGroupEntries()[0]), R::kFull);
    EXPECT_EQ(CountFor(kSoundCommandStop, summer), 1u);

    // Winter over: back to the untagged list, started anew.
    Player().RemoveAmbientTag(Name("winter"));
    Tick();
    Run(1.0);
    EXPECT_EQ(TakePlays(), std::vector<std::string>{"shelter.ogg"});
    ASSERT_EQ(Player().GetGroupEntries().Size(), 1);
    EXPECT_EQ(Player().GetGroupEntries()[0].m_variant, 1);
}

// A silent record of a changed list goes at once: with no configured group
// current nothing fades, and a tag that comes and goes must not pile up
// records.
TEST_F(SoundGroupPlayerFixture, TagChangesUnderAMissingGroupKeepOneRecordPerRequest)
{
    Player().PlayGroupSound(Name("Amb_Lost"), NameString());
    for (i32 toggle = 0; toggle < 40; ++toggle)
    {
        if (toggle % 2 == 0)
            Player().AddAmbientTag(Name("danger"));
        else
            Player().RemoveAmbientTag(Name("danger"));
        Tick();
        Advance(0.25);
    }
    ASSERT_EQ(Player().GetGroupEntries().Size(), 1);
    EXPECT_EQ(Player().GetGroupEntries()[0].m_variant, 1)
        << "the untagged list after an even number of changes";
    EXPECT_TRUE(Player().GetCurrentGroup().IsEmpty());
    EXPECT_EQ(Commands.Count(kSoundCommandPlay), 0u);
}

// The closing game's Clear forgets the radio's day with its channel list.
TEST_F(SoundGroupPlayerFixture, ClearForgetsRecordsTagsTheCurrentGroupAndTheRadioDay)
{
    DravonGameEntity stove;
    Player().AddAmbientTag(Name("winter"));
    Player().PlayGroupSound(Name("Amb_Shelter"), NameString());
    Tick();
    Player().PlayAmbientSound(Name("Drip"), &stove);
    Commands.Clear();
    Player().Clear();
    EXPECT_TRUE(Player().GetGroupEntries().IsEmpty());
    EXPECT_TRUE(Player().GetAmbientSounds().IsEmpty());
    EXPECT_TRUE(Player().GetActiveTags().IsEmpty());
    EXPECT_TRUE(SoundEntriesContainer::GetAmbientTags().IsEmpty());
    EXPECT_TRUE(Player().GetCurrentGroup().IsEmpty());
    EXPECT_EQ(Player().GetChannelsDay(), -1);
    EXPECT_EQ(Commands.Count(kSoundCommandStop), 0u) << "nothing is stopped";
}

// The extra tag chooses the list and the played sound, and is gone from the
// active tags afterwards; an equal tag that was active stays.
TEST_F(SoundGroupPlayerFixture, AnExtraTagChoosesTheListOnlyForItsOwnRequest)
{
    Player().AddAmbientTag(Name("rain"));
    Player().PlayGroupSound(Name("Amb_Snow"), Name("winter"));
    Tick();
    EXPECT_EQ(Group("Amb_Snow")->m_variant, 0);
    EXPECT_EQ(TakePlays(), std::vector<std::string>{"snow.ogg"});
    EXPECT_EQ(JoinNames(Player().GetActiveTags()), "rain");

    Player().AddAmbientTag(Name("winter"));
    Player().PlayGroupSound(Name("Amb_Shelter"), Name("winter"));
    EXPECT_EQ(JoinNames(Player().GetActiveTags()), "rain winter");
    EXPECT_EQ(Group("Amb_Shelter")->m_variant, 0);
}
} // namespace soundgrouptest
