/*
 * Packs small containers into a temporary folder, mounts them on the global file system and checks
 * what comes back through the readers and the log; the hash, the packer and the index parser are
 * also tested alone. Packing leaves a .dat part and an .idx index, which many tests damage by byte
 * offset. The index has an 11-byte header (version at 0, compression method at 2, entry count at
 * 3, hash seed at 7), then 17-byte records: path hash, stored size, size, offset, and a flag byte
 * for compressed entries. File system and reader thread are shared by the whole process, so the
 * fixture has to clear both after a test.
 */
#include "ContainerPacker.h"
#include "filesystem/FileSystem.h"
#include "filesystem/FileSystemIterator.h"
#include "filesystem/checksum/LittleEndian.h"
#include "filesystem/container/ContainerIndex.h"
#include "filesystem/container/ContainerMountPoint.h"
#include "filesystem/container/MurmurHash2.h"
#include "filesystem/reader/PhysicalFileReader.h"
#include "filesystem/stream/FileReader.h"
#include "support/ConsoleCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{
// Repeatable bytes from a linear congruential generator, so a seed and size give the same text on
// every run. With seed 1 the first state is 214013 + 2531011 = 2745024; shifted right by 16 that
// is 41, and 41 % 7 = 6 gives 'g'. The letters stay within 'a' to 'g', which is why gzip can
// shrink them.
std::string Pattern(size_t size, u32 seed)
{
    std::string bytes(size, '\0');
    u32 state = seed;
    for (char& c : bytes)
    {
        state = state * 214013u + 2531011u;
        c = static_cast<char>('a' + ((state >> 16) % 7)); // compressible, not trivial
    }
    return bytes;
}

// Packs containers into a temporary folder and mounts them on the global
// file system with the reader thread running.
class ContainerTest : public ::testing::Test
{
protected:
    // Container reads go through the reader thread, so it has to run before a test opens an entry.
    void SetUp() override { PhysicalFileReader::Get().Start(); }
    void TearDown() override
    {
        // Mounts go first, while the reader thread still runs. Left in place they would leak into
        // the next test, where mounting "common" again adds a part to the old mount instead of
        // starting a new one.
        FileSystem::Get().UnmountAll();
        PhysicalFileReader::Get().Stop();
    }

    std::string Host(const std::string& name) const { return m_home.Path() + "/" + name; }
    // The extra slash turns an absolute host path into one with two leading slashes, the form the
    // file system takes as physical rather than as a mount name.
    std::string Physical(const std::string& name) const { return "/" + Host(name); }

    // Writes the part under the given name and its index beside it: "common.dat" comes with
    // "common.idx". Packing the same name again replaces both, which the damage loop relies on.
    // The assertions need a void function, and a failing one leaves only Pack, not the test that
    // called it.
    void Pack(const std::string& name, const std::vector<std::pair<std::string, std::string>>& files,
              ContainerPacker::Compression compression = ContainerPacker::Compression::WhenSmaller)
    {
        ContainerPacker packer;
        for (const auto& [path, bytes] : files)
            ASSERT_TRUE(packer.AddFile(path, bytes, compression)) << path;
        ASSERT_TRUE(packer.Write(Host(name)));
    }
    // The extra argument limits how many numbered parts (name_001.dat and so on) are looked for
    // after the named one; 0 mounts that file alone. Using a mount name already taken by a
    // container adds to that container.
    bool Mount(const char* mount, const std::string& name, u32 extra = 8)
    {
        return FileSystem::Get().MountContainer(mount, Physical(name).c_str(), 1, kContainerHashMultiplier,
                                                extra);
    }
    // Failures come back as marker texts, so a test can tell an entry that did not open from one
    // that opened but could not be read in full. An empty entry returns an empty string without a
    // Read call.
    static std::string ReadAll(const char* path)
    {
        FileReader reader(path, nullptr, nullptr, 0);
        if (!reader.IsOpen())
            return "<missing>";
        std::string bytes(reader.GetSize(), '\0');
        if (!bytes.empty() && !reader.Read(bytes.data(), static_cast<u32>(bytes.size())))
            return "<read failed>";
        return bytes;
    }

