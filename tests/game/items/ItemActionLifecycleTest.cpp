/*
 * Checks how a VCDravonItemAction behaves from creation to destruction by comparing one ordered
 * text list with the expected one. Script hooks append to the Lua table calls, and C++ event
 * listeners append to the same table through Record. Transcript reads that table and empties it,
 * so an expectation covers only what happened since the last read. The fixture opens the script
 * host first, then builds the user and the owner, and the owner creates the action under test. The
 * script host, the focused dweller and the memory of failed hooks are global, so they are reset
 * around each test.
 */
#include "game/characters/DravonSpeechRequest.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/RecordingComponent.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/ScriptGlobal.h"
#include "game/items/DravonItemActionAnimationCallbackObject.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityRecords.h"
#include "game/items/VCDravonItemAction.h"
#include "game/script/GameScriptPackage.h"
#include "game/shelter/DravonScene.h"
#include "script/LuaWrapper.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <climits>
#include <map>
#include <memory>
#include <string>
#include <vector>

// An item action of a script class that writes every hook it hears, with
// its arguments, into one transcript; the components of the owner and the
// user write the events they get into the same transcript, so the order of
// hooks and events shows as one list. All through the real script host.
namespace
{
// describe tests for nil first and then compares with theUser and theOwner, so entities print as
// fixed words. record counts its arguments with select('#', ...) because the length operator is
// unreliable with nils; this is how a Begin without a user shows as "OnBegin nil". The destroy
// check comes after the append, so the hook that kills the owner still has its own line in the
// list. destroyOwnerIn starts as nil, which equals no hook name. The functions are put into the
// RecordingAction and BrokenAction tables, so both must exist before this text runs.
constexpr const char* kRecorderScript = R"(
calls = {}
enabled = true
rotation = 90
local function describe(value)
  if value == nil then return 'nil' end
  if theUser ~= nil and value == theUser then return 'user' end
  if theOwner ~= nil and value == theOwner then return 'owner' end
  return tostring(value)
end
local function record(name, ...)
  local parts = {name}
  for i = 1, select('#', ...) do parts[#parts + 1] = describe((select(i, ...))) end
  calls[#calls + 1] = table.concat(parts, ' ')
  if name == destroyOwnerIn then DestroyOwner() end
end
for _, name in ipairs({'OnInit', 'OnBegin', 'OnComplete', 'OnInterrupt', 'OnUpdate', 'OnTagChange', 'Notify',
                       'OnAnimationFinishing', 'RewriteTimeToAction'}) do
  RecordingAction[name] = function(self, ...) record(name, ...) end
end
function RecordingAction:IsEnabled(user) record('IsEnabled', user) return enabled end
function RecordingAction:GetLocalPosition(user) record('GetLocalPosition', user) return 1.5, -2, 3 end
function RecordingAction:GetAnimRotation(user) record('GetAnimRotation', user) return rotation end

brokenCalls = 0
function BrokenAction:IsEnabled(user) return true end
function BrokenAction:OnUpdate() brokenCalls = brokenCalls + 1 error('the bed collapsed') end
function BrokenAction:GetAnimRotation(user) brokenCalls = brokenCalls + 1 error('no angle') end
)";

// The owner that the script function DestroyOwner destroys.
std::unique_ptr<DravonItemEntity>* g_ownerToDestroy = nullptr;

// Resets the fixture's own unique_ptr through the global pointer, so m_owner reads null afterwards
// and TearDown does not delete the entity a second time. The 0 tells Lua that the function returns
// no values.
int DestroyOwnerFromScript(lua_State*)
{
    if (g_ownerToDestroy != nullptr)
        g_ownerToDestroy->reset();
    return 0;
}

// m_owner owns the actions, and m_action is only a borrowed pointer into it. Once the owner is
// reset, m_action must not be dereferenced until MakeOwner has set it again.
class ItemActionLifecycle : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The failed-hook memory is not tied to one action or one script host. Without this call,
        // a hook that failed in an earlier test would stay switched off here and its log line
        // would not appear.
        VCDravonItemAction::ForgetFailedHooks();
        ASSERT_TRUE(g_luaWrapper.Init());
        OpenGameScriptPackage(g_luaWrapper.GetState());
        // The parent class is registered before the three classes that name it, and all of them
        // before the recorder script, which adds functions to two of their tables. SilentAction
        // gets no functions and so stands for a class without hooks.
        g_luaWrapper.RegisterClass(VCDravonItemAction::kRTTIClassName, nullptr);
        for (const char* name : {"RecordingAction", "BrokenAction", "SilentAction"})
            g_luaWrapper.RegisterClass(name, VCDravonItemAction::kRTTIClassName);
        ASSERT_TRUE(g_luaWrapper.ExecuteString(kRecorderScript));

        // Registering the function after the script has run is early enough, since record looks up
        // the global DestroyOwner only at the moment it calls it.
        lua_register(g_luaWrapper.GetState(), "DestroyOwner", &DestroyOwnerFromScript);
        g_ownerToDestroy = &m_owner;

        m_user = std::make_unique<DravonGameEntity>();
        ASSERT_TRUE(SetScriptGlobal(m_user.get(), m_user->GetLuaClassName(), "theUser"));
        Listen(*m_user, "user");
        MakeOwner();
    }

