// The quest of a non-player character: the conversations it derives from
// its configuration, the dialogue each answer plays, the events it answers
// and forwards, the run's presentation and tags, and its saved progress. The
// game around the run is a spy of the conversations' services; the diary,
// the heritage stand-in and the entity states are the game's own.
#include "NPCDialogueServicesSpy.h"

#include "game/characters/DravonNPCSpeechComponent.h"
#include "game/characters/DravonNPCSpeechQuest.h"
#include "game/characters/DravonNPCSpeechQuestConfig.h"
#include "game/entities/DravonComponentIdQuery.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEventPayloads.h"
#include "game/items/VCDravonItemAction.h"
#include "game/shelter/DravonGameStateEntityState.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "game/ui/panels/DravonUIPanelParams.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace npcquesttest
{
using Calls = std::vector<std::string>;
using Answer = i32;

// Component id that the test configurations carry and the events name; a neighbouring id such as
// 42 stands for someone else's component and must be ignored.
constexpr i32 kQuestId = 41;
constexpr Answer kYes = DravonNPCSpeechWindowData::kAnswerYes;
constexpr Answer kPostpone = DravonNPCSpeechWindowData::kAnswerPostpone;
constexpr Answer kNone = DravonNPCSpeechWindowData::kAnswerNone;
constexpr Answer kDecline = DravonNPCSpeechWindowData::kAnswerDecline;
// An answer no dialogue belongs to: a run then forwards nothing, and the
// spy hears the quest alone.
constexpr Answer kNoDialogue = 7;

// The text doubles as the line's identity: tests find out which dialogue was chosen by comparing
// it, so each dialogue of a configuration needs a different text.
DravonSpeechDataEntry Line(const char* text)
{
    DravonSpeechDataEntry line;
    line.m_speechText = NameString(text);
    line.m_isLocalized = false;
    line.m_duractionSeconds = 1.0f;
    return line;
}

// Appends to what the list already holds, so a second call on the same configuration adds to the
// first call's names.
void AddNames(DynarraySafe<NameString>& list, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        list.Add(NameString(name));
}

// Joins the names in list order with single spaces, so order and count are checked in one
// comparison: Generous and Tired give "Generous Tired", and an empty list gives an empty string.
std::string Names(const DynarraySafe<NameString>& list)
{
    std::string text;
    for (const NameString& name : list)
        text += (text.empty() ? "" : " ") + std::string(name.c_str());
    return text;
}

std::string Texts(const DynarraySafe<DravonSpeechDataEntry>& lines)
{
    std::string text;
    for (const DravonSpeechDataEntry& line : lines)
        text += (text.empty() ? "" : " ") + std::string(line.m_speechText.c_str());
    return text;
}

// Deleter for a component that no entity holds: the unique_ptr then gives it up through Release
// instead of delete.
struct ReleaseComponent
{
    void operator()(DravonComponent* component) const { component->Release(); }
};

// A quest configuration with one line per dialogue and nothing else.
std::unique_ptr<DravonNPCSpeechQuestConfig> MakeQuestConfig(bool withNextVisit = true)
{
    auto config = std::make_unique<DravonNPCSpeechQuestConfig>();
    config->m_componentId = kQuestId;
    config->m_onIntroDialogue.Add(Line("Intro"));
    // Without this line the list stays empty, and the quest then makes no next-visit dialogue and
    // falls back to the intro.
    if (withNextVisit)
        config->m_onNextVisitIntroDialogue.Add(Line("AgainHello"));
    config->m_onYesDialogue.Add(Line("Thanks"));
    config->m_onPostponeDialogue.Add(Line("Later"));
    // An empty event name keeps the diary untouched when the window asks for its content; tests of
    // the intro event name one themselves.
    config->m_eventOnIntroDialogue = NameString();
    return config;
}

// Fixture with one NPC that carries the quest under test and one dweller who talks to it. Diary,
// scene and call log are shared by the whole process, so they are reset both before and after each
// test.
class NPCSpeechQuest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GetDravonDiary().Clear();
        DravonScene::StartNew();
        // Cleared after the scene has started, so that counts of calls begin at zero whatever the
        // start recorded.
        ClearGameSystemCalls();
        Config = MakeQuestConfig();
        Npc = NewEntity("Trader");
        // The quest takes runs and window requests only while its NPC carries this tag; without it
        // most tests here would see no reaction at all.
        Npc->AddTag(NameString(DravonNPCSpeechQuest::kWindowActionTag));
        Quest = AddQuest(*Npc, *Config);
        Dweller = NewEntity("Ilka");
    }
    void TearDown() override
    {
        // The entities go first, because their quests still use the configurations released in the
        // next two steps.
        m_entities.clear();
        m_moreConfigs.clear();
        Config.reset();
        ClearGameSystemCalls();
        DravonScene::DestroyRunning();
        GetDravonDiary().Clear();
    }

    // The fixture owns the entity until TearDown. The returned pointer stays good when the vector
    // grows, since only the unique_ptrs move and not the entities.
    DravonItemEntity* NewEntity(const char* name)
    {
        m_entities.push_back(std::make_unique<DravonItemEntity>());
        m_entities.back()->SetName(name);
        return m_entities.back().get();
    }
    // Attaches a new quest made by the configuration. The caller gets a plain pointer to look at
    // and must not release it, and the configuration has to outlive the NPC.
    static DravonNPCSpeechQuest* AddQuest(DravonItemEntity& npc, DravonNPCSpeechQuestConfig& config)
    {
        auto* quest = static_cast<DravonNPCSpeechQuest*>(config.CreateComponent(0));
        npc.AddComponent(quest);
        return quest;
    }
    // Takes over a configuration that must live as long as the quests made from it; the reference
    // stays valid when more are added.
    DravonNPCSpeechQuestConfig& KeepConfig(std::unique_ptr<DravonNPCSpeechQuestConfig> config)
    {
        m_moreConfigs.push_back(std::move(config));
        return *m_moreConfigs.back();
    }

    // The answer is kept in the configuration's window data and not in the quest, so quests made
    // from one configuration share it.
    void SetAnswer(Answer answer) { Config->m_data.m_questAnswer = answer; }
    Answer GetAnswer() const { return Config->m_data.m_questAnswer; }

    // The window asks the NPC for its content about quest `questId`.
    DravonUIPanelNPCSpeechWindowParams AskWindow(i32 questId = kQuestId)
    {
        // The handler fills this object in place; m_quest and m_windowData remain null when no
        // quest accepts the request, which is how tests recognise a refusal.
        DravonUIPanelNPCSpeechWindowParams params;
        params.m_npc = Npc;
        params.m_user = Dweller;
        params.m_questId = questId;
        Npc->SendGameEvent(DRAVON_EVENT_GETNPC_SPEECHWINDOW_INFO, &params, false);
        return params;
    }
    // One run of the quest action by the dweller, ended by `endEvent`
    // (sent as the action's script sends it: without a user).
    void Run(i32 endEvent = DRAVON_EVENT_ITEMACTION_COMPLETE)
    {
        // Reporting the user is the run's start: the quest remembers the dweller here, which is
        // why the end can do without naming one.
        Npc->RaportActionUser(kQuestId, Dweller);
        End(endEvent);
    }
    void End(i32 endEvent)
    {
        DravonActionEventData data;
        data.ComponentId = kQuestId;
        Npc->SendGameEvent(endEvent, &data, true);
    }
    i32 IconIndex(i32 questId)
    {
        // Preset to a value no test configures as an icon, so getting -5 back means that nobody
        // answered, as opposed to the default icon index of -1.
        i32 index = -5;
        DravonActionEventData data;
        data.Value = &index;
        data.ComponentId = questId;
        Npc->SendGameEvent(DRAVON_EVENT_GETCOMPONENT_ICONINDEX, &data, true);
        return index;
    }
    // Compares the recorded calls by their text, as equal C strings need not share an address.
    static int CountCalls(const char* call)
    {
        int count = 0;
        for (const char* recorded : GetGameSystemCalls())
            count += std::strcmp(recorded, call) == 0 ? 1 : 0;
        return count;
    }

    LogCapture Log;
    // Must stay declared before SpyInstalled: members are destroyed in reverse order, so the
    // installation ends while the spy still exists.
    NPCDialogueServicesSpy Spy;
    ScopedNPCDialogueServicesSpy SpyInstalled{Spy};
    // Declared before the entities: the components use it until they go.
    std::unique_ptr<DravonNPCSpeechQuestConfig> Config;
    // These three only point at objects owned through m_entities and are not valid after TearDown.
    DravonItemEntity* Npc = nullptr;
    DravonItemEntity* Dweller = nullptr;
    DravonNPCSpeechQuest* Quest = nullptr;

