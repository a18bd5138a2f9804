// The sample's personal-log texts: every catalogue the sample story events
// name and every history stage text of the sample biography names strings
// of the sample master tree, each with an English text in both forms where
// it is gendered; the endings have their alternate texts.
#include "../ScratchStringManager.h"
#include "core/memory/Memory.h"
#include "localization/tree/GameStringGroup.h"
#include "reflection/xml/XMLEntry.h"
#include "support/SourcePaths.h"
#include "text/FormTags.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Checks the sample's data files against each other: the text keys named in two configuration
// files, the master string tree and the English texts. The first test goes from the configured
// keys through the tree to the English lines and resolves their gendered forms; the second goes
// back from the English lines to the tree. Both have to read the tree into the scratch manager's
// root group before they ask it for names. A file that cannot be read comes back from here as
// empty text, so the tests also demand minimum counts.
std::string TextVariantsSampleFile(const char* path)
{
    std::ifstream file(testsupport::SourcePath(path));
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The values of every property `name` in the XML text, in file order.
std::vector<std::string> TextVariantsSampleValues(const std::string& xml, const char* name)
{
    std::vector<std::string> values;
    // Matches only where Value follows Name directly after one space. `name` goes into the pattern
    // unescaped, so it has to be free of regex signs, as the names passed here are.
    const std::regex prop(std::string("Name=\"") + name + "\" Value=\"([^\"]*)\"");
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), prop); it != std::sregex_iterator(); ++it)
        values.push_back((*it)[1]);
    return values;
}

std::map<std::string, std::string> TextVariantsSampleEnglish()
{
    std::map<std::string, std::string> texts;
    std::istringstream file(TextVariantsSampleFile("data/localizations/English.lang.txt"));
    std::string line;
    while (std::getline(file, line))
    {
        // The first bar ends the key, since a text can hold bars itself: "A|b|c" gives the key "A"
        // and the text "b|c". Lines without a bar or with an empty key are skipped, and of a
        // repeated key the last line wins.
        const size_t bar = line.find('|');
        if (bar != std::string::npos && bar > 0)
            texts[line.substr(0, bar)] = line.substr(bar + 1);
    }
    return texts;
}

std::string TextVariantsSampleResolved(const std::string& text, u32 primary, u32 secondary)
{
    // Widens byte by byte without decoding, so a character of several bytes becomes several units,
    // which the loop below narrows back one at a time.
    const std::u16string wide(text.begin(), text.end());
    unichar* resolved = ResolveFormTags(wide.c_str(), primary, secondary);
    std::string narrow;
    for (const unichar* c = resolved; c != nullptr && *c != 0; ++c)
        narrow.push_back(static_cast<char>(*c));
    // The resolved text belongs to the caller and has to go back through MemFree, after the copy
    // is made.
    MemFree(resolved);
    return narrow;
}

// Fills `root` in place, so passing the manager's own root group makes the strings known to that
// manager. False means that the file did not load or that no "RootGroup" property was found.
bool TextVariantsSampleReadTree(GameStringGroup& root)
{
    TiXmlDocument document;
    if (!document.LoadFile(testsupport::SourcePath("data/localizations/L10n_QRB.xml").c_str()))
        return false;
    const TiXmlElement* level = document.RootElement()->FirstChildElement(kXMLPropertiesElement);
    for (const TiXmlElement* prop = level->FirstChildElement(kXMLPropElement); prop != nullptr;
         prop = prop->NextSiblingElement(kXMLPropElement))
    {
        if (std::string(prop->Attribute(kXMLNameAttribute)) == "RootGroup")
        {
            root.XMLDeserialize(*prop, 0);
            return true;
        }
    }
    return false;
}
} // namespace

TEST(DiaryTextVariantsSample, EveryLogKeyOfTheSampleHasEnglishTextsInBothForms)
{
    ScratchStringManager strings;
    ASSERT_TRUE(strings.IsMounted());
    ASSERT_TRUE(TextVariantsSampleReadTree(*strings.Manager().GetRootGroup()));

    std::vector<std::string> keys;
    const std::string events = TextVariantsSampleFile("data/common/StoryEventConfig.bin.xml");
    for (const char* catalogue : {"BioLogHeroTextCatalog", "BioLogSpectatorTextCatalog"})
    {
        for (const std::string& key : TextVariantsSampleValues(events, catalogue))
            keys.push_back(key);
    }
    // Without this a pattern that matched nothing would leave the loop below little or nothing to
    // check.
    EXPECT_GE(keys.size(), 2u);
    const std::vector<std::string> stages = TextVariantsSampleValues(
        TextVariantsSampleFile("data/common/EmotionalInfluenceConfig.bin.xml"), "Text");
    // Stops the test, because the last stage is split off with end() - 1 below. With two stages,
    // at least one is left once the ending is taken away.
    ASSERT_GE(stages.size(), 2u);
    // The last stage text is the ending, shown as it stands.
    keys.insert(keys.end(), stages.begin(), stages.end() - 1);

    const std::map<std::string, std::string> english = TextVariantsSampleEnglish();
    i32 gendered = 0;
    for (const std::string& key : keys)
    {
        DynarraySafe<NameString> found;
        strings.Manager().CollectStringNames(key.c_str(), found);
        EXPECT_FALSE(found.IsEmpty()) << key << " names nothing in the master tree";
        for (const NameString& name : found)
        {
            const auto text = english.find(name.c_str());
            ASSERT_NE(text, english.end()) << name.c_str();
            // A text without a brace has no form tags, so there are no two forms to compare.
            if (text->second.find('{') == std::string::npos)
                continue;
            ++gendered;
            const std::string male = TextVariantsSampleResolved(text->second, kFormMasculine, kFormMasculine);
            const std::string female = TextVariantsSampleResolved(text->second, kFormFeminine, kFormFeminine);
            EXPECT_NE(male, female) << name.c_str();
            // A brace or bar left over would mean that a tag was not fully resolved and would be
            // shown to the player.
            EXPECT_EQ(male.find_first_of("{}|"), std::string::npos) << name.c_str() << ": " << male;
            EXPECT_EQ(female.find_first_of("{}|"), std::string::npos) << name.c_str() << ": " << female;
        }
    }
    EXPECT_GE(gendered, 4);
    // The endings are looked up by key in the English texts, not through the tree; the alternate
    // key is the ending's own with "Alternate" added.
    for (const std::string ending : {stages.back(), stages.back() + "Alternate"})
        EXPECT_NE(english.find(ending), english.end()) << ending;
}

// A biography text is only ever reached through the master tree's paths, so
// an English "BioLog/" line the tree does not list can never be shown.
TEST(DiaryTextVariantsSample, EveryEnglishLogTextIsAStringOfTheMasterTree)
{
    ScratchStringManager strings;
    ASSERT_TRUE(strings.IsMounted());
    ASSERT_TRUE(TextVariantsSampleReadTree(*strings.Manager().GetRootGroup()));

    i32 checked = 0;
    for (const auto& [key, text] : TextVariantsSampleEnglish())
    {
        // Searching backwards from position 0 can match only at the start, so this is a test for
        // the prefix.
        if (key.rfind("BioLog/", 0) != 0)
            continue;
        ++checked;
        DynarraySafe<NameString> found;
        strings.Manager().CollectStringNames(key.c_str(), found);
        // The full path of a string has to name that one string. The check stops the test because
        // the next line reads the first element.
        ASSERT_EQ(found.Size(), 1) << key << " is not a string of the master tree";
        EXPECT_STREQ(found[0].c_str(), key.c_str());
    }
    EXPECT_GE(checked, 2);
}
