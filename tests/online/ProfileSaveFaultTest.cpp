/*
 * Makes saves of a profile list and of a profile file fail through injected file faults, then
 * checks that the older data still loads. Both kinds of save run through one table of save and
 * load callbacks, so they face the same steps. A good save lays down the older state, each fault
 * then hits a newer save, and a fresh load has to return the older state. The folders are checked
 * for leftover temporary files only after all faults have run.
 */
#include "ProfileTestFixture.h"
#include "online/GameDelegateProfilesModule.h"
#include "support/FileFaults.h"
#include "support/LogCapture.h"

#include <functional>
#include <string>

namespace
{
using namespace profiletest;

class ListedProfiles final : public GameDelegateProfilesModuleLocal
{
public:
    GamerProfile* CreateProfile() override { return new TestProfile(); }
};

// The names of the list in "project", or "<none>" when it does not load.
std::string LoadedNames()
{
    // A new list object has to read its names from disk, so names kept in memory by the saving
    // object cannot hide a damaged file.
    ListedProfiles list;
    if (!list.LoadProfileList())
        return "<none>";
    std::string names;
    for (u32 i = 0; i < list.GetProfileCount(); ++i)
        names += std::string(list.GetProfileName(i).c_str()) + ";";
    return names;
}

// The payload of Alice's copy `file`, or "<none>" when it does not load.
std::string LoadedCopy(TestProfile& profile, const char* file)
{
    u8* payload = nullptr;
    u32 length = 0;
    if (!profile.ReadFile("Alice", file, kLayout, &payload, &length, nullptr, nullptr, nullptr, nullptr))
        return "<none>";
    std::string text(reinterpret_cast<const char*>(payload), length);
    // The payload buffer from a successful ReadFile belongs to the caller, so it is copied into
    // the string before it is freed.
    MemFree(payload);
    return text;
}

bool SaveCopy(TestProfile& profile, const char* file, const std::string& text)
{
    return profile.WriteFile("Alice", file, kBlockTag, kLayout, 1, reinterpret_cast<const u8*>(text.data()),
                             static_cast<u32>(text.size()), nullptr);
}

using ProfileSaveFaultTest = ProfileTest;
} // namespace

TEST_F(ProfileSaveFaultTest, AFailedSaveReportsAndThePreviousListAndProfileFileStillLoad)
{
    struct Family
    {
        const char* what;
        const char* file; // inside "project"
        std::function<bool(bool newer)> save;
        std::function<std::string()> load;
        std::string older;
    };
    const auto saveList = [](bool newer)
    {
        ListedProfiles list;
        // With newer false the list holds only Alice and loads as "Alice;"; with newer true a save
        // that got through would load as "Alice;Bob;".
        return list.AddProfile("Alice") && (!newer || list.AddProfile("Bob")) && list.SaveProfileList();
    };
    const Family families[] = {
        {"profile list", "iPhoneProfiles", saveList, LoadedNames, "Alice;"},
        {"profile file", "Alice/block",
         [this](bool newer) { return SaveCopy(*m_profile, "block", newer ? "newer copy" : "older copy"); },
         [this] { return LoadedCopy(*m_profile, "block"); }, "older copy"},
    };
    for (const Family& family : families)
    {
        // One good save serves all faults of the family, because each failed save must leave it in
        // place for the next round.
        ASSERT_TRUE(family.save(false)) << family.what;
        for (testsupport::FileFault fault : testsupport::kEveryFileFault)
        {
            SCOPED_TRACE(std::string(family.what) + ": " + testsupport::DescribeFileFault(fault));
            // A new capture for each fault keeps the message of an earlier round from satisfying
            // the check below.
            LogCapture log;
            {
                // Fewer bytes than either file needs.
                testsupport::ScopedFileFault failing(fault, 5);
                // The limit of 5 is below the 10 bytes of "newer copy" alone. The inner block ends
                // the fault before the load, which must read normally.
                EXPECT_FALSE(family.save(true));
            }
            EXPECT_EQ(family.load(), family.older);
            EXPECT_TRUE(log.Contains("Unable to save /" + ProjectFolder() + "/" + family.file)) << log.All();
        }
    }
    EXPECT_EQ(testsupport::LeftoverTemporaryFiles(ProjectFolder()), "");
    EXPECT_EQ(testsupport::LeftoverTemporaryFiles(ProjectFolder() + "/Alice"), "");
}
