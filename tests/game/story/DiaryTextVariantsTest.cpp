// The text keys a dweller's log offers for a diary entry, chosen through a
// real string manager over a fixture string tree: perspectives, pregnancy,
// psyche levels, tidying, personal-history stages, endings, and the draw of
// a key no dweller of the shelter has used yet.
#include "../ScratchStringManager.h"
#include "DiaryTestEntries.h"
#include "core/random/RandomMWC.h"
#include "game/characters/DravonEmotionalComponent.h"
#include "game/characters/DravonEmotionalComponentConfig.h"
#include "game/characters/DravonEmotionalInfluenceConfig.h"
#include "game/characters/DravonEmotionalMemoryData.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/characters/DravonPsycheInfo.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "game/story/DravonDiaryEntryTextVariants.h"
#include "game/story/DravonStoryEventConfig.h"
#include "localization/tree/GameStringGroup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace textvariantstest
{
// Checks which text keys a dweller is offered for a diary entry and which one is then picked. The
// fixture fills the shared diary with character records, the story event configuration with two
// fire events and a scratch string manager with a small tree. A test then builds the viewing
// dweller as an entity whose body component answers events from plain fields, asks for the
// candidates and compares the list in its order. The random generator, the configurations and the
// global flags are shared by the process, so TearDown puts them back.
SimpleGUID Guid(u8 tag)
{
    SimpleGUID guid;
    guid.m_bytes[0] = tag;
    guid.m_bytes[15] = 0x7C;
    return guid;
}

// The characters: an unrelated adult woman, a boy and his protector.
constexpr const char* kAdult = "Char_Wren";
constexpr const char* kKid = "Char_Pip";
constexpr const char* kProtector = "Char_Odo";
// One tag gives the same GUID to a character's diary record and to the entity that plays the
// character, so the two can be matched.
constexpr u8 kAdultTag = 1;
constexpr u8 kKidTag = 2;
constexpr u8 kProtectorTag = 3;

// The keys of the fixture's fire entry.
constexpr const char* kHero = "Log/Fire/Hero";
constexpr const char* kOthers = "Log/Fire/Others";

// What the rest of a dweller answers: its personal information, its psyche
// and the log texts it has used (those two left to a real emotional
// component when `answersEmotions` is false).
class TextVariantsBody : public DravonComponent
{
public:
    explicit TextVariantsBody(bool answersEmotions = true)
    {
        SubscribeTo(DRAVON_EVENT_GETPERSONALINFO_SIMPLE);
        if (!answersEmotions)
            return;
        SubscribeTo(DRAVON_EVENT_GETPSYCHEINFO);
        SubscribeTo(DRAVON_EVENT_GETUSEDBIOLOGTEXTS);
    }
    // The type of `payload` follows from the event id alone and the casts are not checked, so a
    // sender has to pass exactly the type of the branch it reaches.
    void HandleGameEvent(DravonComponentHost&, i32 eventId, void* payload, void*) override
    {
        if (eventId == DRAVON_EVENT_GETPERSONALINFO_SIMPLE)
        {
            // Three fields are filled in; the rest of the sender's structure stays as it was, so a
            // test that needs another field has to have it copied here.
            auto* info = static_cast<DravonPersonalInfo*>(payload);
            info->m_name = m_info.m_name;
            info->m_characterGUID = m_info.m_characterGUID;
            info->m_bioLogID = m_info.m_bioLogID;
        }
        else if (eventId == DRAVON_EVENT_GETPSYCHEINFO)
        {
            *static_cast<DravonPsycheInfo*>(payload) = m_psyche;
        }
        else if (eventId == DRAVON_EVENT_GETUSEDBIOLOGTEXTS)
        {
            // Adds to the sender's list without emptying it, so the texts of several dwellers can
            // be gathered in one list.
            for (const std::string& text : m_used)
                static_cast<DynarraySafe<NameString>*>(payload)->Add(NameString(text.c_str()));
        }
    }

    DravonPersonalInfo m_info;
    DravonPsycheInfo m_psyche;
    std::vector<std::string> m_used;
};

// A dweller that can look at entries: an entity with the body above. The body is reached through a
// plain pointer, so a test can change its answers after the entity has been put together.
struct TextVariantsDweller
{
    TextVariantsDweller(const char* name, u8 tag, const char* bioLogId = "")
    {
        // Not deleted by this struct: the body is handed to the entity at the end of the
        // constructor.
        body = new TextVariantsBody;
        body->m_info.m_name = NameString(name);
        body->m_info.m_characterGUID = Guid(tag);
        body->m_info.m_bioLogID = NameString(bioLogId);
        entity.AddComponent(body);
    }
    // The body hands out these values when it is asked, so this has to be called before the texts
    // are collected. Empty strings stand for no psyche and no modifier.
    void Psyche(const char* tag, const char* modifier)
    {
        body->m_psyche.psycheTag = NameString(tag);
        body->m_psyche.psycheTagModifier = NameString(modifier);
    }

    DravonGameEntity entity;
    TextVariantsBody* body = nullptr;
};

// Keeps order and repeats, so the comparisons also check the order of the candidates.
std::vector<std::string> Keys(const DynarraySafe<NameString>& list)
{
    std::vector<std::string> keys;
    for (const NameString& key : list)
        keys.push_back(key.c_str());
    return keys;
}

class DiaryTextVariants : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Read before anything else, so TearDown can put the generator back to where it stood
        // before the test.
        ReadRandomMWCSeed(m_savedZ, m_savedW);
        GetDravonDiary().Clear();
        GetDravonStoryEventConfig().Reset();
        GetDravonEmotionalInfluenceConfig().Reset();
        // A failure here skips the test body, but TearDown still runs. AddStrings() below needs
        // the mounted manager.
        ASSERT_TRUE(m_strings.IsMounted());
        AddFamily();
        AddFireEvent();
        AddStrings();
    }
    void TearDown() override
    {
        // Runs after each test of the fixture, so it also has to work where no scene was started.
        DravonScene::DestroyRunning();
        // The ending test leaves the alternate victory switched on; without this reset the next
        // test would start with it.
        GetDravonGlobalState().SetEscaped(false);
        GetDravonGlobalState().SetZK1AlternateVictory(false);
        GetDravonEmotionalInfluenceConfig().Reset();
        GetDravonStoryEventConfig().Reset();
        GetDravonDiary().Clear();
        SeedRandomMWC(m_savedZ, m_savedW);
    }

    // The kid names his protector, the protector her child.
    static void AddFamily()
    {
        DravonPersonalInfo adult;
        adult.m_name = NameString(kAdult);
        adult.m_characterGUID = Guid(kAdultTag);
        GetDravonDiary().AddCharacter(adult);

        DravonPersonalInfo kid;
        kid.m_name = NameString(kKid);
        kid.m_isKid = true;
        kid.m_characterGUID = Guid(kKidTag);
        kid.m_protectorsGUIDs.Add(Guid(0x44)); // nobody's record
        // Second in the list on purpose of the case: a lookup that gave up at the unknown GUID
        // before it would not find Odo, and Pip would lose the kid's perspective.
        kid.m_protectorsGUIDs.Add(Guid(kProtectorTag));
        GetDravonDiary().AddCharacter(kid);

        DravonPersonalInfo protector;
        protector.m_name = NameString(kProtector);
        protector.m_characterGUID = Guid(kProtectorTag);
        protector.m_childGUID = Guid(kKidTag);
        GetDravonDiary().AddCharacter(protector);
    }

    // "Fire"/"Night" has both catalogues; "Fire"/"Quiet" only the others'
    // plain key, without perspective groups.
    static void AddFireEvent()
    {
        auto& groups = GetDravonStoryEventConfig().m_eventGroups;
        // Grow returns the index of the new element. The reference holds as long as `groups` does
        // not grow again, so the group is filled right away.
        DravonStoryEventGroupConfigEntry& group = groups[groups.Grow(1, true)];
        group.m_groupId = NameString("Fire");
        auto* night = new DravonStoryEventConfigEntry();
        night->m_eventId = NameString("Night");
        night->m_bioLogHeroTextCatalog = NameString(kHero);
        night->m_bioLogSpectatorTextCatalog = NameString(kOthers);
        group.m_events.Add(night);
        auto* quiet = new DravonStoryEventConfigEntry();
        quiet->m_eventId = NameString("Quiet");
        quiet->m_bioLogSpectatorTextCatalog = NameString("Log/Quiet");
        group.m_events.Add(quiet);
    }

    // Adds the string at `path`, making the groups before its last part.
    void AddString(const std::string& path)
    {
        GameStringGroup* group = m_strings.Manager().GetRootGroup();
        size_t start = 0;
        // Each pass handles one part that ends in a slash. "Log/Quiet/Nothing" goes through the
        // groups "Log" and "Quiet" and leaves "Nothing" to be added as a string; a path without a
        // slash goes straight into the root.
        for (size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', start))
        {
            const std::string part = path.substr(start, slash - start);
            // Looked for before it is made, so the paths that begin with "Log" share one group
            // instead of adding a new "Log" each.
            GameStringGroup* next = group->FindGroup(part.c_str());
            group = next != nullptr ? next : group->AddGroup(part.c_str());
            start = slash + 1;
        }
        group->AddString(path.substr(start).c_str());
    }

    void AddStrings()
    {
        // The order of this list is the order in which the tests expect the keys. "Saw" stands
        // before "Heard", so a result sorted by name would fail.
        for (const char* path :
             {"Log/Fire/Hero/Burnt", "Log/Fire/Hero/Smoke", "Log/Fire/Others/Saw", "Log/Fire/Others/Heard",
              "Log/Fire/Others/Deep/Sub/Lost", "Log/Fire/Others/Pregnant/Feared",
              "Log/Fire/Others/KIDPERSPECTIVE/Brave", "Log/Fire/Others/PROTECTORPERSPECTIVE/Worried",
              "Log/Fire/Others/Gentle/Sad", "Log/Fire/Others/Gentle/Shaken/Trembled",
              "Log/Fire/Others/Gentle/Shaken/Wept", "Log/Fire/Others/Gentle/Shaken/Deep/Sub/Lost",
              "Log/Quiet/Nothing", "Story/Wren/Arrival/Came", "Story/Wren/Arrival/Stayed", "Story/Wren/Later",
              "Story/Wren/Locked/Never"})
            AddString(path);
    }

    // A plain-text entry of "Fire"/`id` about `name`, resolved.
    static std::unique_ptr<DravonDiaryEntry> FireEntry(const char* about, const char* id = "Night")
    {
        std::unique_ptr<DravonDiaryEntry> entry = diarytest::EventEntry("Fire", id, about);
        // Needs the group and id already set and the event configuration filled. An id the
        // configuration lacks, such as "Unknown", still gives an entry, for the case without
        // configuration.
        entry->ResolveConfigEntry();
        return entry;
    }

    // Wren's story: three stages, the second's first text locked behind
    // an event that never happens, the last one her ending.
    static void AddWrenStory()
    {
        DravonEmotionalInfluenceConfig& influence = GetDravonEmotionalInfluenceConfig();
        // The history test below removes this event again to show that no text is found without
        // it.
        auto* history = new DravonEmotionalEventData;
        history->m_groupId = NameString("DwellerHistory");
        influence.m_eventsData.Add(history);

        // Stands before Wren's settings, so taking the first element instead of searching by id
        // would give the wrong story. Its three stages have no texts, which the ending test uses.
        DravonBioLogSettingsEntry& other =
            influence.m_bioLogSettings[influence.m_bioLogSettings.Grow(1, true)];
        other.m_dwellerId = NameString("Bio_Other");
        other.m_dwellerHistory.Grow(3, true);

        // This Grow may move the array, so `other` must not be used from here on.
        DravonBioLogSettingsEntry& wren =
            influence.m_bioLogSettings[influence.m_bioLogSettings.Grow(1, true)];
        wren.m_dwellerId = NameString("Bio_Wren");
        wren.m_dwellerHistory.Grow(3, true);
        // Holds `wren` by reference, so the settings must not grow between the calls. A second
        // call for the same stage adds another entry behind the first.
        auto addText = [&](i32 stage, const char* text, const char* requiredEvent)
        {
            auto& entries = wren.m_dwellerHistory[stage].m_dwellerHistoryEntries;
            DravonBioLogDwellerHistoryEntry& entry = entries[entries.Grow(1, true)];
            entry.m_text = NameString(text);
            if (requiredEvent != nullptr)
                entry.m_requiredEvents[entry.m_requiredEvents.Grow(1, true)].m_eventId =
                    NameString(requiredEvent);
        };
        // Three sorts of text key: "Story/Wren/Arrival" is a group and stands for the two strings
        // in it, "Story/Wren/Later" is itself a string, and "Story/Wren/Ending" is not in the tree
        // at all.
        addText(0, "Story/Wren/Arrival", nullptr);
        addText(1, "Story/Wren/Locked", "NeverHappens");
        addText(1, "Story/Wren/Later", nullptr);
        addText(2, "Story/Wren/Ending", nullptr);
    }

    // Made anew with the fixture for each test, so the tree starts empty and SetUp fills it; the
    // shared objects have to be reset by hand instead.
    ScratchStringManager m_strings;

private:
    u32 m_savedZ = 0;
    u32 m_savedW = 0;
};

