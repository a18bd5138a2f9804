// The diary's recording: the pipeline's order and its silent, scavenging
// and blocked forms; the factories as one table; the death rules; combat
// de-duplication; the protector links of the character records.
#include "game/characters/DravonEmotionalInfluenceConfig.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DiaryTestEntries.h"
#include "game/story/DravonDiary.h"
#include "game/story/entries/DravonDiaryCharacterEntries.h"
#include "game/story/entries/DravonDiaryChildEntries.h"
#include "game/story/entries/DravonDiaryDwellerEntries.h"
#include "game/story/entries/DravonDiaryLeveledEntries.h"
#include "game/story/entries/DravonDiaryPlainTextEntries.h"
#include "game/story/entries/DravonDiaryScavengeEntries.h"
#include "game/story/entries/DravonDiaryTraumaEntries.h"
#include "game/story/entries/DravonDiaryVisitEntries.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace diaryrecording
{
// Names its character (its personal record) and records "dweller heard"
// for every story event that reaches it.
class RecordingCharacter : public DravonComponent
{
public:
    // Two events are subscribed: the first lets the game ask this character who it is, the second
    // lets the test see that a recorded diary entry reached it. Dropping the second would remove
    // every "test: dweller heard" mark the tests look for.
    RecordingCharacter(const char* name, const SimpleGUID& guid) : m_name(name), m_guid(guid)
    {
        SubscribeTo(DRAVON_EVENT_GETPERSONALINFO_SIMPLE);
        SubscribeTo(DRAVON_EVENT_ONSTORYEVENT);
    }
    // The event id decides what `payload` points to, so a story event is noted and left before the
    // cast below. Anything else is taken as a request for the personal record, which holds because
    // the constructor subscribes to nothing beyond these two events.
    void HandleGameEvent(DravonComponentHost&, i32 eventId, void* payload, void*) override
    {
        if (eventId == DRAVON_EVENT_ONSTORYEVENT)
        {
            RecordGameSystemCall("test: dweller heard");
            return;
        }
        auto* info = static_cast<DravonPersonalInfo*>(payload);
        info->m_name = m_name;
        info->m_characterGUID = m_guid;
    }

private:
    NameString m_name;
    SimpleGUID m_guid;
};

// Gives its character the biography `bioLogId` (the rest of the personal
// record is its RecordingCharacter's).
class RecordingBioLogOwner : public DravonComponent
{
public:
    explicit RecordingBioLogOwner(const char* bioLogId) : m_bioLogId(bioLogId)
    {
        SubscribeTo(DRAVON_EVENT_GETPERSONALINFO_SIMPLE);
    }
    // No check of the event id is needed, as a single event is subscribed. A RecordingCharacter on
    // the same entity answers that event too, but fills the name and GUID and leaves the biography
    // alone, so the two may answer in either order.
    void HandleGameEvent(DravonComponentHost&, i32, void* payload, void*) override
    {
        static_cast<DravonPersonalInfo*>(payload)->m_bioLogID = m_bioLogId;
    }

private:
    NameString m_bioLogId;
};

// A biography of `stages` stages, each of one text "<story>/<stage>"; the
// last stage's text is the ending.
void AddRecordingBioLog(const char* bioLogId, const char* story, i32 stages)
{
    auto& settings = GetDravonEmotionalInfluenceConfig().m_bioLogSettings;
    // Grow yields the index of the new element, which is used at once to reach it. The reference
    // is valid until `settings` grows again, so the whole biography is filled in before this
    // function returns.
    DravonBioLogSettingsEntry& bioLog = settings[settings.Grow(1, true)];
    bioLog.m_dwellerId = NameString(bioLogId);
    bioLog.m_dwellerHistory.Grow(stages, true);
    for (i32 stage = 0; stage < stages; ++stage)
    {
        // With "Story/Mara" and 3 stages the texts are "Story/Mara/Stage", "Story/Mara/Stage" and
        // "Story/Mara/Ending"; with 1 stage there is just the ending. An expectation of "/Ending"
        // therefore fails if an earlier stage is picked.
        auto& texts = bioLog.m_dwellerHistory[stage].m_dwellerHistoryEntries;
        texts[texts.Grow(1, true)].m_text =
            NameString((std::string(story) + (stage + 1 == stages ? "/Ending" : "/Stage")).c_str());
    }
}

// Different seeds give different GUIDs because byte 0 differs, whatever Generate put in the other
// bytes. The seed does not stand for the whole GUID, so a test that needs the same GUID twice must
// keep the returned value, as `childGUID` does below.
SimpleGUID RecordingGUID(u8 seed)
{
    SimpleGUID guid;
    guid.Generate();
    guid.m_bytes[0] = seed;
    return guid;
}

// Fixture with two dwellers, Mara and Ivo, in a scene of their own. The diary, the global state,
// the game delegate, the emotional configuration and the call recording are shared by the whole
// process, so SetUp and TearDown both put them into a known state and no test depends on the one
// before it.
class DiaryRecording : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GetDravonDiary().Clear();
        // Day 3 is the day of every entry unless a test moves it. The combat test counts from here
        // when it goes on to day 4.
        GetDravonGlobalState().SetCurrentDay(3);
        m_maraGUID = RecordingGUID(1);
        m_ivoGUID = RecordingGUID(2);
        // The entity and its RecordingCharacter get the same GUID, so an entry carries the same
        // one whether the diary asks the entity or the personal record.
        m_mara.SetGUID(m_maraGUID);
        m_ivo.SetGUID(m_ivoGUID);
        m_mara.AddComponent(new RecordingCharacter("Mara", m_maraGUID));
        m_ivo.AddComponent(new RecordingCharacter("Ivo", m_ivoGUID));
        // Two dwellers in the scene are why a heard entry leaves two "test: dweller heard" marks.
        // Mara goes in first; the quest event in the factory table names no dweller and is
        // expected to carry her name.
        DravonScene& scene = DravonScene::StartNew();
        scene.AddDweller(&m_mara);
        scene.AddDweller(&m_ivo);
        SetGameSystemCallRecording(true);
        // Cleared after the scene is filled, so that calls made by the setup itself are not
        // counted among those of the test.
        ClearGameSystemCalls();
    }
    void TearDown() override
    {
        ClearGameSystemCalls();
        // A failed ASSERT leaves a test at once, possibly between switching scavenging or blocking
        // on and off again. Resetting both here keeps that state from reaching the next test.
        GetDravonGameDelegate().SetScavengeForTesting(false);
        GetDravonDiary().SetBlocked(false);
        GetDravonDiary().Clear();
        GetDravonEmotionalInfluenceConfig().Reset();
        GetDravonGlobalState().Clear();
        // The scene was handed pointers to m_mara and m_ivo, which end with the fixture. A new
        // scene takes its place before they are destroyed.
        DravonScene::StartNew();
    }
    // The calls recorded since the last clear, of the pipeline's stations.
    static std::vector<std::string> Stations()
    {
        // The recorded order is kept and unlisted calls are dropped, so a comparison checks the
        // sequence of these five stations and is not upset by other systems. A call missing from
        // the list, such as the OnTrigger hook, has to be sought in GetGameSystemCalls directly.
        std::vector<std::string> stations;
        for (const char* call : GetGameSystemCalls())
        {
            // Made a std::string so that the comparisons below look at the characters and not at
            // the addresses of the literals.
            const std::string text(call);
            if (text == "test: dweller heard" || text == "DravonDiary::AddEntry" ||
                text == "DravonSpeakableCommentsConfig::OnEvent" ||
                text == "DravonHeadquartersUI::HasNewEntries" ||
                text == "DravonBroadcastRadioConfig::OnDiaryEvent")
                stations.push_back(text);
        }
        return stations;
    }
    // The newest entry. The diary must not be empty, since the index is Size() - 1; the tests
    // check the size first or have just logged an entry. The reference points at the diary's own
    // entry and ends with the diary's Clear.
    static const DravonDiaryEntry& Last()
    {
        return *GetDravonDiary().GetEntries()[GetDravonDiary().GetEntries().Size() - 1];
    }

    DravonGameEntity m_mara;
    DravonGameEntity m_ivo;
    SimpleGUID m_maraGUID;
    SimpleGUID m_ivoGUID;
};

