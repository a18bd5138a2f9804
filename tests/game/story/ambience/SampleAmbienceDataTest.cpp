// The sample's ambience as the game reads it: the sound table's shelter,
// radio and dial entries with their groups and tagged lists, and the sound
// groups configuration's priorities and fade curves, both as the data build
// writes them.
#include "DataBuild.h"
#include "audio/SoundEntriesContainer.h"
#include "core/math/EnvelopeTyped.h"
#include "filesystem/FileSystem.h"
#include "filesystem/reader/PhysicalFileReader.h"
#include "game/config/DravonSoundGroupsParams.h"
#include "game/config/SoundTableLoading.h"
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
// Works on a temporary home that starts without built data, so a test sees only the sample it
// converts itself. The conversion must come before the load that reads it.
class SampleAmbienceData : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The reader is started before the first mount and stopped after the last unmount, so it
        // is running the whole time files can be asked for.
        PhysicalFileReader::Get().Start();
        for (const char* mount : {"common", "sounds"})
        {
            // The directory has to exist before it is mounted, and WriteBuiltSample later writes
            // into it without creating it.
            std::filesystem::create_directories(m_home.Path() + "/" + mount);
            ASSERT_TRUE(FileSystem::Get().MountDirectory(mount, (m_home.Path() + "/" + mount).c_str()));
        }
        SoundEntriesContainer::RemoveAllSoundEntries();
    }
    void TearDown() override
    {
        SoundEntriesContainer::RemoveAllSoundEntries();
        FileSystem::Get().UnmountAll();
        PhysicalFileReader::Get().Stop();
    }

    // data/<folder>/<source> converted into the mount of that folder, under
    // its name without ".xml".
    void WriteBuiltSample(const std::string& folder, const std::string& source) const
    {
        // The path comes from the source tree, not from the mounts. A source that cannot be opened
        // reaches the converter as empty text.
        std::ifstream in(std::string(testsupport::DataSourceDir()) + "/" + folder + "/" + source,
                         std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::vector<u8> image;
        std::string error;
        ASSERT_TRUE(databuild::ConvertXMLSource(text.str(), source, image, error)) << error;
        // Cuts the last four characters, so "SoundTable.bin.xml" becomes "SoundTable.bin". The
        // source name must therefore end in ".xml".
        std::ofstream out(m_home.Path() + "/" + folder + "/" + source.substr(0, source.size() - 4),
                          std::ios::binary);
        // The stream closes when the function returns, so the file is complete before the test
        // loads it.
        out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    }

    testsupport::TempHome m_home;
};

struct Resolved
{
    std::string group;
    // Starts at -2, a value no case expects, so a lookup that leaves the index unwritten is not
    // mistaken for the -1 of a missing entry.
    i32 index = -2;
};

Resolved Resolve(const char* entry, const std::vector<const char*>& tags)
{
    DynarraySafe<NameString> active;
    for (const char* tag : tags)
        active.Add(NameString(tag));
    NameString group;
    Resolved resolved;
    // The lookup answers through its two out parameters, the list's group and its index within the
    // entry; the group is then copied into a plain string for comparison.
    SoundEntriesContainer::FindSoundListForTags(entry, active, &group, &resolved.index);
    resolved.group = group.c_str();
    return resolved;
}

// The curves' two components at `seconds`, as the player reads them: a
// fresh state advanced from the start.
Vector CurvesAt(const TEnvelope<Vector>& curves, float seconds)
{
    EnvelopeState state;
    // The state is rewound before it is advanced, so each sample is measured from the start of the
    // curves and not from an earlier reading.
    curves.Rewind(state);
    curves.AdvanceTime(state, seconds);
    Vector value;
    curves.Sample(state, value);
    return value;
}
} // namespace