// ---- Other entries ----
struct VariantCase
{
    const char* label;
    // The same name in `viewer` and `about` makes the entry the viewer's own, for which the cases
    // expect the hero's catalogue; different names lead to the others' catalogue.
    const char* viewer;
    const char* about;
    bool pregnant;
    const char* psyche;
    const char* modifier;
    std::vector<std::string> expected;
    const char* eventId = "Night";
};

// The cases give the order of choice. A kid or protector perspective replaces the catalogue's base
// group; below that, "Pregnant" comes before the psyche, and the psyche's modifier group before
// the psyche's own. A missing group falls back one step: Gentle with Calm gives "Gentle/Sad", and
// Stern gives "Saw" and "Heard". Only strings directly in the chosen group count, so
// "Deep/Sub/Lost" does not appear.
TEST_F(DiaryTextVariants, OtherEntriesTakeTheMostParticularGroupThatHasTexts)
{
    const std::string hero = kHero;
    const std::string others = kOthers;
    const VariantCase cases[] = {
        {"own entry", kAdult, kAdult, false, "", "", {hero + "/Burnt", hero + "/Smoke"}},
        {"own entry, pregnant without a group there",
         kAdult,
         kAdult,
         true,
         "",
         "",
         {hero + "/Burnt", hero + "/Smoke"}},
        {"another's entry: direct texts only",
         kAdult,
         kProtector,
         false,
         "",
         "",
         {others + "/Saw", others + "/Heard"}},
        {"kid about its protector", kKid, kProtector, false, "", "", {others + "/KIDPERSPECTIVE/Brave"}},
        {"kid about an unrelated adult", kKid, kAdult, false, "", "", {others + "/Saw", others + "/Heard"}},
        {"protector about her child",
         kProtector,
         kKid,
         false,
         "",
         "",
         {others + "/PROTECTORPERSPECTIVE/Worried"}},
        {"unrelated adult about the kid", kAdult, kKid, false, "", "", {others + "/Saw", others + "/Heard"}},
        {"pregnancy wins over psyche",
         kAdult,
         kProtector,
         true,
         "Gentle",
         "Shaken",
         {others + "/Pregnant/Feared"}},
        {"psyche and modifier, deeper groups dropped",
         kAdult,
         kProtector,
         false,
         "Gentle",
         "Shaken",
         {others + "/Gentle/Shaken/Trembled", others + "/Gentle/Shaken/Wept"}},
        {"an unknown modifier falls back to the psyche",
         kAdult,
         kProtector,
         false,
         "Gentle",
         "Calm",
         {others + "/Gentle/Sad"}},
        {"psyche without modifier", kAdult, kProtector, false, "Gentle", "", {others + "/Gentle/Sad"}},
        {"an unknown psyche falls back to the base",
         kAdult,
         kProtector,
         false,
         "Stern",
         "",
         {others + "/Saw", others + "/Heard"}},
        {"a perspective replaces the base even without texts", kProtector, kKid, false, "", "", {}, "Quiet"},
        {"no owner catalogue", kAdult, kAdult, false, "", "", {}, "Quiet"},
        {"the others' catalogue without perspective",
         kAdult,
         kKid,
         false,
         "",
         "",
         {"Log/Quiet/Nothing"},
         "Quiet"},
        {"an entry without configuration", kAdult, kProtector, false, "", "", {}, "Unknown"},
    };
    for (const VariantCase& c : cases)
    {
        // The GUID has to be the one in the diary record of that name, since the family links are
        // kept there as GUIDs.
        const u8 tag = std::string(c.viewer) == kKid     ? kKidTag
                       : std::string(c.viewer) == kAdult ? kAdultTag
                                                         : kProtectorTag;
        // Built anew for each case, so tags and psyche do not carry over into the next one.
        TextVariantsDweller viewer(c.viewer, tag);
        viewer.Psyche(c.psyche, c.modifier);
        // The entity's tags are set before the texts are asked for. The kid's diary record says
        // the same through m_isKid.
        if (tag == kKidTag)
            viewer.entity.AddTag(NameString("Kid"));
        if (c.pregnant)
            viewer.entity.AddTag(NameString("Pregnant"));
        std::unique_ptr<DravonDiaryEntry> entry = FireEntry(c.about, c.eventId);
        DynarraySafe<NameString> candidates;
        // These entries are no personal history, so no memory record is passed.
        SetDiaryEntryText(viewer.entity, *entry, candidates, nullptr);
        EXPECT_EQ(Keys(candidates), c.expected) << c.label;
    }
}

