/*
 * Runs personalities on real item entities and checks the records and answers they give to game
 * events. A PersonalityCharacter builds the component from a configuration and attaches it; Ask
 * then sends a request event whose payload the component fills. Which identity is shown depends on
 * events in the diary, and the diary in turn gains character records from the attachment and from
 * requests. Diary, scene, main parameters, global state and g_stringManager are shared by the
 * whole program, so the fixture sets them up and resets them around each test. The last part reads
 * configuration data written under class version 1.
 */
#include "game/characters/DravonPersonalityComponent.h"

#include "game/ScratchStringManager.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/characters/DravonPersonalityComponentConfig.h"
#include "game/config/DravonMainParams.h"
#include "game/config/GameplayRecordForms.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DiaryTestEntries.h"
#include "game/story/DravonDiary.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

// A character's identity as its personality gives it: the base identity and
// the changeable ones, the diary's character records, friends, the missing
// localised names, data of the first class version and the ending choice.
namespace
{
// Late enough for events to be dated before it: three days ago is day 2.
constexpr u32 kToday = 5;
constexpr const char* kStoryGroup = "Story";

// One character: an item entity carrying a personality of `config`.
struct PersonalityCharacter
{
    explicit PersonalityCharacter(DravonPersonalityComponentConfig& config, bool kid = false)
    {
        // Tagged before the personality is attached, because attaching already works out an
        // identity and does not wait for the first request.
        if (kid)
            entity.AddTag(NameString("Kid"));
        personality = static_cast<DravonPersonalityComponent*>(config.CreateComponent(0));
        entity.AddComponent(personality);
    }

    // The event carries a pointer to this local record. The personality fills it during
    // SendGameEvent, so it is complete when the call returns.
    DravonPersonalInfo Ask(i32 eventId = DRAVON_EVENT_GETPERSONALINFO)
    {
        DravonPersonalInfo info;
        entity.SendGameEvent(eventId, &info, false);
        return info;
    }