    // A new owner with one action of the recording class.
    void MakeOwner()
    {
        // The new entity is built before the assignment destroys the previous owner, if there
        // still is one. The global theOwner is then pointed at the new entity, so describe does
        // not compare with the old one.
        m_owner = std::make_unique<DravonItemEntity>();
        ASSERT_TRUE(SetScriptGlobal(m_owner.get(), m_owner->GetLuaClassName(), "theOwner"));
        Listen(*m_owner, "owner");
        m_action = m_owner->AddAction("RecordingAction", Vector(0.0f, 0.0f, 0.0f, 0.0f));
        ASSERT_NE(m_action, nullptr);
        // Drops the lines that creating the action wrote, such as OnInit, so a test starts with an
        // empty list.
        Transcript();
    }

    // The focus is cleared before the user it may point to is destroyed, and the global pointer
    // before the owner goes. Both entities are destroyed ahead of Close, so that in the usual case
    // their script host is still open while they are torn down.
    void TearDown() override
    {
        GetDravonGameDelegate().GetFocusData().SetFocusedDweller(nullptr, false);
        g_ownerToDestroy = nullptr;
        m_owner.reset();
        m_user.reset();
        g_luaWrapper.Close();
        VCDravonItemAction::ForgetFailedHooks();
    }

    // The transcript so far, ", "-separated; emptied.
    static std::string Transcript()
    {
        // The second argument asks for one result, which stays on the script stack until the Pop
        // below. The text is copied into a std::string before that, because Lua may collect a
        // string that nothing on the stack holds any longer. An empty table gives an empty text.
        if (!g_luaWrapper.ExecuteString("return table.concat(calls, ', ')", 1))
            return "(no transcript)";
        std::string text = g_luaWrapper.ToString(-1);
        g_luaWrapper.Pop(1);
        g_luaWrapper.ExecuteString("calls = {}");
        return text;
    }

    // Does in C++ what record does in the script: it stores the line at index length + 1. With two
    // lines present, lua_objlen gives 2 and the new line lands at 3. While the string is on top,
    // the table sits at -2; lua_rawseti pops the string and lua_pop the table, so the stack ends
    // as it began.
    static void Record(const std::string& line)
    {
        lua_State* state = g_luaWrapper.GetState();
        lua_getglobal(state, "calls");
        lua_pushstring(state, line.c_str());
        lua_rawseti(state, -2, static_cast<int>(lua_objlen(state, -2)) + 1);
        lua_pop(state, 1);
    }

    // "self" means the action m_action names at the time of the event, so a second action of the
    // same owner shows as "other". "null" appears when the weak reference in a payload no longer
    // has a target.
    std::string Describe(const VCDravonItemAction* action) const
    {
        return action == nullptr ? "null" : action == m_action ? "self" : "other";
    }

    // The events an item action sends, written with their payloads. The
    // owner's component answers DRAVON_EVENT_CAN_USE_ITEM with m_refuse and
    // m_reason.
    void Listen(DravonGameEntity& host, const std::string& label)
    {
        auto* component = new RecordingComponent(m_unused, label,
                                                 {DRAVON_EVENT_FINISHITEMACTION, DRAVON_EVENT_BEGINITEMACTION,
                                                  DRAVON_EVENT_STOPCURRENTACTION, DRAVON_EVENT_SPEAK,
                                                  DRAVON_EVENT_CAN_USE_ITEM, DRAVON_EVENT_CHANGEACTIONANIMATION});
        // The label is captured by value because the parameter is a reference to a temporary
        // string that is gone once Listen returns. The fixture is captured by pointer, so the
        // handler reads m_refuse, m_reason and m_action as they are when the event arrives.
        component->m_onEvent = [this, label](DravonComponentHost&, i32 eventId, void* payload) {
            std::string line = label + ":";
            switch (eventId)
            {
            case DRAVON_EVENT_FINISHITEMACTION:
            {
                const auto* record = static_cast<const DravonItemActionFinishRecord*>(payload);
                line += "finish " + std::string(record->ActionName.c_str()) + " " + std::to_string(record->Result) +
                        " " + Describe(record->Action.Get());
                break;
            }
            case DRAVON_EVENT_BEGINITEMACTION:
                line += "begin " + Describe(static_cast<const SafePointer<VCDravonItemAction>*>(payload)->Get());
                // Keeps a weak reference and not a raw pointer, so a test can ask later whether
                // the action that began is still alive.
                m_begunAction = *static_cast<const SafePointer<VCDravonItemAction>*>(payload);
                break;
            case DRAVON_EVENT_STOPCURRENTACTION:
                line += "stop " + std::string(static_cast<const char*>(payload));
                break;
            case DRAVON_EVENT_SPEAK:
            {
                const auto* request = static_cast<const DravonSpeechRequest*>(payload);
                line += "say";
                for (const NameString& text : request->Texts)
                    line += " " + std::string(text.c_str());
                break;
            }
            case DRAVON_EVENT_CAN_USE_ITEM:
            {
                line += "canuse";
                auto* query = static_cast<DravonCanUseItemQuery*>(payload);
                // Only the owner's listener answers the query. Reason is filled in whether or not
                // use is allowed, since the action also asks after a failure just to learn which
                // failure line to say.
                if (label == "owner")
                {
                    query->Allowed = !m_refuse;
                    query->Reason = m_reason;
                }
                break;
            }
            case DRAVON_EVENT_CHANGEACTIONANIMATION:
                line += "anim " + std::string(static_cast<const char*>(payload));
                break;
            default:
                line += std::to_string(eventId);
            }
            Record(line);
            // Runs after Record, so the event that triggers the destruction is still in the
            // transcript. The label test limits this to the user's component, which survives; the
            // owner's component would otherwise be destroyed inside its own handler.
            if (label == "user" && eventId == m_destroyOwnerOnUserEvent)
                m_owner.reset();
        };
        host.AddComponent(component);
    }

