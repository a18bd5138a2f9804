#pragma once
#include "core/time/Time.h"
#include "platform/Types.h"

class AIBlackboard;
class BehaviourTreeInstance;
class DravonGameEntity;
class GameTimer;

// What a running task reaches from its agent's tree instance. The agent is
// the parent of the tree entity that owns the instance; in game trees it is
// a game entity, whose AI blackboard the tasks share. Main thread only.

// The agent as a game entity; null when the instance has no owner, the
// owner no parent, or the parent is not a game entity.
DravonGameEntity* GetTaskAgent(BehaviourTreeInstance& ctx);
// The agent's AI blackboard; null without a game-entity agent.
AIBlackboard* GetTaskBlackboard(BehaviourTreeInstance& ctx);
// The running scene's blackboard ("GlobalValue" tasks); null between scenes.
AIBlackboard* GetSceneBlackboard();

// The gameplay clock every task timer runs on: the game's gameplay timer,
// which stands still while gameplay is paused.
const GameTimer& GetTaskClock();
// Its current time.
Time GetTaskClockNow();
// The length of its last step in seconds (0 while paused).
float GetTaskClockStep();

// `time` moved by `seconds` on the clock: seconds become ticks by
// multiplying with the tick rate and truncating toward zero, and the sum
// holds at the ends of the 64-bit range instead of wrapping, so a very long
// span ends at the largest time, which stands for never. A span that is not
// a number gives `time` itself; callers that must treat such a span apart
// (a stopper that then counts as run out) test it first.
Time AddSecondsToTime(Time time, double seconds);
// The largest time value: never.
inline constexpr Time kTaskTimeNever = Time(0x7fffffffffffffffLL);

// One draw r in [0, 1) of the game's shared linear congruential generator,
// with 16-bit resolution; every draw advances the one shared state.
float DrawTaskFraction();
// A base time spread by a variance with one shared draw: T + V (1 - 2r), a
// value in (T - V, T + V].
float SpreadTaskTime(float base, float variance);
