/*
 * Sets up a small running scene where a test can place dwellers and enemies, send a dweller game
 * events and inspect the target entries and crosshairs that follow. Events go in through
 * Dweller::Raise; results come back from two lists on the entity's blackboard, read by Close,
 * Ranged and EntryOf, and from a recorder component that writes aiming and speech down as strings.
 * SetUp replaces shared state such as tuning values, delegate input and the current game state,
 * and TearDown puts it back after the dwellers and enemies have gone. Pointer input takes two
 * steps, DrawCrosshairs for the hit areas and then Tap.
 */
#pragma once
#include "../flow/DelegateTestSupport.h"
#include "app/game/Game.h"
#include "game/bt/DravonEntityListVariable.h"
#include "game/characters/DravonDwellerControllerComponent.h"
#include "game/characters/DravonDwellerControllerConfig.h"
#include "game/characters/DravonDwellerOrderVariables.h"
#include "game/characters/DravonSensorQueries.h"
#include "game/characters/DravonSpeechRequest.h"
#include "game/characters/DravonTargetEntry.h"
#include "game/config/DravonMainParams.h"
#include "game/config/DravonNameStringConstants.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/DravonGameStateBase.h"
#include "game/items/DravonItemEntity.h"
#include "game/movement/DravonTargetingRequest.h"
#include "game/shelter/DravonScene.h"
#include "game/ui/DravonUIScreenInGame.h"
#include "rendercore/RenderTaskStream.h"
#include "scene/MeshEntity.h"
#include "scene/entities/EntityConstants.h"
#include "support/BuiltDataFixture.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"
#include "ui/UIElement.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// Dwellers and enemies over the sample's built data with a real in-game
// screen: the targeters come from its "UI/GameUI" "CROSSHAIR", and clicks
// are tested against hit areas drawn for the crosshairs on the render
// thread.
namespace targetstest
{
using DwellerCalls = std::vector<std::string>;

// What reaches a dweller from its controller besides the controller's own
// state: aiming (78, "aim:<target name or ->"), speech ("say:<key>").
class DwellerBody : public DravonComponent
{
public:
    explicit DwellerBody(DwellerCalls& calls) : m_calls(calls)
    {
        SubscribeTo(DRAVON_EVENT_BEGINTARGETING);
        SubscribeTo(DRAVON_EVENT_SPEAK);
    }
    void HandleGameEvent(DravonComponentHost&, i32 eventId, void* payload, void*) override
    {
        if (eventId == DRAVON_EVENT_BEGINTARGETING)
        {
            const auto* request = static_cast<const DravonTargetingRequest*>(payload);
            const Entity* target = request != nullptr ? request->Target : nullptr;
            m_calls.push_back("aim:" + std::string(target != nullptr ? target->GetName().c_str() : "-"));
        }
        else if (eventId == DRAVON_EVENT_SPEAK)
        {
            // The request itself must not be null here. With no texts the entry is "say:", so the
            // event still leaves a trace; with several, only the first is recorded.
            const auto* request = static_cast<const DravonSpeechRequest*>(payload);
            m_calls.push_back("say:" +
                              std::string(request->Texts.IsEmpty() ? "" : request->Texts[0].c_str()));
        }
    }

private:
    DwellerCalls& m_calls;
};

// An enemy's sensor as far as a close-combat order asks it: whether it
// truly sees the dweller.
class EnemySight : public DravonComponent
{
public:
    EnemySight() { SubscribeTo(DRAVON_EVENT_ISINRANGE); }
    void HandleGameEvent(DravonComponentHost&, i32, void* payload, void*) override
    {
        // The answer is written back into the sender's query. Both fields take the same value, so
        // an enemy that has the dweller in sight without truly seeing it can't be modelled with
        // this class.
        auto* query = static_cast<DravonInRangeQuery*>(payload);
        query->InSight = trulySeen;
        query->TrulySeen = trulySeen;
    }
    bool trulySeen = false;
};

// Owns one dweller entity and the record of its calls. The controller pointer is borrowed:
// MakeDweller sets it, and it must not be used once the entity is reset or its components are
// removed.
struct Dweller
{
    // Declared before the entity because members are destroyed in reverse order: the recorder on
    // the entity holds a reference to this vector, so the vector has to outlive it.
    DwellerCalls calls;
    std::unique_ptr<DravonItemEntity> entity;
    DravonDwellerControllerComponent* controller = nullptr;

