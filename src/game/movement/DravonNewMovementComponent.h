#pragma once
#include "core/clock/InterpolatedFloat.h"
#include "core/containers/Dynarray.h"
#include "core/math/Matrix.h"
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "game/entities/DravonComponent.h"
#include "game/movement/DravonAnimationName.h"
#include "game/movement/DravonGoToMode.h"
#include "game/movement/DravonMoveRequest.h"
#include "game/movement/DravonMovementState.h"
#include "game/movement/DravonNewMovementComponentAnimationCallbackObject.h"
#include "game/movement/DravonRoutePoint.h"
#include "game/movement/DravonSimpleAnimationRequest.h"
#include "game/movement/DravonWalkingGraphRecords.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"
#include "scene/animation/CompoundAnimationCallbackObject.h"

class AnimationParams;
class BaseAnimation;
struct AnimationFollowUp;
class DravonEdgeEvaluator;
class DravonGameEntity;
class DravonItemElementConfig;
class DravonSoundEntry;
class DravonWalkerConfig;
class Entity;
class GameTimer;
class MeshEntity;
class UIElement;
class VCDravonItemAction;
struct DravonCarryItemRequest;
struct DravonCloseCombatStateInfo;
struct DravonDeathRequest;
struct DravonGamepadMoveRecord;
struct DravonItemUseRequest;
struct DravonMovementStateInfo;
struct DravonPushAfterShotRecord;
struct DravonRepositionRequest;
struct DravonSingleShotRecord;
struct DravonStopMovementRecord;
struct DravonSufferRequest;
struct DravonTurnTowardsPointRequest;
struct DravonWalkablePathQuery;

// The locomotion component of every character (dwellers, visitors,
// enemies), made by a DravonWalkerConfig and bound to it. It owns the
// character's route over the walking graph and the movement state machine
// that walks it link by link, the item-action choreography, close combat and
// hit reactions, the character's yaw, speed ramp and stamina, and the
// looping walk and run sounds. The rest of the game talks to it only through
// host events (HandleGameEvent) and the AI blackboard; the operations below
// are its own, called from its states and event handlers.
//
// Times it keeps are tick counts of the gameplay clock (the timers the
// scene's animations run on, AnimationClocks), 0 meaning never; the frame
// time of its update is that clock's last step.
//
// Main thread only, inside event dispatch and entity updates.
class DravonNewMovementComponent : public RTTIReflected<DravonNewMovementComponent, DravonComponent>,
                                   private AnimationMarkerReceiver
{
public:
    static constexpr const char* kRTTIClassName = "DravonNewMovementComponent";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonNewMovementComponent>&) {}

    // The Id every animation request of the component carries, reported
    // back through its callback objects.
    enum AnimationId : u32
    {
        kAnimIdle = 65536,
        kAnimIdleTargeting = 65537,
        kAnimWalk = 65538,
        kAnimWalkUp = 65539,
        kAnimWalkDown = 65540,
        kAnimSlowWalk = 65541,
        kAnimSlowWalkUp = 65542,
        kAnimSlowWalkDown = 65543,
        kAnimRun = 65544,
        kAnimRunStart = 65545,
        kAnimRunStop = 65547,
        kAnimRunUp = 65548,
        kAnimRunDown = 65549,
        kAnimActionEnter = 65550,
        kAnimActionIdle = 65551,
        kAnimActionExtra = 65552,
        kAnimActionExit = 65553,
        kAnimHitReaction = 65554,
        kAnimAttack = 65555,
        kAnimActionAttackBegin = 65556,
        kAnimActionAttackEnd = 65557,
        kAnimActionAttack = 65558,
        kAnimActionAttackIdle = 65559,
        kAnimLinkSpecial = 65560,
        kAnimDieFall = 65561,
        kAnimSufferFirst = 65562,
        // The marker that ends suffering.
        kAnimSufferEnd = 65564,
        kAnimCloseCombatOutcome = 65565,
        kAnimSimpleEnter = 65566,
        // The markers of a simple animation's loop end and of its exit.
        kAnimSimpleIdle = 65567,
        kAnimSimpleExit = 65568,
        kAnimTurnFirst = 65569,
        kAnimTurnSecond = 65570,
        kAnimRunKick = 65571,
    };

    // Values kept in the state and time fields.
    static constexpr float kNoYaw = 3.4028235e38f;
    static constexpr float kDefaultStamina = 10000000.0f;
    static constexpr float kTurnDegreesPerSecond = 600.0f;
    static constexpr float kLinkTurnDegreesPerSecond = 900.0f;
    static constexpr i32 kCarrySlotCount = 6;
    static constexpr i32 kBreathEffectCount = 2;
    // Bit 0 of a route point's Flags: the route's last point leads to an
    // item action.
    static constexpr i32 kRoutePointLeadsToAction = 1;
    // SufferState values.
    static constexpr i32 kSuffering = 0;
    static constexpr i32 kSufferEnded = 1;
    static constexpr i32 kSufferNone = 2;

    // `config` may be null: the walker then has the configuration's
    // defaults. Sets the defaults of every field, subscribes the host events
    // (in their fixed order) and points the marker receiver at itself.
    explicit DravonNewMovementComponent(DravonWalkerConfig* config);
    // Releases the fields in the order their owners expect (sounds and
    // references before the route).
    ~DravonNewMovementComponent() override;

    // ---- The component interface ----

    // The base first; then the entity's rotation cache, the yaw and speed
    // interpolators, the "being" node, the idle animation, a dweller's
    // stamina bar (unless "HideStaminaBar"), the slope reference, the last
    // step position and the gamepad mode time.
    void OnAddToHost(DravonComponentHost& host) override;
    // Clears the current action, finishes the footstep loop, frees a
    // reserved link, gives the reserved destination node's count back,
    // then the base.
    void OnRemoveFromHost(DravonComponentHost& host) override;
    void HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload, void* result) override;

    // ---- Its own virtual operations ----

    // The current action is set and running, it is a cover action, and the
    // state is neither Idle nor one of the action attack states 18 to 23.
    virtual bool IsInCover() const;
    // Starts the run sound (GoToMode RUN) or the walk sound at the sound
    // position, keeping its handle (finishing a previous one); restarts the
    // footstep distance. A dweller outside scavenging then toggles its
    // "Pockets" animation tag on one draw of the shared LCG against the
    // main configuration's "Chance To Put Hands Into Pockets".
    virtual void StartFootstepSound();
    // Finishes the footstep sound, drops the handle, restarts the distance.
    virtual void StopFootstepSound();
    // Starts the sound entry `soundId` at the sound position; for the
    // selected dweller the gamepad also rumbles with the fall strength on
    // both motors for the fall duration.
    virtual void PlaySound(const NameString& soundId);

    // The configuration's speeds, or the defaults without one.
    const DravonWalkerConfig& GetWalkerConfig() const;

