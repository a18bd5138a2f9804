/*
 * Exercises the global file system over real folders: lookup in any letter case, physical and
 * mounted paths, refused escapes, preheated streams, folder creation, copy, move, delete and
 * listing. The fixture builds a small tree in a temporary home and mounts two of its folders; the
 * tests then change the tree directly through host paths or through the file system and compare
 * the two views. Paths come either whole or split into name, extension and folder, and both forms
 * lead to the same file. Mounts outlive a test unless they are removed, so the teardown clears
 * them.
 */
#include "filesystem/FileSystem.h"
#include "filesystem/FileSystemIterator.h"
#include "filesystem/stream/FileReader.h"
#include "filesystem/stream/FileWriter.h"
#include "support/ConsoleCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace
{
// A data folder mounted as "common" and a user folder as "locals", both on
// the global file system, which is emptied again afterwards.
class FileSystemTest : public ::testing::Test
{
protected:
    // The folders must exist before they are mounted, since a missing folder is refused. Their
    // mixed-case names make the lower-case lookups in the tests depend on the file system's own
    // matching.
    void SetUp() override
    {
        std::filesystem::create_directories(Host("data/Common/Scripts"));
        std::filesystem::create_directories(Host("user"));
        WriteHostFile("data/Common/Scripts/Main.lua", "print('main')");
        ASSERT_TRUE(fs().MountDirectory("common", Physical("data/Common").c_str()));
        ASSERT_TRUE(fs().MountDirectory("locals", Physical("user").c_str()));
    }
    // Without this the next SetUp would fail, because a directory mount name already in use is
    // refused.
    void TearDown() override { fs().UnmountAll(); }

    static FileSystem& fs() { return FileSystem::Get(); }
    std::string Host(const std::string& name) const { return m_home.Path() + "/" + name; }
    // Host paths start with one slash; the second one marks the path as physical, so that it
    // bypasses the mounts.
    std::string Physical(const std::string& name) const { return "/" + Host(name); }
    void WriteHostFile(const std::string& name, const std::string& bytes) const
    {
        // The temporary stream closes at the end of the statement, so the bytes are on disk when
        // the call returns. The folder has to exist already, as a file stream creates none.
        std::ofstream(Host(name), std::ios::binary) << bytes;
    }
    // Returns a marker text when the file cannot be opened or fully read. An empty file gives an
    // empty string without calling Read.
    std::string ReadAll(const char* path)
    {
        FileReader reader(path, nullptr, nullptr, 0);
        std::string bytes(reader.GetSize(), '\0');
        if (!reader.IsOpen() || (bytes.size() && !reader.Read(bytes.data(), static_cast<u32>(bytes.size()))))
            return "<unreadable>";
        return bytes;
    }

    testsupport::TempHome m_home;
};
} // namespace

TEST_F(FileSystemTest, MountNamesAndFolderLookupsIgnoreLetterCase)
{
    // Comparing the pointers shows that both spellings reach one mount, not two that look alike.
    EXPECT_EQ(fs().FindMountPoint("COMMON"), fs().FindMountPoint("common"));
    EXPECT_NE(fs().FindMountPoint("Common"), nullptr);
    EXPECT_EQ(fs().FindMountPoint("textures"), nullptr);

    for (const char* path : {"common/scripts/main.lua", "COMMON/Scripts/Main.lua", "Common/SCRIPTS/MAIN.LUA"})
    {
        EXPECT_TRUE(fs().FileExists(path, nullptr, nullptr)) << path;
        EXPECT_EQ(ReadAll(path), "print('main')") << path;
    }
    EXPECT_TRUE(fs().DirectoryExists("scripts", "common"));
    EXPECT_FALSE(fs().FileExists("common/scripts/other.lua", nullptr, nullptr));
}

TEST_F(FileSystemTest, NewFilesKeepTheCallersSpellingAndMeetExistingFoldersInAnyCase)
{
    {
        // The writer's scope ends before the checks, so the file is closed when it is read back.
        // "scripts" must meet the existing "Scripts" folder; a second folder in lower case would
        // leave the host path checked below empty.
        FileWriter writer("Profile", "Sav", "common/scripts", 0);
        ASSERT_TRUE(writer.IsOpen());
        writer.Write("x", 1);
    }
    EXPECT_TRUE(testsupport::FileExists(Host("data/Common/Scripts/Profile.Sav")));
    EXPECT_EQ(ReadAll("common/SCRIPTS/profile.sav"), "x");
}

