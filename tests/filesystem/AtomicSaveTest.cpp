/*
 * Saves through FileWriter into a temporary folder and checks that a save either replaces the file
 * as a whole or leaves the earlier copy untouched. New bytes wait in a temporary file beside the
 * target and take its name by a rename, at Commit or when a healthy writer is destroyed, so a
 * reader sees the old bytes until then. Save and Load each use a short-lived stream, and the
 * folder is searched for leftover temporary files between steps. Disk faults and counted system
 * calls are swapped in for a scope only.
 */
#include "filesystem/FileSystem.h"
#include "filesystem/stream/AtomicFileReplace.h"
#include "filesystem/stream/FileReader.h"
#include "filesystem/stream/FileWriter.h"
#include "support/FileFaults.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <sys/stat.h>

using testsupport::FileFault;
using testsupport::LeftoverTemporaryFiles;
using testsupport::ScopedFileFault;

namespace
{
// A folder mounted as "saves", reached through the mount or by its host path.
class AtomicSaveTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The extra slash in front marks a host path for the file system; plain system calls such
        // as stat and mkfifo take Folder() without it.
        ASSERT_TRUE(FileSystem::Get().MountDirectory("saves", ("/" + Folder()).c_str()));
    }
    // The file system is shared by the whole process, so the mount has to go before the next test
    // mounts its own folder under the same name.
    void TearDown() override { FileSystem::Get().UnmountAll(); }

    std::string Folder() const { return m_home.Path(); }

    static bool Save(const std::string& path, u32 flags, const std::string& bytes)
    {
        FileWriter writer(path.c_str(), nullptr, nullptr, flags);
        // Stops at the first failure, so a writer whose write failed never reaches Commit and is
        // left to its destructor.
        return writer.IsOpen() && writer.Write(bytes.data(), static_cast<u32>(bytes.size())) &&
               writer.Commit();
    }
    static std::string Load(const std::string& path, u32 flags)
    {
        FileReader reader(path.c_str(), nullptr, nullptr, flags);
        std::string bytes(reader.GetSize(), '\0');
        // An empty file skips Read and gives "", which keeps it apart from a file that cannot be
        // read.
        if (!reader.IsOpen() ||
            (!bytes.empty() && !reader.Read(bytes.data(), static_cast<u32>(bytes.size()))))
            return "<unreadable>";
        return bytes;
    }
    static mode_t Permissions(const std::string& hostPath)
    {
        struct stat info;
        // Drops the file type and keeps the permission bits: 0100640 becomes 0640. A missing file
        // gives 0.
        return stat(hostPath.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
    }

    testsupport::TempHome m_home;
};
} // namespace

TEST_F(AtomicSaveTest, AFailedSaveKeepsThePreviousFileReportsAndLeavesNoTemporaryFile)
{
    struct Family
    {
        const char* what;
        std::string path;
        // Passed to Save and Load alike, since a file has to be read back in the form it was
        // written in.
        u32 flags;
    };
    const Family families[] = {
        {"plain file in a folder mount", "saves/slot.sav", kFileFlagNone},
        {"whole-file CRC file by host path", "/" + Folder() + "/slot.crc", kFileFlagWholeFileCRC},
    };
    // Larger than the writer's buffer, so the disk fills inside Write as well as at Commit.
    const std::string replacement(40000, 'n');
    for (const Family& family : families)
    {
        // Laid down once per family, not once per fault: each failed save has to leave this copy
        // intact for the next fault to find.
        ASSERT_TRUE(Save(family.path, family.flags, "previous copy")) << family.what;
        for (FileFault fault : testsupport::kEveryFileFault)
        {
            SCOPED_TRACE(std::string(family.what) + ": " + testsupport::DescribeFileFault(fault));
            LogCapture log;
            {
                // The writer inside Save is destroyed before this fault is lifted, so its cleanup
                // runs on the failing disk too, while the checks below run on a working one.
                ScopedFileFault failing(fault, 100);
                EXPECT_FALSE(Save(family.path, family.flags, replacement));
            }
            EXPECT_EQ(Load(family.path, family.flags), "previous copy");
            // Ends at "slot." to match both families; the mounted path is reported as its host
            // path as well.
            EXPECT_TRUE(log.Contains("Unable to save /" + Folder() + "/slot.")) << log.All();
            EXPECT_EQ(LeftoverTemporaryFiles(Folder()), "");
        }
        EXPECT_TRUE(Save(family.path, family.flags, replacement)) << "a working disk saves again";
        EXPECT_EQ(Load(family.path, family.flags), replacement);
    }
}

TEST_F(AtomicSaveTest, OnlyAWriterWhoseEveryWriteSucceededPublishesWhenDestroyed)
{
    ASSERT_TRUE(Save("saves/config.bin", 0, "previous copy"));
    {
        ScopedFileFault full(FileFault::ShortWrite, 10);
        // Declared after the fault and so destroyed before it is lifted. Having failed a write,
        // its destructor must publish nothing.
        FileWriter writer("saves/config.bin", nullptr, nullptr, 0);
        const std::string big(64 * 1024, 'x');
        EXPECT_FALSE(writer.Write(big.data(), static_cast<u32>(big.size())));
        EXPECT_FALSE(writer.Write("tail", 4)) << "nothing is taken after a failed write";
    }
    EXPECT_EQ(Load("saves/config.bin", 0), "previous copy");
    {
        // No Commit here: the destructor at the end of the block publishes "new".
        FileWriter writer("saves/config.bin", nullptr, nullptr, 0);
        writer.Write("new", 3);
        EXPECT_EQ(Load("saves/config.bin", 0), "previous copy") << "nothing shows before publishing";
        // A second writer on the same path, destroyed before the first because it is declared
        // later. Discard makes it give up its bytes.
        FileWriter abandoned("saves/config.bin", nullptr, nullptr, 0);
        abandoned.Write("abandoned", 9);
        abandoned.Discard();
    }
    EXPECT_EQ(Load("saves/config.bin", 0), "new");
    EXPECT_EQ(LeftoverTemporaryFiles(Folder()), "");
}

