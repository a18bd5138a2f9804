/*
 * Adds sound entries to the container, plays or preloads them, and checks the commands that come
 * out. A play passes from the entry's name to one of its lists, to one sound of that list, and
 * then into a parameter block queued for the engine. When an owner is given, the sound is played
 * at the owner's source and no play command is queued. The container, the random generator and the
 * play id counter are shared by the whole program, so the fixture puts the container back before
 * and after each test. Draws are predicted from a known seed, and ids are compared with one taken
 * just before the play.
 */
#include "audio/EngineRandModel.h"
#include "audio/SoundEngine.h"
#include "audio/SoundEntriesContainer.h"
#include "audio/SoundSourceOwner.h"
#include "audio/sources/SoundSource.h"
#include "core/random/Rand.h"
#include "reflection/xml/XMLObjectText.h"
#include "support/LogCapture.h"
#include "support/SoundCommandLog.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

// Plays of the program's sound entries as they reach the sound engine's
// command ring (the worker does not run, so the ring keeps them), the play
// blocks they carry, and the entries' read-back, tag and preload operations.
namespace
{
// Field order matters, because the tests fill this by position: sounds, then tags, then group.
// {{"r0.ogg"}, {"Storm"}, "Heavy"} is thus a list of one sound that needs the tag Storm and
// belongs to the group Heavy. Fields left out at the end keep an empty group and a memory of 0.
struct ListSpec
{
    std::vector<const char*> sounds;
    std::vector<const char*> tags;
    const char* group = "";
    u32 remember = 0;
};

SoundEntrySoundList MakeList(const ListSpec& spec)
{
    SoundEntrySoundList list;
    list.Group.Set(spec.group);
    for (const char* sound : spec.sounds)
        list.Sounds.Add(NameString(sound));
    for (const char* tag : spec.tags)
        list.Tags.Add(NameString(tag));
    list.RememberLastPlayed = spec.remember;
    return list;
}

// A 2D entry (playable without a source) with the lists given.
SoundEntryParams FlatEntry(const std::vector<ListSpec>& lists)
{
    SoundEntryParams params;
    // These two flags are what let the entry play without a source. The refusals test adds Shot
    // with the flags at their defaults, and its play without a source is refused.
    params.Attenuate = true;
    params.True3D = true;
    for (const ListSpec& spec : lists)
        params.Lists.push_back(MakeList(spec));
    return params;
}

DynarraySafe<NameString> Tags(const std::vector<const char*>& names)
{
    DynarraySafe<NameString> tags;
    for (const char* name : names)
        tags.Add(NameString(name));
    return tags;
}

// Creates its source on first request and hands back the same one until it is destroyed. That
// matters because the source remembers which sounds were picked; a fresh source for each call
// would forget them.
class OwnerWithSource : public SoundSourceOwner
{
public:
    ~OwnerWithSource() override { SoundSource::Destroy(m_source); }
    SoundSource* GetSoundSource() override
    {
        if (m_source == nullptr)
            m_source = new SoundSource(Matrix::ONE);
        return m_source;
    }
    // Records the names in the order of the calls, spelled as they were passed, so a test can also
    // see plays that queued nothing.
    void OnSoundEntryPlay(const char* entryName) override { heard.emplace_back(entryName); }

    std::vector<std::string> heard;

private:
    SoundSource* m_source = nullptr;
};

// Everything the container holds is static and outlives a test. Resetting in SetUp guards against
// what ran earlier in the program, and resetting in TearDown keeps these entries and settings from
// reaching later tests.
class SoundEntryPlay : public ::testing::Test
{
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }

    static void Reset()
    {
        SoundEntriesContainer::RemoveAllSoundEntries();
        SoundEntriesContainer::SetSoundEntriesNameSuffix(nullptr);
        SoundEntriesContainer::EnableSoundsPlay(true);
        // The block test relies on these numbers: an entry with negative ranges must come out with
        // 50 and 0.
        SoundEntriesContainer::SetSoundEntriesDefaultRanges(50.0f, 0.0f);
        // Takes away the pointer to TestAltitude that the block test installs, so that ranges in
        // other tests do not depend on g_altitude.
        SoundEntriesContainer::SetListenerAltitudeSource(nullptr);
    }