TEST_F(FileSystemTest, MountingTwiceKeepsTheFirstAndMissingFoldersAreRefused)
{
    testsupport::ConsoleCapture log(m_home.Path());
    // Points the taken name at a different folder, so the resolved path below can show which of
    // the two mounts survived: it still leads into "user".
    EXPECT_FALSE(fs().MountDirectory("LOCALS", Physical("data").c_str()));
    EXPECT_TRUE(log.Contains("Mount point LOCALS already mounted"));
    char physical[kMaxPathLength];
    ASSERT_TRUE(fs().GetPhysicalPath("a", "txt", "locals", physical, sizeof(physical)));
    EXPECT_EQ(std::string(physical), Physical("user/a.txt"));
    EXPECT_FALSE(fs().MountDirectory("missing", Physical("nowhere").c_str()));
    EXPECT_TRUE(log.Contains("Unable to mount directory: " + Physical("nowhere")));
    // A refused mount must not leave its name registered.
    EXPECT_EQ(fs().FindMountPoint("missing"), nullptr);
}

TEST_F(FileSystemTest, PhysicalPathsNeverConsultAMountAndSingleSlashPathsResolveToNothing)
{
    const std::string physical = Physical("data/Common/Scripts/Main.lua");
    EXPECT_TRUE(fs().FileExists(physical.c_str(), nullptr, nullptr));
    EXPECT_FALSE(fs().FileExists(Physical("data/Common").c_str(), nullptr, nullptr)) << "a folder is no file";
    EXPECT_TRUE(fs().DirectoryExists(Physical("data/Common").c_str(), nullptr));
    // The same existing file with only one leading slash: this is neither a physical path nor one
    // that starts with a mount name, so it finds nothing.
    EXPECT_FALSE(fs().FileExists(Host("data/Common/Scripts/Main.lua").c_str(), nullptr, nullptr));
}

TEST_F(FileSystemTest, PathsThatLeaveTheirMountAreRefused)
{
    // Placed in the home folder, two levels above the "common" mount at data/Common. The climbing
    // paths would reach a file that exists, so a false result comes from the refusal and not from
    // a missing file.
    WriteHostFile("secret.txt", "secret");
    EXPECT_FALSE(fs().FileExists("common/../../secret.txt", nullptr, nullptr));
    EXPECT_EQ(fs().OpenInputStream("../../secret", "txt", "common", 0), nullptr);
    // From data/Common/Scripts three steps up lead to the home folder, so accepting this path
    // would create a file outside the mount.
    EXPECT_EQ(fs().OpenOutputStream("common/scripts/../../../x", nullptr, nullptr, 0), nullptr);
    char physical[kMaxPathLength];
    EXPECT_FALSE(fs().GetPhysicalPath("locals/../x", nullptr, nullptr, physical, sizeof(physical)));

    // Names from data may not take the physical forms either.
    const std::string hostSecret = Physical("secret.txt");
    EXPECT_TRUE(fs().FileExists(hostSecret.c_str(), nullptr, nullptr));
    // The data variants accept mounted paths only: the file that FileExists just found through its
    // physical path is refused here, and so is a doubled slash inside a mounted path.
    EXPECT_FALSE(fs().DataFileExists(hostSecret.c_str(), nullptr, nullptr));
    FileReader reader;
    EXPECT_FALSE(reader.OpenData(hostSecret.c_str(), nullptr, nullptr, 0));
    EXPECT_FALSE(reader.OpenData("common//scripts/main.lua", nullptr, nullptr, 0));
    // An ordinary split path still opens, on the same reader whose earlier attempts failed.
    EXPECT_TRUE(reader.OpenData("main", "lua", "common/scripts", 0));
}

