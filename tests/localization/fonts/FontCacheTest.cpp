/*
 * Prepares pack fonts against a cache folder in the test's own directory and tells from the log
 * where the glyphs came from. A successful preparation finds the font in the pool, reads a cache
 * file that covers the characters, or bakes the glyphs and rewrites the file with its index entry.
 * The log is shared by all steps of a test, so it is cleared before the step to be judged. Closing
 * the resource manager and calling Init again stands for a restart of the program. The last test
 * checks the hexadecimal mask text that records a set of characters.
 */
#include "FontTestFixture.h"
#include "rendercore/TextureJobs.h"
#include "resources/ResourceManager.h"
#include "resources/fonts/FontMaskText.h"
#include "resources/fonts/LanguageFontConfig.h"
#include "resources/fonts/ResourceFont.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using fonttest::DejaVuFont;
using fonttest::Table;

namespace
{
class FontCacheTest : public FontTest
{
protected:
    // A new pack font of the cache's font prepared for `codePoints`; the log
    // is cleared first so that it shows this preparation alone.
    std::unique_ptr<LanguagePackFont> Prepare(std::initializer_list<u32> codePoints, bool expected = true)
    {
        log.Clear();
        auto font = DejaVuFont("Body", "CacheFont");
        // EXPECT, not ASSERT: a fatal assertion returns without a value, which a function
        // returning a pointer cannot do. The font comes back even when the result is not the
        // expected one.
        EXPECT_EQ(font->Prepare(*Table(codePoints)), expected);
        return font;
    }
    bool Baked() const { return log.Contains("Font CacheFont baked"); }
    bool ReadFromCache() const { return log.Contains("Font CacheFont read from the font cache"); }

    // Returns a pointer into the config's own array, or null when the font has no entry. Preparing
    // a font may rewrite or add entries, so the tests call this again after each preparation
    // instead of keeping the pointer.
    LanguageFontInfo* Entry()
    {
        LanguageFontConfig* config = ResourceManager::Get().GetFontConfig();
        for (LanguageFontInfo& entry : config->m_fonts)
        {
            if (entry.m_fontName.Equals("CacheFont"))
                return &entry;
        }
        return nullptr;
    }
    // Goes through the whole index where Entry() stops at the first match, so an entry added twice
    // shows up as 2.
    int EntryCount()
    {
        int count = 0;
        for (LanguageFontInfo& entry : ResourceManager::Get().GetFontConfig()->m_fonts)
            count += entry.m_fontName.Equals("CacheFont") ? 1 : 0;
        return count;
    }
};
} // namespace

TEST_F(FontCacheTest, FirstUseBakesLaterUsesReadTheCacheAndANewCharacterRebakesTheUnion)
{
    auto first = Prepare({U'A'});
    EXPECT_TRUE(Baked());
    EXPECT_TRUE(IsCached("CacheFont"));
    ASSERT_NE(Entry(), nullptr);
    EXPECT_TRUE(Entry()->HasWholeMask());

    // `first` is still alive here, yet the log must show a cache read: a prepared font does not
    // enter the pool until it is activated.
    auto second = Prepare({U'A'});
    EXPECT_FALSE(Baked());
    EXPECT_TRUE(ReadFromCache());
    ASSERT_NE(second->GetFontResource(), nullptr);
    // Table() marks nothing but the given code points, so asking for "A" gives exactly one glyph.
    EXPECT_EQ(second->GetFontResource()->GetGlyphs().Size(), 1);

    // Asks for B alone while the file holds A. The bake must cover both, or fonts wanting A and
    // fonts wanting B would replace each other's file again and again.
    auto wider = Prepare({U'B'});
    EXPECT_TRUE(Baked()) << "the cache lacks B";
    const ResourceFont* union_ = wider->GetFontResource();
    ASSERT_NE(union_, nullptr);
    EXPECT_NE(union_->FindGlyph(U'A'), nullptr) << "the old file's characters are baked again";
    EXPECT_NE(union_->FindGlyph(U'B'), nullptr);

    Prepare({U'A'});
    EXPECT_TRUE(ReadFromCache()) << "A is still in the grown cache";
    // Two bakes have happened by now, for {A} and for {A, B}, and both must have used the same
    // entry.
    EXPECT_EQ(EntryCount(), 1);
}

TEST_F(FontCacheTest, TheIndexOutlivesARestartAndADeletedCacheFileIsBakedAgain)
{
    Prepare({U'A'});
    // The font from the line above is already gone, since its result was discarded. Close has to
    // come before Init, because it writes the index that Init then reads.
    ResourceManager::Get().Close();
    ASSERT_TRUE(ResourceManager::Get().Init(false));
    Prepare({U'A'});
    EXPECT_TRUE(ReadFromCache()) << "the index written at close was read at start";

    // The index still lists the font with its "A"; only the file is gone. No restart follows, so
    // the preparation itself has to notice the missing file.
    std::filesystem::remove(CachePath("CacheFont"));
    Prepare({U'A'});
    EXPECT_TRUE(Baked());
    EXPECT_TRUE(IsCached("CacheFont"));
}

