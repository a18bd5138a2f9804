/*
 * Checks the movement component's values at each stage of its life: built alone, joined to a
 * character, initialised, and taken off again. Fields are read and set through the test access
 * class, since most checks concern internal state. Spawned dwellers come complete from the
 * fixture, while bare entities get a component made by a walker configuration, so one stage can be
 * driven by hand. Link and destination occupancy, the winter settings and the main parameters are
 * shared beyond a single component, so the tests also look at what remains in them or put it back.
 */
#include "game/movement/MovementComponentFixture.h"

#include "game/characters/DravonWalkerConfig.h"
#include "game/config/DravonMainParams.h"
#include "game/config/DravonWinterConfig.h"
#include "game/entities/DravonComponentHost.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/DravonRoomEntity.h"
#include "game/entities/DravonRoomEntityTemplate.h"
#include "game/movement/Dravon.h"
#include "game/movement/DravonMovementState.h"
#include "game/ui/DravonUIScreenInGame.h"
#include "scene/CompoundEntity.h"
#include "scene/animation/AnimationParams.h"
#include "scene/animation/BaseAnimation.h"
#include "scene/animation/MeshHierarchyInstance.h"
#include "ui/UIElement.h"

#include <gtest/gtest.h>

// The movement component's life on a character: what it starts with, what
// joining a character and the character's initialisation set up, and what
// leaving the character gives back.

namespace
{
using Access = DravonNewMovementComponentTestAccess;

// Adds nothing to the shared fixture; the separate type gives these tests their own suite name.
// The two plain TESTs above the fixture tests do without it, because they need neither a scene nor
// a character.
class MovementLifecycle : public MovementComponentFixture
{
};
} // namespace

TEST(MovementStateNumbers, EveryStateKeepsTheNumberOthersCompareWith)
{
    namespace S = DravonMovementState;
    // The numbers are written out as literals, so inserting or reordering a state fails here
    // instead of silently shifting the values. They are not contiguous: 3, 10 and 48 to 53 have no
    // row, so a number cannot be derived from a row's position.
    const struct
    {
        i32 state;
        i32 number;
    } states[] = {
        {S::Idle, 0},
        {S::RouteStart, 1},
        {S::Walk, 2},
        {S::LinkTurn, 4},
        {S::LinkSpecialAnimation, 5},
        {S::LinkSounds, 6},
        {S::LinkQuickTurn, 7},
        {S::LinkAnimationStart, 8},
        {S::LinkAnimationWait, 9},
        {S::TurnInPlace, 11},
        {S::WaitForLink, 12},
        {S::ActionApproach, 13},
        {S::ActionAlign, 14},
        {S::ActionEnter, 15},
        {S::ActionIdleStart, 16},
        {S::ActionIdle, 17},
        {S::ActionAttackEnter, 18},
        {S::ActionAttackStart, 19},
        {S::ActionAttack, 20},
        {S::ActionAttackIdle, 21},
        {S::ActionAttackIdleStart, 22},
        {S::ActionAttackEnd, 23},
        {S::ActionAttackBegin, 24},
        {S::ActionAttackReady, 25},
        {S::ActionExitStart, 26},
        {S::ActionExitFast, 27},
        {S::ActionExit, 28},
        {S::ActionExtraAnimation, 29},
        {S::ShotReaction, 30},
        {S::SimpleAnimation, 31},
        {S::SimpleAnimationChain, 32},
        {S::Attack, 33},
        {S::AttackStart, 34},
        {S::DoorApproach, 35},
        {S::DoorOpening, 36},
        {S::DoorUse, 37},
        {S::Dying, 38},
        {S::SufferTimed, 39},
        {S::Suffer, 40},
        {S::FreeFly, 41},
        {S::CloseCombatStart, 42},
        {S::CloseCombatApproach, 43},
        {S::CloseCombatRecover, 44},
        {S::CloseCombatAttack, 45},
        {S::CloseCombatRetreat, 46},
        {S::CloseCombatPush, 47},
        {S::RunStart, 54},
        {S::RunStartTurn, 55},
        {S::RunStartAlt, 56},
        {S::RunStop, 57},
        {S::RunStopSlide, 58},
        {S::ShotPushback, 59},
        {S::RunKickDoor, 60},
        {S::LeaveLevel, 61},
        {S::Reposition, 62},
        {S::None, 63},
    };
    // Fifty-five states and the "none" value.
    EXPECT_EQ(std::size(states), 56u);
    // EXPECT instead of ASSERT lets one run report every row that moved. The failure message shows
    // the expected number, which identifies the row in the table.
    for (const auto& s : states)
        EXPECT_EQ(s.state, s.number);
}