    // Brings the action into the running state and drops the lines of that Begin. It needs a
    // script that answers enabled and an owner that does not refuse, so m_refuse must be false
    // here.
    void BeginRunning()
    {
        ASSERT_TRUE(m_action->Begin(m_user.get()));
        Transcript();
    }

    std::vector<std::string> m_unused;
    std::unique_ptr<DravonItemEntity> m_owner;
    std::unique_ptr<DravonGameEntity> m_user;
    VCDravonItemAction* m_action = nullptr;
    SafePointer<VCDravonItemAction> m_begunAction;
    bool m_refuse = false;
    // Used by the action as a zero-based index into m_speechesOnFailure: 0 picks the first line
    // and 1 the second.
    u32 m_reason = 0;
    // The user's event whose listener destroys the owner; 0 for none.
    i32 m_destroyOwnerOnUserEvent = 0;
};

// ---- Creation ----

TEST_F(ItemActionLifecycle, CreationRunsOnInitThenHandsOverTheSavedTime)
{
    // The entry is matched to an action by its script class name. The fixture's action was created
    // before the entry was added, so the second action is the one that receives it.
    DravonActionProgressEntry saved;
    saved.m_actionName.Set("RecordingAction");
    saved.m_progress = 12.5f;
    m_owner->GetActionsProgress().Add(saved);

    VCDravonItemAction* second = m_owner->AddAction("RecordingAction", Vector(1.0f, 2.0f, 3.0f, 0.0f));
    ASSERT_NE(second, nullptr);
    // OnInit comes first, so a script can set up its state before it is given the saved time. 12.5
    // has an exact float value, which is why it prints unchanged. The entry is used up by this, as
    // the empty progress list below shows.
    EXPECT_EQ(Transcript(), "OnInit, RewriteTimeToAction 12.5");
    EXPECT_TRUE(m_owner->GetActionsProgress().IsEmpty());
    EXPECT_FALSE(second->GetIsRunning());
    EXPECT_EQ(second->GetId(), m_action->GetId() + 1);
    EXPECT_STREQ(second->m_animId.c_str(), "None");
    EXPECT_STREQ(second->GetLuaClassName(), "RecordingAction");
    EXPECT_EQ(second->GetOwner(), m_owner.get());
    EXPECT_FALSE(second->m_visibleInContextMenu);
    EXPECT_TRUE(second->m_availableInHomeShelter);
}

// ---- Begin ----

TEST_F(ItemActionLifecycle, BeginAsksTheScriptAndTheOwnerThenRunsAndTellsTheUser)
{
    EXPECT_TRUE(m_action->Begin(m_user.get()));
    EXPECT_EQ(Transcript(), "IsEnabled user, owner:canuse, OnBegin user, user:begin self");
    EXPECT_TRUE(m_action->GetIsRunning());
    EXPECT_EQ(m_action->GetUser(), m_user.get());
    EXPECT_EQ(m_begunAction.Get(), m_action);
}

// A script that answers false ends Begin before the owner is asked, and the user is not stored.
// This differs from a refusal by the owner, after which GetUser still returns the user.
TEST_F(ItemActionLifecycle, BeginThatTheScriptDisablesDoesNothing)
{
    ASSERT_TRUE(g_luaWrapper.ExecuteString("enabled = false"));
    EXPECT_FALSE(m_action->Begin(m_user.get()));
    EXPECT_EQ(Transcript(), "IsEnabled user");
    EXPECT_FALSE(m_action->GetIsRunning());
    EXPECT_EQ(m_action->GetUser(), nullptr);
}

// The hooks still run and receive nil for the user. The events meant for a user, which are begin,
// finish and stop, have no receiver and are left out, while the owner's finish event is sent as
// usual.
TEST_F(ItemActionLifecycle, BeginWithoutUserReportsItsEndToTheOwnerOnly)
{
    EXPECT_TRUE(m_action->Begin(nullptr));
    m_action->Complete(VCDravonItemAction::kResultCompleted, 0);
    EXPECT_EQ(Transcript(), "IsEnabled nil, owner:canuse, OnBegin nil, OnComplete 0, "
                            "owner:finish RecordingAction 0 self");
}

TEST_F(ItemActionLifecycle, UnfocusingActionMovesTheFocusOffItsUser)
{
    // With two dwellers in the scene there is somebody else to take the focus: with the flag off
    // it stays on the user, with the flag on it moves to the other one. The Interrupt at the end
    // of each pass lets the next Begin start from an idle action.
    DravonFocusData& focus = GetDravonGameDelegate().GetFocusData();
    DravonGameEntity other;
    DravonScene& scene = DravonScene::StartNew();
    scene.AddDweller(m_user.get());
    scene.AddDweller(&other);
    for (const bool unfocus : {false, true})
    {
        SCOPED_TRACE(unfocus);
        focus.SetFocusedDweller(m_user.get(), false);
        m_action->m_unFocusDwellerOnAction = unfocus;
        ASSERT_TRUE(m_action->Begin(m_user.get()));
        EXPECT_EQ(focus.GetFocusedDweller(), unfocus ? &other : m_user.get());
        m_action->Interrupt();
    }
    // The second dweller is a local variable, so the focus is cleared and a new scene started
    // before it goes out of scope. Otherwise the global state would keep pointing at a destroyed
    // entity.
    focus.SetFocusedDweller(nullptr, false);
    DravonScene::StartNew();
}

