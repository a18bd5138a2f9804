/*
 * Builds the language files that the localization tests load and gives them mounted folders to
 * work in. SetUp creates and mounts four directories below a temporary home and saves the language
 * settings of g_projectConfig; TearDown destroys the manager before it restores those settings and
 * unmounts everything. WriteFile and Exists use the host path behind a mount and so bypass the
 * FileSystem layer.
 */
#include "LocalizationTestFixture.h"
#include "support/SourcePaths.h"

#include "core/text/CodePage.h"
#include "filesystem/FileSystem.h"
#include "reflection/config/ProjectConfig.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace l10ntest
{
namespace
{
std::string Le16(u32 value)
{
    return std::string{static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

std::u16string FromUtf8(const std::string& text)
{
    // UTF-8 text never needs more UTF-16 units than it has bytes, so size plus one holds the
    // result and its terminator; the unused end is cut off afterwards.
    std::u16string wide(text.size() + 1, u'\0');
    ToWide(wide.data(), static_cast<i32>(wide.size()), text.c_str(), kCodePageUtf8);
    wide.resize(std::char_traits<char16_t>::length(wide.c_str()));
    return wide;
}
} // namespace

std::string TextFormFile(const std::string& utf8Lines)
{
    // FF FE is the byte order mark of little-endian UTF-16, matching the low-byte-first units that
    // follow.
    std::string bytes = "\xFF\xFE";
    for (char16_t unit : FromUtf8(utf8Lines))
        bytes += Le16(unit);
    return bytes;
}

std::string WholeStreamFile(const std::vector<std::pair<std::string, std::u16string>>& entries)
{
    // The explicit length keeps the four zero bytes; without it the literal would give an empty
    // string.
    std::string bytes = std::string("\0\0\0\0", 4) + Le16(static_cast<u32>(entries.size())) + Le16(0);
    for (const auto& [key, text] : entries)
    {
        // Key lengths count bytes, text lengths count UTF-16 units: key a with text "first a"
        // becomes 01 00 61 07 00 and then 14 bytes of text.
        bytes += Le16(static_cast<u32>(key.size())) + key + Le16(static_cast<u32>(text.size()));
        for (char16_t unit : text)
            bytes += Le16(unit);
    }
    return bytes;
}

std::string EnglishSource()
{
    std::ifstream file(std::string(testsupport::DataSourceDir()) + "/localizations/English.lang.txt", std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::u16string Wide(const unichar* text)
{
    // A null text turns into a visible marker, so a missing string fails the comparison instead of
    // crashing the test.
    return text != nullptr ? std::u16string(text) : std::u16string(u"<null>");
}

const LanguageID& Language(const char* englishName)
{
    return LanguageTable::FindLanguageInfoByName(englishName)->GUID;
}
} // namespace l10ntest

void LocalizationTest::SetUp()
{
    FileSystem& files = FileSystem::Get();
    for (const char* mount : {"locals", "localizations", "programDir", "Common"})
    {
        fs::create_directories(m_home.Path() + "/" + mount);
        ASSERT_TRUE(files.MountDirectory(mount, ("/" + m_home.Path() + "/" + mount).c_str()));
    }
    m_savedDefaultLanguage = g_projectConfig.m_defaultLanguage;
    m_savedMaskMode = g_projectConfig.m_languageMaskMode;
    m_savedMask.Assign(g_projectConfig.m_languageMask);
}

void LocalizationTest::TearDown()
{
    m_manager.reset();
    g_projectConfig.m_defaultLanguage = m_savedDefaultLanguage;
    g_projectConfig.m_languageMaskMode = m_savedMaskMode;
    g_projectConfig.m_languageMask.Assign(m_savedMask);
    FileSystem::Get().UnmountAll();
}

std::string LocalizationTest::HostPath(const std::string& mount, const std::string& relative) const
{
    return m_home.Path() + "/" + mount + "/" + relative;
}

void LocalizationTest::WriteFile(const std::string& mount, const std::string& relative,
                                 const std::string& bytes) const
{
    const fs::path path = HostPath(mount, relative);
    // Lets the relative path name folders that do not exist yet, such as L10n/German.lang.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

bool LocalizationTest::Exists(const std::string& mount, const std::string& relative) const
{
    return fs::exists(HostPath(mount, relative));
}

StringManager& LocalizationTest::MakeManager(bool finalBuild)
{
    // Destroys the old manager before the new one is constructed, which the assignment alone would
    // not do. References from earlier calls end here.
    m_manager.reset();
    m_manager = std::make_unique<StringManager>(finalBuild);
    g_stringManager = m_manager.get();
    return *m_manager;
}