    // The file names of the plays queued since the last call.
    std::vector<std::string> PlayedFiles()
    {
        std::vector<std::string> files;
        for (const QueuedSoundCommand& play : commands.Of(kSoundCommandPlay))
            files.push_back(play.Name);
        // Clears the whole log, not just the plays. A test that needs commands of another kind has
        // to read them before calling this.
        commands.Clear();
        return files;
    }

    SoundCommandLog commands;
};

// The altitude source is a plain function without arguments, so the value for each case has to
// travel through a global.
float g_altitude = 0.0f;
float TestAltitude()
{
    return g_altitude;
}
} // namespace

TEST_F(SoundEntryPlay, TheBlockCarriesTheEntrysLevelsFlagsAndRanges)
{
    // Everything up to extraFlags is input; flags, fullRange, zeroRange and loopCount are the
    // expected results.
    struct Case
    {
        const char* label;
        bool is2D, true3D, loop, important, streaming;
        float rangeMin, rangeMax, altitude;
        u32 extraFlags;
        u32 flags;
        float fullRange, zeroRange;
        u32 loopCount;
    };
    // With an altitude h, a scene sound's range r becomes sqrt(r*r + h*h): ranges 3 and 0 at
    // altitude 4 give 5 and 4. The first case has the same altitude but is true 3D, so its 3 and
    // 30 stay as they are. Sounds without a position get ranges of 0, whether the entry is 2D or
    // the caller passes the flag. A loop count of 0 stands for endless looping, 1 for a single
    // run.
    const Case cases[] = {
        {"3D", false, true, false, false, false, 3.0f, 30.0f, 4.0f, 0, 0, 3.0f, 30.0f, 1},
        {"scene sound widened by the listener's altitude", false, false, false, false, false, 3.0f, 0.0f,
         4.0f, 0, SoundParamWrapper::kFlagSceneSound, 5.0f, 4.0f, 1},
        {"negative ranges take the defaults", false, true, true, false, false, -1.0f, -2.0f, 0.0f, 0, 0,
         50.0f, 0.0f, 0},
        {"2D important looping", true, true, true, true, false, 3.0f, 30.0f, 4.0f, 0,
         SoundParamWrapper::kFlagNoPosition | SoundParamWrapper::kFlagImportant, 0.0f, 0.0f, 0},
        {"caller's no-position flag", false, true, false, false, true, 3.0f, 30.0f, 0.0f,
         SoundParamWrapper::kFlagNoPosition,
         SoundParamWrapper::kFlagNoPosition | SoundParamWrapper::kFlagStreamed, 0.0f, 0.0f, 1},
    };
    SoundEntriesContainer::SetListenerAltitudeSource(&TestAltitude);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        g_altitude = c.altitude;
        SoundEntry entry;
        entry.Volume = 0.5f;
        entry.Pitch = 1.25f;
        entry.Is2D = c.is2D;
        entry.True3D = c.true3D;
        entry.Loop = c.loop;
        entry.Important = c.important;
        entry.Streaming = c.streaming;
        entry.RangeMin = c.rangeMin;
        entry.RangeMax = c.rangeMax;
        entry.PlayedSoundsLimit = 3;
        entry.EmitterSoundsLimit = 1;
        // The arguments after the entry are the channel, the start delay, the caller's volume and
        // the caller's flags. The flags are merged with those derived from the entry, as the last
        // case shows: no-position comes from the caller and streamed from the entry.
        const SoundParamWrapper block =
            GetSoundEntriesContainer().MakePlayBlock(entry, 7, 0.25f, 0.6f, c.extraFlags);
        EXPECT_EQ(block.Flags, c.flags);
        EXPECT_FLOAT_EQ(block.FullVolumeRange, c.fullRange);
        EXPECT_FLOAT_EQ(block.ZeroVolumeRange, c.zeroRange);
        EXPECT_EQ(block.LoopCount, c.loopCount);
        // The entry's volume times the caller's: 0.5 * 0.6 = 0.3. The pitch is passed on unscaled
        // as the frequency ratio.
        EXPECT_FLOAT_EQ(block.Volume, 0.3f);
        EXPECT_EQ(block.FrequencyRatio, 1.25f);
        EXPECT_EQ(block.Channel, 7);
        EXPECT_EQ(block.StartDelay, 0.25f);
        EXPECT_EQ(block.PlayedSoundsLimit, 3u);
        EXPECT_EQ(block.EmitterSoundsLimit, 1u);
        EXPECT_EQ(block.StreamingBufferSize, 65536u) << "the rest are the defaults";
    }
}

