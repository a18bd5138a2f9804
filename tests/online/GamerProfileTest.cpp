/*
 * Checks how profile blocks are saved, framed, validated and loaded again through a real folder
 * and a save worker. A block lives in two files, the main one and its ".alt" twin; each save
 * carries a higher stamp and normally replaces the older copy, so the newer one survives a failed
 * write. Loading takes the valid copy with the highest stamp, or the other one on request. The
 * fixture's m_stamp carries the last stamp from one save to the next. Other tests cover the file
 * frame on its own, the date rule for old saves and the login rules.
 */
#include "ProfileTestFixture.h"
#include "filesystem/checksum/LittleEndian.h"
#include "online/ProfileFile.h"
#include "reflection/OldSaveRule.h"

#include <ctime>
#include <fstream>
#include <sys/time.h>

namespace
{
using namespace profiletest;
using testsupport::FileExists;
using testsupport::ReadFileBytes;

// The frame is tag, layout signature and stamp, four little-endian bytes each, so the stamp starts
// at byte 8. Contents shorter than the 12-byte header give 0, which no successful save here
// produces, as stamps start at 1.
u32 StampOf(const std::string& path)
{
    const std::string bytes = ReadFileBytes(path);
    return bytes.size() >= 12 ? LoadLE32(reinterpret_cast<const u8*>(bytes.data()) + 8) : 0;
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    // The temporary stream is closed at the end of this statement, so the bytes are in the file
    // before the next load opens it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Sets a file's modification time to noon, local time, of the given day.
void SetLocalDate(const std::string& path, int day, int month, int year)
{
    // mktime wants a zero-based month and years since 1900: 13 November 2018 becomes 13, 10, 118.
    // With tm_isdst at -1 the library works out daylight saving itself, and noon keeps an hour's
    // shift from changing the day.
    struct tm local = {};
    local.tm_mday = day;
    local.tm_mon = month - 1;
    local.tm_year = year - 1900;
    local.tm_hour = 12;
    local.tm_isdst = -1;
    const time_t when = mktime(&local);
    struct timeval times[2] = {{when, 0}, {when, 0}};
    // A fatal assertion leaves only this helper; the calling test records the failure and carries
    // on.
    ASSERT_EQ(utimes(path.c_str(), times), 0);
}

TEST_F(ProfileTest, SavesAlternateBetweenMainAndTwinAndTheNewestLoads)
{
    // The process-wide count also holds failures of earlier profiles; only
    // this test's saves must add none.
    const u32 failedBefore = GamerProfile::GetFailedSaveCountAll();
    // With no copy on disk the first save goes to the main file with stamp 1, and the twin is not
    // created yet.
    ASSERT_TRUE(Save("first"));
    EXPECT_EQ(StampOf(HostPath("block")), 1u);
    EXPECT_FALSE(FileExists(HostPath("block.alt")));

    ASSERT_TRUE(Save("second"));
    EXPECT_EQ(StampOf(HostPath("block")), 1u);
    EXPECT_EQ(StampOf(HostPath("block.alt")), 2u);

    // The main file holds stamp 1 and the twin 2, so the main file is the older one and is
    // replaced with stamp 3.
    ASSERT_TRUE(Save("third"));
    EXPECT_EQ(StampOf(HostPath("block")), 3u);
    EXPECT_EQ(StampOf(HostPath("block.alt")), 2u);
    EXPECT_TRUE(m_log.Contains("Storing data to block (1 vs 2) - new stamp: 3"));
    EXPECT_EQ(m_stamp, 3u);

    u32 stamp = 0;
    EXPECT_EQ(Load(false, &stamp), "third");
    EXPECT_EQ(stamp, 3u);
    EXPECT_TRUE(m_log.Contains("Loaded from block (3 vs 2)"));
    // Load-previous takes the lower of the two valid stamps, 2 here, which is the twin.
    EXPECT_EQ(Load(true, &stamp), "second");
    EXPECT_EQ(stamp, 2u);
    EXPECT_EQ(m_profile->GetFailedSaveCount(), 0u);
    EXPECT_EQ(GamerProfile::GetFailedSaveCountAll(), failedBefore);
}

TEST_F(ProfileTest, UsePreviousOverwritesTheNewerCopy)
{
    ASSERT_TRUE(Save("first"));
    ASSERT_TRUE(Save("second"));                  // twin, stamp 2
    // An ordinary third save would replace the main file (stamp 1). With the last argument true it
    // replaces the twin (stamp 2), so "second" is lost and "first" stays as the older copy.
    ASSERT_TRUE(Save("replaced", "block", true)); // newer copy is the twin
    EXPECT_EQ(StampOf(HostPath("block.alt")), 3u);
    EXPECT_EQ(StampOf(HostPath("block")), 1u);
    EXPECT_EQ(Load(), "replaced");
}

TEST_F(ProfileTest, ADamagedNewerCopyFallsBackToTheOlderOne)
{
    struct Damage
    {
        const char* name;
        void (*apply)(std::string& bytes);
    };
    // Byte 14 lies in the payload, which starts at 12, so the flip breaks the CRC. Cutting three
    // bytes makes the last four no longer the stored CRC. Sixteen bytes are the 12-byte header
    // plus a 4-byte CRC, with no payload between them.
    const Damage damages[] = {
        {"flipped payload byte", [](std::string& b) { b[14] = static_cast<char>(b[14] ^ 0x40); }},
        {"truncated", [](std::string& b) { b.resize(b.size() - 3); }},
        {"header and CRC only", [](std::string& b) { b.resize(16); }},
        {"foreign tag", [](std::string& b) { b[0] = static_cast<char>(b[0] + 1); }},
        {"empty", [](std::string& b) { b.clear(); }},
    };
    ASSERT_TRUE(Save("older"));
    ASSERT_TRUE(Save("newer"));
    const std::string intactTwin = ReadFileBytes(HostPath("block.alt"));
    for (const Damage& damage : damages)
    {
        SCOPED_TRACE(damage.name);
        // Each damage starts from the intact bytes, so the cases do not add up and each is tested
        // alone.
        std::string bytes = intactTwin;
        damage.apply(bytes);
        WriteBytes(HostPath("block.alt"), bytes);
        u32 stamp = 0;
        EXPECT_EQ(Load(false, &stamp), "older");
        EXPECT_EQ(stamp, 1u);
        // Only one valid copy: the previous one cannot be loaded.
        EXPECT_EQ(Load(true), "<none>");
    }
    // Both copies gone: the load fails cleanly.
    WriteBytes(HostPath("block"), "short");
    EXPECT_EQ(Load(), "<none>");
}

TEST(ProfileFileTest, ParsesOnlyFilesWithAPayloadAndAMatchingCrc)
{
    u8* payload = nullptr;
    u32 payloadLength = 0;
    // sizeof counts the terminator, so 13 bytes are compressed and the inflated result can be
    // compared as a C string.
    const char text[] = "profile data";
    ASSERT_TRUE(
        CompressProfilePayload(reinterpret_cast<const u8*>(text), sizeof(text), &payload, &payloadLength));
    // 12 bytes of header, the payload, then 4 bytes of CRC.
    std::string file(16 + payloadLength, '\0');
    u8* bytes = reinterpret_cast<u8*>(file.data());
    // This call fills the header and the CRC only. It reads the payload from its own buffer, which
    // is why the copy into the file can follow it.
    BuildProfileFileFrame(7, 8, 9, payload, payloadLength, bytes, bytes + 12 + payloadLength);
    std::memcpy(bytes + 12, payload, payloadLength);
    // The compressed buffer belongs to the caller and is released with MemFree, as is the inflated
    // one below.
    MemFree(payload);

    ProfileFileView view;
    ASSERT_TRUE(ParseProfileFile(bytes, static_cast<u32>(file.size()), view));
    EXPECT_EQ(view.tag, 7u);
    EXPECT_EQ(view.layoutSignature, 8u);
    EXPECT_EQ(view.stamp, 9u);
    u8* inflated = nullptr;
    u32 inflatedLength = 0;
    ASSERT_TRUE(InflateProfilePayload(view.payload, view.payloadLength, &inflated, &inflatedLength));
    EXPECT_STREQ(reinterpret_cast<const char*>(inflated), text);
    MemFree(inflated);

    // Header and CRC of an empty payload (the CRC of nothing is 0): refused.
    const u8 sixteen[16] = {7, 0, 0, 0, 8, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_FALSE(ParseProfileFile(sixteen, 16, view));
    // One byte less than header and CRC together, so the length must be checked before any field
    // is read.
    EXPECT_FALSE(ParseProfileFile(bytes, 15, view));

    // A stored size that the compressed bytes could never inflate to, and a
    // size that does not match the stream, are refused without allocating it.
    std::string forged(reinterpret_cast<const char*>(view.payload), view.payloadLength);
    // The payload begins with its uncompressed size as a little-endian word; only that word is
    // forged, the stream behind it stays intact.
    StoreLE32(reinterpret_cast<u8*>(forged.data()), 0xFFFFFFF0u);
    EXPECT_FALSE(InflateProfilePayload(reinterpret_cast<const u8*>(forged.data()), view.payloadLength,
                                       &inflated, &inflatedLength));
    // 14 instead of the true 13: a believable size, so only comparing it with what the stream
    // yields can reject it.
    StoreLE32(reinterpret_cast<u8*>(forged.data()), sizeof(text) + 1);
    EXPECT_FALSE(InflateProfilePayload(reinterpret_cast<const u8*>(forged.data()), view.payloadLength,
                                       &inflated, &inflatedLength));
    // The variable still held the buffer freed above, so null here shows that a failed call clears
    // its output pointer.
    EXPECT_EQ(inflated, nullptr);
}

TEST_F(ProfileTest, AFailedSaveIsReportedAndLeavesThePreviousCopyLoadable)
{
    struct Failure
    {
        const char* name;
        void (*prepare)(const std::string& twinPath);
        const char* logged;
    };
    const Failure failures[] = {
        // The bytes cannot reach the disk: the device is full on flush.
        {"full device", [](const std::string& twin) { std::filesystem::create_symlink("/dev/full", twin); },
         "GamerProfile - writing block.alt failed"},
        // The file cannot be created at all.
        {"not creatable", [](const std::string& twin) { std::filesystem::create_directory(twin); },
         "Unable to open block.alt for writing"},
    };
    for (const Failure& failure : failures)
    {
        SCOPED_TRACE(failure.name);
        // Removing the folder and resetting the stamp sends "kept" to the main file again and
        // leaves the twin's path free for the next obstacle.
        std::filesystem::remove_all(ProjectFolder() + "/Alice");
        m_stamp = 0;
        ASSERT_TRUE(Save("kept"));
        // Placed after the first save, because the second one is the save that targets the twin.
        failure.prepare(HostPath("block.alt"));

        // Failures add up over the loop on the same profile, so the check is relative to this
        // count.
        const u32 failedBefore = m_profile->GetFailedSaveCount();
        EXPECT_TRUE(Save("lost")); // queued; the job itself fails
        EXPECT_FALSE(m_profile->IsSavePending());
        EXPECT_EQ(m_profile->GetFailedSaveCount(), failedBefore + 1);
        EXPECT_TRUE(m_log.Contains(failure.logged));

        // The next load does not wait for the failed job and finds the old copy.
        EXPECT_EQ(Load(), "kept");
        // remove_all deletes a symbolic link itself and not its target, so it suits both the link
        // and the directory.
        std::filesystem::remove_all(HostPath("block.alt"));
    }
}

TEST_F(ProfileTest, NothingIsQueuedForEmptyDataUnsafeNamesOrWithoutAWorker)
{
    const u32 queuedBefore = GamerProfile::GetQueuedSaveCount();
    // Null data of length zero is refused before a stamp is handed out, so m_stamp stays 0.
    EXPECT_FALSE(GamerProfile::_QueueSave(m_profile, "block", kBlockTag, kLayout, nullptr, 0, &m_stamp,
                                          nullptr, false));
    EXPECT_EQ(m_stamp, 0u);

    // Names that would leave the profile's folder are refused by the writer.
    EXPECT_TRUE(Save("x", "../escape"));
    // From the folder "Alice" the name would lead one level up, so this is where the file would
    // have appeared.
    EXPECT_FALSE(std::filesystem::exists(ProjectFolder() + "/escape"));
    EXPECT_TRUE(m_log.Contains("GamerProfile - refusing profile path (Alice, ../escape)"));

    StopWorker();
    u8* data = static_cast<u8*>(MemAlloc(4));
    EXPECT_FALSE(
        GamerProfile::_QueueSave(m_profile, "block", kBlockTag, kLayout, data, 4, &m_stamp, nullptr, false));
    EXPECT_TRUE(m_log.Contains("GamerProfile - save of block not queued: no save worker"));
    // Only "../escape" was queued: its name is refused later, by the worker. The empty save and
    // the one without a worker never count.
    EXPECT_EQ(GamerProfile::GetQueuedSaveCount(), queuedBefore + 1);
    ASSERT_TRUE(StartWorker());
}

TEST_F(ProfileTest, TheOldSaveRuleFollowsTheDateOfTheCopyThatIsLoaded)
{
    ASSERT_TRUE(Save("older")); // main, stamp 1
    ASSERT_TRUE(Save("newer")); // twin, stamp 2
    // This switch and the dated flag are set through free functions and outlive the fixture, so
    // both are put back at the end.
    SetOldSaveLoading(true);
    struct Case
    {
        int mainDay;
        int twinDay;
        bool loadPrevious;
        bool oldSave;
    };
    // 13 November 2018 is the last day of the old saves.
    const Case cases[] = {
        {14, 13, false, true},  // the twin is loaded: its date counts
        {13, 14, false, false}, // the main file, read first, must not decide
        {13, 14, true, true},   // load-previous reads the main file
        {14, 14, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.mainDay << "/" << c.twinDay << " previous " << c.loadPrevious);
        SetLocalDate(HostPath("block"), c.mainDay, 11, 2018);
        SetLocalDate(HostPath("block.alt"), c.twinDay, 11, 2018);
        // The flag starts at the opposite of the expected answer, so a load that never updates it
        // cannot pass by luck.
        SetOldSaveFileDated(!c.oldSave);
        EXPECT_NE(Load(c.loadPrevious), "<none>");
        EXPECT_EQ(IsOldSaveRuleActive(), c.oldSave);
    }
    SetOldSaveLoading(false);
    SetOldSaveFileDated(false);
}

TEST(ProfileDateTest, ComparesDayMonthYearPartsEndedBySlashes)
{
    struct Case
    {
        const char* text;
        bool onOrBefore;
        bool expected;
    };
    // Year and month outrank the day: 30/10/2018 is before 13/11/2018 although 30 is more than 13.
    // The limit itself counts as "on or before", so with the flag false, 13/11/2018 gives false
    // and the 14th gives true.
    const Case cases[] = {
        {"13/11/2018/", true, true},
        {"14/11/2018/", true, false},
        {"30/10/2018/", true, true},
        {"01/01/2019/", true, false},
        {"31/12/2017/", true, true},
        {"14/11/2018/", false, true},
        {"13/11/2018/", false, false},
        {"13/11/2018", true, false}, // year without "/" is not taken
        {"", true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseProfileDate(c.text, 13, 11, 2018, c.onOrBefore), c.expected);
    }
}

TEST_F(ProfileTest, LogInTakesAValidNameOnce)
{
    // The fixture has already logged Alice in, which reset the profile once; the refused login
    // below must leave her name alone.
    EXPECT_EQ(m_profile->resets, 1);
    EXPECT_FALSE(m_profile->LogIn("Bob", 0));
    EXPECT_STREQ(m_profile->GetName().c_str(), "Alice");

    TestProfile* other = new TestProfile();
    EXPECT_FALSE(other->LogIn("../Bob", 0));
    EXPECT_FALSE(other->IsLoggedIn());
    // A refused name leaves the profile free for another login, and null is accepted as a profile
    // with an empty name.
    EXPECT_TRUE(other->LogIn(nullptr, 0));
    EXPECT_TRUE(other->GetName().IsEmpty());
    other->DestroyFromScript();
}
} // namespace
