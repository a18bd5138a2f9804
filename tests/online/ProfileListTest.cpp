/*
 * Checks the list of profile names: which names it takes, how it is written to and read from one
 * file, and how damaged or overlong files are handled. Tests build the expected file bytes with
 * ListImage and either compare them with what was saved or write them out for loading. Names pass
 * the same rules whether they are added or loaded, and the last logged-in index has to follow its
 * name when entries before it are skipped. The list tests build on the profile fixture for the
 * project folder and the log.
 */
#include "ProfileTestFixture.h"
#include "filesystem/checksum/LittleEndian.h"
#include "online/GameDelegateProfilesModule.h"
#include "online/ProfileName.h"

#include <fstream>
#include <vector>

namespace
{
using namespace profiletest;
using testsupport::ReadFileBytes;

class TestProfiles final : public GameDelegateProfilesModuleLocal
{
public:
    // Logging in through the list therefore creates the test profile.
    GamerProfile* CreateProfile() override { return new TestProfile(); }
};

// The list file's image for `names` and the last index.
std::string ListImage(const std::vector<std::string>& names, u32 lastIndex)
{
    std::string image;
    auto word = [&image](u32 value)
    {
        u8 bytes[4];
        StoreLE32(bytes, value);
        image.append(reinterpret_cast<const char*>(bytes), 4);
    };
    // The image is a count, then for each name its byte length and its bytes without a terminator,
    // then the last index, with little-endian words throughout.
    word(static_cast<u32>(names.size()));
    for (const std::string& name : names)
    {
        word(static_cast<u32>(name.size()));
        image += name;
    }
    if (!names.empty())
    {
        word(lastIndex);
    }
    return image;
}

class ProfileListTest : public ProfileTest
{
protected:
    std::string ListPath() const { return ProjectFolder() + "/iPhoneProfiles"; }
    void WriteList(const std::string& bytes) const
    {
        std::ofstream(ListPath(), std::ios::binary | std::ios::trunc) << bytes;
    }
    TestProfiles m_profiles;
};

TEST(ProfileNameTest, AcceptsLettersAndDigitsOfAnyScriptSpaceDashAndUnderscore)
{
    struct Case
    {
        const char* name;
        bool valid;
    };
    // Separators and dots are refused, so a name cannot lead out of its folder. The overlong form
    // has to fail as bad UTF-8, since a lenient decoder would turn it into two dots.
    const Case cases[] = {
        {"Alice", true},
        {"Zoë 2", true},
        {"Дмитрий", true},
        {"日本語", true},
        {"a b-c_d", true},
        {"", false},
        {".hidden", false},
        {"..", false},
        {"a/b", false},
        {"a\\b", false},
        {"tab\there", false},
        {"smile \xF0\x9F\x99\x82", false}, // a symbol, not a letter
        {"bad \xC3", false},               // cut UTF-8 sequence
        {"\xC0\xAE\xC0\xAE", false},       // overlong encoding of ".."
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsValidProfileName(c.name), c.valid);
    }
    EXPECT_TRUE(IsValidProfileName(std::string(64, 'x').c_str()));
    EXPECT_FALSE(IsValidProfileName(std::string(65, 'x').c_str()));
    // Each of these letters takes two bytes, which tells a limit of 64 characters from one of 64
    // bytes.
    std::string cyrillic64;
    for (int i = 0; i < 64; ++i)
    {
        cyrillic64 += "ж";
    }
    EXPECT_TRUE(IsValidProfileName(cyrillic64.c_str())); // 64 characters, 128 bytes
}

TEST_F(ProfileListTest, HoldsAtMost255DistinctValidNames)
{
    for (u32 i = 0; i < kMaxProfiles; ++i)
    {
        ASSERT_TRUE(m_profiles.AddProfile(("p" + std::to_string(i)).c_str())) << i;
    }
    EXPECT_FALSE(m_profiles.AddProfile("one more"));
    EXPECT_EQ(m_profiles.GetProfileCount(), kMaxProfiles);

    // A second, nearly empty list, so the refusals below come from the names and not from the full
    // list above.
    TestProfiles few;
    EXPECT_TRUE(few.AddProfile("Alice"));
    EXPECT_FALSE(few.AddProfile("Alice"));
    EXPECT_FALSE(few.AddProfile("../Alice"));
    EXPECT_EQ(few.FindProfile("Alice"), 0u);
    // An unknown name gives the "none" index, which must be checked before it is used as a
    // position.
    EXPECT_EQ(few.FindProfile("Bob"), kNoProfileIndex);
}

