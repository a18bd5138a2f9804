/*
 * Sets up and tears down a character's movement component and supplies the lookups for its
 * settings, owner, mesh and time. The constructor passes the config to the base class, subscribes
 * to a fixed list of host events and gives the yaw, the callback receiver and the curve points
 * their starting values; the destructor empties the members in a fixed order. Settings and owner
 * are reached through the base class, the mesh through the owner, and time through the shared
 * animation clocks. Each lookup tests for a missing source and answers with defaults, null or
 * zero.
 */
#include "game/movement/DravonNewMovementComponent.h"

#include "core/clock/GameTimer.h"
#include "game/characters/DravonWalkerConfig.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/VCDravonItemAction.h"
#include "game/shelter/DravonSoundEntry.h"
#include "scene/MeshEntity.h"
#include "scene/animation/AnimationClocks.h"
#include "ui/UIElement.h"

// Nothing uses this object by name: its construction during static initialisation is what
// registers the class, before any code asks for it.
static const RTTIRegistration<DravonNewMovementComponent> s_newMovementComponentRegistration;

namespace
{
// The host events the component hears, in the order it subscribes to them
// (the order matters to hosts that dispatch to several listeners).
constexpr i32 kMovementSubscriptions[] = {DRAVON_EVENT_PLAYSIMPLEANIMATION,
                                          DRAVON_EVENT_CHECKIFSIMPLEANIMATIONSTILLPLAYING,
                                          DRAVON_EVENT_GOTOCELL,
                                          DRAVON_EVENT_UPDATE,
                                          DRAVON_EVENT_GETOCCUPIEDWALKINGNODE,
                                          DRAVON_EVENT_ISDURINGMOVEMENT,
                                          DRAVON_EVENT_SINGLESHOT,
                                          DRAVON_EVENT_HASSHOTOCCURED,
                                          DRAVON_EVENT_STOPMOVEMENTWHENPOSSIBLE,
                                          DRAVON_EVENT_CARRYITEM,
                                          DRAVON_EVENT_ISRUNNINGITEMACTION,
                                          DRAVON_EVENT_BEGINTARGETING,
                                          DRAVON_EVENT_ISINCOVER,
                                          DRAVON_EVENT_DIE,
                                          DRAVON_EVENT_GETCARRIEDITEM,
                                          DRAVON_EVENT_BEGINCOVERLEAN,
                                          DRAVON_EVENT_ENDCOVERLEAN,
                                          DRAVON_EVENT_TURNTOWARDSPOINT,
                                          DRAVON_EVENT_SUFFER,
                                          DRAVON_EVENT_GETSUFFERSTATE,
                                          DRAVON_EVENT_SETSTAMINAPARAMS,
                                          DRAVON_EVENT_GETSTAMINA,
                                          DRAVON_EVENT_SETMOVEMENTSPEEDMULTIPLIERS,
                                          DRAVON_EVENT_GETSOUNDPOSITION,
                                          DRAVON_EVENT_ENTERCLOSECOMBATSTATE,
                                          DRAVON_EVENT_LEAVECLOSECOMBATSTATE,
                                          DRAVON_EVENT_GETPOTENTIALSTOPPOSITION,
                                          DRAVON_EVENT_PUSHAFTERCLOSECOMBAT,
                                          DRAVON_EVENT_GETMOVEMENTSTATE,
                                          DRAVON_EVENT_REDUCESTAMINA,
                                          DRAVON_EVENT_ANIMATIONTAGSCHANGED,
                                          DRAVON_EVENT_ISENTITYONPATH,
                                          DRAVON_EVENT_GETMOVEMENTDESTINATION,
                                          DRAVON_EVENT_STOPCURRENTACTION,
                                          DRAVON_EVENT_CHANGEACTIONANIMATION,
                                          DRAVON_EVENT_GETADDITIONALIGNOREMASK,
                                          DRAVON_EVENT_PUSHDOWN,
                                          DRAVON_EVENT_PULLUP,
                                          DRAVON_EVENT_ISDURINGFREEFLY,
                                          DRAVON_EVENT_START_ACTION,
                                          DRAVON_EVENT_GETPENDINGITEMACTION,
                                          DRAVON_EVENT_ISDURINGCLOSECOMBATANIMATION,
                                          DRAVON_EVENT_PUSHAFTERSHOT,
                                          DRAVON_EVENT_FOCUS,
                                          DRAVON_EVENT_ONENDDAYORNIGHT,
                                          DRAVON_EVENT_ONAFTERINIT,
                                          DRAVON_EVENT_GETMOVEMENTPATH,
                                          DRAVON_EVENT_CALCULATEDISTANCETO,
                                          DRAVON_EVENT_MOVEWITHGAMEPAD,
                                          DRAVON_EVENT_CHECKIFWALKABLEPATHEXISTS,
                                          DRAVON_EVENT_GETPREVIOUSITEMACTION,
                                          DRAVON_EVENT_GET_DOOR_MODE,
                                          DRAVON_EVENT_BLOCKENTITY,
                                          DRAVON_EVENT_FORCEENDOFSUFFER,
                                          DRAVON_EVENT_GETOUTOFLEVEL,
                                          DRAVON_EVENT_GETCURRENTLINKINDEX,
                                          DRAVON_EVENT_REPOSITION,
                                          DRAVON_EVENT_DAYBEGIN,
                                          DRAVON_EVENT_PLACE_IN_RANDOM_POSITION,
                                          DRAVON_EVENT_ISINANYSUFFER,
                                          DRAVON_EVENT_GETGAMEPADMOVEATTEMPTTIME,
                                          DRAVON_EVENT_SETCANBREAKMOVEMENTTOACTION,
                                          DRAVON_EVENT_ISDURINGREPOSITION,
                                          DRAVON_EVENT_SET_ROTATION};

// The yaw a character faces before anything turned it.
constexpr float kMovementInitialYaw = 90.0f;
} // namespace

