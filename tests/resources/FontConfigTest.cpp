/*
 * Checks how the font index, Font.ConfigBin, travels between the resource manager and disk: Init
 * reads it from the locals mount and Close writes it there. The fixture mounts a temporary folder
 * before a test calls Init, and the tests then inspect the entries, the file and the captured log.
 * A missing file and a damaged one both leave an empty list, but only the damaged one is logged.
 */
#include "core/log/GameConsole.h"
#include "filesystem/FileSystem.h"
#include "resources/ResourceManager.h"
#include "resources/fonts/LanguageFontConfig.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace
{
// The font cache folder of a private "locals" mount.
class FontConfigTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(m_home.Path() + "/locals/LocalizationBinFonts");
        ASSERT_TRUE(FileSystem::Get().MountDirectory("locals", ("/" + m_home.Path() + "/locals").c_str()));
    }
    // The manager outlives the test, and a failed ASSERT may leave it initialised. It is closed
    // before the unmount because Close still writes the index into the locals mount.
    void TearDown() override
    {
        if (manager.IsInitialised())
            manager.Close();
        FileSystem::Get().UnmountAll();
    }

    std::string IndexPath() const { return m_home.Path() + "/locals/LocalizationBinFonts/Font.ConfigBin"; }
    void WriteIndex(const std::string& bytes) const { std::ofstream(IndexPath(), std::ios::binary) << bytes; }

    static void AddEntry(LanguageFontConfig& config, const char* font, const char* mask)
    {
        const i32 at = config.m_fonts.Grow(1, true);
        ASSERT_GE(at, 0);
        LanguageFontInfo& entry = config.m_fonts[at];
        entry.m_fontName.Set(font);
        // The terminator is stored too, since the mask is read back as a C string: 25 characters
        // take 26 bytes, an empty mask takes 1.
        const i32 length = static_cast<i32>(std::strlen(mask)) + 1;
        ASSERT_TRUE(entry.m_bitMask.SetSize(length));
        std::memcpy(entry.m_bitMask.Data, mask, static_cast<size_t>(length));
    }

    testsupport::TempHome m_home;
    LogCapture log;
    ResourceManager& manager = ResourceManager::Get();
};
} // namespace

TEST_F(FontConfigTest, TheIndexIsWrittenAtCloseAndReadBackAtTheNextStart)
{
    ASSERT_TRUE(manager.Init(false));
    LanguageFontConfig* config = manager.GetFontConfig();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->m_fonts.Size(), 0) << "no index yet";
    AddEntry(*config, "NotoSans", "0000000000000000200000000");
    AddEntry(*config, "Serif", "");
    manager.Close();
    EXPECT_EQ(manager.GetFontConfig(), nullptr);
    ASSERT_TRUE(std::filesystem::exists(IndexPath()));

    ASSERT_TRUE(manager.Init(false));
    // The pointer from the first run went stale at Close, so it has to be fetched again.
    config = manager.GetFontConfig();
    ASSERT_NE(config, nullptr);
    ASSERT_EQ(config->m_fonts.Size(), 2);
    EXPECT_STREQ(config->m_fonts[0].m_fontName.c_str(), "NotoSans");
    EXPECT_STREQ(config->m_fonts[0].m_bitMask.Data, "0000000000000000200000000");
    EXPECT_STREQ(config->m_fonts[1].m_fontName.c_str(), "Serif");
    EXPECT_EQ(config->m_fonts[1].m_filesCount, 0u);
    EXPECT_FALSE(log.Contains("cannot be read"));
}

TEST_F(FontConfigTest, AMissingIndexStartsEmptyQuietlyAndIsStillWrittenAtClose)
{
    ASSERT_TRUE(manager.Init(false));
    ASSERT_NE(manager.GetFontConfig(), nullptr);
    EXPECT_EQ(manager.GetFontConfig()->m_fonts.Size(), 0);
    for (const LogCapture::Line& line : log.Lines())
        EXPECT_LT(line.severity, kLogWarning) << line.text;
    manager.Close();
    EXPECT_TRUE(std::filesystem::exists(IndexPath()));
}

TEST_F(FontConfigTest, ADamagedIndexIsLoggedAndDropped)
{
    const std::string oneEntry("\x01\x00\x00\x00", 4);
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    // Explicit lengths keep the zero bytes, at which a plain literal would end. Read as
    // little-endian, the second case announces 65535 payload bytes but holds 3, and the third
    // announces 1000 entries in a payload that the count alone fills.
    const Case cases[] = {
        {"shorter than its size field", std::string("\x05\x00", 2)},
        {"a payload beyond the file", std::string("\xff\xff\x00\x00", 4) + "abc"},
        {"more entries than bytes", std::string("\x04\x00\x00\x00", 4) + std::string("\xe8\x03\x00\x00", 4)},
        {"an entry cut short",
         std::string("\x08\x00\x00\x00", 4) + oneEntry + std::string("\x40\x00\x00\x00", 4)},
    };
    for (const Case& c : cases)
    {
        // Close writes an index of its own, so each round puts its damaged bytes back first.
        // Clearing the log keeps an earlier round's message from passing for this one.
        WriteIndex(c.bytes);
        log.Clear();
        ASSERT_TRUE(manager.Init(false)) << c.what;
        ASSERT_NE(manager.GetFontConfig(), nullptr) << c.what;
        EXPECT_EQ(manager.GetFontConfig()->m_fonts.Size(), 0) << c.what;
        EXPECT_TRUE(log.Contains("Font.ConfigBin in locals/LocalizationBinFonts cannot be read")) << c.what;
        manager.Close();
    }
}