private:
    // Declared before the entities for the same reason as Config: if members are destroyed without
    // TearDown's help, the entities still go first.
    std::vector<std::unique_ptr<DravonNPCSpeechQuestConfig>> m_moreConfigs;
    std::vector<std::unique_ptr<DravonItemEntity>> m_entities;
};

// Gives every list of the configuration different content, so that an entry copied into the wrong
// conversation shows up, then checks that a second quest reuses the very same derived objects.
TEST_F(NPCSpeechQuest, TheFirstQuestDerivesFourConversationsThatLaterQuestsShare)
{
    auto& config = KeepConfig(MakeQuestConfig());
    // Set to true because this flag has to reach all four derived configurations.
    config.m_ownerDoNotOverrideAnims = true;
    AddNames(config.m_ownerAddTagAfterOnYesDialogue, {"PaidOff"});
    AddNames(config.m_userAddTagAfterOnYesDialogue, {"Generous", "Tired"});
    AddNames(config.m_ownerAddTagAfterOnPostponeDialogue, {"Waiting"});
    AddNames(config.m_userAddTagAfterOnPostponeDialogue, {"Owes"});
    AddNames(config.m_ownerAddTagAfterDialogue, {"Talked"});
    DravonItemEntityEquipmentEntry reward;
    reward.m_name = NameString("Tinned_Pears");
    reward.m_class = NameString("Food");
    reward.m_count = 3;
    config.m_userAddItemsAfterDialogue.Add(reward);
    // The only line with a speaker animation; it is what later makes the yes conversation, and not
    // the intro, report an animated owner.
    config.m_onYesDialogue[0].m_speakerAnimName = NameString("Talk_Bow");
    EXPECT_EQ(config.GetYesConfig(), nullptr) << "nothing is derived before the first quest";

    DravonItemEntity* npc = NewEntity("Peddler");
    const DravonNPCSpeechQuest* quest = AddQuest(*npc, config);
    DravonNPCSpeechComponentConfig* yes = config.GetYesConfig();
    DravonNPCSpeechComponentConfig* postpone = config.GetPostponeConfig();
    DravonNPCSpeechComponentConfig* intro = config.GetIntroConfig();
    DravonNPCSpeechComponentConfig* nextVisit = config.GetNextVisitIntroConfig();
    // Stops the test here on a null, since everything below dereferences these four.
    ASSERT_TRUE(yes != nullptr && postpone != nullptr && intro != nullptr && nextVisit != nullptr);

    EXPECT_EQ(Texts(yes->m_dialogue), "Thanks");
    EXPECT_EQ(Names(yes->m_ownerAddTagAfterDialogue), "PaidOff");
    EXPECT_EQ(Names(yes->m_userAddTagAfterDialogue), "Generous Tired");
    // A fatal check, because the next three lines index the first element.
    ASSERT_EQ(yes->m_userAddItemsAfterDialogue.Size(), 1);
    EXPECT_STREQ(yes->m_userAddItemsAfterDialogue[0].m_name.c_str(), "Tinned_Pears");
    EXPECT_STREQ(yes->m_userAddItemsAfterDialogue[0].m_class.c_str(), "Food");
    EXPECT_EQ(yes->m_userAddItemsAfterDialogue[0].m_count, 3);
    EXPECT_EQ(Texts(postpone->m_dialogue), "Later");
    EXPECT_EQ(Names(postpone->m_ownerAddTagAfterDialogue), "Waiting");
    EXPECT_EQ(Names(postpone->m_userAddTagAfterDialogue), "Owes");
    // The reward belongs to a yes alone; a postponed conversation must not hand out the pears.
    EXPECT_TRUE(postpone->m_userAddItemsAfterDialogue.IsEmpty());
    EXPECT_EQ(Texts(intro->m_dialogue), "Intro");
    EXPECT_EQ(Texts(nextVisit->m_dialogue), "AgainHello");
    for (const DravonNPCSpeechComponentConfig* derived : {yes, postpone, intro, nextVisit})
    {
        EXPECT_TRUE(derived->m_ownerDoNotOverrideAnims);
        EXPECT_EQ(derived->m_iconIndex, -1) << "otherwise a conversation's defaults";
        EXPECT_TRUE(derived->m_eventAfterDialogue.IsEmpty()) << "no story event, so no error for its group";
    }
    for (const DravonNPCSpeechComponentConfig* derived : {intro, nextVisit})
    {
        EXPECT_TRUE(derived->m_ownerAddTagAfterDialogue.IsEmpty()) << "the run's own tags stay the quest's";
        EXPECT_TRUE(derived->m_userAddTagAfterDialogue.IsEmpty());
    }

    // The dialogues play the derived configurations, whatever id comes.
    const std::pair<const DravonNPCSpeechComponent*, const DravonNPCSpeechComponentConfig*> dialogues[] = {
        {quest->GetYesDialogue(), yes},
        {quest->GetPostponeDialogue(), postpone},
        {quest->GetIntroDialogue(), intro},
        {quest->GetNextVisitIntroDialogue(), nextVisit}};
    // Each dialogue has to refer to the derived object itself, not to an equal copy, hence the
    // comparison of addresses. The null host shows that it was made without being attached to the
    // NPC.
    for (const auto& [dialogue, derived] : dialogues)
    {
        ASSERT_NE(dialogue, nullptr);
        EXPECT_EQ(&dialogue->GetSpeechConfig(), derived);
        EXPECT_TRUE(dialogue->GetAcceptAnyComponentId());
        EXPECT_EQ(dialogue->GetHost(), nullptr);
    }

    // A later quest of the same configuration keeps the first derivation,
    // even after the configuration changed.
    config.m_onYesDialogue.Add(Line("MoreThanks"));
    const DravonNPCSpeechQuest* second = AddQuest(*NewEntity("Peddler2"), config);
    EXPECT_EQ(config.GetYesConfig(), yes);
    EXPECT_EQ(&second->GetYesDialogue()->GetSpeechConfig(), yes);
    // The source list now holds two lines, Thanks and MoreThanks; the derived one still has only
    // the first, so the second quest did not derive again.
    EXPECT_EQ(Texts(yes->m_dialogue), "Thanks");
    EXPECT_NE(second->GetYesDialogue(), quest->GetYesDialogue()) << "each quest owns its dialogues";

    // The dialogues are never attached: the quest's attach told their
    // configurations which characters their lines animate.
    EXPECT_TRUE(yes->m_ownerAnimated);
    EXPECT_FALSE(yes->m_userAnimated);
    EXPECT_FALSE(intro->m_ownerAnimated);

    // Attached, the quest put its action on the NPC.
    ASSERT_EQ(npc->GetActions().Size(), 1);
    EXPECT_STREQ(npc->GetActions()[0]->GetLuaClass().c_str(), "NPCSpeechWindowAction");
}