// The expected list also fixes that both dwellers are told before the first comment is considered:
// the two kinds of call do not alternate. The headquarters come last, once for the entry and not
// once per dweller.
TEST_F(DiaryRecording, AnEntryReachesTheDwellersThenTheCommentsThenTheHeadquarters)
{
    LogCapture log;
    GetDravonDiary().LogStamp(&m_mara, 32, 0);
    EXPECT_EQ(Stations(),
              (std::vector<std::string>{"DravonDiary::AddEntry", "test: dweller heard", "test: dweller heard",
                                        "DravonSpeakableCommentsConfig::OnEvent",
                                        "DravonSpeakableCommentsConfig::OnEvent",
                                        "DravonHeadquartersUI::HasNewEntries"}));
    EXPECT_TRUE(log.Contains("NEW DIARY ENTRY: [DwellerWellFed] []")) << log.All();
    EXPECT_EQ(GetDravonDiary().GetEntries().Size(), 1);
}

TEST_F(DiaryRecording, ASilentOrScavengingEntryIsKeptButNoDwellerHearsIt)
{
    // A wound is silent by its kind, even in the shelter. The stamp after it is the one the
    // previous test shows being heard, so its silence here comes from the scavenge switch alone.
    // The two entries leave the same four stations, and both remain in the diary.
    GetDravonDiary().LogDwellerWounded(&m_mara, 2);
    GetDravonGameDelegate().SetScavengeForTesting(true);
    GetDravonDiary().LogStamp(&m_mara, 32, 0);
    EXPECT_EQ(Stations(),
              (std::vector<std::string>{
                  "DravonDiary::AddEntry", "DravonSpeakableCommentsConfig::OnEvent",
                  "DravonSpeakableCommentsConfig::OnEvent", "DravonHeadquartersUI::HasNewEntries",
                  "DravonDiary::AddEntry", "DravonSpeakableCommentsConfig::OnEvent",
                  "DravonSpeakableCommentsConfig::OnEvent", "DravonHeadquartersUI::HasNewEntries"}));
    EXPECT_EQ(GetDravonDiary().GetEntries().Size(), 2);
}