    DravonItemEntity entity;
    // For calls made on the component itself and not through an event, as with OnEndGameChoice.
    DravonPersonalityComponent* personality = nullptr;
};

// Every test runs on an empty diary on day 5, with a real string manager
// that knows the names "Names/Ada" and "Names/Teo" under the names
// directory "Names".
class Personality : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_strings.IsMounted());
        // A reference into the shared main parameters, so the assignment below changes them for
        // the whole program. The old value has to be saved first, for TearDown to put back.
        NameString& directory = GetDravonMainParams().m_characterLocalizedNamesDirectory;
        m_savedDirectory = directory;
        directory = NameString("Names");
        m_strings.SetEnglish("Names/Ada", u"Ada");
        m_strings.SetEnglish("Names/Teo", u"Teo");
        // The widowed identity has a key of its own that shows the same text. Without it a request
        // for that identity would log a missing name.
        m_strings.SetEnglish("Names/Ada_Widow", u"Ada");
        GetDravonDiary().Clear();
        // Makes day 5 the current day, from which the age of a diary event is counted: an event
        // dated day 5 is 0 days old.
        DravonScene::StartNew().AdvanceCharactersToDay(kToday);
    }
    void TearDown() override
    {
        // The characters go first, while the diary and the scene they were made with are still in
        // place.
        m_characters.clear();
        GetDravonDiary().Clear();
        DravonScene::StartNew();
        // The ending choice sets this shared flag, and left on it would reach the next test.
        GetDravonGlobalState().SetZK1AlternateVictory(false);
        ClearGameSystemCalls();
        GetDravonMainParams().m_characterLocalizedNamesDirectory = m_savedDirectory;
    }

    // Characters made here live until TearDown. Each has its own unique_ptr, so the returned
    // reference stays valid when the vector grows.
    PersonalityCharacter& Make(DravonPersonalityComponentConfig& config, bool kid = false)
    {
        m_characters.push_back(std::make_unique<PersonalityCharacter>(config, kid));
        return *m_characters.back();
    }

    // The base identity "Ada", a woman of the group "Family" guarding
    // "Teo", with her own texts and portrait tile.
    static void FillBase(DravonPersonalityComponentConfig& config)
    {
        config.m_name = NameString("Ada");
        config.m_protectorName = NameString("Teo");
        for (unichar unit : std::u16string(u"Ada K."))
            config.m_customName.Add(unit);
        config.m_sex = DravonPersonalityComponentConfig::kFemale;
        config.m_groupTags.Add(NameString("Family"));
        config.m_skillsTxt = NameString("Skills/Ada");
        config.m_deathNote = NameString("Death/Ada");
        config.m_bio = NameString("Bio/Ada");
        config.m_bioLogID = NameString("Ada");
        config.m_portraitTextureName = NameString("UI/Characters/Ada.dds");
        config.m_portraitEyesClosedTextureName = NameString("UI/Characters/Ada_Closed.dds");
        // Differs from the tile that AddChangeable sets, (2, 1, 4, 4), so the tile too tells which
        // identity was used.
        config.m_portraitTextureTileData = Vector(0, 0, 4, 4);
    }

    // A changeable identity named `name` after `group`/`eventId`, its texts
    // and portrait all suffixed by the name.
    static DravonChangeablePersonalityConfig& AddChangeable(DravonPersonalityComponentConfig& config,
                                                            const char* group, const char* eventId,
                                                            const char* name)
    {
        // Add is given a temporary, so the fields have to be set on the element inside the array,
        // fetched afterwards with Last().
        config.m_changeablePersonalities.Add(DravonChangeablePersonalityConfig());
        DravonChangeablePersonalityConfig& changed = config.m_changeablePersonalities.Last();
        changed.m_enabledAfterEvent.m_eventGroupId = NameString(group);
        changed.m_enabledAfterEvent.m_eventId = NameString(eventId);
        // The name "Ada_Widow" gives the bio "Bio/Ada_Widow" and the portrait
        // "UI/Characters/Ada_Widow.dds", so a test can derive the expected texts from the name
        // alone. The texts in FillBase follow the same pattern for "Ada".
        const std::string n(name);
        changed.m_name = NameString(name);
        changed.m_skillsTxt = NameString(("Skills/" + n).c_str());
        changed.m_deathNote = NameString(("Death/" + n).c_str());
        changed.m_bio = NameString(("Bio/" + n).c_str());
        changed.m_bioLogID = NameString(name);
        changed.m_portraitTextureName = NameString(("UI/Characters/" + n + ".dds").c_str());
        changed.m_portraitEyesClosedTextureName = NameString(("UI/Characters/" + n + "_Closed.dds").c_str());
        changed.m_portraitTextureTileData = Vector(2, 1, 4, 4);
        return changed;
    }

    // The diary learns of `group`/`eventId` on `day`.
    static void Happen(const char* group, const char* eventId, u32 day)
    {
        std::unique_ptr<DravonDiaryEntry> entry = diarytest::EventEntry(group, eventId);
        entry->m_day = day;
        // The day has to be set before this call: release() gives the entry up to the diary, and
        // it is not touched here again.
        GetDravonDiary().AddEntry(entry.release(), true);
    }

    static int DiaryRecordsNamed(const char* name)
    {
        // Counts all matches and does not stop at the first, so a name registered twice shows as
        // 2. The comparison is exact, letter case included.
        int count = 0;
        for (const DravonPersonalInfo& record : GetDravonDiary().GetCharacters())
            count += std::strcmp(record.m_name.c_str(), name) == 0 ? 1 : 0;
        return count;
    }

    ScratchStringManager m_strings;
    NameString m_savedDirectory;
    std::vector<std::unique_ptr<PersonalityCharacter>> m_characters;
};

std::string CustomNameOf(const DravonPersonalInfo& info)
{
    // Narrows each unit to a char, which keeps the text intact only for ASCII names such as "Ada
    // K.".
    return std::string(info.m_customName.Data, info.m_customName.Data + info.m_customName.CurrentSize);
}
} // namespace

