/*
 * Builds a small configuration and its English strings in SetUp, then compares the exact UTF-16
 * text that the Append methods add. A category line is found through a chain: category tag,
 * threshold, quantity tag, text key, and then the string, where ^ItemName^ gives way to the
 * category's localized name. The tests add categories on top of the shared quantity tags. Category
 * lines end with a line break; the trader and threat lines do not.
 */
#include "filesystem/FileSystem.h"
#include "game/ScratchStringManager.h"
#include "game/config/DravonLocationDescriptionConfig.h"
#include "localization/StringManager.h"
#include "text/LanguageTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The lines of a location's description, looked up through a real string
// manager: a category's line for its quantity (thresholds walked in their
// stored order), the trader line and the threat line.
namespace
{
// GoogleTest creates a new fixture for each test, so categories added by one are not seen by the
// next.
class LocationDescriptionLinesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the test body, so no test runs without
        // mounted strings.
        ASSERT_TRUE(m_strings.IsMounted());
        SetEnglish("Items/Food", u"food");
        SetEnglish("Quantity/None", u"No ^ItemName^ here.");
        SetEnglish("Quantity/Few", u"A little ^ItemName^.");
        SetEnglish("Quantity/Lots", u"Lots of ^ItemName^!");
        // Has no placeholder, for the case where the item name plays no part in the line.
        SetEnglish("Quantity/Plain", u"Something.");
        SetEnglish("Trader", u"A trader is here.");
        SetEnglish("Threat/Low", u"Calm");
        SetEnglish("Threat/High", u"Dangerous");

        // The number in a tag's name is only a label. The quantity that matters is set in each
        // category's threshold, as the Negative category shows by using T0 at -10.
        AddQuantityTag("T0", "Quantity/None");
        AddQuantityTag("T5", "Quantity/Few");
        AddQuantityTag("T20", "Quantity/Lots");
        AddQuantityTag("TPlain", "Quantity/Plain");
        m_config.m_traderPresentLocalizedText.Set("Trader");
        // Threat levels count from 1, so this first name belongs to level 1.
        m_config.m_characterThreatLocalizedNames.Add(NameString("Threat/Low"));
        m_config.m_characterThreatLocalizedNames.Add(NameString("Threat/High"));
    }
    void SetEnglish(const char* key, const char16_t* text)
    {
        // The cast relies on unichar being 16 bits wide, like char16_t.
        m_strings.Manager().SetString(key, LanguageTable::Get(LanguageTable::kEnglish).GUID,
                             reinterpret_cast<const unichar*>(text));
    }
    void AddQuantityTag(const char* tag, const char* textKey)
    {
        DravonKeyValueNameString entry;
        entry.m_key.Set(tag);
        entry.m_value.Set(textKey);
        m_config.m_quantityTags.Add(entry);
    }
    // A category of that tag whose thresholds are (quantity, tag) pairs in
    // this order.
    void AddCategory(const char* tag, const char* nameKey,
                     const std::vector<std::pair<i32, const char*>>& thresholds)
    {
        DravonLocationDescriptionItemCategoryDef category;
        category.m_categoryTag.Set(tag);
        category.m_categoryLocalizedName.Set(nameKey);
        for (const auto& [quantity, quantityTag] : thresholds)
        {
            DravonLocationDescriptionQuantityConfig threshold;
            threshold.m_quantity = quantity;
            threshold.m_quantityTag.Set(quantityTag);
            category.m_quantityTresholds.Add(threshold);
        }
        m_config.m_categories.Add(category);
    }

    // Takes its length from Size, so a terminator counted in the array would show up as a
    // mismatch.
    static std::u16string Text(const Dynarray<unichar>& text)
    {
        return std::u16string(reinterpret_cast<const char16_t*>(text.Data), static_cast<size_t>(text.Size()));
    }
    std::u16string CategoryLine(const char* tag, i32 quantity) const
    {
        Dynarray<unichar> text;
        m_config.AppendCategoryLine(text, NameString(tag), quantity);
        return Text(text);
    }

    ScratchStringManager m_strings;
    DravonLocationDescriptionConfig m_config;
};