    testsupport::TempHome m_home;
};
} // namespace

TEST(MurmurHash2Test, MatchesTheReferenceArithmetic)
{
    // With no bytes and seed 0 the state starts at zero, and multiplying, shifting and xoring keep
    // it there. The other inputs cover whole four-byte words only (16 and 4 bytes) and a tail
    // shorter than a word (3 bytes).
    EXPECT_EQ(MurmurHash2("", 0, 0, kContainerHashMultiplier), 0u);
    EXPECT_EQ(MurmurHash2("scripts/main.lua", 16, 0, kContainerHashMultiplier), 0x5FAA28A2u);
    EXPECT_EQ(MurmurHash2("abc", 3, 0x1234, kContainerHashMultiplier), 0xAD85FB8Eu);
    EXPECT_EQ(MurmurHash2("abcd", 4, 7, kContainerHashMultiplier), 0x80C268EEu);
}

TEST_F(ContainerTest, GzipEntryIsReadThroughItsMountInAnyLetterCase)
{
    const std::string script = Pattern(200000, 1);
    // WhenSmaller picks a different form for the two entries: the long script shrinks, while the
    // 12 bytes of the second are fewer than the 18 that a gzip header and trailer take alone, so
    // they are stored as they are.
    Pack("common.dat", {{"Scripts/Main.lua", script}, {"configs/items.bin", "stored bytes"}});
    ASSERT_TRUE(Mount("common", "common.dat"));

    for (const char* path : {"common/scripts/main.lua", "COMMON/SCRIPTS/MAIN.LUA", "Common/Scripts/Main.lua"})
    {
        EXPECT_TRUE(FileSystem::Get().FileExists(path, nullptr, nullptr)) << path;
        EXPECT_EQ(ReadAll(path), script) << path;
    }
    EXPECT_EQ(ReadAll("common/configs/items.bin"), "stored bytes");
    // An index record keeps the hash of a path, not its name. Exact lookups therefore work, but
    // folders cannot be recognised or listed, and a container takes no output stream.
    EXPECT_FALSE(FileSystem::Get().FileExists("common/scripts/other.lua", nullptr, nullptr));
    EXPECT_FALSE(FileSystem::Get().DirectoryExists("scripts", "common"));
    EXPECT_EQ(FileSystem::Get().OpenOutputStream("common/x", nullptr, nullptr, 0), nullptr);
    FileSystemIterator listing("common/scripts", "*");
    EXPECT_EQ(listing.Next(), nullptr) << "containers cannot be listed";
}

TEST_F(ContainerTest, SkippingDecodesAndDiscardsAndReadLineIsRefused)
{
    const std::string script = Pattern(70000, 2);
    Pack("common.dat", {{"a.txt", script}}, ContainerPacker::Compression::Always);
    ASSERT_TRUE(Mount("common", "common.dat"));
    FileReader reader("common/a.txt", nullptr, nullptr, 0);
    ASSERT_TRUE(reader.IsOpen());
    // A null buffer means skip: the bytes are still inflated, then dropped, since gzip data cannot
    // be entered in the middle. 50000 skipped plus 20000 read use up all 70000, so one more byte
    // has to fail.
    EXPECT_TRUE(reader.Read(nullptr, 50000));
    std::string rest(20000, '\0');
    EXPECT_TRUE(reader.Read(rest.data(), 20000));
    EXPECT_EQ(rest, script.substr(50000));
    EXPECT_FALSE(reader.Read(rest.data(), 1)) << "past the end";

    FileReader lines("common/a.txt", nullptr, nullptr, 0);
    char line[16];
    EXPECT_FALSE(lines.ReadLine(line, sizeof(line)));
}

