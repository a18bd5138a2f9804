// The sound configuration as the game reads it from "common": the sample as
// the data build writes it (the gameplay sounds a walker and a close combat
// start by name, the music and its lists), a configuration written in its
// binary form and read back, the look-ups, and the music files it adds to
// the sounds loaded before play.
#include "DataBuild.h"
#include "filesystem/FileSystem.h"
#include "filesystem/reader/PhysicalFileReader.h"
#include "game/story/ambience/DravonSoundParams.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"
#include "script/DistributionFileList.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Each test runs against its own temporary folder mounted as "common". The configuration it loads
// into is one global object shared by the whole process, so the fixture empties it on both sides
// of a test; otherwise entries from one test would still be there in the next.
class SampleSoundConfig : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The reader starts before the folder is mounted and is stopped only after everything is
        // unmounted, so it runs for as long as a test can read a file.
        PhysicalFileReader::Get().Start();
        std::filesystem::create_directories(Folder());
        // A failed ASSERT here makes the framework skip the test body but still run TearDown. The
        // string Folder() returns lives until the end of this statement, so the pointer is valid
        // for the duration of the call.
        ASSERT_TRUE(FileSystem::Get().MountDirectory("common", Folder().c_str()));
        GetDravonSoundParams().Reset();
    }
    void TearDown() override
    {
        // The steps of SetUp are undone in reverse: the configuration first, then the mount, then
        // the reader.
        GetDravonSoundParams().Reset();
        FileSystem::Get().UnmountAll();
        PhysicalFileReader::Get().Stop();
    }

    std::string Folder() const { return m_home.Path() + "/common"; }

    // Replaces SoundConfig.bin in the mounted folder with the given bytes. The stream is closed
    // when the function returns, so the whole image is on disk before a following Load().
    void WriteFile(const std::vector<u8>& image) const
    {
        // Binary mode keeps a byte of value 10 from being turned into two bytes on Windows, which
        // would shift every value after it.
        std::ofstream out(Folder() + "/SoundConfig.bin", std::ios::binary);
        out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    }

    // Runs the project's XML source through the data build's converter and stores the result where
    // Load() looks for it. The ASSERT leaves only this helper, not the calling test; the caller
    // goes on to its own assertion on Load().
    void WriteBuiltSample() const
    {
        std::ifstream file(std::string(testsupport::DataSourceDir()) + "/common/SoundConfig.bin.xml",
                           std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        std::vector<u8> image;
        std::string error;
        ASSERT_TRUE(databuild::ConvertXMLSource(text.str(), "SoundConfig.bin.xml", image, error)) << error;
        WriteFile(image);
    }

    // Destroyed with the fixture, which is after TearDown has unmounted the folder inside it.
    testsupport::TempHome m_home;
};
} // namespace

TEST_F(SampleSoundConfig, TheWalkersStepsFallCloseCombatAndCarbineShotAreGameplaySoundsOfTheirEntries)
{
    WriteBuiltSample();
    // The capture has to exist before Load() so that the messages of a failed read can be printed
    // with the assertion.
    LogCapture log;
    ASSERT_TRUE(GetDravonSoundParams().Load()) << log.All();
    // One expected row per gameplay sound. Walk, Run and Fall share the sound table entry
    // Step_Concrete but differ in range (4, 9 and 12) and in their flags, so the name the game
    // starts a sound by has to stay separate from the sound it plays.
    struct SampleCase
    {
        const char* name;
        float range;
        float duration;
        float repeat;
        bool visible;
        bool fromEnemy;
        bool fromEverybody;
        const char* soundTableEntry;
    };
    const SampleCase cases[] = {{"Walk", 4.0f, -1.0f, 0.0f, false, false, false, "Step_Concrete"},
                                {"Run", 9.0f, -1.0f, 1.5f, true, true, false, "Step_Concrete"},
                                {"Fall", 12.0f, 1.0f, 0.0f, true, true, false, "Step_Concrete"},
                                {"CloseCombat", 14.0f, 2.0f, 0.0f, true, true, true, "CloseCombat"},
                                {"CarbineShot", 25.0f, 1.0f, 0.0f, true, true, true, "Weapons_CarbineShot"}};
    // With this count fixed at five and five different names found below, the sample can hold no
    // entry that the table leaves out.
    ASSERT_EQ(GetDravonSoundParams().m_entries.Size(), 5);
    for (const SampleCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const DravonSoundParamsEntry* entry = GetDravonSoundParams().FindEntry(NameString(c.name));
        // Fatal rather than EXPECT, because the lines below dereference the entry.
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->m_soundTableEntryName, NameString(c.soundTableEntry));
        EXPECT_FLOAT_EQ(entry->m_range, c.range);
        EXPECT_FLOAT_EQ(entry->m_duration, c.duration);
        EXPECT_FLOAT_EQ(entry->m_sfxRepeatTime, c.repeat);
        EXPECT_EQ(entry->m_visible, c.visible);
        EXPECT_EQ(entry->m_visibleFromEnemy, c.fromEnemy);
        EXPECT_EQ(entry->m_visibleFromEverybody, c.fromEverybody);
    }
    // An unknown name gives null, not a default entry, so callers have to check the result.
    EXPECT_EQ(GetDravonSoundParams().FindEntry(NameString("Crawl")), nullptr);
}

