/*
 * Answers the input code's questions about the running game by passing them on to the engine: the
 * game and its input manager, the game delegate, the game camera and the running scene. One class
 * implements the service interface and looks up the scene, screen or flow state again on each
 * call, so a missing one yields null, false, zero, -1 or no action. Callers get the services from
 * GetDravonInputServices, which prefers an override over the single engine instance. Item icons
 * need an order of calls: CollectItemIcons fills the list, the caller writes a state into each
 * entry, and ApplyItemIconStates hands those states to the in-game screen.
 */
#include "game/ui/input/DravonInputServices.h"

#include "app/game/Game.h"
#include "audio/SoundEntriesContainer.h"
#include "core/log/GameConsole.h"
#include "game/entities/DravonRoomEntity.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/flow/DravonFlowState.h"
#include "game/flow/DravonGameCamera.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/DravonGameFlowController.h"
#include "game/flow/DravonGameStateBase.h"
#include "game/items/DravonItemEntity.h"
#include "game/movement/Dravon.h"
#include "game/movement/DravonPathSearch.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/ui/DravonUIScreenInGame.h"
#include "input/InputManager.h"
#include "reflection/TemplateTypeTable.h"
#include "renderer/video/VideoEngine.h"
#include "resources/templates/EntityTemplate.h"
#include "scene/EntityManager.h"
#include "scene/entities/Entity.h"
#include "scene/spatial/NearEntitiesGatherer.h"
#include "ui/UIScreen.h"
#include "ui/UIScreenStack.h"

namespace
{
// Borrowed, not owned: whoever sets it keeps the object alive until another pointer or null takes
// its place. Null selects the engine's own services.
DravonInputServices* g_inputServicesOverride = nullptr;

// The flow state of the current game state's day flow; null outside a run.
const DravonFlowState* EngineInputFlowState()
{
    const DravonGameStateBase* state = GetDravonGameDelegate().GetCurrentState();
    const DravonGameFlowController* flow = state != nullptr ? state->GetFlowController() : nullptr;
    return flow != nullptr ? flow->GetCurrentState() : nullptr;
}

// A full-screen video covers the scene: the key that skips it (Escape)
// must not also pause the run or open its menu.
bool EngineInputIsVideoCovering()
{
    const VideoEngine& video = GetVideoEngine();
    return video.IsPlaying() && video.IsFullScreen();
}

// Goes by the type of the entity's template, not by its C++ class; an entity without a template is
// no item.
bool EngineInputIsItemEntity(const Entity& entity)
{
    const EntityTemplate* entityTemplate = entity.GetTemplate();
    return entityTemplate != nullptr &&
           IsTemplateTypeDerivedFrom(GetTemplateTypeTable(), entityTemplate->GetTypeId(),
                                     DRAVON_TEMPLATE_ITEMENTITY);
}

class EngineInputServices final : public DravonInputServices
{
public:
    u32 GetNewTap(i32& code) override
    {
        // Cleared first, so that a code left in the caller's variable from an earlier tap cannot
        // pass for a new one.
        code = 0;
        return GetGame().GetInputManager().GetNewTap(&code);
    }
    Vector GetTapPosition(u32 id, float& duration, float& moved) const override
    {
        i32 code = 0;
        float distance = 0.0f;
        const Vector position =
            GetGame().GetInputManager().GetTap(id, &code, nullptr, &distance, &duration, nullptr);
        // Mouse-emulated taps stand still inside their dead zone; a finger
        // counts as moved once it has gone past the tap move threshold.
        const bool mouse = code >= static_cast<i32>(kMouseButtonMin);
        // Past the threshold the whole distance is reported, not the part beyond it: with a
        // threshold of 10, a finger at 10 gives 0 and one at 12 gives 12. The || binds tighter
        // than the ?:, so a mouse tap always reports its distance as it is.
        moved = mouse || distance > GetTapMoveThreshold() ? distance : 0.0f;
        return position;
    }
    bool IsTapStillActive(u32 id) const override { return GetGame().GetInputManager().IsTapActive(id); }
    bool IsKeyPressedForTheFirstTime(u32 key) const override
    {
        return GetGame().IsKeyPressedForTheFirstTime(key);
    }
    Vector GetCursorPosition() const override { return GetGame().GetCursorPosition(); }
    bool IsCursorOnWindow() const override { return GetGame().IsCursorOnGameWindow(); }
    // The coordinates are fractions of the window, so this is its middle at any resolution.
    void ResetCursorPosition() override { GetGame().GetInputManager().SetCursorPosition(0.5f, 0.5f); }
    float GetMouseWheel() const override { return GetGame().GetMouseWheel(); }
    Vector GetRightStick() const override
    {
        // One vector carries both sticks: x and y hold the left one, z and w the right one. The
        // right pair moves to x and y here, so callers read either stick the same way.
        const Vector sticks = GetGame().GetXControllerAnalogInput(kControllerIndexAny);
        return Vector(sticks.z, sticks.w, 0.0f, 0.0f);
    }
    bool AreDeveloperCheatsOn() const override
    {
        return GameConsole::GetConsoleMode() == ConsoleMode::DevConsole &&
               GetDravonGameDelegate().IsCheater();
    }