// The config may be null, since GetWalkerConfig replaces a missing one with defaults. The three
// sound names are starting values held per component, not shared constants.
DravonNewMovementComponent::DravonNewMovementComponent(DravonWalkerConfig* config)
    : RTTIReflected(kRTTIClassName, config), m_fallSound("Fall"), m_runSound("Run"), m_walkSound("Walk")
{
    // Subscribing follows the table from top to bottom, so moving an entry there changes this
    // component's place among the listeners, and a new event needs an entry there to be heard from
    // the start.
    for (i32 id : kMovementSubscriptions)
        SubscribeTo(id);
    // All three values are the same yaw and the times are zero, so there is nothing to blend: the
    // interpolator rests at 90 until a turn sets it anew.
    m_yawInterpolator.Set(false, kMovementInitialYaw, kMovementInitialYaw, kMovementInitialYaw, Time::ZERO,
                          0.0f, 0.0f, INTERPOLATION_LINEAR);
    // The callback object now points back at this component, so the destructor has to take the
    // pointer out again before the component is gone.
    m_systemAnimationEvents.SetReceiver(this);
    // Gives the curve points a known value, so that nothing depends on what a default-constructed
    // Vector holds.
    for (Vector& point : m_curvePoints)
        point = Vector(0.0f, 0.0f, 0.0f, 0.0f);
}