// Runs each pair of answer and visit against two quests, one with a next-visit line and one
// without, to cover the fallback to the intro.
TEST_F(NPCSpeechQuest, TheAnswerAndTheFirstVisitChooseTheDialogue)
{
    auto& noNextVisit = KeepConfig(MakeQuestConfig(false));
    DravonNPCSpeechQuest* withoutNextVisit = AddQuest(*NewEntity("Stranger"), noNextVisit);
    EXPECT_EQ(withoutNextVisit->GetNextVisitIntroDialogue(), nullptr);

    struct Case
    {
        Answer answer;
        bool alreadySpoken;
        const char* withNextVisit; // the line the chosen dialogue says
        const char* withoutNextVisit;
    };
    // The visit matters only while there is no answer: kNone after a first talk gives AgainHello,
    // or Intro where no next-visit line exists. kDecline shares the postpone dialogue, and values
    // outside the known answers, here 7 and -1, give none.
    const Case cases[] = {
        {kNone, false, "Intro", "Intro"},       {kNone, true, "AgainHello", "Intro"},
        {kYes, false, "Thanks", "Thanks"},      {kYes, true, "Thanks", "Thanks"},
        {kPostpone, true, "Later", "Later"},    {kDecline, false, "Later", "Later"},
        {kNoDialogue, false, nullptr, nullptr}, {-1, true, nullptr, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "answer " << c.answer << (c.alreadySpoken ? ", spoken before" : ""));
        for (auto [quest, expected] :
             {std::make_pair(Quest, c.withNextVisit), std::make_pair(withoutNextVisit, c.withoutNextVisit)})
        {
            // Written through each quest's own configuration, because the two quests do not share
            // one.
            quest->GetQuestConfig().m_data.m_questAnswer = c.answer;
            quest->m_alreadySpoken = c.alreadySpoken;
            const DravonNPCSpeechComponent* dialogue = quest->GetCurrentDialogue();
            // Reports a missing dialogue as a failure without leaving the test, so the remaining
            // cases still run and nothing dereferences null.
            if (expected == nullptr)
                EXPECT_EQ(dialogue, nullptr);
            else if (dialogue == nullptr)
                ADD_FAILURE() << "no dialogue, expected " << expected;
            else
                EXPECT_EQ(Texts(dialogue->GetSpeechConfig().m_dialogue), expected);
        }
    }
}

