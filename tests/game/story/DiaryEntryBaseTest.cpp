// The diary entry base: its saved record and stamps, its event group, its
// configuration look-up and the texts, pictures and weights it gives from
// the story-event configuration, the diary's character records and a real
// string manager.
#include "game/story/entries/DravonDiaryEntry.h"

#include "game/ScratchStringManager.h"
#include "game/characters/DravonEmotionalEventData.h"
#include "game/characters/DravonEmotionalInfluenceConfig.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonCurrentDateTime.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/story/DravonDiary.h"
#include "game/story/DravonStoryEventConfig.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"
#include "support/LogCapture.h"
#include "text/LanguageTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace diaryentrybasetest
{
namespace
{
NameString N(const char* text)
{
    return NameString(text);
}

// Two results differ only in their first byte, and the fixed nonzero last byte keeps even Guid(0)
// from being all zeros. A null GUID therefore has to come from leaving the field alone, which is
// why the helpers below treat 0 as "do not set".
SimpleGUID Guid(u8 byte)
{
    SimpleGUID guid;
    guid.m_bytes[0] = byte;
    guid.m_bytes[15] = 0xD1;
    return guid;
}

// An entry of any type and id, as the kinds give them.
struct TestEntry : public DravonDiaryEntry
{
    explicit TestEntry(u32 type = 0, const char* id = nullptr) : m_type(type), m_id(id) {}
    u32 GetEntryType() const override { return m_type; }
    const char* GetEventID() const override { return m_id; }

    u32 m_type;
    // Only the pointer is kept, so the id must outlive the entry; the tests pass string literals.
    const char* m_id;
};

// The text in `out` before its zero unit; "<no zero>" when it does not end in one.
std::u16string Written(const Dynarray<unichar>& out)
{
    // The empty check has to come first, because the last index of an empty array would be -1. The
    // text \"<no zero>\" matches no expected string, so a missing terminator shows up as a plain
    // mismatch.
    if (out.IsEmpty() || out[out.Size() - 1] != 0)
        return u"<no zero>";
    return std::u16string(out.Data, static_cast<size_t>(out.Size() - 1));
}

// Answers the personal-information event with a name, as a character's
// personality does.
class NameAnswer : public DravonComponent
{
public:
    explicit NameAnswer(const char* name) : m_name(name) { SubscribeTo(DRAVON_EVENT_GETPERSONALINFO_SIMPLE); }
    void HandleGameEvent(DravonComponentHost&, i32, void* payload, void*) override
    {
        // The payload is a record to be filled in by whoever answers. Only the name is written
        // here, so the GUID an entry ends up with must come from the entity.
        static_cast<DravonPersonalInfo*>(payload)->m_name = m_name;
    }

private:
    NameString m_name;
};

// Each test starts on day 7 at 9:41 with an empty diary, story-event
// configuration and events data, a story-free timeline and a string manager
// of its own; everything is put back afterwards.
class DiaryEntryBase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_strings.IsMounted());
        DravonGlobalState& campaign = GetDravonGlobalState();
        // The campaign and the calendar are shared by all tests in the process, so their values
        // are read before anything below changes them, and TearDown writes them back.
        m_savedDay = campaign.GetCurrentDay();
        m_savedTimeline = campaign.GetGameSetup().m_timelineDefinitionName;
        const DravonCurrentDateTime& calendar = GetDravonCurrentDateTime();
        m_savedTime = calendar.m_time;
        m_savedDaytime = calendar.m_day;
        m_savedDayLength = calendar.m_lengthInSeconds;
        campaign.SetCurrentDay(7);
        campaign.GetGameSetup().m_timelineDefinitionName = NameString();
        // Entries take their stamp from the calendar when they are built, so the time must be set
        // before a test makes its first entry. The checks for 9:41 and day 7 depend on these two
        // settings.
        GetDravonCurrentDateTime().m_time = DravonTime(9, 41);
        Forget();
    }
    void TearDown() override
    {
        Forget();
        DravonGlobalState& campaign = GetDravonGlobalState();
        campaign.SetCurrentDay(static_cast<i32>(m_savedDay));
        campaign.GetGameSetup().m_timelineDefinitionName = m_savedTimeline;
        DravonCurrentDateTime& calendar = GetDravonCurrentDateTime();
        calendar.m_time = m_savedTime;
        calendar.m_day = m_savedDaytime;
        calendar.m_lengthInSeconds = m_savedDayLength;
    }
    // Runs at both ends of a test: at the start against leftovers of other suites, at the end so
    // that this test's events and records do not reach them.
    static void Forget()
    {
        GetDravonDiary().Clear();
        GetDravonStoryEventConfig().Reset();
        GetDravonEmotionalInfluenceConfig().m_eventsData.Free();
    }

    void Text(const char* key, const char16_t* text) { m_strings.SetEnglish(key, text); }

    // A new event of `group` with `eventId`; the configuration owns it.
    static DravonStoryEventConfigEntry& AddEvent(const char* group, const char* eventId)
    {
        DravonStoryEventConfig& config = GetDravonStoryEventConfig();
        DravonStoryEventGroupConfigEntry* found = nullptr;
        for (DravonStoryEventGroupConfigEntry& each : config.m_eventGroups)
            found = each.m_groupId == N(group) ? &each : found;
        if (found == nullptr)
        {
            // Grow returns the index of the new group, and the pointer is taken only after the
            // array has grown, since growing may move the groups that were there.
            found = &config.m_eventGroups[config.m_eventGroups.Grow(1, true)];
            found->m_groupId = N(group);
        }
        // Events are allocated one by one and the group stores pointers, so a reference returned
        // earlier stays usable while more events and groups are added. It ends with the
        // configuration's Reset.
        auto* event = new DravonStoryEventConfigEntry;
        event->m_eventId = N(eventId);
        found->m_events.Add(event);
        return *event;
    }

    // A character record as the personality adds it.
    static void AddRecord(const char* name, u8 guid, bool male, bool kid = false, u8 child = 0,
                          std::vector<u8> protectors = {}, const char* protectorName = "")
    {
        // A child byte of 0 leaves the child GUID null, which makes the record no protector. The
        // protectors go in exactly in the order given, and the formatted-text test depends on that
        // order.
        DravonPersonalInfo record;
        record.m_name = N(name);
        record.m_characterGUID = Guid(guid);
        record.m_isMale = male;
        record.m_isKid = kid;
        if (child != 0)
            record.m_childGUID = Guid(child);
        for (u8 protector : protectors)
            record.m_protectorsGUIDs.Add(Guid(protector));
        record.m_localizedProtectorName = N(protectorName);
        GetDravonDiary().AddCharacter(record);
    }

    // An entry about the character `name` with the GUID byte `guid`.
    static std::unique_ptr<TestEntry> About(const char* name, u8 guid, u32 type = 0)
    {
        // With a guid of 0 the entry carries a name but a null GUID, so whatever it still finds
        // out about the character must have been looked up by name.
        auto entry = std::make_unique<TestEntry>(type);
        entry->m_dwellerName = N(name);
        if (guid != 0)
            entry->m_dwellerGuid = Guid(guid);
        return entry;
    }

    ScratchStringManager m_strings;
    u32 m_savedDay = 0;
    NameString m_savedTimeline;
    DravonTime m_savedTime;
    bool m_savedDaytime = false;
    // The type is taken from the calendar's own field, so saving and restoring cannot round or
    // narrow the value.
    decltype(DravonCurrentDateTime::m_lengthInSeconds) m_savedDayLength{};
};
} // namespace