TEST_F(Personality, TheFirstChangeableIdentityWhoseEventHappenedReplacesNameTextsAndPortrait)
{
    struct Case
    {
        const char* m_what;
        // Days before today on which "Story/Widowed" and "Story/Hardened"
        // happened; negative: not at all.
        int m_widowedDaysAgo;
        int m_hardenedDaysAgo;
        // The first entry's event has no id.
        bool m_firstEntryUnset;
        const char* m_name;
    };
    // The order of the list decides, not the age of the events: in the fifth case Widowed happened
    // on day 5 and Hardened on day 3, and Widowed wins because it was added first.
    const Case cases[] = {
        {"no event known: the base identity", -1, -1, false, "Ada"},
        {"its event happened today (0 days): the changed identity", 0, -1, false, "Ada_Widow"},
        {"its event happened days ago", 3, -1, false, "Ada_Widow"},
        {"only the second's event happened: the second", -1, 1, false, "Ada_Hard"},
        {"both happened: the first in the list wins", 0, 2, false, "Ada_Widow"},
        {"an entry without an event id never applies", 0, 2, true, "Ada_Hard"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_what);
        // SetUp runs once for the test and not for each case, so the events and character records
        // of the case before have to go here. The record count at the end relies on it.
        GetDravonDiary().Clear();
        DravonPersonalityComponentConfig config;
        FillBase(config);
        AddChangeable(config, kStoryGroup, c.m_firstEntryUnset ? "" : "Widowed", "Ada_Widow");
        AddChangeable(config, kStoryGroup, "Hardened", "Ada_Hard");
        // The test for a negative value comes before the cast, which would turn -1 into a huge
        // number. The subtraction is unsigned as well, so a case can go back 5 days at most.
        if (c.m_widowedDaysAgo >= 0)
            Happen(kStoryGroup, "Widowed", kToday - static_cast<u32>(c.m_widowedDaysAgo));
        if (c.m_hardenedDaysAgo >= 0)
            Happen(kStoryGroup, "Hardened", kToday - static_cast<u32>(c.m_hardenedDaysAgo));
        // Made after the events are in the diary, so they already count when the personality is
        // attached.
        PersonalityCharacter character(config);
        const DravonPersonalInfo info = character.Ask();

        const std::string name = c.m_name;
        const bool changed = name != "Ada";
        // Since name is a std::string, these checks compare texts; two char pointers would be
        // compared by address.
        EXPECT_EQ(info.m_name.c_str(), name);
        EXPECT_EQ(info.m_localizedName.c_str(), "Names/" + name);
        EXPECT_EQ(info.m_skillsTxt.c_str(), "Skills/" + name);
        EXPECT_EQ(info.m_deathNote.c_str(), "Death/" + name);
        EXPECT_EQ(info.m_bio.c_str(), "Bio/" + name);
        EXPECT_EQ(info.m_bioLogID.c_str(), name);
        EXPECT_EQ(info.m_portraitTextureName.c_str(), "UI/Characters/" + name + ".dds");
        EXPECT_EQ(info.m_portraitEyesClosedTextureName.c_str(), "UI/Characters/" + name + "_Closed.dds");
        EXPECT_EQ(info.GetPortraitTextureTileData(), changed ? Vector(2, 1, 4, 4) : Vector(0, 0, 4, 4));
        // What stays the base configuration's whatever the identity.
        EXPECT_EQ(CustomNameOf(info), "Ada K.");
        EXPECT_STREQ(info.m_localizedProtectorName.c_str(), "Names/Teo");
        EXPECT_FALSE(info.m_isMale);
        ASSERT_EQ(info.m_groupTags.Size(), 1);
        EXPECT_STREQ(info.m_groupTags[0].c_str(), "Family");
        // The diary knows the base identity from the attachment (the
        // identity shown then) and a changed one from its first request.
        EXPECT_EQ(DiaryRecordsNamed(c.m_name), 1);
    }
}

