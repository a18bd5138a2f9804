/*
 * Asks a character's movement component questions by sending it game events, and compares each
 * answer, turned into text, with an expected string. The first test is a table: for each row it
 * spawns a fresh dweller, points the fixture's shared m_dweller and m_movement at it, runs the
 * row's set-up and then its question. Set-ups write the component's private state through Access,
 * so a question meets the situation without playing it out. The second test needs a real walking
 * graph, so it first builds a room with three links, starts a scene over it, and then asks for
 * walking distances.
 */
#include "game/movement/MovementEventsFixture.h"

#include "game/config/DravonRoomWalkLink.h"
#include "game/entities/DravonRoomEntity.h"
#include "game/entities/DravonRoomEntityTemplate.h"
#include "game/items/DravonItemEventPayloads.h"
#include "game/movement/DravonCarriedItemQuery.h"
#include "game/movement/DravonCoverInfo.h"
#include "game/movement/DravonDistanceToQuery.h"
#include "game/movement/DravonEntityOnPathQuery.h"
#include "game/movement/DravonItemActionState.h"
#include "game/movement/DravonMovementStateInfo.h"
#include "game/movement/DravonShotState.h"
#include "game/movement/DravonStopPositionQuery.h"
#include "game/movement/DravonWalkingGraphRecords.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

// The questions of the movement's event table, one row each: a component
// set up as the row says, the question asked, the answer as text.

