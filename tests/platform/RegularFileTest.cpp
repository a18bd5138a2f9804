/*
 * Checks that OpenRegularFile opens regular files, directly or through a symbolic link, and
 * refuses FIFOs, folders and devices with a reason and a readable kind. The first test builds one
 * of each in a temporary folder and runs them through a table of path, access and expected
 * refusal. The second covers writing, where a file may be created or emptied.
 */
#include "platform/RegularFile.h"
#include "support/TempHome.h"

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;
using testsupport::ReadFileBytes;
using testsupport::TempHome;

namespace
{
void WriteFile(const std::string& path, const char* text)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs(text, file);
    std::fclose(file);
}

std::string ReadAll(std::FILE* file)
{
    std::string text;
    char buffer[64];
    size_t got = 0;
    // fread may return less than a full buffer at the end, so only the bytes received are
    // appended, and a count of zero ends the loop.
    while ((got = std::fread(buffer, 1, sizeof(buffer), file)) > 0)
        text.append(buffer, got);
    return text;
}
} // namespace

TEST(RegularFile, OnlyRegularFilesOpenAndNothingElseBlocksOrIsTouched)
{
    TempHome home;
    const std::string dir = home.Path();
    WriteFile(dir + "/plain.txt", "plain");
    ASSERT_EQ(symlink((dir + "/plain.txt").c_str(), (dir + "/link.txt").c_str()), 0);
    // Opening either end of a FIFO alone would block: the test would hang
    // if the helper opened it.
    ASSERT_EQ(mkfifo((dir + "/fifo").c_str(), 0600), 0);
    ASSERT_EQ(mkdir((dir + "/folder").c_str(), 0700), 0);

    struct Case
    {
        std::string path;
        RegularFileAccess access;
        RegularFileRefusal refusal;
        const char* kind;
    };
    // The plain file appears only with Read access, so its text is still intact when the link case
    // reads it. A missing file is refused for reading; for writing, the refusal shown here comes
    // from a missing parent folder. The kind is filled only for NotRegular.
    const Case cases[] = {
        {dir + "/plain.txt", RegularFileAccess::Read, RegularFileRefusal::None, ""},
        {dir + "/link.txt", RegularFileAccess::Read, RegularFileRefusal::None, ""},
        {dir + "/missing", RegularFileAccess::Read, RegularFileRefusal::Missing, ""},
        {dir + "/fifo", RegularFileAccess::Read, RegularFileRefusal::NotRegular, "a FIFO"},
        {dir + "/fifo", RegularFileAccess::WriteTruncate, RegularFileRefusal::NotRegular, "a FIFO"},
        {dir + "/folder", RegularFileAccess::Read, RegularFileRefusal::NotRegular, "a folder"},
        {dir + "/folder", RegularFileAccess::WriteTruncate, RegularFileRefusal::NotRegular, "a folder"},
        {"/dev/null", RegularFileAccess::Read, RegularFileRefusal::NotRegular, "a character device"},
        {"/dev/null", RegularFileAccess::WriteTruncate, RegularFileRefusal::NotRegular, "a character device"},
        {dir + "/missing/below", RegularFileAccess::WriteTruncate, RegularFileRefusal::Missing, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        RegularFileStatus status;
        std::FILE* file = OpenRegularFile(c.path.c_str(), c.access, &status);
        EXPECT_EQ(status.refusal, c.refusal);
        EXPECT_STREQ(status.kind, c.kind);
        // A stream must come back exactly when nothing was refused, so a refusal with an open
        // stream fails, and so does a null without a reason.
        EXPECT_EQ(file != nullptr, c.refusal == RegularFileRefusal::None);
        if (file)
        {
            // Both cases that open, the file and the link to it, must read the same text.
            EXPECT_EQ(ReadAll(file), "plain");
            // Blocking again, as any stream.
            EXPECT_EQ(fcntl(fileno(file), F_GETFL) & O_NONBLOCK, 0);
            std::fclose(file);
        }
    }
    // A null path must be refused without a crash, and the status argument may be left out.
    EXPECT_EQ(OpenRegularFile(nullptr, RegularFileAccess::Read), nullptr);
}

TEST(RegularFile, WritingCreatesOrEmptiesARegularFile)
{
    TempHome home;
    const std::string path = home.Path() + "/out.txt";
    // The first pass creates the file and the second must empty it. The second text is shorter on
    // purpose: written over the old bytes without truncation, it would leave "second longer".
    for (const char* text : {"first, longer", "second"})
    {
        std::FILE* file = OpenRegularFile(path.c_str(), RegularFileAccess::WriteTruncate);
        ASSERT_NE(file, nullptr);
        std::fputs(text, file);
        // Closing flushes the stream's buffer, so the text is on disk before it is read back by
        // path.
        std::fclose(file);
        EXPECT_EQ(ReadFileBytes(path), text);
    }
}