TEST_F(SoundEntryPlay, WithoutASourceTheSoundIsDrawnFromTheEnginesGenerator)
{
    ASSERT_TRUE(SoundEntriesContainer::AddSoundEntry("Chime", FlatEntry({{{"c0.ogg", "c1.ogg", "c2.ogg"}}})));
    const std::vector<std::string> files = {"c0.ogg", "c1.ogg", "c2.ogg"};
    // The model and the engine's generator must start from the same seed and advance in step. That
    // holds while a play of this entry takes exactly one draw; a second draw anywhere in the play
    // would shift all later expectations.
    SeedRand(1234);
    EngineRandModel expected(1234);
    float outVolume = 0.0f;
    for (int i = 0; i < 12; ++i)
    {
        // The entry was added as "Chime" and is found as "chime", so lookup ignores letter case.
        const u32 id =
            SoundEntriesContainer::PlaySoundEntry("chime", nullptr, 2, 0.5f, 0.8f, nullptr, 0, &outVolume);
        const std::vector<QueuedSoundCommand> plays = commands.Of(kSoundCommandPlay);
        commands.Clear();
        ASSERT_EQ(plays.size(), 1u);
        // The draw modulo the number of sounds is the index. For seed 1234 the first state is 1234
        // * 214013 + 2531011 = 266623053, whose bits 16..30 are 4068; 4068 % 3 = 0, so the first
        // play is c0.ogg.
        EXPECT_EQ(plays[0].Name, files[expected.Next() % 3]);
        EXPECT_EQ(plays[0].SecondName, "chime") << "the name as asked for";
        EXPECT_EQ(plays[0].Id, id);
        EXPECT_EQ(plays[0].Params.Channel, 2);
        EXPECT_FLOAT_EQ(plays[0].Params.Volume, 0.8f);
        // Stays 1 although the call asks for 0.8, so the caller's factor is in the queued block
        // but not in this output.
        EXPECT_EQ(outVolume, 1.0f);
    }
}

TEST_F(SoundEntryPlay, TheTagSetChoosesTheList)
{
    // Lists are tried in order and the first match wins. A list matches when all its tags are in
    // the set, so an untagged list matches whatever the set holds. Here that makes plain.ogg hide
    // wet.ogg, which comes after it. Tags in the set that a list does not name do no harm: B and
    // Other still choose b.ogg.
    ASSERT_TRUE(SoundEntriesContainer::AddSoundEntry(
        "Steps",
        FlatEntry({{{"wet_heavy.ogg"}, {"Wet", "Heavy"}}, {{"plain.ogg"}}, {{"wet.ogg"}, {"Wet"}}})));
    ASSERT_TRUE(
        SoundEntriesContainer::AddSoundEntry("Tagged", FlatEntry({{{"a.ogg"}, {"A"}}, {{"b.ogg"}, {"B"}}})));
    struct Case
    {
        const char* entry;
        std::vector<const char*> tags; // empty: no tag set at all
        bool withSet;
        const char* file; // null: nothing plays
    };
    const Case cases[] = {
        {"Steps", {}, false, "wet_heavy.ogg"},
        {"Steps", {"Wet", "Heavy"}, true, "wet_heavy.ogg"},
        // One tag of two is not enough; the untagged list after it is chosen.
        {"Steps", {"Wet"}, true, "plain.ogg"},
        {"Tagged", {}, false, "a.ogg"},
        {"Tagged", {"B", "Other"}, true, "b.ogg"},
        {"Tagged", {"C"}, true, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.entry) + " " + std::to_string(c.tags.size()));
        const DynarraySafe<NameString> tags = Tags(c.tags);
        // The cases without a set pass null, not an empty set. With null the tags are not compared
        // at all and the first list is taken, even if it is tagged.
        const u32 id = SoundEntriesContainer::PlaySoundEntry(c.entry, nullptr, 0, 0.0f, 1.0f,
                                                             c.withSet ? &tags : nullptr, 0);
        const std::vector<std::string> files = PlayedFiles();
        if (c.file == nullptr)
        {
            // Without a matching list the play answers 0 and queues nothing, although the entry
            // exists and has sounds.
            EXPECT_EQ(id, 0u);
            EXPECT_TRUE(files.empty());
            continue;
        }
        EXPECT_NE(id, 0u);
        EXPECT_EQ(files, std::vector<std::string>{c.file});
    }
}