namespace
{
// Plain strings let the tests compare a whole list in one assertion, order included, and have the
// framework print both sides when they differ.
std::vector<std::string> Names(const DynarraySafe<NameString>& names)
{
    std::vector<std::string> out;
    for (const NameString& name : names)
        out.push_back(name.c_str());
    return out;
}

// Keeps the order in which the class hands out its properties, which is what the registration test
// compares.
std::vector<std::string> PropertyNames(const RTTIClass* record)
{
    std::vector<std::string> names;
    for (const RTTIProperty* property : record->GetProperties())
        names.push_back(property->GetName());
    return names;
}

// Appends a track and sets its name and file; the other fields keep the values a new entry starts
// with. Growing the array again may move its elements, so finish with the returned reference
// before the next call.
DravonMusicParamsEntry& AddMusic(DravonSoundParams& params, const char* name, const char* file)
{
    // Grow's result serves as the index of the new element. It is evaluated before the subscript
    // runs, so the subscript sees the grown array.
    DravonMusicParamsEntry& music = params.m_music[params.m_music.Grow(1, true)];
    music.m_name = NameString(name);
    music.m_fileName = NameString(file);
    return music;
}
} // namespace

TEST_F(SampleSoundConfig, TheSampleMusicAndItsListsByPlaceSeasonAndMood)
{
    WriteBuiltSample();
    LogCapture log;
    ASSERT_TRUE(GetDravonSoundParams().Load()) << log.All();
    const DravonSoundParams& params = GetDravonSoundParams();
    // Rows stand in the order of the source, since one index walks both this table and the loaded
    // array. EndLog and EndLogPositive reuse the files of ShelterFrost and ShelterLantern with
    // their own volume and no loop, so a track is identified by its name and not by its file.
    struct MusicCase
    {
        const char* name;
        const char* file;
        float volume;
        bool loop;
        i32 limit;
        i32 lastPlayed;
    };
    // The scavenging tune leaves "Volume" and "Loop" out: it plays at full
    // volume and loops.
    const MusicCase cases[] = {{"ShelterHearth", "Music_ShelterHearth.ogg", 0.8f, true, 0, 0},
                               {"ShelterFrost", "Music_ShelterFrost.ogg", 0.8f, true, 0, 2},
                               {"ShelterLantern", "Music_ShelterLantern.ogg", 0.7f, true, 1, 4},
                               {"ScavengeDusk", "Music_ScavengeDusk.ogg", 1.0f, true, 0, 0},
                               {"EndLog", "Music_ShelterFrost.ogg", 0.6f, false, 0, 0},
                               {"EndLogPositive", "Music_ShelterLantern.ogg", 0.7f, false, 0, 0}};
    // Fatal because the loop indexes the array up to 5.
    ASSERT_EQ(params.m_music.Size(), 6);
    for (i32 i = 0; i < 6; ++i)
    {
        const MusicCase& c = cases[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(params.m_music[i].m_name, NameString(c.name)) << "in the source's order";
        const DravonMusicParamsEntry* music = params.FindMusic(NameString(c.name));
        // Comparing addresses shows that the look-up returns the stored element itself, and that
        // no earlier track carries the same name.
        ASSERT_EQ(music, &params.m_music[i]);
        EXPECT_EQ(music->m_fileName, NameString(c.file));
        EXPECT_FLOAT_EQ(music->m_volume, c.volume);
        EXPECT_EQ(music->m_loop, c.loop);
        EXPECT_EQ(music->m_occurrenceLimitInLastPlayed, c.limit);
        EXPECT_EQ(music->m_lastPlayed, c.lastPlayed);
        // Gameplay sounds and music are looked up separately: a name known to one look-up is not
        // found by the other.
        EXPECT_EQ(params.FindEntry(NameString(c.name)), nullptr) << "music is not a gameplay sound";
    }
    EXPECT_EQ(params.FindMusic(NameString("Walk")), nullptr) << "a gameplay sound is not music";
    EXPECT_EQ(Names(params.m_scavengeDefaultMusicEntries), (std::vector<std::string>{"ScavengeDusk"}));
    EXPECT_EQ(Names(params.m_shelterDefaultMusicEntries), (std::vector<std::string>{"ShelterHearth"}));
    // Order within a list counts: the winter list has ShelterFrost first and then ShelterHearth,
    // which also stands in the default and cheerful lists.
    EXPECT_EQ(Names(params.m_shelterWinterMusicEntries),
              (std::vector<std::string>{"ShelterFrost", "ShelterHearth"}));
    EXPECT_EQ(Names(params.m_shelterCheerfulMusicEntries),
              (std::vector<std::string>{"ShelterLantern", "ShelterHearth"}));
    // Every name a list holds is a track of the sample.
    for (const DynarraySafe<NameString>* list :
         {&params.m_scavengeDefaultMusicEntries, &params.m_shelterDefaultMusicEntries,
          &params.m_shelterWinterMusicEntries, &params.m_shelterCheerfulMusicEntries})
    {
        // This holds for the sample's data only; the configuration itself accepts a list name
        // without a track, as the next test shows with "Missing".
        for (const NameString& name : *list)
            EXPECT_NE(params.FindMusic(name), nullptr) << name.c_str();
    }
}

// A configuration with every value away from its default, written as the
// game's binary file and read into the emptied global, comes back whole;
// reading the file again replaces the lists instead of adding to them.
TEST_F(SampleSoundConfig, TheBinaryFileCarriesEveryListAndAReadReplacesThem)
{
    // A local object, apart from the global one that Load() fills, so the two can be compared
    // after each read.
    DravonSoundParams written;
    // The reference stays valid through the assignments below because this array is not grown
    // again.
    DravonSoundParamsEntry& shot = written.m_entries[written.m_entries.Grow(1, true)];
    shot.m_name = NameString("RifleShot");
    shot.m_tag = NameString("Loud");
    shot.m_soundTableEntryName = NameString("Weapons_SniperShot");
    shot.m_range = 30.0f;
    shot.m_duration = 0.5f;
    shot.m_sfxRepeatTime = 2.5f;
    shot.m_visible = true;
    shot.m_visibleFromEnemy = false;
    shot.m_visibleFromEverybody = true;
    DravonMusicParamsEntry& quiet = AddMusic(written, "Quiet", "Quiet.ogg");
    quiet.m_volume = 0.25f;
    quiet.m_loop = false;
    quiet.m_occurrenceLimitInLastPlayed = 2;
    quiet.m_lastPlayed = 5;
    // Sets name and file only, so that the read-back can show volume 1 and looping surviving the
    // trip as defaults next to a track that changes both. The reference to the first track may be
    // stale after this call and is not used again.
    AddMusic(written, "Loud", "Loud.ogg");
    written.m_scavengeDefaultMusicEntries.Add(NameString("Loud"));
    written.m_shelterDefaultMusicEntries.Add(NameString("Quiet"));
    written.m_shelterDefaultMusicEntries.Add(NameString("Loud"));
    written.m_shelterWinterMusicEntries.Add(NameString("Quiet"));
    // No track has this name. It must come back unchanged, so reading must neither drop nor reject
    // it.
    written.m_shelterCheerfulMusicEntries.Add(NameString("Missing"));
    Dynarray<u8> image;
    ASSERT_TRUE(written.SolidSerializeToImage(image, 0));
    // Copies CurrentSize bytes out of the engine's array, because the file helper takes a standard
    // vector.
    WriteFile(std::vector<u8>(image.Data, image.Data + image.CurrentSize));

    LogCapture log;
    DravonSoundParams& params = GetDravonSoundParams();
    // There is no Reset() between the two passes. If a read appended, the second pass would find
    // four tracks instead of two.
    for (int read = 0; read < 2; ++read)
    {
        SCOPED_TRACE(read);
        ASSERT_TRUE(params.Load()) << log.All();
        // Compares through the registered properties, so it covers the fields that the checks
        // below do not name.
        EXPECT_TRUE(DravonSoundParams::GetStaticRTTIClass()->PropertiesEqual(&params, &written));
        ASSERT_EQ(params.m_music.Size(), 2);
        EXPECT_FALSE(params.m_music[0].m_loop);
        EXPECT_FLOAT_EQ(params.m_music[0].m_volume, 0.25f);
        EXPECT_EQ(params.m_music[1].m_loop, true) << "an entry keeps its defaults";
        EXPECT_FLOAT_EQ(params.m_music[1].m_volume, 1.0f);
        EXPECT_EQ(params.FindEntry(NameString("RifleShot")), &params.m_entries[0]);
        EXPECT_EQ(Names(params.m_shelterCheerfulMusicEntries), (std::vector<std::string>{"Missing"}))
            << "a list may name a track the file lacks";
    }

    // The configuration empties all six lists when the game closes.
    params.Reset();
    // Sizes are not negative, so a sum of zero means that each of the six lists is empty.
    EXPECT_EQ(params.m_entries.Size() + params.m_music.Size() + params.m_scavengeDefaultMusicEntries.Size() +
                  params.m_shelterDefaultMusicEntries.Size() + params.m_shelterWinterMusicEntries.Size() +
                  params.m_shelterCheerfulMusicEntries.Size(),
              0);
    EXPECT_EQ(params.FindMusic(NameString("Quiet")), nullptr);
}

// The binary file lays the values out in registration order, which is not
// the order the records declare their members in.
TEST_F(SampleSoundConfig, TheRecordsRegisterTheirPropertiesInTheFilesOrder)
{
    // The round trip above writes and reads through the same registration, so a changed order
    // would cancel out there. Spelling it out here catches the change before existing binary files
    // are read with their values in the wrong fields.
    EXPECT_EQ(PropertyNames(DravonSoundParams::GetStaticRTTIClass()),
              (std::vector<std::string>{"Entries", "Music", "Scavenge default music entries",
                                        "Shelter default music entries", "Shelter winter music entries",
                                        "Shelter cheerful music entries"}));
    // SoundTableEntryName comes last and the three visibility flags stand between the duration and
    // the repeat time. The names are compared exactly, spaces and case included.
    EXPECT_EQ(PropertyNames(DravonSoundParamsEntry::GetStaticRTTIClass()),
              (std::vector<std::string>{"Name", "Tag", "Range", "Duration", "Visible", "VisibleFromEnemy",
                                        "VisibleFromEverybody", "SFX repeat time", "SoundTableEntryName"}));
    EXPECT_EQ(PropertyNames(DravonMusicParamsEntry::GetStaticRTTIClass()),
              (std::vector<std::string>{"Name", "Loop", "Volume", "FileName",
                                        "Occurrence limit in last played", "Last played"}));
    // The name carries no extension, while the file the fixture writes is SoundConfig.bin.
    EXPECT_STREQ(GetDravonSoundParams().GetFileName(), "SoundConfig");
    EXPECT_STREQ(GetDravonSoundParams().GetDisplayName(), "Sound Config");
}

// The sounds loaded before play: after what the game listed itself, the
// file of every music entry in order; an entry without a file adds nothing,
// and no list asks nothing.
TEST_F(SampleSoundConfig, TheResourceRequestAppendsEveryMusicFileInOrder)
{
    WriteBuiltSample();
    LogCapture log;
    ASSERT_TRUE(GetDravonSoundParams().Load()) << log.All();
    // A seventh track with an empty file name, placed after the six of the sample.
    AddMusic(GetDravonSoundParams(), "Unfinished", "");
    DistributionFileList sounds;
    // Listed beforehand to show that the call adds behind existing names and does not clear the
    // list.
    sounds.AddUnique("Intro.ogg");
    GetDravonSoundParams().ReleaseResources("Sample", &sounds);
    std::vector<std::string> listed;
    for (i32 i = 0; i < sounds.Size(); ++i)
        listed.push_back(sounds[i].c_str());
    // Six tracks with a file give four names, since EndLog and EndLogPositive repeat files already
    // listed: 1 + 4 = 5 in all, each at the place of its first use.
    EXPECT_EQ(listed,
              (std::vector<std::string>{"Intro.ogg", "Music_ShelterHearth.ogg", "Music_ShelterFrost.ogg",
                                        "Music_ShelterLantern.ogg", "Music_ScavengeDusk.ogg"}));
    // Nothing is asserted; the check is that a null list is accepted and the call returns.
    GetDravonSoundParams().ReleaseResources("Sample", nullptr);
}