TEST_F(DiaryEntryBase, TheClassRecordListsTheSevenPropertiesInRegistrationOrder)
{
    // The record describes how an entry is saved, so a property that is renamed, moved or added
    // shows up here as a failure.
    const RTTIClass* record = DravonDiaryEntry::GetStaticRTTIClass();
    ASSERT_NE(record, nullptr);
    EXPECT_STREQ(record->GetClassName(), "DravonDiaryEntry");
    EXPECT_EQ(record->GetBaseClass(), nullptr) << "a root record";
    EXPECT_EQ(record->GetVersion(), 2u);
    EXPECT_NE(record->GetCreateFunction(), nullptr);
    struct Expected
    {
        const char* name;
        u32 since;
    };
    // Invalidated is the one property that came with version 2, which is also the version of the
    // whole record. The others are expected from the start.
    const Expected expected[] = {{"EventGUID", 0},   {"Flags", 0}, {"Day", 0},        {"DwellerName", 0},
                                 {"DwellerGuid", 0}, {"Time", 0},  {"Invalidated", 2}};
    const Dynarray<RTTIProperty*>& properties = record->GetProperties();
    // The size is asserted, not just expected, because the loop below indexes the expected table
    // with the same counter and would otherwise run past its end.
    ASSERT_EQ(properties.Size(), static_cast<i32>(std::size(expected)));
    for (i32 i = 0; i < properties.Size(); ++i)
    {
        EXPECT_STREQ(properties[i]->GetName(), expected[i].name) << i;
        EXPECT_EQ(properties[i]->GetFlags(), 0u) << expected[i].name;
        // Version 0 and 1 both mean "from the start".
        EXPECT_EQ(properties[i]->GetSinceVersion() > 1 ? properties[i]->GetSinceVersion() : 0u,
                  expected[i].since)
            << expected[i].name;
    }
}

