// The comments a character offers on the day's diary entries: which entries
// count, the names, friendship, form and priority each comment carries, the
// protector's words through a real string manager, the cut to the wanted
// number, and the biography's news mark for a strong event with an unused
// text.
#include "BiographyFixture.h"
#include "game/characters/DravonStoryEventSpeech.h"
#include "game/story/DiaryTestEntries.h"
#include "game/story/DravonStoryEventConfig.h"

namespace biographytest
{
namespace
{
std::vector<std::string> Texts(const DynarraySafe<DravonStoryEventSpeech>& speeches)
{
    std::vector<std::string> texts;
    for (const DravonStoryEventSpeech& speech : speeches)
        texts.push_back(speech.TextId.c_str());
    return texts;
}

std::u16string Units(const DynarraySafe<unichar>& units)
{
    return std::u16string(units.begin(), units.end());
}

class StoryEventComments : public BiographyTest
{
protected:
    void SetUp() override
    {
        BiographyTest::SetUp();
        ASSERT_TRUE(m_strings.IsMounted());
        GetDravonStoryEventConfig().Reset();
        SetDay(4);
        GetDravonCurrentDateTime().m_time = DravonTime(14, 0);
    }
    void TearDown() override
    {
        GetDravonStoryEventConfig().Reset();
        BiographyTest::TearDown();
    }

    // The diary's record of a character, its localised name "Names/<name>"
    // with the English text `shown` (a custom name when `custom`).
    void AddRecord(const char* name, u8 tag, const char16_t* shown, bool male, std::vector<const char*> groups = {},
                   const char* protectorText = "", const char16_t* custom = u"")
    {
        DravonPersonalInfo record;
        record.m_name = NameString(name);
        record.m_characterGUID = Guid(tag);
        record.m_isMale = male;
        record.m_localizedName = NameString((std::string("Names/") + name).c_str());
        record.m_localizedProtectorName = NameString(protectorText);
        for (const char* group : groups)
            record.m_groupTags.Add(NameString(group));
        for (const char16_t* unit = custom; *unit != 0; ++unit)
            record.m_customName.Add(static_cast<unichar>(*unit));
        AddString(m_strings, record.m_localizedName.c_str(), shown);
        GetDravonDiary().AddCharacter(record);
    }

    // An event entry of "Day"/`eventId` about the character `name` (GUID
    // tag `tag`), dated today at `hour` (or on `day`), into the diary as
    // the game adds it: sent to the scene's dwellers.
    static void AddEntry(const char* eventId, const char* name, u8 tag, u32 hour = 12, u32 flags = 0,
                         i32 day = -1)
    {
        auto entry = diarytest::EventEntry("Day", eventId, name, flags);
        entry->m_dwellerGuid = Guid(tag);
        entry->m_time = DravonTime(hour, 0);
        if (day >= 0)
            entry->m_day = static_cast<u32>(day);
        GetDravonDiary().AddEntry(entry.release(), false);
    }

    static DravonStoryEventSpeechesQuery Ask(BiographyCharacter& speaker, i32 maximum)
    {
        DravonStoryEventSpeechesQuery query;
        query.maximumCount = maximum;
        speaker.Raise(DRAVON_EVENT_GETSTORYEVENTSPEECHES, &query);
        return query;
    }

