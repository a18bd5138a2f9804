#pragma once
#include "game/items/DravonItemEntityTemplate.h"

// The template of enemy entities (kind 773, below the item entity kind
// 771): hostile characters that patrol flag graphs and show as ghosts
// while the dwellers do not see them. On top of the item template it gives
// the distance within which a dweller makes the ghost appear. Main thread,
// except loading.
class DravonEnemyEntityTemplate : public RTTIReflected<DravonEnemyEntityTemplate, DravonItemEntityTemplate>
{
public:
    static constexpr const char* kRTTIClassName = "DravonEnemyEntityTemplate";
    static void RegisterRTTI(RTTIClassBuilder<DravonEnemyEntityTemplate>& builder);

    // Of the enemy kind (773), as the template manager makes them.
    DravonEnemyEntityTemplate();
    ~DravonEnemyEntityTemplate() override = default;

    // The enemy template behind `entityTemplate`; null when it is none.
    static DravonEnemyEntityTemplate* Of(EntityTemplate* entityTemplate);
    static const DravonEnemyEntityTemplate* Of(const EntityTemplate* entityTemplate);

    const char* GetTemplateClassName() const override { return kRTTIClassName; }
    // A new DravonEnemyEntity, without parts.
    Entity* CreateEntity() override;
    const char* GetEntityClassName() const override { return "DravonEnemyEntity"; }

    // Metres; negative: the main configuration's "GhostVisualizationRange".
    float m_ghostVisualizationRange = -1.0f;
};