TEST_F(DiaryEntryBase, ADefaultEntryStampsTheDayAndTimeAndANewEventGuidEveryTime)
{
    // The capture has to exist before the entries, because the lines counted at the end are
    // written while they are being constructed.
    LogCapture log;
    const DravonDiaryEntry first;
    const DravonDiaryEntry second;
    DravonDiaryEntry* loaded = CreateDravonDiaryEntry("DravonDiaryEntry");
    ASSERT_NE(loaded, nullptr);
    // An entry made by name belongs to the caller, so it is put under a unique_ptr at once.
    std::unique_ptr<DravonDiaryEntry> owned(loaded);

    // The cast gives all three elements the same pointer type; without it the braced list mixes
    // const and non-const pointers and its type cannot be deduced.
    for (const DravonDiaryEntry* entry : {&first, &second, static_cast<const DravonDiaryEntry*>(loaded)})
    {
        EXPECT_FALSE(entry->m_eventGUID.IsNull());
        EXPECT_EQ(entry->m_day, 7u);
        EXPECT_EQ(entry->m_time, DravonTime(9, 41));
        EXPECT_EQ(entry->m_flags, 0u);
        EXPECT_TRUE(entry->m_dwellerName.IsEmpty());
        EXPECT_TRUE(entry->m_dwellerGuid.IsNull());
        EXPECT_FALSE(entry->m_invalidated);
        EXPECT_TRUE(entry->IsValid());
        // Construction does not look anything up in the configuration. The pointer stays null
        // until ResolveConfigEntry is called.
        EXPECT_EQ(entry->GetConfigEntry(), nullptr);
        EXPECT_STREQ(entry->GetClassName(), "DravonDiaryEntry");
        EXPECT_EQ(entry->GetEntryType(), 0u);
        EXPECT_EQ(entry->GetEventID(), nullptr);
        EXPECT_EQ(entry->GetMarker(), 0);
        EXPECT_FALSE(entry->IsDwellerGone());
    }
    EXPECT_FALSE(first.m_eventGUID == second.m_eventGUID);
    EXPECT_FALSE(first.m_eventGUID == loaded->m_eventGUID);

    int stamps = 0;
    for (const LogCapture::Line& line : log.Lines())
    {
        // Lines about other things are passed over, so only the date stamps count towards the
        // total.
        if (line.text.find("Storing Entry date [7] - 9:41") == std::string::npos)
            continue;
        ++stamps;
        EXPECT_EQ(line.severity, 3) << "a warning";
        EXPECT_EQ(line.channel, 2);
    }
    // Two entries on the stack and one made by name give three stamps, so creation by name stamps
    // like an ordinary construction.
    EXPECT_EQ(stamps, 3) << log.All();

    // Only entry classes are made by name.
    EXPECT_EQ(CreateDravonDiaryEntry("DravonStoryEventConfigEntry"), nullptr);
    EXPECT_EQ(CreateDravonDiaryEntry("NoSuchEntry"), nullptr);
    EXPECT_EQ(CreateDravonDiaryEntry(nullptr), nullptr);
}

TEST_F(DiaryEntryBase, ACharacterGivesItsGuidAndTheNameItsPersonalInformationAnswers)
{
    DravonGameEntity character;
    // The GUID and the answering component must be in place before the entry is built, since the
    // constructor is what reads the one and asks the other.
    character.SetGUID(Guid(42));
    character.AddComponent(new NameAnswer("Dwellers/Irma"));
    DravonDiaryEntry entry(&character, DRAVON_DIARYFLAG_TYPE_DWELLER | DRAVON_DIARYFLAG_TYPE_MAJOR);
    EXPECT_EQ(entry.m_dwellerGuid, Guid(42));
    EXPECT_EQ(entry.m_dwellerName, N("Dwellers/Irma"));
    EXPECT_EQ(entry.m_flags, DRAVON_DIARYFLAG_TYPE_DWELLER | DRAVON_DIARYFLAG_TYPE_MAJOR);
    EXPECT_TRUE(entry.IsAboutCharacter(N("Dwellers/Irma")));
    EXPECT_FALSE(entry.IsAboutCharacter(N("Dwellers/Other")));
    // The argument stands for another character, Guid(1), and the answer is still 42: this base
    // entry ignores who is asking.
    EXPECT_EQ(entry.GetDwellerGuid(Guid(1)), Guid(42)) << "whoever looks";

    // Flags are added to those already set, so the two given to the constructor must survive.
    entry.AddFlags(DRAVON_DIARYFLAG_SCAVENGE);
    EXPECT_EQ(entry.m_flags,
              DRAVON_DIARYFLAG_TYPE_DWELLER | DRAVON_DIARYFLAG_TYPE_MAJOR | DRAVON_DIARYFLAG_SCAVENGE);

    // A character nobody answers for keeps the name empty.
    DravonGameEntity silent;
    silent.SetGUID(Guid(43));
    const DravonDiaryEntry quiet(&silent, 0);
    EXPECT_EQ(quiet.m_dwellerGuid, Guid(43));
    // With no component answering, the name is the text INVALID, not the empty name that a
    // default-built entry has. Code that tests only for an empty name will not notice this case.
    EXPECT_EQ(quiet.m_dwellerName, N("INVALID")) << "the unfilled record's name";
}

TEST_F(DiaryEntryBase, TheEventGroupIsTheTypesNameWithTheStoryCaseAndInvalidOutsideTheTable)
{
    struct Case
    {
        u32 type;
        const char* timeline;
        const char* group;
    };
    // Among these types only 4 depends on the timeline: under ZK_Story1 it turns into
    // ZK_1_DwellerDied, the same group that type 46 has under any name, while ZK_Story2 leaves it
    // alone. The groups are keys that configuration events are matched by, so the spellings count
    // as they stand. The last two numbers would be negative if compared as signed values.
    const Case cases[] = {
        {0, "", "PlainText"},
        {3, "", "ItemsStolen"},
        {4, "", "DwellerDied"},
        {4, "ZK_Story2", "DwellerDied"},
        {4, "ZK_Story1", "ZK_1_DwellerDied"},
        {3, "ZK_Story1", "ItemsStolen"},
        {16, "", "DwellerAggrassion"},
        {21, "", "PLAINTEXTWITHITEMS"},
        {46, "", "ZK_1_DwellerDied"},
        {47, "", "Dillema"},
        {48, "", "SpecialEnding"},
        {49, "", "INVALID_TYPE"},
        {49, "ZK_Story1", "INVALID_TYPE"},
        {0x80000000u, "", "INVALID_TYPE"},
        {0xFFFFFFFFu, "", "INVALID_TYPE"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.type) + " " + c.timeline);
        // The timeline is written to the shared game setup before the entry exists; TearDown
        // restores the one that was there.
        GetDravonGlobalState().GetGameSetup().m_timelineDefinitionName = N(c.timeline);
        const TestEntry entry(c.type);
        EXPECT_STREQ(entry.GetEventGroup(), c.group);
    }
}

