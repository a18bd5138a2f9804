/*
 * Checks the rules by which custom content is named, stored and located on disk. Display names
 * become file names, records become files with a header, a payload and a checksum, and configured
 * folder names become paths under the user's folder. The file test follows one location pack from
 * encoding through decoding to reading, then damages the same bytes in several ways. The last test
 * resolves the folders from a config and uses them to decide which portrait names a character may
 * keep.
 */
#include "CustomContentFolderFixture.h"

#include "game/content/CustomContentFolders.h"
#include "game/content/DravonCustomContentDweller.h"
#include "game/content/DravonCustomContentLocationPack.h"
#include "game/content/DravonCustomContentScenario.h"

#include <string>

namespace
{
// Runs the conversion with a buffer that has room to spare beyond the larger of the two limits, so
// that in the tests using this helper the limit decides the length. The small buffer is tested
// separately.
std::string FileNameOf(const std::u16string& name, u32 limit)
{
    std::u16string terminated = name;
    terminated.push_back(0);
    char out[kCustomContentNameCompareLimit + 8];
    MakeContentFileName(reinterpret_cast<const u16*>(terminated.data()), limit, out, sizeof(out));
    return out;
}

TEST(CustomContentFileName, KeepsLettersDigitsSpacesAndHyphensAndMakesEverythingElseAnUnderscore)
{
    struct Case
    {
        std::u16string name;
        std::string fileName;
    };
    // Each 16-bit unit gives one character, so the length does not change: sixteen punctuation
    // marks become sixteen underscores, and half of a surrogate pair becomes one. The dot is
    // replaced as well.
    const Case cases[] = {
        {u"Winter 42 - North", "Winter 42 - North"},
        {u"a:b/c?d\\e|f.g", "a_b_c_d_e_f_g"},
        {u"@[]^_`{}~AZaz", "@[]^_`{}~AZaz"},
        {u"!\"#$%&'()*+,;<=>", "________________"},
        {std::u16string(u"\t\x7F") + char16_t(0xE9) + char16_t(0x17C) + char16_t(0xD83D), "_____"},
        {u"", ""},
    };
    for (const Case& entry : cases)
        EXPECT_EQ(FileNameOf(entry.name, kCustomContentFileNameLimit), entry.fileName);

    struct Unit
    {
        u16 unit;
        bool valid;
    };
    // The units sit on both sides of each edge: 0x2F and 0x30, 0x39 and 0x3A, 0x3F and 0x40, 0x7E
    // and 0x7F. Within the upper range the backslash 0x5C and the bar 0x7C are holes, so a plain
    // range check would not do.
    const Unit units[] = {{0x1F, false}, {0x20, true},  {0x21, false}, {0x2D, true},  {0x2E, false},
                          {0x2F, false}, {0x30, true},  {0x39, true},  {0x3A, false}, {0x3F, false},
                          {0x40, true},  {0x5C, false}, {0x7C, false}, {0x7E, true},  {0x7F, false},
                          {0xFF, false}, {0x100, false}};
    for (const Unit& entry : units)
        EXPECT_EQ(IsValidFileNameChar(entry.unit), entry.valid) << entry.unit;
}

TEST(CustomContentFileName, StopsAtTheLimitAndNeverPastTheBuffer)
{
    const std::u16string longName(400, u'x');
    EXPECT_EQ(FileNameOf(longName, kCustomContentFileNameLimit).size(), 251u);
    EXPECT_EQ(FileNameOf(longName, kCustomContentNameCompareLimit).size(), 256u);
    // A name of exactly the limit's length is kept whole.
    EXPECT_EQ(FileNameOf(std::u16string(251, u'y'), kCustomContentFileNameLimit).size(), 251u);

    const u16 name[] = {u'a', u'b', u'c', u'd', 0};
    // Three bytes hold two characters and the terminator, hence "ab". The '!' filling makes sure
    // that the terminator was written and not just found there.
    char small[3] = {'!', '!', '!'};
    MakeContentFileName(name, kCustomContentFileNameLimit, small, sizeof(small));
    EXPECT_STREQ(small, "ab");
    char empty[4] = {'!', '!', '!', '!'};
    // A null name still writes an empty string, so the caller never sees the old content of the
    // buffer.
    MakeContentFileName(nullptr, kCustomContentFileNameLimit, empty, sizeof(empty));
    EXPECT_STREQ(empty, "");
}

// Bit by bit, most significant first, initial 0, no final exclusive-or.
u32 BitwiseCrc(const u8* data, size_t size)
{
    // The plain form of the checksum, against which the program's own is compared. Each byte
    // enters at the top eight bits, and the top bit is tested before the shift drops it. Starting
    // from 0, empty data gives 0.
    u32 crc = 0;
    for (size_t i = 0; i < size; ++i)
    {
        crc ^= static_cast<u32>(data[i]) << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80000000u) != 0 ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

TEST(CustomContentFileForm, TheChecksumIsTheBitwiseOneOverThePayload)
{
    // A fixed value ties the result down independently of the helper above.
    EXPECT_EQ(ComputeCustomContentCrc(reinterpret_cast<const u8*>("abc"), 3), 0x2C17398Cu);
    u8 bytes[517];
    // The factor is odd, so the bytes pass through all 256 values before they repeat: 7, 138, 13
    // and so on.
    for (size_t i = 0; i < sizeof(bytes); ++i)
        bytes[i] = static_cast<u8>(i * 131 + 7);
    // Covers empty data and lengths that are not multiples of four, such as 255 and 517, where a
    // routine working in larger steps has bytes left over.
    for (u32 size : {0u, 1u, 4u, 255u, 517u})
        EXPECT_EQ(ComputeCustomContentCrc(bytes, size), BitwiseCrc(bytes, size)) << size;
}

TEST(CustomContentFileForm, EncodedRecordsDecodeAndReadBackAndDamagedOnesDoNot)
{
    DravonCustomContentLocationPack pack;
    SetContentName(pack, u"Harbour Walk");
    DravonKeyValueNameString location;
    location.m_key.Set("Pier");
    location.m_value.Set("Dusk");
    pack.m_locationList.Add(location);
    const std::string file = EncodedRecord(pack);
    // Eight bytes of header come before the payload and four bytes of checksum follow it, which is
    // where the 12 below comes from.
    ASSERT_GT(file.size(), 12u);
    const u8* bytes = reinterpret_cast<const u8*>(file.data());
    const u32 size = static_cast<u32>(file.size());
    EXPECT_EQ(file.substr(0, 8), std::string("\xE0\xDE\xED\xFE\x01\xEE\xED\xDE", 8));

    u32 tag = 0;
    const u8* payload = nullptr;
    u32 payloadSize = 0;
    ASSERT_TRUE(DecodeCustomContentFile(bytes, size, tag, payload, payloadSize));
    EXPECT_EQ(tag, DravonCustomContentLocationPack::kFileTag);
    EXPECT_EQ(payloadSize, size - 12);
    DravonCustomContentLocationPack read;
    ASSERT_TRUE(ReadCustomContentPayload(read, payload, payloadSize));
    EXPECT_EQ(read.m_contentGUID, pack.m_contentGUID);
    ASSERT_EQ(read.m_locationList.Size(), 1);
    EXPECT_TRUE(read.m_locationList[0].m_value.Equals("Dusk"));

    // The format word is not compared.
    std::string otherWord = file;
    // Index 4 is the first byte of the format word. That decoding still succeeds also shows that
    // the checksum does not cover the header.
    otherWord[4] = 0x55;
    EXPECT_TRUE(DecodeCustomContentFile(reinterpret_cast<const u8*>(otherWord.data()), size, tag, payload,
                                        payloadSize));
    // Any payload byte changed, or the file cut: refused.
    std::string flipped = file;
    // Index 9 is the second byte of the payload, and a single bit of it is changed.
    flipped[9] = static_cast<char>(flipped[9] ^ 0x01);
    EXPECT_FALSE(DecodeCustomContentFile(reinterpret_cast<const u8*>(flipped.data()), size, tag, payload,
                                         payloadSize));
    EXPECT_FALSE(DecodeCustomContentFile(bytes, size - 1, tag, payload, payloadSize));
    // Twelve bytes are just header and checksum, with no payload between them, and that is refused
    // too.
    EXPECT_FALSE(DecodeCustomContentFile(bytes, 12, tag, payload, payloadSize));
    // The successful decode above had set this pointer, so a refusal must clear it and not leave
    // the old one behind.
    EXPECT_EQ(payload, nullptr);

    // A payload that does not read leaves the record as it was.
    DravonCustomContentLocationPack untouched;
    SetContentName(untouched, u"Before");
    const SimpleGUID guid = untouched.m_contentGUID;
    // Hands over the payload without its last byte, directly and not through the decoder, whose
    // checksum would have refused it first. The reader has to notice the missing end itself and
    // leave name and GUID untouched.
    EXPECT_FALSE(ReadCustomContentPayload(untouched, bytes + 8, size - 13));
    EXPECT_EQ(ContentNameOf(untouched), u"Before");
    EXPECT_EQ(untouched.m_contentGUID, guid);
}

TEST(CustomContentFolderNames, UserPathsAndSingleComponents)
{
    for (const char* allowed : {"locals", "locals/Custom", "locals/a/b c"})
        EXPECT_TRUE(IsUserContentPath(allowed)) << allowed;
    // Sharing the first letters is not enough: "localsX" is refused, because only "locals" itself
    // or a path going on with a slash counts. Every part after that must be non-empty and neither
    // "." nor "..".
    for (const char* refused : {"", "local", "localsX", "locals/", "locals//a", "locals/..", "locals/./a",
                                "locals/a\\b", "/locals", "//locals", "programDir", "C:/locals"})
        EXPECT_FALSE(IsUserContentPath(refused)) << refused;
    // A leading dot is fine; only the whole names "." and ".." are refused.
    for (const char* allowed : {"CustomContent", "Portraits", "a b", ".hidden"})
        EXPECT_TRUE(IsSinglePathComponent(allowed)) << allowed;
    for (const char* refused : {"", ".", "..", "a/b", "a\\b", "C:", "/"})
        EXPECT_FALSE(IsSinglePathComponent(refused)) << refused;
}

TEST(CustomContentPortraitNames, BuiltInAndWorkshopPortraitsAreKeptWhereTheyBelong)
{
    DravonCustomContentConfig config;
    config.m_contentExtraPath.Set("locals");
    config.m_contentDirectory.Set("CustomContent");
    config.m_portraitsDirectory.Set("Portraits");
    DravonCustomDwellerPortraitDef builtIn;
    builtIn.m_eyesOpen.m_textureName.Set("ui/portraits/fisher");
    builtIn.m_eyesClosed.m_textureName.Set("ui/portraits/fisher_closed");
    config.m_customDwellerPortraits.Add(builtIn);
    const CustomContentFolders folders = ResolveCustomContentFolders(config);
    // The workshop path below is spelled out with this folder, so the test cannot go on if it
    // resolves differently.
    ASSERT_STREQ(folders.content, "locals/CustomContent");

    DravonCustomContentDweller dweller;
    dweller.m_portraitTextureData.m_textureName.Set("ui/portraits/fisher");
    dweller.m_portraitEyesClosedTextureData.m_textureName.Set("ui/portraits/fisher_closed");
    // Both names lie outside the content folder and are kept because the config lists them as a
    // portrait.
    EXPECT_TRUE(KeepAllowedCustomPortraits(dweller, folders, config));
    EXPECT_TRUE(dweller.m_portraitTextureData.m_textureName.Equals("ui/portraits/fisher"));

    // A workshop character's picture is its GUID-named file in the content
    // folder; another character may not point there.
    char guid[SimpleGUID::kTextLength + 1];
    dweller.m_contentGUID.ToString(guid, sizeof(guid));
    const std::string workshopFile = std::string("locals/CustomContent/") + guid;
    // All three characters share one GUID, so this one and the local one below differ only in the
    // workshop flag, and the flag alone must decide.
    DravonCustomContentDweller fromWorkshop;
    fromWorkshop.m_contentGUID = dweller.m_contentGUID;
    fromWorkshop.m_fromWorkshop = true;
    fromWorkshop.m_portraitTextureData.m_textureName.Set(workshopFile.c_str());
    EXPECT_TRUE(KeepAllowedCustomPortraits(fromWorkshop, folders, config));
    EXPECT_TRUE(fromWorkshop.m_portraitTextureData.m_textureName.Equals(workshopFile.c_str()));

    DravonCustomContentDweller local;
    local.m_contentGUID = dweller.m_contentGUID;
    local.m_portraitTextureData.m_textureName.Set(workshopFile.c_str());
    // Started just before the refused call, so the single line counted below comes from it.
    LogCapture log;
    EXPECT_FALSE(KeepAllowedCustomPortraits(local, folders, config));
    // The refusal does more than return false: it also clears the name in the record, so the path
    // cannot be used later.
    EXPECT_TRUE(local.m_portraitTextureData.m_textureName.IsEmpty());
    // Exactly one line must exist before the first one is read.
    ASSERT_EQ(log.Count("is outside the portraits folder"), 1);
    EXPECT_EQ(log.Lines()[0].severity, 3);
}
} // namespace