TEST_F(DiaryTextVariants, TidyingDropsAdjacentRepeatsOnlyWithoutSorting)
{
    // A caller's list that already holds keys: the repeats next to each
    // other go, the one further on stays, and nothing is reordered.
    TextVariantsDweller viewer(kAdult, kAdultTag);
    // The "Pregnant" group holds one string, so exactly one key joins the four already in the
    // list.
    viewer.entity.AddTag(NameString("Pregnant"));
    std::unique_ptr<DravonDiaryEntry> entry = FireEntry(kProtector);
    DynarraySafe<NameString> candidates;
    for (const char* key : {"Log/B", "Log/B", "Log/A", "Log/B"})
        candidates.Add(NameString(key));
    // With B, B, A, B in the list the collector adds "Feared" at the end and drops one of the two
    // leading B's, which leaves B, A, B and "Feared".
    CollectEntryTextVariants(viewer.entity, *entry, candidates);
    EXPECT_EQ(Keys(candidates), (std::vector<std::string>{"Log/B", "Log/A", "Log/B",
                                                          std::string(kOthers) + "/Pregnant/Feared"}));
}

TEST_F(DiaryTextVariants, WithoutAStringManagerNothingIsFound)
{
    // Released after SetUp has filled the tree. With the manager in place this own entry would
    // give "Burnt" and "Smoke", so the empty list is due to its absence.
    m_strings.Release();
    TextVariantsDweller viewer(kAdult, kAdultTag);
    std::unique_ptr<DravonDiaryEntry> entry = FireEntry(kAdult);
    DynarraySafe<NameString> candidates;
    SetDiaryEntryText(viewer.entity, *entry, candidates, nullptr);
    EXPECT_TRUE(candidates.IsEmpty());
}
// ---- End of other entries ----

