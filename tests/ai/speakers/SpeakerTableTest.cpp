/*
 * Exercises SpeakerTable by itself, as a sorted list of name and value texts: where Set puts or
 * replaces an entry, how lookups find it, and how the typed reads turn its text into a number,
 * bool, choice index or list. Each test fills its own table, so none depends on another. Names are
 * looked up without regard to case, while values are compared exactly.
 */
#include "ai/speakers/SpeakerTable.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::vector<std::string> Pieces(const SpeakerTable& table, const char* name)
{
    DynarraySafe<NameString> list;
    // GetList must empty the list it is given; if it only appended, "stale" would lead every
    // result.
    list.Add(NameString("stale"));
    table.GetList(name, list);
    std::vector<std::string> pieces;
    for (const NameString& piece : list)
        pieces.emplace_back(piece.c_str());
    return pieces;
}
} // namespace

TEST(SpeakerTableTest, KeepsEntriesInCaseInsensitiveOrder)
{
    SpeakerTable table;
    table.Set("b", "1");
    table.Set("C", "2");
    table.Set("a", "3");
    table.Set("_", "4");
    table.Set(nullptr, "5");
    ASSERT_EQ(table.GetCount(), 5);
    // Lower-cased, "_" (0x5F) sorts before the letters; a null name as empty.
    EXPECT_EQ(table.GetEntry(0).name, nullptr);
    // The order of insertion was b, C, a, "_", null, and none of it remains. Sorting by upper case
    // would put "_" behind the letters instead, as "Z" is 0x5A.
    EXPECT_STREQ(table.GetEntry(1).name, "_");
    EXPECT_STREQ(table.GetEntry(2).name, "a");
    EXPECT_STREQ(table.GetEntry(3).name, "b");
    EXPECT_STREQ(table.GetEntry(4).name, "C");
    EXPECT_EQ(table.Find("c"), 4);
    EXPECT_EQ(table.Find("B"), 3);
    // A miss gives -1. "ab" would sort between "a" and "b", and a shared first letter does not
    // count as a match.
    EXPECT_EQ(table.Find("d"), -1);
    EXPECT_FALSE(table.Contains("ab"));
}

TEST(SpeakerTableTest, SetReplacesOnlyTheExactNameButLookupsIgnoreCase)
{
    SpeakerTable table;
    table.Set("foo", "lower");
    // Differs from "foo" in case, so it becomes a second entry instead of replacing the first.
    table.Set("Foo", "upper");
    ASSERT_EQ(table.GetCount(), 2);
    const i32 lower = table.Find("foo");
    const i32 upper = table.Find("FOO");
    ASSERT_NE(lower, -1);
    EXPECT_EQ(lower, upper);

    // Only the last entry of a run of names equal but for case is looked at
    // for replacement: "Foo" is replaced, "foo" behind it gains a twin.
    table.Set("Foo", "again");
    ASSERT_EQ(table.GetCount(), 2);
    EXPECT_STREQ(table.GetEntry(0).value, "lower");
    EXPECT_STREQ(table.GetEntry(1).value, "again");
    // The run is now foo, Foo, and its last entry is not exactly "foo", so a third entry goes in
    // at index 2.
    table.Set("foo", "twin");
    ASSERT_EQ(table.GetCount(), 3);
    EXPECT_STREQ(table.GetEntry(2).value, "twin");

    // The plain case: the second Set replaces the first, so the count rises only from 3 to 4.
    table.Set("bar", "1");
    table.Set("bar", "2");
    EXPECT_EQ(table.GetCount(), 4);
    EXPECT_STREQ(table.GetValueText("BAR"), "2");

    table.Clear();
    EXPECT_EQ(table.GetCount(), 0);
    EXPECT_FALSE(table.Contains("foo"));
}

