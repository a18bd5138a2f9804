// The biography card on the sample's "UI/CharacterInfoBox" recipe (root
// "BOX_BIG") over a dweller with a real emotional component, whose memory
// records the card reads and writes, the game's real diary and a real string
// manager over a fixture string tree: the log's order and show rules, the
// wording kept between openings and the read marks, a step of the
// dweller's own story, the cared-for child's fixed page, the stimulant
// habits and the biography's font size by language.
#include "../flow/DelegateTestSupport.h"
#include "app/config/LUAConfigHelper.h"
#include "core/random/RandomMWC.h"
#include "game/characters/DialogueStringTree.h"
#include "game/characters/DravonBioLogRecords.h"
#include "game/characters/DravonEmotionalComponentConfig.h"
#include "game/characters/DravonEmotionalEventData.h"
#include "game/characters/DravonEmotionalInfluenceConfig.h"
#include "game/characters/DravonEmotionalMemoryData.h"
#include "game/characters/DravonEmotionalQueries.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/characters/DravonRelationQueries.h"
#include "game/characters/DravonStimulantsInfo.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/DravonGameStateGame.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "game/story/DravonStoryEventConfig.h"
#include "game/story/entries/DravonDiaryDwellerEntries.h"
#include "game/story/entries/DravonDiaryPlainTextEntries.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/panels/DravonUIPanelCharacterDetails.h"
#include "game/ui/panels/DravonUIPanelParams.h"
#include "game/ui/panels/GamepadActionButtons.h"
#include "game/ui/panels/PendingClose.h"
#include "input/InputKeys.h"
#include "localization/StringManager.h"
#include "localization/tree/GameStringGroup.h"
#include "reflection/config/EngineConfig.h"
#include "rendercore/RenderTaskStream.h"
#include "scene/CompoundEntity.h"
#include "support/BuiltDataFixture.h"
#include "support/SourcePaths.h"
#include "text/LanguageTable.h"
#include "ui/UIElement.h"
#include "ui/UIProperties.h"
#include "ui/elements/UITextBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace characterdetailstest
{
// Different tags give different ids, and the fixed last byte keeps an id from being all zero even
// for tag 0.
SimpleGUID Guid(u8 tag)
{
    SimpleGUID guid;
    guid.m_bytes[0] = tag;
    guid.m_bytes[15] = 0x3D;
    return guid;
}

constexpr u8 kAdaTag = 1;
constexpr u8 kChildTag = 2;
constexpr u8 kStrangerTag = 3;

// The rest of the dweller: its identity, its child and its habits.
class DetailsBody : public DravonComponent
{
public:
    // The component answers only the events it subscribes to here, so a new branch in
    // HandleGameEvent needs its id in this list as well.
    DetailsBody()
    {
        for (const i32 eventId : {DRAVON_EVENT_GETPERSONALINFO_SIMPLE, DRAVON_EVENT_GETCHILD,
                                  DRAVON_EVENT_GET_STIMULANTS_INFO, DRAVON_EVENT_WASEVERPROTECTOR})
            SubscribeTo(eventId);
    }
    // Each question carries a payload of its own type, which is cast by the event id and filled in
    // place. Without m_hasHabits the stimulants question is left unanswered and the asker keeps
    // the values it started with, as for a dweller without that component.
    void HandleGameEvent(DravonComponentHost&, i32 eventId, void* payload, void*) override
    {
        if (eventId == DRAVON_EVENT_GETPERSONALINFO_SIMPLE)
            *static_cast<DravonPersonalInfo*>(payload) = m_info;
        else if (eventId == DRAVON_EVENT_GETCHILD)
            *static_cast<SimpleGUID*>(payload) = m_info.m_childGUID;
        else if (eventId == DRAVON_EVENT_GET_STIMULANTS_INFO && m_hasHabits)
            *static_cast<DravonStimulantsInfo*>(payload) = m_habits;
        else if (eventId == DRAVON_EVENT_WASEVERPROTECTOR)
        {
            auto* query = static_cast<DravonWasEverProtectorQuery*>(payload);
            // Two null ids would compare equal, so a dweller without a child must be ruled out
            // first or it would count as the protector of a null character.
            query->wasProtector = !m_info.m_childGUID.IsNull() && query->characterGUID == m_info.m_childGUID;
        }
    }

    // Tests change these fields through Body() before opening the card, and the next question is
    // answered with the new values.
    DravonPersonalInfo m_info;
    DravonStimulantsInfo m_habits;
    bool m_hasHabits = false;
};

// Replaces the game's global string manager and configuration with its own for each test, and puts
// a screen with the real card over a scene holding Ada. Tests fill the diary with AddFire or
// AddStoryStep, tie entries to a dweller with Remember, then Open the card and read it with Lines
// and ShownIn.
class CharacterDetails : public BuiltDataFixture
{
protected:
    void SetUp() override
    {
        // The built data has to be mounted before RegisterPanel can load the card's recipe further
        // down.
        BuildAndMount(testsupport::DataSourceDir());
        // The wording of a line is drawn at random, so the generator gets a fixed seed here and
        // its old state back in TearDown.
        ReadRandomMWCSeed(m_savedZ, m_savedW);
        SeedRandomMWC(11, 29);
        // The diary, the pending close and the configurations are global, so whatever an earlier
        // test left in them is cleared before this one adds its own.
        GetPendingClose().Clear();
        DravonScene::DestroyRunning();
        GetDravonDiary().Clear();
        GetDravonStoryEventConfig().Reset();
        GetDravonEmotionalInfluenceConfig().Reset();
        m_savedStrings = g_stringManager;
        m_strings = std::make_unique<StringManager>(false);
        g_stringManager = m_strings.get();
        m_savedConfig = LUAConfigHelper::GetInstance().GetConfig();
        LUAConfigHelper::GetInstance().SetConfig(&m_config);
        // Both calls rely on the steps above: AddStrings writes into the new string manager, and
        // both fill the influence configuration, which the Reset above would otherwise empty
        // again.
        AddStrings();
        AddEvents();

        m_itemTemplate.SetTypeId(DRAVON_TEMPLATE_ITEMENTITY);
        m_scene = std::make_unique<DravonScene>();
        m_screen = new DravonUIScreenWithPanels();
        m_watch = m_screen;
        m_panel = new DravonUIPanelCharacterDetails();
        ASSERT_NE(m_screen->RegisterPanel(m_panel, "CharacterDetails", "UI/CharacterInfoBox", "BOX_BIG"),
                  nullptr);
        // Ada has to be the first dweller added, because Body() takes her to be at index 0.
        m_ada = AddDweller("Ada", kAdaTag);
    }
    void TearDown() override
    {
        // The screen is held by a raw pointer, so it is released through the watching pointer, and
        // only if it still exists.
        if (DravonUIScreenWithPanels* screen = m_watch.Get())
            screen->Release();
        // Render tasks queued by the screen are carried out while the scene and the strings are
        // still there.
        RenderTaskStream::FlushTasks(true);
        m_scene.reset();
        GetUIProperties().Clear();
        LUAConfigHelper::GetInstance().SetConfig(m_savedConfig);
        // The global pointer goes back to the saved manager before the fixture's own is destroyed,
        // or it would be left pointing at freed memory. The configuration above is put back for
        // the same reason, as m_config dies with the fixture.
        g_stringManager = m_savedStrings;
        m_strings.reset();
        GetDravonEmotionalInfluenceConfig().Reset();
        GetDravonStoryEventConfig().Reset();
        GetDravonDiary().Clear();
        GetPendingClose().Clear();
        SeedRandomMWC(m_savedZ, m_savedW);
        BuiltDataFixture::TearDown();
    }

    // The key gets its place in the tree first and its English text second. The cast only changes
    // the name of the 16-bit character type.
    void AddString(const std::string& key, const char16_t* text)
    {
        AddTreeStrings(*m_strings->GetRootGroup(), {key.c_str()});
        m_strings->SetString(key.c_str(), LanguageTable::Get(LanguageTable::kEnglish).GUID,
                             reinterpret_cast<const unichar*>(text));
    }
    void AddStrings()
    {
        // Three sentences lie directly in this group because the first test remembers three
        // entries and expects three different keys. The two PERSPECTIVE groups below hold one
        // sentence each, so a test can name the exact key it expects from them.
        AddString("Log/Fire/Others/Saw", u"I saw ^CharacterName^ run from the fire.");
        AddString("Log/Fire/Others/Heard", u"I heard ^CharacterName^ scream.");
        AddString("Log/Fire/Others/Smelt", u"The smoke of ^CharacterName^'s fire is still in my hair.");
        AddString("Log/Fire/Others/PROTECTORPERSPECTIVE/Held",
                  u"I held ^CharacterName^ close. {mr|He}{fr|She} did not cry.");
        AddString("Log/Fire/Others/KIDPERSPECTIVE/Carried", u"^CharacterName^ carried me out.");
        AddString("Names/Little", u"{ms|my little boy}{fs|my little girl}");
        // Two wordings for the one stage, so a test of the story can check only the start of the
        // key, not which of the two was drawn.
        AddString("Story/Ada/Arrival/Came", u"I came with one bag.");
        AddString("Story/Ada/Arrival/Stayed", u"I stayed because the roof held.");
        AddString("Bios/Ada", u"Ada mended nets on the river.");
        // Names are keys; the recipe's date and hint texts.
        AddString("Bo", u"Bo");
        AddString("Ada", u"Ada");
        AddString("UI/CharacterInfo/Day", u"Day");
        AddString("UI/DragForMore", u"Drag for more");
        AddString("UI/LStickForMore", u"Stick for more");
        AddString("CharacterBios/Virelle/Bio", u"Virelle is four.");
        // The habit texts carry a male and a female form, so the same keys give "He smokes" or
        // "She smokes" by the dweller.
        AddString("Habits/Smoker", u"{ms|He}{fs|She} smokes");
        AddString("Habits/Coffee", u"{ms|He}{fs|She} drinks coffee");
        AddString("Habits/Abstinent", u"{ms|He}{fs|She} never drinks");
        GetDravonEmotionalInfluenceConfig().m_bioLogSmokerText = NameString("Habits/Smoker");
        GetDravonEmotionalInfluenceConfig().m_bioLogCoffeeDrinkerText = NameString("Habits/Coffee");
        GetDravonEmotionalInfluenceConfig().m_bioLogAbstinentText = NameString("Habits/Abstinent");
    }
    // "Fire"/"Night" has the witnesses' catalogue; "Fire"/"Quiet" names a
    // catalogue without strings. Ada's story has one stage before her
    // ending.
    static void AddEvents()
    {
        // The group and event names must match the title and description that AddFire writes,
        // since that pair is how an entry leads to its catalogue of sentences.
        auto& groups = GetDravonStoryEventConfig().m_eventGroups;
        DravonStoryEventGroupConfigEntry& group = groups[groups.Grow(1, true)];
        group.m_groupId = NameString("Fire");
        for (const char* id : {"Night", "Quiet"})
        {
            auto* event = new DravonStoryEventConfigEntry();
            event->m_eventId = NameString(id);
            event->m_bioLogSpectatorTextCatalog =
                NameString(std::string(id) == "Night" ? "Log/Fire/Others" : "Log/Fire/Nothing");
            group.m_events.Add(event);
        }
        DravonEmotionalInfluenceConfig& influence = GetDravonEmotionalInfluenceConfig();
        // The limit applies to the size of the influence, whatever its sign: -10 reaches it and is
        // shown, 9.5 does not.
        influence.m_bioLogAbsDepressionValue = 10.0f;
        auto* history = new DravonEmotionalEventData;
        history->m_groupId = NameString("DwellerHistory");
        influence.m_eventsData.Add(history);
        DravonBioLogSettingsEntry& ada = influence.m_bioLogSettings[influence.m_bioLogSettings.Grow(1, true)];
        // AddDweller gives this id to each dweller it makes, so this story is the one found for
        // all of them.
        ada.m_dwellerId = NameString("Bio_Ada");
        // Both stages exist before the loop fills them. Stage 0 is the Arrival that a remembered
        // step names by its number, and stage 1 is the ending, for which no strings are added.
        ada.m_dwellerHistory.Grow(2, true);
        const char* const stages[] = {"Story/Ada/Arrival", "Story/Ada/Ending"};
        for (i32 stage = 0; stage < 2; ++stage)
        {
            auto& entries = ada.m_dwellerHistory[stage].m_dwellerHistoryEntries;
            entries[entries.Grow(1, true)].m_text = NameString(stages[stage]);
        }
    }

    // Builds a dweller the card can ask about everything: DetailsBody answers for identity, child
    // and habits, the emotional component for the memory. It is then entered in the scene, and in
    // the diary under the same id. It is female unless male is passed.
    DravonItemEntity* AddDweller(const char* name, u8 tag, bool male = false)
    {
        auto* entity = new DravonItemEntity();
        entity->InitFromTemplate(&m_itemTemplate, CompoundEntity::kCreationFlagNoParts);
        entity->SetName(name);
        entity->SetParent(Manager.GetRootEntity());
        entity->SetGUID(Guid(tag));
        auto* body = new DetailsBody;
        body->m_info.m_name = NameString(name);
        body->m_info.m_isMale = male;
        body->m_info.m_characterGUID = Guid(tag);
        body->m_info.m_bioLogID = NameString("Bio_Ada");
        body->m_info.m_bio = NameString("Bios/Ada");
        entity->AddComponent(body);
        // Kept only so that Body() can find the component again. The fixture never deletes it.
        m_bodies.push_back(body);
        entity->AddComponent(m_emotions.CreateComponent(0));
        entity->SetGroup(DRAVON_GROUP_DWELLER);
        m_scene->AddEntity(entity);
        m_scene->AddDweller(entity);
        // The diary is given a copy, so a later change through Body() alters what the dweller
        // answers but not this record.
        DravonPersonalInfo record = body->m_info;
        GetDravonDiary().AddCharacter(record);
        return entity;
    }
    // Takes Ada or the dweller added last. With Ada, Pip and Bo added, anything but Ada gives
    // index 2, which is Bo's body, so Pip's cannot be reached this way.
    DetailsBody& Body(DravonItemEntity* dweller)
    {
        return *m_bodies[dweller == m_ada ? 0 : m_bodies.size() - 1];
    }

    // A witnessed "Fire" event of `id` about `about` on `day`, kept in the
    // diary as it is (no dweller hears of it).
    static DravonDiaryEntry& AddFire(u32 day, const char* about, const char* id = "Night")
    {
        // The title holds the event's group and the description its id, the pair set up in
        // AddEvents. Only the name of the dweller concerned is filled in; a test that needs the
        // match by id sets m_dwellerGuid on the returned entry.
        auto* entry = new DravonDiaryEntryPlainText(nullptr, 0);
        entry->m_title = NameString("Fire");
        entry->m_description = NameString(id);
        entry->m_dwellerName = NameString(about);
        entry->m_day = day;
        GetDravonDiary().AppendCombinedEntry(entry);
        return *entry;
    }
    static DravonDiaryEntry& AddStoryStep(u32 day, DravonItemEntity* dweller)
    {
        // The entry is made for the dweller itself, which is what makes the step part of its own
        // story. The stage is not kept here but in the memory record, through the last argument of
        // Remember.
        auto* entry = new DravonDiaryEntryDwellerHistory(dweller, 0);
        entry->m_day = day;
        GetDravonDiary().AppendCombinedEntry(entry);
        return *entry;
    }
    // The dweller's emotional memory, as the emotional component keeps it.
    static DynarraySafe<DravonEmotionalMemoryData>& Memory(DravonItemEntity* dweller)
    {
        // The event passes the address of this pointer and the emotional component sets it to its
        // own array, so tests read and change the real memory, not a copy.
        DynarraySafe<DravonEmotionalMemoryData>* memory = nullptr;
        dweller->SendGameEvent(DRAVON_EVENT_GETEVENTSMEMORY, &memory, true);
        EXPECT_NE(memory, nullptr);
        return *memory;
    }
    // Ties a diary entry to the dweller by the entry's id alone. The influence decides whether it
    // is shown unless force or relation lets it in, and stage -1 means it is no step of a story.
    // The result refers to the record inside the memory, so it shows what the card later writes
    // there, but adding further records may move it.
    static DravonEmotionalMemoryData& Remember(DravonItemEntity* dweller, const DravonDiaryEntry& entry,
                                               float influence, bool force = false, bool relation = false,
                                               i32 stage = -1)
    {
        DravonEmotionalMemoryData record;
        record.m_eventGUID = entry.m_eventGUID;
        record.m_depressionModifier = influence;
        record.m_forceInBioLog = force;
        record.m_forceInBioLogChildProtectorRelation = relation;
        record.m_textId = stage;
        DynarraySafe<DravonEmotionalMemoryData>& memory = Memory(dweller);
        memory.Add(record);
        return memory.Last();
    }

    // The parameters live on the stack, so they serve only for the duration of the OpenPanel call.
    void Open(DravonItemEntity* dweller)
    {
        DravonUIPanelCharacterBioParams params;
        params.m_character = dweller;
        params.SilentOpen = 1;
        m_screen->OpenPanel("CharacterDetails", &params);
    }
    // Close asks for the closing and takes the lines away; ClosePanel then carries it out, so that
    // the same card can be opened again within the test.
    void CloseCard()
    {
        m_panel->Close(nullptr);
        m_screen->ClosePanel(true);
    }

    // One log line as a player would see it, plus the key its text came from. The date is empty
    // when its element is hidden.
    struct Line
    {
        std::string key;
        std::string date;
        std::string text;
        bool unread;
        bool story;
    };
    // The log's lines, top to bottom, as the render side shows them.
    std::vector<Line> Lines() const
    {
        // Texts reach the render side through queued tasks, so without the flush the shown text
        // could still be the previous one.
        RenderTaskStream::FlushTasks(true);
        std::vector<Line> lines;
        for (UIElement* e = m_panel->GetLayout()->GetFirstChild(); e != nullptr; e = e->GetNextSibling())
        {
            // The recipe's names are relied on here: a line without one of these elements would
            // give a null pointer that is used at once.
            auto* text = static_cast<UITextBase*>(e->FindElementByName("EVENT_ENTRY_TEXT"));
            UIElement* date = e->FindElementByName("EVENT_ENTRY_DATE");
            lines.push_back({text->GetTextKey().c_str(), date->IsVisibleFlag() ? Shown(date) : "",
                             Shown(text), e->FindElementByName("UNREAD_MARK")->IsVisibleFlag(),
                             e->FindElementByName("STORY_EVENT_ENTRY")->IsVisibleFlag()});
        }
        return lines;
    }
    static std::string Shown(UIElement* element)
    {
        const std::u16string none = u"<none>";
        const std::u16string* text = &none;
        if (auto* plain = dynamic_cast<UIText*>(element))
            text = &plain->_GetRenderText();
        else if (auto* box = dynamic_cast<UITextBox*>(element))
            text = &box->_GetRenderText();
        std::string narrow;
        // Each 16-bit unit is cut to one byte, which is right only for plain ASCII, as in the
        // fixture's strings.
        for (char16_t unit : *text)
            narrow += static_cast<char>(unit);
        return narrow;
    }
    std::string ShownIn(const char* name) const
    {
        RenderTaskStream::FlushTasks(true);
        return Shown(m_panel->GetRootElement()->FindElementByName(name));
    }
    UITextBase* Bio() const
    {
        return static_cast<UITextBase*>(m_panel->GetRootElement()->FindElementByName("BIO"));
    }

    DravonItemEntityTemplate m_itemTemplate;
    DravonEmotionalComponentConfig m_emotions;
    std::vector<DetailsBody*> m_bodies;
    std::unique_ptr<DravonScene> m_scene;
    DravonUIScreenWithPanels* m_screen = nullptr;
    // Follows the screen without owning it, so TearDown can tell whether it is still there to be
    // released.
    SafePointer<DravonUIScreenWithPanels> m_watch;
    DravonUIPanelCharacterDetails* m_panel = nullptr;
    DravonItemEntity* m_ada = nullptr;
    StringManager* m_savedStrings = nullptr;
    std::unique_ptr<StringManager> m_strings;
    // Installed as the game's configuration for the length of a test; the font size test sets the
    // text language in it.
    EngineConfig m_config;
    EngineConfig* m_savedConfig = nullptr;
    u32 m_savedZ = 0;
    u32 m_savedW = 0;
};

// Follows the drawn wording from the first opening into the memory and back out in the second.
TEST_F(CharacterDetails, TwoOpeningsShowTheSameWordingLatestFirstAndReadTheSecondTime)
{
    AddDweller("Bo", kStrangerTag, true);
    AddFire(1, "Bo");
    AddFire(2, "Bo");
    AddFire(3, "Bo");
    // Remembered out of diary order: the card sorts its view, not the memory.
    for (i32 index : {1, 0, 2})
        Remember(m_ada, *GetDravonDiary().GetEntries()[index], -15.0f);
    // The indicator is switched on first, so finding it off after the opening shows that the card
    // cleared it. A request left at its defaults, as further down, only reads the value.
    DravonBioLogIndicatorRequest news{true, true};
    m_ada->SendGameEvent(DRAVON_EVENT_UPDATEBIOLOGINDICATOR, &news, true);

    Open(m_ada);
    const std::vector<Line> first = Lines();
    ASSERT_EQ(first.size(), 3u);
    std::vector<std::string> dates;
    for (const Line& line : first)
    {
        dates.push_back(line.date);
        // Searching backwards from position 0 can match only at the very start, so this checks the
        // beginning of the key.
        EXPECT_EQ(line.key.rfind("Log/Fire/Others/", 0), 0u) << line.key;
        EXPECT_TRUE(line.unread);
        EXPECT_FALSE(line.story);
    }
    EXPECT_EQ(dates, (std::vector<std::string>{"Day 3", "Day 2", "Day 1"}));
    // Each line drew a key no dweller had used yet: three different ones.
    EXPECT_NE(first[0].key, first[1].key);
    EXPECT_NE(first[1].key, first[2].key);
    EXPECT_NE(first[0].key, first[2].key);
    EXPECT_NE(first[0].text.find("Bo"), std::string::npos) << first[0].text;
    // The memory keeps its order and holds the wording and the read marks.
    const DynarraySafe<DravonEmotionalMemoryData>& memory = Memory(m_ada);
    EXPECT_EQ(memory[0].m_eventGUID, GetDravonDiary().GetEntries()[1]->m_eventGUID);
    // Record 1 was made from diary entry 0, the fire of day 1, which is the last of the three
    // lines shown.
    EXPECT_EQ(memory[1].m_usedTextId.c_str(), first[2].key);
    for (const DravonEmotionalMemoryData& record : memory)
        EXPECT_TRUE(record.m_readInBioLog);
    // The card's details button goes.
    DravonBioLogIndicatorRequest asked;
    m_ada->SendGameEvent(DRAVON_EVENT_UPDATEBIOLOGINDICATOR, &asked, true);
    EXPECT_FALSE(asked.value);

    CloseCard();
    EXPECT_EQ(m_panel->GetLayout()->GetFirstChild(), nullptr) << "closing removes the lines";
    // With another seed a new draw would be likely to pick other sentences, so equal keys show
    // that the wording came from the memory.
    SeedRandomMWC(977, 13);
    Open(m_ada);
    const std::vector<Line> second = Lines();
    ASSERT_EQ(second.size(), 3u);
    for (size_t i = 0; i < second.size(); ++i)
    {
        EXPECT_EQ(second[i].key, first[i].key);
        EXPECT_EQ(second[i].text, first[i].text);
        EXPECT_FALSE(second[i].unread) << "READ the second time";
    }
}

// Each case becomes one fire on a day of its own, so the dates alone tell which entries were
// shown.
TEST_F(CharacterDetails, OnlyEntriesThatMovedTheDwellerOrAreForcedOrConcernItsChildAreShown)
{
    DravonPersonalInfo child;
    child.m_name = NameString("Pip");
    child.m_isKid = true;
    child.m_characterGUID = Guid(kChildTag);
    GetDravonDiary().AddCharacter(child);
    // Pip exists only as a record in the diary and as Ada's child id here; no dweller of that name
    // is in the scene.
    Body(m_ada).m_info.m_childGUID = Guid(kChildTag);

    struct Case
    {
        const char* what;
        const char* about;
        const char* id;
        float influence;
        bool force;
        bool relation;
        bool shown;
    };
    // The cases fall on days 1 to 6, of which 1, 3 and 4 are shown. The relation flag alone is not
    // enough: it lets in the entry about Pip but not the one about Bo.
    const Case cases[] = {
        {"moved her at the threshold", "Bo", "Night", -10.0f, false, false, true},
        {"moved her too little", "Bo", "Night", 9.5f, false, false, false},
        {"forced into the log", "Bo", "Night", 1.0f, true, false, true},
        {"about her child", "Pip", "Night", 1.0f, false, true, true},
        {"a relation entry about someone else", "Bo", "Night", 1.0f, false, true, false},
        {"no sentence for it", "Bo", "Quiet", -20.0f, false, false, false},
    };
    std::vector<std::string> expected;
    u32 day = 1;
    for (const Case& c : cases)
    {
        Remember(m_ada, AddFire(day, c.about, c.id), c.influence, c.force, c.relation);
        // Later days go to the front, giving "Day 4", "Day 3", "Day 1", the order of the card.
        if (c.shown)
            expected.insert(expected.begin(), "Day " + std::to_string(day));
        ++day;
    }
    // An entry the diary no longer holds.
    DravonDiaryEntryPlainText lost(nullptr, 0);
    // The influence is far past the limit, so only its absence from the diary can keep this entry
    // out.
    Remember(m_ada, lost, -30.0f);

    Open(m_ada);
    std::vector<std::string> dates;
    for (const Line& line : Lines())
        dates.push_back(line.date);
    EXPECT_EQ(dates, expected);
    // The entry without sentences was strong enough at -20, so it got as far as looking for a
    // text, found none and left no key in the memory.
    EXPECT_TRUE(Memory(m_ada)[5].m_usedTextId.IsEmpty()) << cases[5].what;
}

TEST_F(CharacterDetails, AKidsRelationEntryIsShownWhenItIsAboutAProtectorAndNamesHim)
{
    DravonItemEntity* pip = AddDweller("Pip", kChildTag);
    pip->AddTag(NameString("Kid"));
    AddDweller("Bo", kStrangerTag, true);
    // The child comes first, its protector second.
    GetDravonDiary().SetProtector(Guid(kChildTag), Guid(kAdaTag));
    DravonDiaryEntry& aboutAda = AddFire(1, "Ada");
    // AddFire sets only the name, so the ids are added here for the card to tell the protector
    // from Bo.
    aboutAda.m_dwellerGuid = Guid(kAdaTag);
    DravonDiaryEntry& aboutBo = AddFire(2, "Bo");
    aboutBo.m_dwellerGuid = Guid(kStrangerTag);
    // Too little influence for either: only the relation may show them.
    Remember(pip, aboutAda, 1.0f, false, true);
    Remember(pip, aboutBo, 1.0f, false, true);

    Open(pip);
    const std::vector<Line> lines = Lines();
    ASSERT_EQ(lines.size(), 1u) << "Bo protects nobody";
    EXPECT_EQ(lines[0].date, "Day 1");
    // This is the one sentence of the KIDPERSPECTIVE group, so the text also shows that the
    // child's view was used and not the witnesses' three.
    EXPECT_EQ(lines[0].text, "Ada carried me out.");
}

// The same kind of fire as in the other tests, but its subject is the child, which changes both
// the group of sentences and the name put into them.
TEST_F(CharacterDetails, AProtectorsLineAboutHerChildCallsItByItsProtectorNameInItsForm)
{
    DravonPersonalInfo child;
    child.m_name = NameString("Pip");
    child.m_isKid = true;
    child.m_isMale = false;
    child.m_localizedProtectorName = NameString("Names/Little");
    child.m_characterGUID = Guid(kChildTag);
    GetDravonDiary().AddCharacter(child);
    Body(m_ada).m_info.m_childGUID = Guid(kChildTag);
    // The bond is set on both sides: Ada's own information names the child, and the diary names
    // Ada as its protector.
    GetDravonDiary().SetProtector(Guid(kChildTag), Guid(kAdaTag));
    Remember(m_ada, AddFire(2, "Pip"), -15.0f);

    Open(m_ada);
    const std::vector<Line> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].key, "Log/Fire/Others/PROTECTORPERSPECTIVE/Held");
    // The name's place is taken by the text of "Names/Little" in its female form instead of "Pip",
    // and the pronoun follows the child, who is a girl.
    EXPECT_EQ(lines[0].text, "I held my little girl close. She did not cry.");
}