TEST_F(SoundEntryPlay, FindSoundListForTagsAnswersTheGroupAndIndexOfTheChosenList)
{
    ASSERT_TRUE(SoundEntriesContainer::AddSoundEntry(
        "Rain", FlatEntry({{{"r0.ogg"}, {"Storm"}, "Heavy"}, {{"r1.ogg"}, {}, "Light"}})));
    ASSERT_TRUE(
        SoundEntriesContainer::AddSoundEntry("Rain_Night", FlatEntry({{{"n.ogg"}, {"Storm"}, "Night"}})));
    ASSERT_TRUE(SoundEntriesContainer::AddSoundEntry("Empty", FlatEntry({})));
    struct Case
    {
        const char* name;
        std::vector<const char*> tags;
        const char* suffix;
        const char* group;
        i32 index;
    };
    // The suffix is resolved before the tags are compared. Under "_Night" the tag Calm matches
    // nothing in Rain_Night, and the answer is empty; the search does not go back to the untagged
    // list of Rain, which would have given Light and 1.
    const Case cases[] = {
        {"Rain", {"Storm"}, nullptr, "Heavy", 0},
        {"Rain", {"Calm"}, nullptr, "Light", 1},
        {"Rain", {"Storm"}, "_Night", "Night", 0},
        {"Rain", {"Calm"}, "_Night", "", -1},
        {"Empty", {}, nullptr, "", -1},
        {"Nowhere", {"Storm"}, nullptr, "", -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + " " + (c.suffix ? c.suffix : ""));
        SoundEntriesContainer::SetSoundEntriesNameSuffix(c.suffix);
        const DynarraySafe<NameString> tags = Tags(c.tags);
        // Starting from values that no case expects proves that both outputs are written even when
        // nothing is found: an empty group and -1.
        NameString group("stale");
        i32 index = 99;
        SoundEntriesContainer::FindSoundListForTags(c.name, tags, &group, &index);
        EXPECT_STREQ(group.c_str(), c.group);
        EXPECT_EQ(index, c.index);
    }
}

TEST_F(SoundEntryPlay, TheSuffixPicksTheVariantUnlessTheLookupAsksForThePlainName)
{
    ASSERT_TRUE(SoundEntriesContainer::AddSoundEntry("Wind", FlatEntry({{{"wind.ogg"}}})));
    ASSERT_TRUE(SoundEntriesContainer::AddSoundEntry("Wind_Night", FlatEntry({{{"wind_night.ogg"}}})));
    ASSERT_TRUE(SoundEntriesContainer::AddSoundEntry("Rain", FlatEntry({{{"rain.ogg"}}})));
    SoundEntriesContainer::SetSoundEntriesNameSuffix("_Night");

    // Wind has a "_Night" variant and is replaced by it. Rain has none, so the plain entry plays.
    SoundEntriesContainer::PlaySoundEntry("Wind", nullptr, 0, 0.0f, 1.0f, nullptr, 0);
    SoundEntriesContainer::PlaySoundEntry("Rain", nullptr, 0, 0.0f, 1.0f, nullptr, 0);
    EXPECT_EQ(PlayedFiles(), (std::vector<std::string>{"wind_night.ogg", "rain.ogg"}));
    // FindEntry hands out a pointer into the shared container, so the container's lock is held
    // while the names are read through it.
    std::lock_guard lock(GetSoundEntriesContainer().GetLock());
    // The second argument asks for the plain name and bypasses the suffix, which is still set
    // here.
    EXPECT_STREQ(SoundEntriesContainer::FindEntry("wind", true)->Name.c_str(), "Wind");
    EXPECT_STREQ(SoundEntriesContainer::FindEntry("wind")->Name.c_str(), "Wind_Night");
}

