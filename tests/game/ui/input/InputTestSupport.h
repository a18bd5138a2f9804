#pragma once
#include "game/characters/DravonGoToOrder.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonFocusData.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/movement/DravonRoutePoint.h"
#include "game/shelter/DravonScene.h"
#include "game/ui/input/DravonInputServices.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// What the input tests share: scripted devices and game answers that
// record what the controllers drive, and dwellers of a running scene that
// record the orders they get.
namespace inputtest
{
struct ScriptedTap
{
    u32 id = 0;
    i32 code = 0;
    Vector position; // y down, as the devices give it
    float duration = 0.0f;
    float moved = 0.0f;
    bool active = true;
};

struct CameraCenter
{
    const Entity* entity;
    Vector offset;
    float blend;
    bool forced;
};

class ScriptedInputServices : public DravonInputServices
{
public:
    // Devices.
    u32 GetNewTap(i32& code) override
    {
        for (ScriptedTap& tap : taps)
        {
            if (!seen[tap.id])
            {
                seen[tap.id] = true;
                code = tap.code;
                return tap.id;
            }
        }
        return 0;
    }
    Vector GetTapPosition(u32 id, float& duration, float& moved) const override
    {
        for (const ScriptedTap& tap : taps)
        {
            if (tap.id == id)
            {
                duration = tap.duration;
                moved = tap.moved;
                return tap.position;
            }
        }
        return Vector();
    }
    bool IsTapStillActive(u32 id) const override
    {
        for (const ScriptedTap& tap : taps)
        {
            if (tap.id == id)
                return tap.active;
        }
        return false;
    }
    bool IsKeyPressedForTheFirstTime(u32 key) const override { return key == keyDown; }
    Vector GetCursorPosition() const override { return cursor; }
    bool IsCursorOnWindow() const override { return cursorOnWindow; }
    void ResetCursorPosition() override { cursor = Vector(0.5f, 0.5f, 0.0f, 1.0f); }
    float GetMouseWheel() const override { return wheel; }
    Vector GetRightStick() const override { return stick; }
    bool AreDeveloperCheatsOn() const override { return cheats; }
    // Clocks.
    double GetGameplaySeconds() const override { return gameplaySeconds; }
    float GetGameStep() const override { return step; }
    bool IsGameplayPaused() const override { return paused; }
    // Camera.
    void ZoomCamera(float delta) override { zooms.push_back(delta); }
    void PanCamera(const Vector& offset) override { pans.push_back(offset); }
    void StepCamera(i32 x, i32 z) override { edgeSteps.push_back({x, z}); }
    Vector GetCameraPosition() const override { return Vector(); }
    void CenterCameraOn(Entity* entity, const Vector& offset, float blend, bool forced) override
    {
        centers.push_back({entity, offset, blend, forced});
    }
    // The ground is the screen scaled by 10 (y up): (x, y) -> (10x, 0, 10y).
    bool ScreenToGround(const Vector& screen, Vector& out) const override
    {
        out = Vector(screen.x * 10.0f, 0.0f, screen.y * 10.0f, 1.0f);
        return true;
    }
    // Scene.
    bool HasWalkingGraph() const override { return walkingGraph; }
    bool HasNodeAt(const Vector&) const override { return nodes; }
    // The dweller within 0.5 of the ground point (x, z).
    DravonGameEntity* PickDweller(const Vector& point) const override
    {
        for (DravonGameEntity* dweller : pickable)
        {
            const Vector at = dweller->GetGlobalPosition();
            const float dx = at.x - point.x;
            const float dz = at.z - point.z;
            if (dx * dx + dz * dz < 0.25f)
                return dweller;
        }
        return nullptr;
    }
    void FindPath(const Vector& from, const Vector& to, Dynarray<DravonRoutePoint>& route) const override
    {
        DravonRoutePoint a;
        a.Position = from;
        DravonRoutePoint b;
        b.Position = to;
        route.Add(a);
        route.Add(b);
    }
    bool IsWorldBlockedByScreen() const override { return blocked; }
    Dynarray<DravonItemIconEntry>& CollectItemIcons() override
    {
        collected.Clear();
        for (const DravonItemIconEntry& icon : icons)
            collected.Add(icon);
        return collected;
    }
    bool ApplyItemIconStates(const Dynarray<DravonItemIconEntry>& entries) override
    {
        bool changed = false;
        for (i32 i = 0; i < entries.Size(); ++i)
        {
            changed = changed || iconStates[entries[i].icon] != entries[i].state;
            iconStates[entries[i].icon] = entries[i].state;
        }
        return changed;
    }
    // Day flow and game.
    bool IsScavenge() const override { return scavenge; }
    bool IsGamepadInputMode() const override { return gamepad; }
    bool CanTogglePause(u32) const override { return canPause; }
    bool CanOpenInGameMenu(u32) const override { return canOpenMenu; }
    bool CanToggleHud() const override { return canToggleHud; }
    void TogglePause() override { calls.push_back("TogglePause"); }
    void ToggleFastForward() override { calls.push_back("ToggleFastForward"); }
    void OpenPanel(const char* name) override { calls.push_back(std::string("OpenPanel ") + name); }
    void ShowHud(float) override { calls.push_back("ShowHud"); }
    void HideHud(float) override { calls.push_back("HideHud"); }
    bool HasHudTakenPointer() const override { return hudTook; }
    // ---- Gamepad ----
    bool IsPadButtonHeld(u32 code) const override { return padHeld.count(code) != 0; }
    bool IsPadButtonPressedForTheFirstTime(u32 code) const override
    {
        return padDown.count(code) != 0 && padConsumed.count(code) == 0;
    }
    bool IsPadButtonReleasedForTheFirstTime(u32 code) const override { return padUp.count(code) != 0; }
    bool IsPadButtonConsumed(u32 code) const override { return padConsumed.count(code) != 0; }
    Vector GetLeftStick() const override { return leftStick; }
    bool IsGamepadInputBlocked() const override { return gamepadBlocked; }
    void SetPadVibration(float left, float right) override { vibrations.push_back({left, right}); }
    float GetGameplayStep() const override { return gameplayStep; }
    float GetTimeMultiplier() const override { return timeMultiplier; }
    float GetDayProgress() const override { return dayProgress; }
    bool IsInGameScreenShown() const override { return inGameScreenShown; }
    bool ClickHudButton(const char* name) override
    {
        calls.push_back(std::string("Click ") + name);
        return true;
    }
    void PlayUISound(const char* name) override { calls.push_back(std::string("Sound ") + name); }
    // The listed entities in the groups within the radius on x and z.
    void GatherEntitiesNear(const Vector& centre, float radius, u32 groups, Dynarray<Entity*>& out) override
    {
        for (Entity* entity : nearEntities)
        {
            const Vector at = entity->GetGlobalPosition();
            const float dx = at.x - centre.x;
            const float dz = at.z - centre.z;
            if ((entity->GetGroup() & groups) != 0 && dx * dx + dz * dz <= radius * radius)
                out.Add(entity);
        }
    }
    // Rooms are spans of x: the first holding the point.
    i32 FindRoomIndexAt(const Vector& point) const override
    {
        for (size_t i = 0; i < roomSpans.size(); ++i)
        {
            if (point.x >= roomSpans[i].first && point.x <= roomSpans[i].second)
                return static_cast<i32>(i);
        }
        return -1;
    }
    // The inverse of the scripted ground: (x, _, z) -> (x / 10, 1 - z / 10).
    bool WorldToScreen(const Vector& world, Vector& out) const override
    {
        out = Vector(world.x / 10.0f, 1.0f - world.z / 10.0f, 0.0f, 1.0f);
        return true;
    }
    bool GetElementScreenPosition(const UIElement* element, Vector& out) const override
    {
        const auto found = elementPositions.find(element);
        if (found == elementPositions.end())
            return false;
        out = found->second;
        return true;
    }
    // ---- End of gamepad ----
    // ---- Item placement ----
    bool TakePadButtonPress(u32 code) override
    {
        if (padDown.count(code) == 0 || padConsumed.count(code) != 0)
            return false;
        padConsumed.insert(code);
        return true;
    }
    void MoveCameraTo(const Vector& position, float seconds) override
    {
        cameraMoves.push_back({position, seconds});
    }
    // ---- Scene indicators ----
    bool AreSceneIndicatorsHidden() const override { return indicatorsHidden; }
    bool indicatorsHidden = false;
    // ---- End of scene indicators ----