    void Raise(i32 eventId, void* payload = nullptr) { entity->SendGameEvent(eventId, payload, true); }
    // The blackboard keys read the other way round from these accessors: entries with close set
    // are kept under the shoot key, the ranged ones under the hit key. The variable is
    // dereferenced at once, so it has to be on the blackboard when this is called.
    DravonTargetEntryList& Close()
    {
        return *GetEntityList(entity->GetAIBlackboard(), kBlackboardShootTargets);
    }
    DravonTargetEntryList& Ranged()
    {
        return *GetEntityList(entity->GetAIBlackboard(), kBlackboardHitTargets);
    }
    DravonTargetOrder& ForcedTarget() { return *GetForcedTargetVariable(entity->GetAIBlackboard()); }
    DravonTargetOrder& ForcedCloseCombat()
    {
        return *GetForcedCloseCombatTargetVariable(entity->GetAIBlackboard());
    }
    void Focus(bool focused)
    {
        // The event carries a pointer to this local, so it must be handled before Raise returns.
        bool value = focused;
        Raise(DRAVON_EVENT_FOCUS, &value);
    }
    // The entry of `target` in either list, or null.
    DravonTargetEntry* EntryOf(const DravonGameEntity* target)
    {
        // Ranged entries are searched first. The result points into the list itself, so look it up
        // again after an event that adds, moves or removes entries; a removal, for one, can put a
        // different entry in the same place.
        for (DravonTargetEntryList* list : {&Ranged(), &Close()})
        {
            for (DravonTargetEntry& entry : list->entries)
            {
                if (entry.target.Get() == target)
                    return &entry;
            }
        }
        return nullptr;
    }
};

// The in-game state as far as the targeters ask: its HUD screen.
class TargetsState : public DravonGameStateBase
{
public:
    TargetsState() : DravonGameStateBase("TargetsGame") {}
    DravonUIScreenInGame* GetInGameScreen() const override { return screen; }
    // Borrowed, and open to change during a test: null here means that there is no HUD to build
    // targeters on.
    DravonUIScreenInGame* screen = nullptr;
};

// A window rectangle (x, y from the top left, 0..1) of an element's hit area.
struct DrawnCrosshair
{
    u32 elementId;
    float left;
    float top;
    float right;
    float bottom;
};

// The fixture: a running scene, the name constants, a gameplay clock that
// moves only when a test ticks it, mouse input, the tuning values the
// targets read (put back afterwards), and the in-game screen.
class DwellerTargetsTest : public BuiltDataFixture
{
protected:
    void SetUp() override
    {
        BuildAndMount(testsupport::DataSourceDir());
        m_screen = new DravonUIScreenInGame();
        m_watchScreen = m_screen;
        m_state.screen = m_screen;
        m_scope = std::make_unique<delegatetest::ScopedCurrentState>(&m_state);
        DravonScene::StartNew();
        // One constant stands for the whole table. If it was empty, this fixture is the one that
        // fills the table, and TearDown empties it again; if not, the table is left filled.
        m_constantsWereEmpty = GetDravonNameStringConstants().SleepInBedTag.IsEmpty();
        GetDravonNameStringConstants().Fill();
        GetGame().GetGameplayTimer().ResetTime(Time());
        GetDravonGameDelegate().SetScavengeForTesting(false);
        GetDravonGameDelegate().GetFocusData().SetFocusedDweller(nullptr, false);
        m_input.inputMode = 1;
        GetDravonGameDelegate().SetInput(&m_input);
        DravonMainParams& params = GetDravonMainParams();
        // The old values must be read before the overwrites below, or TearDown would restore the
        // test's own numbers.
        m_skullMode = params.m_skullCombatModeEnabled;
        m_toggleWeapon = params.m_enableToggleWeaponButton;
        m_targeterHeight = params.m_targeterHeight;
        m_shadowRange = params.m_closeCombatAttackFromShadowRange;
        m_closeRange = params.m_dwellerCloseCombatRange;
        params.m_skullCombatModeEnabled = false;
        params.m_enableToggleWeaponButton = false;
        params.m_targeterHeight = 1.6f;
        params.m_closeCombatAttackFromShadowRange = 1.0f;
        params.m_dwellerCloseCombatRange = 2.0f;
    }
    void TearDown() override
    {
        // Only a test that called Tap has a pointer down. It is ended, drained and removed here
        // because the input manager belongs to the game and outlives the fixture.
        if (m_tapping)
        {
            InputManager& input = GetGame().GetInputManager();
            input.OnTapEnd(kTapCode, 0.0f, 0.0f);
            // Each call hands out one released tap and 0 means none is left, so the empty loop
            // drains them.
            while (input.GetNextReleasedTap() != 0)
            {
            }
            input.RemoveEndedTaps();
        }
        // Dwellers first: their targeters leave with their controllers.
        m_dwellers.clear();
        m_enemies.clear();
        DravonScene::DestroyRunning();
        m_scope.reset();
        // Asking the watching pointer avoids a second release when the screen has already gone.
        if (DravonUIScreenInGame* screen = m_watchScreen.Get())
            screen->Release();
        RenderTaskStream::FlushTasks(true);
        GetDravonGameDelegate().GetFocusData().SetFocusedDweller(nullptr, false);
        GetDravonGameDelegate().SetInput(nullptr);
        if (m_constantsWereEmpty)
            GetDravonNameStringConstants().Clear();
        DravonMainParams& params = GetDravonMainParams();
        params.m_skullCombatModeEnabled = m_skullMode;
        params.m_enableToggleWeaponButton = m_toggleWeapon;
        params.m_targeterHeight = m_targeterHeight;
        params.m_closeCombatAttackFromShadowRange = m_shadowRange;
        params.m_dwellerCloseCombatRange = m_closeRange;
        BuiltDataFixture::TearDown();
    }

