// The script rows a talk action drives a speaker's speech components with,
// through the real script host: each row raises its item-action event on
// the speaker with the component's id and the user, and hands the script
// what the component answered, or the safe answer when nobody does; the
// icon rows for the action, and the delegate's window row.
#include "RecordingComponent.h"
#include "game/entities/DravonComponentIdQuery.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/ScriptGlobal.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/items/DravonItemEventPayloads.h"
#include "game/script/GameScriptPackage.h"
#include "scene/CompoundEntity.h"
#include "script/LuaWrapper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace npcspeechscriptrowstest
{
// Differs from the values the rows fall back on, 0 and -1, and from the id 5 used below as a wrong
// one, so an answer cannot match by accident.
constexpr i32 kTalkId = 41;

class NPCSpeechScriptRows : public ::testing::Test
{
protected:
    // The script state and its package must be ready before the entities can be put into globals.
    // A failed ASSERT here makes the framework skip the test body.
    void SetUp() override
    {
        ASSERT_TRUE(g_luaWrapper.Init());
        OpenGameScriptPackage(g_luaWrapper.GetState());
        m_speaker = NewItem();
        // Gets a global like the speaker's but no component, so calls on it show what a row
        // returns when nobody answers.
        m_silent = NewItem();
        m_user = std::make_unique<DravonGameEntity>();
        ASSERT_TRUE(SetScriptGlobal(m_speaker.get(), m_speaker->GetLuaClassName(), "speaker"));
        ASSERT_TRUE(SetScriptGlobal(m_silent.get(), m_silent->GetLuaClassName(), "silent"));
        ASSERT_TRUE(SetScriptGlobal(m_user.get(), m_user->GetLuaClassName(), "user"));

        // The speaker's component: notes each event with its id, its user
        // and its value, and answers for the id kTalkId only.
        auto* talk = new RecordingComponent(m_events, "talk",
                                            {DRAVON_EVENT_UPDATEITEMACTION, DRAVON_EVENT_UPDATEACTIONDURATION,
                                             DRAVON_EVENT_SETACTIONENTITY, DRAVON_EVENT_ITEMACTION_COMPLETE,
                                             DRAVON_EVENT_ITEMACTION_INTERUPTED, DRAVON_EVENT_ISDIALOGUE_FINISHED,
                                             DRAVON_EVENT_GETCOMPONENTID, DRAVON_EVENT_CAN_RUN_ACTION,
                                             DRAVON_EVENT_GETCOMPONENT_ICONINDEX,
                                             DRAVON_EVENT_GETCOMPONENT_ICONTEXTURENAME});
        // The callback captures the fixture and the component is given m_events to write to, so
        // both must outlive any event raised on the speaker.
        talk->m_onEvent = [this](DravonComponentHost&, i32 eventId, void* payload) { Answer(eventId, payload); };
        m_speaker->AddComponent(talk);
    }
    void TearDown() override
    {
        // The script state is closed while the entities behind its globals still exist. They are
        // then reset by hand, because m_events and m_details are declared after them and would
        // otherwise be destroyed first.
        g_luaWrapper.Close();
        m_speaker.reset();
        m_silent.reset();
        m_user.reset();
    }

    // Items are initialized from the shared m_template, which is declared ahead of them and so is
    // destroyed after them.
    std::unique_ptr<DravonItemEntity> NewItem()
    {
        auto item = std::make_unique<DravonItemEntity>();
        item->InitFromTemplate(&m_template, CompoundEntity::kCreationFlagNoParts);
        return item;
    }

    // Plays the speech component: notes what arrived in m_details, then writes an answer through
    // the payload. The payload is untyped, so the event id decides what it is cast to.
    void Answer(i32 eventId, void* payload)
    {
        // This event alone carries an id query instead of action data, so it has to be handled
        // before the cast below.
        if (eventId == DRAVON_EVENT_GETCOMPONENTID)
        {
            auto* query = static_cast<DravonComponentIdQuery*>(payload);
            m_details.push_back("id of " + std::string(query->ClassName.c_str()));
            // For another class name the query is left as it came, and the script then sees the -1
            // already in it.
            if (query->ClassName.Equals("NPCSpeechAction"))
                query->ComponentId = kTalkId;
            return;
        }
        auto* data = static_cast<DravonActionEventData*>(payload);
        std::string detail = std::to_string(data->ComponentId);
        detail += data->User == m_user.get() ? " user" : data->User == nullptr ? " nobody" : " someone";
        // std::to_string gives "2.500000" for 2.5; the first four characters make the detail "41
        // nobody at 2.50".
        if (eventId == DRAVON_EVENT_UPDATEITEMACTION && data->Value != nullptr)
            detail += " at " + std::to_string(*static_cast<const float*>(data->Value)).substr(0, 4);
        m_details.push_back(detail);
        // The detail is noted before this check, so a call with the wrong id is still seen to
        // arrive. Value stays untouched, and the row hands back its own default, such as 0 for the
        // duration with id 5.
        if (data->ComponentId != kTalkId || data->Value == nullptr)
            return;
        // Value points to a different type for each event: float, bool, i32 or NameString. Each
        // cast must match what the row passes, as the compiler cannot check it.
        switch (eventId)
        {
        case DRAVON_EVENT_UPDATEACTIONDURATION:
            *static_cast<float*>(data->Value) = 7.5f;
            break;
        case DRAVON_EVENT_ISDIALOGUE_FINISHED:
            *static_cast<bool*>(data->Value) = true;
            break;
        case DRAVON_EVENT_CAN_RUN_ACTION:
            *static_cast<bool*>(data->Value) = data->User == m_user.get();
            break;
        case DRAVON_EVENT_GETCOMPONENT_ICONINDEX:
            *static_cast<i32*>(data->Value) = 3;
            break;
        case DRAVON_EVENT_GETCOMPONENT_ICONTEXTURENAME:
            *static_cast<NameString*>(data->Value) = NameString("UI/ActionIcons_8x8");
            break;
        default:
            break;
        }
    }

    // The chunk's one result as text.
    static std::string Run(const std::string& chunk)
    {
        // The inner parentheses cut the call to exactly one value. A row that returns nothing thus
        // becomes nil and reads "nil", where tostring without an argument would raise an error.
        if (!g_luaWrapper.ExecuteString(("return tostring((" + chunk + "))").c_str(), 1))
            return "<error>";
        const char* text = g_luaWrapper.ToString(-1);
        // Copied before the pop, since the text belongs to the script state and may be collected
        // once it is off the stack.
        std::string value = text != nullptr ? text : "<nil>";
        g_luaWrapper.Pop(1);
        return value;
    }

    DravonItemEntityTemplate m_template;
    std::unique_ptr<DravonItemEntity> m_speaker;
    std::unique_ptr<DravonItemEntity> m_silent;
    std::unique_ptr<DravonGameEntity> m_user;
    std::vector<std::string> m_events;
    std::vector<std::string> m_details;
};

TEST_F(NPCSpeechScriptRows, EachRowRaisesItsEventWithTheIdAndUserAndHandsBackTheAnswer)
{
    struct Case
    {
        const char* chunk;
        const char* answer;
        // The component's label and the numeric event id, as RecordingComponent notes them:
        // "talk:12" is the id query.
        const char* event;
        const char* detail;
    };
    const Case cases[] = {
        {"speaker:GetComponentId('NPCSpeechAction')", "41", "talk:12", "id of NPCSpeechAction"},
        {"speaker:GetComponentId('SomethingElse')", "-1", "talk:12", "id of SomethingElse"},
        {"speaker:GetComponentId(nil)", "-1", "talk:12", "id of "},
        {"speaker:RaportActionUser(41, user)", "nil", "talk:290", "41 user"},
        {"speaker:RaportActionUser(41, nil)", "nil", "talk:290", "41 nobody"},
        {"speaker:GetActionDuration(41)", "7.5", "talk:289", "41 nobody"},
        {"speaker:GetActionDuration(5)", "0", "talk:289", "5 nobody"},
        {"speaker:UpdateAction(41, 2.5)", "nil", "talk:14", "41 nobody at 2.50"},
        {"speaker:IsDialogueFinished(41)", "true", "talk:291", "41 nobody"},
        {"speaker:IsDialogueFinished(5)", "false", "talk:291", "5 nobody"},
        {"speaker:CanRunAction(41, user)", "true", "talk:292", "41 user"},
        {"speaker:CanRunAction(41, nil)", "false", "talk:292", "41 nobody"},
        {"speaker:OnActionComplete(41)", "nil", "talk:15", "41 nobody"},
        {"speaker:OnActionInterupted(41)", "nil", "talk:16", "41 nobody"},
        {"speaker:GetComponentIconIndex(41)", "3", "talk:294", "41 nobody"},
        {"speaker:GetComponentIconIndex(5)", "-1", "talk:294", "5 nobody"},
        {"speaker:GetComponentIconTextureName(41)", "UI/ActionIcons_8x8", "talk:295", "41 nobody"},
        {"speaker:GetComponentIconTextureName(5)", "nil", "talk:295", "5 nobody"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.chunk);
        // Both records are emptied for each row, so the comparisons with one-element lists prove
        // that the call raised exactly one event.
        m_events.clear();
        m_details.clear();
        EXPECT_EQ(Run(c.chunk), c.answer);
        EXPECT_EQ(m_events, std::vector<std::string>{c.event});
        EXPECT_EQ(m_details, std::vector<std::string>{c.detail});
    }
}

TEST_F(NPCSpeechScriptRows, ASpeakerWithoutComponentsAnswersTheSafeDefaults)
{
    EXPECT_EQ(Run("silent:GetComponentId('NPCSpeechAction')"), "-1");
    EXPECT_EQ(Run("silent:GetActionDuration(41)"), "0");
    EXPECT_EQ(Run("silent:IsDialogueFinished(41)"), "false");
    EXPECT_EQ(Run("silent:CanRunAction(41, user)"), "false");
    EXPECT_EQ(Run("silent:GetComponentIconIndex(41)"), "-1");
    EXPECT_EQ(Run("silent:GetComponentIconTextureName(41)"), "nil");
    // Only the speaker's component writes to m_details, so an empty list shows that the defaults
    // came from the rows themselves.
    EXPECT_TRUE(m_details.empty()) << "none of it reached the speaker's component";
}

TEST_F(NPCSpeechScriptRows, TheDelegatesWindowRowIsBoundAndOpensNothingOutsideTheGame)
{
    // Looks the function up in the class table without calling it, so a missing binding shows as
    // "nil" rather than as a failed call.
    EXPECT_EQ(Run("type(" + std::string(DravonGameDelegate::kScriptClassName) + ".OnNPCSpeechWindowAction)"),
              "function");
    // Run before the call through gGameDelegate, the global that the next chunk uses.
    GetDravonGameDelegate().RegisterScriptAPI();
    EXPECT_EQ(Run("gGameDelegate:OnNPCSpeechWindowAction(41, user, speaker)"), "nil");
    EXPECT_TRUE(m_events.empty()) << "without the game's screen the speaker is not asked";
}
} // namespace npcspeechscriptrowstest
