/*
 * Loads language packs from a file and from memory and checks what the loader accepts, what it
 * refuses and which font and size it answers. Small packs are built by the fixture's helpers; most
 * of them name fonts without carrying font data, which is enough because requests are answered
 * from the resource manager's pool. The tests cover the XML debug file beside a pack, the size
 * factors, embedded fonts and damaged sizes. The last one follows a shipped pack from the program
 * folder through the string manager to the font cache, and over a restart.
 */
#include "localization/fonts/LanguagePack.h"
#include "FontTestFixture.h"
#include "filesystem/checksum/LittleEndian.h"
#include "localization/fonts/FontBaker.h"
#include "localization/fonts/LanguagePackWriter.h"
#include "resources/ResourceManager.h"
#include "resources/fonts/BinFontStream.h"
#include "resources/fonts/FontByteStream.h"
#include "resources/fonts/ResourceFont.h"
#include "text/LocalizedStringTable.h"

#include <cstring>
#include <gtest/gtest.h>

using fonttest::AsString;
using fonttest::Header;
using fonttest::PackFile;

namespace
{
// WritePack writes this same file as a folder and a relative path, so the two must be changed
// together. The debug file's name is this one with ".xml" added.
constexpr const char* kPackPath = "locals/LocalizationPacks/Test.lngp";

// A pack font without TrueType data, for tests that read its metrics or look up its name but never
// bake it.
std::unique_ptr<LanguagePackFont> MetricFont(const char* fontId, const char* fontName)
{
    auto font = std::make_unique<LanguagePackFont>();
    font->m_fontId.Set(fontId);
    font->m_fontName.Set(fontName);
    return font;
}

class LanguagePackTest : public FontTest
{
protected:
    void WritePack(const std::vector<const LanguagePackFont*>& fonts)
    {
        WriteFile("locals", "LocalizationPacks/Test.lngp",
                  AsString(PackFile(Header(l10ntest::Language("Turkish"), "Test"),
                                    {{"Menu/Title", u"Shelter"}}, fonts)));
    }
    // The caller owns the loaded pack; a null result means that the pack was refused.
    std::unique_ptr<LanguagePack> Load()
    {
        return std::unique_ptr<LanguagePack>(LanguagePack::Load(kPackPath, false));
    }
    DebugLanguagePackParams ReadParams()
    {
        DebugLanguagePackParams params;
        EXPECT_TRUE(params.XMLDeserializeFromFile(kPackPath, "xml", nullptr));
        return params;
    }
    // A font of the pool with base size 64 (as every baked font has).
    ResourceLanguagePackFont* PoolFont(const char* name, u32 baseSize = 64)
    {
        auto* font = new ResourceLanguagePackFont(name);
        font->SetMetrics(baseSize, 10, 4);
        EXPECT_TRUE(font->Register());
        // Gives back the creator's reference once the pool knows the font. The pool's own hold is
        // not counted, so a later request brings the count to 1. The returned pointer is borrowed
        // and must not be released.
        font->Release();
        return font;
    }
};

// Compares floats exactly. The values used, such as 1.25 and 0.5, are exact in binary, so they
// come through the pack and the XML unchanged.
void ExpectMetrics(const LanguagePackFont& font, float scale, float scaleX, float scaleY, float offsetX,
                   float offsetY, u32 maxSize, float lineSpacing)
{
    EXPECT_EQ(font.m_scale, scale);
    EXPECT_EQ(font.m_scaleX, scaleX);
    EXPECT_EQ(font.m_scaleY, scaleY);
    EXPECT_EQ(font.m_offsetX, offsetX);
    EXPECT_EQ(font.m_offsetY, offsetY);
    EXPECT_EQ(font.m_maxSize, maxSize);
    EXPECT_EQ(font.m_lineSpacingScale, lineSpacing);
}
} // namespace