TEST_F(FileSystemTest, PreheatedStreamIsHandedOutOnceForItsPath)
{
    testsupport::ConsoleCapture log(m_home.Path());
    // Works in two steps: this call only records the path, and PreheatStream opens the file and
    // keeps the stream.
    fs().SetPreheatedPath("main", "lua", "common/scripts", 0);
    fs().PreheatStream();
    // The kept stream is already open: removing the file does not matter.
    std::filesystem::remove(Host("data/Common/Scripts/Main.lua"));
    // Announced in split form and lower case, asked for as a whole path in another case: the match
    // is made on the file meant, not on the spelling.
    FileSystemInputStream* first = fs().OpenInputStream("COMMON/scripts/MAIN.lua", nullptr, nullptr, 0);
    ASSERT_NE(first, nullptr);
    // Zero-filled with one byte more than is read, so the five characters end in a terminator for
    // the string comparison.
    char text[6] = {};
    EXPECT_TRUE(first->Read(text, 5));
    EXPECT_STREQ(text, "print");
    // The caller owns a stream that it gets from OpenInputStream.
    delete first;
    // Handed out once: a second open looks for the file again.
    EXPECT_EQ(fs().OpenInputStream("common/scripts/main.lua", nullptr, nullptr, 0), nullptr);
    EXPECT_FALSE(log.Contains("Serious performance degradation"));
}

TEST_F(FileSystemTest, PreheatingMistakesAreLogged)
{
    testsupport::ConsoleCapture log(m_home.Path());
    WriteHostFile("data/Common/Scripts/Next.lua", "next");
    fs().SetPreheatedPath("common/scripts/main.lua", nullptr, nullptr, 0);
    fs().PreheatStream();
    // A different file is opened while main.lua is waiting. That is logged as a conflict, but the
    // open itself succeeds.
    FileReader other("common/scripts/next.lua", nullptr, nullptr, 0);
    EXPECT_TRUE(other.IsOpen());
    EXPECT_TRUE(log.Contains("Preheated stream conflict. Serious performance degradation occured! Expected: "
                             "common/scripts/main.lua, got: common/scripts/next.lua"));

    // main.lua was never collected, so preheating another file finds its stream still there and
    // reports it.
    fs().SetPreheatedPath("common/scripts/next.lua", nullptr, nullptr, 0);
    fs().PreheatStream();
    EXPECT_TRUE(
        log.Contains("Previous preheated stream not consumed. Serious performance degradation occured!"));

    fs().SetPreheatedPath("common/missing.lua", nullptr, nullptr, 0);
    fs().PreheatStream();
    EXPECT_TRUE(
        log.Contains("Cannot preheat input stream: common/missing.lua. Serious performance degradation "
                     "occured!"));
    // A failed preheat does not stop later opens from working.
    FileReader kept("common/scripts/next.lua", nullptr, nullptr, 0);
    EXPECT_TRUE(kept.IsOpen());
    fs().PreheatStream(); // nothing pending: nothing happens
}

TEST_F(FileSystemTest, MakeDirCreatesMissingFoldersOnly)
{
    testsupport::ConsoleCapture log(m_home.Path());
    // True means that at least one folder was created. Both levels are missing here; the repeated
    // call below finds them present and returns false.
    EXPECT_TRUE(fs().MakeDir("saves/slot1", "locals"));
    EXPECT_TRUE(log.Contains("FileSystem::MakeDir - logical path [saves/slot1] [locals]"));
    EXPECT_TRUE(log.Contains("FileSystem::MakeDir - creating '" + Physical("user/saves") + "'"));
    EXPECT_TRUE(std::filesystem::is_directory(Host("user/saves/slot1")));
    EXPECT_FALSE(fs().MakeDir("saves/slot1", "locals")) << "everything existed";
    EXPECT_FALSE(fs().MakeDir("nomount/x", nullptr));
    EXPECT_TRUE(log.Contains("FileSystem::MakeDir failed!"));
    WriteHostFile("user/file", "x");
    // A regular file stands where a parent folder is needed, so nothing can be created beneath it.
    EXPECT_FALSE(fs().MakeDir("file/sub", "locals"));
    // With a physical path no mount is involved, and all three missing levels are created.
    EXPECT_TRUE(fs().MakeDir(Physical("made/by/path").c_str(), nullptr));
    EXPECT_TRUE(std::filesystem::is_directory(Host("made/by/path")));
}

