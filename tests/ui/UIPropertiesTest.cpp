/*
 * Tests a bag of named values that turns whatever is set into text, integer and float and hands it
 * to the elements bound to that name. Probes state which kinds they take and write what they
 * receive to one log, which shows the order across listeners. Binding creates a record and
 * delivers its current value at once; setting only updates a record that exists. The fixture keeps
 * every probe it makes and clears the bag before releasing them.
 */
#include "ui/UIProperties.h"
#include "core/log/GameConsole.h"
#include "reflection/config/ProjectConfig.h"
#include "rendercore/RenderTaskStream.h"
#include "support/LogCapture.h"
#include "text/DefaultReplacementContainer.h"
#include "text/LanguageService.h"
#include "text/StringReplacementContainer.h"
#include "ui/UIElement.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{
// An element that takes the value kinds it is told to and logs every
// delivery as "<label>:<kind>=<value>" in a shared log.
class PropertyProbe : public UIElement
{
public:
    PropertyProbe(u32 kinds, const char* label, std::vector<std::string>& log)
        : m_kinds(kinds), m_label(label), m_log(log)
    {
    }

    // The three answers come from the bit mask given at construction. A mask of 0 makes a listener
    // that is bound and counted but receives nothing.
    bool AcceptsTextProperty() const override { return m_kinds & UIProperties::kWantsText; }
    bool AcceptsFloatProperty() const override { return m_kinds & UIProperties::kWantsFloat; }
    bool AcceptsIntProperty() const override { return m_kinds & UIProperties::kWantsInt; }

    void OnTextPropertyChanged(const unichar* text) override
    {
        // Null means that the record has no value yet, which differs from an empty text. lastText
        // is empty in both cases, so hasText is what tells them apart.
        hasText = text != nullptr;
        lastText = text ? text : u"";
        std::string ascii;
        // Only the log entry is reduced to ASCII, with '?' for other units. lastText keeps the
        // full UTF-16 text for exact checks.
        for (char16_t c : lastText)
            ascii += c < 0x80 ? char(c) : '?';
        m_log.push_back(m_label + ":text=" + (text ? ascii : "<none>"));
        // Runs last, so the delivery is already stored and logged when the action changes the bag.
        if (onText)
            onText();
    }
    void OnIntPropertyChanged(int value) override
    {
        lastInt = value;
        m_log.push_back(m_label + ":int=" + std::to_string(value));
    }
    void OnFloatPropertyChanged(float value) override
    {
        lastFloat = value;
        m_log.push_back(m_label + ":float=" + std::to_string(value));
    }

    bool hasText = false;
    std::u16string lastText;
    // A starting value that no test here sets, so an integer that never arrived shows up.
    int lastInt = -1;
    float lastFloat = -1.0f;
    // Runs after each text delivery (listeners that change the bag).
    std::function<void()> onText;

private:
    u32 m_kinds;
    std::string m_label;
    std::vector<std::string>& m_log;
};

constexpr u32 kText = UIProperties::kWantsText;
constexpr u32 kAll = UIProperties::kWantsText | UIProperties::kWantsInt | UIProperties::kWantsFloat;

class UIPropertiesTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        bag.Clear();
        for (PropertyProbe* probe : probes)
        {
            // A test may have released a probe itself, and this keeps it from being released
            // twice.
            if (!probe->IsReleased())
                probe->Release();
        }
        RenderTaskStream::FlushTasks(true);
    }

    PropertyProbe* Probe(u32 kinds, const char* label)
    {
        // The vector holds pointers, so probes handed out earlier stay valid when it grows.
        probes.push_back(new PropertyProbe(kinds, label, log));
        return probes.back();
    }

    UIProperties bag;
    std::vector<std::string> log;
    std::vector<PropertyProbe*> probes;
    const NameString money{"Money"};
};

// Answers lookups from a fixed table, as the string manager does.
class FixedTexts final : public LanguageService
{
public:
    // Installs itself for as long as the object lives and puts the earlier service back at the
    // end. Copying is disabled because the destructor of a copy would restore the service too
    // early.
    FixedTexts() : m_previous(GetLanguageService()) { SetLanguageService(this); }
    ~FixedTexts() override { SetLanguageService(m_previous); }
    FixedTexts(const FixedTexts&) = delete;
    FixedTexts& operator=(const FixedTexts&) = delete;

    const char* GetLanguageName(const LanguageID&) const override { return nullptr; }
    LanguageID FindLanguageByName(const char*) const override { return {}; }
    LanguageID GetCurrentLanguage() const override { return {}; }
    bool UpdateDefaultLanguage() override { return true; }
    const unichar* GetString(const char* key, const LanguageID&, bool, bool) override
    {
        // An unknown key gives null. The returned pointer belongs to the map entry, so it is good
        // only while that entry is left unchanged.
        const auto found = texts.find(key);
        return found != texts.end() ? found->second.c_str() : nullptr;
    }