// A Begin the owner's components refuse ends as a refusal: "OnComplete"
// (3) and the failure line, but no finish event, since it never began.
TEST_F(ItemActionLifecycle, RefusedBeginCompletesWithoutAFinishEvent)
{
    m_refuse = true;
    // Selects index 1, "Speech/Bed/Taken". The owner appears twice in the transcript for this
    // reason: the first query decides whether the action may begin, and the second, after
    // OnComplete, fetches the index of the line to say.
    m_reason = 1;
    m_action->m_speechesOnFailure.Add(NameString("Speech/Bed/Dirty"));
    m_action->m_speechesOnFailure.Add(NameString("Speech/Bed/Taken"));

    EXPECT_FALSE(m_action->Begin(m_user.get()));
    EXPECT_EQ(Transcript(), "IsEnabled user, owner:canuse, OnComplete 3, owner:canuse, user:say Speech/Bed/Taken, "
                            "user:stop RecordingAction");
    EXPECT_FALSE(m_action->GetIsRunning());
    EXPECT_EQ(m_action->GetLastResult(), VCDravonItemAction::kResultRefused);
    // The user stays stored after a refusal, as the failure line and the stop event are still sent
    // to that user.
    EXPECT_EQ(m_action->GetUser(), m_user.get());
}

// ---- Complete ----

struct CompleteCase
{
    const char* name;
    i32 result;
    // Zero-based index of the failure line. -1 makes the action ask the owner's components for the
    // index instead.
    i32 speechIndex;
    u32 ownerReason;
    // A following action tag such as "SleepMore" keeps the stop event from being sent to the user;
    // the finish events are sent regardless.
    const char* followingTag;
    const char* expected;
};

// With the lines A and B, index 1 says Line/B, while -1 asks the owner, whose reason 0 gives
// Line/A. The indexes 2 and 7 lie past the end, so nothing is said, but the stop event still
// follows. Results 0, 4, 7 and -1 say no line even though an index is given. The code -1 reaches
// the hook as 4294967295, which is 2^32 - 1, while the finish events carry it signed.
const CompleteCase kCompleteCases[] = {
    {"completed", 0, 0, 0, "",
     "OnComplete 0, user:finish RecordingAction 0 self, owner:finish RecordingAction 0 self, "
     "user:stop RecordingAction"},
    {"failed, line given", 1, 1, 0, "",
     "OnComplete 1, user:finish RecordingAction 1 self, owner:finish RecordingAction 1 self, user:say Line/B, "
     "user:stop RecordingAction"},
    {"failed, owner picks the line", 1, -1, 0, "",
     "OnComplete 1, user:finish RecordingAction 1 self, owner:finish RecordingAction 1 self, owner:canuse, "
     "user:say Line/A, user:stop RecordingAction"},
    {"failed, line past the list", 1, 2, 0, "",
     "OnComplete 1, user:finish RecordingAction 1 self, owner:finish RecordingAction 1 self, "
     "user:stop RecordingAction"},
    {"failed, owner's line past the list", 1, -1, 7, "",
     "OnComplete 1, user:finish RecordingAction 1 self, owner:finish RecordingAction 1 self, owner:canuse, "
     "user:stop RecordingAction"},
    {"interrupted through Complete: no line", 4, 0, 0, "",
     "OnComplete 4, user:finish RecordingAction 4 self, owner:finish RecordingAction 4 self, "
     "user:stop RecordingAction"},
    {"a script's own code, with a following action", 7, 0, 0, "SleepMore",
     "OnComplete 7, user:finish RecordingAction 7 self, owner:finish RecordingAction 7 self"},
    {"negative code: the hook sees it unsigned", -1, 0, 0, "",
     "OnComplete 4294967295, user:finish RecordingAction -1 self, owner:finish RecordingAction -1 self, "
     "user:stop RecordingAction"},
};

TEST_F(ItemActionLifecycle, CompleteReportsEachResult)
{
    m_action->m_speechesOnFailure.Add(NameString("Line/A"));
    m_action->m_speechesOnFailure.Add(NameString("Line/B"));
    for (const CompleteCase& c : kCompleteCases)
    {
        SCOPED_TRACE(c.name);
        BeginRunning();
        m_reason = c.ownerReason;
        // Set again in each pass because the action is shared by all the cases. A tag left over
        // from the "SleepMore" case would suppress the stop event that the next case expects.
        m_action->m_followingActionTag.Set(c.followingTag);
        // Paused on purpose, so the last check of the loop proves that Complete clears the pause.
        m_action->SetPaused(true);
        m_action->Complete(c.result, c.speechIndex);
        EXPECT_EQ(Transcript(), c.expected);
        EXPECT_EQ(m_action->GetLastResult(), c.result);
        EXPECT_FALSE(m_action->GetIsRunning());
        EXPECT_FALSE(m_action->IsPaused());
    }
}