TEST_F(SoundEntryPlay, RefusalsAnswerZeroAndLogOnlyWhatIsWrong)
{
    SoundEntryParams positional;
    positional.AddSound("shot.ogg");
    ASSERT_TRUE(SoundEntriesContainer::AddSoundEntry("Shot", positional));
    // Silent has one list with no sounds in it. That differs from an entry with no lists, but both
    // leave nothing to play.
    ASSERT_TRUE(SoundEntriesContainer::AddSoundEntry("Silent", FlatEntry({{{}}})));
    ASSERT_TRUE(SoundEntriesContainer::AddSoundEntry("Click", FlatEntry({{{"click.ogg"}}})));
    // Starts after the valid entries are added, so the line count further down covers the refusals
    // alone.
    LogCapture log;

    // Names that differ just in letter case are duplicates: Click is already there, so CLICK is
    // refused and logged with the spelling passed in. The null name after it is refused without a
    // log line.
    EXPECT_FALSE(SoundEntriesContainer::AddSoundEntry("CLICK", FlatEntry({{{"other.ogg"}}})));
    EXPECT_FALSE(SoundEntriesContainer::AddSoundEntry(nullptr, FlatEntry({})));
    EXPECT_EQ(log.Count("Attempt to add sound entry with already existing name CLICK !!!"), 1);

    EXPECT_EQ(SoundEntriesContainer::PlaySoundEntry("Nowhere", nullptr, 0, 0.0f, 1.0f, nullptr, 0), 0u);
    EXPECT_EQ(log.Count("SoundEntriesContainer: Attempt to play nonexistent sound entry Nowhere !!!"), 1);
    // Passing the no-position flag does not turn a positional entry into a 2D one. The entry's own
    // settings decide whether it needs a source.
    EXPECT_EQ(SoundEntriesContainer::PlaySoundEntry("Shot", nullptr, 0, 0.0f, 1.0f, nullptr,
                                                    SoundParamWrapper::kFlagNoPosition),
              0u);
    EXPECT_EQ(
        log.Count("SoundEntriesContainer: Attempt to play 3d sound entry Shot without entity specified!!!"),
        1);
    EXPECT_EQ(SoundEntriesContainer::PlaySoundEntry("Silent", nullptr, 0, 0.0f, 1.0f, nullptr, 0), 0u);
    EXPECT_EQ(SoundEntriesContainer::PlaySoundEntry(nullptr, nullptr, 0, 0.0f, 1.0f, nullptr, 0), 0u);
    // One line each for the duplicate name, the unknown entry and the missing source. The null
    // names and the entry without sounds add none.
    EXPECT_EQ(log.Lines().size(), 3u);

    // Disabled: nothing plays, quietly, even for names that are no entries.
    log.Clear();
    SoundEntriesContainer::EnableSoundsPlay(false);
    OwnerWithSource owner;
    for (const char* name : {"Click", "Shot", "Nowhere"})
        EXPECT_EQ(SoundEntriesContainer::PlaySoundEntry(name, &owner, 0, 0.0f, 1.0f, nullptr, 0), 0u) << name;
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(PlayedFiles().empty());
    // The owner is told before the name is looked up and before the switch for playing is obeyed,
    // so even Nowhere arrives here.
    EXPECT_EQ(owner.heard, (std::vector<std::string>{"Click", "Shot", "Nowhere"}))
        << "the owner hears of every play and is given its source first";
}