namespace
{
// %g keeps six significant digits and drops trailing zeros, which decides how expected strings are
// written: 5.0f gives "5", ten million gives "1e+07" and the largest float gives "3.40282e+38".
// Differences beyond the sixth digit do not show.
std::string AnswerText(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// The fourth component is left out, so a row comparing positions says nothing about w.
std::string AnswerText(const Vector& v)
{
    return "(" + AnswerText(v.x) + " " + AnswerText(v.y) + " " + AnswerText(v.z) + ")";
}

// The word "moving" and its digit must stay in front: several rows cut the text to its first 8
// characters, "moving 1" or "moving 0", to check that flag alone.
std::string AnswerText(const DravonMovementStateInfo& info)
{
    return std::string("moving ") + (info.DuringMovement ? "1" : "0") + " mode " +
           std::to_string(info.GoToMode) + " plain " + (info.NotOnLink ? "1" : "0") + " climb " +
           (info.ClimbingUp ? "1" : "0") + " stairs " + (info.OnStairs ? "1" : "0") + " waits " +
           (info.WaitingForLink ? "1" : "0") + " steps " + AnswerText(info.FootstepDistance) + " pad " +
           (info.GamepadRequest ? "1" : "0");
}

// Turns each kind of query record into one line of text, so that rows with very different payloads
// can share a single string comparison.
class MovementEventAnswers : public MovementEventsFixture
{
protected:
    // The states 0 to 63 in which the byte question `eventId` answers true.
    std::string StatesAnswering(i32 eventId)
    {
        std::string states;
        // The sweep overwrites the movement state and leaves it at State::None. A set-up used with
        // it can prepare other fields, but a state it sets is lost.
        for (i32 state = 0; state <= State::None; ++state)
        {
            Access::movementState(*m_movement) = state;
            if (Ask<bool>(eventId))
                states += (states.empty() ? "" : " ") + std::to_string(state);
        }
        return states;
    }
    std::string MovementInfo()
    {
        DravonMovementStateInfo info;
        // The host hands each listener a cleared record.
        info.NotOnLink = false;
        // This question takes its record as the last argument, with null in the place where the
        // other questions here pass theirs.
        Send(DRAVON_EVENT_ISDURINGMOVEMENT, nullptr, &info);
        return AnswerText(info);
    }
    std::string StopPosition(i32 askerLink)
    {
        DravonStopPositionQuery query;
        // No row expects (-9 -9 -9), so a query that comes back unwritten fails instead of passing
        // by chance.
        query.position = Vector(-9.0f, -9.0f, -9.0f, 1.0f);
        query.linkIndex = askerLink;
        Send(DRAVON_EVENT_GETPOTENTIALSTOPPOSITION, &query);
        return AnswerText(query.position);
    }
    // Gives the stamina first and its share of the maximum second: 5 out of 10 reads "5 0.5".
    std::string Stamina()
    {
        DravonStaminaQuery query;
        Send(DRAVON_EVENT_GETSTAMINA, &query);
        return AnswerText(query.Stamina) + " " + AnswerText(query.Share);
    }
    std::string ActionState()
    {
        DravonItemActionState state;
        Send(DRAVON_EVENT_ISRUNNINGITEMACTION, &state);
        // Null is tested first because m_action is itself null in rows that make no action;
        // otherwise "no action" would read as "it". "other" means an action came back, but not the
        // one the row stored in m_action.
        const std::string action = state.Action == nullptr    ? "none"
                                   : state.Action == m_action ? "it"
                                                              : "other";
        return std::string("running ") + (state.Running ? "1" : "0") + " free " + (state.Free ? "1" : "0") +
               " pending " + (state.HasPending ? "1" : "0") + " " + action;
    }
    // The entity lives on the stack and has nothing but a position, so the answer can depend on
    // where it stands and on the route. The query's pointer to it is good until this method
    // returns.
    std::string OnPath(float x, float y, float z)
    {
        DravonGameEntity other;
        other.SetGlobalPosition(Vector(x, y, z, 1.0f));
        DravonEntityOnPathQuery query;
        query.Entity = &other;
        Send(DRAVON_EVENT_ISENTITYONPATH, &query);
        return query.OnPath ? "on" : "off";
    }

    // The action a row wants recognised as "it". The set-up stores it, the question compares
    // against it, and the row loop clears it so that an action from an earlier row cannot match.
    VCDravonItemAction* m_action = nullptr;
};

// setUp runs before ask, both on the row's own dweller. expected is a bare pointer: it refers to a
// literal or to the buffer of ownText, so that string must outlive the table and stay unchanged.
struct AnswerRow
{
    const char* name;
    std::function<void()> setUp;
    std::function<std::string()> ask;
    const char* expected;
};
} // namespace

TEST_F(MovementEventAnswers, EveryQuestionAnswersFromTheStateItFinds)
{
    // Taken from the fixture's first dweller, while the rows question dwellers spawned later at
    // (2, 1, 4). The rows expecting ownText therefore need both to stand at the same place.
    const Vector own = m_dweller->GetGlobalPosition();
    const std::string ownText = AnswerText(own);
    // Two ints lend their addresses as distinct item identities. The pointers made from them do
    // not point at real configs, so they may be compared but must not be dereferenced.
    int slotItems[2] = {};
    const auto* gun = reinterpret_cast<const DravonItemElementConfig*>(&slotItems[0]);
    const auto* bag = reinterpret_cast<const DravonItemElementConfig*>(&slotItems[1]);
    auto stairsAhead = [this]
    {
        // The first number of each pair becomes the point's x; depth and height come out as the
        // dweller's 1 and 4. Of the five links, the simple one at index 3 is the one a character
        // may stop on. From index 0 the stop is thus the point before it, index 2, which gives "(5
        // 1 4)".
        SetRoute({{3, DRAVON_LINKKIND_STAIRS},
                  {4, DRAVON_LINKKIND_STAIRS},
                  {5, DRAVON_LINKKIND_LADDER},
                  {6, DRAVON_LINKKIND_SIMPLE},
                  {7, DRAVON_LINKKIND_STAIRS}});
        Access::routeIndex(*m_movement) = 0;
        Access::movementState(*m_movement) = State::Walk;
    };

    // The lambdas reach m_movement through this when they are called, not when the table is built.
    // That is why the table can be written once, before the dwellers it will question exist.
    const AnswerRow rows[] = {
        // ---- States ----
        {"simple animation still playing", [] {}, [this] { return StatesAnswering(37); }, "31 32"},
        {"simple animation queued behind the route",
         [&] { Access::simpleAnimationQueued(*m_movement) = true; }, [this] { return StatesAnswering(37); },
         "1 2 11 31 32"},
        {"in any suffering", [] {}, [this] { return StatesAnswering(120); }, "30 39 40 46 59"},
        {"in a close-combat animation", [] {}, [this] { return StatesAnswering(140); }, "42 43 44 45 47"},
        {"close combat about to start",
         [&] { Access::pendingMovementState(*m_movement) = State::CloseCombatStart; },
         [this] { return std::to_string(Ask<bool>(140)); }, "1"},
        {"during free fly", [] {}, [this] { return StatesAnswering(201); }, "41"},
        {"the state", [&] { Access::movementState(*m_movement) = State::SufferTimed; },
         [this] { return std::to_string(Ask<i32>(145, -1)); }, "39"},
        {"the suffer state", [&] { Access::sufferState(*m_movement) = Movement::kSuffering; },
         [this] { return std::to_string(Ask<i32>(119, -1)); }, "0"},
        {"occupied node while walking",
         [&]
         {
             // The node is set to 7 here as in the two rows after this one, so the expected -1
             // comes from the walking state alone. The 99 passed with the question is neither
             // answer and would show up if it came back.
             Access::occupiedNode(*m_movement) = 7;
             Access::movementState(*m_movement) = State::Walk;
         },
         [this] { return std::to_string(Ask<i32>(40, 99)); }, "-1"},
        {"occupied node standing", [&] { Access::occupiedNode(*m_movement) = 7; },
         [this] { return std::to_string(Ask<i32>(40, 99)); }, "7"},
        {"occupied node in a simple animation",
         [&]
         {
             Access::occupiedNode(*m_movement) = 7;
             Access::movementState(*m_movement) = State::SimpleAnimation;
         },
         [this] { return std::to_string(Ask<i32>(40, 99)); }, "7"},
        {"kept numbers",
         [&]
         {
             // The answers are printed in decimal: 0x84 is 132 and 0x38 is 56. All four values
             // differ, so two mixed-up fields would be noticed.
             Access::addIgnoreMask(*m_movement) = 0x84;
             Access::doorMode(*m_movement) = 0x38;
             Access::reservedLinkIndex(*m_movement) = 12;
             Access::gamepadMoveAttemptTime(*m_movement) = 1.5f;
         },
         [this]
         {
             return std::to_string(Ask<i32>(194)) + " " + std::to_string(Ask<i32>(243)) + " " +
                    std::to_string(Ask<i32>(265)) + " " + AnswerText(Ask<float>(273));
         },
         "132 56 12 1.5"},
        {"shot and hit reaction",
         [&]
         {
             // The two flags are given opposite values so that swapping them in the answer would
             // turn "1 0" into "0 1".
             Access::shotOccurred(*m_movement) = true;
             Access::hitReactionActive(*m_movement) = false;
         },
         [this]
         {
             const DravonShotState shot = Ask<DravonShotState>(44);
             return std::to_string(shot.ShotOccurred) + " " + std::to_string(shot.HitReactionActive);
         },
         "1 0"},
        {"carried items",
         [&]
         {
             Access::carriedItemName(*m_movement) = NameString("Rifle");
             // Slots 1 and 5 of six are filled, leaving gaps before and between them. An answer
             // that packed the items together or shifted them would not read "- gun - - - bag".
             Access::carriedItemSlots(*m_movement)[1].Item = gun;
             Access::carriedItemSlots(*m_movement)[5].Item = bag;
         },
         [&]
         {
             const DravonCarriedItemQuery carried = Ask<DravonCarriedItemQuery>(7);
             std::string text = carried.itemName.c_str();
             for (const DravonItemElementConfig* item : carried.slotItems)
                 text += item == nullptr ? " -" : item == gun ? " gun" : item == bag ? " bag" : " ?";
             return text;
         },
         "Rifle - gun - - - bag"},
        // ---- Stamina ----
        {"stamina and its share",
         [&]
         {
             Access::stamina(*m_movement) = 5.0f;
             Access::maxStamina(*m_movement) = 10.0f;
         },
         [this] { return Stamina(); }, "5 0.5"},
        {"stamina reduced past zero",
         [&]
         {
             Access::stamina(*m_movement) = 5.0f;
             Access::maxStamina(*m_movement) = 10.0f;
         },
         [this]
         {
             // Taking 7 from 5 would leave -2; the expected "0 0" shows the stamina stopping at
             // zero and the share following it.
             float by = 7.0f;
             Send(DRAVON_EVENT_REDUCESTAMINA, &by);
             return Stamina();
         },
         "0 0"},
        {"stamina without a maximum to share", [&] { Access::maxStamina(*m_movement) = 0.0f; },
         [this] { return Stamina(); }, "1e+07 0"},
        {"stamina parameters clamp the stamina", [] {},
         [&]
         {
             DravonStaminaParams params;
             // Seven different numbers, so each must land in its own field. The first is the
             // maximum: the stamina a dweller spawns with, 1e+07 in the row above, is cut to 4,
             // and 4 of 4 is a share of 1. The other six are read back in the order given.
             const float values[7] = {4, 0.5f, 1, 2, 3, 1.5f, 0.25f};
             std::copy(values, values + 7, params.Values);
             Send(DRAVON_EVENT_SETSTAMINAPARAMS, &params);
             return Stamina() + " | " + AnswerText(Access::staminaRegeneration(*m_movement)) + " " +
                    AnswerText(Access::runStaminaCost(*m_movement)) + " " +
                    AnswerText(Access::runStaminaThreshold(*m_movement)) + " " +
                    AnswerText(Access::walkStaminaCost(*m_movement)) + " " +
                    AnswerText(Access::walkStaminaThreshold(*m_movement)) + " " +
                    AnswerText(Access::slowWalkStaminaCost(*m_movement));
         },
         "4 1 | 0.5 1 2 3 1.5 0.25"},
        // ---- Where it is, goes and would stop ----
        {"sound position without a \"being\" node", [] {}, [this] { return AnswerText(Ask<Vector>(124)); },
         "(2 1 4)"},
        {"destination without a route", [] {},
         [this] { return AnswerText(Ask<Vector>(150, Vector(1, 1, 1, 1))); }, "(0 0 0)"},
        {"destination of a route",
         [&] {
             SetRoute({{3, 0}, {8, 0}});
         },
         [this] { return AnswerText(Ask<Vector>(150)); }, "(8 1 4)"},
        {"the route's address", [] {},
         [&]
         {
             // Compares addresses, not contents: the answer must be the component's own route, and
             // an equal copy would fail.
             return Ask<const Dynarray<DravonRoutePoint>*>(226) == &Access::route(*m_movement) ? "the route"
                                                                                               : "another";
         },
         "the route"},
        {"an entity on the route, at any depth",
         [&] {
             // Measured in x and z from the end point at (5, 4), the first entity is about 0.94
             // away and the second about 1.03; the third is exactly 1 from the start at (3, 4).
             // "on off on" thus fits a reach of 1 that includes its edge. The first entity's depth
             // of 30 makes no difference.
             SetRoute({{3, 0}, {5, 0}});
         },
         [this]
         { return OnPath(5.5f, 30.0f, 4.8f) + " " + OnPath(5.9f, 1.0f, 4.5f) + " " + OnPath(3, 1, 5); },
         "on off on"},
        {"walking distance without a walking graph", [] {},
         [this]
         {
             DravonDistanceToQuery query;
             query.X = 5.0f;
             query.Z = 4.0f;
             // Starting from 0 keeps an unanswered query apart from the expected answer, the
             // largest float, which stands for no path.
             query.Length = 0.0f;
             Send(DRAVON_EVENT_CALCULATEDISTANCETO, &query);
             return AnswerText(query.Length);
         },
         "3.40282e+38"},
        {"stop position standing",
         [&] {
             // The route is set but the state is not changed to walking, so the stairs on it do
             // not move the stop position away from the dweller.
             SetRoute({{3, DRAVON_LINKKIND_STAIRS}});
         },
         [this] { return StopPosition(-1); }, ownText.c_str()},
        {"stop position on a stoppable link",
         [&]
         {
             stairsAhead();
             // Must follow stairsAhead(), which puts the index back to 0. Index 3 is the simple
             // link, where the walker can stop at once.
             Access::routeIndex(*m_movement) = 3;
         },
         [this] { return StopPosition(-1); }, ownText.c_str()},
        {"stop position before the next stoppable link", stairsAhead, [this] { return StopPosition(-1); },
         "(5 1 4)"},
        {"stop position seen from a link of the stretch", stairsAhead, [this] { return StopPosition(204); },
         ownText.c_str()},
        {"stop position seen from a link beyond the stretch", stairsAhead,
         [this] { return StopPosition(206); }, "(5 1 4)"},
        // The asker names a link: a node of the same number is no match.
        {"stop position seen from a node number of the stretch", stairsAhead,
         [this] { return StopPosition(104); }, "(5 1 4)"},
        {"stop position waiting for a link, nothing stoppable ahead",
         [&]
         {
             stairsAhead();
             // Index 4 is the last point, a stair with no simple link after it. The answer falls
             // back to the end of the route, "(7 1 4)".
             Access::routeIndex(*m_movement) = 4;
             Access::movementState(*m_movement) = State::WaitForLink;
         },
         [this] { return StopPosition(-1); }, "(7 1 4)"},
        {"stop position in another state",
         [&]
         {
             stairsAhead();
             // Same route and index as the row that answers "(5 1 4)"; replacing the walking state
             // is enough to bring back the dweller's own position.
             Access::movementState(*m_movement) = State::TurnInPlace;
         },
         [this] { return StopPosition(-1); }, ownText.c_str()},
        // ---- Moving ----
        {"standing", [] {}, [this] { return MovementInfo(); },
         "moving 0 mode 0 plain 1 climb 0 stairs 0 waits 0 steps 0 pad 0"},
        {"walking up stairs, by gamepad",
         [&]
         {
             stairsAhead();
             Access::isFollowingRoute(*m_movement) = true;
             Access::goToMode(*m_movement) = 1;
             Access::footstepDistance(*m_movement) = 0.75f;
             Access::gamepadRequest(*m_movement) = true;
         },
         [this] { return MovementInfo(); },
         "moving 1 mode 1 plain 0 climb 0 stairs 1 waits 0 steps 0.75 pad 1"},
        {"just off the stairs",
         [&]
         {
             stairsAhead();
             // The current link is now the simple one, so the expected "stairs 1" can come only
             // from the previous link's type.
             Access::routeIndex(*m_movement) = 3;
             Access::previousLinkType(*m_movement) = DRAVON_LINKKIND_STAIRS;
             Access::isFollowingRoute(*m_movement) = true;
         },
         [this] { return MovementInfo(); }, "moving 1 mode 0 plain 0 climb 0 stairs 1 waits 0 steps 0 pad 0"},
        {"climbing a ladder up",
         [&]
         {
             stairsAhead();
             // Index 2 is the ladder. The next row keeps the animation name but has neither the
             // ladder nor this state, and expects "climb 0": the name alone does not mean
             // climbing.
             Access::routeIndex(*m_movement) = 2;
             Access::isFollowingRoute(*m_movement) = true;
             Access::movementState(*m_movement) = State::LinkAnimationWait;
             Access::linkAnimation(*m_movement) = NameString("climb-up");
         },
         [this] { return MovementInfo(); }, "moving 1 mode 0 plain 0 climb 1 stairs 0 waits 0 steps 0 pad 0"},
        {"climb-up named on a plain walk",
         [&]
         {
             Access::isFollowingRoute(*m_movement) = true;
             Access::linkAnimation(*m_movement) = NameString("climb-up");
         },
         [this] { return MovementInfo(); }, "moving 1 mode 0 plain 1 climb 0 stairs 0 waits 0 steps 0 pad 0"},
        {"waiting for a link", [&] { Access::movementState(*m_movement) = State::WaitForLink; },
         [this] { return MovementInfo(); }, "moving 0 mode 0 plain 1 climb 0 stairs 0 waits 1 steps 0 pad 0"},
        {"turning on the spot and the action approach count as moving", [] {},
         [&]
         {
             std::string moving;
             // The digits of the answer follow this order, not numeric order: 11, 13, 14 and 15
             // count as moving, 16 and 12 do not.
             for (i32 state : {11, 13, 14, 15, 16, 12})
             {
                 Access::movementState(*m_movement) = state;
                 DravonMovementStateInfo info;
                 Send(DRAVON_EVENT_ISDURINGMOVEMENT, nullptr, &info);
                 moving += info.DuringMovement ? "1" : "0";
             }
             return moving;
         },
         "111100"},
        {"pushed back walking after a shot",
         [&]
         {
             Access::movementState(*m_movement) = State::ShotPushback;
             // The reaction kind decides here. The next row has the same pushback state with
             // another kind and expects "moving 0".
             Access::shotReactionKind(*m_movement) = MovementNames::WalkingPushAfterShot;
         },
         [this] { return MovementInfo().substr(0, 8); }, "moving 1"},
        {"pushed back otherwise",
         [&]
         {
             Access::movementState(*m_movement) = State::ShotPushback;
             Access::shotReactionKind(*m_movement) = 3;
         },
         [this] { return MovementInfo().substr(0, 8); }, "moving 0"},
        {"a door locked behind it", [&] { Access::duringSpecialMovement(*m_movement) = true; },
         [this] { return MovementInfo().substr(0, 8); }, "moving 1"},
        {"repositioning", [&] { Access::movementState(*m_movement) = State::Reposition; },
         [this] { return std::to_string(Ask<bool>(285)); }, "1"},
        {"a reposition waiting for a walk", [&] { Access::repositionPending(*m_movement) = true; },
         [&]
         {
             // Asked before the route flag is set, because the row compares both moments: the
             // pending reposition alone answers 0, and with a route being followed it answers 1.
             const bool standing = Ask<bool>(285);
             Access::isFollowingRoute(*m_movement) = true;
             return std::to_string(standing) + " " + std::to_string(Ask<bool>(285));
         },
         "0 1"},
        // ---- Item actions ----
        {"no action", [] {}, [this] { return ActionState(); }, "running 0 free 1 pending 0 none"},
        {"busy in the action states", [] {},
         [&]
         {
             std::string busy;
             // A dying character is not asked.
             for (i32 state = 0; state <= State::None; ++state)
             {
                 if (state == State::Dying)
                     continue;
                 Access::movementState(*m_movement) = state;
                 DravonItemActionState answer = Ask<DravonItemActionState>(10);
                 // Collects the states in which the character is not free, so the expected list
                 // names the busy ones: 13 to 17 and 26 to 29.
                 if (!answer.Free)
                     busy += (busy.empty() ? "" : " ") + std::to_string(state);
             }
             return busy;
         },
         "13 14 15 16 17 26 27 28 29"},
        {"an action pending", [&] { Access::pendingAction(*m_movement) = m_action = MakeAction(); },
         [this] { return ActionState(); }, "running 1 free 1 pending 1 it"},
        {"a current action not running",
         [&] { Access::currentAction(*m_movement) = m_action = MakeAction(); },
         [this] { return ActionState(); }, "running 0 free 1 pending 0 it"},
        {"a current action running before a pending one",
         [&]
         {
             m_action = MakeAction();
             // An ASSERT needs a function returning void, which a set-up is. Its failure leaves
             // just this lambda: the row's question is still asked, and may report a second
             // failure that follows from the first.
             ASSERT_TRUE(m_action->Begin(m_dweller));
             Access::currentAction(*m_movement) = m_action;
             // The pending action is deliberately not kept in m_action. If it were reported in
             // place of the running one, the text would end in "other" instead of "it".
             Access::pendingAction(*m_movement) = m_owner->AddAction("EventAction", Vector());
             Access::movementState(*m_movement) = State::ActionIdle;
         },
         [this] { return ActionState(); }, "running 1 free 0 pending 1 it"},
        {"the pending and the previous action",
         [&]
         {
             Access::pendingAction(*m_movement) = m_action = MakeAction();
             Access::previousAction(*m_movement) = m_owner->AddAction("EventAction", Vector());
         },
         [&]
         {
             const VCDravonItemAction* pending = Ask<VCDravonItemAction*>(204);
             const VCDravonItemAction* previous = Ask<VCDravonItemAction*>(242);
             // The null check matters: without it, a missing previous action on both sides would
             // compare equal and pass.
             return std::string(pending == m_action ? "it" : "?") + " " +
                    (previous == Access::previousAction(*m_movement).Get() && previous != nullptr ? "previous"
                                                                                                  : "?");
         },
         "it previous"},
        {"in cover behind its owner",
         [&]
         {
             m_action = MakeAction();
             ASSERT_TRUE(m_action->Begin(m_dweller));
             Access::currentAction(*m_movement) = m_action;
             // The cover flag and the started action stay the same through all three states asked
             // below, so the change from "in owner" to "out -" is due to the state.
             Access::actionIsCover(*m_movement) = true;
         },
         [&]
         {
             std::string text;
             for (i32 state : {State::ActionIdle, State::ActionAttackIdle, State::Idle})
             {
                 Access::movementState(*m_movement) = state;
                 const DravonCoverInfo cover = Ask<DravonCoverInfo>(79);
                 text += std::string(cover.InCover ? "in " : "out ") +
                         (cover.CoverItem == nullptr         ? "-"
                          : cover.CoverItem == m_owner.get() ? "owner"
                                                             : "?") +
                         (state == State::Idle ? "" : ", ");
             }
             return text;
         },
         "in owner, out -, out -"},
    };

    for (const AnswerRow& row : rows)
    {
        // Adds the row's name to any failure below; all rows share the same EXPECT line, so the
        // line number alone would not tell them apart.
        SCOPED_TRACE(row.name);
        // Each row starts from the dweller as it stood up.
        DravonGameEntity* dweller = SpawnDweller(Vector(2.0f, 1.0f, 4.0f, 1.0f));
        // A failed ASSERT here ends the whole test, and the remaining rows are not run. The
        // comparison at the end of the loop is an EXPECT, so one wrong answer does not hide the
        // others.
        ASSERT_NE(dweller, nullptr);
        m_dweller = dweller;
        m_movement = MovementOf(*dweller);
        ASSERT_NE(m_movement, nullptr);
        // Has to come before setUp, which may store the row's own action here.
        m_action = nullptr;
        row.setUp();
        EXPECT_EQ(row.ask(), row.expected);
    }
}

namespace
{
// A corridor of three walking links along x at depth 1, height 4: 0 to 4,
// 4 to 8 (link mask 0x4) and 8 to 12, as the running scene's walking graph.
class MovementEventDistances : public MovementEventsFixture
{
protected:
    // Lays the corridor out in the room's own terms and lets the room's placement turn it into
    // world positions. The scene is started last, once the room has its template, parent, bounds
    // and location.
    void BuildCorridorScene()
    {
        m_roomTemplate = std::make_unique<DravonRoomEntityTemplate>();
        BoundingBox4 local;
        local.min = Vector(-6.0f, -1.0f, -4.0f, 1.0f);
        local.max = Vector(6.0f, 1.0f, 4.0f, 1.0f);
        m_roomTemplate->SetStaticBounds(local);
        // Link ends are fractions of the room's bounds. The bounds are 12 wide and centred, so 1/3
        // lies at -6 + 4 = -2, and moving the room by 6 brings it to x = 4. In the same way 0.5
        // becomes depth 1 and height 4.
        const float stops[] = {0.0f, 1.0f / 3.0f, 2.0f / 3.0f, 1.0f};
        for (i32 i = 0; i < 3; ++i)
        {
            DravonRoomWalkLink link;
            link.m_linkFrom = Vector(stops[i], 0.5f, 0.5f, 1.0f);
            link.m_linkTo = Vector(stops[i + 1], 0.5f, 0.5f, 1.0f);
            link.m_mask = i == 1 ? 0x4 : 0;
            m_roomTemplate->m_roomWalkLinks.Add(link);
        }
        auto* room = new DravonRoomEntity();
        room->InitFromTemplate(m_roomTemplate.get(), CompoundEntity::kCreationFlagNoParts);
        room->SetParent(Manager.GetRootEntity());
        room->SetLocalBoundingBox(local);
        Matrix world = Matrix::ONE;
        // Row 3 of the matrix holds the translation. Shifting by half the size on each axis puts
        // the room's lower corner at the world origin.
        world[3] = Vector(6.0f, 1.0f, 4.0f, 1.0f);
        room->SetGlobalLocationMatrix(world);
        // A new scene builds its walking graph over the rooms there are.
        m_scene = &DravonScene::StartNew();
    }
    // Calls the component directly instead of using Send, and passes m_walker as the entity. The
    // test must have set m_walker first, and the component passed in should be that entity's own.
    float DistanceTo(Movement& walker, float x, float z)
    {
        DravonDistanceToQuery query;
        query.X = x;
        query.Z = z;
        query.Length = 0.0f;
        walker.HandleGameEvent(*m_walker, DRAVON_EVENT_CALCULATEDISTANCETO, &query, nullptr);
        return query.Length;
    }