// A dialogue gets its owner when the quest first forwards an event to it, so a null owner proves
// that it has heard nothing yet. The test changes the answer in the middle of a run and watches
// who gains an owner.
TEST_F(NPCSpeechQuest, TheRunsEventsGoToTheDialogueOfTheCurrentAnswerOnly)
{
    SetAnswer(kPostpone);
    Npc->RaportActionUser(kQuestId, Dweller);
    EXPECT_EQ(Quest->GetQuestUserEntity(), Dweller);
    EXPECT_EQ(Quest->GetPostponeDialogue()->GetUser(), Dweller) << "the start is forwarded";
    EXPECT_EQ(Quest->GetPostponeDialogue()->GetOwner(), Npc) << "the dialogue speaks for the quest's NPC";
    for (const DravonNPCSpeechComponent* other :
         {Quest->GetYesDialogue(), Quest->GetIntroDialogue(), Quest->GetNextVisitIntroDialogue()})
        EXPECT_EQ(other->GetOwner(), nullptr);

    // The answer now names another dialogue: the events follow it.
    SetAnswer(kYes);
    // Preset to the opposite of the expected reply, so that false can only have been written by
    // the dialogue that was asked.
    bool finished = true;
    DravonActionEventData data;
    data.Value = &finished;
    data.ComponentId = kQuestId;
    Npc->SendGameEvent(DRAVON_EVENT_ISDIALOGUE_FINISHED, &data, true);
    EXPECT_FALSE(finished) << "the yes dialogue has not played";
    EXPECT_EQ(Quest->GetYesDialogue()->GetOwner(), Npc);
    // The update and the duration question go to the yes dialogue as well; the intro must still be
    // without an owner afterwards.
    Npc->UpdateAction(kQuestId, 0.5f);
    EXPECT_GE(Npc->GetActionDuration(kQuestId), 0.0f);
    EXPECT_EQ(Quest->GetIntroDialogue()->GetOwner(), nullptr);

    // The end goes to the dialogue of the run's answer, reset only after.
    SetAnswer(kDecline);
    End(DRAVON_EVENT_ITEMACTION_INTERUPTED);
    EXPECT_EQ(GetAnswer(), kNone);
    EXPECT_EQ(Quest->GetIntroDialogue()->GetOwner(), nullptr);

    // Without a dialogue for the answer nothing is forwarded, but the
    // event is still the quest's.
    SetAnswer(kNoDialogue);
    // Set to true again, and this time it has to stay so, because no dialogue is there to write to
    // it.
    finished = true;
    Npc->SendGameEvent(DRAVON_EVENT_ISDIALOGUE_FINISHED, &data, true);
    EXPECT_TRUE(finished) << "nobody answered";
}