TEST_F(FontCacheTest, AMaskOfAnotherLengthCountsAsAbsentAndIsRewritten)
{
    Prepare({U'A'});
    for (const char* mask : {"FFFFFFFF", ""})
    {
        // Fetched anew in each round, since the preparation at the end of the previous round
        // rewrote the entry.
        LanguageFontInfo* entry = Entry();
        ASSERT_NE(entry, nullptr);
        // The stored length includes the terminator: "FFFFFFFF" takes 8 + 1 = 9 bytes.
        const i32 length = static_cast<i32>(std::strlen(mask)) + 1;
        ASSERT_TRUE(entry->m_bitMask.SetSize(length));
        std::memcpy(entry->m_bitMask.Data, mask, static_cast<size_t>(length));
        Prepare({U'A'});
        EXPECT_TRUE(Baked()) << '"' << mask << '"';
        EXPECT_TRUE(Entry()->HasWholeMask()) << '"' << mask << '"';
        EXPECT_EQ(EntryCount(), 1) << "the entry is rewritten, not doubled";
    }
}

// A cache file that the index trusts but that does not read whole (cut
// short, say by a crash or a full disk, or not a baked font at all) is
// stale: the next start bakes the font again from its pack, with one warning,
// and rewrites the file whole, so the start after that reads it again.
TEST_F(FontCacheTest, ADamagedCacheFileIsBakedAgainAndRewrittenWhole)
{
    Prepare({U'A', U'B'});
    // The yardstick for every round below: a rebake of the same two characters must give a file of
    // exactly this size.
    const std::uintmax_t wholeSize = std::filesystem::file_size(CachePath("CacheFont"));
    struct Damage
    {
        const char* name;
        std::uintmax_t keptBytes; // the file is cut to this many
        const char* replacement;  // or, when not null, replaced by this
    };
    const Damage damages[] = {
        {"cut within the pages", wholeSize / 2, nullptr},
        {"cut within the last field", wholeSize - 1, nullptr},
        {"cut to nothing", 0, nullptr},
        {"not a baked font", 0, "not a baked font"},
    };
    for (const Damage& damage : damages)
    {
        SCOPED_TRACE(damage.name);
        // The damage is done between Close and Init, so the index written at close still vouches
        // for the file. Each round starts from a whole file, because the round before ended with a
        // rewritten one.
        ResourceManager::Get().Close();
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before Init runs. keptBytes is not read in this case.
        if (damage.replacement != nullptr)
            std::ofstream(CachePath("CacheFont"), std::ios::binary | std::ios::trunc) << damage.replacement;
        else
            std::filesystem::resize_file(CachePath("CacheFont"), damage.keptBytes);
        ASSERT_TRUE(ResourceManager::Get().Init(false));

        // Asks for A alone, so that finding B afterwards proves that the characters came from the
        // index: a file cut to nothing could not have supplied them.
        auto font = Prepare({U'A'});
        EXPECT_TRUE(Baked());
        ASSERT_NE(font->GetFontResource(), nullptr);
        EXPECT_NE(font->GetFontResource()->FindGlyph(U'B'), nullptr) << "the index's characters are kept";
        EXPECT_EQ(log.Count("Font cache file CacheFont.BinFont"), 1);
        EXPECT_TRUE(log.Contains("the font is baked again"));
        EXPECT_EQ(std::filesystem::file_size(CachePath("CacheFont")), wholeSize);
        font.reset();

        ResourceManager::Get().Close();
        ASSERT_TRUE(ResourceManager::Get().Init(false));
        auto next = Prepare({U'A', U'B'});
        EXPECT_TRUE(ReadFromCache()) << "the rewritten file reads whole";
        EXPECT_FALSE(Baked());
    }
}

TEST_F(FontCacheTest, FontsOfOneNameShareThePoolsResource)
{
    auto first = Prepare({U'A'});
    // Drops the jobs recorded so far, so that the list taken after Activate holds what Activate
    // queued.
    m_textureDevice.Take();
    first->Activate();
    ResourceFont* shared = first->GetFontResource();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->GetLoadState(), kResourceLoaded);
    EXPECT_EQ(shared->GetTextures().Size(), 1);
    const std::vector<RecordedTextureJob> jobs = m_textureDevice.Take();
    ASSERT_EQ(jobs.size(), 1u) << "one job for the one page";
    EXPECT_EQ(jobs[0].texture.format, kTextureFormatA8);
    EXPECT_EQ(jobs[0].name, "CacheFont");
    EXPECT_EQ(ResourceManager::Get().GetResource(kResourceFont, "cachefont", 0, false, 0), shared)
        << "the pool holds it under its name, in any case";
    // Gives back the reference that the lookup above added. Otherwise the count below would be 3:
    // one for `first`, one for `second` and one for the lookup.
    shared->Release();

    // The activated font is in the pool, so neither the baker nor the cache file is used and
    // neither log line appears. The count goes from 1 to 2 here and back to 1 when `second` is
    // destroyed.
    auto second = Prepare({U'A'});
    EXPECT_FALSE(Baked());
    EXPECT_FALSE(ReadFromCache()) << "the pool is asked first";
    EXPECT_EQ(second->GetFontResource(), shared);
    EXPECT_EQ(shared->GetReferenceCount(), 2);
    second.reset();
    EXPECT_EQ(shared->GetReferenceCount(), 1);
}