    // A tap at the ground point (x, z) of the scripted ground.
    ScriptedTap& AddTapAtGround(u32 id, i32 code, float x, float z)
    {
        ScriptedTap tap;
        tap.id = id;
        tap.code = code;
        tap.position = Vector(x / 10.0f, 1.0f - z / 10.0f, 0.0f, 0.0f);
        taps.push_back(tap);
        return taps.back();
    }
    ScriptedTap* FindTap(u32 id)
    {
        for (ScriptedTap& tap : taps)
        {
            if (tap.id == id)
                return &tap;
        }
        return nullptr;
    }

    std::vector<ScriptedTap> taps;
    std::map<u32, bool> seen;
    u32 keyDown = 0xFFFFFFFFu;
    Vector cursor{0.5f, 0.5f, 0.0f, 1.0f};
    bool cursorOnWindow = true;
    float wheel = 0.0f;
    Vector stick;
    bool cheats = false;
    double gameplaySeconds = 10.0;
    float step = 0.1f;
    bool paused = false;
    bool walkingGraph = true;
    bool nodes = true;
    std::vector<DravonGameEntity*> pickable;
    bool blocked = false;
    std::vector<DravonItemIconEntry> icons;
    Dynarray<DravonItemIconEntry> collected;
    std::map<UIElement*, u32> iconStates;
    bool scavenge = false;
    bool gamepad = false;
    bool canPause = true;
    bool canOpenMenu = true;
    bool canToggleHud = true;
    bool hudTook = false;
    // ---- Gamepad ----
    std::set<u32> padHeld;
    std::set<u32> padDown;
    std::set<u32> padUp;
    std::set<u32> padConsumed;
    Vector leftStick;
    bool gamepadBlocked = false;
    std::vector<std::pair<float, float>> vibrations;
    float gameplayStep = 0.1f;
    float timeMultiplier = 1.0f;
    float dayProgress = 0.5f;
    bool inGameScreenShown = true;
    std::vector<Entity*> nearEntities;
    std::vector<std::pair<float, float>> roomSpans;
    std::map<const UIElement*, Vector> elementPositions;
    // ---- End of gamepad ----
    // Item placement: the camera's moves.
    std::vector<std::pair<Vector, float>> cameraMoves;