// The failure sound plays through the game's sound entries, which know no
// entry here and say which one was asked for.
TEST_F(ItemActionLifecycle, FailureOfAnActionWithAnIconPlaysItsSound)
{
    // Complete is called here without a Begin, so the failure sound does not depend on a running
    // action. With an icon, "UI_BedCreaks" is asked for after a refusal (3) but not after a
    // completion (0).
    struct SoundCase
    {
        const char* icon;
        const char* sound;
        i32 result;
        const char* expected;
    };
    const SoundCase cases[] = {
        {"ActionIcons", "", 1, VCDravonItemAction::kDefaultFailureSound},
        {"ActionIcons", "UI_BedCreaks", 3, "UI_BedCreaks"},
        {"ActionIcons", "UI_BedCreaks", 0, nullptr},
        {"", "UI_BedCreaks", 1, nullptr},
    };
    for (const SoundCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.icon) + "/" + c.sound + "/" + std::to_string(c.result));
        m_action->m_iconTextureName.Set(c.icon);
        m_action->m_soundOnFailure.Set(c.sound);
        LogCapture log;
        m_action->Complete(c.result, 0);
        // Exactly one message is expected for a sound, so playing it twice would fail as well. The
        // check below adds a space after the entry name, so a longer name with the same beginning
        // does not match.
        EXPECT_EQ(log.Count("Attempt to play nonexistent sound entry"), c.expected != nullptr ? 1 : 0) << log.All();
        if (c.expected != nullptr)
            EXPECT_TRUE(log.Contains(std::string("sound entry ") + c.expected + " ")) << log.All();
    }
}

// ---- Interrupt and Update ----

TEST_F(ItemActionLifecycle, InterruptEndsOnlyARunningAction)
{
    // On an idle action Interrupt calls no hook, sends no event and leaves the last result at 0,
    // not 4.
    m_action->Interrupt();
    EXPECT_EQ(Transcript(), "");
    EXPECT_EQ(m_action->GetLastResult(), 0);

    BeginRunning();
    m_action->m_specialAnimation.Set("action-bed-yawn");
    m_action->SetPaused(true);
    m_action->Interrupt();
    // Interrupt takes a shorter way than Complete with code 4: it calls OnInterrupt in place of
    // OnComplete and sends both finish events, but neither a stop event nor a failure line. It
    // also discards a special animation that was not taken yet.
    EXPECT_EQ(Transcript(),
              "OnInterrupt, user:finish RecordingAction 4 self, owner:finish RecordingAction 4 self");
    EXPECT_EQ(m_action->GetLastResult(), VCDravonItemAction::kResultInterrupted);
    EXPECT_FALSE(m_action->GetIsRunning());
    EXPECT_FALSE(m_action->IsPaused());
    EXPECT_TRUE(m_action->TakeSpecialAnimation().IsEmpty());
}

TEST_F(ItemActionLifecycle, UpdateCallsOnUpdateOnlyWhileRunningAndNotPaused)
{
    m_owner->Update();
    EXPECT_EQ(Transcript(), "");

    // Pausing an idle action has no lasting effect, because Begin clears the flag. The pause set
    // further down, during the run, holds back OnUpdate both through the owner's Update and on a
    // direct call, until it is lifted.
    m_action->SetPaused(true);
    BeginRunning();
    EXPECT_FALSE(m_action->IsPaused()) << "Begin unpauses";
    m_owner->Update();
    EXPECT_EQ(Transcript(), "OnUpdate");

    m_action->SetPaused(true);
    m_owner->Update();
    m_action->Update();
    EXPECT_EQ(Transcript(), "");

    m_action->SetPaused(false);
    m_action->Update();
    EXPECT_EQ(Transcript(), "OnUpdate");
}

TEST_F(ItemActionLifecycle, ChangeAnimIDTellsOnlyAUser)
{
    // No Begin has stored a user yet, so there is nobody to receive the event and the call does
    // nothing.
    m_action->ChangeAnimIDForUser(NameString("bed-restless"));
    EXPECT_EQ(Transcript(), "");
    BeginRunning();
    m_action->ChangeAnimIDForUser(NameString("bed-restless"));
    EXPECT_EQ(Transcript(), "user:anim bed-restless");
}

// ---- Reservations ----

struct ReservationCase
{
    // "+X" reserves X, "-X" unreserves X, "xX" destroys X, "u" updates.
    std::vector<std::string> steps;
    // The reservation list in its order, separated by spaces. A reference whose character was
    // destroyed reads "gone".
    const char* expected;
};

