/*
 * Checks how DisplayModeList folds raw display modes into one entry per width, height and refresh
 * rate, and what it does once it is full. The first test passes each table row through Add and
 * compares the list, read back by index, with the expected entries. The equality and print helpers
 * live in namespace platform so that gtest can compare modes and show them in a failure.
 */
#include "platform/window/DisplayModes.h"

#include <gtest/gtest.h>
#include <vector>

using namespace platform;

namespace
{
struct ListCase
{
    const char* name;
    std::vector<DisplayMode> raw;
    std::vector<DisplayMode> expected;
};

} // namespace

namespace platform
{
// Found by argument-dependent lookup from the gtest matchers.
bool operator==(const DisplayMode& a, const DisplayMode& b)
{
    // Depth counts here too, so a list that kept the 16-bit twin in place of the 32-bit one fails
    // the comparison.
    return a.SameTriple(b) && a.bitsPerPixel == b.bitsPerPixel;
}

void PrintTo(const DisplayMode& mode, std::ostream* out)
{
    *out << mode.width << "x" << mode.height << "@" << mode.refreshRate << "/" << mode.bitsPerPixel;
}
} // namespace platform

TEST(DisplayModeList, KeepsOneEntryPerSizeAndRateWithTheDeepestDepthInFirstSeenOrder)
{
    const ListCase cases[] = {
        {"empty", {}, {}},
        {"distinct modes keep their order",
         {{1920, 1080, 60, 32}, {1280, 720, 60, 32}, {1920, 1080, 144, 32}},
         {{1920, 1080, 60, 32}, {1280, 720, 60, 32}, {1920, 1080, 144, 32}}},
        {"a deeper twin replaces the entry in place",
         {{1920, 1080, 60, 16}, {1280, 720, 60, 32}, {1920, 1080, 60, 32}},
         {{1920, 1080, 60, 32}, {1280, 720, 60, 32}}},
        {"a shallower twin is dropped",
         {{1920, 1080, 60, 32}, {1920, 1080, 60, 16}, {1920, 1080, 60, 8}},
         {{1920, 1080, 60, 32}}},
        {"an equal twin keeps the first", {{800, 600, 75, 32}, {800, 600, 75, 32}}, {{800, 600, 75, 32}}},
        {"rate and size both tell modes apart",
         {{800, 600, 60, 32}, {800, 600, 75, 16}, {600, 800, 60, 16}},
         {{800, 600, 60, 32}, {800, 600, 75, 16}, {600, 800, 60, 16}}},
        {"modes without a size are skipped",
         {{0, 0, 0, 0}, {1024, 0, 60, 32}, {1024, 768, 0, 32}},
         {{1024, 768, 0, 32}}},
    };
    for (const ListCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        DisplayModeList list;
        for (const DisplayMode& mode : c.raw)
            list.Add(mode);
        std::vector<DisplayMode> actual;
        // Copied into a vector so that one EXPECT_EQ checks length, order and contents together.
        for (u32 i = 0; i < list.Count(); ++i)
            actual.push_back(list[i]);
        EXPECT_EQ(actual, c.expected);
    }
}

TEST(DisplayModeList, FindsTriplesAndStopsAtCapacity)
{
    DisplayModeList list;
    // Widths 640, 641, 642 and so on make every mode distinct, so each Add takes a new slot and
    // width 641 lands at index 1.
    for (u32 i = 0; i < DisplayModeList::kCapacity; ++i)
        ASSERT_TRUE(list.Add({640 + i, 480, 60, 32}));
    EXPECT_FALSE(list.Add({5000, 5000, 60, 32}));
    // A deeper twin still replaces an entry of a full list.
    EXPECT_TRUE(list.Add({640, 480, 60, 64}));
    EXPECT_EQ(list.Count(), DisplayModeList::kCapacity);
    EXPECT_EQ(list.Find(641, 480, 60), 1);
    // The deeper twin took over slot 0, raising its depth from 32 to 64 without using another
    // slot.
    EXPECT_EQ(list[0].bitsPerPixel, 64u);
    EXPECT_TRUE(list.Contains(640, 480, 60));
    EXPECT_FALSE(list.Contains(640, 480, 59));
    EXPECT_EQ(list.Find(5000, 5000, 60), -1);
}
