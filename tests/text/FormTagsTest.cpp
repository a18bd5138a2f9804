/*
 * Checks that tagged texts resolve to the form two selectors pick, first by calling
 * ResolveFormTags directly and then through LocalizedStringTable, which keeps the resolved
 * variants. The direct tests run tables of cases through one helper that frees the returned
 * buffer. The table tests compare pointers as well as texts, since an equal pointer shows that a
 * cached variant was handed out again.
 */
#include "TextTestSupport.h"

#include "core/memory/Memory.h"
#include "support/LogCapture.h"
#include "text/FormTags.h"
#include "text/LocalizedStringTable.h"

#include <gtest/gtest.h>

#include <string>

using texttest::RawText;
using texttest::Wide;

namespace
{
// The caller owns the buffer ResolveFormTags returns, so the text is copied out before the buffer
// is freed.
std::u16string Resolve(const unichar* text, u32 primary, u32 secondary)
{
    unichar* resolved = ResolveFormTags(text, primary, secondary);
    const std::u16string result = Wide(resolved);
    MemFree(resolved);
    return result;
}
} // namespace

TEST(FormTags, KeepTheContentOfTheSelectedForm)
{
    struct Case
    {
        std::u16string text;
        u32 primary;
        u32 secondary;
        std::u16string expected;
    };
    // A tag's first letter names the form (m for 0, f for 1) and its second the selector it is
    // held against (s primary, r secondary). So {mr|kept} with selectors 1, 0 stays, because the
    // secondary one is 0. Runs of spaces shrink to one, also where a dropped tag leaves two side
    // by side: "a {fs|b} c" becomes "a c". A text that ends inside a tag keeps the content read so
    // far.
    const Case cases[] = {
        {u"{ms|he}{fs|she}", 0, 0, u"he"},
        {u"{ms|he}{fs|she}", 1, 0, u"she"},
        {u"{MS|he}{FS|she}", 1, 0, u"she"},
        {u"a {fs|b} c", 0, 0, u"a c"},
        {u"a {fs|b} c", 1, 0, u"a b c"},
        {u"{mr|kept}", 1, 0, u"kept"},
        {u"{mr|kept}", 0, 1, u""},
        {u"{fR|x}", 0, 1, u"x"},
        {u"{ms|a { b}", 0, 0, u"a { b"},
        {u"two  spaces", 0, 0, u"two spaces"},
        {u"  lead", 0, 0, u" lead"},
        {u"{ms|  x}", 0, 0, u" x"},
        {u"cut {ms|ab", 0, 0, u"cut ab"},
        {u"cut {f", 0, 0, u"cut "},
        {u"", 0, 0, u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Resolve(c.text.c_str(), c.primary, c.secondary), c.expected)
            << std::string(c.text.begin(), c.text.end()) << " " << c.primary << c.secondary;
    EXPECT_EQ(Resolve(nullptr, 0, 0), u"");
}

TEST(FormTags, AnInvalidTagIsLoggedAndLeavesTheTextAsItWas)
{
    struct Case
    {
        std::u16string text;
        const char* shown;
    };
    // The log shows the tag name as UTF-8, so the single unit U+00E9 appears as the two bytes C3
    // A9.
    const Case cases[] = {
        {u"a {x|b}", "x"},
        {u"a {mq|b}", "mq"},
        {u"{f\u00E9}", "f\xC3\xA9"},
    };
    for (const Case& c : cases)
    {
        // A new capture for each case keeps the expected count at 1.
        LogCapture log;
        EXPECT_EQ(Resolve(c.text.c_str(), 0, 0), c.text);
        EXPECT_EQ(log.Count(std::string("Invalid tag (") + c.shown + ")! Valid tags: m, f, mr, fr"), 1)
            << log.All();
    }
}

TEST(LocalizedStringTable, VariantsAreResolvedOncePerSelectorPair)
{
    LocalizedStringTable table;
    table.SetString("k", u"{ms|he}{fs|she} {mr|x}");
    EXPECT_EQ(RawText(table, "k"), u"{ms|he}{fs|she} {mr|x}") << "both selectors none: the raw text";

    // "he", the space between the tags and "x" remain. With both selectors feminine the last tag
    // drops out, but the space before it stays: "she ".
    const unichar* masculine = table.GetVariant("k", kFormMasculine, kFormMasculine);
    EXPECT_EQ(Wide(masculine), u"he x");
    EXPECT_EQ(table.GetVariant("k", kFormMasculine, kFormMasculine), masculine) << "cached";
    EXPECT_EQ(table.GetVariant("k", kFormNone, kFormMasculine), masculine) << "none counts as masculine";
    EXPECT_EQ(Wide(table.GetVariant("k", kFormFeminine, kFormFeminine)), u"she ");
    EXPECT_EQ(Wide(table.GetVariant("k", kFormMasculine, kFormFeminine)), u"he ");

    // An invalid tag is reported once: its unchanged copy is cached too.
    table.SetString("bad", u"{z}");
    // The capture spans both calls, so a count of 1 shows that the second did not resolve the text
    // again.
    LogCapture log;
    EXPECT_EQ(Wide(table.GetVariant("bad", 0, 0)), u"{z}");
    EXPECT_EQ(Wide(table.GetVariant("bad", 0, 0)), u"{z}");
    EXPECT_EQ(log.Count("Invalid tag"), 1);

    // A new text drops the old variants.
    table.SetString("k", u"{fs|her}");
    EXPECT_EQ(Wide(table.GetVariant("k", kFormFeminine, kFormNone)), u"her");
    EXPECT_EQ(Wide(table.GetVariant("k", kFormMasculine, kFormNone)), u"");
}

TEST(LocalizedStringTable, SetStringCopiesRemovesAndKeepsEmptyTextsAsMissing)
{
    LocalizedStringTable table;
    std::u16string text = u"value";
    table.SetString("k", text.c_str());
    // Changing the caller's buffer after the call would show through if the table had kept the
    // pointer.
    text[0] = u'X';
    EXPECT_EQ(RawText(table, "k"), u"value") << "the text is copied";
    EXPECT_EQ(Wide(*table.GetTextSlot("k")), u"value");

    table.SetString("k", u"");
    EXPECT_GE(table.Find("k"), 0) << "an empty text keeps the key";
    EXPECT_EQ(table.GetVariant("k", kFormNone, kFormNone), nullptr) << "with a null text, found as missing";
    EXPECT_EQ(table.GetVariant("k", kFormMasculine, kFormNone), nullptr);

    table.SetString("k", nullptr);
    EXPECT_EQ(table.Find("k"), -1);
    // The slot of an absent key can still be read and holds null.
    EXPECT_EQ(*table.GetTextSlot("k"), nullptr);
    table.SetString(nullptr, u"ignored");
    // Zero shows both that the null text removed "k" and that the null key added nothing.
    EXPECT_EQ(table.GetCount(), 0);
    EXPECT_FALSE(table.Remove("k"));
}