// The quest answers questions about its action (id, icon, whether it can run) in any state, but
// takes part in runs and window requests only with a host that has the tag. Each condition is
// removed in turn.
TEST_F(NPCSpeechQuest, WithoutTheWindowTagOrAHostOnlyTheActionsQuestionsAreAnswered)
{
    // The id query names the quest for its own action only, whatever the
    // gate says.
    EXPECT_EQ(Npc->GetComponentId(NameString("NPCSpeechWindowAction")), kQuestId);
    // The query goes by the action's class name, so the plain speech action must not be mistaken
    // for the quest's window action.
    EXPECT_EQ(Npc->GetComponentId(NameString("NPCSpeechAction")), -1);

    Config->m_data.m_iconIndex = 6;
    EXPECT_EQ(IconIndex(kQuestId + 1), -5) << "another id is ignored";
    EXPECT_EQ(IconIndex(kQuestId), 6);

    // From here on the NPC lacks the tag: the questions above are repeated with the same results,
    // while the window request and the run must have no effect.
    Npc->RemoveTag(NameString(DravonNPCSpeechQuest::kWindowActionTag));
    EXPECT_EQ(Npc->GetComponentId(NameString("NPCSpeechWindowAction")), kQuestId);
    EXPECT_EQ(IconIndex(kQuestId), 6);
    Config->m_data.m_iconTextureName = NameString("Icons/Barter");
    DravonActionEventData data;
    // Starts with a visible placeholder, so that an unanswered question could not pass for an
    // answer.
    NameString texture("(preset)");
    data.Value = &texture;
    data.ComponentId = kQuestId;
    Npc->SendGameEvent(DRAVON_EVENT_GETCOMPONENT_ICONTEXTURENAME, &data, true);
    EXPECT_STREQ(texture.c_str(), "Icons/Barter");
    EXPECT_TRUE(Npc->CanRunAction(kQuestId, Dweller));
    const DravonUIPanelNPCSpeechWindowParams params = AskWindow();
    EXPECT_EQ(params.m_quest, nullptr);
    EXPECT_EQ(params.m_windowData, nullptr);
    Run();
    EXPECT_TRUE(Spy.m_calls.empty()) << "the run is not the quest's without the tag";
    EXPECT_EQ(Quest->GetQuestUserEntity(), nullptr);
    // An end the quest accepts updates the containers once; zero shows that it ignored the end as
    // well as the start.
    EXPECT_EQ(CountCalls("DravonHeritageManager::UpdateAllContainers"), 0);

    // A quest that is not attached answers the same questions only, though
    // the entity forwarding to it carries the tag.
    auto& config = KeepConfig(MakeQuestConfig());
    config.m_componentId = kQuestId;
    config.m_data.m_iconIndex = 9;
    // Never attached, so the test owns it; it is released when the test body ends, before TearDown
    // frees its configuration.
    std::unique_ptr<DravonNPCSpeechQuest, ReleaseComponent> detached(
        static_cast<DravonNPCSpeechQuest*>(config.CreateComponent(0)));
    DravonItemEntity* tagged = NewEntity("Tagged");
    tagged->AddTag(NameString(DravonNPCSpeechQuest::kWindowActionTag));
    i32 index = -5;
    data.Value = &index;
    // data still carries kQuestId from the texture question, so the id matches here.
    detached->HandleGameEvent(*tagged, DRAVON_EVENT_GETCOMPONENT_ICONINDEX, &data, nullptr);
    EXPECT_EQ(index, 9);
    data.User = Dweller;
    // Both the id and the tagged entity fit, so the missing host alone must keep the quest from
    // taking the dweller as its user.
    detached->HandleGameEvent(*tagged, DRAVON_EVENT_SETACTIONENTITY, &data, nullptr);
    EXPECT_EQ(detached->GetQuestUserEntity(), nullptr);
    EXPECT_TRUE(Spy.m_calls.empty());
}

