/*
 * Checks what AppendDisplayName and GetPortraitEyesClosedTextureName give for a table of filled
 * records. The fixture mounts a scratch string manager and gives one key an English text. Each
 * case then builds a new record, points the global g_stringManager at that manager or at null, and
 * compares the buffer, the log and the portrait. The global decides where a key is looked up, so
 * it has to be set before the name is appended.
 */
#include "game/characters/DravonPersonalInfo.h"

#include "filesystem/FileSystem.h"
#include "game/ScratchStringManager.h"
#include "localization/StringManager.h"
#include "support/LogCapture.h"
#include "text/LanguageTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

// The name and portrait a character shows, with the names looked up in a
// real string manager.
namespace
{
constexpr const char* kNamedKey = "Dwellers/Bram/Name";
constexpr const char* kUntranslatedKey = "Dwellers/Nobody/Name";

class PersonalInfoDisplay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_strings.IsMounted());
        // English is where every lookup ends up, whatever the current language.
        m_strings.Manager().SetString(kNamedKey, LanguageTable::Get(LanguageTable::kEnglish).GUID, u"Bram");
    }
    ScratchStringManager m_strings;
};

void SetCustomName(DravonPersonalInfo& info, const std::u16string& name)
{
    // Adds no terminator, so an empty name leaves the array empty, and the record then falls back
    // to its key.
    for (unichar unit : name)
    {
        info.m_customName.Add(unit);
    }
}
} // namespace

TEST_F(PersonalInfoDisplay, TheShownNameAndTheEyesClosedPortraitFollowWhatIsSet)
{
    struct Case
    {
        const char* m_what;
        std::u16string m_customName;
        const char* m_nameKey;
        bool m_withStringManager;
        // Null leaves the record without an eyes-closed portrait; the ordinary portrait is then
        // expected in its place.
        const char* m_eyesClosedPortrait;
        std::u16string m_shown;
        const char* m_shownEyesClosed;
        // Null means that the case does not look at the log, not that the log has to be empty.
        const char* m_loggedMissing;
    };
    const Case cases[] = {
        {"a custom name wins over a localised key", u"Kasia \u00D3", kNamedKey, true, "Portraits/BramBlink",
         u"Kasia \u00D3", "Portraits/BramBlink", nullptr},
        {"no custom name: the key's text", u"", kNamedKey, true, nullptr, u"Bram", "Portraits/Bram", nullptr},
        // The string manager answers null for a key without text (and logs
        // it): the name is empty.
        {"a key without text shows nothing", u"", kUntranslatedKey, true, nullptr, u"", "Portraits/Bram",
         kUntranslatedKey},
        {"an unfilled record's key has no text either", u"", "INVALID", true, nullptr, u"", "Portraits/Bram",
         "INVALID"},
        {"a custom name needs no string manager", u"Ola", kNamedKey, false, nullptr, u"Ola", "Portraits/Bram",
         nullptr},
        {"without a string manager a key shows nothing", u"", kNamedKey, false, "Portraits/BramBlink", u"",
         "Portraits/BramBlink", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_what);
        DravonPersonalInfo info;
        SetCustomName(info, c.m_customName);
        info.m_name.Set(c.m_nameKey);
        info.m_portraitTextureName.Set("Portraits/Bram");
        info.m_portraitEyesClosedTextureName.Set(c.m_eyesClosedPortrait);
        // Set anew for each case, so the null of one case cannot reach the next.
        g_stringManager = c.m_withStringManager ? &m_strings.Manager() : nullptr;

        // The name goes after what the buffer holds, and is terminated.
        Dynarray<unichar> text;
        text.Add(u'>');
        LogCapture log;
        info.AppendDisplayName(text);
        // The two extra units are the '>' in front and the terminator: "Bram" gives 4 + 2 = 6, an
        // empty name gives 2. A wrong size ends the test here, before the indexing below relies on
        // it.
        ASSERT_EQ(text.Size(), static_cast<i32>(c.m_shown.size()) + 2);
        EXPECT_EQ(text[0], u'>');
        EXPECT_EQ(std::u16string(text.begin() + 1, text.end() - 1), c.m_shown);
        EXPECT_EQ(text.Last(), 0);
        if (c.m_loggedMissing != nullptr)
        {
            EXPECT_TRUE(
                log.Contains(std::string("Unable to find string, or string is empty: ") + c.m_loggedMissing))
                << log.All();
        }

        EXPECT_STREQ(info.GetPortraitEyesClosedTextureName().c_str(), c.m_shownEyesClosed);
    }
}