    // The dweller stands at the origin, so an enemy's distance can be read straight from its
    // position. The reference stays valid when more dwellers are made, because the vector moves
    // only the owning pointers.
    Dweller& MakeDweller(std::initializer_list<const char*> tags = {})
    {
        m_dwellers.push_back(std::make_unique<Dweller>());
        Dweller& dweller = *m_dwellers.back();
        dweller.entity = std::make_unique<DravonItemEntity>();
        dweller.entity->SetName("Dweller");
        for (const char* tag : tags)
            dweller.entity->AddTag(NameString(tag));
        dweller.entity->SetGlobalPosition(Vector(0.0f, 0.0f, 0.0f, 1.0f));
        // The body that carries the animation tags.
        auto* body = new MeshEntity();
        body->SetEntityKind(ENTITY_MESH);
        body->SetParent(dweller.entity.get());
        dweller.entity->AddComponent(new DwellerBody(dweller.calls));
        dweller.controller = static_cast<DravonDwellerControllerComponent*>(m_config.CreateComponent(0));
        dweller.entity->AddComponent(dweller.controller);
        // Drops whatever the recorder heard while the controller was being attached, so a test
        // starts with an empty record.
        dweller.calls.clear();
        return dweller;
    }

    // An attackable enemy named `name` at `position` with `tags` besides
    // "Enemy".
    DravonItemEntity& MakeEnemy(const char* name, const Vector& position,
                                std::initializer_list<const char*> tags = {})
    {
        m_enemies.push_back(std::make_unique<DravonItemEntity>());
        DravonItemEntity& enemy = *m_enemies.back();
        enemy.SetName(name);
        enemy.AddTag(NameString("Enemy"));
        for (const char* tag : tags)
            enemy.AddTag(NameString(tag));
        // The tag alone is not enough to be listed as a target; the attackable group is asked for
        // too. Or-ing keeps the groups the entity already had.
        enemy.SetGroup(enemy.GetGroup() | DRAVON_GROUP_ATTACKABLE | DRAVON_GROUP_ENEMY);
        enemy.SetGlobalPosition(position);
        return enemy;
    }