TEST(MovementComponentDefaults, ANewComponentStandsIdleWithFullStaminaAndTheSentMiscSettings)
{
    // Built without a configuration and never added to an entity, so each value below comes from
    // construction alone, not from joining or initialisation.
    DravonNewMovementComponent movement(nullptr);
    EXPECT_EQ(Access::movementState(movement), DravonMovementState::Idle);
    EXPECT_EQ(Access::pendingMovementState(movement), DravonMovementState::None);
    EXPECT_EQ(Access::doorMode(movement), 16);
    EXPECT_EQ(Access::savedGoToMode(movement), -1);
    EXPECT_EQ(Access::sufferState(movement), DravonNewMovementComponent::kSufferNone);
    EXPECT_EQ(Access::sufferTimer(movement), -1.0f);
    // Stamina starts far above the maximum of 1 instead of equal to it. The exact comparison holds
    // because 10000000 is below 2^24, up to which a float represents whole numbers exactly.
    EXPECT_EQ(Access::stamina(movement), 10000000.0f);
    EXPECT_EQ(Access::maxStamina(movement), 1.0f);
    // Current value, start and target all agree and the interpolator is inactive, so a new
    // component has a yaw of 90 but no turn under way.
    EXPECT_FLOAT_EQ(Access::yawInterpolator(movement).GetCurrentValue(), 90.0f);
    EXPECT_FLOAT_EQ(Access::yawInterpolator(movement).GetFrom(), 90.0f);
    EXPECT_FLOAT_EQ(Access::yawInterpolator(movement).GetTo(), 90.0f);
    EXPECT_FALSE(Access::yawInterpolator(movement).IsActive());
    // For these five indexes -1 stands for "none"; 0 cannot, because it is a usable index, such as
    // the first point of a route.
    for (i32 field :
         {Access::routeIndex(movement), Access::occupiedNode(movement), Access::reservedLinkIndex(movement),
          Access::reservedDestinationNode(movement), Access::beingNodeIndex(movement)})
        EXPECT_EQ(field, -1);
    EXPECT_STREQ(Access::runSound(movement).c_str(), "Run");
    EXPECT_STREQ(Access::walkSound(movement).c_str(), "Walk");
    EXPECT_STREQ(Access::fallSound(movement).c_str(), "Fall");
    EXPECT_TRUE(Access::oneAtATime(movement));
    EXPECT_FALSE(Access::ignoreDoors(movement));
    EXPECT_TRUE(Access::mayOpenDoors(movement));
    EXPECT_TRUE(Access::canBreakMovementToAction(movement));
    // Until a start is reported, the end of some earlier animation must not be taken for the end
    // of the component's own, so a new receiver begins in the waiting state.
    EXPECT_TRUE(Access::animationEvents(movement).IsWaitingForStart());
    // Without a configuration the walker has the configuration's defaults.
    EXPECT_EQ(movement.GetWalkerConfig().m_runSpeed, 6.5f);
}