TEST_F(DiaryRecording, WhileBlockedEveryFactoryIsRefusedLoggedAndNothingHearsIt)
{
    GetDravonDiary().SetBlocked(true);
    // The capture starts before the two factories and stays open to the end of the test, so the
    // counts of blocked and new lines below cover exactly these two calls.
    LogCapture log;
    GetDravonDiary().LogQuestEvent(NameString("Story"), NameString("Door"), true, 0);
    GetDravonDiary().LogDwellerDied(&m_mara, NameString("Shot"), 0);
    EXPECT_TRUE(GetDravonDiary().GetEntries().IsEmpty());
    EXPECT_EQ(log.Count("BLOCKED DIARY ENTRY: [Story] [Door]"), 1) << log.All();
    EXPECT_EQ(log.Count("BLOCKED DIARY ENTRY: [DwellerDied] [Shot]"), 1);
    EXPECT_EQ(log.Count("NEW DIARY ENTRY"), 0);
    // Goes through the captured lines to check the channel of the refused entries alone; other
    // lines may be on any channel.
    for (const LogCapture::Line& line : log.Lines())
    {
        if (line.text.find("BLOCKED DIARY ENTRY") != std::string::npos)
            EXPECT_EQ(line.channel, 2);
    }
    // Only the radio hook of the quest runs; the pipeline stops at once.
    EXPECT_EQ(Stations(),
              (std::vector<std::string>{"DravonDiary::AddEntry", "DravonBroadcastRadioConfig::OnDiaryEvent",
                                        "DravonDiary::AddEntry"}));
    // Refusal lasts just as long as the switch is on: the next stamp is recorded, and it is the
    // first entry because the two refused ones were not kept for later. It also shows that a stamp
    // needs no dweller.
    GetDravonDiary().SetBlocked(false);
    GetDravonDiary().LogStamp(nullptr, 32, 0);
    EXPECT_EQ(GetDravonDiary().GetEntries().Size(), 1);
}

