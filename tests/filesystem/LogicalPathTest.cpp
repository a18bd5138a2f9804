/*
 * Checks the text rules for engine paths: how name, extension and directory join into one path,
 * which spellings count as physical, what the mount name is, and which data paths are refused. The
 * tests share no state and touch no disk. The join tests go through Build, which turns a refusal
 * into a string so that one comparison covers both outcomes.
 */
#include "filesystem/path/LogicalPath.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string Build(const char* name, const char* extension, const char* directory)
{
    char buffer[kMaxPathLength];
    // A refusal needs its own text because an empty path is a valid result: three null parts build
    // "".
    if (!BuildLogicalPath(buffer, sizeof(buffer), name, extension, directory))
        return "<refused>";
    return buffer;
}
} // namespace

TEST(LogicalPathTest, BuildsPathsFromNameExtensionAndDirectory)
{
    struct Case
    {
        const char* name;
        const char* extension;
        const char* directory;
        const char* expected;
    };
    const Case cases[] = {
        {"Items", "bin", "common\\configs\\", "common/configs/Items.bin"},
        {"a", nullptr, nullptr, "a"},
        {"..\\x", nullptr, nullptr, "/x"}, // only leading dots are skipped without a directory
        {".x", nullptr, "dir", "dir/x"},
        {"x", ".", "dir", "dir/x"},
        {"/x/", "lua", "dir/./", "dir/x.lua"},
        {nullptr, nullptr, "common/", "common"},
        {nullptr, nullptr, nullptr, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Build(c.name, c.extension, c.directory), c.expected)
            << (c.name ? c.name : "null") << " / " << (c.directory ? c.directory : "null");
}

TEST(LogicalPathTest, RefusesPathsLongerThan259Characters)
{
    // 259 characters plus the terminator need 260 bytes. Extension "x" also adds its dot, so the
    // last case would be 261 characters long.
    const std::string fits(259, 'a');
    EXPECT_EQ(Build(fits.c_str(), nullptr, nullptr), fits);
    EXPECT_EQ(Build((fits + "b").c_str(), nullptr, nullptr), "<refused>");
    EXPECT_EQ(Build(fits.c_str(), "x", nullptr), "<refused>");
}

TEST(LogicalPathTest, PhysicalFormsAndMountNames)
{
    EXPECT_TRUE(IsPhysicalPath("//home/user"));
    EXPECT_TRUE(IsPhysicalPath("c:/data"));
    EXPECT_TRUE(IsPhysicalPath("Z:"));
    EXPECT_FALSE(IsPhysicalPath("/home/user")) << "a single slash is not a physical path";
    EXPECT_FALSE(IsPhysicalPath("common/x"));
    EXPECT_FALSE(IsPhysicalPath("1:/x"));

    char mount[kMaxPathLength];
    ASSERT_TRUE(GetMountName(mount, sizeof(mount), "COMMON/scripts/main.lua"));
    EXPECT_STREQ(mount, "COMMON");
    EXPECT_FALSE(GetMountName(mount, sizeof(mount), "/home/user"));
}

TEST(LogicalPathTest, DataPathsThatCouldLeaveTheirMountAreRefused)
{
    // A ".." segment is refused even in last place, and so are empty segments, which covers a
    // trailing slash. "common/..x/y" passes below because its segment merely begins with two dots.
    const char* refused[] = {"common/../locals/x", "common/a/..", "..", "common//x", "/etc/passwd",
                             "//etc/passwd",       "c:/windows",  "",   "common/x/"};
    for (const char* path : refused)
        EXPECT_FALSE(IsSafeDataPath(path)) << path;
    const char* accepted[] = {"common/scripts/main.lua", "common/..x/y", "locals/a.b/c"};
    for (const char* path : accepted)
        EXPECT_TRUE(IsSafeDataPath(path)) << path;
}