TEST_F(MovementLifecycle, JoiningTheDwellerTakesItsYawAndPositionAndStartsTheIdle)
{
    DravonGameEntity* dweller = SpawnDweller(Vector(3.0f, 0.5f, 4.0f, 1.0f));
    ASSERT_NE(dweller, nullptr);
    Movement* movement = MovementOf(*dweller);
    ASSERT_NE(movement, nullptr);
    MeshEntity* body = dweller->GetCollidableChild();
    ASSERT_NE(body, nullptr);

    // The constructor's 90 has been replaced by the entity's own yaw, the z part of its rotation.
    // It is set directly, not turned to, hence the inactive interpolator.
    EXPECT_FLOAT_EQ(Access::yawInterpolator(*movement).GetCurrentValue(), dweller->GetGlobalRotation().z);
    EXPECT_FALSE(Access::yawInterpolator(*movement).IsActive());
    EXPECT_FALSE(Access::speedInterpolator(*movement).IsActive());
    // Both remembered positions start at the spawn point. Had they stayed at a default, the first
    // movement would be measured from somewhere the dweller never stood. Height is left out of the
    // check.
    for (const Vector& kept : {Access::slopeReference(*movement), Access::lastStepPosition(*movement)})
    {
        EXPECT_FLOAT_EQ(kept.x, 3.0f);
        EXPECT_FLOAT_EQ(kept.z, 4.0f);
    }
    // An exact match works because the gameplay clock does not advance between the spawn and this
    // check.
    EXPECT_EQ(Access::gamepadModeChangeTime(*movement),
              static_cast<u64>(m_gameplayTimer.GetGameTime().Ticks()));
    // The Civilian has no "being" node.
    EXPECT_EQ(Access::beingNodeIndex(*movement), body->GetHierarchySubobjectIndex("being"));
    // The idle plays through the animation system, reported started.
    EXPECT_EQ(NewestRootAnimationId(*body), static_cast<i32>(Movement::kAnimIdle));
    EXPECT_FALSE(Access::animationEvents(*movement).IsWaitingForStart());
    EXPECT_FALSE(m_log.Contains("not found")) << m_log.All();
}

TEST_F(MovementLifecycle, TheInitialisationTakesTheWalkerMiscSettingsAndKeepsTheSentOnesWithoutThem)
{
    // The sample dweller's misc configuration names the sample's own sounds.
    Movement& dweller = SpawnDwellerMovement();
    EXPECT_STREQ(Access::walkSound(dweller).c_str(), "Walk");
    EXPECT_TRUE(Access::oneAtATime(dweller));

    // A walker without a misc component: the settings sent stay, also after
    // a first answer changed them (the request is made afresh).
    DravonWalkerConfig config;
    // The configuration is declared before the entity and is therefore destroyed after it, so it
    // stays valid for as long as the entity holds the component made from it.
    DravonGameEntity bare;
    auto* movement = static_cast<Movement*>(config.CreateComponent(0));
    bare.AddComponent(movement);
    // These three values are made to differ from the defaults first; otherwise the checks below
    // would pass even if the initialisation wrote nothing. The mask, for example, has to come back
    // from 12 to 0.
    Access::runSound(*movement) = NameString("Sprint");
    Access::oneAtATime(*movement) = false;
    Access::addIgnoreMask(*movement) = 12;
    bare.SendGameEvent(DRAVON_EVENT_ONAFTERINIT, nullptr, true);
    EXPECT_STREQ(Access::runSound(*movement).c_str(), "Run");
    EXPECT_STREQ(Access::walkSound(*movement).c_str(), "Walk");
    EXPECT_STREQ(Access::fallSound(*movement).c_str(), "Fall");
    EXPECT_TRUE(Access::oneAtATime(*movement));
    EXPECT_FALSE(Access::ignoreDoors(*movement));
    EXPECT_EQ(Access::addIgnoreMask(*movement), 0);
    // No walking graph in this scene: no node is occupied.
    EXPECT_EQ(Access::occupiedNode(*movement), -1);
}

// Occupancy is kept outside the component, by link and node number, so it can outlast the
// component that registered it. The two kinds differ on leaving: the link is released, the
// destination count stays.
TEST_F(MovementLifecycle, LeavingTheCharacterGivesBackTheLinkButNotTheDestinationCount)
{
    DravonWalkerConfig config;
    DravonGameEntity bare;
    auto* movement = static_cast<Movement*>(config.CreateComponent(0));
    bare.AddComponent(movement);
    Access::ReserveLink(*movement, 41);
    ASSERT_TRUE(DravonMovementOccupancy::IsLinkOccupied(41));
    // Moving the reservation frees the old link.
    Access::ReserveLink(*movement, 42);
    EXPECT_FALSE(DravonMovementOccupancy::IsLinkOccupied(41));
    EXPECT_TRUE(DravonMovementOccupancy::IsLinkOccupied(42));
    // The field and the shared count are set separately here, to put the component in the state of
    // one heading for node 7 without needing a graph or a route.
    Access::reservedDestinationNode(*movement) = 7;
    DravonMovementOccupancy::AddDestination(7);

    // Removing the components is what triggers the leaving. From here on the test asks the shared
    // occupancy and no longer touches the movement pointer.
    bare.RemoveAllComponents();
    EXPECT_FALSE(DravonMovementOccupancy::IsLinkOccupied(42));
    EXPECT_EQ(DravonMovementOccupancy::GetDestinationCount(7), 1);
}