TEST_F(LanguagePackTest, TheDebugFileIsWrittenWhenMissingAndAppliedOnlyWhenEnabled)
{
    auto title = MetricFont("Title", "TitleFont");
    // Nearly all the values differ from each other, so two fields swapped on the way to the debug
    // file would show.
    title->ApplyMetrics(2.0f, 1.5f, 0.5f, 3.0f, -4.0f, 96, 1.25f);
    WritePack({title.get()});

    auto pack = Load();
    ASSERT_NE(pack, nullptr);
    ASSERT_TRUE(Exists("locals", "LocalizationPacks/Test.lngp.xml"));
    DebugLanguagePackParams params = ReadParams();
    EXPECT_FALSE(params.m_enableDebugParams);
    ASSERT_EQ(params.m_fontParams.Size(), 1);
    const DebugFontParams& written = params.m_fontParams[0];
    EXPECT_TRUE(written.m_fontId.Equals("Title"));
    EXPECT_EQ(written.m_scale, 2.0f);
    EXPECT_EQ(written.m_scaleXY, (Vector2{1.5f, 0.5f}));
    EXPECT_EQ(written.m_offsetXY, (Vector2{3.0f, -4.0f}));
    EXPECT_EQ(written.m_maxSize, 96u);
    EXPECT_EQ(written.m_lineSpacingScale, 1.25f);

    // Present but not enabled: the pack's own values stand.
    params.m_fontParams[0].m_scale = 9.0f;
    // The 9 goes into the file while the pack still says 2, so the next load shows which of the
    // two was used.
    ASSERT_TRUE(params.XMLSerializeToFile(kPackPath, "xml", nullptr));
    pack = Load();
    ASSERT_NE(pack, nullptr);
    ExpectMetrics(*pack->GetPackFont(0), 2.0f, 1.5f, 0.5f, 3.0f, -4.0f, 96, 1.25f);

    // Enabled: every matching entry in turn, so the later one wins, zeros
    // included.
    params.m_enableDebugParams = true;
    // The new entry is given no scale and no maximum size, so both are zero. The first entry says
    // 9 and 96, and the zeros expected at the end prove that the later entry overwrites those too.
    const i32 later = params.m_fontParams.Grow(1, true);
    DebugFontParams& entry = params.m_fontParams[later];
    entry.m_fontId.Set("Title");
    entry.m_scaleXY = Vector2{0.0f, 7.0f};
    entry.m_offsetXY = Vector2{8.0f, 0.0f};
    entry.m_lineSpacingScale = 0.5f;
    ASSERT_TRUE(params.XMLSerializeToFile(kPackPath, "xml", nullptr));
    pack = Load();
    ASSERT_NE(pack, nullptr);
    ExpectMetrics(*pack->GetPackFont(0), 0.0f, 0.0f, 7.0f, 8.0f, 0.0f, 0, 0.5f);
}

TEST_F(LanguagePackTest, APackWithoutFontsLoadsWithAnEmptyDebugFileAndAnswersNoFont)
{
    WritePack({});
    auto pack = Load();
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->GetFontCount(), 0);
    ASSERT_NE(pack->GetStringTable(), nullptr);
    EXPECT_EQ(pack->GetHeader().m_languageName, std::string("Test"));
    // The debug file is written for this pack as well, with an empty list.
    EXPECT_EQ(ReadParams().m_fontParams.Size(), 0);
    FontPlacement placement;
    EXPECT_EQ(pack->GetFont(NameString("Title"), 24.0f, placement), nullptr);
}

TEST_F(LanguagePackTest, GetFontSizeFactorsFollowTheSizeCapAndTheBaseSize)
{
    auto body = MetricFont("Body", "BodyFont");
    auto uncapped = MetricFont("Uncapped", "BodyFont");
    // Zero switches the cap off. "Body" keeps the default of 255, which the 300 case below runs
    // into.
    uncapped->m_maxSize = 0;
    auto tall = MetricFont("Tall", "BodyFont");
    tall->m_scaleY = 2.0f;
    auto missing = MetricFont("Missing", "NotInThePool");
    auto empty = MetricFont("Empty", "NoBaseSize");
    WritePack({body.get(), uncapped.get(), tall.get(), missing.get(), empty.get()});
    auto pack = Load();
    ASSERT_NE(pack, nullptr);
    // The fonts enter the pool after the pack was loaded, so GetFont has to look them up at the
    // time of the request.
    ResourceLanguagePackFont* pooled = PoolFont("BodyFont");
    PoolFont("NoBaseSize", 0);

    struct Case
    {
        const char* id;
        float size;
        float factor;
    };
    // The height is the size times the vertical scale, held to the cap; the factor is how many
    // whole base sizes fit in it. For 24, none fits and the factor is still 1, its lowest value.
    // When the cap cuts the height, the factor is stretched by the same ratio: 255 / 64 gives 3,
    // and 300 / 255 * 3 is about 3.53.
    const Case cases[] = {
        {"Body", 24.0f, 1.0f},
        {"Body", 150.0f, 2.0f},                   // 150 / 64 whole times
        {"Body", 300.0f, 300.0f / 255.0f * 3.0f}, // capped at 255, then 255 / 64
        {"Uncapped", 300.0f, 4.0f},               // "Max size" 0: no cap
        {"Tall", 40.0f, 1.0f},                    // 80 pixels: one base size
        {"Tall", 64.5f, 2.0f},                    // 129 pixels
    };
    for (const Case& c : cases)
    {
        FontPlacement placement;
        ResourceFont* font = pack->GetFont(NameString(c.id), c.size, placement);
        ASSERT_EQ(font, pooled) << c.id << " " << c.size;
        EXPECT_FLOAT_EQ(placement.SizeFactor, c.factor) << c.id << " " << c.size;
        EXPECT_EQ(font->GetReferenceCount(), 1) << "the caller holds one reference";
        // Without this the count would be 2 in the next round, since the cases share one pooled
        // font.
        font->Release();
    }
    FontPlacement placement;
    ResourceFont* tallFont = pack->GetFont(NameString("Tall"), 10.0f, placement);
    ASSERT_NE(tallFont, nullptr);
    EXPECT_EQ(placement.ScaleY, 2.0f);
    tallFont->Release();

    EXPECT_EQ(pack->GetFont(NameString("Missing"), 24.0f, placement), nullptr);
    // A pool lookup that must not create anything itself: it shows that the failed request left no
    // empty font behind.
    EXPECT_EQ(ResourceManager::Get().GetResource(kResourceFont, "NotInThePool", 0, false, 0), nullptr)
        << "a font request creates no font";
    // The factor counts whole base sizes, so a font whose base size is zero cannot be given one.
    EXPECT_EQ(pack->GetFont(NameString("Empty"), 24.0f, placement), nullptr) << "base size 0";
    EXPECT_EQ(pack->GetFont(NameString("Unknown"), 24.0f, placement), nullptr);
}