// Left to the language, the members would be destroyed after this body in reverse order of
// declaration. Emptying them here by assignment makes the order independent of how the class
// declares them, so a new member that holds a reference needs its own place in this sequence.
DravonNewMovementComponent::~DravonNewMovementComponent()
{
    // Released in the order their owners expect: the simple-animation
    // requests, the sound ids, the opponent and the footstep sound, the
    // carried items, the target, the callback objects, the action names,
    // the stored request, the link names and references, then the route.
    m_simpleAnimation = DravonSimpleAnimationRequest();
    // The queued request is a separate object from the playing one, so clearing the first does not
    // empty it.
    m_queuedSimpleAnimation = DravonSimpleAnimationRequest();
    m_fallSound = NameString();
    m_runSound = NameString();
    m_walkSound = NameString();
    m_closeCombatOpponent = nullptr;
    // The scene owns the sound entry: it stops it when its source goes.
    m_footstepSound = nullptr;
    // Each slot gives up its prop before the item it belongs with.
    for (CarriedItemSlot& slot : m_carriedItemSlots)
    {
        slot.Prop = nullptr;
        slot.Item = nullptr;
    }
    m_carriedItemName = NameString();
    m_targetEntity = nullptr;
    // Animations hold the callback objects weakly: once these are gone
    // they run on without reporting.
    m_systemAnimationEvents.SetReceiver(nullptr);
    m_actionAnimationOverride = NameString();
    m_actionAnimationName = NameString();
    // Assigning a default request drops the names and the tag list the stored order held, and also
    // nulls its item action and reservation target, which are plain pointers.
    m_currentMoveRequest = DravonMoveRequest();
    m_linkAnimation = NameString();
    m_linkFinishSound = NameString();
    m_linkFinishSound2 = NameString();
    m_blockedDoor = nullptr;
    m_lastAction = nullptr;
    m_previousAction = nullptr;
    m_savedPendingAction = nullptr;
    m_doorAction = nullptr;
    m_pendingAction = nullptr;
    m_currentAction = nullptr;
    // The route goes last, after the link names and the action pointers have been emptied.
    m_route.Clear();
}

// Gives callers a reference they can use without a null test.
const DravonWalkerConfig& DravonNewMovementComponent::GetWalkerConfig() const
{
    // Built on the first call and then shared by all components without a config; it lives until
    // the program ends, so the returned reference stays valid. It is const because a change would
    // reach every one of those characters.
    static const DravonWalkerConfig s_defaults;
    // The cast is not checked at run time. It relies on the constructor accepting nothing but a
    // DravonWalkerConfig, so a config of another type must not be put in its place.
    const auto* config = static_cast<const DravonWalkerConfig*>(GetConfig());
    return config != nullptr ? *config : s_defaults;
}

// Null has two causes: there is no host, or the host is not a game entity. Callers must test the
// result, as GetMesh does.
DravonGameEntity* DravonNewMovementComponent::GetEntity() const
{
    return dynamic_cast<DravonGameEntity*>(GetHost());
}

// Looks the mesh up anew on each call instead of keeping a pointer, so a changed child is seen at
// once. Without an entity the answer is null.
MeshEntity* DravonNewMovementComponent::GetMesh() const
{
    DravonGameEntity* entity = GetEntity();
    return entity != nullptr ? entity->GetCollidableChild() : nullptr;
}

// Ticks are handed out unsigned, so subtract the earlier time from the later one: 5 - 8 does not
// give -3 but wraps to a huge number. Without a gameplay clock the time stands at 0.
u64 DravonNewMovementComponent::GetGameplayTicks()
{
    const GameTimer* timer = AnimationClocks::Get().gameplay;
    return timer != nullptr ? static_cast<u64>(timer->GetGameTime().Ticks()) : 0;
}

// Without a clock the frame time is 0, so whatever is scaled by it does not advance.
float DravonNewMovementComponent::GetGameplayFrameTime()
{
    const GameTimer* timer = AnimationClocks::Get().gameplay;
    return timer != nullptr ? timer->GetElapsedGameTime() : 0.0f;
}

// Reads a different timer from GetGameplayTicks, so a start time taken from one must not be
// compared with a current time from the other.
u64 DravonNewMovementComponent::GetSystemTicks()
{
    const GameTimer* timer = AnimationClocks::Get().system;
    return timer != nullptr ? static_cast<u64>(timer->GetGameTime().Ticks()) : 0;
}

// Meant for a difference of two tick counts as well as for a single one. The cast back to signed
// undoes a wrapped subtraction: 5 - 8 in unsigned ticks arrives at Time as -3, a short negative
// span instead of an enormous one.
float DravonNewMovementComponent::TicksToSeconds(u64 ticks)
{
    return Time::ToSeconds(Time(static_cast<i64>(ticks)));
}