// Every factory: its kind, its flags, whether the dwellers hear it, and a
// field it fills.
TEST_F(DiaryRecording, EveryFactoryRecordsItsKindWithItsFlagsAndFields)
{
    // `other` and `items` are captured by reference in the table, so the rows share them. A
    // factory that empties `items` empties them for the following rows too, which the loop below
    // makes up for.
    const NameString other("Raider");
    DynarraySafe<DravonSimpleItemListEntry> items;
    items.Grow(1, true);
    struct Case
    {
        const char* label;
        std::function<void(DravonDiary&)> log;
        const char* className;
        u32 type;
        u32 flags;
        bool heard;
        std::function<bool(const DravonDiaryEntry&)> field;
    };
    // For rows whose kind, flags and hearing say enough.
    const auto none = [](const DravonDiaryEntry&) { return true; };
    // Flags in the table are those of the finished entry, not those passed in. The "killed" row
    // passes 0 and expects the scavenge flag although the delegate's scavenge switch is off, so
    // the factory adds it. The last row goes past the factories: release() hands the raw entry to
    // the diary, and the same kind 35 that is heard in the "stamp" row is not heard there.
    const std::vector<Case> cases = {
        {"join", [&](DravonDiary& d) { d.LogCharacterJoinShelter(&m_mara, true, 1); },
         "DravonDiaryEntryCharacterJoinShelter", 6, 1, true,
         [](const DravonDiaryEntry& e) { return std::string(e.GetEventID()) == "Accepted"; }},
        {"killed", [&](DravonDiary& d) { d.LogCharacterKilled(&m_mara, other, 0); },
         "DravonDiaryEntryCharacterKilled", 5, DRAVON_DIARYFLAG_SCAVENGE, true,
         [&](const DravonDiaryEntry& e)
         { return static_cast<const DravonDiaryEntryCharacterKilled&>(e).m_characterName == other; }},
        {"request", [&](DravonDiary& d) { d.LogCharacterRequestFulfilled(&m_mara, other, 0); },
         "DravonDiaryEntryRequestFulfilled", 8, 0, true, none},
        {"new home", [&](DravonDiary& d) { d.LogChildNewHome(&m_mara, 0); }, "DravonDiaryEntryChildNewHome",
         36, 0, true, none},
        {"left alone", [&](DravonDiary& d) { d.LogChildLeftAlone(&m_mara, 0); },
         "DravonDiaryEntryChildLeftAlone", 41, 0, true, none},
        {"lonely", [&](DravonDiary& d) { d.LogChildLonely(&m_mara, 0); }, "DravonDiaryEntryChildLonely", 42,
         0, true, none},
        {"work hard", [&](DravonDiary& d) { d.LogChildWorkHard(&m_mara, 0); },
         "DravonDiaryEntryChildWorkHard", 43, 0, true, none},
        {"close combat", [&](DravonDiary& d) { d.LogCloseCombat(&m_mara, other, true, 0); },
         "DravonDiaryEntryCombat", 16, DRAVON_DIARYFLAG_SCAVENGE, true,
         [](const DravonDiaryEntry& e)
         { return static_cast<const DravonDiaryEntryCombat&>(e).m_closeCombat; }},
        {"combat", [&](DravonDiary& d) { d.LogCombat(&m_mara, other, false, 0); }, "DravonDiaryEntryCombat",
         15, DRAVON_DIARYFLAG_SCAVENGE, true,
         [](const DravonDiaryEntry& e)
         { return !static_cast<const DravonDiaryEntryCombat&>(e).m_closeCombat; }},
        {"dilemma", [&](DravonDiary& d) { d.LogDilemma(&m_mara, NameString("Dil"), NameString("Yes"), 0); },
         "DravonDiaryEntryDillema", 47, 0, true,
         [](const DravonDiaryEntry& e) { return std::string(e.GetEventGroup()) == "Dil"; }},
        {"quest entry",
         [&](DravonDiary& d) { d.AddQuestEntry(&m_mara, NameString("Q"), NameString("A"), 0); },
         "DravonDiaryEntryQuest", 1, DRAVON_DIARYFLAG_SCAVENGE, true,
         [](const DravonDiaryEntry& e)
         { return !static_cast<const DravonDiaryEntryPlainText&>(e).m_showInDayLog; }},
        {"quest event", [&](DravonDiary& d) { d.LogQuestEvent(NameString("Q"), NameString("B"), true, 0); },
         "DravonDiaryEntryQuest", 1, DRAVON_DIARYFLAG_SCAVENGE, true,
         [](const DravonDiaryEntry& e)
         {
             // The two quest rows differ in this: AddQuestEntry leaves the entry out of the day
             // log, while LogQuestEvent, called with true, shows it there and finds a dweller name
             // by itself.
             return static_cast<const DravonDiaryEntryPlainText&>(e).m_showInDayLog &&
                    e.m_dwellerName == NameString("Mara");
         }},
        {"plain text", [&](DravonDiary& d) { d.LogPlainText(NameString("T"), NameString("D"), true, 2); },
         "DravonDiaryEntryPlainText", 0, 2, true,
         [](const DravonDiaryEntry& e) { return e.m_dwellerName.IsEmpty(); }},
        {"angry", [&](DravonDiary& d) { d.LogDwellerAngry(&m_mara, items, false, 0); },
         "DravonDiaryEntryDwellerAngry", 34, 0, true,
         [](const DravonDiaryEntry& e)
         { return static_cast<const DravonDiaryEntryDwellerAngry&>(e).m_items.IsEmpty(); }},
        {"ran away", [&](DravonDiary& d) { d.LogDwellerAngry(&m_mara, items, true, 0); },
         "DravonDiaryEntryDwellerAngry", 34, 0, true,
         [](const DravonDiaryEntry& e)
         { return static_cast<const DravonDiaryEntryDwellerAngry&>(e).m_items.Size() == 1; }},
        {"hungry", [&](DravonDiary& d) { d.LogDwellerHungry(&m_mara, 2); }, "DravonDiaryEntryDwellerHungry",
         20, 0, false, [](const DravonDiaryEntry& e) { return std::string(e.GetEventID()) == "2"; }},
        {"sick", [&](DravonDiary& d) { d.LogDwellerSickness(&m_mara, 3); }, "DravonDiaryEntryDwellerSickness",
         12, 0, false, none},
        {"wounded", [&](DravonDiary& d) { d.LogDwellerWounded(&m_mara, 1); },
         "DravonDiaryEntryDwellerWounded", 13, 0, false, none},
        {"no effect", [&](DravonDiary& d) { d.LogDwellerSicknessNoEffect(&m_mara, 1); },
         "DravonDiaryEntryDwellerSicknessNoEffect", 33, 1, false, none},
        {"morale", [&](DravonDiary& d) { d.LogDwellerMorale(&m_mara, 4); }, "DravonDiaryEntryDwellerMorale",
         38, 0, true, none},
        {"heat", [&](DravonDiary& d) { d.LogShelterHeatLevel(2); }, "DravonDiaryEntryShelterHeatLevel", 14, 0,
         true, [](const DravonDiaryEntry& e) { return e.m_dwellerName.IsEmpty(); }},
        {"child alone", [&](DravonDiary& d) { d.LogShelterAttackedWithChildAlone(&m_mara, 0); },
         "DravonDiaryEntryShelterAttackedWithChildAlone", 40, 0, false, none},
        {"returned", [&](DravonDiary& d) { d.LogReturnedFromScavenge(&m_mara, items, 0); },
         "DravonDiaryEntryReturnedFromScavenge", 11, 0, true,
         [&](const DravonDiaryEntry& e)
         {
             // Both halves matter: the entry has the one item and the caller's array is left
             // empty, so the items are moved into the entry and not copied. A caller must not
             // count on its array afterwards.
             return static_cast<const DravonDiaryEntryReturnedFromScavenge&>(e).m_items.Size() == 1 &&
                    items.IsEmpty();
         }},
        {"visit return",
         [&](DravonDiary& d) { d.LogReturnFromVisit(&m_mara, NameString("Trader"), items, 0); },
         "DravonDiaryEntryReturnFromVisit", 24, DRAVON_DIARYFLAG_TYPE_SHELTER, true,
         [](const DravonDiaryEntry& e) { return std::string(e.GetEventID()) == "Trader"; }},
        {"items stolen", [&](DravonDiary& d) { d.LogItemsStolen(&m_mara, 7.5f, 0); },
         "DravonDiaryEntryItemsStolen", 3, DRAVON_DIARYFLAG_SCAVENGE, true,
         [](const DravonDiaryEntry& e)
         { return static_cast<const DravonDiaryEntryItemsStolen&>(e).m_value == 7.5f; }},
        {"location", [&](DravonDiary& d) { d.LogLocationVisited(&m_mara, NameString("Mill"), 0); },
         "DravonDiaryEntryLocationVisited", 2, 0, true, none},
        {"stamp", [&](DravonDiary& d) { d.LogStamp(&m_mara, 35, 4); }, "DravonDiaryEntryStamp", 35, 4, true,
         none},
        {"stimulant", [&](DravonDiary& d) { d.LogStimulantShortage(&m_mara, 1, 0); },
         "DravonDiaryEntryStimulantShortage", 25, 0, true, none},
        {"trauma left", [&](DravonDiary& d) { d.LogTraumaDwellerLeftShelter(&m_mara, items, 0); },
         "DravonDiaryEntryTraumaDwellerLeftShelter", 17, 0, true,
         [](const DravonDiaryEntry& e) { return std::string(e.GetEventID()) == "LeftAndRobbedShelter"; }},
        {"visitor", [&](DravonDiary& d) { d.LogVisitor(&m_mara, 0, NameString("Trader"), 0); },
         "DravonDiaryEntryVisitor", 19, 0, true, none},
        {"with flags", [&](DravonDiary& d) { d.AddEntryWithFlags(diarytest::StampEntry(35).release(), 8); },
         "DravonDiaryEntryStamp", 35, 8, false, none},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // An empty diary for each row makes the size check mean "exactly one entry from this
        // factory". It is also needed by the combat rows: both log Mara against the same opponent
        // on the same day, and the second would be refused as a repeat if the first were still
        // there.
        GetDravonDiary().Clear();
        // Refills the shared array after a row whose factory took its item, so that later rows
        // again start with one.
        if (items.IsEmpty())
            items.Grow(1, true);
        // Without this the marks of an earlier row would make a silent entry look heard.
        ClearGameSystemCalls();
        c.log(GetDravonDiary());
        // Last() would index before the start of an empty list, so the test stops here if nothing
        // was recorded.
        ASSERT_EQ(GetDravonDiary().GetEntries().Size(), 1);
        const DravonDiaryEntry& entry = Last();
        // The class name is compared before `field` runs, because most of those checks cast the
        // entry to its concrete type without a test of their own.
        EXPECT_STREQ(entry.GetClassName(), c.className);
        EXPECT_EQ(entry.GetEntryType(), c.type);
        EXPECT_EQ(entry.m_flags, c.flags);
        const std::vector<std::string> stations = Stations();
        const bool heard =
            std::find(stations.begin(), stations.end(), "test: dweller heard") != stations.end();
        EXPECT_EQ(heard, c.heard);
        EXPECT_TRUE(c.field(entry));
    }
}