    // Reads the gameplay timer, whose step is GetGameplayStep. GetGameStep belongs to the other
    // timer, so steps summed from it must not be compared with these seconds.
    double GetGameplaySeconds() const override
    {
        return static_cast<double>(Time::ToSeconds(GetGame().GetGameplayTimer().GetGameTime()));
    }
    float GetGameStep() const override { return GetGame().GetGameTimer().GetElapsedGameTime(); }
    bool IsGameplayPaused() const override { return GetGame().IsGameplayPaused(); }

    void ZoomCamera(float delta) override { GetDravonGameCamera().ZoomBy(delta); }
    void PanCamera(const Vector& offset) override { GetDravonGameCamera().Drag(offset); }
    // Only the signs count, and the two axes are independent: (5, -1) pans right once and down
    // once, and (0, 0) does nothing.
    void StepCamera(i32 x, i32 z) override
    {
        DravonGameCamera& camera = GetDravonGameCamera();
        if (z > 0)
            camera.PanUp();
        else if (z < 0)
            camera.PanDown();
        if (x < 0)
            camera.PanLeft();
        else if (x > 0)
            camera.PanRight();
    }
    Vector GetCameraPosition() const override { return GetDravonGameCamera().GetPosition(); }
    void CenterCameraOn(Entity* entity, const Vector& offset, float blendSeconds, bool forced) override
    {
        GetDravonGameCamera().FollowEntity(entity, offset, blendSeconds, forced);
    }
    bool ScreenToGround(const Vector& screen, Vector& out) const override
    {
        // Without a camera controller `out` is left untouched, so callers must test the result
        // before they use the point.
        if (GetGame().GetCameraController() == nullptr)
            return false;
        out = DravonGameCamera::ScreenToWorld(screen, 0.0f);
        return true;
    }

