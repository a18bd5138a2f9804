#pragma once
#include "core/clock/GameTimer.h"
#include "core/random/RandomLCG.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/DravonGameStateBase.h"
#include "game/movement/DravonMovementOccupancy.h"
#include "game/movement/DravonNewMovementComponent.h"
#include "game/movement/MovementComponentTestAccess.h"
#include "game/shelter/DravonScene.h"
#include "rendercore/RenderTaskStream.h"
#include "scene/EntityManager.h"
#include "scene/MeshEntity.h"
#include "scene/animation/AnimationClocks.h"
#include "scene/animation/BaseAnimation.h"
#include "scene/animation/MeshHierarchyInstance.h"
#include "support/BuiltDataFixture.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

#include <memory>

// The movement component on a character of the project's sample data: the
// Shelter's dweller (the Civilian mesh as its body, animated by the real
// animation system, and its movement made by its walker configuration) in a
// running scene, with gameplay and system clocks of its own that only the
// test advances (Advance). The scene's animations and the movement read
// these clocks while the fixture runs; the previous clocks, the running
// scene and the program-wide link and destination tables are put back
// afterwards. The main parameters the movement reads of the sample data's
// main configuration (which the fixture does not load) are set as there,
// and put back too.
class MovementComponentFixture : public BuiltDataFixture
{
protected:
    using Access = DravonNewMovementComponentTestAccess;
    using Movement = DravonNewMovementComponent;

    void SetUp() override
    {
        // The clocks start at 1 s, so that "now" is never the zero time
        // that means "never".
        for (GameTimer* timer : {&m_gameplayTimer, &m_systemTimer})
            timer->ResetTime(Time::FromSeconds(1.0));
        AnimationClockSet clocks;
        clocks.game = &m_gameplayTimer;
        clocks.gameplay = &m_gameplayTimer;
        clocks.smoothGame = &m_gameplayTimer;
        clocks.smoothGameplay = &m_gameplayTimer;
        clocks.system = &m_systemTimer;
        m_clocks = std::make_unique<ScopedAnimationClocks>(clocks);
        DravonMovementOccupancy::Clear();
        // The sample dwellers have a "Tired" parameter: with the built-in
        // level of -1 none of them could walk.
        m_savedInstantSleepLevel = GetDravonMainParams().m_instantSleepLevelTired;
        GetDravonMainParams().m_instantSleepLevelTired = kSampleInstantSleepLevel;
        BuildAndMount(testsupport::DataSourceDir());
        m_scene = &DravonScene::StartNew();
        m_log.Clear();
    }

    void TearDown() override
    {
        RenderTaskStream::FlushTasks(true);
        BuiltDataFixture::TearDown();
        DravonScene::StartNew();
        DravonMovementOccupancy::Clear();
        m_clocks.reset();
        GetDravonMainParams().m_instantSleepLevelTired = m_savedInstantSleepLevel;
    }

    // A dweller of the sample data at `position`, initialised by the
    // running scene (components made, DRAVON_EVENT_ONAFTERINIT sent).
    DravonGameEntity* SpawnDweller(const Vector& position = Vector(0.0f, 0.0f, 0.0f, 1.0f),
                                   const char* templatePath = "Characters/DwellerEntity")
    {
        Matrix placement = Matrix::ONE;
        placement[3] = position;
        DravonGameEntity* dweller =
            DravonGameEntity::From(Manager.CreateEntityInGame(templatePath, nullptr, placement, 0));
        EXPECT_NE(dweller, nullptr) << m_log.All();
        if (dweller != nullptr)
            m_scene->AddEntity(dweller);
        return dweller;
    }

    static Movement* MovementOf(DravonGameEntity& entity)
    {
        for (DravonComponent* component : entity.GetComponents())
        {
            if (auto* movement = dynamic_cast<Movement*>(component))
                return movement;
        }
        return nullptr;
    }