TEST_F(ProfileListTest, SavesAndLoadsTheListWithTheLastLoggedInProfile)
{
    ASSERT_TRUE(m_profiles.AddProfile("Alice"));
    ASSERT_TRUE(m_profiles.AddProfile("Bob"));
    // Only a listed name can log in, so Carol is refused. Alice is listed, but is refused below
    // because Bob is already logged in.
    EXPECT_FALSE(m_profiles.LogIn("Carol", 0));
    ASSERT_TRUE(m_profiles.LogIn("Bob", 0));
    EXPECT_FALSE(m_profiles.LogIn("Alice", 0));
    ASSERT_NE(m_profiles.GetLoggedInProfile(), nullptr);
    EXPECT_STREQ(m_profiles.GetLoggedInProfile()->GetName().c_str(), "Bob");
    EXPECT_TRUE(m_profiles.AllSavesWritten());

    m_profiles.CloseProfileList();
    EXPECT_EQ(m_profiles.GetLoggedInProfile(), nullptr);
    EXPECT_EQ(m_profiles.GetProfileCount(), 0u);
    // Closing empties the list in memory while the file keeps both names. The index word is 1,
    // Bob's position, as he logged in last.
    EXPECT_EQ(ReadFileBytes(ListPath()), ListImage({"Alice", "Bob"}, 1));

    ASSERT_TRUE(m_profiles.LoadProfileList());
    EXPECT_EQ(m_profiles.GetProfileCount(), 2u);
    EXPECT_EQ(m_profiles.GetLastLoggedInIndex(), 1u);

    // An empty list has no index word.
    TestProfiles empty;
    ASSERT_TRUE(empty.SaveProfileList());
    EXPECT_EQ(ReadFileBytes(ListPath()), ListImage({}, 0));
}

TEST_F(ProfileListTest, SkipsBadNamesAndRefusesCountsAndLengthsBeyondTheFile)
{
    // The last index names "Carol", which moves up when "../x" is skipped.
    WriteList(ListImage({"Alice", "../x", "Alice", "Carol"}, 3));
    ASSERT_TRUE(m_profiles.LoadProfileList());
    ASSERT_EQ(m_profiles.GetProfileCount(), 2u);
    EXPECT_STREQ(m_profiles.GetProfileName(1).c_str(), "Carol");
    // The stored index 3 counts file entries. Entries 1 and 2 are skipped, so Carol ends up at
    // position 1.
    EXPECT_EQ(m_profiles.GetLastLoggedInIndex(), 1u);
    EXPECT_TRUE(m_log.Contains("Profile list: skipping name 1, not a valid profile name"));
    EXPECT_TRUE(m_log.Contains("Profile list: skipping duplicate name 2"));

    // A last index pointing at a skipped name or beyond the list means none.
    WriteList(ListImage({"Alice", "../x"}, 1));
    ASSERT_TRUE(m_profiles.LoadProfileList());
    EXPECT_EQ(m_profiles.GetLastLoggedInIndex(), kNoProfileIndex);

    // These are 24 bytes: count 4, "Alice" 4 + 5, "Bob" 4 + 3, index 4. Offset 0 holds the count
    // and offset 4 the length of "Alice", the two words forged below.
    const std::string good = ListImage({"Alice", "Bob"}, 0);
    std::string hugeCount = good;
    StoreLE32(reinterpret_cast<u8*>(hugeCount.data()), 0x40000000u);
    std::string hugeLength = good;
    StoreLE32(reinterpret_cast<u8*>(hugeLength.data()) + 4, 0xFFFFFFF0u);
    // Dropping two bytes cuts the index word in half, and "ab" is too short even for the count.
    const std::string damaged[] = {hugeCount, hugeLength, good.substr(0, good.size() - 2), "ab"};
    for (const std::string& bytes : damaged)
    {
        WriteList(bytes);
        EXPECT_FALSE(m_profiles.LoadProfileList());
        // The one profile is "Alice" from the last successful load, so a failed load must not
        // clear the list before the file has been checked.
        EXPECT_EQ(m_profiles.GetProfileCount(), 1u); // the previous list stays
    }
}

TEST_F(ProfileListTest, KeepsTheFirst255NamesOfALongerFile)
{
    std::vector<std::string> names;
    for (int i = 0; i < 300; ++i)
    {
        names.push_back("n" + std::to_string(i));
    }
    // Of 300 names, 300 - 255 = 45 are dropped. Index 299 points at one of them, so no last
    // profile remains.
    WriteList(ListImage(names, 299));
    ASSERT_TRUE(m_profiles.LoadProfileList());
    EXPECT_EQ(m_profiles.GetProfileCount(), kMaxProfiles);
    EXPECT_EQ(m_profiles.GetLastLoggedInIndex(), kNoProfileIndex);
    EXPECT_TRUE(m_log.Contains("Profile list: 45 names beyond the first 255 skipped"));
}
} // namespace