TEST_F(ContainerTest, AContainerStreamPreheatsTheAnnouncedFileOnceItsOwnReadsAreIssued)
{
    testsupport::ConsoleCapture log(m_home.Path());
    std::filesystem::create_directories(Host("loose"));
    std::ofstream(Host("loose/next.txt")) << "next file";
    ASSERT_TRUE(FileSystem::Get().MountDirectory("loose", Physical("loose").c_str()));
    Pack("common.dat", {{"first.bin", Pattern(1000, 4)}});
    ASSERT_TRUE(Mount("common", "common.dat"));

    // This only announces the path. The container stream opens it by itself once its own reads are
    // on their way, so the test makes no PreheatStream call.
    FileSystem::Get().SetPreheatedPath("next", "txt", "loose", 0);
    {
        FileReader first("common/first.bin", nullptr, nullptr, 0);
        char byte;
        ASSERT_TRUE(first.Read(&byte, 1));
    }
    // The announced file was opened during that read: it is served even now
    // that it is gone from the disk.
    std::filesystem::remove(Host("loose/next.txt"));
    EXPECT_EQ(ReadAll("loose/next.txt"), "next file");
    // The log would carry this text if the preheated stream had been missing, left over or opened
    // under another path.
    EXPECT_FALSE(log.Contains("Serious performance degradation"));
}

TEST_F(ContainerTest, LaterPartsOverrideEarlierOnesAndNumberedPartsStopAtTheFirstGap)
{
    Pack("common.dat", {{"a.txt", "base a"}, {"b.txt", "base b"}});
    Pack("common_001.dat", {{"a.txt", "part one a"}});
    Pack("common_002.dat", {{"c.txt", "part two c"}});
    Pack("common_004.dat", {{"a.txt", "never seen"}});
    // Up to 64 numbered parts are allowed, but the search ends at the missing 003, so 004 is not
    // reached: base, 001 and 002 make three parts.
    ASSERT_TRUE(Mount("common", "common.dat", 64));
    // The cast is unchecked and holds only because MountContainer created this mount. A null
    // result stays null through it, so the assertion below still catches a missing mount.
    auto* mount = static_cast<FileSystemContainerMountPoint*>(FileSystem::Get().FindMountPoint("common"));
    ASSERT_NE(mount, nullptr);
    EXPECT_EQ(mount->GetPartCount(), 3u);
    EXPECT_EQ(ReadAll("common/a.txt"), "part one a");
    EXPECT_EQ(ReadAll("common/b.txt"), "base b");
    EXPECT_EQ(ReadAll("common/c.txt"), "part two c");

    // A mod's container added later wins for its paths only.
    std::filesystem::create_directories(Host("mod"));
    Pack("mod/mod.dat", {{"B.TXT", "mod b"}});
    // Mount names ignore case, so "Common" extends the existing mount, and the pointer fetched
    // above sees the fourth part. "B.TXT" overrides "b.txt" because paths are lower-cased before
    // hashing.
    ASSERT_TRUE(Mount("Common", "mod/mod.dat", 64));
    EXPECT_EQ(mount->GetPartCount(), 4u);
    EXPECT_EQ(ReadAll("common/b.txt"), "mod b");
    EXPECT_EQ(ReadAll("common/a.txt"), "part one a");
}

TEST_F(ContainerTest, The131stPartIsRefused)
{
    testsupport::ConsoleCapture log(m_home.Path());
    Pack("common.dat", {{"a.txt", "base"}});
    ASSERT_TRUE(Mount("common", "common.dat", 0));
    // The base part plus i = 1 to 129 fills all 130 places. Passing 0 extra parts keeps a mount
    // from picking up more than its one file, so the count stays exact.
    for (int i = 1; i < 130; ++i)
    {
        const std::string name = "extra" + std::to_string(i) + ".dat";
        Pack(name, {{"a.txt", "extra " + std::to_string(i)}});
        ASSERT_TRUE(Mount("common", name, 0)) << i;
    }
    auto* mount = static_cast<FileSystemContainerMountPoint*>(FileSystem::Get().FindMountPoint("common"));
    EXPECT_EQ(mount->GetPartCount(), 130u);
    EXPECT_EQ(ReadAll("common/a.txt"), "extra 129");

    Pack("last.dat", {{"a.txt", "too many"}});
    EXPECT_FALSE(Mount("common", "last.dat", 0));
    EXPECT_TRUE(log.Contains("AddExtraFiles failed - too many containers already added"));
    // A refused part must leave the mount as it was, with the last accepted part still winning.
    EXPECT_EQ(ReadAll("common/a.txt"), "extra 129");
}