    // No distance or view check happens here: the event is raised wherever the enemy stands, and
    // its position then counts towards which list it joins.
    static void Sight(Dweller& dweller, DravonGameEntity& enemy)
    {
        dweller.Raise(DRAVON_EVENT_TARGETINSIGHTRANGE, &enemy);
    }

    // The screen takes over hit areas drawn on the render thread for the
    // crosshairs given.
    void DrawCrosshairs(const std::vector<DrawnCrosshair>& crosshairs)
    {
        // Two pointers are written, so room for two is reserved; DrawAreas has to read them in the
        // same order.
        RenderTaskWriter writer =
            RenderTaskStream::BeginDeferredCall(&DrawAreas, 0, RenderTaskWriter::kPointerBytes * 2);
        writer.WritePointer(m_screen);
        writer.WritePointer(&crosshairs);
        // The task holds only the address of the caller's vector, so it has to run before this
        // method returns.
        RenderTaskStream::FlushTasks(true);
        m_screen->UpdatePointedElement(Vector(0.0f, 0.0f, 0.0f, 1.0f));
    }

    // A pointer tap at window position (x, y), 0..1 from the top left, that
    // lasts until the test ends; its id.
    u32 Tap(float x, float y)
    {
        GetGame().GetInputManager().OnTapBegin(kTapCode, x, y);
        m_tapping = true;
        return GetGame().GetNewTap();
    }

    DravonDwellerControllerConfig m_config;
    std::vector<std::unique_ptr<Dweller>> m_dwellers;
    std::vector<std::unique_ptr<DravonItemEntity>> m_enemies;
    delegatetest::ScriptedInput m_input;
    DravonUIScreenInGame* m_screen = nullptr;
    LogCapture m_log;
    TargetsState m_state;

private:
    static constexpr i32 kTapCode = 1;

    static void DrawAreas(u32, RenderTaskReader& reader)
    {
        UIScreen* screen = reader.ReadPointer<UIScreen>();
        const auto* crosshairs = reader.ReadPointer<const std::vector<DrawnCrosshair>>();
        // Device units, y up, corners top-left first.
        auto device = [](float x, float y) { return Vector(x * 2.0f - 1.0f, 1.0f - y * 2.0f, 0.5f, 1.0f); };
        screen->_BeginHitAreaGathering();
        for (const DrawnCrosshair& c : *crosshairs)
        {
            // Window units run from 0 to 1 with y down, device units from -1 to 1 with y up. An
            // area from (0.25, 0) to (0.5, 0.5) thus gets the opposite corners (-0.5, 1) and (0,
            // 0).
            const Vector corners[4] = {device(c.left, c.top), device(c.right, c.top),
                                       device(c.right, c.bottom), device(c.left, c.bottom)};
            screen->_AddHitArea(corners, static_cast<i32>(c.elementId), 0);
        }
        screen->_EndHitAreaGathering();
    }

    SafePointer<DravonUIScreenInGame> m_watchScreen;
    std::unique_ptr<delegatetest::ScopedCurrentState> m_scope;
    bool m_constantsWereEmpty = true;
    bool m_tapping = false;
    bool m_skullMode = false;
    bool m_toggleWeapon = false;
    float m_targeterHeight = 0.0f;
    float m_shadowRange = 0.0f;
    float m_closeRange = 0.0f;
};
} // namespace targetstest
