#include "ui/elements/UITextBase.h"

#include <gtest/gtest.h>

TEST(UITextBaseTest, AppendTextDecodesUtf8)
{
    struct Case
    {
        const char* text;
        std::u16string expected;
    };
    const Case cases[] = {
        {"Pad 1", u"Pad 1"},
        {"Manette n\xC2\xB0 2", u"Manette n\u00B0 2"},
        {"\xE2\x82\xAC", u"\u20AC"},
        {"\xF0\x9F\x8E\xAE", u"\U0001F3AE"},
        {"a\xFF"
         "b",
         u"a\uFFFDb"},
        {"", u""},
    };
    for (const Case& c : cases)
    {
        UITextBase text;
        text.AppendText(c.text);
        EXPECT_EQ(text.GetText(), c.expected) << c.text;
    }
}

TEST(UITextBaseTest, AppendAddsToTheTextAndNullClears)
{
    UITextBase text;
    text.AppendText("Stick ");
    text.AppendText("\xC3\xA9");
    text.AppendText(nullptr);
    EXPECT_EQ(text.GetText(), u"Stick \u00E9");
    text.SetTextUnicharPtr(nullptr);
    EXPECT_TRUE(text.GetText().empty());
}