TEST_F(MovementLifecycle, InWinterTheInitialisationHangsTwoBreathEffectsOnTheBodyAndTimesThePuff)
{
    // Spawned before the winter settings change, so its own initialisation leaves the breath off
    // and the later direct call is what turns it on.
    DravonGameEntity* dweller = SpawnDweller();
    ASSERT_NE(dweller, nullptr);
    Movement& movement = *MovementOf(*dweller);
    MeshEntity* body = dweller->GetCollidableChild();
    ASSERT_NE(body, nullptr);
    // Not winter when the dweller came: no breath.
    EXPECT_EQ(Access::breathTimer(movement), -1.0f);
    EXPECT_EQ(Access::breathEffects(movement)[0].Get(), nullptr);

    DravonWinterConfig& winter = GetDravonWinterConfig();
    // Puts the shared winter settings back from its destructor, because a failing ASSERT returns
    // from the test early and would skip a restore written at the end. The reference must stay the
    // first member: members are initialised in declaration order, and the others copy their values
    // through it.
    struct SavedWinter
    {
        DravonWinterConfig& config;
        bool debugWinter = config.m_debugWinter;
        float frequency = config.m_steamFrequency;
        float rand = config.m_steamRand;
        NameString steam = config.m_steamTemplate;
        NameString locomotion = config.m_steamTemplateLocomotion;
        ~SavedWinter()
        {
            config.m_debugWinter = debugWinter;
            config.m_steamFrequency = frequency;
            config.m_steamRand = rand;
            config.m_steamTemplate = steam;
            config.m_steamTemplateLocomotion = locomotion;
        }
    } saved{winter};
    winter.m_debugWinter = true;
    winter.m_steamFrequency = 4.0f;
    winter.m_steamRand = 1.5f;
    winter.m_steamTemplate = NameString("Shelter/Smoke");
    winter.m_steamTemplateLocomotion = NameString("Shelter/Smoke");
    {
        // The first draw from seed 0 is 0: the puff comes after 4 + 1.5 s.
        ScopedLCGSeed seed(0u);
        Access::OnAfterInit(movement, *dweller);
    }
    EXPECT_FLOAT_EQ(Access::breathTimer(movement), 5.5f);
    for (const SafePointer<Entity>& effect : Access::breathEffects(movement))
    {
        ASSERT_NE(effect.Get(), nullptr) << m_log.All();
        // The effects hang on the body mesh, not on the dweller entity.
        EXPECT_EQ(effect->GetParent(), body);
    }
    // Both slots were given the same template name, so this shows that each gets an instance of
    // its own.
    EXPECT_NE(Access::breathEffects(movement)[0].Get(), Access::breathEffects(movement)[1].Get());

    // A template that does not exist is logged and leaves that effect out.
    m_log.Clear();
    winter.m_steamTemplate = NameString("Shelter/NoSuchSteam");
    // Initialising again renews both slots. The first held a working effect until now, so finding
    // it null shows that a failed lookup does not keep the old one, and the second slot is still
    // filled.
    Access::OnAfterInit(movement, *dweller);
    EXPECT_TRUE(m_log.Contains("Unable to find template: Shelter/NoSuchSteam")) << m_log.All();
    EXPECT_EQ(Access::breathEffects(movement)[0].Get(), nullptr);
    EXPECT_NE(Access::breathEffects(movement)[1].Get(), nullptr);
}