TEST_F(SoundEntryPlay, AtASourceThePlayGoesToTheSourceNotTheEngine)
{
    SoundEntryParams params;
    params.AddSound("step1.ogg");
    params.AddSound("step2.ogg");
    params.Lists[0].RememberLastPlayed = 1;
    ASSERT_TRUE(SoundEntriesContainer::AddSoundEntry("Step", params));
    OwnerWithSource owner;
    LogCapture log;
    // Takes an id out of the shared counter to learn where it stands. The play must then use up
    // exactly one id, the next.
    const u32 before = GetSoundEngine().TakePlayId();

    const u32 id = SoundEntriesContainer::PlaySoundEntry("Step", &owner, 0, 0.0f, 1.0f, nullptr, 0);
    EXPECT_EQ(id, before + 1) << "an id from the engine's one counter";
    EXPECT_TRUE(PlayedFiles().empty()) << "no play without position";
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SoundEntryPlay, AtASourceTheSourceLearnsWhatWasChosen)
{
    // With 1 of 2 sounds remembered, the next choice at the source is fixed:
    // the other sound.
    SoundEntryParams params;
    params.AddSound("a.ogg");
    params.AddSound("b.ogg");
    params.Lists[0].RememberLastPlayed = 1;
    ASSERT_TRUE(SoundEntriesContainer::AddSoundEntry("Step", params));
    OwnerWithSource owner;
    SoundSource* source = owner.GetSoundSource();
    // A fixed seed keeps the run repeatable, since the first pick, with nothing remembered yet, is
    // a random one.
    SeedRand(77);
    for (int i = 0; i < 6; ++i)
    {
        ASSERT_NE(SoundEntriesContainer::PlaySoundEntry("Step", &owner, 0, 0.0f, 1.0f, nullptr, 0), 0u);
        // Whatever was played is what the source now leaves out.
        const u32 next = source->ChooseSound("Step", 0, 2, 1);
        // Asking must not count as playing. If ChooseSound recorded its own answer, the next call
        // would have to leave that sound out and the answers would alternate.
        for (int again = 0; again < 4; ++again)
            EXPECT_EQ(source->ChooseSound("Step", 0, 2, 1), next);
    }
}

TEST_F(SoundEntryPlay, EntryNumbersAreReadBackAndZeroForNamesThatAreNoEntries)
{
    SoundEntryParams params;
    params.AddSound("hum.ogg");
    params.Volume = 0.8f;
    params.RangeMin = 2.0f;
    params.RangeMax = 30.0f;
    params.Pitch = 1.1f;
    params.RandomDelay = 1.5f;
    params.RandomVar = 0.25f;
    params.Loop = true;
    ASSERT_TRUE(SoundEntriesContainer::AddSoundEntry("Hum", params));

    // The numbers are stored and read back without arithmetic, so exact comparison of the floats
    // is right here. The lookups below use three spellings of the one name.
    const SoundEntryLevels levels = SoundEntriesContainer::GetSoundEntryParams("HUM");
    EXPECT_EQ(levels.Volume, 0.8f);
    EXPECT_EQ(levels.RangeMin, 2.0f);
    EXPECT_EQ(levels.RangeMax, 30.0f);
    EXPECT_EQ(levels.Pitch, 1.1f);
    float delay = -1.0f;
    float variation = -1.0f;
    EXPECT_TRUE(SoundEntriesContainer::GetSoundEntryRandomTimeValues("hum", &delay, &variation));
    EXPECT_EQ(delay, 1.5f);
    EXPECT_EQ(variation, 0.25f);
    EXPECT_TRUE(SoundEntriesContainer::IsSoundEntryLooped("Hum"));

    // The cast is needed because all elements of the braced list must deduce to one type, and a
    // bare nullptr would not be a const char*.
    for (const char* name : {"Nowhere", "", static_cast<const char*>(nullptr)})
    {
        const SoundEntryLevels missing = SoundEntriesContainer::GetSoundEntryParams(name);
        EXPECT_EQ(missing.Volume, 0.0f);
        EXPECT_EQ(missing.RangeMin, 0.0f);
        EXPECT_EQ(missing.RangeMax, 0.0f);
        EXPECT_EQ(missing.Pitch, 0.0f);
        delay = -1.0f;
        variation = -1.0f;
        // On failure the two outputs are left as they were, unlike those of FindSoundListForTags,
        // which are overwritten. A caller has to look at the result before using them.
        EXPECT_FALSE(SoundEntriesContainer::GetSoundEntryRandomTimeValues(name, &delay, &variation));
        EXPECT_EQ(delay, -1.0f);
        EXPECT_EQ(variation, -1.0f);
        EXPECT_FALSE(SoundEntriesContainer::IsSoundEntryLooped(name));
    }
}

