#pragma once
#include "reflection/RTTIRegistration.h"
#include "scene/layers/EntityLayerGroup.h"
#include "scene/layers/LayerMask.h"

// A scene's layer tree and its active layer (where entities created in the
// editor go). The scene file stores the whole tree; loading it replaces the
// initial one. The masks read the process-wide id table, so they describe
// whichever layers hold the ids now. Main thread only.
class EntityLayerSystem : public RTTIReflected<EntityLayerSystem, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "EntityLayerSystem";
    static void RegisterRTTI(RTTIClassBuilder<EntityLayerSystem>& builder);

    static constexpr u8 kDefaultLayerId = 1;

    // Built in the initial state (Reset).
    EntityLayerSystem();
    ~EntityLayerSystem() override = default;
    EntityLayerSystem(const EntityLayerSystem&) = delete;
    EntityLayerSystem& operator=(const EntityLayerSystem&) = delete;

    // Empties the tree; the root becomes "LAYERS", expanded, holding one
    // persistent layer "Default" with a fresh GUID and id 1 (claimed from any
    // earlier holder); the active layer id becomes 1.
    void Reset();

    EntityLayerGroup& GetRoot() { return m_root; }
    const EntityLayerGroup& GetRoot() const { return m_root; }
    u8 GetActiveLayerId() const { return m_activeLayerId; }
    void SetActiveLayerId(u8 id) { m_activeLayerId = id; }

    // The first layer of that name in the root's search order gets "Visible in
    // game" = !hide. Returns it, or null when there is none.
    EntityLayer* HideLayerInGame(const char* name, bool hide);
    // Every layer of the first group of that name, and of the groups below
    // it, gets "Visible in game" = !hide. Nothing when there is no such group.
    void HideLayerGroupInGame(const char* name, bool hide);
    // Every named layer whose name contains `pattern` (case-sensitive) gets
    // "Visible in game" = !hide.
    void HideLayersInGameByPattern(const char* pattern, bool hide);

    // Bit 0 and every id without a layer are set in the visible masks and
    // clear in the frozen one; the other ids follow their layer's switch.
    static LayerMask GetVisibleLayersMask();
    static LayerMask GetVisibleInGameLayersMask();
    static LayerMask GetFrozenLayersMask();

private:
    EntityLayerGroup m_root;
    u8 m_activeLayerId = kDefaultLayerId;
};