protected:
    // ---- The rules of every state ----

    // The state change rule: nothing when `state` is the current one;
    // otherwise PreviousMovementState takes the old state and MovementState
    // the new one; leaving Suffer stops the movement (yaw reset) unless
    // `keepSuffering`, and a SufferState of 0 becomes 2. Answers the state
    // that was current before the call.
    i32 SetMovementState(i32 state, bool keepSuffering = false);
    // The locomotion change rule: nothing when unchanged; leaving a kind
    // other than none stops the footsteps and raises
    // DRAVON_EVENT_DWELLERSTOPSMOVE; entering one other than none starts
    // them and raises DRAVON_EVENT_DWELLERSTARTSMOVE (both to children too).
    void SetLocomotion(i32 kind);
    // The speed of a locomotion kind: the configuration's speed times its
    // multiplier (walking also times the heritage carrier's factor of the
    // running timeline); 0 for none.
    float GetLocomotionSpeed(i32 kind) const;

    // Replaces the current action: the old one is interrupted when running
    // and its reservation released when this character held it; a new one
    // also becomes LastAction and PreviousAction.
    void SetCurrentAction(VCDravonItemAction* action);
    // Replaces the pending action (see the rule in the source); answers the
    // new pending action, or null when it is gone.
    VCDravonItemAction* SetPendingAction(VCDravonItemAction* action, bool reserve, bool releaseOld,
                                         const NameString& animationId);

    // Ends suffering as its timer or marker asks: in Suffer the forced end;
    // in SufferTimed the mesh's animation queue moves on (state Suffer) or,
    // without a queue, RouteStart and the forced end; nothing otherwise.
    void EndSuffering();
    // The forced end of suffering: timer off, SufferState 1, idle, the
    // state after suffering (without the stop of the change rule), and the
    // current action's script update runs again.
    void ForceEndSuffering();

    // One slice's stamina: regeneration minus the cost of the locomotion,
    // clamped to [0, MaxStamina], then the bar.
    void UpdateStamina(float seconds);
    // The bar's fill (Stamina / MaxStamina, 0 when the maximum is not
    // positive); answers the bar element or null.
    UIElement* UpdateStaminaBar();
    // Stamina / MaxStamina, 0 when the maximum is not positive.
    float GetStaminaRatio() const;
    // Whether running is refused now: stamina below the run threshold, run
    // multiplier or "Run speed" not positive, and with `testMorale` a
    // "Morale" level at or above "MinMoraleLevelToDisableRun".
    bool IsRunRefused(bool testMorale) const;
    // Whether a walking or slow-walking link may not start now: stamina
    // below the walk threshold or walk multiplier not positive.
    bool IsWalkRefused() const;
    // Lowers a running go-to mode (SetGoToMode) when running is refused.
    void DowngradeRunIfRefused(bool testMorale);

    // Moves the reservation of an exclusive link to `linkId` (-1 none) in
    // the program-wide occupancy set.
    void ReserveLink(i32 linkId);
    // Where the character's sounds play: its mesh node "being" when the
    // mesh has it (an item entity's moved by its template's "Sound position
    // offset" in the character's frame), else the entity's position; the
    // origin without an entity.
    Vector GetSoundPosition() const;

    // Event DRAVON_EVENT_ONAFTERINIT's set-up: the walker misc settings
    // (kept as sent when nobody answers), the cold-breath timer and effects
    // in winter, the occupied node.
    void OnAfterInit(DravonComponentHost& host);
    // The engine markers of SystemAnimationEvents.
    void OnAnimationMarker(u32 marker) override;

    // ---- Reading the world ----

    DravonGameEntity* GetEntity() const;
    MeshEntity* GetMesh() const;
    // The gameplay clock's current tick count and last step (0 without a
    // clock); the system clock's tick count.
    static u64 GetGameplayTicks();
    static float GetGameplayFrameTime();
    static u64 GetSystemTicks();
    static float TicksToSeconds(u64 ticks);

    // ---- update and animation ----
    // (The per-update routine, the animation requests and turning.)

    // The most slices one update runs: states that keep handing the whole
    // slice back to one another must not hold the frame.
    static constexpr i32 kMaxSlicesPerUpdate = 64;

    // One update: the gameplay clock's last step plus `extraTime` seconds,
    // run through the current state in slices while more than 1 ms is left
    // (the yaw first, then the state, then the stamina for the time the
    // state used); then the speed ramp, the aim point and the mesh's aiming
    // angles, the footstep distance and sound position, cold breath in
    // winter, the run downgrade, the gamepad attempt time and the profiler's
    // x-speed counter. Nothing without an entity.
    void UpdateMovement(float extraTime);
    // Executes the current state for at most `slice` seconds; answers the
    // time it leaves unused (0 to `slice`; other answers are held to that
    // range). A test subclass may override it.
    virtual float ExecuteState(float slice);
    // Seconds per 180 degrees of a turn along the path: 0.4 while running,
    // else 0.5.
    float GetPathTurnTimePer180() const;
    // Starts the character's animation prefix + `name` (null: none) on the
    // mesh's "root" node: the drive of the animations there is released,
    // AnimationEvents is reset and becomes the callback, a dweller's action
    // attack begin runs at "DwellerLeanAnimationSpeedMultiplier", a
    // `targetingMode` (null: none) is looked up as mode-carried item, then
    // as itself, and the request runs on the gameplay clock. True when the
    // animation started (AnimationEvents then waits for its end); otherwise,
    // with `finishOnFailure`, AnimationEvents reads as finished. `outIndex`
    // (may be null) receives the animation index, -1 when missing.
    bool PlayAnimation(const char* name, AnimationParams& params, bool finishOnFailure,
                       const char* targetingMode, i32* outIndex);
    // Starts the follow-up queue of `params` (queue flag, SystemAnimationEvents
    // as callback; prefix and targeting mode go to its first entry). A mesh
    // without the first entry plays that name without its last "-enter"
    // once (auto-finishing with 0.2 s, the first entry's flags and Id).
    // True when something started; otherwise as PlayAnimation's failure.
    bool PlayAnimationQueue(AnimationParams& params, bool finishOnFailure, const char* targetingMode,
                            i32* outIndex);
    // The looping idle on "root": with `restart` (unless SkipIdleRestart,
    // which it clears) a running idle is taken over. With `allowTargeting`,
    // a prop in carry slot 1 and a live target it is "idle-targeting" in the
    // targeting mode "normal" (or "idle" when the mesh has no such
    // animation), else "idle".
    void PlayIdleAnimation(bool restart, bool allowTargeting);
    // A freshly initialised start request of the movement's animations.
    static void LoadFreshAnimationParams(AnimationParams& params);
    // Turns the yaw to `targetYaw` degrees with easing `curve`
    // (InterpolationKind). An idle interpolator is first brought within one
    // turn (fmod by 360); without `noWrap` the target is moved by 360
    // to turn the short way. Without `exact` the turn takes `timePer180`
    // seconds per 180 degrees (none below 0.0001 degrees); with it exactly
    // `timePer180` seconds, a time <= 0 setting the yaw at once.
    void TurnToYaw(float targetYaw, float timePer180, u32 curve, bool exact, bool noWrap);
    // TurnToYaw to the yaw of the horizontal `direction` (x, y); 0 when both
    // are below 0.001 in size.
    void TurnToDirection(const Vector& direction, float timePer180, u32 curve, bool exact, bool noWrap);
    // Starts a linear turn of the yaw to `targetYaw` at `degreesPerSecond`,
    // the short way; none below 0.0001 degrees; a rate that is not positive
    // sets the yaw at once.
    void TurnAtRate(float targetYaw, float degreesPerSecond);
    // The nearest of 0 and 180 to `yaw` (degrees, any turn count): 90 up to
    // below 270 give 180, the rest 0; a yaw that is not a number gives 0. A
    // body laid down or pushed back by a shot faces along x.
    static float SnapYawAlongX(float yaw);
    // With a live target: AimPoint = the world position of its mesh node
    // TargetNodeIndex (when >= 0 and it has a mesh), else its position;
    // HasTarget set.
    void UpdateTargetPoint();
    // The mesh keeps `presetName` as its shader preset and switches to it.
    void SetMeshShaderPreset(const NameString& presetName);
    // A dweller's action attack begin (Id 65556) takes the main
    // configuration's lean speed.
    void ApplyLeanAnimationSpeed(AnimationParams& params) const;
    // The start of every turn: `current` receives the yaw, an idle one first
    // brought into (-360, 360) with its progress cleared.
    void BeginYawTurn(float& current);
    // A yaw blend from `from` to `to` starting now on the gameplay clock.
    void StartYawInterpolation(float from, float to, float duration, u32 curve);
    // UpdateMovement's yaw step of one slice, and its aiming step.
    void UpdateYawForSlice(DravonGameEntity& entity, Time now);
    void UpdateAiming(float frameTime);

    // ---- host events ----
    // (The event table's own helpers.)

    // The kind of push after a shot (ShotReactionKind) that walks the
    // character: it counts as moving.
    static constexpr i32 kShotReactionWalkingPush = 11;

    // The questions of the table (…EventsQueries.cpp): the answer goes into
    // the payload, or for DRAVON_EVENT_ISDURINGMOVEMENT into this listener's
    // result slot. False when `eventId` asks no question.
    bool AnswerEventQuery(i32 eventId, void* payload, void* result);
    // The orders the table decides itself (…EventsRequests.cpp,
    // …EventsActions.cpp); false when `eventId` is none of them.
    bool HandleEventRequest(DravonComponentHost& host, i32 eventId, void* payload);
    // The orders handed on to the movement's own operations (…Events.cpp); false when `eventId` is none of them.
    bool HandOnEventOrder(i32 eventId, void* payload);
    // PendingMovementState = none: the orders that replace what the
    // character was about to do call it first.
    void ClearPendingState();
    // An order that needs its record came without one.
    void WarnMissingRecord(i32 eventId) const;

    // The entity's position, the origin while detached.
    Vector GetOwnPosition() const;
    // The answer to DRAVON_EVENT_ISDURINGMOVEMENT. OnStairs is only ever
    // raised: the asker's record starts cleared.
    void FillMovementStateInfo(DravonMovementStateInfo& info) const;
    // Where the character would stop now, for an asker holding the walking
    // link `askerLink` (-1 none): its own position unless it walks a stretch
    // of links it may not stop on, then the stretch's last point (its own
    // position again when the asker holds one of the stretch's links).
    Vector GetPotentialStopPosition(i32 askerLink) const;
    // Whether some route point lies within 1 of `position` in the x/z plane.
    bool IsOnRoute(const Vector& position) const;
    // The path cost over the running scene's walking graph from the
    // character's x and z to (x, z), the extra ignore mask applied;
    // DravonDistanceToQuery::kNoPath without a graph or a path.
    float GetWalkingDistanceTo(float x, float z, DravonEdgeEvaluator* evaluator) const;
    // DRAVON_EVENT_CHECKIFWALKABLEPATHEXISTS: CountWalkableSteps from where
    // the character stands, and the x distance to the node reached.
    void AnswerWalkablePath(DravonWalkablePathQuery& query);

    // DRAVON_EVENT_BEGINTARGETING: the target (null: none) and its aimed
    // node; in Idle also the turn to it and the start of a route.
    void BeginTargeting(Entity* target, const char* nodeName);
    // DRAVON_EVENT_SET_ROTATION: the entity takes the rotation (degrees)
    // and the yaw follows it at once.
    void SetRotationFromEvent(const Vector& degrees);
    // DRAVON_EVENT_SETMOVEMENTSPEEDMULTIPLIERS: run, walk, special, slow
    // walk.
    void SetSpeedMultipliers(const float (&multipliers)[4]);
    // DRAVON_EVENT_SETSTAMINAPARAMS: the seven stamina fields in order.
    void SetStaminaParams(const float (&values)[7]);
    // DRAVON_EVENT_REDUCESTAMINA.
    void ReduceStamina(float amount);
    // DRAVON_EVENT_FOCUS: the flag and the look of the carried props.
    void SetFocusedFromEvent(bool focused);
    // DRAVON_EVENT_ENTERCLOSECOMBATSTATE / DRAVON_EVENT_LEAVECLOSECOMBATSTATE.
    void EnterCloseCombat(const DravonCloseCombatStateInfo& info);
    void LeaveCloseCombat();

    // The item-action orders (…EventsActions.cpp).
    // DRAVON_EVENT_STOPCURRENTACTION: clears the current action unless
    // `scriptClass` names another class than its own (ignoring case).
    void StopCurrentActionFromEvent(const char* scriptClass);
    // The line that tells, in the log, each go-to the component receives.
    void LogGoToRequest(const DravonMoveRequest& request) const;
    // The line that tells, in the log, where a walk reached its route's
    // end, with the action waiting there.
    void LogArrival() const;
    // DRAVON_EVENT_ONENDDAYORNIGHT.
    void OnEndOfDayOrNight();
    // DRAVON_EVENT_BEGINCOVERLEAN / DRAVON_EVENT_ENDCOVERLEAN.
    void BeginCoverLean();
    void EndCoverLean();
    // DRAVON_EVENT_START_ACTION.
    void StartActionFromEvent(const DravonItemUseRequest& request);
    // ActionAnimationOverride when set, else the action's own animation id.
    NameString ChooseActionAnimationName(const VCDravonItemAction* action) const;
    // Plays "action-<ActionAnimationName>-<part>" with `params`.
    bool PlayActionAnimation(const char* part, AnimationParams& params, bool finishOnFailure);

    // ---- Going somewhere: the go-to request (…GoTo.cpp) ----

    // DRAVON_EVENT_GOTOCELL: searches the route to the request's
    // destination, post-processes it and starts following it; writes
    // PathFound and ResultPosition back into the request.
    void GoTo(DravonMoveRequest& request);
    // DRAVON_EVENT_GETOUTOFLEVEL: walks off the level on FacingSign's side.
    void GetOutOfLevel();
    // A go-to whose destination is the character's own transform, with the
    // pending action.
    void ReturnToOwnTransform();
    // The "CheckPath" end-point correction: a route ending just past a door
    // runs on beyond it.
    void ExtendPastDoor();
    // The script link evaluators of route point `routeIndex`'s link; null
    // when it has none.
    const DravonLinkEvaluatorSet* GetLinkEvaluators(i32 routeIndex) const;
    // The per-axis absolute offset from the character to where the next
    // route link of `linkType` begins: zero when the current point has it,
    // x the largest float when no point has it.
    Vector GetOffsetToLinkType(i32 linkType) const;

    // The go-to's own steps (…GoTo.cpp, …GoToSearch.cpp, …GoToRoute.cpp).

    // What a new route does to a ladder being climbed: whether it turns
    // back along it, to which point, and how many of its first points the
    // turn replaces.
    struct GoToLadderReversal
    {
        bool Reversing = false;
        Vector Point = Vector(0.0f, 0.0f, 0.0f, 1.0f);
        i32 DropCount = 0;
    };
    // Where the search starts and from which node.
    struct GoToStart
    {
        Vector Position = Vector(0.0f, 0.0f, 0.0f, 1.0f);
        i32 Node = -1;
        // The character is on a special link (states 4 to 9).
        bool OnLink = false;
    };
    // The three cases in which a request changes nothing: the same action
    // asked again in the same modes, a character that may not walk, a
    // blocked one.
    bool IsGoToIgnored(const DravonMoveRequest& request) const;
    // A heritage carrier does not run: the request's run modes are lowered,
    // each with its log line.
    void LowerRunForHeritageCarrier(DravonMoveRequest& request) const;
    // A character does not toggle the shelter's exit door it is walking
    // through: such a request loses its action.
    void DropExitDoorAction(DravonMoveRequest& request) const;
    // The start point and node by the current state; false when the state
    // ignores requests (free fly, close combat).
    bool ChooseGoToStart(const DravonMoveRequest& request, GoToStart& start);
    // The searches into Route with a freshly filled edge evaluator; true
    // when one found a route.
    bool SearchGoToRoute(const DravonMoveRequest& request, const Vector& start);
    // Ladder reversal (or the dropped start point) and merged hole runs.
    GoToLadderReversal TrimRouteStart(i32 startNode);
    void MergeHoleRuns();
    // The start by state after the search. False when the route was lost
    // on the way (the remaining steps are skipped); `startedLink` tells that
    // the first link started at once.
    bool StartGoToByState(const GoToLadderReversal& reversal, bool& startedLink);
    // The stop-distance cut of the route's end.
    void CutRouteAtStopDistance(bool onLink);
    // Installs the route: the destination reservation, actions, modes,
    // the stored request and the pending action's end point.
    void InstallGoToRoute(DravonMoveRequest& request, const Vector& start, i32 oldRouteLength);
    // The pending action and its end of the route.
    void SetUpPendingActionEnd(const DravonMoveRequest& request);
    // A "UseEntrance" action: the route runs out through the entrance.
    void RunOutThroughEntrance(const VCDravonItemAction& action);
    // The door entity of a walking node (null none).
    static DravonGameEntity* GetNodeDoor(i32 node);

    // ---- Following the route (…Route.cpp) ----

    // Starts the link to the next route point (`advance`: move RouteIndex
    // on first), or ends the route.
    void StartNextRouteLink(bool advance);
    // A special link's animation ended (states 6 and 9): its finish
    // sounds, the index snap, the next link.
    void OnLinkFinished();
    // RouteIndex = the best route point for where the character stands;
    // `refresh` resets the root animation first.
    void SnapRouteIndex(bool refresh);
    // Walks up to `steps` single-step links from the node nearest to
    // `position` (null: the character) along `direction`. True when every
    // step was walked; `outNode`, `outSteps` and `outNodeIndex` (each may be
    // null) receive the node reached, the steps done and its index.
    bool CountWalkableSteps(i32 steps, const Vector& direction, DravonWalkingNode* outNode, i32* outSteps,
                            const Vector* position, i32* outNodeIndex);
    // Sets RunStopPosition: where a run along the route has to stop.
    void ComputeRunStopPoint(bool checkClosedDoors);
    // The door just passed (BlockedDoor) is dealt with behind the
    // character (…DoorsLock.cpp), unless more than one enemy stands within
    // 1.0 of it: a character with the tag "Key" locks it (a closed door
    // directly, an open one closed first), in door modes without bits 0 to
    // 2 and unless a stop was asked for, as an action performed where it
    // stands (ActionApproach); otherwise door modes 16 and 528 close a door
    // found closed, 56 and 568 any door, begun at once. BlockedDoor is then
    // released and DoorState is 0.
    void LockDoorBehind();
    // The route's end: the finishing stop, a pending state, then the turn,
    // reposition or simple animation that waited for it.
    void FinishRoute();
    // Asks the script evaluators of route point `routeIndex`'s link with
    // `directionFlag` (true as the path search asks, false while walking).
    // True when all of them let the character pass; otherwise false with
    // `refuser` (may be null) set to the first that refused (null again
    // when its script released it).
    bool RouteLinkEvaluatorsAllow(i32 routeIndex, bool directionFlag,
                                  SafePointer<VCDravonWalkingLinkEvaluator>* refuser);
    // The per-type set-up of the link to `point` (its animation, yaw,
    // sounds and the state that plays it); false when the movement stopped
    // there and nothing more of the link start runs.
    bool SetUpRouteLink(const DravonRoutePoint& point);
    // The "DoorIn" part of it: the door on the point's node is looked at and
    // a closed or locked one is opened first, or stops the walk.
    bool SetUpDoorInLink(const DravonRoutePoint& point);
    // Sign (-1, 0 or 1) of the x of the body's forward axis
    // (`BodyForwardAxis`); 0 without a body.
    i32 GetBodyFacingSign() const;
    // The body's "root" animations no longer drive the character.
    void ResetRouteRootAnimation();

    // ---- Walking and locomotion (…Walk.cpp) ----

    // States RouteStart, Walk, TurnInPlace, WaitForLink and the run starts
    // and stops (54 to 58); same contract as ExecuteState.
    float ExecuteWalkingState(float slice);
    // Starts the locomotion animation of the go-to mode and link.
    void StartWalkAnimation();
    // Sets up walking a plain link; answers the speed to walk at.
    float StartPlainLink();
    // Refreshes the look-ahead fields; answers AheadWalkableSteps.
    i32 UpdateLookAhead();
    // Whether the current route point counts as reached.
    bool IsRoutePointReached();
    // False when a run start began (the walking slice ends), else true.
    bool TryRunStart();
    // False when a run stop began, else true.
    bool CheckRunStop(float minimumDistance, float maximumDistance, bool stopAfter);
    void SetGoToMode(i32 mode);
    // Slope modes for the link being walked.
    void AdjustGoToModeForLink();
    // Breath puffs in the cold.
    void UpdateColdBreath();

    // The walking states' own steps (…Walk.cpp, …RunStartStop.cpp).
    // How many chords the walk measures its curve with: the character the
    // player controls walks on the finer measure.
    static constexpr i32 kControlledCurveChords = 499;
    static constexpr i32 kOtherCurveChords = 99;
    // State Walk: one slice along the curve to the current route point.
    float ExecuteWalk(float slice);
    // The curve of the current link (CurvePoints), from where the link
    // started to the current route point.
    void BuildWalkCurve();
    // Moves CurveParameter on by `distance` along the curve; answers the
    // time left over at `speed` when the curve ends within it.
    float AdvanceWalkCurve(float distance, float speed);
    // Places the character at CurveParameter and turns it along the curve.
    void PlaceOnWalkCurve();
    // States 54 to 56 (run starts), 57 and 58 (run stop); same contract as
    // ExecuteState.
    float ExecuteRunStart(float slice);
    float ExecuteRunStopBegin(float slice);
    float ExecuteRunStopSlide(float slice);
    // The end of a run stop: back onto the route, the saved pending action
    // restored.
    void EndRunStop();
    // GoToMode WALK and walk locomotion set directly, the speed ramp at the
    // walk speed at once: a run that is too short for running.
    void LowerRunToWalkAtOnce();
    // The speed ramp (and its current value) at `speed` without ramping.
    void SetSpeedRampAtOnce(float speed);
    // The entity's forward axis (its x axis, the way yaw 0 faces) laid into
    // the horizontal plane and normalised; +x when it is degenerate.
    Vector GetHorizontalForward() const;
    // Whether one script evaluator of route point `routeIndex`'s link
    // refuses the character while it walks.
    bool IsRouteLinkRefused(i32 routeIndex);

    // ---- Stopping (…Stop.cpp) ----

    // Ends a walk: empties the route, stands the character and reserves the
    // node it stands on (a dead character, or a component without one,
    // gives its reservation back instead). `tryAction` performs the pending
    // action when the character stands at it (anywhere with
    // `noDistanceCheck`); `retryGoTo` asks again for the action's go-to when
    // it cannot start.
    void StopMovement(bool tryAction, bool noDistanceCheck, bool retryGoTo, bool resetYaw);
    // DRAVON_EVENT_STOPMOVEMENTWHENPOSSIBLE (record may be null): stops at
    // the first place standing is allowed; the record's Stopped tells
    // whether it stopped at once (false: it still moves there, or out of
    // its action).
    void StopWhenPossible(DravonStopMovementRecord* record);
    // Moves the route's end off a node others have reserved.
    void AvoidOccupiedDestination(Entity* context);
    // State LeaveLevel; same contract as ExecuteState.
    float ExecuteLeaveLevel(float slice);
    // Route editing: freed points take the reset values.
    void ClearRoute();
    void CutRoute(i32 length);
    void RemoveRoutePoints(i32 first, i32 last);

    // Destination counts: ReservedDestinationNode becomes `node` (-1 none);
    // the node held before gives its count back (when it was taken on the
    // graph still standing) and the new one counts one more. Nothing when
    // `node` is already the reserved one.
    void ReserveDestinationNode(i32 node);
    // ReserveDestinationNode(-1).
    void ReleaseDestinationNode();
    // Whether another character has `node` as its destination: its count is
    // not 0 and it is not this character's reserved node.
    bool IsDestinationOccupied(i32 node) const;
    // The node nearest to the character in the x/z plane, disabled nodes
    // skipped; -1 without a graph.
    i32 FindStopNode() const;
    // The first route index above `index` whose point is reached by a link
    // on which a character may stop; the route's length without one.
    i32 GetNextStopIndex(i32 index) const;
    // A walking go-to to `position` issued by a stop: the record's
    // reservation wishes (when there is one) go with it.
    void GoToStopPoint(const Vector& position, const DravonStopMovementRecord* record);
    // StopWhenPossible's answer to a stop while turning in place (and in any
    // state of a route without its own rule): off an occupied node first
    // when reservations count (false: still moving), else at once (true).
    bool StopHereOrStepOff(const DravonStopMovementRecord* record, bool respectReservations, bool resetYaw);
    // The cut of StopWhenPossible: the route ends before the next link that
    // may be stopped on, moved off an occupied node when reservations count.
    void CutRouteAtNextStop(bool respectReservations, Entity* reservationContext);

    // ---- Turning round on the route (…BeginTurn.cpp) ----

    // The walk's answer to a way that turns against the facing (`direction`,
    // the unit direction of travel): picks the side, then a turn animation
    // in place, a running turn (states RunStart, RunStartTurn) or a plain
    // rotation, the speed kept through it (running may be lowered to
    // walking, SavedGoToMode keeping the run), and the yaw blend matching
    // the animation. Nothing without `force` unless the side changes or
    // ForceTurnCheck is set. True when the turn takes over the character's
    // rotation (the caller then does not turn it itself).
    bool BeginTurn(const Vector& direction, bool force);

    // ---- Carried items, action animations and the animation queue ----
    // (…Carry.cpp, …AnimationQueue.cpp)

    // Room for an animation name built from data, its terminator included:
    // longer names are cut (and logged), never overrun.
    static constexpr size_t kAnimationTextCapacity = kDravonAnimationNameCapacity;

    // DRAVON_EVENT_CARRYITEM: the AI blackboard's "CarriedItem" takes the
    // named definition (none for an empty or unknown name); the slots it
    // replaces (both weapon slots for a gun or a melee weapon, else its own
    // slot, or the request's slot without an item) lose their definition,
    // animation tag and prop; the item's tag goes on the body and its prop
    // is mounted there ("Template" on the "Mount" node, at "Mount position"
    // and "Mount rotation"), on the body's layer, hidden with it, in the
    // focus look and outlined; the character's inventory listeners hear
    // code 1. Standing characters show it in the idle at once.
    void CarryItem(const DravonCarryItemRequest& request);
    // A shot's effect: the carried gun's "SFX template" hung on the node
    // "aim" of the gun prop's first mesh. Nothing without a gun prop.
    void SpawnCarriedItemEffect();
    // The prefix `character` plays `name` with: the story character's
    // "zofia-", a heritage carrier's "Carrier-", else "" (also for a null
    // name); "" when the name already begins with it, so that it is never
    // doubled. Never null.
    static const char* GetAnimationPrefix(const char* name, const DravonGameEntity* character);
    // DRAVON_EVENT_CHANGEACTIONANIMATION: a running current action plays
    // "action-<name>-enter" (no animation for an empty name), and the state
    // becomes ActionEnter (leaving suffering stops the movement first).
    void ChangeActionAnimation(const char* name);
    // Ends the playing simple animation through its "-exit" animation (state
    // SimpleAnimationChain, `request` accepted and, with `queue`, kept to
    // play next); without an exit, or while a queued sequence is still on
    // its first entry, Idle at once and, with `queue`, `request` plays now.
    // `request` may be SimpleAnimation itself.
    void EndSimpleAnimation(DravonSimpleAnimationRequest& request, bool queue);
    // Appends base + "-enter", "-idle" and "-exit" to `names`, each cut to
    // kAnimationTextCapacity - 1 characters.
    static void AddAnimationTriple(DynarraySafe<NameString>& names, const char* base);
    // Appends a full copy of `entry` to `params`' follow-up queue; `entry`
    // may be one of that queue's own entries.
    static void AppendQueuedAnimation(AnimationParams& params, const AnimationFollowUp& entry);
    // The "root" animations stop driving the character's position and, with
    // `rotationToo`, its rotation. Nothing without a mesh.
    void ReleaseRootAnimations(bool rotationToo);
    // ---- Gamepad movement (…Gamepad*.cpp) ----

    // Squared stick deflections, as squared in float: above the first the
    // character runs (a deflection above 0.9); at or below the second (a
    // deflection of 0.1 included) the stick is let go.
    static constexpr float kGamepadRunDeflectionSquared = 0.9f * 0.9f;
    static constexpr float kGamepadReleasedDeflectionSquared = 0.1f * 0.1f;
    // The prologue's story character: while it gets up, or while its
    // movement is disabled, letting the stick go does not stop it.
    static constexpr const char* kPrologueCharacterTag = "PrologueCharacter";

    // What one gamepad event finds around the character: walking-graph
    // node indices, -1 for none.
    struct GamepadSurvey
    {
        i32 UpTarget = -1;
        i32 UpStart = -1;
        i32 DownTarget = -1;
        i32 DownStart = -1;
        i32 Hole = -1;
        // -1 when the hole lies to the left, +1 to the right.
        i32 HoleSide = 0;
        float HoleDistance = 3.4028235e38f;
        i32 LeftNeighbour = -1;
        i32 RightNeighbour = -1;
        i32 LeftBeyondDoor = -1;
        i32 RightBeyondDoor = -1;
        // The last plain link to a neighbour was mandatory.
        bool Mandatory = false;
        // The nearest stairs up begin to the character's left, or the
        // nearest stairs down to its right: along them the stick's left and
        // right swap.
        bool StairsSide = false;
        // The character is on a ladder: up and down are its two ends.
        bool OnLadder = false;
    };
    // What the next four route points hold.
    struct GamepadRouteAhead
    {
        bool Stairs = false;
        // Stairs or a ladder.
        bool Climb = false;
        bool Hole = false;
    };

    // DRAVON_EVENT_MOVEWITHGAMEPAD: the walk-or-run choice, the survey,
    // then a go-to towards the node the stick points at, or the stop of a
    // gamepad walk when the stick was let go.
    void MoveWithGamepad(DravonGamepadMoveRecord& record);
    // How fast a go-to mode moves, to tell slowing down from speeding up:
    // 0 slow, 1 walking, 2 running.
    static i32 GetGoToModeSpeedRank(i32 mode);
    // WALK or RUN for the stick; a slower choice holds off for 0.5 s of
    // gameplay time, a faster one counts at once.
    i32 ChooseGamepadGoToMode(const Vector& stick);
    // The candidates around the character; none without a scene, a graph
    // or a node near the character. `goToMode` decides whether doors are
    // run through.
    void SurveyGamepadNeighbourhood(i32 goToMode, GamepadSurvey& survey) const;
    // Whether stairs, a ladder or a hole lie on the next four route points.
    GamepadRouteAhead LookAheadForGamepad() const;
    // The stick rules: fills `request` (already in its gamepad form but
    // for its destination) and answers true when the stick points at a
    // target.
    bool ChooseGamepadTarget(const Vector& stick, const GamepadSurvey& survey, const GamepadRouteAhead& ahead,
                             DravonMoveRequest& request);
    // The sideways rule of ChooseGamepadTarget.
    bool ChooseGamepadSidewaysTarget(i32 dir, const GamepadSurvey& survey, DravonMoveRequest& request);
    // Sends the go-to of `request` unless the character already goes
    // there, may not be moved now, or is busy with an action it may not
    // leave; "ForcedDestination" keeps a copy.
    void IssueGamepadRequest(DravonMoveRequest& request);
    // The stick was let go: a gamepad walk stops where it may.
    void ReleaseGamepadStick(const GamepadRouteAhead& ahead);
    // ---- Special links: ladders, wall edges and holes (…LinkStates.cpp) ----

    // States LinkTurn to LinkAnimationWait (4 to 9); same contract as
    // ExecuteState. Forwards: a turn to LinkYaw at 900 degrees per second
    // while the character slides onto the link's start, then the link
    // animation with its sounds. Backwards: a 0.2 s turn, then the
    // animation backwards without sounds. Its end runs OnLinkFinished.
    float ExecuteLinkState(float slice);
    // Places the character on the line from LinkStartPosition to
    // PreviousRoutePoint at `progress` (0 to 1); nothing without a
    // previous point.
    void SlideToLinkStart(float progress);
    // The link animation's playback speed: SpecialSpeedMultiplier times
    // the configuration's "Special movement multiplier".
    float GetLinkAnimationSpeed() const;
    // Starts LinkAnimation (Id 65560, finish-on-failure). Forwards it is
    // logged ("SpecialMovementModeAnimation %s") and times the two sounds
    // from its "Sound" and "Sound2" events (an animation without "Sound2"
    // drops the second sound); a missing animation drops both. Backwards
    // drops both. True when the animation started.
    bool StartLinkAnimation(bool backwards);
    // Plays each link sound whose time has come, once.
    void PlayDueLinkSounds();
    // OnLinkFinished once the link animation has finished, handing the
    // slice back to the route; 0 while it plays.
    float WaitForLinkAnimation(float slice);

    // ---- Item-action choreography (…Choreography*.cpp) ----

    // States ActionApproach to ShotReaction (13 to 30); same contract as
    // ExecuteState.
    float ExecuteChoreographyState(float slice);
    // A character standing further than this from depth 0 is off the
    // walking graph (an action placed it deeper into the room).
    static constexpr float kOffGraphDepth = 0.1f;
    // The cover factor of `action`: a dweller taking a "Cover" action with
    // the gamepad turns onto it and enters it the main configuration's
    // "Gamepad CoverSpeed Multiplier" times faster; 1 otherwise (and for a
    // multiplier that is no positive number).
    float GetActionSpeedFactor(const VCDravonItemAction* action) const;
    // Calls the script hook `hook` of `action` with the character and, with
    // `withItem`, the action's owner item. The hook may destroy the action.
    void CallActionHook(VCDravonItemAction& action, const char* hook, bool withItem);
    // The character stays in its action although it has a route: no route
    // (RouteIndex < 0), the stored request's ContinueAction, or
    // KeepActionAfterRoute.
    bool IsActionKeptOnRoute() const;
    // DRAVON_EVENT_SET_DWELLER_STATE with 1 (sleeping in a bed) on the host
    // when `action` (may be null) carries the main configuration's
    // sleep-in-bed tag.
    void RaiseSleepInBedStateFor(const VCDravonItemAction* action);
    // "action-<ActionAnimationName>-idle" (Id 65551) with the action's idle
    // flags plus position and rotation drive and its idle auto-finish time;
    // a missing one does not count as finished. True when it started.
    bool PlayActionIdleAnimation(const VCDravonItemAction& action);
    // The action's special animation, taken once: when it has one it plays
    // (Id 65552, finish-on-failure) and the state becomes
    // ActionExtraAnimation; false without one.
    bool PlayActionSpecialAnimation(VCDravonItemAction& action);
    // "action-<ActionAnimationName>-<part>" with a fresh request of `id`.
    bool PlayActionAttackAnimation(const char* part, u32 id, bool finishOnFailure);
    // State ActionApproach (13), where a walk to a pending action ends: a
    // free action is taken over (current action, reservation, animation
    // name, cover flags, the turn onto it, "OnBeforeActionBegin") and the
    // character aligns with it; one another character uses hears
    // "OnInterractWhileRunning" and is given up, as is a gone one, and the
    // character stands (yaw reset).
    float ExecuteActionApproach(float slice);
    // State ActionAlign (14): the slide into the action's exact place with
    // the turn, then the stop, Begin, "OnBeforeFirstAnimation" and the enter
    // animation (state ActionEnter); without an action, back to the route.
    float ExecuteActionAlign(float slice);
    // States ActionEnter, ActionIdleStart and ActionIdle (15 to 17).
    float ExecuteActionEnter(float slice);
    float ExecuteActionIdleStart(float slice);
    float ExecuteActionIdle(float slice);
    // States 18 to 25: attacking from an action.
    float ExecuteActionAttackState(float slice);
    // States 26 to 30: the exits, the extra animation and the end of a hit
    // reaction in an action.
    float ExecuteActionExitState(float slice);
    // The exit animation ended: "OnAfterLastAnimation", then a following
    // action, the route, the stored request again, or standing.
    void FinishActionExit();
    // Out of an action (or without one to align with): the idle, then the
    // route's next link, a pending state (RouteStart), and off the graph's
    // depth a go-to to the own place (`returnToGraph`) or Idle; else the
    // stop that tries the pending action.
    void ResumeAfterAction(bool returnToGraph);
    // State ShotReaction's end: back into the action's idle loop, or
    // standing without an action.
    void FinishShotReaction();

    // ---- Doors on the route (…Doors*.cpp) ----

    // DoorState values: the door of the door link being passed.
    static constexpr i32 kDoorOpen = 1;
    static constexpr i32 kDoorClosed = 2;
    static constexpr i32 kDoorLocked = 3;
    // DoorMode bits: 0 to 2 keep a door as it is (no locking with a key),
    // 3 to 5 open it with the open-close animation. A door tagged
    // kShelterExitDoorTag counts as door mode kShelterExitDoorMode whatever
    // the request said.
    static constexpr i32 kDoorModeKeepOpen = 0x7;
    static constexpr i32 kDoorModeOpenClose = 0x38;
    static constexpr i32 kShelterExitDoorMode = 56;
    static constexpr const char* kShelterExitDoorTag = "ShelterExitDoor";

    // States DoorApproach, DoorOpening, DoorUse and RunKickDoor; same
    // contract as ExecuteState. Without a live DoorAction each of them
    // stops the movement (yaw reset).
    float ExecuteDoorState(float slice);
    // DoorApproach: waits while the door action runs or is toggling or
    // opening the door; passes a door that is "OPEN" by now; otherwise turns
    // to the action's yaw (0.2 s per 180 degrees) into DoorUse.
    float ExecuteDoorApproach(float slice);
    // DoorUse: after the turn, begins the door action (tagged
    // "ToggleWhileMovement" meanwhile), then the locked door's idle, the
    // running kick ("Run-kick", with the slam rumble for the selected
    // dweller while scavenging) or the opening animation by side and door
    // mode. An action that refuses the character ends the walk before the
    // door.
    float ExecuteDoorUse(float slice);
    // DoorOpening: a locked door goes on once its action ended; another is
    // passed when the animation ended (or, found closed in open-close mode,
    // past 0.35 of the open-close animation): the door records the side it
    // opened to, and the route goes on past it (the walk phase 0.45).
    float ExecuteDoorOpening(float slice);
    // RunKickDoor: once "Run-kick" ended, the route goes on from where the
    // character landed.
    float ExecuteRunKickDoor(float slice);
    // The door mode `door` is handled with (null: the request's).
    i32 GetDoorMode(const DravonGameEntity* door) const;
    // When DoorAction's door is "OPEN" (someone opened it meanwhile) the
    // action is dropped and the next link starts; false otherwise.
    bool PassOpenDoor();

    // ---- Combat moves and hit reactions (…Combat*.cpp) ----

    // States Attack, AttackStart, Dying, FreeFly, the close-combat states
    // 42 to 47 and ShotPushback; same contract as ExecuteState.
    float ExecuteCombatState(float slice);
    // DRAVON_EVENT_SINGLESHOT: the shot's target becomes the character's,
    // and the state decides who takes the shot (a plain attack, the attack
    // states of a cover action) or why none is taken; the answer goes into
    // the record's Result.
    void SingleShot(DravonSingleShotRecord& shot);
    // DRAVON_EVENT_PUSHAFTERCLOSECOMBAT: the winner retreats (2 steps at
    // most), the loser is pushed back (4), then a looping battle idle. Only
    // while standing, starting a route, in a simple animation or in close
    // combat.
    void PushAfterCloseCombat(bool pushedBack);
    // DRAVON_EVENT_PUSHDOWN / DRAVON_EVENT_PULLUP: whatever the character
    // did stops, "Die" plays and it flies straight to the floor below or
    // above (state FreeFly).
    void PushDown();
    void PullUp();
    // DRAVON_EVENT_PUSHAFTERSHOT: a cover action that can shoot plays the
    // reaction in place (state ShotReaction) and any other action is
    // interrupted; outside actions, dying, free fly and close combat the
    // character is thrown back (state ShotPushback), facing straight along
    // x while it slides.
    void PushAfterShot(const DravonPushAfterShotRecord& request);
    // The close-combat outcome animation of CloseCombatKind and
    // CloseCombatWinner, sliding with the opponent (state CloseCombatAttack).
    void PlayCloseCombatOutcome();
    // The first animation of a push combat (kind 1; state CloseCombatPush),
    // after which the outcome follows.
    void PlayPushOutcome();

    // The combat moves' own steps (…Combat*.cpp).
    // How far a fight moves a character: the walking-graph steps a slide
    // may take at most.
    static constexpr i32 kCloseCombatSlideSteps = 4;
    static constexpr i32 kRetreatSlideSteps = 2;
    static constexpr i32 kPushedBackSlideSteps = 4;
    static constexpr i32 kShotPushSlideSteps = 3;
    // The plain attack's state 34 and the free fly's state 41.
    float ExecuteAttackStart();
    float ExecuteFreeFly(float slice);
    // State 38: the body of a dying character falls to FloorHeight, depth
    // towards 1, unless a slide moves it.
    float ExecuteDyingFall(float slice);
    // The close-combat states 42 to 47.
    float ExecuteCloseCombatState();
    // State 59: the slide, then what FollowState asked for.
    float ExecuteShotPushback();
    // Leaves the current action fast for a shot (state ActionExitFast);
    // answers the shot's Result for it.
    i32 LeaveActionForShot();
    // Starts the outcome animation `name` (null: none) of close combat,
    // sliding along SlideDirection (reversed first with `reverse`) as far
    // as both this character and the opponent can; enters `state` whether
    // or not the animation exists.
    void PlayCloseCombatAnimation(const char* name, bool reverse, i32 state);
    // The slide set-up of every sliding animation: CountWalkableSteps over
    // `steps` along `direction`; with at least one step (and, with
    // `opponent`, its answer reporting one too) `params` gets position drive
    // and the slide is armed for the x distance to the node reached (with
    // `opponent` no further than its distance); otherwise no slide. True
    // when the slide is armed.
    bool SetUpSlide(i32 steps, const Vector& direction, AnimationParams& params,
                    const DravonWalkablePathQuery* opponent);
    // Plays `name` (Id `id`) with the slide armed by SetUpSlide: a slide
    // whose animation does not start is disarmed, since nothing would move
    // it. True when the animation started.
    bool PlaySlidingAnimation(const char* name, AnimationParams& params);
    // The plain slide step (states 38, 46, 59) and the directed one (45,
    // 47), each only while Sliding: the x distance moved since the last
    // step is taken off SlideRemaining (the directed step counts moves
    // against SlideDirection as lengthening it); the slide's end hands the
    // root animation back.
    void StepSlide();
    void StepDirectedSlide();
    // The mesh's forward axis (`BodyForwardAxis`) reversed along x without
    // its depth, and the forward axis without its depth, both normalised (+x
    // without a mesh or a horizontal axis).
    Vector GetBackwardSlideDirection() const;
    Vector GetForwardSlideDirection() const;
    // The free fly's target height for a pull up (`up`) or a push down from
    // height `z`; `floor` is the floor height of the floor area the body
    // stands in, null without one.
    static float GetFreeFlyHeight(bool up, float z, const float* floor);
    void StartFreeFly(bool up);
    // The entity's yaw and the yaw interpolator at `yaw` (degrees) at once,
    // no turn running. Nothing without an entity.
    void SetYawAtOnce(float yaw);

    // ---- Simple animations, suffering, repositioning, turning to a point
    // (…Performance*.cpp) ----

    // States SimpleAnimation, SimpleAnimationChain, SufferTimed, Suffer and
    // Reposition; same contract as ExecuteState.
    float ExecutePerformanceState(float slice);
    // Moves the mesh's running animation queue to its next entry and starts
    // that entry on "root", auto-finishing (a missing one is logged unless
    // the entry is quiet). True when the entry started.
    bool AdvanceAnimationQueue();
    // DRAVON_EVENT_PLAYSIMPLEANIMATION (`replay` false), and the replay of
    // a simple animation that waited for the route's end (true): plays the
    // request's "-enter", "-idle", "-exit" queue, accepts the one already
    // playing, or ends the playing one and queues the request after it.
    // `request.Name` takes the character's animation prefix; Accepted
    // answers. A pivot animation needs two walkable steps and 2 units in
    // front of (or behind) the character, else it is refused with a
    // warning. Outside Idle and the simple animation states only Force
    // plays it.
    void PlaySimpleAnimation(DravonSimpleAnimationRequest& request, bool replay);
    // DRAVON_EVENT_TURNTOWARDSPOINT: standing, walking and turning
    // characters stop and turn in place (TurnInPlace, 600 degrees per
    // second); a simple animation plays again after the turn; a shot
    // push-back turns afterwards; other states turn over 0.3 s only with
    // AlwaysTurn. Nothing while movement is blocked.
    void TurnTowardsPoint(const DravonTurnTowardsPointRequest& request);
    // DRAVON_EVENT_REPOSITION, and the route's end of a walk it asked for:
    // a 0.5 s slide to `To` while turning to `Facing`, then the request's
    // state; with WalkThere a slow walk there first.
    void StartReposition(const DravonRepositionRequest& request);
    // DRAVON_EVENT_SUFFER: the suffer sequence when the state allows it
    // (Accepted answers), the state after it, and whether the route and the
    // current action survive it.
    void StartSuffering(DravonSufferRequest& request);

    // The performance states' own steps (…Performance*.cpp).
    float ExecuteSimpleAnimation(float slice);
    float ExecuteSimpleAnimationChain(float slice);
    float ExecuteSufferTimed(float slice);
    float ExecuteReposition(float slice);
    // The animation queue running on the mesh's "root": the newest
    // animation there that queues follow-ups and is not fading out; null
    // without one.
    BaseAnimation* FindRunningAnimationQueue() const;
    // The start request of a performance: base + "-enter", "-idle", "-exit"
    // as the queue's entries, each a copy of `entry` with the Ids `firstId`
    // on; with `loopIdle` the "-idle" loops. The request itself takes the
    // entry's flags and blend times.
    static void BuildPerformanceQueue(AnimationParams& sequence, const char* base, const AnimationParams& entry,
                                      u32 firstId, bool loopIdle);
    // Whether an animation started with an Id from `firstId` to `lastId`
    // still plays (is not fading out) on the mesh's "root".
    bool IsAnimationIdRunning(u32 firstId, u32 lastId) const;
    // Whether a pivot animation of `pivot` (1 in front, 2 behind) has room:
    // two of three single steps along the look direction's side walked and
    // the node reached at least 2 units away.
    bool HasPivotSpace(i32 pivot);
    // Whether the mesh's animation `name` carries the preset flag
    // "USER_DATA_01"; false for a name the mesh does not have.
    bool HasAnimationUserFlag(const char* name) const;
    // The acceptance table of suffering by the current state: whether
    // `request` is taken, the state after it (`after`, preset to the
    // current state), whether the movement stops (`stop`) and whether the
    // route is kept (`keep`).
    bool AcceptSuffering(const DravonSufferRequest& request, i32& after, bool& stop, bool& keep);
    // The slide of a reposition: state Reposition from where the character
    // stands, the turn to RepositionFacing and, with `slowWalk`, "slowwalk".
    void StartRepositionSlide(bool slowWalk);

    // ---- Dying (…Dying*.cpp) ----

    // The content path of the container a dweller killed while scavenging
    // leaves behind.
    static constexpr const char* kKilledDwellerContainerTemplate = "LevelItems/SimpleContainer_KilledDweller";
    // Turning rate of a dead body onto the x axis, degrees per second.
    static constexpr float kDeathTurnDegreesPerSecond = 900.0f;
    // The most walkable steps a body that does not fall slides over.
    static constexpr i32 kDeathSlideSteps = 4;

    // DRAVON_EVENT_DIE (`kind` one of DravonDeathRequest's kinds, `yaw`
    // degrees, read only with `keepYaw`): whatever the character did stops
    // (its current action interrupted, the walk, its link reservation and
    // root-animation holds released); the floor below it is found; a
    // dweller killed while scavenging leaves its container; the death
    // animation plays (Id 65561). A body that falls (the floor at least 0.1
    // below) is dropped by the update at 9 units per second; one that does
    // not is laid along the x axis and may slide up to four walkable steps,
    // backwards unless killed from behind. Ends in Dying (the state change
    // rule, so leaving Suffer ends the suffering).
    void Die(i32 kind, bool keepYaw, float yaw);
    // The height the body of a character standing at `position` comes to
    // rest at: 0.1 above its feet, or, when a fall occluder lies below
    // (two probes down 1000 from 0.1 above, slanting 0.15 to either side)
    // and the death is not from behind, the lower of the floors they hit.
    float FindDeathFloorHeight(const Vector& position, i32 kind) const;
    // The death animation of `kind` ("battle-behind-die-backstab",
    // "battle-behind-die", or one drawn with one MWC draw from the main
    // configuration's "DieInCloseCombatAnimations" or "DieAnimations");
    // empty for an empty list, which draws nothing.
    static NameString ChooseDeathAnimation(i32 kind);
    // A dead body that does not fall turns from where its yaw stands to the
    // nearest of 0 and 180 at kDeathTurnDegreesPerSecond, and slides up to
    // kDeathSlideSteps walkable steps along `slideDirection` when at least
    // one is free (the update moves it); otherwise its root animation holds
    // are released again.
    void SettleDeadBody(const Vector& slideDirection);
    // A dweller killed while scavenging leaves an item entity of
    // kKilledDwellerContainerTemplate where it fell (its height
    // `floorHeight`), after its equipment is put away: the container tells
    // the character's death note (with "CharacterName") and takes all of
    // its items, or is tagged "Empty" without any. Nothing for anyone else
    // or outside scavenging. A container that cannot be made is logged and
    // the items stay on the body.
    void DropDeadDwellerItems(float floorHeight);