TEST_F(LanguagePackTest, EmbeddedFontsKeepBaseSizeOrderAndTheirNamesTheirLimit)
{
    auto font = MetricFont("Body", "BodyFont");
    ResourceFont big("Big");
    ResourceFont small("Small");
    ResourceFont smallToo("SmallToo");
    for (ResourceFont* baked : {&big, &small, &smallToo})
        ASSERT_TRUE(BakeFont(*baked, fonttest::DejaVuSans().data(),
                             static_cast<u32>(fonttest::DejaVuSans().size()), fonttest::Table({U'A'}).get()));
    // Set after baking, since baking gives the font a base size of 64. Now "Big" has 96 and the
    // other two have 64.
    big.SetMetrics(96, big.GetLineHeight(), 4);
    std::vector<u8> bytes;
    // "Big" is handed over first but is read back last: the fonts are ordered by rising base size,
    // and the two of equal size keep the order in which they were given.
    ASSERT_TRUE(LanguagePackWriter::AppendFont(bytes, *font, {&big, &small, &smallToo}));
    LanguagePackFont read;
    MemoryFontSource source(bytes.data(), bytes.size());
    ASSERT_TRUE(read.Read(source));
    ASSERT_EQ(read.GetEmbeddedFonts().Size(), 3);
    EXPECT_STREQ(read.GetEmbeddedFonts()[0]->GetName(), "Small");
    EXPECT_STREQ(read.GetEmbeddedFonts()[1]->GetName(), "SmallToo");
    EXPECT_STREQ(read.GetEmbeddedFonts()[2]->GetName(), "Big");

    // One embedded font under a name of 128 bytes, then of 129.
    std::vector<u8> stream;
    {
        VectorFontSink sink;
        ASSERT_TRUE(WriteBinFont(small, sink));
        stream = sink.Bytes;
    }
    for (u32 length : {128u, 129u})
    {
        std::vector<u8> section;
        // The section is put together by hand: the font's own record, the number of embedded
        // fonts, the length of the name, the name and the baked stream. The two rounds differ in
        // the name alone, so a refusal can only come from its length.
        LanguagePackWriter::AppendSolid(section, RTTIObjectAddress(font.get()),
                                        *LanguagePackFont::GetStaticRTTIClass());
        u8 word[4];
        StoreLE32(word, 1);
        section.insert(section.end(), word, word + 4);
        StoreLE32(word, length);
        section.insert(section.end(), word, word + 4);
        section.insert(section.end(), length, 'n');
        section.insert(section.end(), stream.begin(), stream.end());
        LanguagePackFont named;
        MemoryFontSource named_source(section.data(), section.size());
        EXPECT_EQ(named.Read(named_source), length == 128) << length;
    }
}