TEST_F(ContainerTest, AnyExtraPartCountIsClampedToTheFreeParts)
{
    testsupport::ConsoleCapture log(m_home.Path());
    Pack("common.dat", {{"a.txt", "base"}});
    Pack("common_001.dat", {{"a.txt", "part one"}});
    // The largest u32 would wrap to 0 if one were added to it, so the request has to be limited
    // before it enters any sum. The surplus is logged, yet the mount succeeds and the search ends
    // at the missing 002.
    ASSERT_TRUE(Mount("common", "common.dat", 0xFFFFFFFFu));
    EXPECT_TRUE(log.Contains("More than MAX_CONTAINER_FILE_NUM container files required"));
    EXPECT_EQ(ReadAll("common/a.txt"), "part one");
}

TEST_F(ContainerTest, MissingOrDamagedContainersAreNotMounted)
{
    testsupport::ConsoleCapture log(m_home.Path());
    EXPECT_FALSE(Mount("common", "missing.dat"));
    EXPECT_TRUE(log.Contains("Unable to mount container: "));

    Pack("common.dat", {{"a.txt", "0123456789"}});
    // Overwrites bytes of the index in place. Opening for both input and output keeps the rest of
    // the file, where output alone would truncate it. The strings passed in carry an explicit
    // length because they contain zero bytes.
    auto patchIndex = [&](size_t offset, const std::string& bytes)
    {
        std::fstream index(Host("common.idx"), std::ios::in | std::ios::out | std::ios::binary);
        index.seekp(static_cast<std::streamoff>(offset));
        index.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    };
    // Two records would need 11 + 2 * 17 = 45 bytes, but the index has only 28.
    patchIndex(3, std::string("\x02\x00\x00\x00", 4)); // two entries counted, one present
    EXPECT_FALSE(Mount("common", "common.dat"));
    EXPECT_TRUE(log.Contains("fewer entries than it counts"));

    // Each earlier damage is undone before the next is tried, so a refusal can come only from the
    // check under test.
    patchIndex(3, std::string("\x01\x00\x00\x00", 4));
    patchIndex(11 + 12, std::string("\x08\x00\x00\x00", 4)); // offset 8 + 10 bytes > part size
    EXPECT_FALSE(Mount("common", "common.dat"));
    EXPECT_TRUE(log.Contains("lies outside its part"));

    patchIndex(11 + 12, std::string("\x00\x00\x00\x00", 4));
    patchIndex(0, std::string("\x01", 1));
    EXPECT_FALSE(Mount("common", "common.dat"));
    EXPECT_TRUE(log.Contains("wrong index file version"));

    patchIndex(0, std::string("\x00", 1));
    // With all bytes restored the same name mounts, which shows that the failed attempts left no
    // half-made mount behind.
    EXPECT_TRUE(Mount("common", "common.dat"));
}

TEST_F(ContainerTest, ShortPartsAndUnknownMethodsFailTheRead)
{
    testsupport::ConsoleCapture log(m_home.Path());
    Pack("common.dat", {{"a.txt", Pattern(100000, 3)}, {"b.txt", "compressed?"}},
         ContainerPacker::Compression::Store);
    ASSERT_TRUE(Mount("common", "common.dat"));
    // The part loses its tail after mounting: the read must fail, never hand
    // out stale buffer bytes.
    std::filesystem::resize_file(Host("common.dat"), 50000);
    {
        FileReader reader("common/a.txt", nullptr, nullptr, 0);
        ASSERT_TRUE(reader.IsOpen());
        std::string bytes(100000, '\0');
        EXPECT_FALSE(reader.Read(bytes.data(), 100000));
        // After a failed read the stream stays failed, even for a single byte that the shortened
        // part might still hold.
        EXPECT_FALSE(reader.Read(bytes.data(), 1));
    }
    EXPECT_TRUE(log.Contains("Container read failed"));

    FileSystem::Get().UnmountAll();
    Pack("other.dat", {{"b.txt", "0123456789"}}, ContainerPacker::Compression::Store);
    {
        // Byte 2 of the header names the method for the whole index, and the byte at 11 + 16 = 27
        // is the flag of its only record.
        std::fstream index(Host("other.idx"), std::ios::in | std::ios::out | std::ios::binary);
        index.seekp(2);
        index.put('\x07'); // compression method 7
        index.seekp(11 + 16);
        index.put('\x01'); // the entry claims to be compressed
    }
    ASSERT_TRUE(Mount("other", "other.dat"));
    // Mounting accepts the unknown method; opening the entry is what fails, hence "<missing>" and
    // not "<read failed>".
    EXPECT_EQ(ReadAll("other/b.txt"), "<missing>");
    EXPECT_TRUE(log.Contains("Unknown compression method 7"));
}