TEST_F(ItemActionLifecycle, ReservationsFollowTheirCallSequence)
{
    // Reserving skips a character only when it is already the last entry: A, A, B, A gives "A B
    // A". Unreserving removes every entry of that character, so -A leaves "B", and taking B out of
    // "A B A" leaves the two A's side by side. A destroyed character keeps its place as an empty
    // reference until Update removes it.
    const ReservationCase cases[] = {
        {{"+A", "+A", "+B", "+A"}, "A B A"},
        {{"+A", "+A", "+B", "+A", "-A"}, "B"},
        {{"+A", "+B", "-C"}, "A B"},
        {{"+A", "+B", "+A", "-B"}, "A A"},
        {{"+A", "+C", "+B", "xC"}, "A gone B"},
        {{"+A", "+C", "+B", "xC", "u"}, "A B"},
        {{"+C", "xC", "u", "+A"}, "A"},
    };
    for (const ReservationCase& c : cases)
    {
        std::map<char, std::unique_ptr<DravonGameEntity>> characters;
        for (const char name : {'A', 'B', 'C'})
            characters[name] = std::make_unique<DravonGameEntity>();
        std::string trace;
        for (const std::string& step : c.steps)
        {
            trace += step + " ";
            if (step == "u")
                m_action->Update();
            else if (step[0] == '+')
                m_action->Reserve(characters[step[1]].get());
            else if (step[0] == '-')
                m_action->Unreserve(characters[step[1]].get());
            else
                characters[step[1]].reset();
        }
        std::string list;
        for (const SafePointer<DravonGameEntity>& entry : m_action->GetReservations())
        {
            std::string name = "gone";
            for (const auto& [label, character] : characters)
            {
                // The null test matters after an "x" step: the destroyed character's slot and its
                // list entry are then both null, and comparing them alone would print the letter
                // where "gone" is expected.
                if (character != nullptr && entry.Get() == character.get())
                    name = std::string(1, label);
            }
            list += (list.empty() ? "" : " ") + name;
        }
        EXPECT_EQ(list, c.expected) << trace;
        // The same action serves every case, so its list must end empty. Update removes the
        // entries of destroyed characters, and the loop then unreserves the living ones before the
        // map destroys them.
        m_action->Update();
        for (const auto& [label, character] : characters)
            m_action->Unreserve(character.get());
        ASSERT_TRUE(m_action->GetReservations().IsEmpty()) << trace;
    }
}

// ---- Tags ----

TEST_F(ItemActionLifecycle, ActionTagsChangeOnceAndTellTheScript)
{
    // The second argument of OnTagChange is false for an added tag and true for a removed one.
    // Adding a tag that is present or removing one that is absent calls no hook. Tag names are
    // compared with regard to case, so "cover" does not find "Cover".
    m_action->AddTag(NameString("Cover"));
    m_action->AddTag(NameString("Cover"));
    EXPECT_EQ(Transcript(), "OnTagChange Cover false");
    EXPECT_TRUE(m_action->HasTag("Cover"));
    EXPECT_FALSE(m_action->HasTag("cover"));
    EXPECT_TRUE(m_action->HasTag(NameString("Cover")));

    m_action->RemoveTag(NameString("Bed"));
    EXPECT_EQ(Transcript(), "");
    m_action->RemoveTag(NameString("Cover"));
    EXPECT_EQ(Transcript(), "OnTagChange Cover true");
    EXPECT_FALSE(m_action->HasTag("Cover"));
    EXPECT_EQ(m_action->GetTags().Size(), 0);
}

TEST_F(ItemActionLifecycle, OwnerTagChangesReachEveryAction)
{
    // With a second action on the owner, each real change of an owner tag must show up twice in
    // the transcript. The call after it drops the creation lines of that action.
    ASSERT_NE(m_owner->AddAction("RecordingAction", Vector(0.0f, 0.0f, 0.0f, 0.0f)), nullptr);
    Transcript();
    m_owner->AddTag(NameString("Broken"));
    m_owner->AddTag(NameString("Broken"));
    EXPECT_EQ(Transcript(), "OnTagChange Broken false, OnTagChange Broken false");
    m_owner->RemoveTag(NameString("Dirty"));
    EXPECT_EQ(Transcript(), "");
    m_owner->RemoveTag(NameString("Broken"));
    EXPECT_EQ(Transcript(), "OnTagChange Broken true, OnTagChange Broken true");
    EXPECT_FALSE(m_action->HasTag("Broken")) << "the owner's tags are not the action's";
}

// ---- Hooks ----

TEST_F(ItemActionLifecycle, HookResultsReachTheAction)
{
    // The hook returns three numbers, which become x, y and z; w stays 0.
    const Vector position = m_action->GetLocalPosition(m_user.get());
    EXPECT_EQ(Transcript(), "GetLocalPosition user");
    EXPECT_FLOAT_EQ(position.x, 1.5f);
    EXPECT_FLOAT_EQ(position.y, -2.0f);
    EXPECT_FLOAT_EQ(position.z, 3.0f);
    EXPECT_FLOAT_EQ(position.w, 0.0f);

    m_action->Notify(7);
    EXPECT_EQ(Transcript(), "Notify 7");

    struct RotationCase
    {
        const char* value;
        float expected;
    };
    // Only a real number counts as a rotation. Lua's own conversion would accept the string '45'
    // as 45, yet the action answers kNoRotation for it, as it does for nil and for a table.
    const RotationCase rotations[] = {
        {"90", 90.0f},
        {"-45.5", -45.5f},
        {"nil", VCDravonItemAction::kNoRotation},
        {"'45'", VCDravonItemAction::kNoRotation},
        {"{}", VCDravonItemAction::kNoRotation},
    };
    for (const RotationCase& c : rotations)
    {
        SCOPED_TRACE(c.value);
        ASSERT_TRUE(g_luaWrapper.ExecuteString((std::string("rotation = ") + c.value).c_str()));
        // Measured after the assignment script has run, so the comparison covers the hook call
        // alone. A wrong result type must be popped just like a valid one.
        const i32 top = g_luaWrapper.GetTop();
        EXPECT_EQ(m_action->GetAnimRotation(m_user.get()), c.expected);
        EXPECT_EQ(g_luaWrapper.GetTop(), top);
    }
}