    bool HasWalkingGraph() const override
    {
        const DravonScene* scene = GetRunningDravonScene();
        return scene != nullptr && scene->GetDravonObject() != nullptr;
    }
    bool HasNodeAt(const Vector& point) const override
    {
        const DravonScene* scene = GetRunningDravonScene();
        const Dravon* world = scene != nullptr ? scene->GetDravonObject() : nullptr;
        // A found node has an index of 0 or more, so the test is >= 0: comparing with > 0 would
        // lose node 0.
        return world != nullptr &&
               DravonPathSearch::FindNodesForPoint(*world, point, true, false, true).Source >= 0;
    }
    DravonGameEntity* PickDweller(const Vector& point) const override
    {
        const DravonScene* scene = GetRunningDravonScene();
        return scene != nullptr ? scene->FindDwellerUnderRay(point) : nullptr;
    }
    // Without a walking graph `route` is not touched, not even cleared. A caller that reuses its
    // array must empty it first or ask HasWalkingGraph, or it may take an old route for a new one.
    void FindPath(const Vector& from, const Vector& to, Dynarray<DravonRoutePoint>& route) const override
    {
        const DravonScene* scene = GetRunningDravonScene();
        const Dravon* world = scene != nullptr ? scene->GetDravonObject() : nullptr;
        if (world != nullptr)
            DravonPathSearch::FindPath(*world, from, to, route, 0, -1.0f, false, false, nullptr, -1, nullptr,
                                       false);
    }
    bool IsWorldBlockedByScreen() const override
    {
        return GetGame().GetUIScreenStack().IsBlockingScreenVisible();
    }
    // Walks the entity tree from the root with an explicit stack instead of recursion. The
    // returned reference is to a member that the next call clears and refills, so neither it nor
    // pointers to its entries may be kept across calls.
    Dynarray<DravonItemIconEntry>& CollectItemIcons() override
    {
        Dynarray<DravonItemIconEntry>& out = m_icons;
        // Cleared before the tests below, so a missing screen or root gives an empty list and not
        // the icons of the previous walk.
        out.Clear();
        const DravonUIScreenInGame* screen = GetDravonGameDelegate().GetInGameScreen();
        Entity* root = GetEntityManager().GetRootEntity();
        if (screen == nullptr || root == nullptr)
            return out;
        m_pending.Clear();
        m_pending.Add(root);
        while (m_pending.Size() > 0)
        {
            Entity* entity = m_pending[m_pending.Size() - 1];
            m_pending.RemoveAt(m_pending.Size() - 1);
            // Pushed from last to first because the stack gives back its newest element: with
            // children A and B, B goes in before A, so A and all below it are visited before B.
            for (i32 i = entity->GetChildCount() - 1; i >= 0; --i)
            {
                if (Entity* child = entity->GetChild(i))
                    m_pending.Add(child);
            }
            // Tested only after the children were pushed, so an item below an entity that is no
            // item is still found.
            if (!EngineInputIsItemEntity(*entity))
                continue;
            const DravonItemEntity* item = DravonItemEntity::From(entity);
            UIElement* icon = item != nullptr ? item->GetIconMarker() : nullptr;
            if (icon == nullptr)
                continue;
            // The entry's state is left for the caller to choose; position and alwaysActive are
            // what that choice needs.
            DravonItemIconEntry entry;
            entry.icon = icon;
            Vector offset;
            screen->GetEntityTrackingOffset(icon, offset);
            // The position to measure from is the item's own plus the offset the screen tracks for
            // its icon; the 0 in w leaves the item's w as it is.
            entry.position = item->GetGlobalPosition() + Vector(offset.x, offset.y, offset.z, 0.0f);
            // Worked out afresh on each walk, so an item stops being exempt from the distance rule
            // at the first walk after its last action ends, unless it carries the tag.
            entry.alwaysActive = item->GetRunningActionCount() > 0 || item->HasTag("ForceActiveContextMenu");
            out.Add(entry);
        }
        return out;
    }
    bool ApplyItemIconStates(const Dynarray<DravonItemIconEntry>& icons) override
    {
        DravonUIScreenInGame* screen = GetDravonGameDelegate().GetInGameScreen();
        // With no screen nothing can have changed, so the caller sends no change notice.
        if (screen == nullptr)
            return false;
        bool changed = false;
        // The call must stay on the left of ||. With `changed` first, the short circuit would skip
        // every icon after the first one that changed.
        for (i32 i = 0; i < icons.Size(); ++i)
            changed = screen->SetActionButtonState(icons[i].icon, icons[i].state) || changed;
        return changed;
    }

    bool IsScavenge() const override { return GetDravonGameDelegate().IsScavenge(); }
    bool IsGamepadInputMode() const override
    {
        // Both pad modes count, so the icons follow the distance rule with either.
        const u32 mode = GetDravonGameDelegate().GetInputMode();
        return mode == static_cast<u32>(kInputModeGamepad) || mode == static_cast<u32>(kInputModeDIPad);
    }
    // The flow state decides last and is given the key, so it can allow one key and refuse
    // another. With no flow state the answer is no.
    bool CanTogglePause(u32 key) const override
    {
        const DravonFlowState* state = EngineInputFlowState();
        return state != nullptr && !EngineInputIsVideoCovering() && state->CanTogglePause(key);
    }
    bool CanOpenInGameMenu(u32 key) const override
    {
        const DravonFlowState* state = EngineInputFlowState();
        return state != nullptr && !EngineInputIsVideoCovering() && state->CanOpenInGameMenu(key);
    }
    bool CanToggleHud() const override
    {
        const DravonGameDelegate& delegate = GetDravonGameDelegate();
        return !delegate.IsDuringInteractivePrologue() && !delegate.IsInCutsceneMode() &&
               !GetDravonGlobalState().IsGameClockPaused();
    }
    void TogglePause() override { GetDravonGameDelegate().TogglePause(); }
    void ToggleFastForward() override { GetDravonGameDelegate().ToggleFastForward(); }
    void OpenPanel(const char* panelName) override
    {
        GetDravonGameDelegate().OpenUIPanel(panelName, nullptr, true);
    }