// ---- Personal history and endings ----
TEST_F(DiaryTextVariants, AHistoryEntryTakesTheEarnedTextOfItsStage)
{
    AddWrenStory();
    // The biography id is what leads from the dweller to the settings filled in by AddWrenStory().
    TextVariantsDweller wren(kAdult, kAdultTag, "Bio_Wren");
    DravonDiaryEntryDwellerHistory entry;
    struct StageCase
    {
        i32 stage;
        bool record;
        std::vector<std::string> expected;
    };
    // Wren has the stages 0 to 2, and 2 is the ending. Stages 0 and 1 give their own texts, and
    // stage 1 passes over the entry whose event never happened. The value -1 gives the texts of
    // all stages before the ending, in order. The ending, 3, -2 and a missing record give nothing.
    const StageCase cases[] = {
        {0, true, {"Story/Wren/Arrival/Came", "Story/Wren/Arrival/Stayed"}},
        {1, true, {"Story/Wren/Later"}},
        {2, true, {}}, // the ending stage
        {3, true, {}},
        {-1, true, {"Story/Wren/Arrival/Came", "Story/Wren/Arrival/Stayed", "Story/Wren/Later"}},
        {-2, true, {}},
        {0, false, {}},
    };
    for (const StageCase& c : cases)
    {
        DravonEmotionalMemoryData record;
        record.m_textId = c.stage;
        DynarraySafe<NameString> candidates;
        SetDiaryEntryText(wren.entity, entry, candidates, c.record ? &record : nullptr);
        EXPECT_EQ(Keys(candidates), c.expected) << "stage " << c.stage << (c.record ? "" : ", no record");
    }
}

