/*
 * Checks the clean-up of temporary files that an interrupted save leaves beside its target. One
 * test covers the name pattern alone; the other builds a folder tree holding leftovers,
 * look-alikes and links, runs the removal once and checks both what went and what stayed. One
 * leftover is genuine, made by a forked child that exits in the middle of a save, so the name
 * pattern is also checked against what AtomicFileReplace really creates.
 */
#include "filesystem/stream/AtomicFileReplace.h"
#include "filesystem/stream/StaleSaveTemporaries.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(StaleSaveTemporaries, NamesOfASavesTemporaries)
{
    // A match needs a nonempty file name, then ".tmp-", then exactly six letters or digits at the
    // very end. Five, seven, or a dash among the six do not match.
    const struct
    {
        const char* name;
        bool temporary;
    } cases[] = {
        {"config.bin3.tmp-a1B2c3", true},   {"x.tmp-ZZZZZZ", true},        {".tmp-abcdef", false},
        {"config.bin3.tmp-abcde", false},   {"config.bin3.tmp-abcdefg", false}, {"config.bin3.tmp-ab-def", false},
        {"config.bin3", false},             {"config.tmp-abcdef.bin3", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSaveTemporaryName(c.name), c.temporary) << c.name;
}

// What a killed save leaves is removed down the folder's tree; the files
// themselves, look-alikes, links and whatever a link leads to stay.
TEST(StaleSaveTemporaries, RemovesLeftoversInsideTheFolderOnly)
{
    testsupport::TempHome home;
    const std::string game = home.Path() + "/game";
    const std::string outside = home.Path() + "/outside";
    fs::create_directories(game + "/Player/saves");
    fs::create_directories(game + "/a/b/c/d/e");
    fs::create_directories(outside);
    const auto write = [](const std::string& path) { ASSERT_TRUE(testsupport::WriteFileBytes(path, "x")) << path; };

    // A real leftover: a save whose process is killed before it commits.
    write(game + "/config.bin3");
    const pid_t saver = fork();
    ASSERT_GE(saver, 0);
    if (saver == 0)
    {
        AtomicFileReplace save((game + "/config.bin3").c_str());
        save.Write("new", 3);
        save.Flush();
        // _exit skips destructors, so the save is neither committed nor tidied up and its
        // temporary file stays. The exit code tells the parent whether the file had been opened at
        // all.
        _exit(save.IsOpen() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(saver, &status, 0), saver);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    write(game + "/config.bin3.tmp-Ab12Cd");
    write(game + "/Player/saves/slot1.sav.tmp-zzzzzz");
    write(game + "/a/b/c/d/deep.tmp-abcdef");   // four levels down
    write(game + "/a/b/c/d/e/deeper.tmp-abcdef"); // beyond the depth
    write(game + "/notes.tmp-abc");
    fs::create_directories(game + "/folder.tmp-abcdef");
    write(outside + "/victim.tmp-abcdef");
    write(outside + "/target");
    fs::create_symlink(outside, game + "/linked");
    fs::create_symlink(outside + "/target", game + "/link.tmp-abcdef");

    LogCapture log;
    // The four are the child's leftover and the three regular files written above at depths 0, 2
    // and 4.
    EXPECT_EQ(RemoveStaleSaveTemporaries(game.c_str(), 4), 4u);
    for (const char* removed : {"/config.bin3.tmp-Ab12Cd", "/Player/saves/slot1.sav.tmp-zzzzzz",
                                "/a/b/c/d/deep.tmp-abcdef"})
        EXPECT_FALSE(fs::exists(game + removed)) << removed;
    for (const char* kept : {"/config.bin3", "/a/b/c/d/e/deeper.tmp-abcdef", "/notes.tmp-abc", "/folder.tmp-abcdef"})
        EXPECT_TRUE(fs::exists(game + kept)) << kept;
    // The child's temporary has a name unknown here, so it is found by pattern. is_regular_file
    // follows links, hence the separate symlink test that lets link.tmp-abcdef stay.
    for (const fs::directory_entry& entry : fs::directory_iterator(game))
        EXPECT_FALSE(IsSaveTemporaryName(entry.path().filename().c_str()) && entry.is_regular_file() &&
                     !entry.is_symlink())
            << entry.path();
    // Still the old content: the child's "new" went to the temporary and never reached the target.
    EXPECT_EQ(testsupport::ReadFileBytes(game + "/config.bin3"), "x");
    EXPECT_TRUE(fs::is_symlink(game + "/link.tmp-abcdef"));
    EXPECT_TRUE(fs::exists(outside + "/victim.tmp-abcdef"));
    EXPECT_TRUE(fs::exists(outside + "/target"));
    EXPECT_TRUE(log.Contains("config.bin3.tmp-Ab12Cd, left by an interrupted save")) << log.All();
    EXPECT_EQ(RemoveStaleSaveTemporaries((home.Path() + "/missing").c_str(), 4), 0u);
}