// Asks the window three times: with a foreign id, on a first visit and on a later one. The foreign
// request must change neither the spoken flag nor the diary.
TEST_F(NPCSpeechQuest, TheWindowGetsTheContentAndTheIntroEventIsLoggedOnceWhileSpokenIsSetEachTime)
{
    Config->m_eventGroupOnIntroDialogue = NameString("Peddler_Story");
    Config->m_eventOnIntroDialogue = NameString("Peddler_Met");
    EXPECT_FALSE(Quest->IsAlreadySpoken());

    const DravonUIPanelNPCSpeechWindowParams wrong = AskWindow(kQuestId + 1);
    EXPECT_EQ(wrong.m_quest, nullptr);
    EXPECT_FALSE(Quest->IsAlreadySpoken());
    EXPECT_EQ(GetDravonDiary().GetEntries().Size(), 0);

    const DravonUIPanelNPCSpeechWindowParams params = AskWindow();
    EXPECT_EQ(params.m_quest, Quest);
    EXPECT_EQ(params.m_windowData, &Config->m_data);
    EXPECT_EQ(Config->m_data.m_questUser.Get(), Dweller);
    EXPECT_TRUE(Quest->IsAlreadySpoken());
    EXPECT_EQ(GetDravonDiary().GetEntries().Size(), 1);
    // Zero or more days means that the diary finds the event under exactly this group and name.
    EXPECT_GE(GetDravonDiary().GetDaysFromEvent(Config->m_eventGroupOnIntroDialogue,
                                                Config->m_eventOnIntroDialogue),
              0);

    // A new visit (the flag cleared as a quest made afresh has it): the
    // event is in the diary already, the quest is marked again.
    Quest->m_alreadySpoken = false;
    AskWindow();
    EXPECT_TRUE(Quest->IsAlreadySpoken());
    EXPECT_EQ(GetDravonDiary().GetEntries().Size(), 1);
    // The number of entries alone could not tell whether the diary had dropped a duplicate; the
    // call count shows that the quest did not try to add it again.
    EXPECT_EQ(CountCalls("DravonDiary::AddQuestEntry"), 1);
}