TEST_F(DiaryTextVariants, AHistoryEntryNeedsItsEventAndTheDwellersBiography)
{
    AddWrenStory();
    DravonDiaryEntryDwellerHistory entry;
    DravonEmotionalMemoryData record;
    record.m_textId = 0;
    // Two ways to have no biography: an empty id, and an id for which there are no settings.
    for (const char* bioLogId : {"", "Bio_Nobody"})
    {
        TextVariantsDweller stranger(kAdult, kAdultTag, bioLogId);
        DynarraySafe<NameString> candidates;
        CollectHistoryTexts(stranger.entity, entry, candidates, &record);
        EXPECT_TRUE(candidates.IsEmpty()) << "biography '" << bioLogId << "'";
    }
    // Done after the cases above, so the event is still there for them. Wren's stage 0 gives two
    // texts while the event exists, so an empty list now comes from its removal.
    GetDravonEmotionalInfluenceConfig().m_eventsData.Free();
    TextVariantsDweller wren(kAdult, kAdultTag, "Bio_Wren");
    DynarraySafe<NameString> candidates;
    CollectHistoryTexts(wren.entity, entry, candidates, &record);
    EXPECT_TRUE(candidates.IsEmpty()) << "no emotional event of the entry";
}

TEST_F(DiaryTextVariants, AnEndingTakesTheLastStagesTextAndItsAlternateAfterAnEscape)
{
    AddWrenStory();
    TextVariantsDweller wren(kAdult, kAdultTag, "Bio_Wren");
    DravonDiaryEntryWarEnded warEnded;
    DravonDiarySpecialDwellerEnding special;
    // Starts from an empty list at each call and reads the global flags as they stand, so one
    // entry can be asked again after a flag has changed. An ending needs no memory record.
    auto endingOf = [&](const DravonDiaryEntry& entry)
    {
        DynarraySafe<NameString> candidates;
        SetDiaryEntryText(wren.entity, entry, candidates, nullptr);
        return Keys(candidates);
    };
    // The key itself, though no string of that name exists.
    EXPECT_EQ(endingOf(warEnded), (std::vector<std::string>{"Story/Wren/Ending"}));
    EXPECT_EQ(endingOf(special), (std::vector<std::string>{"Story/Wren/Ending"}));
    // The war's ending is asked with the escape set, the special ending with the alternate victory
    // set and the escape cleared. Each then takes the last stage's key with "Alternate" added:
    // "Story/Wren/Ending" becomes "Story/Wren/EndingAlternate".
    GetDravonGlobalState().SetEscaped(true);
    EXPECT_EQ(endingOf(warEnded), (std::vector<std::string>{"Story/Wren/EndingAlternate"}));
    GetDravonGlobalState().SetEscaped(false);
    GetDravonGlobalState().SetZK1AlternateVictory(true);
    EXPECT_EQ(endingOf(special), (std::vector<std::string>{"Story/Wren/EndingAlternate"}));

    // This biography has a last stage without any entry, so there is no key to take and the list
    // stays empty.
    TextVariantsDweller other(kKid, kKidTag, "Bio_Other");
    DynarraySafe<NameString> candidates;
    CollectEndingTexts(other.entity, warEnded, candidates);
    EXPECT_TRUE(candidates.IsEmpty()) << "stages without texts";
}
// ---- End of personal history and endings ----