TEST_F(CharacterDetails, AStepOfTheDwellersOwnStoryIsNewOnlyInTheOpeningThatDrewIt)
{
    // Too little influence to be shown otherwise: the story is her own.
    DravonEmotionalMemoryData& step = Remember(m_ada, AddStoryStep(4, m_ada), 0.0f, false, false, 0);
    // The influence of 0 is below the limit of 10, so the line can appear only as a step of her
    // own story.
    Open(m_ada);
    std::vector<Line> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].key.rfind("Story/Ada/Arrival/", 0), 0u) << lines[0].key;
    EXPECT_TRUE(lines[0].story);
    EXPECT_TRUE(lines[0].unread);
    EXPECT_EQ(lines[0].date, "Day 4");
    // The card stores the drawn key in the record but leaves the stage number alone, and the read
    // mark stays unset. The second opening still shows the line as read, so for a story step it is
    // the stored key that counts.
    EXPECT_EQ(step.m_textId, 0) << "the stage stays";
    EXPECT_FALSE(step.m_readInBioLog);
    CloseCard();

    Open(m_ada);
    lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].key, step.m_usedTextId.c_str());
    EXPECT_FALSE(lines[0].unread);
}

TEST_F(CharacterDetails, TheCaredForChildShowsItsFixedBiographyOneEmptyLineAndNoHabits)
{
    // Ada gets a smoking habit and a fire strong enough for the log, so there would be something
    // to show if the tag did not replace the whole page.
    Body(m_ada).m_hasHabits = true;
    Body(m_ada).m_habits.CigarettesPerDay = 3;
    Remember(m_ada, AddFire(1, "Bo"), -15.0f);
    m_ada->AddTag(NameString("DeadChildCare"));
    Open(m_ada);
    EXPECT_EQ(Bio()->GetTextKey(), NameString("CharacterBios/Virelle/Bio"));
    EXPECT_EQ(ShownIn("BIO"), "Virelle is four.");
    const std::vector<Line> lines = Lines();
    // The log is not empty but holds one line with no text, no visible date and no marks.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "");
    EXPECT_EQ(lines[0].date, "") << "hidden";
    EXPECT_FALSE(lines[0].story);
    EXPECT_FALSE(lines[0].unread);
    EXPECT_EQ(ShownIn("STIMULANTS"), "");
    EXPECT_TRUE(Memory(m_ada)[0].m_usedTextId.IsEmpty()) << "the log is not read";
}