    std::map<std::string, std::u16string> texts;

private:
    LanguageService* m_previous;
};
} // namespace

TEST_F(UIPropertiesTest, SettersNeverCreateRecordsAndBindingShowsTheCurrentValue)
{
    bag.SetText(money, "12");
    bag.SetInt("Money", 3);
    EXPECT_EQ(bag.GetCount(), 0);

    PropertyProbe* late = Probe(kText, "late");
    bag.Bind(money, late);
    EXPECT_EQ(log, (std::vector<std::string>{"late:text=<none>"})) << "nothing was kept from before the bind";

    bag.SetText(money, "12");
    PropertyProbe* second = Probe(kText, "second");
    bag.Bind(money, second);
    EXPECT_EQ(second->lastText, u"12") << "a bind shows the value at once";
    EXPECT_EQ(bag.GetListenerCount(money), 2);

    // Binding null is ignored and must not add a listener.
    bag.Bind(money, nullptr);
    EXPECT_EQ(bag.GetListenerCount(money), 2);
}

TEST_F(UIPropertiesTest, OneSetReachesListenersInBindingOrderTextThenIntThenFloat)
{
    bag.Bind(money, Probe(kText, "a"));
    bag.Bind(money, Probe(kAll, "b"));
    bag.Bind(money, Probe(0, "none"));
    // Each bind has already delivered the empty record, so those entries are removed to leave only
    // what the set sends.
    log.clear();

    bag.SetText(money, "42");
    // A listener gets all its kinds before the next one is served: "b" receives its three in a
    // row, after "a" is done. The six decimals come from std::to_string.
    EXPECT_EQ(log, (std::vector<std::string>{"a:text=42", "b:text=42", "b:int=42", "b:float=42.000000"}));
}

TEST_F(UIPropertiesTest, NumbersReachEveryKindOfListener)
{
    PropertyProbe* text = Probe(kText, "text");
    PropertyProbe* numbers = Probe(UIProperties::kWantsInt | UIProperties::kWantsFloat, "numbers");
    bag.Bind(money, text);
    bag.Bind(money, numbers);

    bag.SetInt("Money", 42);
    EXPECT_EQ(text->lastText, u"42");
    EXPECT_EQ(numbers->lastInt, 42);
    EXPECT_FLOAT_EQ(numbers->lastFloat, 42.0f);

    bag.SetFloat("Money", -2.5);
    EXPECT_EQ(text->lastText, u"-2.5");
    // The fraction is cut off towards zero, so -2.5 gives -2 and not -3.
    EXPECT_EQ(numbers->lastInt, -2);
    EXPECT_FLOAT_EQ(numbers->lastFloat, -2.5f);

    // One name is a prefix of "Money" and the other has a trailing space. If either matched, the
    // integer would become 7.
    bag.SetInt("Mone", 7);
    bag.SetInt("Money ", 7);
    EXPECT_EQ(numbers->lastInt, -2) << "only the exact name is set";
}

TEST_F(UIPropertiesTest, TextsReadAsDecimalNumbers)
{
    struct Case
    {
        const char* text;
        int asInt;
        float asFloat;
    };
    // Makes a number of 153 digits, far beyond the range of an int.
    const std::string longNumber = "123" + std::string(150, '0');
    // Leading spaces and a sign are accepted, and reading stops at the first character that does
    // not fit. The integer reading of "1e3" therefore ends at the "e" with 1, while the float
    // reading takes the exponent and gives 1000. Integers out of range stop at INT_MAX or INT_MIN
    // instead of wrapping, and text without a number gives 0.
    const Case cases[] = {
        {"17", 17, 17.0f},
        {"  -3 apples", -3, -3.0f},
        {"+8", 8, 8.0f},
        {"2.75", 2, 2.75f},
        {"-0.25x", 0, -0.25f},
        {"abc", 0, 0.0f},
        {"", 0, 0.0f},
        {"99999999999", INT_MAX, 99999999999.0f},
        {"-99999999999", INT_MIN, -99999999999.0f},
        {"1e3", 1, 1000.0f},
    };
    PropertyProbe* numbers = Probe(UIProperties::kWantsInt | UIProperties::kWantsFloat, "numbers");
    bag.Bind(money, numbers);
    for (const Case& c : cases)
    {
        bag.SetText(money, c.text);
        EXPECT_EQ(numbers->lastInt, c.asInt) << c.text;
        EXPECT_FLOAT_EQ(numbers->lastFloat, c.asFloat) << c.text;
    }

    // Only the start of a long text is read; the number there still counts.
    bag.SetText(money, longNumber.c_str());
    EXPECT_EQ(numbers->lastInt, INT_MAX);
}