TEST(SpeakerTableTest, TypedReadsParseTheValueText)
{
    struct Case
    {
        const char* value;
        i32 asInt;
        float asFloat;
        bool asBool;
    };
    // Numbers are read from the front up to the first character that does not fit: "1e2" is 1 as
    // an int but 100 as a float. A bool needs the whole text to be "1" or "true", so " 1" is false
    // although it reads as the int 1.
    const Case cases[] = {
        {"1", 1, 1.0f, true},      {"true", 0, 0.0f, true},    {"TRUE", 0, 0.0f, false},
        {"True", 0, 0.0f, false},  {"0", 0, 0.0f, false},      {"  -12abc", -12, -12.0f, false},
        {"+7", 7, 7.0f, false},    {"2.75x", 2, 2.75f, false}, {"-.5", 0, -0.5f, false},
        {"1e2", 1, 100.0f, false}, {"abc", 0, 0.0f, false},    {"", 0, 0.0f, false},
        {" 1", 1, 1.0f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        SpeakerTable table;
        table.Set("Input", c.value);
        EXPECT_EQ(table.GetInt("input"), c.asInt);
        EXPECT_FLOAT_EQ(table.GetFloat("INPUT"), c.asFloat);
        EXPECT_EQ(table.GetBool("Input"), c.asBool);
    }
}

TEST(SpeakerTableTest, ANullValueIsLoggedByTheTypedReads)
{
    SpeakerTable table;
    table.Set("Mood", nullptr);
    // A null value still makes an entry; only its text is missing.
    ASSERT_TRUE(table.Contains("Mood"));
    EXPECT_EQ(table.GetValueText("Mood"), nullptr);

    // Capturing starts after the reads above, so the count of 3 covers one line for each typed
    // read below.
    LogCapture log;
    EXPECT_EQ(table.GetInt("Mood"), 0);
    EXPECT_EQ(table.GetFloat("Mood"), 0.0f);
    EXPECT_FALSE(table.GetBool("Mood"));
    ASSERT_EQ(log.Count("Speaker: \"Mood\" has NULL value"), 3);
    EXPECT_EQ(log.Lines()[0].channel, 12);
    EXPECT_EQ(log.Lines()[0].severity, 4);

    // A missing name is the caller's to test first and is not logged.
    log.Clear();
    EXPECT_EQ(table.GetInt("Absent"), 0);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(SpeakerTableTest, ChoiceIndexIsTheFirstExactMatchOrZero)
{
    const char* const choices[] = {"Walk", "Run", "Crawl", "Run"};
    SpeakerTable table;
    table.Set("Gait", "Run");
    table.Set("Other", "run");
    table.Set("Empty", nullptr);
    // "Run" stands at 1 and 3, and the first wins. The value "run" matches nothing and gives 0,
    // which a caller cannot tell from a real match with "Walk".
    EXPECT_EQ(table.GetChoiceIndex("gait", choices, 4), 1);
    EXPECT_EQ(table.GetChoiceIndex("Other", choices, 4), 0);
    EXPECT_EQ(table.GetChoiceIndex("Empty", choices, 4), 0);
}

TEST(SpeakerTableTest, GetListSplitsAtEveryCommaUntrimmed)
{
    SpeakerTable table;
    table.Set("Trailing", "a,b,");
    table.Set("Spaced", " a , b");
    table.Set("Single", "one");
    table.Set("Empty", nullptr);
    table.Set("Commas", ",,");
    // A value with n commas gives n + 1 pieces, empty ones included: "a,b," has two commas and
    // three pieces. A null value reads as one empty piece.
    EXPECT_EQ(Pieces(table, "Trailing"), (std::vector<std::string>{"a", "b", ""}));
    EXPECT_EQ(Pieces(table, "Spaced"), (std::vector<std::string>{" a ", " b"}));
    EXPECT_EQ(Pieces(table, "Single"), (std::vector<std::string>{"one"}));
    EXPECT_EQ(Pieces(table, "Empty"), (std::vector<std::string>{""}));
    EXPECT_EQ(Pieces(table, "Commas"), (std::vector<std::string>{"", "", ""}));
}

TEST(SpeakerTableTest, GetListSplitsValuesOfAnyLength)
{
    // The whole value is 700 + 5 + 300 + 5 = 1010 characters, so a shorter fixed buffer for the
    // text or for one piece would cut it.
    const std::string longPiece(700, 'x');
    const std::string value = longPiece + ",mid," + std::string(300, 'y') + ",tail";
    SpeakerTable table;
    table.Set("Long", value.c_str());
    EXPECT_EQ(Pieces(table, "Long"),
              (std::vector<std::string>{longPiece, "mid", std::string(300, 'y'), "tail"}));
}