// The dweller stands at x 3.2 with nodes at 1 and 3, which are 2.2 and 0.2 away, so the second one
// must win. Creating the nearer node last means that simply taking the first node would fail.
TEST_F(MovementLifecycle, TheInitialisationTakesTheClosestWalkingNodeAsTheOneStoodOn)
{
    DravonGameEntity* dweller = SpawnDweller(Vector(3.2f, 0.5f, 0.0f, 1.0f));
    ASSERT_NE(dweller, nullptr);
    Movement& movement = *MovementOf(*dweller);
    Dravon* world = m_scene->GetDravonObject();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(Access::occupiedNode(movement), -1) << "a scene without a walking graph";

    // One room's grid with two nodes on it. The template outlives the
    // room, which the entity manager destroys after the test.
    static DravonRoomEntityTemplate s_roomTemplate;
    // The box spans x from -5 to 5 and z from -2 to 2, so both nodes and the dweller lie within
    // the room.
    BoundingBox4 local;
    local.min = Vector(-5.0f, -1.0f, -2.0f, 1.0f);
    local.max = Vector(5.0f, 1.0f, 2.0f, 1.0f);
    s_roomTemplate.SetStaticBounds(local);
    auto* room = new DravonRoomEntity();
    room->InitFromTemplate(&s_roomTemplate, CompoundEntity::kCreationFlagNoParts);
    room->SetParent(Manager.GetRootEntity());
    room->SetLocalBoundingBox(local);
    DynarraySafe<SafePointer<DravonRoomEntity>> rooms;
    rooms.Add(SafePointer<DravonRoomEntity>(room));
    // The order matters: old graph data is cleared, the grid is built from the room, and then the
    // nodes are put on it.
    world->ResetGraphStorage();
    world->BuildGrid(rooms);
    world->FindOrCreateNode(1.0f, 0.5f, 0.0f);
    const i32 near = world->FindOrCreateNode(3.0f, 0.5f, 0.0f);
    ASSERT_GE(near, 0);
    // The spawn already initialised the dweller, but at that time there was no graph to search, so
    // the event is sent again.
    dweller->SendGameEvent(DRAVON_EVENT_ONAFTERINIT, nullptr, false);
    EXPECT_EQ(Access::occupiedNode(movement), near);
}

TEST_F(MovementLifecycle, ADwellerJoiningInTheGameGetsTheHudsStaminaBarUnlessItIsHidden)
{
    DravonUIScreenInGame* screen = new DravonUIScreenInGame();
    // Tells after the game state is gone whether the screen still exists, which the raw pointer
    // could not.
    SafePointer<DravonUIScreenInGame> watch(screen);
    {
        // The state must exist before a dweller spawns, because the bar is set up on joining and
        // needs the in-game screen. The enclosing block ends the state before the screen is dealt
        // with.
        MovementTestGameState game(screen);
        const bool savedHide = GetDravonMainParams().m_hideStaminaBar;
        for (const bool hide : {false, true})
        {
            SCOPED_TRACE(hide ? "hidden" : "shown");
            GetDravonMainParams().m_hideStaminaBar = hide;
            DravonGameEntity* dweller = SpawnDweller();
            ASSERT_NE(dweller, nullptr);
            Movement& movement = *MovementOf(*dweller);
            UIElement* bar = Access::staminaBar(movement).Get();
            EXPECT_EQ(bar != nullptr, !hide) << m_log.All();
            if (bar == nullptr)
                continue;
            EXPECT_EQ(bar->GetName(), NameString("StaminaBar"));
            UIElement* fill = Access::staminaBarElement(movement).Get();
            ASSERT_NE(fill, nullptr);
            EXPECT_EQ(fill->GetName(), NameString("BarElement"));
            EXPECT_TRUE(fill->IsDescendantOf(bar));
            // Stamina 1 of a maximum of 4 gives a fill of 1 / 4 = 0.25, which is the horizontal
            // scale expected below.
            Access::maxStamina(movement) = 4.0f;
            Access::stamina(movement) = 1.0f;
            EXPECT_EQ(Access::UpdateStaminaBar(movement), fill);
            // The new scale reaches the render state through queued tasks, so they have to run
            // before it is read.
            RenderTaskStream::FlushTasks(true);
            EXPECT_FLOAT_EQ(fill->RenderState().scale.x, 0.25f);
        }
        GetDravonMainParams().m_hideStaminaBar = savedHide;
        // A character that is no dweller has no bar.
        DravonWalkerConfig config;
        DravonGameEntity stranger;
        auto* movement = static_cast<Movement*>(config.CreateComponent(0));
        // Joins while the game state and its screen are still up, so the missing bar is not due to
        // a missing screen.
        stranger.AddComponent(movement);
        EXPECT_EQ(Access::staminaBar(*movement).Get(), nullptr);
    }
    // Releases the screen only if it outlived the game state, so it is not released twice. The
    // last flush then runs the render tasks still queued by the teardown.
    if (DravonUIScreenInGame* left = watch.Get())
        left->Release();
    RenderTaskStream::FlushTasks(true);
}