// The error needs an event name without a group. With both empty there is nothing to log, and a
// group alone is no event either; none of the cases may write to the diary.
TEST_F(NPCSpeechQuest, AnIntroEventWithoutItsGroupIsAnErrorAndStillMarksTheQuestSpoken)
{
    struct Case
    {
        const char* group;
        const char* event;
        int errorLines;
    };
    const Case cases[] = {{"", "Peddler_Met", 1}, {"", "", 0}, {"Peddler_Story", "", 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.group) + "/" + c.event);
        // Log and flag are reset for each case, otherwise an earlier case's error or mark would
        // count for the next.
        Log.Clear();
        Quest->m_alreadySpoken = false;
        Config->m_eventGroupOnIntroDialogue = NameString(c.group);
        Config->m_eventOnIntroDialogue = NameString(c.event);
        const DravonUIPanelNPCSpeechWindowParams params = AskWindow();
        EXPECT_EQ(params.m_windowData, &Config->m_data) << "the window is filled all the same";
        EXPECT_TRUE(Quest->IsAlreadySpoken());
        EXPECT_EQ(Log.Count("[ERROR] NULL GROUP FOR EVENT Peddler_Met"), c.errorLines) << Log.All();
        EXPECT_EQ(GetDravonDiary().GetEntries().Size(), 0);
    }
    // The last case of the loop logs nothing, so the log is empty here and the line that follows
    // must come from the next request alone.
    ASSERT_EQ(Log.Lines().size(), 0u);
    Config->m_eventGroupOnIntroDialogue = NameString();
    Config->m_eventOnIntroDialogue = NameString("Peddler_Met");
    AskWindow();
    ASSERT_EQ(Log.Lines().size(), 1u);
    EXPECT_EQ(Log.Lines()[0].severity, 0);
}

