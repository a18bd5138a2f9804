// What the entry kinds pick and write beyond their table answers: the theft
// thresholds, the trauma kind's viewer and forms, the plain texts' day-log
// slots and the pictures of a death.
#include "../ScratchStringManager.h"
#include "DiaryEntryKindsFixture.h"
#include "game/story/DravonStoryEventItemsStolenEntry.h"
#include "game/story/entries/DravonDiaryDwellerEntries.h"
#include "game/story/entries/DravonDiaryPlainTextEntries.h"
#include "game/story/entries/DravonDiaryScavengeEntries.h"
#include "game/story/entries/DravonDiaryTraumaEntries.h"

#include <string>

namespace
{
using namespace diarykindstest;

// The units before the first zero.
std::u16string Text(const Dynarray<unichar>& buffer)
{
    // Cutting at the first zero hides whatever follows it. Tests that care about the end of the
    // buffer therefore also check its last unit or its size. A buffer without a zero is returned
    // whole.
    std::u16string text;
    for (const unichar unit : buffer)
    {
        if (unit == 0)
            break;
        text += static_cast<char16_t>(unit);
    }
    return text;
}

DravonStoryEventConfigEntry* KindTextsEvent(DravonStoryEventGroupConfigEntry& group, const char* id)
{
    // The group receives the pointer, and the caller gets the same one back to fill in further
    // fields after the event has been added.
    auto* event = new DravonStoryEventConfigEntry();
    event->m_eventId = NameString(id);
    group.m_events.Add(event);
    return event;
}

DravonStoryEventConfigEntryTexture KindTextsPicture(const char* texture)
{
    DravonStoryEventConfigEntryTexture picture;
    picture.m_textureData.m_textureName = NameString(texture);
    // These tile numbers differ from the 1, 2, 1, 1 expected of the portrait, so a test can tell a
    // configured picture from a dweller's own.
    picture.m_textureData.m_textureTileData = Vector(0.0f, 1.0f, 2.0f, 2.0f);
    return picture;
}

class DiaryEntryKindTexts : public DiaryKindsTest
{
protected:
    void SetUp() override
    {
        DiaryKindsTest::SetUp();
        AddFamily();
        // The texts below show these names in place of the dwellers' ids. Ids such as
        // Char_Stranger get neither a string nor a family record, which is how the missing-dweller
        // cases arise.
        m_strings.SetEnglish(kAdult, u"Ada");
        m_strings.SetEnglish(kKid, u"Tim");
        m_strings.SetEnglish(kProtector, u"Bo");
    }