TEST_F(UIPropertiesTest, BindingConvertsTheKeptTextForTheNewcomer)
{
    // This listener takes text only, but its bind creates the record that keeps "36.6" for the
    // numeric listener added later.
    bag.Bind(money, Probe(kText, "text"));
    bag.SetText(money, "36.6");
    PropertyProbe* numbers = Probe(UIProperties::kWantsInt | UIProperties::kWantsFloat, "numbers");
    bag.Bind(money, numbers);
    EXPECT_EQ(numbers->lastInt, 36);
    EXPECT_FLOAT_EQ(numbers->lastFloat, 36.6f);
}

TEST_F(UIPropertiesTest, ReleasedListenersAreDroppedOnTheNextSetAndTheValueStays)
{
    PropertyProbe* first = Probe(kText, "first");
    PropertyProbe* second = Probe(kText, "second");
    bag.Bind(money, first);
    bag.Bind(money, second);
    bag.SetText(money, "5");

    first->Release();
    EXPECT_EQ(bag.GetListenerCount(money), 2) << "released listeners stay until the next set";
    log.clear();
    bag.SetText(money, "6");
    EXPECT_EQ(bag.GetListenerCount(money), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"second:text=6"}));

    second->Release();
    // Drops the last listener, yet the record itself stays, so GetCount is still 1 and the 7 is
    // there for a later bind.
    bag.SetInt("Money", 7);
    EXPECT_EQ(bag.GetListenerCount(money), 0);
    EXPECT_EQ(bag.GetCount(), 1);

    PropertyProbe* later = Probe(kAll, "later");
    bag.Bind(money, later);
    EXPECT_EQ(later->lastText, u"7") << "a value set while nobody listened is kept";
    EXPECT_EQ(later->lastInt, 7);
}

TEST_F(UIPropertiesTest, NamesMissingFromTheProjectListAreReportedOnceAndWork)
{
    g_projectConfig.m_uiPropertyNames.Add(NameString("Known"));
    LogCapture capture;

    const NameString unknown("Unknown");
    PropertyProbe* one = Probe(kText, "one");
    PropertyProbe* two = Probe(kText, "two");
    // Two binds to the same missing name must lead to one report, not one for each listener.
    bag.Bind(unknown, one);
    bag.Bind(unknown, two);
    bag.Bind(NameString("Known"), Probe(kText, "known"));
    bag.SetText(unknown, "works");

    // The list is global, so it is emptied before the checks: a failing ASSERT leaves the test at
    // once and would otherwise leave the name behind for other tests.
    g_projectConfig.m_uiPropertyNames.Free();
    // Brings waiting console lines into the capture before they are counted.
    GameConsole::Flush();
    EXPECT_EQ(capture.Count("doesn't exist in project config uipropertynames"), 1) << capture.All();
    ASSERT_TRUE(capture.Contains("Unknown doesn't exist in project config uipropertynames"));
    for (const LogCapture::Line& line : capture.Lines())
    {
        if (line.text.find("uipropertynames") != std::string::npos)
        {
            EXPECT_EQ(line.channel, kChannelScriptFiles);
            EXPECT_EQ(line.severity, 4);
        }
    }
    EXPECT_EQ(one->lastText, u"works");
    EXPECT_EQ(two->lastText, u"works");
}

TEST_F(UIPropertiesTest, NarrowTextsAreUtf8)
{
    PropertyProbe* text = Probe(kText, "text");
    bag.Bind(money, text);
    // The bytes C3 A9 form U+00E9 and E2 82 AC form U+20AC, so five bytes become two UTF-16 units.
    bag.SetText(money, "Caf\xC3\xA9 \xE2\x82\xAC 5");
    EXPECT_EQ(text->lastText, u"Caf\u00E9 \u20AC 5");
    // The literal is split because a hex escape takes every hex digit that follows, and "b" is
    // one. The byte FF cannot occur in UTF-8, so it becomes U+FFFD and reading goes on with "b".
    bag.SetText(money, "a\xFF"
                       "b");
    EXPECT_EQ(text->lastText, u"a\uFFFDb");
    bag.SetText(money, nullptr);
    // Setting null stores an empty text, so the listener gets a real string and not the null of a
    // record without a value.
    EXPECT_TRUE(text->hasText);
    EXPECT_EQ(text->lastText, u"");

    const unichar wide[] = u"\u00C5se";
    bag.SetTextUnicharPtr(money, wide);
    EXPECT_EQ(text->lastText, u"\u00C5se");
}