namespace
{
// The part and index of a one-entry container, edited in memory and written back.
struct ContainerFiles
{
    // Raw bytes of the .dat file. The only entry starts at offset 0, so an offset into the part is
    // also an offset into the gzip member.
    std::string part;
    std::string index;

    // The first record begins at byte 11 with its 4-byte hash, which puts the stored size at 15
    // and the decoded size at 19, both little-endian.
    u32 StoredSize() const { return LoadLE32(reinterpret_cast<const u8*>(index.data()) + 11 + 4); }
    u32 Size() const { return LoadLE32(reinterpret_cast<const u8*>(index.data()) + 11 + 8); }
    void SetStoredSize(u32 value) { StoreLE32(reinterpret_cast<u8*>(index.data()) + 11 + 4, value); }
    void SetSize(u32 value) { StoreLE32(reinterpret_cast<u8*>(index.data()) + 11 + 8, value); }
    // Xor with 0xFF changes all eight bits, so the byte differs whatever it was. The offset must
    // lie inside the part.
    void Flip(u32 offset) { part[offset] = static_cast<char>(part[offset] ^ 0xFF); }
};

// One way to break an intact container, with the log text expected for it. Plain function pointers
// are enough because the lambdas capture nothing.
struct Damage
{
    const char* what;
    void (*apply)(ContainerFiles&);
    const char* reason; // null: whatever zlib says about the deflate data
};

// A gzip member ends with its CRC-32 (4 bytes) and its length (4 bytes).
const Damage kDamages[] = {
    {"first byte of the deflate data", [](ContainerFiles& f) { f.Flip(10); }, nullptr},
    {"middle of the deflate data", [](ContainerFiles& f) { f.Flip(f.StoredSize() / 2); }, nullptr},
    {"last byte of the deflate data", [](ContainerFiles& f) { f.Flip(f.StoredSize() - 9); }, nullptr},
    {"first byte of the CRC", [](ContainerFiles& f) { f.Flip(f.StoredSize() - 8); }, "incorrect data check"},
    {"last byte of the CRC", [](ContainerFiles& f) { f.Flip(f.StoredSize() - 5); }, "incorrect data check"},
    {"first byte of the length", [](ContainerFiles& f) { f.Flip(f.StoredSize() - 4); },
     "incorrect length check"},
    {"last byte of the length", [](ContainerFiles& f) { f.Flip(f.StoredSize() - 1); },
     "incorrect length check"},
    {"trailer cut short", [](ContainerFiles& f) { f.SetStoredSize(f.StoredSize() - 1); },
     "its stored bytes end before the gzip trailer"},
    {"index size one short", [](ContainerFiles& f) { f.SetSize(f.Size() - 1); },
     "it decodes to more bytes than its index says"},
    {"index size one long", [](ContainerFiles& f) { f.SetSize(f.Size() + 1); },
     "it decodes to fewer bytes than its index says"},
    {"bytes after the trailer",
     [](ContainerFiles& f)
     {
         // The bytes are counted into the entry's stored size too; otherwise they would lie
         // outside the entry and go unnoticed.
         f.part += "xyz";
         f.SetStoredSize(f.StoredSize() + 3);
     },
     "3 stored bytes follow the gzip trailer"},
    {"a second gzip member",
     [](ContainerFiles& f)
     {
         // The new member's length depends on the compressor, so the expected message below leaves
         // out the number. The entry is alone in the part, so its stored size becomes the part's
         // size.
         std::string member;
         ASSERT_TRUE(GzipBytes("more", member));
         f.part += member;
         f.SetStoredSize(static_cast<u32>(f.part.size()));
     },
     " stored bytes follow the gzip trailer"},
};
} // namespace