TEST_F(LocationDescriptionLinesTest, ACategoryShowsTheLastThresholdMetBeforeTheFirstAboveItsQuantity)
{
    AddCategory("Ordered", "Items/Food", {{0, "T0"}, {5, "T5"}, {20, "T20"}});
    // A quantity of 0 is below the first threshold, and then not even a line break is added.
    AddCategory("FromOne", "Items/Food", {{1, "T5"}, {20, "T20"}});
    // At 25 all three thresholds are met, and the last one stored, 5, wins over the larger 20.
    AddCategory("OutOfOrder", "Items/Food", {{0, "T0"}, {20, "T20"}, {5, "T5"}});
    // Negative quantities follow the same walk: -5 meets -10 and stops at -1, so T0 is used.
    AddCategory("Negative", "Items/Food", {{-10, "T0"}, {-1, "T5"}});
    AddCategory("None", "Items/Food", {});
    struct Case
    {
        const char* category;
        i32 quantity;
        const char16_t* line;
    };
    const Case cases[] = {
        {"Ordered", 0, u"No food here.\n"},
        {"Ordered", 4, u"No food here.\n"},
        {"Ordered", 5, u"A little food.\n"},
        {"Ordered", 19, u"A little food.\n"},
        {"Ordered", 100, u"Lots of food!\n"},
        {"Ordered", -1, u""},
        {"FromOne", 0, u""},
        {"FromOne", 1, u"A little food.\n"},
        // The walk stops at 20 and never reaches the 5 stored after it.
        {"OutOfOrder", 10, u"No food here.\n"},
        {"OutOfOrder", 25, u"A little food.\n"},
        {"Negative", -5, u"No food here.\n"},
        {"Negative", 0, u"A little food.\n"},
        {"None", 50, u""},
        {"NoSuchCategory", 50, u""},
    };
    for (const Case& testCase : cases)
    {
        EXPECT_EQ(CategoryLine(testCase.category, testCase.quantity), std::u16string(testCase.line))
            << testCase.category << " with " << testCase.quantity;
    }
}

TEST_F(LocationDescriptionLinesTest, LinesAreAppendedAfterWhatTheTextHolds)
{
    AddCategory("Food", "Items/Food", {{0, "T0"}, {5, "T5"}});
    // Items/Tools has no English string, which does not show because the plain text has no
    // placeholder.
    AddCategory("Tools", "Items/Tools", {{0, "TPlain"}});
    Dynarray<unichar> text;
    m_config.AppendCategoryLine(text, NameString("Food"), 7);
    m_config.AppendCategoryLine(text, NameString("Tools"), 1);
    m_config.AppendTraderLine(text);
    // The line breaks come from the category lines alone, so nothing follows the trader's
    // sentence.
    EXPECT_EQ(Text(text), u"A little food.\nSomething.\nA trader is here.");
}

// A tag met but missing from the quantity tags gives the empty text key: a
// line break alone; a category name without a text leaves the placeholder
// empty.
TEST_F(LocationDescriptionLinesTest, MissingTextsGiveEmptyPartsNotFailures)
{
    AddCategory("Unlisted", "Items/Food", {{0, "NotAQuantityTag"}});
    AddCategory("Unnamed", "Items/NoSuchName", {{0, "T5"}});
    // The threshold was met, so the line break is there; a category with no threshold met gives no
    // text at all.
    EXPECT_EQ(CategoryLine("Unlisted", 3), u"\n");
    EXPECT_EQ(CategoryLine("Unnamed", 3), u"A little .\n");
    // The first category of a tag is the one used.
    AddCategory("Unnamed", "Items/Food", {{0, "T20"}});
    // Had the later category been used, the line would read "Lots of food!".
    EXPECT_EQ(CategoryLine("Unnamed", 3), u"A little .\n");
}

TEST_F(LocationDescriptionLinesTest, ThreatLevelsOneToTheNameCountShowTheirName)
{
    // With two names, 1 and 2 are the valid levels. 0 and 3 sit just outside, and the largest i32
    // would expose a bounds check that overflows by adding to the level.
    const std::pair<i32, const char16_t*> cases[] = {
        {1, u"Calm"}, {2, u"Dangerous"}, {0, u""}, {3, u""}, {-1, u""}, {0x7FFFFFFF, u""},
    };
    for (const auto& [level, line] : cases)
    {
        Dynarray<unichar> text;
        m_config.AppendThreatLine(text, level);
        EXPECT_EQ(Text(text), std::u16string(line)) << "level " << level;
    }
    // With the list emptied, level 1, valid until now, is out of range too.
    m_config.m_characterThreatLocalizedNames.Free();
    Dynarray<unichar> text;
    m_config.AppendThreatLine(text, 1);
    EXPECT_EQ(text.Size(), 0) << "no names, no threat line";
}

TEST_F(LocationDescriptionLinesTest, WithoutAStringServiceNothingButTheLineBreakIsAppended)
{
    AddCategory("Food", "Items/Food", {{0, "T0"}});
    // Takes away the strings set in SetUp, while the configuration keeps its keys.
    m_strings.Release();
    Dynarray<unichar> text;
    m_config.AppendCategoryLine(text, NameString("Food"), 1);
    m_config.AppendTraderLine(text);
    m_config.AppendThreatLine(text, 1);
    // The break comes from the category line, whose threshold 0 is still met at quantity 1; the
    // trader and threat lines add nothing.
    EXPECT_EQ(Text(text), u"\n");
}
} // namespace