TEST_F(DiaryRecording, TheTriggerAndEndingFactoriesFollowTheirOwnRules)
{
    LogCapture log;
    // Both calls record an entry, the dweller's and the stranger's alike. What the isDweller
    // argument changes is the comments hook, counted below.
    GetDravonDiary().LogCharacterEnterTrigger(NameString("Mara"), NameString("Porch"), true, 0);
    GetDravonDiary().LogCharacterEnterTrigger(NameString("Raider"), NameString("Porch"), false, 3);
    EXPECT_EQ(log.Count("LogCharacterEnterTrigger Raider, trigger name: Porch, isDweller: no, flag 3"), 1);
    int triggerHooks = 0;
    // Walks the raw calls, as Stations() leaves the trigger hook out.
    for (const char* call : GetGameSystemCalls())
        triggerHooks += std::string(call) == "DravonSpeakableCommentsConfig::OnTrigger" ? 1 : 0;
    EXPECT_EQ(triggerHooks, 1) << "a dweller's only";
    EXPECT_EQ(GetDravonDiary().GetEntries().Size(), 2);

    // Without an ending text the endings record nothing.
    GetDravonDiary().Clear();
    // Neither dweller was given a biography in this test, so there is no ending text to find. The
    // call with a null dweller must come through as quietly as the others.
    GetDravonDiary().LogWarEnded(&m_mara, 0);
    GetDravonDiary().LogSpecialDwellerEnding(&m_mara, 0);
    GetDravonDiary().LogWarEnded(nullptr, 0);
    EXPECT_TRUE(GetDravonDiary().GetEntries().IsEmpty());

    // The late scavenger is missed when the day begins, by name and GUID.
    GetDravonDiary().LogDwellerLateFromScavenge(NameString("Ivo"), m_ivoGUID, 0);
    // The time is set by the factory from the configured opening hour of the day, with 0 minutes,
    // and not taken from the moment of the call.
    EXPECT_EQ(Last().m_time, DravonTime(GetDravonMainParams().m_dayBeginHour, 0));
    EXPECT_EQ(Last().m_dwellerGuid, m_ivoGUID);

    // The mourning entry takes the GUID of the diary's record of the name.
    DravonPersonalInfo record;
    record.m_name = NameString("Ivo");
    record.m_characterGUID = m_ivoGUID;
    GetDravonDiary().AddCharacter(record);
    // Has the name but no GUID, so the GUID found on the entry can only come from the record added
    // above, looked up by name.
    DravonPersonalInfo unknown;
    unknown.m_name = NameString("Ivo");
    GetDravonDiary().LogEndOfMourning(unknown, NameString("Mara"), 0);
    EXPECT_EQ(Last().m_dwellerName, NameString("Ivo"));
    EXPECT_EQ(Last().m_dwellerGuid, m_ivoGUID);
}