    void ShowHud(float seconds) override
    {
        // Without an in-game screen the request is dropped, not remembered for a screen made
        // later. HideHud does the same.
        if (DravonUIScreenInGame* screen = GetDravonGameDelegate().GetInGameScreen())
            screen->ShowHud(seconds);
    }
    void HideHud(float seconds) override
    {
        if (DravonUIScreenInGame* screen = GetDravonGameDelegate().GetInGameScreen())
            screen->HideHud(seconds);
    }
    bool HasHudTakenPointer() const override
    {
        const DravonUIScreenInGame* screen = GetDravonGameDelegate().GetInGameScreen();
        return screen != nullptr && screen->GetPointerPressTaken() != 0;
    }

    // ---- Gamepad ----
    bool IsPadButtonHeld(u32 code) const override
    {
        return GetGame().IsXControllerKeyPressed(code, kControllerIndexAny);
    }
    bool IsPadButtonPressedForTheFirstTime(u32 code) const override
    {
        return GetGame().IsXControllerKeyPressedForTheFirstTime(code, kControllerIndexAny);
    }
    bool IsPadButtonReleasedForTheFirstTime(u32 code) const override
    {
        return GetGame().IsXControllerKeyReleasedForTheFirstTime(code, kControllerIndexAny);
    }
    bool IsPadButtonConsumed(u32 code) const override
    {
        // Reports the mark that TakePadButtonPress sets. A reader that skips this check can act on
        // a press that another one has already taken.
        return GetGame().GetInputManager().IsXControllerKeyConsumed(code, kControllerIndexAny);
    }
    Vector GetLeftStick() const override
    {
        const Vector sticks = GetGame().GetXControllerAnalogInput(kControllerIndexAny);
        return Vector(sticks.x, sticks.y, 0.0f, 0.0f);
    }
    bool IsGamepadInputBlocked() const override { return GetGame().IsGamepadInputBlocked(); }
    void SetPadVibration(float left, float right) override
    {
        GetGame().SetGamepadVibration(left, right, kControllerIndexAny);
    }
    float GetGameplayStep() const override { return GetGame().GetGameplayTimer().GetElapsedGameTime(); }
    float GetTimeMultiplier() const override { return GetGame().GetTimeMultiplier(); }
    float GetDayProgress() const override
    {
        const DravonScene* scene = GetRunningDravonScene();
        // A missing scene gives 0, which callers cannot tell from a scene whose progress is 0.
        return scene != nullptr ? scene->GetDayProgress() : 0.0f;
    }
    bool IsInGameScreenShown() const override
    {
        const DravonUIScreenInGame* screen = GetDravonGameDelegate().GetInGameScreen();
        return screen != nullptr && screen->IsVisible();
    }
    bool ClickHudButton(const char* name) override
    {
        DravonUIScreenInGame* screen = GetDravonGameDelegate().GetInGameScreen();
        UIElement* element = screen != nullptr ? screen->FindHUDElement(name) : nullptr;
        // A missing screen has already made `element` null, so this one test also guards the use
        // of `screen` below. A name that matches an element other than a button is refused too.
        if (element == nullptr || !element->IsUIButton())
            return false;
        screen->SimulateClick(element);
        return true;
    }
    void PlayUISound(const char* entryName) override
    {
        SoundEntriesContainer::PlaySoundEntry(entryName, nullptr, 0, 0.0f, 1.0f, nullptr, 0);
    }
    // Adds to `out` without clearing it, so several calls can collect into one array; an entity
    // near two centres may then appear twice.
    void GatherEntitiesNear(const Vector& centre, float radius, u32 groups, Dynarray<Entity*>& out) override
    {
        NearEntitiesGatherer gatherer(GetEntityManager().GetEntityGrid());
        gatherer.Init(groups, centre, radius);
        for (i32 i = 0; i < gatherer.GetEntitiesNumber(); ++i)
        {
            if (Entity* entity = gatherer.GetEntity(i))
                out.Add(entity);
        }
    }
    i32 FindRoomIndexAt(const Vector& point) const override
    {
        const DravonScene* scene = GetRunningDravonScene();
        if (scene == nullptr)
            return -1;
        const DynarraySafe<SafePointer<DravonRoomEntity>>& rooms = scene->GetRooms();
        for (i32 i = 0; i < rooms.Size(); ++i)
        {
            const DravonRoomEntity* room = rooms[i].Get();
            // The test is in three dimensions, so the point's height counts. Where boxes overlap,
            // the first room in the scene's list wins; a null entry is skipped but keeps its
            // place, so the result stays a valid index into GetRooms.
            if (room != nullptr && DravonRoomWorldBox(*room).Inside3D(point))
                return i;
        }
        return -1;
    }
    bool WorldToScreen(const Vector& world, Vector& out) const override
    {
        // As in ScreenToGround, `out` is not written when this fails.
        if (GetGame().GetCameraController() == nullptr)
            return false;
        GetGame().WorldPositionToScreenPoint(world, out);
        return true;
    }
    bool GetElementScreenPosition(const UIElement* element, Vector& out) const override
    {
        UIElement* top = element != nullptr ? const_cast<UIElement*>(element)->GetTopParent() : nullptr;
        // The cast to UIScreen below relies on this test: an element whose topmost parent is not a
        // screen has no screen position to give.
        if (top == nullptr || !top->IsUIScreen())
            return false;
        return static_cast<const UIScreen*>(top)->GetElementCenter(static_cast<i32>(element->GetId()), out);
    }
    // ---- End of gamepad ----
    // ---- Item placement ----
    bool TakePadButtonPress(u32 code) override
    {
        Game& game = GetGame();
        // Only the tick of the first press can be taken, so a held button does not fire again.
        // Code 0 is refused before the pad is asked.
        if (code == 0 || !game.IsXControllerKeyPressedForTheFirstTime(code, kControllerIndexAny))
            return false;
        // Marks the press as used up, so that others who ask IsPadButtonConsumed leave it alone.
        game.GetInputManager().ConsumeXControllerKey(code, kControllerIndexAny);
        return true;
    }
    void MoveCameraTo(const Vector& position, float seconds) override
    {
        GetDravonGameCamera().MoveTo(position, seconds, 1);
    }
    // ---- End of item placement ----
    // ---- Scene indicators ----
    bool AreSceneIndicatorsHidden() const override
    {
        const DravonScene* scene = GetRunningDravonScene();
        return scene != nullptr && scene->AreIndicatorsHidden();
    }
    // ---- End of scene indicators ----

private:
    // The work stack of CollectItemIcons: a finished walk leaves it empty, and it means nothing
    // between calls.
    Dynarray<Entity*> m_pending;
    // Backs the reference CollectItemIcons returns. Its icon pointers are plain ones from the
    // latest walk, so they should be used before the UI can change.
    Dynarray<DravonItemIconEntry> m_icons;
};
} // namespace

DravonInputServices& GetEngineInputServices()
{
    // Built at the first call, which keeps it independent of the order in which globals are
    // initialised. Being the only instance, it shares its icon list among all callers.
    static EngineInputServices s_services;
    return s_services;
}

DravonInputServices& GetDravonInputServices()
{
    // The override is read on each call, so a change shows at the next call; a reference fetched
    // earlier still names the former object.
    return g_inputServicesOverride != nullptr ? *g_inputServicesOverride : GetEngineInputServices();
}

void SetDravonInputServices(DravonInputServices* services)
{
    g_inputServicesOverride = services;
}
