#include "TextTestSupport.h"

#include "core/text/TextBuffer.h"
#include "support/LogCapture.h"
#include "text/DefaultReplacementContainer.h"
#include "text/LanguageService.h"
#include "text/StringReplacementContainer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

namespace
{
std::u16string Substitute(const std::u16string& text, const StringReplacementContainer& container)
{
    Dynarray<unichar> buffer;
    const DynarraySafe<StringReplacementEntry>* entries = container.GetEntries();
    DynarraySafe<StringReplacementEntry> none;
    AppendTextWithReplacements(buffer, text.c_str(), entries != nullptr ? *entries : none);
    return std::u16string(buffer.begin(), buffer.end());
}

// Answers lookups from a fixed set of texts, as the string manager would.
class FixedTexts final : public LanguageService
{
public:
    FixedTexts() { SetLanguageService(this); }
    ~FixedTexts() override { SetLanguageService(nullptr); }
    FixedTexts(const FixedTexts&) = delete;
    FixedTexts& operator=(const FixedTexts&) = delete;

    const char* GetLanguageName(const LanguageID&) const override { return nullptr; }
    LanguageID FindLanguageByName(const char*) const override { return {}; }
    LanguageID GetCurrentLanguage() const override { return {}; }
    bool UpdateDefaultLanguage() override { return true; }
    const unichar* GetString(const char* key, const LanguageID& language, bool fallback,
                             bool logMissing) override
    {
        lastLanguageEmpty = language.IsEmpty();
        lastFallback = fallback;
        lastLogMissing = logMissing;
        const auto found = texts.find(key != nullptr ? key : "");
        return found != texts.end() ? found->second.c_str() : nullptr;
    }

    std::map<std::string, std::u16string> texts;
    bool lastLanguageEmpty = false;
    bool lastFallback = false;
    bool lastLogMissing = false;
};
} // namespace

TEST(StringReplacementContainer, ValuesReplaceInPlaceByName)
{
    StringReplacementContainer container;
    EXPECT_EQ(container.GetEntries(), nullptr) << "no body before the first add";
    container.Add("count", 42);
    container.Add("name", "Marta");
    EXPECT_EQ(Substitute(u"^name^ has ^count^", container), u"Marta has 42");

    container.AddUnicharPtr("count", u"forty-two");
    container.Add("name", "Pavle");
    ASSERT_EQ(container.GetCount(), 2);
    EXPECT_STREQ((*container.GetEntries())[0].Name.c_str(), "count") << "a replaced entry keeps its place";
    EXPECT_EQ(Substitute(u"^name^ has ^count^", container), u"Pavle has forty-two");

    container.Add("name", static_cast<const char*>(nullptr));
    container.AddUnicharPtr("name", nullptr);
    EXPECT_EQ(Substitute(u"^name^", container), u"Pavle") << "null texts change nothing";
    container.Add("count", -7);
    EXPECT_EQ(Substitute(u"^count^", container), u"-7") << "a narrow value empties the wide one";
}

TEST(StringReplacementContainer, CopiesShareOneBodyUntilReleased)
{
    StringReplacementContainer first;
    first.Add("a", "1");
    StringReplacementContainer second(first);
    second.Add("b", "2");
    EXPECT_EQ(first.GetEntries(), second.GetEntries());
    EXPECT_EQ(first.GetInternalsIfAny()->GetReferenceCount(), 2);
    EXPECT_EQ(Substitute(u"^a^^b^", first), u"12");

    // Without release the body stays shared and is reused.
    first.Clear(false);
    EXPECT_EQ(second.GetCount(), 0);
    second.Add("c", "3");
    EXPECT_EQ(Substitute(u"^c^", first), u"3");

    // With release both see the set emptied, then the handle leaves.
    first.Clear(true);
    EXPECT_EQ(second.GetCount(), 0);
    EXPECT_EQ(first.GetEntries(), nullptr);
    EXPECT_EQ(second.GetInternalsIfAny()->GetReferenceCount(), 1);
    first.Add("d", "4");
    EXPECT_NE(first.GetEntries(), second.GetEntries());
    EXPECT_EQ(Substitute(u"^d^", second), u"");
    EXPECT_EQ(Substitute(u"^d^", first), u"4");

    StringReplacementContainer assigned;
    assigned.Add("e", "5");
    assigned = first;
    EXPECT_EQ(first.GetInternalsIfAny()->GetReferenceCount(), 2);
    EXPECT_EQ(Substitute(u"^d^^e^", assigned), u"4");
}

TEST(StringReplacementContainer, AddLocalizedLooksTheKeyUpInTheCurrentLanguage)
{
    StringReplacementContainer container;
    container.AddLocalized("who", "Characters/Marta");
    EXPECT_EQ(container.GetCount(), 0) << "no string manager: nothing";

    FixedTexts texts;
    texts.texts["Characters/Marta"] = u"Marta";
    container.AddLocalized("who", "Characters/Marta");
    EXPECT_TRUE(texts.lastLanguageEmpty);
    EXPECT_TRUE(texts.lastFallback);
    EXPECT_TRUE(texts.lastLogMissing);
    EXPECT_EQ(Substitute(u"^who^!", container), u"Marta!");

    container.AddLocalized("who", "Characters/Nobody");
    container.AddLocalized("other", "Characters/Nobody");
    EXPECT_EQ(container.GetCount(), 1) << "a missing text changes nothing";
    EXPECT_EQ(Substitute(u"^who^", container), u"Marta");
}

TEST(StringReplacementContainer, TheDefaultContainerIsOneForTheProcess)
{
    StringReplacementContainer& container = GetDefaultReplacementContainer();
    EXPECT_EQ(&container, &GetDefaultReplacementContainer());
    container.Add("DayOfWar", 12);
    StringReplacementContainer attached(container);
    EXPECT_EQ(Substitute(u"Day ^DayOfWar^", attached), u"Day 12");
    container.Clear(true);
    EXPECT_EQ(container.GetEntries(), nullptr);
    EXPECT_EQ(attached.GetCount(), 0);
}