TEST_F(SampleAmbienceData, TheShelterAmbienceTakesItsWinterListOnlyUnderTheWinterTag)
{
    WriteBuiltSample("sounds", "SoundTable.bin.xml");
    LogCapture log;
    // Loads into the shared sound table, which SetUp emptied, so all that is found below comes
    // from the sample just written.
    ASSERT_TRUE(LoadSoundTable()) << log.All();
    struct ResolveCase
    {
        const char* entry;
        std::vector<const char*> tags;
        const char* group;
        i32 index;
    };
    // The shelter entry has its winter list at index 0 and its ordinary one at 1. The tag "rain"
    // alone still gives 1, and adding "winter" gives 0. The radio entry stays at 0 with or without
    // the tag, and the last case, which resolves to nothing, gives an empty group and -1.
    const ResolveCase cases[] = {
        {"Ambient_SHELTER", {}, "SHELTER", 1},
        {"Ambient_SHELTER", {"rain"}, "SHELTER", 1},
        {"Ambient_SHELTER", {"rain", "winter"}, "SHELTER", 0},
        {"RADIO", {}, "RADIO", 0},
        {"RADIO", {"winter"}, "RADIO", 0},
        {"Radio_Noise", {}, "RADIO_DIAL", 0},
        {"Ambient_ZK2_DIlemaUI", {}, "STORY_PANEL", 0},
        {"Ambient_ZK2_RadioAmbient", {"winter"}, "STORY_PANEL", 0},
        {"Ambient_SPECIAL", {}, "", -1},
    };
    for (const ResolveCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.entry) + " with " + std::to_string(c.tags.size()) + " tags");
        const Resolved resolved = Resolve(c.entry, c.tags);
        EXPECT_EQ(resolved.group, c.group);
        EXPECT_EQ(resolved.index, c.index);
    }
    // The five entries that resolved above, without the last one: an ambience has to loop and be
    // audible.
    for (const char* entry :
         {"Ambient_SHELTER", "RADIO", "Radio_Noise", "Ambient_ZK2_DIlemaUI", "Ambient_ZK2_RadioAmbient"})
    {
        EXPECT_TRUE(SoundEntriesContainer::IsSoundEntryLooped(entry)) << entry;
        EXPECT_GT(SoundEntriesContainer::GetSoundEntryParams(entry).Volume, 0.0f) << entry;
    }
}

TEST_F(SampleAmbienceData, TheGroupsRankTheRadioOverTheShelterAndFadeAlongTheirCurves)
{
    WriteBuiltSample("common", "SoundGroupsConfig.bin.xml");
    LogCapture log;
    // A local object instead of the game's own configuration, so nothing has to be restored after
    // the test.
    DravonSoundGroupsParams groups;
    ASSERT_TRUE(groups.Load()) << log.All();
    struct GroupCase
    {
        const char* name;
        u32 priority;
        bool acceptsAmbients;
        float fadeSeconds;
    };
    // The fade lengths differ from group to group, so curves given to the wrong group would show
    // up in the samples below.
    const GroupCase cases[] = {{"RADIO", DravonSoundGroupsParamsEntry::kPriorityHigh, false, 2.0f},
                               {"SHELTER", DravonSoundGroupsParamsEntry::kPriorityLow, true, 4.0f},
                               {"RADIO_DIAL", DravonSoundGroupsParamsEntry::kPriorityLow, true, 1.0f},
                               {"STORY_PANEL", DravonSoundGroupsParamsEntry::kPriorityMedium, true, 1.5f}};
    for (const GroupCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const DravonSoundGroupsParamsEntry* group = groups.FindGroup(NameString(c.name));
        // Stops the test before the pointer is used; the trace above names the group that was not
        // found.
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->m_priority, c.priority);
        EXPECT_EQ(group->m_acceptSecondaryAmbients, c.acceptsAmbients);
        const TEnvelope<Vector>* curves = groups.FindFadeCurves(NameString(c.name));
        ASSERT_NE(curves, nullptr);
        // In from silence and out from full, linearly over the fade, then
        // held at the end.
        for (const float share : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.5f})
        {
            SCOPED_TRACE(share);
            // Shares are turned into seconds of the group's own fade: for "SHELTER", 0.25 of 4
            // seconds is 1 second, where x should be 0.25 and y 0.75.
            const Vector value = CurvesAt(*curves, share * c.fadeSeconds);
            // A share of 1.5 lies past the last key. The cap expects the end values there, 1 and
            // 0, and not a line that runs on to 1.5 and -0.5.
            const float done = std::min(share, 1.0f);
            EXPECT_NEAR(value.x, done, 1e-3f);
            EXPECT_NEAR(value.y, 1.0f - done, 1e-3f);
        }
    }
}