    // Keeps the template alive for the whole test, as the room is initialised from a bare pointer
    // to it.
    std::unique_ptr<DravonRoomEntityTemplate> m_roomTemplate;
    DravonGameEntity* m_walker = nullptr;
};
} // namespace

// The walk from 0.5 to 11.5 has to cross all three links, and there is no way round the middle
// one, so closing it leaves no path at all.
TEST_F(MovementEventDistances, TheWalkingDistanceFollowsTheGraphAndAvoidsTheWalkersIgnoredLinks)
{
    BuildCorridorScene();
    m_walker = SpawnDweller(Vector(0.5f, 1.0f, 4.0f, 1.0f));
    ASSERT_NE(m_walker, nullptr);
    Movement* walker = MovementOf(*m_walker);
    ASSERT_NE(walker, nullptr);

    // Kept as the yardstick for the last check. Its exact value is left open: above zero rules out
    // the query's starting length, and below kNoPath means a path was found.
    const float across = DistanceTo(*walker, 11.5f, 4.0f);
    EXPECT_GT(across, 0.0f);
    EXPECT_LT(across, DravonDistanceToQuery::kNoPath);
    // The middle link is closed to a walker that ignores its mask.
    Access::addIgnoreMask(*walker) = 0x4;
    EXPECT_EQ(DistanceTo(*walker, 11.5f, 4.0f), DravonDistanceToQuery::kNoPath);
    // 0x8 shares no bit with the middle link's 0x4, so the link is open again. Getting the same
    // length as at first also shows that the earlier refusal does not linger.
    Access::addIgnoreMask(*walker) = 0x8;
    EXPECT_EQ(DistanceTo(*walker, 11.5f, 4.0f), across);
}