    // The dweller and its movement, failing the test without them.
    Movement& SpawnDwellerMovement(const Vector& position = Vector(0.0f, 0.0f, 0.0f, 1.0f))
    {
        DravonGameEntity* dweller = SpawnDweller(position);
        Movement* movement = dweller != nullptr ? MovementOf(*dweller) : nullptr;
        EXPECT_NE(movement, nullptr);
        if (movement == nullptr)
        {
            // Keep the test on its feet: it fails on the expectation above.
            static DravonNewMovementComponent s_detached(nullptr);
            return s_detached;
        }
        return *movement;
    }

    // The newest animation on `mesh`'s "root" node that is not finishing
    // (the one the movement played last); null without one.
    static BaseAnimation* NewestRootAnimation(MeshEntity& mesh)
    {
        MeshHierarchyInstance* instance = mesh.GetHierarchyInstance();
        if (instance == nullptr)
            return nullptr;
        for (i32 i = instance->GetNodeAnimationCount(0) - 1; i >= 0; --i)
        {
            BaseAnimation* animation = instance->GetNodeAnimation(0, i);
            if (animation != nullptr && !animation->IsFinishing())
                return animation;
        }
        return nullptr;
    }
    // Its start request's Id; -1 without one.
    static i32 NewestRootAnimationId(MeshEntity& mesh)
    {
        BaseAnimation* animation = NewestRootAnimation(mesh);
        return animation != nullptr ? animation->GetParams().Id : -1;
    }

    // One frame of `seconds` on both clocks.
    void Advance(float seconds)
    {
        m_gameplayTimer.Tick(seconds);
        m_systemTimer.Tick(seconds);
    }

    // The sample main configuration's "Instant Sleep Level (Tired)".
    static constexpr i32 kSampleInstantSleepLevel = 3;

    GameTimer m_gameplayTimer;
    GameTimer m_systemTimer;
    std::unique_ptr<ScopedAnimationClocks> m_clocks;
    i32 m_savedInstantSleepLevel = -1;
    DravonScene* m_scene = nullptr;
    LogCapture m_log;
};

// The fixture with one spawned dweller: its entity, its movement and its
// body (the collidable child), failing the test's set-up without them.
class MovementDwellerFixture : public MovementComponentFixture
{
protected:
    void SetUp() override
    {
        MovementComponentFixture::SetUp();
        m_dweller = SpawnDweller();
        ASSERT_NE(m_dweller, nullptr);
        m_movement = MovementOf(*m_dweller);
        ASSERT_NE(m_movement, nullptr);
        m_body = m_dweller->GetCollidableChild();
        ASSERT_NE(m_body, nullptr);
    }

    DravonGameEntity* m_dweller = nullptr;
    Movement* m_movement = nullptr;
    MeshEntity* m_body = nullptr;
};

// A game state that hands the delegate what the movement asks of the
// running game: a plain input controller (which keeps the last vibration)
// and, when given one, an in-game screen. It is made current for its
// lifetime; the state before comes back afterwards.
class MovementTestGameState : public DravonGameStateBase
{
public:
    explicit MovementTestGameState(DravonUIScreenInGame* screen = nullptr)
        : DravonGameStateBase("MovementTestGame"), m_screen(screen),
          m_previous(GetDravonGameDelegate().GetCurrentState())
    {
        CreatePlainInputController();
        GetDravonGameDelegate().SetCurrentState(this);
    }
    ~MovementTestGameState() override
    {
        if (m_previous != nullptr)
            GetDravonGameDelegate().SetCurrentState(m_previous);
        else
            GetDravonGameDelegate().ClearCurrentStateForTesting();
    }
    void OnEnter() override {}
    void OnExit() override {}
    DravonUIScreenInGame* GetInGameScreen() const override { return m_screen; }

private:
    DravonUIScreenInGame* m_screen;
    DravonGameStateBase* m_previous;
};

// Draws of the shared LCG from a known seed for one scope; the generator's
// state is put back afterwards.
class ScopedLCGSeed
{
public:
    explicit ScopedLCGSeed(u32 seed) : m_next(ReadRandomLCGSeed()) { SeedRandomLCG(seed); }
    ~ScopedLCGSeed() { SeedRandomLCG(m_next); }
    ScopedLCGSeed(const ScopedLCGSeed&) = delete;
    ScopedLCGSeed& operator=(const ScopedLCGSeed&) = delete;

private:
    u32 m_next;
};