TEST_F(ContainerTest, ADamagedGzipEntryFailsTheReadThatReachesItsEnd)
{
    testsupport::ConsoleCapture log(m_home.Path());
    const std::string script = Pattern(150000, 7); // its stored bytes span several read-ahead buffers
    // The log grows over the whole loop, so a search must start at the line count taken just
    // before the step under test; otherwise a message from an earlier damage would match.
    auto loggedSince = [&](size_t first, const std::string& text)
    {
        const std::vector<std::string> lines = log.Lines();
        for (size_t i = first; i < lines.size(); ++i)
        {
            if (lines[i].find(text) != std::string::npos)
                return true;
        }
        return false;
    };
    for (const Damage& damage : kDamages)
    {
        SCOPED_TRACE(damage.what);
        // The previous round's mount has to go first, or the new container would be added to it as
        // a further part.
        FileSystem::Get().UnmountAll();
        Pack("common.dat", {{"scripts/main.lua", script}}, ContainerPacker::Compression::Always);
        ASSERT_TRUE(Mount("common", "common.dat"));
        size_t first = log.Lines().size();
        // Comparing inside ASSERT_TRUE keeps 150000 bytes of text out of a failure message.
        ASSERT_TRUE(ReadAll("common/scripts/main.lua") == script) << "the intact container reads";
        EXPECT_FALSE(loggedSince(first, "Corrupt compressed container entry"));

        FileSystem::Get().UnmountAll();
        ContainerFiles files{testsupport::ReadFileBytes(Host("common.dat")),
                             testsupport::ReadFileBytes(Host("common.idx"))};
        damage.apply(files);
        // The temporary streams are flushed and closed at the end of their statements, so the
        // mount below sees complete files.
        std::ofstream(Host("common.dat"), std::ios::binary | std::ios::trunc) << files.part;
        std::ofstream(Host("common.idx"), std::ios::binary | std::ios::trunc) << files.index;
        // Mounting still succeeds: the index checks compare sizes and offsets with the part but do
        // not look into the gzip data.
        ASSERT_TRUE(Mount("common", "common.dat"));

        first = log.Lines().size();
        const std::string damaged = ReadAll("common/scripts/main.lua");
        EXPECT_TRUE(damaged == "<read failed>") << damaged.size() << " bytes loaded";
        EXPECT_TRUE(loggedSince(first, "Corrupt compressed container entry /scripts/main.lua: "));
        if (damage.reason)
        {
            EXPECT_TRUE(loggedSince(first, damage.reason));
        }

        // Skipping inflates just the same, and a refused stream stays refused.
        FileReader reader("common/scripts/main.lua", nullptr, nullptr, 0);
        ASSERT_TRUE(reader.IsOpen());
        EXPECT_FALSE(reader.Read(nullptr, reader.GetSize()));
        char byte;
        EXPECT_FALSE(reader.Read(&byte, 1));
    }
}

TEST_F(ContainerTest, PiecewiseReadsOfADamagedGzipEntryFailAtTheLastByte)
{
    testsupport::ConsoleCapture log(m_home.Path());
    const std::string bytes = Pattern(5000, 8);
    Pack("common.dat", {{"a.bin", bytes}}, ContainerPacker::Compression::Always);
    std::string part = testsupport::ReadFileBytes(Host("common.dat"));
    // The CRC takes the bytes from size - 8 to size - 5, so size - 6 is its third byte. The
    // deflate data stays intact and only the final check can fail.
    part[part.size() - 6] ^= 0x01; // one bit of the CRC
    std::ofstream(Host("common.dat"), std::ios::binary | std::ios::trunc) << part;
    ASSERT_TRUE(Mount("common", "common.dat"));

    FileReader reader("common/a.bin", nullptr, nullptr, 0);
    std::string head(4000, '\0');
    ASSERT_TRUE(reader.Read(head.data(), 4000)) << "the damage is not known yet";
    EXPECT_EQ(head, bytes.substr(0, 4000));
    // 4000 read plus 999 skipped leaves one byte of 5000. The trailer is checked when the last
    // byte is asked for, so the damage shows up only in the read after this.
    EXPECT_TRUE(reader.Read(nullptr, 999));
    char last;
    EXPECT_FALSE(reader.Read(&last, 1));
    EXPECT_TRUE(log.Contains("Corrupt compressed container entry /a.bin: incorrect data check"));
}