private:
    friend struct DravonNewMovementComponentTestAccess;

    // ---- Fields, in declaration order ----

    // Route look-ahead.
    i32 m_aheadPlainPoints = 0;
    float m_aheadPlainDistance = 0.0f;
    i32 m_aheadWalkableSteps = 0;
    DravonWalkingNode m_aheadNode;
    i32 m_aheadLinkType = 0;
    i32 m_aheadPreviousLinkType = 0;
    i32 m_aheadNextLinkType = 0;
    Vector m_facingDirection = Vector(1.0f, 0.0f, 0.0f, 0.0f);
    Dynarray<DravonRoutePoint> m_route;
    Matrix m_actionTransform = Matrix::ZERO;
    Matrix m_entranceTransform = Matrix::ZERO;
    Vector m_actionStartPosition = Vector(0.0f, 0.0f, 0.0f, 0.0f);
    Vector m_currentTargetPoint = Vector(0.0f, 0.0f, 0.0f, 0.0f);
    Vector m_linkEntryPoint = Vector(0.0f, 0.0f, 0.0f, 0.0f);
    Vector m_linkStartPosition = Vector(0.0f, 0.0f, 0.0f, 0.0f);
    Vector m_previousRoutePoint = Vector(0.0f, 0.0f, 0.0f, 0.0f);
    float m_linkYaw = 0.0f;
    float m_linkBlendTime = 0.0f;
    NameString m_linkAnimation;
    NameString m_linkFinishSound;
    NameString m_linkFinishSound2;
    bool m_exactActionPosition = false;
    bool m_linkIsLadder = false;
    bool m_linkIsEdge = false;
    bool m_linkIsClimb = false;
    bool m_mayOpenDoors = true;
    i32 m_movementState = DravonMovementState::Idle;
    i32 m_previousMovementState = DravonMovementState::Idle;
    i32 m_pendingMovementState = DravonMovementState::None;
    i32 m_goToMode = DravonGoToMode::WALK;
    i32 m_doorMode = 16;
    i32 m_previousGoToMode = DravonGoToMode::WALK;
    i32 m_savedGoToMode = -1;
    bool m_runStartPlayed = false;
    float m_stopDistance = 0.0f;
    float m_floorHeight = 0.0f;
    float m_deathFallRate = 0.0f;
    SafePointer<VCDravonItemAction> m_currentAction;
    SafePointer<VCDravonItemAction> m_pendingAction;
    SafePointer<VCDravonItemAction> m_doorAction;
    SafePointer<VCDravonItemAction> m_savedPendingAction;
    SafePointer<VCDravonItemAction> m_previousAction;
    SafePointer<VCDravonItemAction> m_lastAction;
    SafePointer<DravonGameEntity> m_blockedDoor;
    i32 m_doorState = 0;
    bool m_requestStored = false;
    DravonMoveRequest m_currentMoveRequest;
    bool m_actionReserved = false;
    bool m_pendingActionReserved = false;
    bool m_actionIsCover = false;
    bool m_actionCanShoot = false;
    NameString m_actionAnimationName;
    NameString m_actionAnimationOverride;
    float m_actionYaw = 0.0f;
    i32 m_routeIndex = -1;
    i32 m_previousLinkType = -1;
    i32 m_occupiedNode = -1;
    i32 m_previousNode = -1;
    i32 m_reservedLinkIndex = -1;
    i32 m_locomotion = DravonLocomotion::None;
    i32 m_previousLocomotion = DravonLocomotion::None;
    bool m_isFollowingRoute = false;
    bool m_skipIdleRestart = false;
    InterpolatedFloat m_yawInterpolator;
    InterpolatedFloat m_speedInterpolator;
    DravonNewMovementComponentAnimationCallbackObject m_animationEvents;
    CompoundAnimationCallbackObject m_systemAnimationEvents;
    u64 m_linkSoundTime = 0;
    u64 m_linkSoundTime2 = 0;
    u64 m_lastWeaponChangeTime = 0;
    u64 m_lastGamepadMoveTime = 0;
    bool m_shotOccurred = false;
    bool m_hitReactionActive = false;
    bool m_hasTarget = false;
    SafePointer<Entity> m_targetEntity;
    i32 m_beingNodeIndex = -1;
    i32 m_targetNodeIndex = -1;
    Vector m_aimPoint = Vector(0.0f, 0.0f, 0.0f, 0.0f);
    float m_aimYaw = 0.0f;
    float m_aimPitch = 0.0f;
    NameString m_carriedItemName;
    // The carried item of each carry slot (index = the item's slot).
    struct CarriedItemSlot
    {
        SafePointer<Entity> Prop;
        const DravonItemElementConfig* Item = nullptr;
    };
    CarriedItemSlot m_carriedItemSlots[kCarrySlotCount];
    SafePointer<DravonSoundEntry> m_footstepSound;
    SafePointer<DravonGameEntity> m_closeCombatOpponent;
    bool m_closeCombatWinner = false;
    Vector m_closeCombatFrom = Vector(0.0f, 0.0f, 0.0f, 0.0f);
    Vector m_closeCombatTo = Vector(0.0f, 0.0f, 0.0f, 0.0f);
    Vector m_closeCombatFacing = Vector(0.0f, 0.0f, 0.0f, 0.0f);
    Vector m_slideDirection = Vector(0.0f, 0.0f, 0.0f, 0.0f);
    i32 m_closeCombatKind = 0;
    i32 m_sufferState = kSufferNone;
    i32 m_stateAfterSuffer = DravonMovementState::Idle;
    bool m_sufferInterruptible = false;
    float m_sufferTimer = -1.0f;
    float m_simpleAnimationTimer = -1.0f;
    // The stamina parameters, in the order DRAVON_EVENT_SETSTAMINAPARAMS
    // sends them.
    float m_maxStamina = 1.0f;
    float m_staminaRegeneration = 0.0f;
    float m_runStaminaCost = 0.0f;
    float m_runStaminaThreshold = 0.0f;
    float m_walkStaminaCost = 0.0f;
    float m_walkStaminaThreshold = 0.0f;
    float m_slowWalkStaminaCost = 0.0f;
    float m_stamina = kDefaultStamina;
    float m_runSpeedMultiplier = 1.0f;
    float m_walkSpeedMultiplier = 1.0f;
    float m_slowWalkSpeedMultiplier = 1.0f;
    float m_specialSpeedMultiplier = 1.0f;
    SafePointer<UIElement> m_staminaBar;
    SafePointer<UIElement> m_staminaBarElement;
    Vector m_freeFlyTarget = Vector(0.0f, 0.0f, 0.0f, 0.0f);
    Vector m_slopeReference = Vector(0.0f, 0.0f, 0.0f, 0.0f);
    float m_slideRemaining = 0.0f;
    Vector m_slideLastPosition = Vector(0.0f, 0.0f, 0.0f, 0.0f);
    bool m_sliding = false;
    bool m_standingStart = false;
    float m_currentSpeed = 0.0f;
    u32 m_turnAnimationEvent = 0;
    i32 m_shotReactionKind = 0;
    bool m_focused = false;
    float m_footstepDistance = 0.0f;
    Vector m_lastStepPosition = Vector(0.0f, 0.0f, 0.0f, 1.0f);
    bool m_runStopSliding = false;
    bool m_rotationSetExternally = false;
    bool m_climbTurnPending = false;
    float m_runStopDistance = 0.0f;
    Vector m_runStopLastPosition = Vector(0.0f, 0.0f, 0.0f, 0.0f);
    Vector m_runStopPosition = Vector(0.0f, 0.0f, 0.0f, 0.0f);
    bool m_ignoreDoors = false;
    bool m_oneAtATime = true;
    i32 m_addIgnoreMask = 0;
    NameString m_fallSound;
    NameString m_runSound;
    NameString m_walkSound;
    bool m_forceTurnCheck = false;
    i32 m_facingSign = 0;
    float m_walkAnimationStartPhase = 0.0f;
    Vector m_curvePoints[4];
    float m_curveParameter = 0.0f;
    bool m_turnAnimationActive = false;
    DravonSimpleAnimationRequest m_simpleAnimation;
    DravonSimpleAnimationRequest m_queuedSimpleAnimation;
    bool m_simpleAnimationQueued = false;
    float m_queuedTurnYaw = 0.0f;
    bool m_simpleAnimationEnding = false;
    bool m_duringSpecialMovement = false;
    float m_breathTimer = -1.0f;
    SafePointer<Entity> m_breathEffects[kBreathEffectCount];
    Vector m_lastStopPoint = Vector(0.0f, 0.0f, 0.0f, 0.0f);
    bool m_stopRequested = false;
    bool m_entranceStarted = false;
    bool m_movementBlocked = false;
    i32 m_reservedDestinationNode = -1;
    Vector m_repositionFrom = Vector(0.0f, 0.0f, 0.0f, 0.0f);
    Vector m_repositionTo = Vector(0.0f, 0.0f, 0.0f, 0.0f);
    Vector m_repositionFacing = Vector(0.0f, 0.0f, 0.0f, 0.0f);
    float m_repositionProgress = 0.0f;
    i32 m_stateAfterReposition = DravonMovementState::None;
    i32 m_gamepadGoToMode = 0;
    bool m_gamepadRequest = false;
    u64 m_gamepadModeChangeTime = 0;
    i32 m_gamepadPendingMode = 0;
    bool m_onStairs = false;
    bool m_gamepadMoveAttempted = false;
    float m_gamepadMoveAttemptTime = 0.0f;
    bool m_canBreakMovementToAction = true;
    bool m_turnAtEnd = false;
    bool m_keepActionAfterRoute = false;
    Vector m_finalFacing = Vector(0.0f, 0.0f, 0.0f, 0.0f);
    bool m_repositionPending = false;
    bool m_simpleAnimationStopsRoute = false;
    bool m_stopAfterRunStop = false;

    // Stopping: the destination generation in which ReservedDestinationNode's
    // count was taken (DravonMovementOccupancy::GetDestinationGeneration).
    u32 m_reservedDestinationGeneration = 0;
};