// ---- The pick ----
TEST_F(DiaryTextVariants, ThePickLeavesOutEveryTextADwellerUsedAndDrawsOnce)
{
    DravonScene& scene = DravonScene::StartNew();
    TextVariantsDweller wren(kAdult, kAdultTag);
    TextVariantsDweller pip(kKid, kKidTag);
    // The used texts are spread over two dwellers. The pick is made for Wren, yet "Log/A", which
    // only Pip has used, has to go as well.
    wren.body->m_used = {"Log/C"};
    pip.body->m_used = {"Log/A", "Log/E"};
    scene.AddDweller(&wren.entity);
    scene.AddDweller(&pip.entity);

    for (const auto& [z, w] : {std::pair<u32, u32>{1, 1}, {362436069, 521288629}, {7, 99}})
    {
        SeedRandomMWC(z, w);
        // Looks two numbers ahead: `draw` is the one the pick has to use, and `next` has to come
        // after it if the pick took exactly one.
        const u32 draw = RandomMWC();
        const u32 next = RandomMWC();
        DynarraySafe<NameString> candidates;
        // "Log/C" is in the list twice with another key between, so both places have to be
        // cleared, not just the first one found.
        for (const char* key : {"Log/A", "Log/B", "Log/C", "Log/D", "Log/C"})
            candidates.Add(NameString(key));
        // The same seed again, so the pick starts from the number read as `draw`.
        SeedRandomMWC(z, w);
        const i32 picked = PickUnusedBioLogText(&wren.entity, candidates);
        EXPECT_EQ(Keys(candidates), (std::vector<std::string>{"Log/B", "Log/D"}));
        // The index counts in the shortened list. With two keys left, an even draw gives 0, which
        // is "Log/B", and an odd one 1, which is "Log/D".
        EXPECT_EQ(picked, static_cast<i32>(draw % 2u)) << z << ", " << w;
        EXPECT_EQ(RandomMWC(), next) << "one draw";
    }

    SeedRandomMWC(5, 6);
    // The number that must still come first after both picks below, which shows that a pick with
    // nothing left to choose does not touch the generator.
    const u32 untouched = RandomMWC();
    DynarraySafe<NameString> used;
    used.Add(NameString("Log/E"));
    used.Add(NameString("Log/A"));
    SeedRandomMWC(5, 6);
    // The dweller may be null: the texts used in the scene are left out all the same.
    EXPECT_EQ(PickUnusedBioLogText(nullptr, used), -1);
    EXPECT_TRUE(used.IsEmpty()) << "every candidate was used";
    DynarraySafe<NameString> none;
    EXPECT_EQ(PickUnusedBioLogText(nullptr, none), -1);
    EXPECT_EQ(RandomMWC(), untouched) << "no draw without a candidate";
}