// Plain-text and interned lookups agree on the order, bytes above 0x7F
// included, and each finds its own record among many.
TEST_F(UIPropertiesTest, NamesAreFoundWhateverTheirOrderOfCreation)
{
    // The names differ by case, by being prefixes of one another ("a", "alpha", "alpha2") and by
    // bytes above 0x7F. Signed and unsigned byte comparison would put the accented name on
    // opposite sides of "~".
    const char* names[] = {"zeta", "Alpha", "\xC3\xA9t\xC3\xA9", "alpha", "b", "Zeta", "a", "~", "alpha2"};
    std::vector<PropertyProbe*> listeners;
    for (const char* name : names)
    {
        listeners.push_back(Probe(kText, name));
        bag.Bind(NameString(name), listeners.back());
    }
    ASSERT_EQ(bag.GetCount(), 9);
    for (int i = 0; i < 9; ++i)
        bag.SetInt(names[i], i + 100);
    for (int i = 0; i < 9; ++i)
    {
        // The values run from 100 to 108, so the expected text is "10" followed by the digit of
        // the index, such as "104" for index 4.
        EXPECT_EQ(listeners[i]->lastText, std::u16string(u"10") + char16_t(u'0' + i)) << names[i];
        EXPECT_EQ(bag.GetListenerCount(NameString(names[i])), 1) << names[i];
    }
}

TEST_F(UIPropertiesTest, LocalisedTextsTakeTheSharedReplacements)
{
    FixedTexts language;
    // "Count" gets a replacement on the next line and "Unset" gets none, so its marker must vanish
    // from the result.
    language.texts["ui.money"] = u"You have ^Count^ coins^Unset^";
    GetDefaultReplacementContainer().Add("Count", 3);
    PropertyProbe* text = Probe(kText, "text");
    bag.Bind(money, text);

    bag.SetTextLocalized(money, "ui.money");
    EXPECT_EQ(text->lastText, u"You have 3 coins");

    bag.SetTextLocalizedWithReplacements(money, "ui.missing");
    EXPECT_EQ(text->lastText, u"") << "a missing key empties the value";
    // The replacement container is shared by the whole program, so "Count" must not outlive this
    // test.
    GetDefaultReplacementContainer().Clear(true);
}

TEST_F(UIPropertiesTest, ClearForgetsEveryRecord)
{
    PropertyProbe* text = Probe(kText, "text");
    bag.Bind(money, text);
    bag.SetText(money, "1");
    bag.Clear();
    EXPECT_EQ(bag.GetCount(), 0);
    // The record went with the listener bound to it, so this set finds no one and the probe keeps
    // "1".
    bag.SetText(money, "2");
    EXPECT_EQ(text->lastText, u"1");
}

// Listeners run code of their own: one that clears the bag or binds more
// elements in the middle of a delivery leaves the others served and no
// freed record touched.
TEST_F(UIPropertiesTest, ListenersMayChangeTheBagWhileItDelivers)
{
    PropertyProbe* clearing = Probe(kText, "clearing");
    PropertyProbe* after = Probe(kText, "after");
    PropertyProbe* binding = Probe(kText, "binding");
    // The order matters: the clearing listener is served first, so the bag is emptied while
    // "after" is still waiting for its delivery.
    bag.Bind(money, clearing);
    bag.Bind(money, after);
    bag.Bind(NameString("Other"), binding);

    clearing->onText = [this] { bag.Clear(); };
    bag.SetText(money, "gone");
    EXPECT_EQ(after->lastText, u"gone");
    EXPECT_EQ(bag.GetCount(), 0);

    // A bind during a delivery grows the listener list; the running delivery
    // keeps its own view.
    bag.Bind(money, binding);
    bag.Bind(money, after);
    // Set only after the bind, because binding delivers at once and would already run the action.
    binding->onText = [this]
    {
        // These probes take no kind of value, so binding them causes no further deliveries. With
        // the two already bound they make the 10 counted below.
        for (int i = 0; i < 8; ++i)
            bag.Bind(money, Probe(0, "extra"));
    };
    log.clear();
    bag.SetText(money, "again");
    EXPECT_EQ(after->lastText, u"again");
    EXPECT_EQ(bag.GetListenerCount(money), 10);
}

TEST(UIPropertiesGlobal, TheGlobalBagIsOneObject)
{
    EXPECT_EQ(&GetUIProperties(), &GetUIProperties());
    // The fixture's tests bind to a bag of their own and leave this one untouched.
    EXPECT_EQ(GetUIProperties().GetCount(), 0);
}