TEST_F(DiaryEntryBase, TheConfigEntryIsFoundByIdThenGroupAndAnEmptyIdFindsDefault)
{
    // This event comes first in its group on purpose: a look-up that simply took the first event
    // would return it in place of the default one.
    AddEvent("PlainText", "other");
    const DravonStoryEventConfigEntry& main = AddEvent("PlainText", "default");
    const DravonStoryEventConfigEntry& fire = AddEvent("PlainText", "Fire");
    const DravonStoryEventConfigEntry& quest = AddEvent("Quest", "default");
    struct Case
    {
        u32 type;
        const char* id;
        const DravonStoryEventConfigEntry* found;
    };
    // A null id and an empty id both become \"default\". An id that is given but unknown, such as
    // Smoke, finds nothing and does not fall back to the default event. Type 2 names a group that
    // was never added, and 49 gives INVALID_TYPE, which has no events either.
    const Case cases[] = {
        {0, nullptr, &main},   {0, "", &main},        {0, "Fire", &fire},     {1, nullptr, &quest},
        {0, "Smoke", nullptr}, {2, nullptr, nullptr}, {49, nullptr, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.type) + " " + (c.id != nullptr ? c.id : "null"));
        TestEntry entry(c.type, c.id);
        // The look-up happens in this call only, so it must come after the events are added and
        // before GetConfigEntry is read.
        entry.ResolveConfigEntry();
        EXPECT_EQ(entry.GetConfigEntry(), c.found);
    }

    // Resolving again forgets an entry that went away.
    TestEntry entry(0);
    entry.ResolveConfigEntry();
    ASSERT_EQ(entry.GetConfigEntry(), &main);
    // The entry holds a plain pointer to an event that the configuration owns. After a reset it
    // must be resolved again before its configuration answers are used, as the next line does.
    GetDravonStoryEventConfig().Reset();
    entry.ResolveConfigEntry();
    EXPECT_EQ(entry.GetConfigEntry(), nullptr);
}