    std::vector<float> zooms;
    std::vector<Vector> pans;
    std::vector<std::pair<i32, i32>> edgeSteps;
    std::vector<CameraCenter> centers;
    std::vector<std::string> calls;
};

// The orders a dweller received.
class OrderRecorder : public DravonComponent
{
public:
    explicit OrderRecorder(std::vector<DravonGoToOrder>& orders) : m_orders(orders)
    {
        SubscribeTo(DRAVON_EVENT_ORDERDWELLERTOGO);
    }
    void HandleGameEvent(DravonComponentHost&, i32, void* payload, void*) override
    {
        m_orders.push_back(*static_cast<const DravonGoToOrder*>(payload));
    }

private:
    std::vector<DravonGoToOrder>& m_orders;
};

// Two dwellers of a running scene, Ada at ground (2, 3) and Bram at (6, 3),
// the scripted services installed; the focus and the tuning values are put
// back afterwards.
class InputFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const DravonMainParams& params = GetDravonMainParams();
        m_savedDisableIcons = params.m_disableAllStateIcons;
        m_savedTraditionalPause = params.m_traditionalPause;
        SetDravonInputServices(&services);
        GetDravonGameDelegate().GetFocusData().ReleaseFocus();
        m_ada.SetName("Ada");
        m_bram.SetName("Bram");
        m_ada.SetGlobalPosition(Vector(2.0f, 0.0f, 3.0f, 1.0f));
        m_bram.SetGlobalPosition(Vector(6.0f, 0.0f, 3.0f, 1.0f));
        m_ada.AddComponent(new OrderRecorder(adaOrders));
        m_bram.AddComponent(new OrderRecorder(bramOrders));
        DravonScene& scene = DravonScene::StartNew();
        scene.AddDweller(&m_ada);
        scene.AddDweller(&m_bram);
        services.pickable = {&m_ada, &m_bram};
    }
    void TearDown() override
    {
        GetDravonGameDelegate().GetFocusData().ReleaseFocus();
        DravonScene::StartNew();
        SetDravonInputServices(nullptr);
        GetDravonMainParams().m_disableAllStateIcons = m_savedDisableIcons;
        GetDravonMainParams().m_traditionalPause = m_savedTraditionalPause;
    }
    static DravonGameEntity* Focused() { return GetDravonGameDelegate().GetFocusData().GetFocusedDweller(); }
    static void Focus(DravonGameEntity& dweller)
    {
        ASSERT_TRUE(GetDravonGameDelegate().GetFocusData().TryFocusDweller(&dweller, false));
    }

    ScriptedInputServices services;
    DravonGameEntity m_ada;
    DravonGameEntity m_bram;
    std::vector<DravonGoToOrder> adaOrders;
    std::vector<DravonGoToOrder> bramOrders;

private:
    bool m_savedDisableIcons = false;
    bool m_savedTraditionalPause = false;
};
} // namespace inputtest