// A class that defines no hook, and one that is not even declared: every
// operation answers its default and leaves the script stack as it was.
TEST_F(ItemActionLifecycle, MissingHooksAnswerDefaultsAndKeepTheStack)
{
    // IsEnabled defaults to false, so Begin fails here without any hook having refused it.
    // Complete is then called directly to run its path without hooks too. Neither "hook" nor "LUA"
    // may appear in the log, since a missing hook is not an error.
    for (const char* className : {"SilentAction", "UndeclaredAction"})
    {
        SCOPED_TRACE(className);
        VCDravonItemAction* action = m_owner->AddAction(className, Vector(0.0f, 0.0f, 0.0f, 0.0f));
        ASSERT_NE(action, nullptr);
        LogCapture log;
        const i32 top = g_luaWrapper.GetTop();
        EXPECT_FALSE(action->IsEnabled(m_user.get()));
        EXPECT_EQ(g_luaWrapper.GetTop(), top);
        const Vector position = action->GetLocalPosition(m_user.get());
        EXPECT_EQ(position.x, 0.0f);
        EXPECT_EQ(position.y, 0.0f);
        EXPECT_EQ(position.z, 0.0f);
        EXPECT_EQ(position.w, 0.0f);
        EXPECT_EQ(action->GetAnimRotation(m_user.get()), VCDravonItemAction::kNoRotation);
        action->Notify(3);
        action->AddTag(NameString("Quiet"));
        action->OnOwnerTagChange(NameString("Quiet"), true);
        EXPECT_FALSE(action->Begin(m_user.get()));
        action->Complete(VCDravonItemAction::kResultCompleted, 0);
        action->Update();
        EXPECT_EQ(g_luaWrapper.GetTop(), top);
        EXPECT_FALSE(log.Contains("hook")) << log.All();
        EXPECT_FALSE(log.Contains("LUA")) << log.All();
    }
}

TEST_F(ItemActionLifecycle, WithoutAScriptHostHooksAnswerDefaults)
{
    // The action outlives its script host here. Whatever needs a script falls back to the same
    // defaults as a missing hook, while tags still work because the action itself stores them.
    // TearDown later calls Close a second time.
    g_luaWrapper.Close();
    EXPECT_FALSE(m_action->IsEnabled(m_user.get()));
    EXPECT_EQ(m_action->GetLocalPosition(m_user.get()).x, 0.0f);
    EXPECT_EQ(m_action->GetAnimRotation(m_user.get()), VCDravonItemAction::kNoRotation);
    EXPECT_FALSE(m_action->Begin(m_user.get()));
    m_action->Update();
    m_action->AddTag(NameString("Quiet"));
    EXPECT_TRUE(m_action->HasTag("Quiet"));
}

// A hook that raises an error is logged once for its class and hook and is
// not called again; the same hook of another class still runs.
TEST_F(ItemActionLifecycle, FailingHookIsLoggedOnceAndNotCalledAgain)
{
    VCDravonItemAction* broken = m_owner->AddAction("BrokenAction", Vector(0.0f, 0.0f, 0.0f, 0.0f));
    ASSERT_NE(broken, nullptr);
    // BrokenAction defines IsEnabled, so it can begin and its OnUpdate is really reached. Both
    // actions then run side by side on the same owner.
    ASSERT_TRUE(broken->Begin(m_user.get()));
    BeginRunning();
    LogCapture log;
    const i32 top = g_luaWrapper.GetTop();
    for (int i = 0; i < 3; ++i)
    {
        m_owner->Update();
        EXPECT_EQ(broken->GetAnimRotation(m_user.get()), VCDravonItemAction::kNoRotation);
    }
    EXPECT_EQ(g_luaWrapper.GetTop(), top);
    EXPECT_EQ(log.Count("hook \"OnUpdate\" of script class \"BrokenAction\""), 1) << log.All();
    EXPECT_EQ(log.Count("hook \"GetAnimRotation\" of script class \"BrokenAction\""), 1) << log.All();
    ASSERT_TRUE(g_luaWrapper.ExecuteString("return brokenCalls", 1));
    // Three rounds ask for six broken calls, three of OnUpdate and three of GetAnimRotation, but
    // each hook raises its error once and is then skipped, which makes 1 + 1 = 2. The other class
    // keeps its own OnUpdate and records it three times.
    EXPECT_EQ(g_luaWrapper.ToNumber(-1), 2.0f);
    g_luaWrapper.Pop(1);
    EXPECT_EQ(Transcript(), "OnUpdate, OnUpdate, OnUpdate");
}

// ---- Animation callbacks ----

TEST_F(ItemActionLifecycle, AnimationCallbackFiresOnceAndLeavesItsAction)
{
    EXPECT_EQ(DravonItemActionAnimationCallbackObject::Create(nullptr), nullptr);
    DravonItemActionAnimationCallbackObject* first = DravonItemActionAnimationCallbackObject::Create(m_action);
    DravonItemActionAnimationCallbackObject* second = DravonItemActionAnimationCallbackObject::Create(m_action);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetAction(), m_action);
    EXPECT_EQ(m_action->GetAnimationCallbackCount(), 2);
    // The callback object deletes itself when it fires, so only this weak reference may be asked
    // about it afterwards; the raw pointer is dead by then. The second callback stays registered,
    // and the count falls from 2 to 1.
    SafePointer<AnimationCallbackObject> firstAlive(first);
    first->OnAnimationFinishing(1, true);
    EXPECT_EQ(Transcript(), "OnAnimationFinishing");
    EXPECT_EQ(firstAlive.Get(), nullptr);
    EXPECT_EQ(m_action->GetAnimationCallbackCount(), 1);
    second->OnAnimationFinishing(2, false);
    EXPECT_EQ(m_action->GetAnimationCallbackCount(), 0);
}