TEST_F(LanguagePackTest, CountsAndSizesBeyondTheFileRefuseThePack)
{
    auto font = MetricFont("Body", "BodyFont");
    const std::vector<u8> good =
        PackFile(Header(l10ntest::Language("Turkish"), "Test"), {{"Key", u"Text"}}, {font.get()});
    // The undamaged pack has to load first, or the refusals below would prove nothing about the
    // damage.
    ASSERT_NE(
        std::unique_ptr<LanguagePack>(LanguagePack::LoadFromMemory(good.data(), good.size(), false, nullptr)),
        nullptr);
    // The offsets are worked out by walking the file. Header, string table and font record each
    // start with a 32-bit byte count that does not include itself, hence the 4 added each time.
    // The font count between them is 2 bytes wide, and the embedded font count follows the font
    // record.
    const u32 headerSize = LoadLE32(good.data());
    const size_t tableAt = 4 + headerSize;
    const u32 tableSize = LoadLE32(good.data() + tableAt);
    const size_t fontCountAt = tableAt + 4 + tableSize;
    const size_t fontSizeAt = fontCountAt + 2;
    const u32 fontSize = LoadLE32(good.data() + fontSizeAt);
    const size_t embeddedCountAt = fontSizeAt + 4 + fontSize;

    struct Case
    {
        const char* what;
        size_t at;
        u32 value;
        u32 bytes;
    };
    const Case cases[] = {
        {"header byte count", 0, 0xFFFFFF00, 4},
        {"string table size", tableAt, 0x7FFFFFFF, 4},
        {"font count", fontCountAt, 0xFFFF, 2},
        {"font byte count", fontSizeAt, 0x00FFFFFF, 4},
        {"embedded font count", embeddedCountAt, 0x10000000, 4},
    };
    for (const Case& c : cases)
    {
        // A fresh copy for each case, so that exactly one field is wrong at a time.
        std::vector<u8> damaged = good;
        // Writes the value lowest byte first and no wider than the field, so the bytes after it
        // stay intact. 0xFFFFFF00 is stored as 00 FF FF FF.
        for (u32 i = 0; i < c.bytes; ++i)
            damaged[c.at + i] = static_cast<u8>(c.value >> (8 * i));
        EXPECT_EQ(std::unique_ptr<LanguagePack>(
                      LanguagePack::LoadFromMemory(damaged.data(), damaged.size(), false, nullptr)),
                  nullptr)
            << c.what;
    }
    // Cuts at steps of a seventh of the file, so the end falls in different parts of it. A
    // 700-byte file would lose 1, 101, 201 and so on up to 601 bytes. The file must have at least
    // 7 bytes, or the step would be zero and the loop would not end.
    for (size_t cut = 1; cut < good.size(); cut += good.size() / 7)
        EXPECT_EQ(std::unique_ptr<LanguagePack>(
                      LanguagePack::LoadFromMemory(good.data(), good.size() - cut, false, nullptr)),
                  nullptr)
            << "cut by " << cut;
}

TEST_F(LanguagePackTest, AShippedPackReplacesItsTableLanguageAndItsFontIsBakedOnceAcrossStarts)
{
    auto font = fonttest::DejaVuFont("Default", "DejaVuSans");
    // The pack is placed in the program folder and not in "locals", so finding it in "locals"
    // later shows that starting the manager copied it.
    WriteFile("programDir", "LocalizationPacks/English.lngp",
              AsString(PackFile(Header(l10ntest::Language("English"), "English"),
                                {{"Menu/Title", u"Shelter"}}, {font.get()})));
    const LanguageID& english = l10ntest::Language("English");
    StringManager& manager = MakeManager(true);
    EXPECT_TRUE(log.Contains("Language pack {"));
    EXPECT_TRUE(log.Contains("(language: English) detected"));
    EXPECT_FALSE(manager.IsBuiltInLanguage(english));
    EXPECT_TRUE(Exists("locals", "LocalizationPacks/English.lngp")) << "copied from the program folder";

    ASSERT_TRUE(manager.LoadLanguage(english));
    EXPECT_EQ(l10ntest::Wide(manager.GetString("Menu/Title", english, false, false)), u"Shelter");
    // Loading the language is what prepares the pack's fonts; on this first start there is no
    // cache file, so the font is baked.
    EXPECT_TRUE(log.Contains("Font DejaVuSans baked"));
    EXPECT_FALSE(log.Contains("Could not load font"));
    FontPlacement placement;
    ResourceFont* pooled = manager.GetLanguageFont(english, NameString("Default"), 24.0f, placement);
    ASSERT_NE(pooled, nullptr);
    // The pack's one string, "Shelter", does not contain U+00E9, so the glyph can only come from
    // the range that is always included.
    EXPECT_NE(pooled->FindGlyph(0xE9), nullptr) << "U+0000 to U+00FF are always baked";
    EXPECT_GT(pooled->GetTextures().Size(), 0);
    // Returns the reference that GetLanguageFont handed out, so the test holds no font when the
    // managers go down.
    pooled->Release();

    // The next start: a new manager and resource manager read the cache.
    m_manager.reset();
    // Closed after the string manager is gone, the same order as in TearDown. The close also
    // writes the cache index that the next Init reads.
    ResourceManager::Get().Close();
    ASSERT_TRUE(ResourceManager::Get().Init(false));
    log.Clear();
    ASSERT_TRUE(MakeManager(true).LoadLanguage(english));
    // Searches for the bare word, so it catches both the normal baking line and the warning that a
    // damaged file is baked again.
    EXPECT_FALSE(log.Contains("baked"));
    EXPECT_TRUE(log.Contains("Font DejaVuSans read from the font cache"));
}