    // The framework builds a new fixture object for each test, so strings set in one test do not
    // reach the next.
    ScratchStringManager m_strings;
};

// ---- Theft thresholds ----
struct TheftCase
{
    float value;
    const char* id;
};

// A value equal to a threshold still belongs to it, and a value above the highest one falls back
// to the last event. With 10, 20 and 50, a theft of 12 passes over 10 and takes 20, giving Some,
// while 60 exceeds all three and gives Much.
TEST_F(DiaryEntryKindTexts, ATheftTakesTheFirstThresholdAtOrAboveItsValue)
{
    DravonStoryEventGroupConfigEntry& group = AddGroup("ItemsStolen");
    // Only the first element spells out std::pair; the others are braces converted to the type
    // deduced from it.
    for (const auto& [id, threshold] : {std::pair{"Little", 10.0f}, {"Some", 20.0f}, {"Much", 50.0f}})
    {
        // The threshold belongs to this derived event class. A plain event has none, which the
        // next test uses.
        auto* event = new DravonStoryEventItemsStolenEntry();
        event->m_eventId = NameString(id);
        event->m_valueTreshold = threshold;
        group.m_events.Add(event);
    }
    const TheftCase cases[] = {{0.0f, "Little"}, {10.0f, "Little"}, {12.0f, "Some"}, {20.0f, "Some"},
                               {20.5f, "Much"},  {50.0f, "Much"},   {60.0f, "Much"}};
    for (const TheftCase& c : cases)
    {
        DravonDiaryEntryItemsStolen theft;
        theft.m_value = c.value;
        EXPECT_STREQ(theft.GetEventID(), c.id) << c.value;
    }
}

// Three ways to have no threshold give the same null id: no group, a group without events, and a
// group whose one event is of the plain class. The same theft is asked each time, so the answer
// follows the configuration as it changes.
TEST_F(DiaryEntryKindTexts, ATheftWithoutThresholdsHasNoId)
{
    DravonDiaryEntryItemsStolen theft;
    theft.m_value = 12.0f;
    EXPECT_EQ(theft.GetEventID(), nullptr) << "no group";
    AddGroup("ItemsStolen");
    EXPECT_EQ(theft.GetEventID(), nullptr) << "an empty group";
    // Index 0 is the group added just above, as this test adds no other. The event's id does not
    // make it a fallback.
    KindTextsEvent(GetDravonStoryEventConfig().m_eventGroups[0], "default");
    EXPECT_EQ(theft.GetEventID(), nullptr) << "an event without a threshold takes no part";
}
// ---- End of theft thresholds ----

// ---- Trauma ----
struct ViewerCase
{
    u32 effect;
    u8 viewer;
    const char* other;
    // The guid expected back, which is an empty one when the dweller to show has no record.
    SimpleGUID seen;
};

// The trauma is about the adult in every row. Under effect 11 the adult sees the kid and the kid
// sees the adult; if the other dweller is unknown, the adult gets an empty guid. Under effect 4
// the adult simply sees the adult.
TEST_F(DiaryEntryKindTexts, TheChildHelpEffectShowsItsOwnDwellerTheOther)
{
    const ViewerCase cases[] = {
        {11, kAdultTag, kKid, Guid(kKidTag)},
        {11, kKidTag, kKid, Guid(kAdultTag)},
        {11, kAdultTag, "Char_Stranger", SimpleGUID()},
        {4, kAdultTag, kKid, Guid(kAdultTag)},
    };
    for (const ViewerCase& c : cases)
    {
        DravonDiaryEntryTraumaEffect trauma;
        About(trauma, kAdult, kAdultTag);
        trauma.m_traumaEffectId = c.effect;
        trauma.m_otherDwellerName = NameString(c.other);
        // The viewer is a byte, which a stream would print as a character, so it is converted to
        // show its number.
        EXPECT_EQ(trauma.GetDwellerGuid(Guid(c.viewer)), c.seen) << c.effect << " seen by " << int(c.viewer);
    }
}

TEST_F(DiaryEntryKindTexts, ATraumaTextTakesBothDwellersFormsAndNames)
{
    // The fs and ms forms follow the dweller the trauma is about, the mr and fr forms follow the
    // other dweller, and the two names are filled in separately.
    m_strings.SetEnglish("Trauma/Help",
                         u"{fs|She}{ms|He} helped ^OtherCharacterName^{mr| (boy)}{fr| (girl)}, "
                         u"said ^CharacterName^");
    DravonDiaryEntryTraumaEffect trauma;
    About(trauma, kAdult, kAdultTag);
    trauma.m_otherDwellerName = NameString(kKid);
    Dynarray<unichar> out;
    trauma.FormatText(NameString("Trauma/Help"), out, true);
    // Ada selects the fs form and Tim the mr form; the forms not chosen vanish along with their
    // braces.
    EXPECT_EQ(Text(out), u"She helped Tim (boy), said Ada");
    // The closing zero is part of the buffer, so it counts towards the size.
    EXPECT_EQ(out[out.Size() - 1], 0);

    trauma.m_otherDwellerName = NameString("Char_Stranger");
    // Since Text stops at the first zero, output left from the earlier call would hide the new
    // one.
    out.Clear();
    trauma.FormatText(NameString("Trauma/Help"), out, false);
    // The unknown name becomes nothing, which leaves two spaces in a row.
    EXPECT_EQ(Text(out), u"She helped  (boy), said Ada") << "no name for the missing dweller, the first form";

    // Without either record both selectors stay "none": the text as stored.
    About(trauma, "Char_Nobody", 9);
    out.Clear();
    trauma.FormatText(NameString("Trauma/Help"), out, false);
    // The name marks are still replaced, here by nothing, even though the form marks stay in the
    // text.
    EXPECT_EQ(Text(out), u"{fs|She}{ms|He} helped {mr| (boy)}{fr| (girl)}, said ");

    out.Clear();
    trauma.FormatText(NameString(), out, false);
    // Without a text key not even a closing zero is written.
    EXPECT_TRUE(out.IsEmpty());
}
// ---- End of trauma ----

// ---- Plain-text day log ----
struct DayLogCase
{
    // Chooses the class to build and, with it, the title key that names the configuration group.
    bool quest;
    bool showInDayLog;
    const char* description;
    u32 flags;
    // Null means that nothing at all may be written to the buffer.
    const char16_t* title;
    const char16_t* text;
    const char* titleKey;
};

// Text is written only when the entry is shown in the day log; it is the description's string, or
// the configured text when that string is missing. A plain entry's title also needs the flag. A
// quest flagged both shelter and major takes the configured title even when not shown, and falls
// back to its own title if none is configured.
TEST_F(DiaryEntryKindTexts, PlainTextsWriteTheDayLogOnlyWhenLoggedForIt)
{
    for (const char* group : {"Story/Letter", "Quest/Letter"})
    {
        DravonStoryEventGroupConfigEntry& events = AddGroup(group);
        // Story/Blank is deliberately given no string below, so its row has to reach the
        // configured text.
        for (const char* id : {"Story/Read", "Story/Blank"})
        {
            DravonStoryEventConfigEntry* event = KindTextsEvent(events, id);
            event->m_dayLogLocalizedTitle = NameString("Cfg/Title");
            event->m_dayLogLocalizedText = NameString("Cfg/Text");
        }
        // This event has a text but no title, which leads to the quest's own title in the last
        // row.
        KindTextsEvent(events, "Story/Untitled")->m_dayLogLocalizedText = NameString("Cfg/Text");
    }
    m_strings.SetEnglish("Story/Letter", u"Letter");
    m_strings.SetEnglish("Quest/Letter", u"Quest");
    m_strings.SetEnglish("Story/Read", u"Read it");
    m_strings.SetEnglish("Story/Untitled", u"Untitled");
    m_strings.SetEnglish("Cfg/Title", u"Big news");
    m_strings.SetEnglish("Cfg/Text", u"From the config");

    constexpr u32 kMajorShelter = DRAVON_DIARYFLAG_TYPE_SHELTER | DRAVON_DIARYFLAG_TYPE_MAJOR;
    const DayLogCase cases[] = {
        {false, false, "Story/Read", 0, nullptr, nullptr, ""},
        {false, true, "Story/Read", 0, u"Letter", u"Read it", "Cfg/Title"},
        {false, true, "Story/Blank", 0, u"Letter", u"From the config", "Cfg/Title"},
        {true, true, "Story/Read", kMajorShelter, u"Big news", u"Read it", "Cfg/Title"},
        {true, true, "Story/Read", DRAVON_DIARYFLAG_TYPE_SHELTER, u"Quest", u"Read it", "Cfg/Title"},
        {true, false, "Story/Read", kMajorShelter, u"Big news", nullptr, ""},
        {true, true, "Story/Untitled", kMajorShelter, u"Quest", u"Untitled", ""},
    };
    for (const DayLogCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.quest ? "quest " : "plain ") + c.description +
                     (c.showInDayLog ? " shown" : ""));
        std::unique_ptr<DravonDiaryEntryPlainText> entry;
        if (c.quest)
            entry = std::make_unique<DravonDiaryEntryQuest>(nullptr, c.flags);
        else
            entry = std::make_unique<DravonDiaryEntryPlainText>(nullptr, c.flags);
        entry->m_title = NameString(c.quest ? "Quest/Letter" : "Story/Letter");
        entry->m_description = NameString(c.description);
        entry->m_showInDayLog = c.showInDayLog;
        // The title picks the group and the description picks the event, so both must be set
        // before this call.
        entry->ResolveConfigEntry();
        ASSERT_NE(entry->GetConfigEntry(), nullptr);

