#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "game/entities/EnemyPatrolPath.h"
#include "game/items/DravonItemEntity.h"

class DravonEnemyEntityTemplate;
class ParticleEntity;

// The item entity of hostile characters. On top of an item entity it has:
//
// - patrol paths: named routes over graphs of flag entities placed in the
//   scene. Once the scene has been set up (OnAfterSceneInit) the names are
//   resolved into entities and the starting path is chosen, either the
//   fixed default or one drawn with the runtime Rand() among the paths
//   whose graph no other enemy has taken (DRAVON_GROUP_TAKEN on the graph);
//   the choice goes to the blackboard text "CurrentPatrolPath", which the
//   patrol tasks read and look up with FindPatrolPath;
// - a ghost display over the direct children "~Ghost" (a particle effect)
//   and "~Base" (the body): while the main configuration's
//   "DrawFieldOfVision" is on, an enemy that no dweller has seen for a while
//   is hidden, or shown as its ghost while a dweller is near;
// - an enemy tagged "SleepInBed" starts in the first free bed of the scene.
//
// Construction joins DRAVON_GROUP_ENEMY, adds the tag "Enemy" and uses
// spawn points. The definitions are grouped by concern:
// DravonEnemyEntity.cpp (data, reflection, set-up, bed),
// DravonEnemyEntityPatrol.cpp and DravonEnemyEntityGhost.cpp.
// Main thread only.
class DravonEnemyEntity : public RTTIReflected<DravonEnemyEntity, DravonItemEntity>
{
public:
    static constexpr const char* kRTTIClassName = "DravonEnemyEntity";
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonEnemyEntity>& builder);

    // The values of the ghost state.
    enum GhostState : i32
    {
        kGhostShown = 0,
        kGhostVisible = 1,
        kGhostHidden = 2,
    };

    DravonEnemyEntity();
    ~DravonEnemyEntity() override = default;
    DravonEnemyEntity(const DravonEnemyEntity&) = delete;
    DravonEnemyEntity& operator=(const DravonEnemyEntity&) = delete;

    // The enemy entity behind `entity`; null when it is none.
    static DravonEnemyEntity* From(Entity* entity);
    static const DravonEnemyEntity* From(const Entity* entity);
    // The template as an enemy template; null when it is none.
    DravonEnemyEntityTemplate* GetEnemyTemplate() const;

    // ---- Lifecycle (DravonEnemyEntity.cpp) ----

    // The item entity's set-up; the running scene lists the enemy; the
    // child "~Ghost" is kept when it is a particle entity (raised to the
    // late render pass, 0x80, with its descendants, and not spawning) and
    // deleted otherwise; "~Base" becomes the body; the ghost display starts
    // hidden with "DrawFieldOfVision", shown without; an enemy tagged
    // "SleepInBed" moves to the first bed whose "UseItem" action is not
    // running and starts that action (DRAVON_EVENT_START_ACTION on itself,
    // by event), and stays where it is without a free bed.
    void Init() override;
    // The game entity's event 49 first, then ResolvePatrolPaths and
    // ChooseInitialPatrolPath.
    void OnAfterSceneInit() override;

    // ---- Ghost display (DravonEnemyEntityGhost.cpp) ----

    // The item entity's step; then, alive, the disappear timer runs down
    // by the gameplay step; once it is below 0 it restarts at 0 and, while a
    // scene runs, the wanted state is the ghost (1) when a dweller of the
    // scene is closer than the ghost range (3-D distance), else hidden (2);
    // a change applies it, as shown (0) without "DrawFieldOfVision".
    void Update() override;
    // The game entity's work; the disappear timer restarts at
    // "EnemyDisappearTime" and the enemy is shown.
    void OnSeenByDweller() override;
    // No bubble while hidden under "DrawFieldOfVision".
    bool ShowsSpeechBubble() const override;
    // The template's "Ghost visualization range" when not negative, else
    // the main configuration's "GhostVisualizationRange".
    float GetGhostVisualizationRange() const;
    i32 GetGhostState() const { return m_ghostState; }
    float GetDisappearTimer() const { return m_disappearTimer; }
    ParticleEntity* GetGhostChild() const;
    Entity* GetBaseChild() const { return m_baseChild.Get(); }

    // ---- Patrol paths (DravonEnemyEntityPatrol.cpp) ----

    // For each path: the graph is the scene entity named PatrolGraphName; a
    // path without node entries takes one per direct child of the graph
    // whose kind derives from the game flag's (772), in child order; the
    // others find each named node among the graph's direct children. A
    // name that names nothing is logged at severity 0 and leaves that
    // reference as it was.
    void ResolvePatrolPaths();
    // Nothing without paths. Not random: the default path takes its graph
    // (DRAVON_GROUP_TAKEN) and becomes "CurrentPatrolPath", which is created
    // (empty) in any case. Random: one path drawn among those that may be,
    // that have a graph and whose graph is not taken; without any, the
    // variable is not created.
    void ChooseInitialPatrolPath();
    // The first path whose PathName is `name` (interned identity); null
    // when none.
    EnemyPatrolPath* FindPatrolPath(const NameString& name);

    DynarraySafe<EnemyPatrolPath> m_patrolPaths;
    NameString m_defaultPatrolPath;
    bool m_randomDefaultPatrolPath = false;

private:
    // Starts or stops the ghost's spawning and hides or shows the body with
    // its descendants for `state`.
    void ApplyGhostState(i32 state);
    // The first free bed as Init step 6 chooses it, and its start.
    void StartInFreeBed();

    // Not stored: rebuilt at every Init.
    SafePointer<Entity> m_ghostChild;
    SafePointer<Entity> m_baseChild;
    i32 m_ghostState = kGhostShown;
    float m_disappearTimer = 0.0f;
};