TEST_F(Personality, TheIdentityChangesWhenTheDiaryGainsTheEventAndTheNewNameIsRegisteredOnce)
{
    DravonPersonalityComponentConfig config;
    FillBase(config);
    AddChangeable(config, kStoryGroup, "Widowed", "Ada_Widow");
    PersonalityCharacter& ada = Make(config);
    // Asked once before the event, so the same character has to change its answer later. An
    // identity worked out at attachment and kept would fail here.
    EXPECT_STREQ(ada.Ask().m_name.c_str(), "Ada");
    EXPECT_EQ(DiaryRecordsNamed("Ada"), 1);
    EXPECT_EQ(DiaryRecordsNamed("Ada_Widow"), 0);

    Happen(kStoryGroup, "Widowed", kToday);
    EXPECT_STREQ(ada.Ask().m_name.c_str(), "Ada_Widow");
    // The simple request picks its identity by the same rule. It is also the second request under
    // the new name, and the counts below show that it added no further record.
    EXPECT_STREQ(ada.Ask(DRAVON_EVENT_GETPERSONALINFO_SIMPLE).m_name.c_str(), "Ada_Widow");
    EXPECT_EQ(DiaryRecordsNamed("Ada"), 1);
    EXPECT_EQ(DiaryRecordsNamed("Ada_Widow"), 1);
    // The diary's record has to hold the changed texts too, not the base ones under a new name.
    const DravonPersonalInfo* record = GetDravonDiary().FindCharacterRecordByName(NameString("Ada_Widow"));
    ASSERT_NE(record, nullptr);
    EXPECT_STREQ(record->m_bio.c_str(), "Bio/Ada_Widow");
}

TEST_F(Personality, TheRecordCarriesTheEntitysIdentifiersAndASimpleRequestLeavesTheGroupTags)
{
    DravonPersonalityComponentConfig config;
    FillBase(config);
    PersonalityCharacter& child = Make(config, true);
    SimpleGUID guid;
    guid.FromString("0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9");
    // Set after the personality was attached, so the identifier has to be read from the entity
    // when the request comes.
    child.entity.SetGUID(guid);

    DravonPersonalInfo simple;
    // A tag that the configuration does not have. If the simple request added the group tags the
    // size would be 2; if it replaced them the text would be "Family".
    simple.m_groupTags.Add(NameString("AsTheCallerSetIt"));
    child.entity.SendGameEvent(DRAVON_EVENT_GETPERSONALINFO_SIMPLE, &simple, false);
    ASSERT_EQ(simple.m_groupTags.Size(), 1);
    EXPECT_STREQ(simple.m_groupTags[0].c_str(), "AsTheCallerSetIt");
    EXPECT_STREQ(simple.m_name.c_str(), "Ada");
    EXPECT_TRUE(simple.m_isKid);
    EXPECT_EQ(simple.m_characterGUID, guid);

    // The same character asked in full gives the configured tag, so the untouched list above comes
    // from the kind of request and not from missing tags.
    const DravonPersonalInfo full = child.Ask();
    ASSERT_EQ(full.m_groupTags.Size(), 1);
    EXPECT_STREQ(full.m_groupTags[0].c_str(), "Family");
}