TEST_F(FontCacheTest, ANameThatIsNoPlainFileNameIsRefusedBeforeAnyFileIsTouched)
{
    // Both sides of the limit: a name of exactly kMaxFontNameBytes is accepted at the end of the
    // test, one byte more is refused.
    const std::string longest(LanguagePackFont::kMaxFontNameBytes, 'x');
    const std::string tooLong(LanguagePackFont::kMaxFontNameBytes + 1, 'x');
    for (const std::string& name :
         {std::string(), std::string("."), std::string(".."), std::string("../CacheFont"), std::string("a/b"),
          std::string("a\\b"), std::string("C:font"), std::string("tab\tname"), tooLong})
    {
        log.Clear();
        // The name becomes part of the cache file's path, so a separator or ".." in it would lead
        // out of the cache folder.
        auto font = DejaVuFont("Body", name.c_str());
        EXPECT_FALSE(font->Prepare(*Table({U'A'}))) << name;
        EXPECT_TRUE(log.Contains("is not a plain file name")) << name;
        EXPECT_EQ(font->GetFontResource(), nullptr) << name;
    }
    // Checked before the accepted font below is prepared, since that one does write a file here.
    EXPECT_TRUE(std::filesystem::is_empty(HostPath("locals", "LocalizationBinFonts")));
    auto font = DejaVuFont("Body", longest.c_str());
    EXPECT_TRUE(font->Prepare(*Table({U'A'})));
    EXPECT_TRUE(IsCached(longest));
}

TEST_F(FontCacheTest, AHostilePackFontBakesWhatFitsOnceAndLaterStartsReadItFromTheCache)
{
    // A pack font whose "A" renders far larger than an atlas page.
    auto hostile = [&]
    {
        auto font = DejaVuFont("Body", "HostileFont");
        const std::vector<u8> bytes = fonttest::DejaVuWithUnitsPerEm(40);
        // The patched copy is as long as the original, as only two bytes differ, so it fits the
        // buffer that DejaVuFont already sized.
        std::memcpy(font->m_trueTypeData.Data, bytes.data(), bytes.size());
        return font;
    };
    auto first = hostile();
    ASSERT_TRUE(first->Prepare(*Table({U'.', U'A'})));
    // With 40 units per em the outlines grow 2048 / 40 = 51.2 times. "A" is reported once and left
    // out, while the full stop still fits, and the preparation succeeds with one glyph.
    EXPECT_EQ(log.Count("Glyph U+0041 of font HostileFont"), 1) << log.All();
    ASSERT_NE(first->GetFontResource(), nullptr);
    EXPECT_EQ(first->GetFontResource()->GetGlyphs().Size(), 1);
    EXPECT_TRUE(IsCached("HostileFont"));

    // The cache holds what the font could give: nothing is baked again.
    log.Clear();
    first.reset();
    auto second = hostile();
    // The same request again, with "A" still missing from the file. The cache must count "A" as
    // dealt with, or every start would bake the font again in vain.
    ASSERT_TRUE(second->Prepare(*Table({U'.', U'A'})));
    EXPECT_TRUE(log.Contains("Font HostileFont read from the font cache (1 glyphs)")) << log.All();
    EXPECT_FALSE(log.Contains("U+0041")) << log.All();
}

TEST(FontMaskText, TheTextOfATableWithOnlyAStartsWithTwoEmptyGroupsAnd20000000)
{
    auto table = Table({U'A'});
    // Filled with question marks, so that a position the encoder leaves unwritten fails the checks
    // below.
    std::string text(kFontMaskTextLength, '?');
    EncodeFontMask(*table, text.data());
    // Each 32-bit word becomes eight digits, lowest digit first. "A" is 65 = 2 * 32 + 1, so words
    // 0 and 1 are zero and word 2 has bit 1 set: the value 2, written "20000000".
    EXPECT_EQ(text.substr(0, 24), "000000000000000020000000");
    EXPECT_EQ(text.find_first_not_of('0', 24), kFontMaskTextLength - 1);
    EXPECT_EQ(text.back(), '\0');

    auto decoded = Table({});
    DecodeFontMask(text.c_str(), kFontMaskTextLength, *decoded);
    EXPECT_EQ(std::memcmp(decoded->Words, table->Words, sizeof(table->Words)), 0);
    // Lower case counts; decoding stops at the first other character.
    DecodeFontMask("ffffffff1x111111", 16, *decoded);
    EXPECT_EQ(decoded->Words[0], 0xFFFFFFFFu);
    EXPECT_EQ(decoded->Words[1], 0x1u);
    // This word held 2 from the decoding before, so the zero shows that decoding replaces the
    // table's contents and does not add to them.
    EXPECT_EQ(decoded->Words[2], 0u);
}
