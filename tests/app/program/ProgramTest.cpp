/*
 * Checks start-up and window helpers directly, with no renderer or game loop running. Parsing,
 * aspect and cursor decoding are driven by tables that pair an input with its expected result. The
 * lock tests instead work on real folders under a temporary home, which has to exist before the
 * first lock is taken because the lock paths derive from it. They also change the process
 * environment midway, so the order of their steps matters.
 */
#include "app/game/CursorImage.h"
#include "app/program/CommandLine.h"
#include "app/program/ProgramWindow.h"
#include "app/program/SingleInstance.h"
#include "platform/window/DisplayModes.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

// Matching is by plain, case-sensitive substring: "x-consolex" still selects Console, while
// "-Console" selects nothing. "-devconsole" doesn't contain "-console", since its hyphen is
// followed by "d", so the two modes stay distinct. When both are present, Console wins.
TEST(CommandLine, SwitchesAreSubstringsOfTheRawLine)
{
    struct Case
    {
        const char* line;
        ConsoleMode mode;
        bool badAlloc, crashDumps, windowed;
    };
    const Case cases[] = {
        {"", ConsoleMode::Off, false, false, false},
        {"-console -devconsole", ConsoleMode::Console, false, false, false},
        {"-devconsole", ConsoleMode::DevConsole, false, false, false},
        {"x-consolex -enableCrashDumps", ConsoleMode::Console, false, true, false},
        {"-Console -debugBadAlloc -windowed", ConsoleMode::Off, true, false, true},
    };
    for (const Case& c : cases)
    {
        const CommandLineSwitches switches = ParseCommandLine(c.line);
        EXPECT_EQ(switches.consoleMode, c.mode) << c.line;
        EXPECT_EQ(switches.debugBadAlloc, c.badAlloc) << c.line;
        EXPECT_EQ(switches.enableCrashDumps, c.crashDumps) << c.line;
        EXPECT_EQ(switches.windowed, c.windowed) << c.line;
    }
    // Writable arrays, because argv holds char* and a string literal can't convert to that.
    char program[] = "kelderwick";
    char first[] = "-console";
    char second[] = "-windowed";
    char* argv[] = {program, first, second};
    // The program's own name is left out and a single space separates the rest; with the name
    // alone the result is empty, which parses as no switches.
    EXPECT_EQ(JoinCommandLine(3, argv), "-console -windowed");
    EXPECT_EQ(JoinCommandLine(1, argv), "");
}

// The data folder comes first even when a runtime folder exists. Sessions with and without one
// therefore meet at the same file and exclude each other.
TEST(SingleInstance, OneHolderPerUserWithOrWithoutARuntimeFolder)
{
    testsupport::TempHome home;
    const std::string folder = home.Path() + "/.local/share/orvanta";
    SingleInstanceLock first;
    ASSERT_EQ(first.Acquire("Kelderwick"), InstanceLockResult::Acquired) << first.GetFailure();
    EXPECT_EQ(first.GetPath(), folder + "/Kelderwick.lock");
    struct stat info = {};
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    // The mask keeps just the permission bits; st_mode also carries the file type.
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // A session without a runtime folder finds the same lock.
    unsetenv("XDG_RUNTIME_DIR");
    SingleInstanceLock second;
    // The holder is another object in this same process, so the lock must conflict between objects
    // and not merely between processes.
    EXPECT_EQ(second.Acquire("Kelderwick"), InstanceLockResult::HeldElsewhere);
    first.Release();
    EXPECT_EQ(second.Acquire("Kelderwick"), InstanceLockResult::Acquired);
    SingleInstanceLock other;
    // The name is part of the lock file's name, so a different program isn't blocked while
    // Kelderwick is still held.
    EXPECT_EQ(other.Acquire("Other"), InstanceLockResult::Acquired);
}