TEST_F(Personality, CharactersAreFriendsWhenTheyShareAGroupTagWhateverItsCase)
{
    struct Case
    {
        const char* m_what;
        std::vector<const char*> m_mine;
        std::vector<const char*> m_theirs;
        // What m_friends holds before the query is sent. The answer may raise it to true but not
        // lower it, so an earlier yes is kept.
        bool m_senderDefault;
        bool m_friends;
    };
    // In the second case the match is the second of the asked character's tags, so comparing just
    // the first tags would not be enough.
    const Case cases[] = {
        {"no tags on either side: never friends", {}, {}, false, false},
        {"one shared tag suffices", {"Neighbours", "Family"}, {"Family"}, false, true},
        {"the case of its letters does not matter", {"Family"}, {"fAMILY"}, false, true},
        {"no shared tag", {"Family"}, {"Neighbours"}, false, false},
        {"the sender's default is never cleared", {"Family"}, {"Neighbours"}, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_what);
        DravonPersonalityComponentConfig mine;
        mine.m_name = NameString("Ada");
        for (const char* tag : c.m_mine)
            mine.m_groupTags.Add(NameString(tag));
        DravonPersonalityComponentConfig theirs;
        theirs.m_name = NameString("Teo");
        theirs.m_sex = DravonPersonalityComponentConfig::kMale;
        for (const char* tag : c.m_theirs)
            theirs.m_groupTags.Add(NameString(tag));
        PersonalityCharacter ada(mine);
        PersonalityCharacter teo(theirs);

        DravonAreWeFriendsQuery query;
        // Ada's entity receives the query and compares her tags with those of the entity named
        // here.
        query.m_other = &teo.entity;
        query.m_friends = c.m_senderDefault;
        ada.entity.SendGameEvent(DRAVON_EVENT_AREWEFRIENDS, &query, false);
        EXPECT_EQ(query.m_friends, c.m_friends);
        // Filled in whether or not the two turn out to be friends.
        EXPECT_TRUE(query.m_otherIsMale);
    }
}