TEST_F(DiaryTextVariants, WithoutASceneNothingCountsAsUsed)
{
    DynarraySafe<NameString> candidates;
    candidates.Add(NameString("Log/A"));
    SeedRandomMWC(3, 4);
    // With one candidate the remainder is 0 whatever the draw, so the result does not depend on
    // the seed.
    EXPECT_EQ(PickUnusedBioLogText(nullptr, candidates), 0);
    EXPECT_EQ(Keys(candidates), (std::vector<std::string>{"Log/A"}));
}

TEST_F(DiaryTextVariants, TheEmotionalComponentTellsWhichTextsItsDwellerUsed)
{
    DravonEmotionalComponentConfig config;
    config.m_psycheTag = NameString("Gentle");
    DravonGameEntity entity;
    // Answers for the personal information only, so the psyche and the used texts come from the
    // emotional component added below.
    auto* body = new TextVariantsBody(false);
    body->m_info.m_name = NameString(kAdult);
    body->m_info.m_characterGUID = Guid(kAdultTag);
    entity.AddComponent(body);
    entity.AddComponent(config.CreateComponent(0));
    DravonScene::StartNew().AddDweller(&entity);

    // Filled by the event with the address of the component's own list, hence the pointer to a
    // pointer. It stays null if nothing answers.
    DynarraySafe<DravonEmotionalMemoryData>* memory = nullptr;
    entity.SendGameEvent(DRAVON_EVENT_GETEVENTSMEMORY, &memory, false);
    ASSERT_NE(memory, nullptr);
    // Grows the component's list in place, so the text set next counts as used by this dweller.
    memory->Grow(1, true);
    (*memory)[0].m_usedTextId = NameString("Log/Fire/Others/Gentle/Sad");

    std::unique_ptr<DravonDiaryEntry> entry = FireEntry(kProtector);
    DynarraySafe<NameString> candidates;
    SetDiaryEntryText(entity, *entry, candidates, nullptr);
    EXPECT_EQ(Keys(candidates), (std::vector<std::string>{"Log/Fire/Others/Gentle/Sad"}))
        << "the psyche's group";
    // The one candidate is the text the dweller remembers, so the pick has to find nothing and
    // leave the list empty. This goes through the scene, to which the entity was added above.
    EXPECT_EQ(PickUnusedBioLogText(&entity, candidates), -1);
    EXPECT_TRUE(candidates.IsEmpty());
}
// ---- End of the pick ----
} // namespace textvariantstest