TEST(ContainerPackerTest, RefusesCollidingKeysInOnePart)
{
    ContainerPacker packer;
    EXPECT_TRUE(packer.AddFile("Scripts/Main.lua", "a", ContainerPacker::Compression::Store));
    // Both spellings lower-case to the same path and hence the same hash, which could not be told
    // apart in one part. The refused file is not added, so the count stays 1.
    EXPECT_FALSE(packer.AddFile("scripts/main.LUA", "b", ContainerPacker::Compression::Store));
    EXPECT_NE(packer.LastError().find("collides"), std::string::npos);
    EXPECT_EQ(packer.EntryCount(), 1u);
    EXPECT_FALSE(packer.AddFile("", "c", ContainerPacker::Compression::Store));
}

TEST(ContainerPackerTest, ADiskThatRefusesTheBytesFailsTheWrite)
{
    testsupport::TempHome home;
    // The part's data file is a device that takes no bytes.
    const std::string part = home.Path() + "/full.dat";
    // On Linux /dev/full answers writes with "no space left". With buffered output such an error
    // may appear only at flush or close, and Write has to report it from there too.
    ASSERT_EQ(symlink("/dev/full", part.c_str()), 0);
    ContainerPacker packer;
    ASSERT_TRUE(packer.AddFile("a.txt", "some bytes", ContainerPacker::Compression::Store));
    EXPECT_FALSE(packer.Write(part));
    EXPECT_NE(packer.LastError().find("cannot write"), std::string::npos) << packer.LastError();
}

TEST(ContainerIndexTest, FindsEntriesByLowerCasedHashOfThePath)
{
    // Built by hand: three entries, the middle one for "scripts/main.lua".
    const u32 hash = MurmurHash2("scripts/main.lua", 16, 5, kContainerHashMultiplier);
    u8 bytes[11 + 3 * 17] = {0, 0, 1};
    StoreLE32(bytes + 3, 3);
    StoreLE32(bytes + 7, 5);
    // Neighbouring hashes on both sides show that the lookup needs an exact match.
    const u32 hashes[3] = {hash - 1, hash, hash + 1};
    for (u32 i = 0; i < 3; ++i)
    {
        u8* record = bytes + 11 + i * 17;
        StoreLE32(record, hashes[i]);
        StoreLE32(record + 4, 4);
        StoreLE32(record + 8, 4);
        // The entries are 4 bytes long at offsets 0, 4 and 8, so the part must hold at least 12
        // bytes: 12 parses and 11 does not.
        StoreLE32(record + 12, i * 4);
        record[16] = 0;
    }
    ContainerIndex index;
    // The multiplier has to equal the one used to hash the path above, or Find would compute a
    // different key.
    index.SetHashMultiplier(kContainerHashMultiplier);
    ASSERT_TRUE(index.Parse(bytes, sizeof(bytes), 12, "test"));
    ContainerIndexEntry entry;
    // A leading slash and letter case do not count: this path is hashed as "scripts/main.lua" and
    // finds the middle record, at offset 4.
    ASSERT_TRUE(index.Find("/Scripts/MAIN.lua", entry));
    EXPECT_EQ(entry.offset, 4u);
    EXPECT_FALSE(index.Find("/scripts/main.luac", entry));
    EXPECT_FALSE(index.Parse(bytes, sizeof(bytes), 11, "part too small"));
    // One byte less than 11 + 3 * 17 = 62 cuts the last record short.
    EXPECT_FALSE(index.Parse(bytes, sizeof(bytes) - 1, 12, "truncated"));
}