    ScratchStringManager m_strings;
};
} // namespace

// Four events of the day about dwellers of the scene, weighing 5, 30, 0 and
// 20 to the speaker: with room for all four they stay in collection order
// (newest first); with room for two the two weightiest remain. An event
// remembered with no weight has priority 0.
TEST_F(StoryEventComments, TheListIsCutToTheWantedNumberByPriorityOnlyWhenLonger)
{
    BiographyCharacter& speaker = MakeCharacter("Hanna", 1, "", true);
    MakeCharacter("Otto", 2, "", true);
    AddEvent("Day", "Cough", 5.0f, "Comment/Cough");
    AddEvent("Day", "Fight", 30.0f, "Comment/Fight");
    AddEvent("Day", "Song", 0.0f, "Comment/Song");
    AddEvent("Day", "Theft", 20.0f, "Comment/Theft");
    AddRecord("Otto", 2, u"Otto", true);
    AddEntry("Cough", "Otto", 2, 9);
    AddEntry("Fight", "Otto", 2, 10);
    AddEntry("Song", "Otto", 2, 11);
    AddEntry("Theft", "Otto", 2, 12);

    const DravonStoryEventSpeechesQuery all = Ask(speaker, 4);
    EXPECT_EQ(Texts(all.speeches),
              (std::vector<std::string>{"Comment/Theft", "Comment/Song", "Comment/Fight", "Comment/Cough"}));
    ASSERT_EQ(all.speeches.Size(), 4);
    EXPECT_FLOAT_EQ(all.speeches[0].Priority, 20.0f);
    EXPECT_FLOAT_EQ(all.speeches[1].Priority, 0.0f);

    const DravonStoryEventSpeechesQuery best = Ask(speaker, 2);
    EXPECT_EQ(Texts(best.speeches), (std::vector<std::string>{"Comment/Fight", "Comment/Theft"}));
    EXPECT_TRUE(Ask(speaker, 0).speeches.IsEmpty());
    EXPECT_TRUE(Ask(speaker, -3).speeches.IsEmpty());
}

// Only the entries since this time yesterday count, those flagged not to be
// remembered (0x8) never, and an entry without a text for the speaker gives
// no comment.
TEST_F(StoryEventComments, OnlyTheLastDaysEntriesWithATextAreCommented)
{
    BiographyCharacter& speaker = MakeCharacter("Hanna", 1, "", true);
    AddEvent("Day", "Fight", 10.0f, "Comment/Fight");
    AddEvent("Day", "Silent", 10.0f);
    AddEntry("Fight", "Otto", 2, 13, 0, 3); // yesterday, before 14:00
    AddEntry("Fight", "Otto", 2, 15, 0, 3); // yesterday, after 14:00
    AddEntry("Fight", "Otto", 2, 12, DRAVON_DIARYFLAG_COMMENTDISABLED);
    AddEntry("Silent", "Otto", 2, 12);
    const DravonStoryEventSpeechesQuery query = Ask(speaker, 5);
    EXPECT_EQ(Texts(query.speeches), std::vector<std::string>{"Comment/Fight"});
}

// The speaker's own event is commented with the subject's text.
TEST_F(StoryEventComments, TheSpeakersOwnEventTakesTheSubjectsText)
{
    BiographyCharacter& speaker = MakeCharacter("Hanna", 1, "", true);
    DravonEmotionalEventData& fight = AddEvent("Day", "Fight", 10.0f, "Comment/Fight/Witness");
    for (u32 level = 0; level < 5; ++level)
    {
        DravonEventTextData& own = fight.m_ownerTexts[fight.m_ownerTexts.Grow(1, true)];
        own.m_textsPath = NameString("Comment/Fight/Mine");
        own.m_morale = level;
    }
    AddEntry("Fight", "Hanna", 1);
    AddEntry("Fight", "Otto", 2);
    EXPECT_EQ(Texts(Ask(speaker, 5).speeches),
              (std::vector<std::string>{"Comment/Fight/Witness", "Comment/Fight/Mine"}));
}

// A dweller of the scene answers friendship and form itself; a character
// gone from the scene is known by its diary record, a shared group tag
// (ignoring case) making the two friends. Both are named by their shown
// names (the text of their localised name key, or the name the player
// typed); the one the speaker protected is also called by the protector's
// words, in the form of that character.
TEST_F(StoryEventComments, CommentsCarryTheNamesFriendshipAndFormOfTheirCharacter)
{
    BiographyCharacter& speaker = MakeCharacter("Hanna", 1, "", true);
    speaker.body->m_info.m_groupTags.Add(NameString("Family"));
    BiographyCharacter& otto = MakeCharacter("Otto", 2, "", true);
    otto.body->m_info.m_isMale = false;
    otto.body->m_info.m_groupTags.Add(NameString("FAMILY"));
    AddRecord("Otto", 2, u"Otto", true);
    AddRecord("Pip", 3, u"Pip", false, {"family"}, "Relations/Little");
    AddRecord("Wren", 4, u"Wren", true, {"Neighbours"}, "", u"Wrenny");
    AddString(m_strings, "Relations/Little", u"my little one");
    speaker.body->m_protectorOf = Guid(3);
    AddEvent("Day", "Fight", 10.0f, "Comment/Fight");
    AddEntry("Fight", "Otto", 2, 10);
    AddEntry("Fight", "Pip", 3, 11);
    AddEntry("Fight", "Wren", 4, 12);

    const DravonStoryEventSpeechesQuery query = Ask(speaker, 5);
    ASSERT_EQ(query.speeches.Size(), 3);
    const DravonStoryEventSpeech& wren = query.speeches[0];
    EXPECT_EQ(Units(wren.CharacterName), std::u16string(u"Wrenny\0", 7)); // the name the player typed
    EXPECT_FALSE(wren.AreFriends);
    EXPECT_TRUE(wren.IsMale);
    EXPECT_FLOAT_EQ(wren.Priority, 0.0f);
    const DravonStoryEventSpeech& pip = query.speeches[1];
    EXPECT_EQ(Units(pip.CharacterName), std::u16string(u"Pip\0my little one\0", 18));
    EXPECT_TRUE(pip.AreFriends);
    EXPECT_FALSE(pip.IsMale);
    const DravonStoryEventSpeech& ottoSpeech = query.speeches[2];
    EXPECT_EQ(Units(ottoSpeech.CharacterName), std::u16string(u"Otto\0", 5));
    EXPECT_TRUE(ottoSpeech.AreFriends);
    EXPECT_FALSE(ottoSpeech.IsMale); // the dweller's own answer, not the record's
    EXPECT_FLOAT_EQ(ottoSpeech.Priority, 10.0f);
}

// Another's event lights the biography's news mark when it weighs more than
// "BioLogAbsDepressionValue" and offers a log text the character has not
// used yet; an event too light for that counts when its story event forces
// it into the bio log of the protector of its character.
TEST_F(StoryEventComments, AStrongEventWithAnUnusedTextLightsTheNewsMark)
{
    GetDravonEmotionalInfluenceConfig().m_bioLogAbsDepressionValue = 10.0f;
    auto& groups = GetDravonStoryEventConfig().m_eventGroups;
    DravonStoryEventGroupConfigEntry& group = groups[groups.Grow(1, true)];
    group.m_groupId = NameString("Day");
    for (const char* id : {"Fight", "Cough", "Quiet"})
    {
        auto* entry = new DravonStoryEventConfigEntry();
        entry->m_eventId = NameString(id);
        entry->m_bioLogSpectatorTextCatalog = NameString((std::string("Log/") + id).c_str());
        entry->m_forceInBioLogForChildProtectorRelation = std::string(id) == "Quiet";
        group.m_events.Add(entry);
    }
    AddString(m_strings, "Log/Fight/Blood", u"There was blood on the stairs.");
    AddString(m_strings, "Log/Cough/Night", u"Someone coughed all night.");
    AddString(m_strings, "Log/Quiet/Still", u"The little one did not say a word all day.");
    AddRecord("Otto", 2, u"Otto", true);
    AddEvent("Day", "Fight", 15.0f);
    AddEvent("Day", "Cough", -10.0f);
    AddEvent("Day", "Quiet", 0.0f);

    struct Case
    {
        const char* eventId;
        const char* usedText;
        bool protectsOtto;
        bool news;
    };
    const Case cases[] = {{"Fight", "", false, true},
                          {"Fight", "Log/Fight/Blood", false, false},
                          {"Cough", "", false, false},
                          {"Quiet", "", true, true},
                          {"Quiet", "", false, false}};
    u8 tag = 10;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.eventId << " used " << c.usedText << " protector " << c.protectsOtto);
        BiographyCharacter& hanna = MakeCharacter("Hanna", tag++, "", true);
        if (c.protectsOtto)
            hanna.body->m_info.m_childGUID = Guid(2);
        if (*c.usedText != 0)
        {
            DravonEmotionalMemoryData used;
            used.m_usedTextId = NameString(c.usedText);
            hanna.emotions->m_eventsMemory.Add(used);
        }
        AddEntry(c.eventId, "Otto", 2);
        EXPECT_EQ(hanna.HasBioNews(), c.news);
        GetRunningDravonScene()->RemoveDweller(&hanna.entity);
    }
}
} // namespace biographytest