TEST_F(CharacterDetails, TheHabitsListTheSmokerTheCoffeeDrinkerAndTheAbstinentGrownUp)
{
    struct Case
    {
        bool habits;
        i32 cigarettes;
        i32 coffees;
        i32 booze;
        bool kid;
        bool male;
        const char* shown;
    };
    // A count above 0 makes a smoker or a coffee drinker, and a booze value of -1 an abstinent,
    // though never for a kid: the third case has -1 and still reads only "She smokes". The texts
    // keep this order and are joined with commas.
    const Case cases[] = {
        {true, 2, 1, -1, false, true, "He smokes, He drinks coffee, He never drinks"},
        {true, 0, 3, 4, false, false, "She drinks coffee"},
        {true, 1, 0, -1, true, false, "She smokes"},
        // Without a stimulant component every value reads -1.
        {false, 0, 0, 0, false, true, "He never drinks"},
        {false, 0, 0, 0, true, true, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.shown);
        DetailsBody& body = Body(m_ada);
        body.m_hasHabits = c.habits;
        body.m_habits.CigarettesPerDay = c.cigarettes;
        body.m_habits.CoffeesPerDay = c.coffees;
        body.m_habits.BoozeToBecomeDrunkard = c.booze;
        body.m_info.m_isMale = c.male;
        // All cases share Ada, so the tag from the case before has to go first.
        m_ada->RemoveTag(NameString("Kid"));
        if (c.kid)
            m_ada->AddTag(NameString("Kid"));
        Open(m_ada);
        EXPECT_EQ(ShownIn("STIMULANTS"), c.shown);
        CloseCard();
    }
}