// Biographies of 3 stages and of 1 stage cover the ordinary case and the one where the ending is
// also the beginning. The entries are logged so that Mara has two earlier endings and Ivo one,
// which shows that the special ending reaches back by character and not just to the newest entry.
TEST_F(DiaryRecording, AnEndingTakesTheLastStageAndASpecialEndingInvalidatesTheCharactersEarlierEndings)
{
    GetDravonEmotionalInfluenceConfig().Reset();
    AddRecordingBioLog("Bio_Mara", "Story/Mara", 3);
    AddRecordingBioLog("Bio_Ivo", "Story/Ivo", 1);
    // Added beside the RecordingCharacter from SetUp; together they answer one personal info
    // request with name, GUID and biography.
    m_mara.AddComponent(new RecordingBioLogOwner("Bio_Mara"));
    m_ivo.AddComponent(new RecordingBioLogOwner("Bio_Ivo"));

    GetDravonDiary().LogWarEnded(&m_mara, 0);
    ASSERT_EQ(GetDravonDiary().GetEntries().Size(), 1);
    // A pointer to the entry itself is kept across later additions. The diary's list holds
    // pointers, so growing it does not move the entries; Clear would end them, which is why it
    // comes after the last check.
    const DravonDiaryEntry* maraWarEnded = &Last();
    // An ASSERT, because the cast below is valid for this class alone.
    ASSERT_STREQ(maraWarEnded->GetClassName(), "DravonDiaryEntryWarEnded");
    EXPECT_EQ(static_cast<const DravonDiaryEntryWarEnded*>(maraWarEnded)->m_ending,
              NameString("Story/Mara/Ending"));
    EXPECT_EQ(maraWarEnded->m_dwellerGuid, m_maraGUID);

    GetDravonDiary().LogWarEnded(&m_ivo, 0);
    ASSERT_EQ(GetDravonDiary().GetEntries().Size(), 2);
    const DravonDiaryEntry* ivoWarEnded = &Last();
    EXPECT_EQ(static_cast<const DravonDiaryEntryWarEnded*>(ivoWarEnded)->m_ending,
              NameString("Story/Ivo/Ending"));
    // A departure is an ending of its character too.
    GetDravonDiary().LogDwellerDiedByGUID(NameString("Mara"), m_maraGUID, NameString("Shot"), 0);
    ASSERT_EQ(GetDravonDiary().GetEntries().Size(), 3);
    // Mara's second earlier ending. It was recorded through a different factory from the first and
    // is of another class, yet it must be invalidated as well.
    const DravonDiaryEntry* maraDied = &Last();

    GetDravonDiary().LogSpecialDwellerEnding(&m_mara, 0);
    ASSERT_EQ(GetDravonDiary().GetEntries().Size(), 4);
    const DravonDiaryEntry* special = &Last();
    ASSERT_STREQ(special->GetClassName(), "DravonDiarySpecialDwellerEnding");
    EXPECT_EQ(static_cast<const DravonDiarySpecialDwellerEnding*>(special)->m_ending,
              NameString("Story/Mara/Ending"));
    EXPECT_EQ(special->m_dwellerGuid, m_maraGUID);
    // The flag is set on entries that are already in the diary: they stay in the list, and the
    // count of 4 above includes them. The new special ending has to be left out of its own sweep,
    // as the last check of the four shows.
    EXPECT_TRUE(maraWarEnded->m_invalidated);
    EXPECT_TRUE(maraDied->m_invalidated);
    EXPECT_FALSE(ivoWarEnded->m_invalidated) << "another character's ending stands";
    EXPECT_FALSE(special->m_invalidated);
    GetDravonEmotionalInfluenceConfig().Reset();
    GetDravonDiary().Clear();
}