TEST_F(SoundEntryPlay, PreloadingQueuesTheSoundsToLoadAndHandsStreamingNamesBack)
{
    // Streaming is a property of the table, not of the script block: loaded.
    const char* table = R"(<SoundEntriesContainer><Properties ClassName="SoundEntriesContainer">
        <Prop Name="Sound entries">
        <Entry><Properties ClassName="SoundEntry"><Prop Name="Entry name" Value="Amb_Birds" />
            <Prop Name="Sound entries"><Entry><Properties ClassName="SoundEntrySoundList">
                <Prop Name="Sounds"><Entry Value="bird1.ogg" /><Entry Value="bird2.ogg" /></Prop>
            </Properties></Entry></Prop></Properties></Entry>
        <Entry><Properties ClassName="SoundEntry"><Prop Name="Entry name" Value="Amb_Sea" />
            <Prop Name="Streaming" Value="1" />
            <Prop Name="Sound entries"><Entry><Properties ClassName="SoundEntrySoundList">
                <Prop Name="Sounds"><Entry Value="sea.ogg" /></Prop>
            </Properties></Entry><Entry><Properties ClassName="SoundEntrySoundList">
                <Prop Name="Sounds"><Entry Value="surf.ogg" /></Prop>
            </Properties></Entry></Prop></Properties></Entry>
        <Entry><Properties ClassName="SoundEntry"><Prop Name="Entry name" Value="amb_wind" />
            <Prop Name="Sound entries"><Entry><Properties ClassName="SoundEntrySoundList">
                <Prop Name="Sounds"><Entry Value="wind.ogg" /></Prop>
            </Properties></Entry></Prop></Properties></Entry>
        </Prop></Properties></SoundEntriesContainer>)";
    ASSERT_TRUE(XMLDeserializeFromText(GetSoundEntriesContainer(), table, "preload"));

    DynarraySafe<NameString> streamed;
    SoundEntriesContainer::LoadEntrySounds("Amb_Sea", &streamed);
    // Without an array to fill, the streaming names are simply dropped; there is still no command.
    SoundEntriesContainer::LoadEntrySounds("Amb_Sea");
    EXPECT_TRUE(commands.All().empty()) << "a streaming entry queues nothing";
    // The names come from both lists of the entry, in table order, because preloading covers every
    // list and does not choose by tags.
    ASSERT_EQ(streamed.Size(), 2);
    EXPECT_STREQ(streamed[0].c_str(), "sea.ogg");
    EXPECT_STREQ(streamed[1].c_str(), "surf.ogg");

    SoundEntriesContainer::LoadEntrySounds("Amb_Birds", &streamed);
    // A preload travels as a play command that carries the just-load flag, so it is found among
    // the plays.
    const std::vector<QueuedSoundCommand> loads = commands.Of(kSoundCommandPlay);
    commands.Clear();
    ASSERT_EQ(loads.size(), 2u);
    for (size_t i = 0; i < loads.size(); ++i)
    {
        EXPECT_EQ(loads[i].Name, i == 0 ? "bird1.ogg" : "bird2.ogg");
        EXPECT_EQ(loads[i].SecondName, "Amb_Birds");
        EXPECT_EQ(loads[i].Params.Flags, SoundParamWrapper::kFlagJustLoad);
        // This 3 is the block's own default, not the default range of 50 that the fixture sets in
        // the container.
        EXPECT_EQ(loads[i].Params.FullVolumeRange, 3.0f) << "otherwise the defaults";
    }
    // Amb_Birds does not stream, so its sounds are queued and the array passed in keeps the two
    // names it already had.
    EXPECT_EQ(streamed.Size(), 2);

    // By prefix: letter case counts, streaming names are handed back.
    DynarraySafe<NameString> byPrefix;
    SoundEntriesContainer::LoadEntrySoundsWithPrefix("Amb_", &byPrefix);
    // A null prefix selects nothing. If it matched every entry, the birds would be queued a second
    // time and wind.ogg would appear too.
    SoundEntriesContainer::LoadEntrySoundsWithPrefix(nullptr, &byPrefix);
    std::vector<std::string> queued;
    for (const QueuedSoundCommand& load : commands.Of(kSoundCommandPlay))
        queued.push_back(load.Name);
    // wind.ogg is missing because amb_wind begins with a small letter. Lookup of a single entry
    // ignores case, but the prefix comparison does not.
    EXPECT_EQ(queued, (std::vector<std::string>{"bird1.ogg", "bird2.ogg"}));
    ASSERT_EQ(byPrefix.Size(), 2);
    EXPECT_STREQ(byPrefix[0].c_str(), "sea.ogg");
}