// The action dies with its owner while others still name it: a pending
// callback dies with it, and the weak references that components kept
// read null.
TEST_F(ItemActionLifecycle, DestroyedActionLeavesNoDanglingReference)
{
    BeginRunning();
    m_action->Reserve(m_user.get());
    SafePointer<AnimationCallbackObject> pending(DravonItemActionAnimationCallbackObject::Create(m_action));
    ASSERT_NE(pending.Get(), nullptr);
    ASSERT_EQ(m_begunAction.Get(), m_action);

    m_owner.reset();
    // The raw pointer is cleared by hand, as nothing else does it, whereas the weak references
    // turn null by themselves. The empty transcript shows that destroying a running action calls
    // no hook and sends no finish event, not even OnInterrupt.
    m_action = nullptr;
    EXPECT_EQ(pending.Get(), nullptr);
    EXPECT_EQ(m_begunAction.Get(), nullptr);
    EXPECT_EQ(Transcript(), "");
}
// A hook or a listener of the user destroys the owner, and the action
// with it, in the middle of an operation: the operation stops there, and
// nothing touches the dead action (the address sanitizer build checks).
TEST_F(ItemActionLifecycle, ActionDestroyedMidOperationStopsThere)
{
    enum class Operation
    {
        Begin,
        RefusedBegin,
        Fail,
        Interrupt,
        AnimationFinishing
    };
    struct DestroyCase
    {
        const char* name;
        Operation operation;
        // The script hook that destroys the owner from inside the call. A case uses either this or
        // userEvent, which names the user's event whose listener does it.
        const char* hook;
        i32 userEvent;
        const char* expected;
    };
    // Each expected list ends with the hook or event in which the owner died. For the user's
    // finish event, for example, the owner's finish line that would normally come next is absent,
    // because neither the owner nor the action exists any more.
    const DestroyCase cases[] = {
        {"OnBegin", Operation::Begin, "OnBegin", 0, "IsEnabled user, owner:canuse, OnBegin user"},
        {"user's begin event", Operation::Begin, "", DRAVON_EVENT_BEGINITEMACTION,
         "IsEnabled user, owner:canuse, OnBegin user, user:begin self"},
        {"OnComplete of a refusal", Operation::RefusedBegin, "OnComplete", 0,
         "IsEnabled user, owner:canuse, OnComplete 3"},
        {"OnComplete", Operation::Fail, "OnComplete", 0, "OnComplete 1"},
        {"user's finish event", Operation::Fail, "", DRAVON_EVENT_FINISHITEMACTION,
         "OnComplete 1, user:finish RecordingAction 1 self"},
        {"user's failure line", Operation::Fail, "", DRAVON_EVENT_SPEAK,
         "OnComplete 1, user:finish RecordingAction 1 self, owner:finish RecordingAction 1 self, user:say Line/A"},
        {"OnInterrupt", Operation::Interrupt, "OnInterrupt", 0, "OnInterrupt"},
        {"user's finish event of an interruption", Operation::Interrupt, "", DRAVON_EVENT_FINISHITEMACTION,
         "OnInterrupt, user:finish RecordingAction 4 self"},
        {"OnAnimationFinishing", Operation::AnimationFinishing, "OnAnimationFinishing", 0, "OnAnimationFinishing"},
    };
    for (const DestroyCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        MakeOwner();
        m_action->m_speechesOnFailure.Add(NameString("Line/A"));
        m_action->m_unFocusDwellerOnAction = true;
        if (c.operation == Operation::Fail || c.operation == Operation::Interrupt)
            BeginRunning();
        // A callback is pending in every case, so destroying the owner has to take it along. In
        // the AnimationFinishing case the callback is even destroyed while its own method is still
        // running.
        DravonItemActionAnimationCallbackObject* callback = DravonItemActionAnimationCallbackObject::Create(m_action);
        m_refuse = c.operation == Operation::RefusedBegin;
        m_destroyOwnerOnUserEvent = c.userEvent;
        ASSERT_TRUE(g_luaWrapper.ExecuteString((std::string("destroyOwnerIn = '") + c.hook + "'").c_str()));

        VCDravonItemAction* action = m_action;
        switch (c.operation)
        {
        case Operation::Begin:
        case Operation::RefusedBegin:
            // It began when only the user's begin event destroyed it.
            EXPECT_EQ(action->Begin(m_user.get()), c.userEvent == DRAVON_EVENT_BEGINITEMACTION);
            break;
        case Operation::Fail:
            action->Complete(VCDravonItemAction::kResultFailed, 0);
            break;
        case Operation::Interrupt:
            action->Interrupt();
            break;
        case Operation::AnimationFinishing:
            callback->OnAnimationFinishing(1, true);
            break;
        }
        // Proves that the destruction really took place, so a transcript that merely happens to be
        // short does not pass.
        EXPECT_EQ(m_owner, nullptr);
        EXPECT_EQ(m_begunAction.Get(), nullptr);
        EXPECT_EQ(Transcript(), c.expected);
        // The triggers are switched off before the next pass, whose MakeOwner and BeginRunning
        // would otherwise run with them. A leftover "OnBegin", for example, would destroy the new
        // owner while a later case is still being prepared.
        m_destroyOwnerOnUserEvent = 0;
        m_refuse = false;
        ASSERT_TRUE(g_luaWrapper.ExecuteString("destroyOwnerIn = nil"));
    }
}
} // namespace