// Three deaths with different outcomes: a protector's gives two entries, one logged by GUID gives
// one without the scavenge flag, and that of a pregnant dweller is recorded as another kind
// altogether.
TEST_F(DiaryRecording, ADeathIsMajorAndAProtectorsDeathAddsItsStampAPregnantDeathIsALeaving)
{
    DravonPersonalInfo protector;
    protector.m_name = NameString("Mara");
    protector.m_characterGUID = m_maraGUID;
    // Both records are in the diary before SetProtector links them, since the link is written into
    // the records. It is through Mara's record that the diary knows of the child when she dies.
    GetDravonDiary().AddCharacter(protector);
    DravonPersonalInfo child;
    child.m_name = NameString("Pip");
    child.m_characterGUID = RecordingGUID(9);
    GetDravonDiary().AddCharacter(child);
    GetDravonDiary().SetProtector(child.m_characterGUID, m_maraGUID);

    GetDravonGameDelegate().SetScavengeForTesting(true);
    GetDravonDiary().LogDwellerDied(&m_mara, NameString("Shot"), 1);
    GetDravonGameDelegate().SetScavengeForTesting(false);
    // A reference to the diary's own list, not a copy, so it shows the new contents after each
    // Clear below.
    const auto& entries = GetDravonDiary().GetEntries();
    ASSERT_EQ(entries.Size(), 2);
    EXPECT_EQ(entries[0]->GetEntryType(), 4u);
    // The caller's 1 is kept and two bits are added: major because it is a death, scavenge because
    // the delegate's switch was on during the call.
    EXPECT_EQ(entries[0]->m_flags, 1u | DRAVON_DIARYFLAG_TYPE_MAJOR | DRAVON_DIARYFLAG_SCAVENGE);
    EXPECT_EQ(entries[1]->GetEntryType(), 44u);
    EXPECT_EQ(entries[1]->m_dwellerName, NameString("Mara"));
    // The stamp is an entry of its own: neither the 1 passed for the death nor the scavenge flag
    // is carried over to it.
    EXPECT_EQ(entries[1]->m_flags, 0u);
    EXPECT_TRUE(GetDravonDiary().HasDwellerDied(NameString("Mara")));

    // By GUID: no scavenge bit; a record without a child gives no stamp.
    GetDravonDiary().Clear();
    GetDravonGameDelegate().SetScavengeForTesting(true);
    GetDravonDiary().LogDwellerDiedByGUID(NameString("Ivo"), m_ivoGUID, NameString("Sick"), 0);
    ASSERT_EQ(entries.Size(), 1);
    // The scavenge switch is on here as in the first case, so the missing bit is due to the
    // factory and not to the situation.
    EXPECT_EQ(entries[0]->m_flags, DRAVON_DIARYFLAG_TYPE_MAJOR);
    EXPECT_EQ(entries[0]->m_dwellerGuid, m_ivoGUID);
    GetDravonGameDelegate().SetScavengeForTesting(false);

    GetDravonDiary().Clear();
    // The tag on the entity changes the outcome of the same LogDwellerDied call. The entry has the
    // class of the "trauma left" row of the table, but its event is "LeftShelter", where that row,
    // which passes an item, gets "LeftAndRobbedShelter".
    m_ivo.AddTag(NameString("Pregnant"));
    GetDravonDiary().LogDwellerDied(&m_ivo, NameString("Shot"), 0);
    ASSERT_EQ(entries.Size(), 1);
    EXPECT_STREQ(entries[0]->GetClassName(), "DravonDiaryEntryTraumaDwellerLeftShelter");
    EXPECT_STREQ(entries[0]->GetEventID(), "LeftShelter");
}