TEST_F(CharacterDetails, TheBiographyIsOnePointSmallerOutsideEnglishPolishOrNoLanguage)
{
    struct Case
    {
        const char* language;
        u32 size;
    };
    // The recipe's biography is 18 points.
    const Case cases[] = {{"Default", 18}, {"English", 18}, {"Polish", 18},
                          {"German", 17},  {"French", 17},  {"Japanese", 17}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.language);
        // This is the configuration SetUp installed, so the change counts from the next opening
        // on.
        m_config.m_textLanguage = NameString(c.language);
        // Twice: an opening starts from the recipe's size, never from the last.
        for (int opening = 0; opening < 2; ++opening)
        {
            Open(m_ada);
            // If the size were taken from the last opening, German would give 17 the first time
            // and 16 the second.
            EXPECT_EQ(Bio()->GetFontSize(), c.size);
            EXPECT_EQ(Bio()->GetTextKey(), NameString("Bios/Ada"));
            EXPECT_EQ(Bio()->GetFormPrimary(), 1u) << "Ada is a woman";
            CloseCard();
        }
    }
}

// Checks the game's own table first, then uses the fixture's card, registered with the same recipe
// and root, for the buttons and hints.
TEST_F(CharacterDetails, TheGamesPanelTableBuildsTheCardWhoseCloseButtonAndFaceButtonsCloseIt)
{
    const DravonGamePanelRow* row = nullptr;
    for (const DravonGamePanelRow& candidate : DravonGameStateGame::kPanelRows)
        if (std::string(candidate.panelName) == "CharacterDetails")
            row = &candidate;
    ASSERT_NE(row, nullptr);
    EXPECT_STREQ(row->recipeName, "UI/CharacterInfoBox");
    EXPECT_STREQ(row->rootName, "BOX_BIG");
    ASSERT_NE(row->create, nullptr);
    // The row only makes the panel and no screen takes it over, so the test deletes it itself.
    DravonUIPanelController* made = row->create();
    EXPECT_NE(dynamic_cast<DravonUIPanelCharacterDetails*>(made), nullptr);
    delete made;

    EXPECT_EQ(m_panel->GetOpenSound(), NameString("UI_CharBioPopup"));
    UIElement* close = m_panel->GetRootElement()->FindElementByName("CLOSE_BTN");
    ASSERT_NE(close, nullptr);
    std::vector<u32> actions;
    // Four actions lead to the same button, so any of the pad's face buttons closes the card.
    for (const DravonUIPanelNavigationButton& button : m_panel->GetNavigationButtons())
    {
        EXPECT_EQ(button.Element.Get(), close);
        actions.push_back(button.Action);
    }
    EXPECT_EQ(actions, (std::vector<u32>{GAMEPAD_ACTION_BACK, GAMEPAD_ACTION_ACCEPT, GAMEPAD_ACTION_X,
                                         GAMEPAD_ACTION_Y}));
    // The pointer's hint outside the gamepad mode, the stick's in it.
    EXPECT_EQ(ShownIn("WhoShould"), "Drag for more");
    // A local object that the game's delegate only borrows. It is taken out again after each use,
    // before any check, so that the delegate never keeps a pointer to it past the test.
    delegatetest::ScriptedInput pad;
    pad.inputMode = static_cast<u32>(kInputModeGamepad);
    GetDravonGameDelegate().SetInput(&pad);
    // The panel is told of the new mode directly, since no frame runs here that would notice it.
    m_panel->OnInputModeChanged(pad.inputMode);
    const std::string padHint = ShownIn("WhoShould");
    GetDravonGameDelegate().SetInput(nullptr);
    EXPECT_EQ(padHint, "Stick for more");

    // A click on the button closes the card and takes its lines away; so
    // does the pad's B in the gamepad mode.
    Remember(m_ada, AddFire(1, "Bo"), -15.0f);
    Open(m_ada);
    ASSERT_EQ(Lines().size(), 1u);
    m_screen->SimulateClick(close);
    EXPECT_TRUE(GetPendingClose().Pending) << "clicked";
    EXPECT_EQ(m_panel->GetLayout()->GetFirstChild(), nullptr) << "clicked";
    m_screen->ClosePanel(true);
    // The first close is finished and its request cleared, so the pending flag checked below can
    // come only from the pad.
    GetPendingClose().Clear();

    Open(m_ada);
    ASSERT_EQ(Lines().size(), 1u);
    // The physical button is looked up from the action, so the test follows the game's own
    // mapping.
    pad.padButtonDown = GetGamepadActionButton(GAMEPAD_ACTION_BACK);
    GetDravonGameDelegate().SetInput(&pad);
    m_panel->ProcessInput();
    GetDravonGameDelegate().SetInput(nullptr);
    // The panel has to take the press for itself, so that nothing else reacts to the same button.
    EXPECT_TRUE(pad.padButtonConsumed);
    EXPECT_TRUE(GetPendingClose().Pending) << "the pad's B";
    EXPECT_EQ(m_panel->GetLayout()->GetFirstChild(), nullptr) << "the pad's B";
}
} // namespace characterdetailstest