TEST_F(AtomicSaveTest, ConcurrentSavesUseTheirOwnTemporaryFilesAndPermissionsFollowFopen)
{
    // The umask belongs to the whole process. The block below uses EXPECT, which does not return
    // on failure, so the old mask is put back either way. With 027, 0666 becomes 0640.
    const mode_t previousMask = umask(027);
    {
        FileWriter first("saves/first.sav", nullptr, nullptr, 0);
        FileWriter second("saves/second.sav", nullptr, nullptr, 0);
        FileWriter again("saves/first.sav", nullptr, nullptr, 0);
        const std::string pending = LeftoverTemporaryFiles(Folder());
        // One space goes with each listed name, so three spaces mean three files, two of them for
        // first.sav.
        EXPECT_EQ(std::count(pending.begin(), pending.end(), ' '), 3) << pending;
        EXPECT_NE(pending.find("first.sav.tmp-"), std::string::npos) << pending;
        EXPECT_NE(pending.find("second.sav.tmp-"), std::string::npos) << pending;
        EXPECT_TRUE(first.Write("1", 1) && first.Commit());
        EXPECT_TRUE(second.Write("2", 1) && second.Commit());
        // Commits after `first` to the same path, so its "3" replaces the "1".
        EXPECT_TRUE(again.Write("3", 1) && again.Commit());
    }
    umask(previousMask);
    EXPECT_EQ(Load("saves/first.sav", 0), "3");
    EXPECT_EQ(Load("saves/second.sav", 0), "2");
    EXPECT_EQ(Permissions(Folder() + "/second.sav"), 0640u) << "0666 less the umask";

    // A replaced file keeps its permissions, and a link keeps pointing at it.
    std::filesystem::permissions(Folder() + "/second.sav", std::filesystem::perms(0600));
    std::filesystem::create_symlink(Folder() + "/second.sav", Folder() + "/link.sav");
    // Renaming onto the link's own name would put a plain file in its place, so the writer has to
    // replace the file the link points to.
    ASSERT_TRUE(Save("saves/link.sav", 0, "through the link"));
    EXPECT_TRUE(std::filesystem::is_symlink(Folder() + "/link.sav"));
    EXPECT_EQ(Load("saves/second.sav", 0), "through the link");
    // The 0600 must come from the replaced file, as a new file would take its permissions from the
    // umask.
    EXPECT_EQ(Permissions(Folder() + "/second.sav"), 0600u);
    EXPECT_EQ(LeftoverTemporaryFiles(Folder()), "");
}

// A pipe has no previous copy to protect; one that nobody reads must refuse
// the save at once rather than hold the program until a reader comes.
TEST_F(AtomicSaveTest, APipeNobodyReadsRefusesTheSaveWithoutBlocking)
{
    const std::string pipe = Folder() + "/pipe.sav";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    LogCapture log;
    // On POSIX, opening a pipe for writing waits for a reader unless it is opened non-blocking; a
    // blocking open would hang the test here instead of failing it.
    EXPECT_FALSE(Save("saves/pipe.sav", 0, "never read"));
    EXPECT_TRUE(log.Contains("Unable to save")) << log.All();
}

namespace
{
// Globals, because AtomicFileCalls holds plain function pointers, which cannot carry state.
int g_syncs = 0;
int g_renames = 0;
int CountingSync(int fd)
{
    ++g_syncs;
    // Passes on to the real call, so the counted save still takes place on disk.
    return PosixAtomicFileCalls().fsync(fd);
}
int CountingRename(const char* from, const char* to)
{
    ++g_renames;
    return PosixAtomicFileCalls().rename(from, to);
}
} // namespace

TEST_F(AtomicSaveTest, SavingTheBytesTheFileHoldsTouchesNoDiskAndAChangeStillReplacesIt)
{
    AtomicFileCalls counting = PosixAtomicFileCalls();
    counting.fsync = &CountingSync;
    counting.rename = &CountingRename;
    ScopedAtomicFileCalls calls(counting);
    const std::string path = "saves/settings.bin";
    const std::string large(40000, 'x');
    struct Case
    {
        const char* what;
        std::string previous;
        std::string next;
        bool rewritten;
    };
    // Length and content both matter: the prefix cases differ only in length, and the last case
    // drops one 'x' and adds 'y', keeping 40000 bytes with only the final one changed.
    const Case cases[] = {
        {"same bytes", "settings v1", "settings v1", false},
        {"same length, one byte differs", "settings v1", "settings v2", true},
        {"a prefix of the old file", "settings v1 and more", "settings v1", true},
        {"the old file is a prefix", "settings", "settings v1", true},
        {"same bytes beyond the buffer", large, large, false},
        {"beyond the buffer, the last byte differs", large, large.substr(1) + "y", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Save(path, kFileFlagNone, c.previous));
        // Reset after the setup save, which may itself rename when the last case left other bytes.
        g_syncs = 0;
        g_renames = 0;
        EXPECT_TRUE(Save(path, kFileFlagNone, c.next));
        EXPECT_EQ(Load(path, kFileFlagNone), c.next);
        EXPECT_EQ(g_renames, c.rewritten ? 1 : 0);
        // Only whether a sync happened is checked, not how many a replacement needs.
        EXPECT_EQ(g_syncs > 0, c.rewritten);
        EXPECT_EQ(LeftoverTemporaryFiles(Folder()), "");
    }
}