        Dynarray<unichar> title;
        entry->WriteDayLogTitle(title);
        Dynarray<unichar> text;
        entry->WriteDayLogText(text);
        // Emptiness is compared first because the expected pointer may be null, and comparing a
        // string with a null pointer is undefined.
        EXPECT_EQ(title.IsEmpty(), c.title == nullptr);
        EXPECT_EQ(text.IsEmpty(), c.text == nullptr);
        if (c.title != nullptr)
            EXPECT_EQ(Text(title), c.title);
        if (c.text != nullptr)
        {
            EXPECT_EQ(Text(text), c.text);
            // Text would not notice a second text after the first zero. For "Read it" the size has
            // to be 7 units plus 1, so 8.
            EXPECT_EQ(text.Size(), static_cast<i32>(std::u16string(c.text).size()) + 1)
                << "one text, one zero";
        }
        // The key can differ from the title on show: the plain rows that are shown display Letter,
        // yet their key is the configured one.
        EXPECT_EQ(entry->GetDayLogTitleKey(), NameString(c.titleKey));
    }
}
// ---- End of plain-text day log ----

// ---- Death pictures ----
struct DeathCase
{
    const char* dweller;
    u8 tag;
    const char* cause;
    const char* picture;
};

// Only the adult's picture depends on the cause: Sick and KilledDuringVisit give the closed-eyes
// portrait, while Shot gives the event's own picture. The child and the protector get their own
// configured lists even when sick. For a dweller without a record the call still succeeds.
TEST_F(DiaryEntryKindTexts, ADeathBySicknessShowsTheDwellersClosedEyes)
{
    DravonStoryEventGroupConfigEntry& group = AddGroup("DwellerDied");
    for (const char* cause : {"Sick", "KilledDuringVisit", "Shot"})
    {
        DravonStoryEventConfigEntry* event = KindTextsEvent(group, cause);
        // The cause is part of the name, so End_Shot also proves which event was used. The
        // temporary string lives until the end of this statement, long enough for the call that
        // reads it.
        event->m_endLogPictures.Add(KindTextsPicture((std::string("End_") + cause).c_str()));
        event->m_endLogChildPictures.Add(KindTextsPicture("Child_Picture"));
        event->m_endLogProtectorPictures.Add(KindTextsPicture("Protector_Picture"));
    }
    const DeathCase cases[] = {
        {kAdult, kAdultTag, "Sick", "Portrait_Ada_Closed"},
        {kAdult, kAdultTag, "KilledDuringVisit", "Portrait_Ada_Closed"},
        {kAdult, kAdultTag, "Shot", "End_Shot"},
        {kKid, kKidTag, "Sick", "Child_Picture"},
        {kProtector, kProtectorTag, "Sick", "Protector_Picture"},
        {"Char_Stranger", 9, "Sick", ""},
    };
    for (const DeathCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.dweller) + " " + c.cause);
        DravonDiaryEntryDwellerDied death;
        About(death, c.dweller, c.tag);
        death.m_deathCause = NameString(c.cause);
        death.ResolveConfigEntry();
        DravonTextureData picture;
        ASSERT_TRUE(death.GetEndLogPicture(picture));
        EXPECT_EQ(picture.m_textureName, NameString(c.picture));
    }

    DravonDiaryEntryDwellerDied death;
    About(death, kAdult, kAdultTag);
    death.m_deathCause = NameString("Sick");
    DravonTextureData untouched;
    untouched.m_textureName = NameString("Before");
    // The entry has not been resolved yet, so the call fails and must leave the caller's picture
    // as it was.
    EXPECT_FALSE(death.GetEndLogPicture(untouched)) << "no configuration entry";
    EXPECT_EQ(untouched.m_textureName, NameString("Before"));
    death.ResolveConfigEntry();
    DravonTextureData picture;
    ASSERT_TRUE(death.GetEndLogPicture(picture));
    // These are the portrait's tile numbers and not the configured picture's 0, 1, 2, 2, so name
    // and tile come from the same source.
    EXPECT_EQ(picture.m_textureTileData, Vector(1.0f, 2.0f, 1.0f, 1.0f));
}

TEST_F(DiaryEntryKindTexts, ADeathsBigPictureIsTheClosedEyesPortrait)
{
    DravonDiaryEntryDwellerDied death;
    About(death, kAdult, kAdultTag);
    // Unlike the end-log picture, the big picture needs no resolved configuration, only the
    // dweller's record.
    EXPECT_TRUE(death.HasBigPicture()) << "without any configuration entry";
    EXPECT_EQ(death.GetBigPictureTextureName(), NameString("Portrait_Ada_Closed"));
    EXPECT_EQ(death.GetBigPictureTileData(), Vector(1.0f, 2.0f, 1.0f, 1.0f));

    // Pointing the same entry at an unknown dweller changes the answer at once, so nothing may be
    // kept from the adult's lookup.
    About(death, "Char_Stranger", 9);
    EXPECT_FALSE(death.HasBigPicture());
    EXPECT_EQ(death.GetBigPictureTileData(), Vector(0.0f, 0.0f, 0.0f, 0.0f));
}
// ---- End of death pictures ----
} // namespace
