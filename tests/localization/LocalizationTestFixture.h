#pragma once
#include "localization/StringManager.h"
#include "support/TempHome.h"
#include "text/LanguageTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace l10ntest
{
// A text form string file (UTF-16LE behind the byte-order mark) of UTF-8
// "key|value" lines.
std::string TextFormFile(const std::string& utf8Lines);
// A binary string file read whole-stream (add-on files): four unchecked
// bytes, the entry count and the entries.
std::string WholeStreamFile(const std::vector<std::pair<std::string, std::u16string>>& entries);
// The English sample strings of the project's data (key|value lines).
std::string EnglishSource();
std::u16string Wide(const unichar* text);
const LanguageID& Language(const char* englishName);
} // namespace l10ntest

// A temporary data folder with the mounts the string manager uses
// ("locals", "localizations", "programDir", "Common"), the project
// configuration's language settings restored after each test, and the
// manager under test installed as the engine's.
class LocalizationTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Host path of a file in a mount's folder.
    std::string HostPath(const std::string& mount, const std::string& relative) const;
    void WriteFile(const std::string& mount, const std::string& relative, const std::string& bytes) const;
    bool Exists(const std::string& mount, const std::string& relative) const;

    // A new manager (replacing the previous one) installed as g_stringManager.
    StringManager& MakeManager(bool finalBuild);

    testsupport::TempHome m_home;
    std::unique_ptr<StringManager> m_manager;

private:
    NameString m_savedDefaultLanguage;
    u32 m_savedMaskMode = 0;
    DynarraySafe<NameString> m_savedMask;
};