// The start takes the HUD, the clock and the scene transitions only where they are still free, and
// the end returns just those. The comparisons are exact, so the order of the calls counts too.
TEST_F(NPCSpeechQuest, ARunTakesTheGameOnceAndGivesBackWhatItTook)
{
    // An answer without a dialogue, so that the spy records no calls but the quest's own.
    SetAnswer(kNoDialogue);
    Npc->RaportActionUser(kQuestId, Dweller);
    EXPECT_TRUE(Quest->IsPresentationActive());
    Npc->RaportActionUser(kQuestId, Dweller);
    EXPECT_EQ(Spy.m_calls, (Calls{"HideHud", "SetGameClockPaused 1", "SetSceneTransitionBlocked 1"}))
        << "a second start takes nothing again";
    // Drops the calls of the start, leaving only what the end does for the next comparison.
    Spy.m_calls.clear();
    End(DRAVON_EVENT_ITEMACTION_COMPLETE);
    EXPECT_EQ(Spy.m_calls, (Calls{"ShowHud", "SetSceneTransitionBlocked 0", "SetGameClockPaused 0",
                                  "SetCameraDialogueLock 0"}));
    EXPECT_FALSE(Quest->IsPresentationActive());
    EXPECT_EQ(GetAnswer(), kNone);
    EXPECT_EQ(CountCalls("DravonHeritageManager::UpdateAllContainers"), 1);

    struct Case
    {
        const char* label;
        bool hudShown, clockPaused, transitionsBlocked, handsAway;
        i32 endEvent;
        Calls atTheEnd;
    };
    // What the end must leave alone is missing from its list. With everything held beforehand only
    // the camera lock is released; with the hands away the lock is not touched; in the interrupted
    // run the transitions were blocked already and stay blocked.
    const Case cases[] = {
        {"the game held them already",
         false,
         true,
         true,
         false,
         DRAVON_EVENT_ITEMACTION_COMPLETE,
         {"SetCameraDialogueLock 0"}},
        {"hands away from the camera",
         true,
         false,
         false,
         true,
         DRAVON_EVENT_ITEMACTION_COMPLETE,
         {"ShowHud", "SetSceneTransitionBlocked 0", "SetGameClockPaused 0"}},
        {"an interrupted run",
         true,
         false,
         true,
         false,
         DRAVON_EVENT_ITEMACTION_INTERUPTED,
         {"ShowHud", "SetGameClockPaused 0", "SetCameraDialogueLock 0"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // Needed in each round, since the previous end put the answer back to kNone and the intro
        // dialogue would otherwise join in.
        SetAnswer(kNoDialogue);
        // The spy's state has to be set before the start, which decides by it what to take.
        Spy.m_hudShown = c.hudShown;
        Spy.m_gameClockPaused = c.clockPaused;
        Spy.m_sceneTransitionBlocked = c.transitionsBlocked;
        Config->m_handsAwayFromCamera = c.handsAway;
        Npc->RaportActionUser(kQuestId, Dweller);
        Spy.m_calls.clear();
        End(c.endEvent);
        EXPECT_EQ(Spy.m_calls, c.atTheEnd);
        EXPECT_EQ(GetAnswer(), kNone);
    }
}

TEST_F(NPCSpeechQuest, AnEndWithoutAStartGivesNothingBackButStillEndsTheRun)
{
    // The run's start never came (an action interrupted before it began):
    // the game's HUD, clock and transitions are none of the quest's.
    Spy.m_hudShown = false;
    Spy.m_gameClockPaused = true;
    Spy.m_sceneTransitionBlocked = true;
    SetAnswer(kDecline);
    AddNames(Config->m_ownerAddTagAfterDialogue, {"Refused"});
    End(DRAVON_EVENT_ITEMACTION_INTERUPTED);
    // Not even the camera lock is released, unlike at the end of a run that had started.
    EXPECT_TRUE(Spy.m_calls.empty()) << testing::PrintToString(Spy.m_calls);
    EXPECT_TRUE(Spy.m_gameClockPaused);
    EXPECT_EQ(GetAnswer(), kNone);
    // The end still does its own work: a declined run tags the NPC although no start was reported.
    EXPECT_TRUE(Npc->HasTag("Refused"));
    EXPECT_EQ(CountCalls("DravonHeritageManager::UpdateAllContainers"), 1);
}

// The quest's tags depend on the answer and not on the dialogue played: decline plays the postpone
// dialogue too and yet adds them.
TEST_F(NPCSpeechQuest, ThePostponedRunAloneAddsNoneOfTheRunsTags)
{
    AddNames(Config->m_ownerAddTagAfterDialogue, {"Offered"});
    AddNames(Config->m_userAddTagAfterDialogue, {"HeardOffer", "MetPeddler"});
    struct Case
    {
        Answer answer;
        bool tagged;
    };
    for (const Case& c : {Case{kYes, true}, Case{kPostpone, false}, Case{kNone, true}, Case{kDecline, true}})
    {
        SCOPED_TRACE(testing::Message() << "answer " << c.answer);
        // Tags stay on an entity between cases, so those of the yes run would make the postponed
        // one look tagged.
        for (DravonItemEntity* entity : {Npc, Dweller})
        {
            for (const char* tag : {"Offered", "HeardOffer", "MetPeddler"})
                entity->RemoveTag(NameString(tag));
        }
        SetAnswer(c.answer);
        Run(); // the end carries no user: the run's start named him
        EXPECT_EQ(Npc->HasTag("Offered"), c.tagged);
        EXPECT_EQ(Dweller->HasTag("HeardOffer"), c.tagged);
        EXPECT_EQ(Dweller->HasTag("MetPeddler"), c.tagged);
        // The user's tags must not land on the NPC, nor be mixed with the owner's.
        EXPECT_FALSE(Npc->HasTag("HeardOffer"));
        EXPECT_EQ(GetAnswer(), kNone);
    }

    // An end naming its user tags that one.
    DravonItemEntity* other = NewEntity("Oren");
    SetAnswer(kNone);
    Npc->RaportActionUser(kQuestId, Dweller);
    DravonActionEventData data;
    data.ComponentId = kQuestId;
    data.User = other;
    Npc->SendGameEvent(DRAVON_EVENT_ITEMACTION_COMPLETE, &data, true);
    EXPECT_TRUE(other->HasTag("HeardOffer"));
}

TEST_F(NPCSpeechQuest, ACompletedQuestCanNoLongerRun)
{
    EXPECT_TRUE(Npc->CanRunAction(kQuestId, Dweller));
    Quest->SetCompleted(true);
    EXPECT_FALSE(Npc->CanRunAction(kQuestId, Dweller));
    // A completed quest refuses whoever asks, even when no user is given.
    EXPECT_FALSE(Npc->CanRunAction(kQuestId, nullptr));
}

// Both flags belong to the quest and not to its configuration, so they have to pass through the
// entity's captured state to reach a quest made afresh.
TEST_F(NPCSpeechQuest, CompletedAndSpokenSurviveTheNPCsSavedState)
{
    Quest->SetCompleted(true);
    Quest->m_alreadySpoken = true;
    DravonGameStateEntityState state;
    state.Capture(Npc);

    DravonItemEntity* restored = NewEntity("Trader");
    DravonNPCSpeechQuest* back = AddQuest(*restored, *Config);
    // Both quests use the same configuration; this check rules out that completion came along with
    // it before the restore.
    ASSERT_FALSE(back->IsCompleted());
    state.RestoreComponentStates(restored);
    EXPECT_TRUE(back->IsCompleted());
    EXPECT_TRUE(back->IsAlreadySpoken());
    // The presentation is not part of the progress: a restored quest does not believe that it
    // holds the HUD or the clock.
    EXPECT_FALSE(back->IsPresentationActive());
    EXPECT_FALSE(Log.Contains("damaged")) << Log.All();

    // The state of a quest never spoken comes back as such.
    Quest->SetCompleted(false);
    Quest->m_alreadySpoken = false;
    state.Capture(Npc);
    state.RestoreComponentStates(restored);
    EXPECT_FALSE(back->IsCompleted());
    EXPECT_FALSE(back->IsAlreadySpoken());
}
} // namespace npcquesttest
