#pragma once
#include "LocalizationTestFixture.h"
#include "localization/fonts/LanguagePackFont.h"
#include "localization/fonts/LanguagePackRecords.h"
#include "support/LogCapture.h"
#include "support/RecordingTextureDevice.h"
#include "text/UsedCharacterTable.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace fonttest
{
// DejaVu Sans as the test machine has it.
const std::vector<u8>& DejaVuSans();
// DejaVu Sans claiming `unitsPerEm` units per em in its "head" table: its
// unchanged outlines then render 2048 / unitsPerEm times larger.
std::vector<u8> DejaVuWithUnitsPerEm(u16 unitsPerEm);
// A table holding only the given code points (not the always-present range).
std::unique_ptr<UsedCharacterTable> Table(std::initializer_list<u32> codePoints);
// A pack font with the defaults, the given id and name, and DejaVu Sans.
std::unique_ptr<LanguagePackFont> DejaVuFont(const char* fontId, const char* fontName);
// A header for a language id with the given "Language name".
LanguagePackHeader Header(const LanguageID& id, const char* languageName);
// A pack file: the header, the strings, then the fonts with no embedded
// fonts.
std::vector<u8> PackFile(const LanguagePackHeader& header,
                         const std::vector<std::pair<std::string, std::u16string>>& strings,
                         const std::vector<const LanguagePackFont*>& fonts);
std::string AsString(const std::vector<u8>& bytes);
} // namespace fonttest

// The localisation fixture with the resource manager running (its font pool
// and the cache index read from the temporary "locals"), the cache folder
// made and the textures the render core's jobs make recorded.
class FontTest : public LocalizationTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    std::string CachePath(const std::string& fontName) const;
    bool IsCached(const std::string& fontName) const;

    LogCapture log;
    RecordingTextureDevice m_textureDevice;
};