// A fight is known by its pair of names and its day, not by its form. Of the first four calls the
// second is dropped, although it is ordinary combat after close combat; Mara against the thug and
// Ivo against the raider are different pairs, so 3 entries remain.
TEST_F(DiaryRecording, TwoCharactersFightOnceADay)
{
    const NameString raider("Raider");
    GetDravonDiary().LogCloseCombat(&m_mara, raider, true, 0);
    GetDravonDiary().LogCombat(&m_mara, raider, false, 0);
    GetDravonDiary().LogCloseCombat(&m_mara, NameString("Thug"), true, 0);
    GetDravonDiary().LogCloseCombat(&m_ivo, raider, true, 0);
    EXPECT_EQ(GetDravonDiary().GetEntries().Size(), 3) << "the second fight of Mara and the raider today";
    GetDravonGlobalState().SetCurrentDay(4);
    GetDravonDiary().LogCombat(&m_mara, raider, false, 0);
    EXPECT_EQ(GetDravonDiary().GetEntries().Size(), 4) << "the next day it counts again";
    // Mara met the raider again on day 4, so the later fight counts: 4 - 4 = 0. Ivo's last fight
    // was on day 3, so the form without an opponent gives 4 - 3 = 1.
    EXPECT_EQ(GetDravonDiary().GetDaysSinceCombat(NameString("Mara"), raider), 0);
    EXPECT_EQ(GetDravonDiary().GetDaysSinceCombat(NameString("Ivo")), 1);
}

// Adding a character twice leaves two records: the child's are at 0 and 1, Mara's at 2 and 3.
// Linking writes to the later of each pair, while the finds answer the earlier, so a link is not
// seen through a record got from a find when there are duplicates.
TEST_F(DiaryRecording, AProtectorIsLinkedOnTheLastRecordOfEachGUID)
{
    const SimpleGUID childGUID = RecordingGUID(7);
    DravonPersonalInfo child;
    child.m_name = NameString("Pip");
    child.m_characterGUID = childGUID;
    GetDravonDiary().AddCharacter(child);
    GetDravonDiary().AddCharacter(child);
    DravonPersonalInfo protector;
    protector.m_name = NameString("Mara");
    protector.m_characterGUID = m_maraGUID;
    GetDravonDiary().AddCharacter(protector);
    GetDravonDiary().AddCharacter(protector);

    GetDravonDiary().SetProtector(childGUID, m_maraGUID);
    // No record has this GUID. The child's list grows all the same, and Mara's link from the call
    // before is left as it was.
    GetDravonDiary().SetProtector(childGUID, RecordingGUID(8));
    const auto& records = GetDravonDiary().GetCharacters();
    EXPECT_TRUE(records[0].m_protectorsGUIDs.IsEmpty());
    ASSERT_EQ(records[1].m_protectorsGUIDs.Size(), 2) << "a missing protector is still named";
    EXPECT_EQ(records[1].m_protectorsGUIDs[0], m_maraGUID);
    EXPECT_TRUE(records[2].m_childGUID.IsNull());
    EXPECT_EQ(records[3].m_childGUID, childGUID);
    // The finds answer the first record.
    EXPECT_EQ(GetDravonDiary().FindCharacterRecordByGUID(childGUID), &records[0]);
    // Addresses are compared, so this also shows that a find hands out the diary's own record and
    // not a copy. Names follow the same rule as GUIDs, and a null GUID matches nothing.
    EXPECT_EQ(GetDravonDiary().FindCharacterRecordByName(NameString("Mara")), &records[2]);
    EXPECT_EQ(GetDravonDiary().FindCharacterRecordByGUID(SimpleGUID()), nullptr);
}
} // namespace diaryrecording