TEST_F(FileSystemTest, DeleteCopyAndMove)
{
    fs().MakeDir("tree/sub", "locals");
    WriteHostFile("user/tree/a.txt", "a");
    WriteHostFile("user/tree/sub/b.txt", "b");

    // The last argument allows deleting a folder with its contents. Without it a folder that is
    // not empty is refused and the files in it stay.
    EXPECT_FALSE(fs().Delete("tree", nullptr, "locals", false));
    EXPECT_TRUE(std::filesystem::exists(Host("user/tree/sub/b.txt")));

    // The last argument permits overwriting. The texts "a" and "b" tell which source reached
    // c.txt: the refused copy leaves "a" in place, the permitted one puts "b" there.
    EXPECT_TRUE(fs().CopyFile("a", "txt", "locals/tree", "c", "txt", "locals", false));
    EXPECT_EQ(ReadAll("locals/c.txt"), "a");
    EXPECT_FALSE(fs().CopyFile("sub/b", "txt", "locals/tree", "c", "txt", "locals", false))
        << "target exists";
    EXPECT_TRUE(fs().CopyFile("sub/b", "txt", "locals/tree", "c", "txt", "locals", true));
    EXPECT_EQ(ReadAll("locals/c.txt"), "b");
    // Overwriting a file with itself (here spelt in another case) must not empty it.
    EXPECT_FALSE(fs().CopyFile("c", "txt", "locals", "C", "txt", "LOCALS", true));
    EXPECT_EQ(ReadAll("locals/c.txt"), "b");

    EXPECT_TRUE(fs().MoveFile("c", "txt", "locals", "d", "txt", "locals"));
    EXPECT_FALSE(fs().FileExists("locals/c.txt", nullptr, nullptr));
    EXPECT_EQ(ReadAll("locals/d.txt"), "b");
    // MoveFile has no overwrite argument, so an existing target refuses the move.
    EXPECT_FALSE(fs().MoveFile("d", "txt", "locals", "tree/a", "txt", "locals")) << "target exists";

    EXPECT_TRUE(fs().Delete("tree", nullptr, "locals", true));
    EXPECT_FALSE(std::filesystem::exists(Host("user/tree")));
    EXPECT_FALSE(fs().Delete("tree", nullptr, "locals", true)) << "nothing left to delete";
}

TEST_F(FileSystemTest, IteratorListsFolderEntriesWithPattern)
{
    WriteHostFile("data/Common/Scripts/Other.LUA", "");
    WriteHostFile("data/Common/Scripts/notes.txt", "");
    std::filesystem::create_directories(Host("data/Common/Scripts/lib"));

    std::set<std::string> names;
    FileSystemIterator iterator("common/scripts", "*.lua");
    // Next returns the spelling found on disk, while the pattern ignores case, so "*.lua" also
    // finds "Other.LUA". Entries may arrive in any order, which is why they are collected in a
    // set; inserting copies the name before the next call.
    while (const char* name = iterator.Next())
    {
        names.insert(name);
        EXPECT_FALSE(iterator.IsDirectory());
    }
    EXPECT_EQ(names, (std::set<std::string>{"Main.lua", "Other.LUA"}));

    std::set<std::string> all;
    std::set<std::string> folders;
    // Opening again restarts an iterator that had run to its end, here on a physical path. The
    // pattern "*" also yields "." and "..", both reported as folders, so a caller that descends
    // into folders has to skip them.
    ASSERT_TRUE(iterator.Open(Physical("data/Common/Scripts").c_str(), "*"));
    while (const char* name = iterator.Next())
    {
        all.insert(name);
        if (iterator.IsDirectory())
            folders.insert(name);
    }
    EXPECT_EQ(all, (std::set<std::string>{".", "..", "Main.lua", "Other.LUA", "notes.txt", "lib"}));
    EXPECT_EQ(folders, (std::set<std::string>{".", "..", "lib"}));

    EXPECT_FALSE(iterator.Open("common/missing", "*"));
    // After a failed Open the iterator is empty and does not go on with the earlier listing.
    EXPECT_EQ(iterator.Next(), nullptr);
}