TEST_F(Personality, ANameWithoutALocalisedTextIsLoggedAndTheRecordStillGetsTheKeys)
{
    struct Case
    {
        const char* m_what;
        const char* m_name;
        const char* m_protectorName;
        bool m_withStringManager;
        // The messages expected from a single check of the names; empty where nothing about a
        // missing name may be logged.
        std::vector<std::string> m_errors;
    };
    const Case cases[] = {
        {"known name and protector: no error", "Ada", "Teo", true, {}},
        {"no protector name: no protector check", "Ada", "", true, {}},
        {"an unknown name",
         "Nobody",
         "",
         true,
         {"ERROR: NO LOCALIZED NAME[Names/Nobody] FOR CHARACTER [Nobody]"}},
        {"an unknown protector",
         "Ada",
         "Ghost",
         true,
         {"ERROR: NO LOCALIZED PROTECTOR NAME[Names/Ghost] FOR CHARACTER [Ada] WITH PROTECTOR NAME [Ghost]"}},
        {"without a string table no name has a text",
         "Ada",
         "",
         false,
         {"ERROR: NO LOCALIZED NAME[Names/Ada] FOR CHARACTER [Ada]"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_what);
        DravonPersonalityComponentConfig config;
        config.m_name = NameString(c.m_name);
        config.m_protectorName = NameString(c.m_protectorName);
        // Has to be null before the character is made, since the names are checked at attachment
        // as well as on request. The capture below is opened early for the same reason.
        if (!c.m_withStringManager)
            g_stringManager = nullptr;
        LogCapture log;
        PersonalityCharacter character(config);
        const DravonPersonalInfo info = character.Ask();
        // Put back before the checks, so that the next case starts with a string manager again.
        g_stringManager = &m_strings.Manager();

        // Once when attached, once for the request.
        for (const std::string& error : c.m_errors)
            EXPECT_EQ(log.Count(error), 2) << log.All();
        // Catches messages that the case does not list: with no expected error the count has to be
        // 0, with one it has to be 2.
        EXPECT_EQ(log.Count("NO LOCALIZED"), 2 * static_cast<int>(c.m_errors.size())) << log.All();
        EXPECT_EQ(info.m_localizedName.c_str(), std::string("Names/") + c.m_name);
        // Without a protector the key stays empty and does not become the bare directory "Names/".
        EXPECT_EQ(info.m_localizedProtectorName.c_str(),
                  *c.m_protectorName != 0 ? std::string("Names/") + c.m_protectorName : std::string());
    }
}

TEST_F(Personality, AnUnnamedConfigurationGivesThePlaceholderNameAndTheSamplePortrait)
{
    DravonPersonalityComponentConfig config;
    // The placeholder is looked up like any other name, under "Names/Unnamed". Without this text
    // it would be logged as missing and the last check would fail.
    m_strings.SetEnglish("Names/Unnamed", u"Someone");
    LogCapture log;
    const DravonPersonalInfo info = Make(config).Ask();
    EXPECT_STREQ(info.m_name.c_str(), "Unnamed");
    EXPECT_TRUE(info.m_isMale);
    EXPECT_STREQ(info.m_portraitTextureName.c_str(), "UI/Characters/Characters_02.dds");
    EXPECT_STREQ(info.m_portraitEyesClosedTextureName.c_str(), "UI/Characters/Characters_02_Closed.dds");
    EXPECT_EQ(info.GetPortraitTextureTileData(), Vector(1, 2, 4, 4));
    EXPECT_EQ(log.Count("NO LOCALIZED"), 0);
}

TEST_F(Personality, TheEndingChoiceOpensTheMessageBoxAndItsAnswersTagTheCharacter)
{
    DravonPersonalityComponentConfig config;
    FillBase(config);
    // Recording is on and the list empty before the character is made, so the count of 1 below
    // also says that attaching it makes no recorded call.
    SetGameSystemCallRecording(true);
    ClearGameSystemCalls();
    PersonalityCharacter& stays = Make(config);
    stays.entity.SendGameEvent(DRAVON_EVENT_ZK1_END_GAME_CHOOSE, nullptr, false);
    const Dynarray<const char*>& calls = GetGameSystemCalls();
    ASSERT_EQ(calls.Size(), 1);
    EXPECT_STREQ(calls[0], "DravonGameDelegate::OpenUIPanel");

    // The answer goes straight to the component, without the message box. Answers count from 0 and
    // tags from 1: answer 0 gives the tag ending in 1, answer 1 the one ending in 2.
    stays.personality->OnEndGameChoice(0);
    EXPECT_TRUE(stays.entity.HasTag("ZK1_ENDGAME_CHOOSE_1"));
    EXPECT_FALSE(stays.entity.HasTag("ZK1_ENDGAME_CHOOSE_2"));
    // This answer also enters an event in the diary, dated today and so 0 days old.
    EXPECT_EQ(
        GetDravonDiary().GetDaysFromEvent(NameString("ZK_Story1_AfterAlmostSuicide"), NameString("default")),
        0);
    // Has to be checked before the other answer is given, because that one sets the flag for the
    // whole program.
    EXPECT_FALSE(GetDravonGlobalState().IsZK1AlternateVictory());

    // A second character is needed: the first already carries the tag that has to be absent below.
    PersonalityCharacter& leaves = Make(config);
    leaves.personality->OnEndGameChoice(1);
    EXPECT_TRUE(leaves.entity.HasTag("ZK1_ENDGAME_CHOOSE_2"));
    EXPECT_FALSE(leaves.entity.HasTag("ZK1_ENDGAME_CHOOSE_1"));
    EXPECT_TRUE(GetDravonGlobalState().IsZK1AlternateVictory());
}

namespace
{
// The configuration as a writer of `version` had it: the same members, the
// keys of that version only, under a class name of its own while it lives.
struct PersonalityConfigWrittenAt
{
    explicit PersonalityConfigWrittenAt(u32 version)
        : m_name("DravonPersonalityComponentConfigWrittenAtVersion" + std::to_string(version))
    {
        // Registered as a child of the component configuration's class, before the builder adds
        // the version and the keys.
        m_record.Register(m_name.c_str(), DravonComponentConfig::kRTTIClassName);
        RTTIClassBuilder<DravonPersonalityComponentConfig> builder(&m_record);
        builder.SetVersion(version);
        DravonPersonalityComponentConfig::RegisterKeys(builder, version);
    }
    // Takes the class out of the registry while m_record, by whose address it is known there,
    // still exists.
    ~PersonalityConfigWrittenAt() { RTTIClassRegistry::GetInstance().RemoveClass(&m_record); }
    PersonalityConfigWrittenAt(const PersonalityConfigWrittenAt&) = delete;
    PersonalityConfigWrittenAt& operator=(const PersonalityConfigWrittenAt&) = delete;

    std::string m_name;
    RTTIClass m_record;
};

std::string DifferingPersonalityProperties(const DravonPersonalityComponentConfig& a,
                                           const DravonPersonalityComponentConfig& b)
{
    std::string names;
    // Goes by the current class record, so a key that an older writer lacked is still compared and
    // shows up if the written value was off its default.
    for (const RTTIProperty* property :
         DravonPersonalityComponentConfig::GetStaticRTTIClass()->GetProperties())
    {
        // One property name, "Changeable personalities", has a space of its own, so the result can
        // be compared as a whole but not split at the spaces.
        if (!property->Equals(RTTIObjectAddress(&a), RTTIObjectAddress(&b)))
            names += std::string(property->GetName()) + " ";
    }
    return names;
}
} // namespace

TEST_F(Personality, DataOfTheFirstClassVersionLeavesTheLaterFieldsAtTheirDefaults)
{
    DravonPersonalityComponentConfig written;
    FillBase(written);
    // FillBase does not set these two. They need values off their defaults, or their loss in
    // version 1 data would not show as a difference.
    written.m_portraitWithProtectorTextureName = NameString("UI/Characters/Ada_WithTeo.dds");
    written.m_portraitWithProtectorTextureTileData = Vector(3, 3, 4, 4);
    AddChangeable(written, kStoryGroup, "Widowed", "Ada_Widow");
    const RTTIClass& current = *DravonPersonalityComponentConfig::GetStaticRTTIClass();
    EXPECT_EQ(current.GetVersion(), 4u);

    struct Case
    {
        u32 m_version;
        std::string m_defaulted;
    };
    // Version 4 is the control: its data goes through the same writer class and has to come back
    // with nothing lost. The five names listed for version 1 are then due to the version and not
    // to the way the data was made.
    const Case cases[] = {
        {4, ""},
        {1, "ProtectorName CustomName PortraitWithProtectorTextureName PortraitWithProtectorTextureTileData "
            "Changeable personalities "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("version " + std::to_string(c.m_version));
        const PersonalityConfigWrittenAt old(c.m_version);
        const std::vector<u8> bytes = configtest::SolidBytes(old.m_record, RTTIObjectAddress(&written));
        ASSERT_FALSE(bytes.empty());
        DravonPersonalityComponentConfig read;
        // The bytes were written through the older record but are read through the current one,
        // which has to go by the version stored in them.
        ASSERT_TRUE(configtest::ReadSolidBytes(current, bytes, RTTIObjectAddress(&read)));
        EXPECT_EQ(DifferingPersonalityProperties(written, read), c.m_defaulted);
        if (c.m_version == 1)
        {
            // A misread value would be listed as differing too, so these check that the fields are
            // really empty.
            EXPECT_TRUE(read.m_protectorName.IsEmpty());
            EXPECT_TRUE(read.m_customName.IsEmpty());
            EXPECT_TRUE(read.m_portraitWithProtectorTextureName.IsEmpty());
            EXPECT_TRUE(read.m_changeablePersonalities.IsEmpty());
        }
        else
        {
            ASSERT_EQ(read.m_changeablePersonalities.Size(), 1);
            EXPECT_STREQ(read.m_changeablePersonalities[0].m_enabledAfterEvent.m_eventId.c_str(), "Widowed");
        }
        // Data of both versions has the sex and the name, and they have to survive the absence of
        // the later keys around them.
        EXPECT_EQ(read.m_sex, DravonPersonalityComponentConfig::kFemale);
        EXPECT_STREQ(read.m_name.c_str(), "Ada");
    }

    // The text form names the sex and lists the changeable identities.
    DravonPersonalityComponentConfig fromXML;
    // Written and read through the current record, so nothing may be lost here, the fields that
    // version 1 lacks included.
    configtest::XMLCopy(current, RTTIObjectAddress(&written), RTTIObjectAddress(&fromXML));
    EXPECT_EQ(DifferingPersonalityProperties(written, fromXML), "");
}
