// What the scene draws over itself after the scene is rendered: the debug
// overlays the main configuration switches on, and each game entity's own
// post-render drawing.
#include "game/shelter/DravonScene.h"

#include "core/math/Matrix.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/DravonGameStateBase.h"
#include "game/movement/Dravon.h"
#include "game/movement/DravonDebugBar.h"
#include "game/movement/DravonRoutePoint.h"
#include "game/shelter/DravonSoundEntry.h"
#include "renderer/VornexRenderer.h"

#include <cmath>

namespace
{
const Vector kOverlayPathColour(0.9f, 0.25f, 0.1f, 1.0f);
// A route point's mark; the other colour marks a point where an item
// action is performed (bit 0 of the point's Flags).
const Vector kOverlayPathPointColour(0.2f, 0.6f, 1.0f, 1.0f);
const Vector kOverlayPathActionPointColour(1.0f, 0.9f, 0.2f, 1.0f);
constexpr i32 kOverlayActionPointFlag = 0x1;
constexpr float kOverlayPathPointScale = 0.1f;
// The line of a path segment and its head, which ends on the next point.
constexpr float kOverlayPathLineHalfWidth = 0.02f;
constexpr float kOverlayPathHeadHalfWidth = 0.06f;
constexpr float kOverlayPathHeadLength = 0.15f;
const Vector kOverlaySoundColour(1.0f, 0.0f, 0.0f, 1.0f);
const Vector kOverlayFloorAreaColour(0.0f, 1.0f, 1.0f, 1.0f);
const Vector kOverlayClickableBoxColour(1.0f, 1.0f, 0.0f, 1.0f);

// A line from `from` to `to` with a wider head at `to`.
void OverlayDrawArrow(const Vector& from, const Vector& to, const Vector& colour)
{
    Vector along = to - from;
    along.w = 0.0f;
    const float length = along.Length3();
    if (!(length > 0.0f) || !std::isfinite(length))
        return;
    along = along * (1.0f / length);
    DrawDravonDebugBar(from, along, length, kOverlayPathLineHalfWidth, colour);
    const float head = length < kOverlayPathHeadLength ? length : kOverlayPathHeadLength;
    DrawDravonDebugBar(to - along * head, along, head, kOverlayPathHeadHalfWidth, colour);
}

Matrix OverlayPlacedAt(const Vector& position, float scale)
{
    Matrix placed;
    placed.LoadScale(scale);
    placed[3] = Vector(position.x, position.y, position.z, 1.0f);
    return placed;
}

bool OverlayInGameState()
{
    const DravonGameStateBase* state = GetDravonGameDelegate().GetCurrentState();
    return state != nullptr && state->IsGameState();
}
} // namespace

void DravonScene::DrawSceneOverlays()
{
    const DravonMainParams& params = GetDravonMainParams();
    VornexRenderer& renderer = GetVornexRenderer();
    // 1. The outdoor cells come with the world's own switch.
    if (m_world != nullptr)
        m_world->DrawDebug();
    // 2.
    DravonGameEntity* focused =
        DravonGameEntity::From(GetDravonGameDelegate().GetFocusData().GetFocusedDweller());
    if (params.m_drawPath && focused != nullptr)
        DrawWalkPath(focused);
    // 3. Gathered first: a drawing hook may change the lists.
    DynarraySafe<SafePointer<DravonGameEntity>> characters;
    characters.Assign(m_dwellers);
    for (const SafePointer<DravonGameEntity>& enemy : m_enemies)
        characters.Add(enemy);
    for (const SafePointer<DravonGameEntity>& slot : characters)
    {
        DravonGameEntity* character = slot.Get();
        if (character == nullptr)
            continue;
        if (params.m_drawAllPaths || (character != focused && character->IsDrawWalkPathOn()))
            DrawWalkPath(character);
    }
    // 4.
    if (params.m_drawSounds)
    {
        for (const DravonSoundEntry* sound : m_sounds)
            renderer.DrawDebugShape(OverlayPlacedAt(sound->Position, sound->Range), kOverlaySoundColour);
    }
    // 5.
    if (params.m_drawRooms)
    {
        for (const FloorArea& area : m_floorAreas)
            renderer.DrawDebugBox(area.Box, Matrix::ONE, kOverlayFloorAreaColour);
    }
    // 6. By index over the live list: a hook may destroy others.
    for (i32 i = 0; i < m_gameEntities.Size(); ++i)
    {
        if (DravonGameEntity* live = m_gameEntities[i].Get())
        {
            // The game entity's post-render hook (the room entity draws its
            // construction spot there).
            live->OnRoomHook();
            if (DravonGameEntity* still = m_gameEntities[i].Get())
                still->SendGameEvent(DRAVON_EVENT_POSTFSERENDER, nullptr, true);
        }
    }
    // 7.
    if (params.m_debugDrawDwellerClickableBBoxes)
    {
        for (const SafePointer<DravonGameEntity>& slot : m_dwellers)
        {
            if (const DravonGameEntity* dweller = slot.Get())
                renderer.DrawDebugBox(GetDwellerClickableBox(*dweller, false), Matrix::ONE,
                                      kOverlayClickableBoxColour);
        }
    }
}

void DravonScene::DrawWalkPath(DravonGameEntity* character) const
{
    if (character == nullptr || character->IsDead() || !OverlayInGameState())
        return;
    // The movement answers with the address of its route; nobody: null.
    const Dynarray<DravonRoutePoint>* route = nullptr;
    character->SendGameEvent(DRAVON_EVENT_GETMOVEMENTPATH, &route, true);
    if (route == nullptr)
        return;
    VornexRenderer& renderer = GetVornexRenderer();
    for (i32 i = 0; i < route->Size(); ++i)
    {
        const DravonRoutePoint& point = (*route)[i];
        if (i + 1 < route->Size())
            OverlayDrawArrow(point.Position, (*route)[i + 1].Position, kOverlayPathColour);
        const bool action = (point.Flags & kOverlayActionPointFlag) != 0;
        renderer.DrawDebugShape(OverlayPlacedAt(point.Position, kOverlayPathPointScale),
                                action ? kOverlayPathActionPointColour : kOverlayPathPointColour);
    }
}