TEST_F(DiaryEntryBase, TheConfigurationAnswersAndTheirDefaultsWithoutAnEntry)
{
    DravonStoryEventConfigEntry& event = AddEvent("PlainText", "default");
    event.m_dayLogPriority = 9;
    event.m_dayLogLocalizedTitle = N("Day/Title");
    event.m_dayLogLocalizedText = N("Day/Text");
    event.m_dayLogBigPictureTextureName = N("Pictures/Big");
    event.m_dayLogBigPictureTextureTileData = Vector(1.0f, 2.0f, 3.0f, 4.0f);
    event.m_bioLogHeroTextCatalog = N("Bio/Hero");
    event.m_bioLogSpectatorTextCatalog = N("Bio/Spectator");
    event.m_forceInDayLog = true;
    event.m_forceInBioLog = true;
    Text("Day/Title", u"A title");
    Text("Day/Text", u"A text");

    TestEntry resolved(0);
    resolved.ResolveConfigEntry();
    // Asserted because an entry that found no event would answer every question below with a
    // default and bury the real cause under many failures.
    ASSERT_EQ(resolved.GetConfigEntry(), &event);
    EXPECT_EQ(resolved.GetDayLogPriority(), 9u);
    EXPECT_EQ(resolved.GetDayLogTitleKey(), N("Day/Title"));
    EXPECT_EQ(resolved.GetBigPictureTextureName(), N("Pictures/Big"));
    EXPECT_TRUE(resolved.HasBigPicture());
    EXPECT_EQ(resolved.GetBigPictureTileData(), Vector(1.0f, 2.0f, 3.0f, 4.0f));
    EXPECT_EQ(resolved.GetBioLogHeroTextCatalog(), N("Bio/Hero"));
    EXPECT_EQ(resolved.GetBioLogSpectatorTextCatalog(), N("Bio/Spectator"));
    EXPECT_TRUE(resolved.IsForcedInDayLog());
    // The flags are independent: the day log and bio log were forced above, the end log was not.
    EXPECT_FALSE(resolved.IsForcedInEndLog());
    EXPECT_TRUE(resolved.IsForcedInBioLog());
    EXPECT_FALSE(resolved.IsForcedInBioLogForChildProtectorRelation());
    Dynarray<unichar> title;
    resolved.WriteBigPictureTitle(title);
    EXPECT_EQ(Written(title), u"A title");
    Dynarray<unichar> text;
    resolved.WriteBigPictureText(text);
    EXPECT_EQ(Written(text), u"A text");
    EXPECT_TRUE(resolved.HasDayLogText());

    // Only the text key: still a day-log text.
    event.m_dayLogLocalizedTitle = NameString();
    // The entry reads the event through its pointer, so clearing the title shows at once without
    // resolving again. One of the two keys is enough, and only when both are gone is there no
    // day-log text.
    EXPECT_TRUE(resolved.HasDayLogText());
    event.m_dayLogLocalizedText = NameString();
    EXPECT_FALSE(resolved.HasDayLogText());

    // A matching event is still in the configuration, but this entry never resolved it. All its
    // answers are therefore the defaults: zero, empty or false.
    const TestEntry unresolved(0);
    EXPECT_EQ(unresolved.GetDayLogPriority(), 0u);
    EXPECT_TRUE(unresolved.GetDayLogTitleKey().IsEmpty());
    EXPECT_TRUE(unresolved.GetBigPictureTextureName().IsEmpty());
    EXPECT_FALSE(unresolved.HasBigPicture());
    EXPECT_EQ(unresolved.GetBigPictureTileData(), Vector(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(unresolved.GetBioLogHeroTextCatalog().IsEmpty());
    EXPECT_TRUE(unresolved.GetBioLogSpectatorTextCatalog().IsEmpty());
    EXPECT_FALSE(unresolved.IsForcedInDayLog());
    EXPECT_FALSE(unresolved.IsForcedInBioLog());
    // All four writers get the same buffer and it stays empty, so without a configuration entry
    // not even the closing zero is written.
    Dynarray<unichar> nothing;
    unresolved.WriteDayLogTitle(nothing);
    unresolved.WriteDayLogText(nothing);
    unresolved.WriteEndLogTitle(nothing);
    unresolved.WriteEndLogText(nothing);
    EXPECT_TRUE(nothing.IsEmpty());
    EXPECT_FALSE(unresolved.HasDayLogText());
    EXPECT_FALSE(unresolved.HasEndLogText());
    DravonTextureData picture;
    // The name serves as a marker: when no picture is found the caller's record must keep what it
    // held, so callers have to look at the returned bool.
    picture.m_textureName = N("Untouched");
    EXPECT_FALSE(unresolved.GetEndLogPicture(picture));
    EXPECT_EQ(picture.m_textureName, N("Untouched"));
}

TEST_F(DiaryEntryBase, KidAndProtectorAnswersFollowTheCharacterRecords)
{
    // Being a kid comes from the record's own flag, being a protector from having a child GUID.
    // The kid lists 2 as its protector, which does not make the kid a protector, and the parent's
    // child GUID of 1 points back to the kid.
    AddRecord("Dwellers/Kid", 1, false, true, 0, {2});
    AddRecord("Dwellers/Parent", 2, true, false, 1);
    AddRecord("Dwellers/Adult", 3, true);
    struct Case
    {
        const char* name;
        u8 guid;
        bool kid;
        bool protector;
    };
    // Nobody has no record under either key, and both answers are then false.
    const Case cases[] = {
        {"Dwellers/Kid", 1, true, false},
        {"Dwellers/Parent", 2, false, true},
        {"Dwellers/Adult", 3, false, false},
        {"Dwellers/Nobody", 9, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<TestEntry> entry = About(c.name, c.guid);
        EXPECT_EQ(entry->IsAboutKid(), c.kid);
        EXPECT_EQ(entry->IsAboutProtector(), c.protector);
        EXPECT_EQ(entry->IsKidByName(N(c.name)), c.kid);
        EXPECT_EQ(entry->HasChildByName(N(c.name)), c.protector);
    }
    // The kid and protector answers go by GUID, not by name.
    const std::unique_ptr<TestEntry> misnamed = About("Dwellers/Adult", 1);
    // The entry has the adult's name and the kid's GUID. Asked about its own character it looks up
    // GUID 1 and finds the kid; asked by name it finds the adult's record.
    EXPECT_TRUE(misnamed->IsAboutKid());
    EXPECT_FALSE(misnamed->IsKidByName(N("Dwellers/Adult")));
}

TEST_F(DiaryEntryBase, FormattedTextsTakeTheFormsOfTheCharacterAndItsCounterpartAndItsName)
{
    constexpr const char* kKey = "Story/Forms";
    // The forms with s follow the character's own gender, those with r the gender of its
    // counterpart: the protector for a kid, the child for a protector. The cases pair different
    // genders so that mixing up the two shows in the text.
    Text(kKey, u"{ms|He}{fs|She} and {mr|his}{fr|her} ^CharacterName^.");
    Text("Names/Ala", u"Ala");
    Text("Names/Jan", u"Jan");
    Text("Names/Ewa", u"Ewa");
    Text("Names/Olek", u"Olek");
    Text("Names/JanProtector", u"Uncle Jan");
    Text("Names/EwaProtector", u"Aunt Ewa");
    // Ala (a girl, 1) has four protectors: one without a record, Ewa (4)
    // who looks after Olek, then Jan (2) and Zofia (11), who both point
    // back at her: the first of them counts.
    AddRecord("Names/Ala", 1, false, true, 0, {9, 4, 2, 11});
    // Zofia's record is added before Jan's, while Ala lists Jan (2) before Zofia (11). Ala's
    // \"his\" therefore proves that the search follows the kid's own list and not the order of the
    // records; taking Zofia would give \"her\".
    AddRecord("Names/Zofia", 11, false, false, 1);
    AddRecord("Names/Jan", 2, true, false, 1, {}, "Names/JanProtector");
    AddRecord("Names/Ewa", 4, false, false, 6, {}, "Names/EwaProtector");
    // Olek (a boy, 6) lists only protectors that do not point back at him.
    AddRecord("Names/Olek", 6, true, true, 0, {9, 2});
    // Mira's child has no record; Bo is a kid without protectors.
    AddRecord("Names/Mira", 7, false, false, 8, {}, "Names/NoSuchName");
    AddRecord("Names/Bo", 10, false, true);
    Text("Names/Mira", u"Mira");
    Text("Names/Bo", u"Bo");

    struct Case
    {
        const char* what;
        const char* name;
        bool protectorMode;
        const char16_t* text;
    };
    // Without a usable counterpart, a kid, or a protector in protector mode, falls back to its own
    // gender: Olek gives \"his\", Bo and Mira \"her\". Outside protector mode an adult gets the
    // male r form whatever the child, so Jan, whose child is a girl, still gives \"his\". In
    // protector mode the name is the record's protector name: Ala has none and Mira's key has no
    // text, so both leave a gap. With no record at all, both forms are male.
    const Case cases[] = {
        {"a kid with the protector pointing back", "Names/Ala", false, u"She and his Ala."},
        {"a kid whose protectors do not point back", "Names/Olek", false, u"He and his Olek."},
        {"a kid without protectors", "Names/Bo", false, u"She and her Bo."},
        {"a kid in protector mode keeps the kid's forms", "Names/Ala", true, u"She and his ."},
        {"a protector with its child", "Names/Jan", true, u"He and her Uncle Jan."},
        {"a protector whose child has another gender", "Names/Ewa", true, u"She and his Aunt Ewa."},
        {"a protector whose child has no record", "Names/Mira", true, u"She and her ."},
        {"an adult", "Names/Ewa", false, u"She and his Ewa."},
        {"a protector outside protector mode", "Names/Jan", false, u"He and his Jan."},
        {"no record", "Names/Nobody", false, u"He and his ."},
        {"no record in protector mode", "Names/Nobody", true, u"He and his ."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The GUID is left null, so the record has to be found by the name alone.
        const std::unique_ptr<TestEntry> entry = About(c.name, 0);
        Dynarray<unichar> out;
        // The leading character shows that FormatText adds to the buffer and does not clear it
        // first.
        out.Add(u'>');
        entry->FormatText(N(kKey), out, c.protectorMode);
        EXPECT_EQ(Written(out), std::u16string(u">") + c.text) << "appended after what was there";
    }
}

TEST_F(DiaryEntryBase, AnEmptyKeyWritesNothingAndAKeyWithoutTextOnlyTheZero)
{
    AddRecord("Names/Jan", 2, true);
    const std::unique_ptr<TestEntry> entry = About("Names/Jan", 2);
    Dynarray<unichar> out;
    out.Add(u'x');
    entry->FormatText(NameString(), out, false);
    // An empty key returns before anything is added, the terminator included, so the buffer keeps
    // its single character.
    ASSERT_EQ(out.Size(), 1);
    EXPECT_EQ(out[0], u'x');

    LogCapture log;
    entry->FormatText(N("Story/Untranslated"), out, false);
    // Each later call adds its own zero and leaves the earlier one in place, so the size goes 1,
    // 2, 3. A caller that reuses a buffer for several texts has to clear it in between.
    ASSERT_EQ(out.Size(), 2);
    EXPECT_EQ(out[1], 0);
    // The missing key is named in the log, which is how an untranslated text can be found.
    EXPECT_TRUE(log.Contains("Story/Untranslated")) << log.All();

    // Without a string manager: the zero still.
    m_strings.Release();
    entry->FormatText(N("Story/Untranslated"), out, false);
    EXPECT_EQ(out.Size(), 3);
}

TEST_F(DiaryEntryBase, EndLogTextsFallBackToTheGeneralKeyOnlyWhenTheSpecialKeyIsMissing)
{
    DravonStoryEventConfigEntry& event = AddEvent("PlainText", "default");
    event.m_endLogLocalizedTitle = N("End/Title");
    event.m_endLogLocalizedText = N("End/Text");
    event.m_endLogProtectorLocalizedTitle = N("End/ProtectorTitle");
    event.m_endLogProtectorLocalizedText = N("End/ProtectorText");
    Text("End/Title", u"The end of ^CharacterName^");
    Text("End/Text", u"General text");
    Text("End/ProtectorTitle", u"The watch of ^CharacterName^");
    Text("End/ProtectorText", u"Protector text");
    Text("End/ChildEmpty", u"");
    Text("Names/Ala", u"Ala");
    Text("Names/Jan", u"Jan");
    Text("Names/Uncle", u"Uncle Jan");
    AddRecord("Names/Ala", 1, false, true, 0, {2});
    AddRecord("Names/Jan", 2, true, false, 1, {}, "Names/Uncle");
    AddRecord("Names/Kuba", 3, true);
    Text("Names/Kuba", u"Kuba");

    struct Case
    {
        const char* what;
        const char* name;
        u8 guid;
        const char* childTitle;
        const char16_t* title;
        const char16_t* text;
    };
    // The choice goes by whether the key is set, not by whether it has text. With End/ChildEmpty
    // the kid's title is an empty string and does not turn into the general title. The child text
    // key is never set, so the kid's text is the general one each time. The protector case also
    // formats in protector mode, hence \"Uncle Jan\" and not \"Jan\". The adult ignores the child
    // key altogether.
    const Case cases[] = {
        {"a kid without a child key", "Names/Ala", 1, "", u"The end of Ala", u"General text"},
        {"a kid whose child key has no text", "Names/Ala", 1, "End/ChildEmpty", u"", u"General text"},
        {"a protector", "Names/Jan", 2, "", u"The watch of Uncle Jan", u"Protector text"},
        {"an adult", "Names/Kuba", 3, "End/ChildEmpty", u"The end of Kuba", u"General text"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // All cases share one event, so its child key is rewritten for each of them before the
        // entry is used.
        event.m_endLogChildLocalizedTitle = N(c.childTitle);
        const std::unique_ptr<TestEntry> entry = About(c.name, c.guid);
        entry->ResolveConfigEntry();
        Dynarray<unichar> title;
        entry->WriteEndLogTitle(title);
        EXPECT_EQ(Written(title), c.title);
        Dynarray<unichar> text;
        entry->WriteEndLogText(text);
        EXPECT_EQ(Written(text), c.text);
        // This holds even for the case whose title came out empty, because keys are set.
        EXPECT_TRUE(entry->HasEndLogText());

        // The flag goes on this case's own entry, after its texts were checked, so it does not
        // carry over to the next case.
        entry->AddFlags(DRAVON_DIARYFLAG_DISABLED);
        EXPECT_FALSE(entry->HasEndLogText()) << "a disabled entry has none";
    }

    // Without any end-log key there is no end-log text.
    event.m_endLogChildLocalizedTitle = NameString();
    event.m_endLogLocalizedTitle = NameString();
    event.m_endLogLocalizedText = NameString();
    // The protector keys are still set on the event, but Kuba has no child, so they do not count
    // for him.
    const std::unique_ptr<TestEntry> adult = About("Names/Kuba", 3);
    adult->ResolveConfigEntry();
    EXPECT_FALSE(adult->HasEndLogText());
}

TEST_F(DiaryEntryBase, TheEndLogPictureComesFromTheChildThenProtectorThenGeneralPick)
{
    using Texture = DravonStoryEventConfigEntryTexture;
    const auto picture = [](const char* name)
    {
        Texture texture;
        texture.m_textureData.m_textureName = N(name);
        texture.m_textureData.m_textureTileData = Vector(1.0f, 0.0f, 2.0f, 1.0f);
        // Every picture is marked female although Jan and Kuba are male. Each list holds one
        // picture, and that one is expected whatever the character's gender.
        texture.m_gender = Texture::kGenderFemale;
        return texture;
    };
    DravonStoryEventConfigEntry& event = AddEvent("PlainText", "default");
    event.m_endLogPictures.Add(picture("Pictures/General"));
    event.m_endLogProtectorPictures.Add(picture("Pictures/Protector"));
    // This event has a general picture only, so that a protector can be seen falling back to it
    // when the protector list is empty.
    DravonStoryEventConfigEntry& childless = AddEvent("Quest", "default");
    childless.m_endLogPictures.Add(picture("Pictures/QuestGeneral"));
    AddRecord("Names/Ala", 1, false, true, 0, {2});
    AddRecord("Names/Jan", 2, true, false, 1);
    AddRecord("Names/Kuba", 3, true);

    struct Case
    {
        const char* name;
        u8 guid;
        bool withChildPicture;
        u32 type;
        const char* picture;
    };
    // A kid takes the child picture if there is one, otherwise the general one. Jan gets the
    // protector picture from the first event and, with type 1, the general one of the Quest event.
    // A child picture in the event changes nothing for Kuba, or for a character without a record.
    const Case cases[] = {
        {"Names/Ala", 1, true, 0, "Pictures/Child"},     {"Names/Ala", 1, false, 0, "Pictures/General"},
        {"Names/Jan", 2, true, 0, "Pictures/Protector"}, {"Names/Jan", 2, false, 1, "Pictures/QuestGeneral"},
        {"Names/Kuba", 3, true, 0, "Pictures/General"},  {"Names/Nobody", 0, true, 0, "Pictures/General"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + (c.withChildPicture ? " with" : " without") + " a child picture");
        // The list is emptied for each case because the event is shared and a picture from the
        // case before would still be there.
        event.m_endLogChildPictures.Free();
        if (c.withChildPicture)
            event.m_endLogChildPictures.Add(picture("Pictures/Child"));
        const std::unique_ptr<TestEntry> entry = About(c.name, c.guid, c.type);
        entry->ResolveConfigEntry();
        DravonTextureData got;
        // Asserted, since the name and tile data below mean nothing unless a picture was written.
        ASSERT_TRUE(entry->GetEndLogPicture(got));
        EXPECT_EQ(got.m_textureName, N(c.picture));
        EXPECT_EQ(got.m_textureTileData, Vector(1.0f, 0.0f, 2.0f, 1.0f));
    }

    // No picture at all: none, the record untouched.
    event.m_endLogPictures.Free();
    event.m_endLogChildPictures.Free();
    // The protector picture is still in the event, but Kuba is no protector, so with the other two
    // lists empty nothing is left for him.
    const std::unique_ptr<TestEntry> adult = About("Names/Kuba", 3);
    adult->ResolveConfigEntry();
    DravonTextureData none;
    EXPECT_FALSE(adult->GetEndLogPicture(none));
    EXPECT_TRUE(none.m_textureName.IsEmpty());
}

TEST_F(DiaryEntryBase, TheTimeTextIsOnATwelveHourClockWithItsHalfOfTheDay)
{
    struct Case
    {
        u32 hours;
        u32 minutes;
        const char16_t* text;
    };
    // Twelve is subtracted only from hours above 12: 13:05 becomes 01:05pm, while 12:30 stays
    // 12:30pm. Midnight is written as 00, not 12, and both numbers always have two digits. The
    // half of the day changes at 12:00 exactly.
    const Case cases[] = {
        {0, 0, u"00:00am"},   {0, 15, u"00:15am"}, {11, 59, u"11:59am"}, {12, 0, u"12:00pm"},
        {12, 30, u"12:30pm"}, {13, 5, u"01:05pm"}, {23, 59, u"11:59pm"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.hours) + ":" + std::to_string(c.minutes));
        DravonDiaryEntry entry;
        // Replaces the 9:41 that the constructor stamped, so the text must come from the entry's
        // own time and not from the calendar.
        entry.m_time = DravonTime(c.hours, c.minutes);
        Dynarray<unichar> out;
        out.Add(u'|');
        entry.AppendTimeText(out);
        EXPECT_EQ(Written(out), std::u16string(u"|") + c.text);
    }
}

TEST_F(DiaryEntryBase, TheMeanDepressionModifierAveragesBothListsOfTheEntrysEvent)
{
    // Fills in the depression modifier alone, as the mean is taken from that field.
    const auto values = [](std::vector<float> list)
    {
        DynarraySafe<DravonPsycheValue> out;
        for (float value : list)
        {
            DravonPsycheValue& each = out[out.Grow(1, true)];
            each.m_depressionModifier = value;
        }
        return out;
    };
    struct Case
    {
        const char* what;
        const char* group;
        const char* eventId;
        std::vector<float> owner;
        std::vector<float> others;
        float mean;
    };
    // The values of both lists are pooled before dividing: 2, 4 and 6 give 12 / 3 = 4, where
    // averaging the two lists' own means would give 4.5. Negative values count with their sign, so
    // -1 and 2 give 0.5. With both lists empty the answer is 0 and nothing is divided by zero. The
    // event must match in group and id alike.
    const Case cases[] = {
        {"both lists", "PlainText", "Fire", {2.0f, 4.0f}, {6.0f}, 4.0f},
        {"owner values only", "PlainText", "Fire", {-1.0f, 2.0f}, {}, 0.5f},
        {"others only", "PlainText", "Fire", {}, {3.0f}, 3.0f},
        {"no lists", "PlainText", "Fire", {}, {}, 0.0f},
        {"another event id", "PlainText", "Smoke", {2.0f}, {2.0f}, 0.0f},
        {"another group", "Quest", "Fire", {2.0f}, {2.0f}, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Removes the event of the case before, which could otherwise match the entry and hide a
        // failed look-up.
        GetDravonEmotionalInfluenceConfig().m_eventsData.Free();
        auto* data = new DravonEmotionalEventData;
        data->m_groupId = N(c.group);
        data->m_eventId = N(c.eventId);
        // The defaults are not part of the mean.
        data->m_defaultOwnerDepressionModifier = 10.0f;
        data->m_defaultOthersDepressionModifier = 10.0f;
        data->m_ownerDepressionModifier = values(c.owner);
        data->m_othersDepressionModifier = values(c.others);
        GetDravonEmotionalInfluenceConfig().m_eventsData.Add(data);
        // Type 0 gives the group PlainText, so together with the id Fire this entry matches the
        // first four cases only.
        const TestEntry entry(0, "Fire");
        EXPECT_FLOAT_EQ(entry.GetMeanDepressionModifier(), c.mean);
    }

    // An entry without an id matches an event whose id is empty.
    GetDravonEmotionalInfluenceConfig().m_eventsData.Free();
    auto* plain = new DravonEmotionalEventData;
    // The event id is left empty on purpose. Here a missing id matches an empty one, unlike
    // ResolveConfigEntry, which looks for \"default\" in its place. The mean of 1 and 2 is 1.5.
    plain->m_groupId = N("PlainText");
    plain->m_ownerDepressionModifier = values({1.0f, 2.0f});
    GetDravonEmotionalInfluenceConfig().m_eventsData.Add(plain);
    EXPECT_FLOAT_EQ(TestEntry(0).GetMeanDepressionModifier(), 1.5f);
    GetDravonEmotionalInfluenceConfig().m_eventsData.Free();
    // With no events data at all the result is 0, the same as for an event that does not match.
    EXPECT_FLOAT_EQ(TestEntry(0).GetMeanDepressionModifier(), 0.0f);
}
} // namespace diaryentrybasetest