TEST(SingleInstance, AFolderOthersCouldSwapIsNotTrusted)
{
    testsupport::TempHome home;
    const std::string data = home.Path() + "/.local/share";
    std::filesystem::create_directories(data);
    std::filesystem::create_directories(home.Path() + "/elsewhere");

    // Our own folder that others may write into is closed to them.
    ASSERT_EQ(mkdir((data + "/orvanta").c_str(), 0777), 0);
    // mkdir's mode is reduced by the umask, so chmod is needed to really get 0777.
    chmod((data + "/orvanta").c_str(), 0777);
    SingleInstanceLock open;
    EXPECT_EQ(open.Acquire("Kelderwick"), InstanceLockResult::Acquired);
    struct stat info = {};
    ASSERT_EQ(stat((data + "/orvanta").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // Released before the folder is removed, so the next attempt starts without a holder.
    open.Release();

    // A link in its place is not followed: the runtime folder takes the lock,
    // and without one the program is told it has none.
    std::filesystem::remove_all(data + "/orvanta");
    std::filesystem::create_directory_symlink(home.Path() + "/elsewhere", data + "/orvanta");
    SingleInstanceLock linked;
    EXPECT_EQ(linked.Acquire("Kelderwick"), InstanceLockResult::Acquired);
    EXPECT_EQ(linked.GetPath(), home.Path() + "/run/Kelderwick.lock");
    linked.Release();
    // Takes away the fallback too, leaving the linked folder as the one candidate. The failure
    // text must then name the path that was refused.
    unsetenv("XDG_RUNTIME_DIR");
    SingleInstanceLock none;
    EXPECT_EQ(none.Acquire("Kelderwick"), InstanceLockResult::Unavailable);
    EXPECT_NE(none.GetFailure().find(data + "/orvanta/Kelderwick.lock"), std::string::npos)
        << none.GetFailure();
    // Neither attempt may have created a file through the link.
    EXPECT_FALSE(testsupport::FileExists(home.Path() + "/elsewhere/Kelderwick.lock"));
}

TEST(WindowAspect, DraggedEdgesKeepTheProjectAspectWithinTheScreen)
{
    // Frame 16 x 39, screen 1920 x 1080, aspect 16:9 (the project default).
    struct Case
    {
        // The dragged edge decides which dimension leads and which side moves; the opposite side
        // stays put.
        u32 edge;
        platform::WindowRect in;
        platform::WindowRect out;
    };
    // Sizes are worked out on the client area, then the frame is added back, and fractions are cut
    // off. In the first row 1116 - 100 - 16 = 1000 wide gives 562.5, so 562 high. In the last, 861
    // / 0.5625 = 1530.67 becomes 1530 and the left side lands at -330, so a rectangle may reach
    // past the screen's left border.
    const Case cases[] = {
        // Right edge: the height follows the width.
        {platform::kSizingRight, {100, 100, 1116, 500}, {100, 100, 1116, 100 + 39 + 562}},
        // A client narrower than half the screen grows to half of it.
        {platform::kSizingRight, {0, 0, 416, 300}, {0, 0, 16 + 960, 39 + 540}},
        // Bottom edge: the width follows the height.
        {platform::kSizingBottom, {0, 0, 1500, 39 + 720}, {0, 0, 16 + 1280, 39 + 720}},
        // Top-left corner of a tall rectangle (client 1000 x 861): the width
        // follows the height (861 / 0.5625), the left side moves.
        {platform::kSizingTopLeft, {200, 100, 1216, 1000}, {1216 - 16 - 1530, 1000 - 39 - 861, 1216, 1000}},
    };
    for (const Case& c : cases)
    {
        // A copy, since the call adjusts the rectangle in place.
        platform::WindowRect rect = c.in;
        ProgramWindow::KeepWindowAspect(rect, c.edge, 16, 39, 1920, 1080);
        EXPECT_EQ(rect.left, c.out.left) << c.edge;
        EXPECT_EQ(rect.top, c.out.top) << c.edge;
        EXPECT_EQ(rect.right, c.out.right) << c.edge;
        EXPECT_EQ(rect.bottom, c.out.bottom) << c.edge;
    }
}

// Width, height and refresh rate identify an entry; colour depth doesn't. The 32-bit mode replaces
// the 16-bit one at index 0 without moving it, and the later 24-bit one changes nothing, so 50 Hz
// ends up at index 2.
TEST(DisplayModeListing, OneEntryPerTripleKeepingTheDeepestMode)
{
    platform::DisplayModeList modes;
    modes.Add({1920, 1080, 60, 16});
    modes.Add({1280, 720, 60, 32});
    modes.Add({1920, 1080, 60, 32});
    modes.Add({1920, 1080, 50, 32});
    modes.Add({1920, 1080, 60, 24});
    ASSERT_EQ(modes.Count(), 3u);
    EXPECT_EQ(modes.Find(1920, 1080, 60), 0);
    EXPECT_EQ(modes[0].bitsPerPixel, 32u);
    EXPECT_EQ(modes.Find(1920, 1080, 50), 2);
    EXPECT_FALSE(modes.Contains(800, 600, 60));
    ProgramWindow::LogDisplayModes(modes); // logs without a console: nothing to see, nothing to break
}

namespace
{
// Builds an uncompressed true-colour TGA: an 18-byte header with little-endian sizes, then zeroed
// pixels. A 32 x 32 image at 32 bits takes 18 + 4096 = 4114 bytes.
std::vector<u8> Tga(u32 width, u32 height, u8 bits, u8 descriptor)
{
    std::vector<u8> bytes(18, 0);
    bytes[2] = 2;
    bytes[12] = static_cast<u8>(width);
    bytes[13] = static_cast<u8>(width >> 8);
    bytes[14] = static_cast<u8>(height);
    bytes[15] = static_cast<u8>(height >> 8);
    bytes[16] = bits;
    bytes[17] = descriptor;
    bytes.resize(18 + width * height * (bits / 8), 0);
    return bytes;
}
} // namespace

TEST(CursorImageDecoding, OnlyBottomUpOrTopDown32x32WithAlpha)
{
    // Descriptor 8 declares eight alpha bits and leaves the top-down origin bit clear.
    std::vector<u8> tga = Tga(32, 32, 32, 8);
    // Bottom-up rows: the file's first row is the cursor's last.
    u8* firstStored = tga.data() + 18;
    firstStored[0] = 10; // blue
    firstStored[1] = 20; // green
    firstStored[2] = 30; // red
    firstStored[3] = 1;  // any alpha but 0 is opaque
    CursorImage image;
    ASSERT_EQ(DecodeCursorTga(tga.data(), static_cast<u32>(tga.size()), image), CursorImageResult::Loaded);
    // Skips 31 rows of 32 four-byte pixels, 3968 bytes. Stored blue, green, red comes out as red,
    // green, blue.
    const u8* lastRow = image.rgba + 31 * 32 * 4;
    EXPECT_EQ(lastRow[0], 30);
    EXPECT_EQ(lastRow[1], 20);
    EXPECT_EQ(lastRow[2], 10);
    EXPECT_EQ(lastRow[3], 255);
    EXPECT_EQ(image.rgba[3], 0); // alpha 0: see-through

    struct Case
    {
        std::vector<u8> bytes;
        CursorImageResult result;
    };
    std::vector<u8> truncated = Tga(32, 32, 32, 8);
    truncated.resize(truncated.size() - 1);
    std::vector<u8> paletted = Tga(32, 32, 32, 8);
    paletted[1] = 1;
    // WrongFormat is for complete images of another size or depth. CannotLoad is for data that
    // can't be read as such an image: one byte short, marked as having a colour map, or shorter
    // than the header.
    const Case cases[] = {
        {Tga(16, 16, 32, 8), CursorImageResult::WrongFormat},
        {Tga(32, 32, 24, 0), CursorImageResult::WrongFormat},
        {truncated, CursorImageResult::CannotLoad},
        {paletted, CursorImageResult::CannotLoad},
        {std::vector<u8>(5, 0), CursorImageResult::CannotLoad},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeCursorTga(c.bytes.data(), static_cast<u32>(c.bytes.size()), image), c.result);
}
