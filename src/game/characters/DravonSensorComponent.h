#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Vector.h"
#include "core/weak/SafePointer.h"
#include "game/entities/DravonComponent.h"
#include "platform/Types.h"

class DravonGameEntity;
class DravonSensorConfig;
class UIElement;
struct DravonCanBeInRangeQuery;
struct DravonInRangeQuery;

// One entity seen in the current sight update, with the test points that
// were visible (all bits: seen without point tests).
struct DravonSighting
{
    SafePointer<DravonGameEntity> entity;
    u32 visiblePoints = 0;
};

// A character's sight and hearing. Every update it looks around its eye in
// the side view's x/z plane and keeps the blackboard list "SightTargets"
// (DravonSightTarget.h): who it sees, who it lost sight of a moment ago; it
// listens to the running scene's live gameplay sounds and keeps
// "HearingTargets" (DravonHearingTarget.h); it refreshes the positions in
// "RememberedEnemies". On its own host it raises
// DRAVON_EVENT_TARGETINSIGHTRANGE (62) and DRAVON_EVENT_TARGETOUTOFSIGHTRANGE
// (63) as an entity comes into and goes out of sight, and
// DRAVON_EVENT_TARGETTRULYINSIGHTRANGE (64) and
// DRAVON_EVENT_TARGETTRULYOUTOFSIGHTRANGE (65) as it is truly seen (not
// hidden behind cover) and lost; the payload is the entity. While an entity
// is truly seen the sensor's entity is among its observers.
//
// It answers DRAVON_EVENT_GETSENSESRANGE (DravonSensesRange),
// DRAVON_EVENT_ISINRANGE (DravonInRangeQuery) and DRAVON_EVENT_CANBEINRANGE
// (DravonCanBeInRangeQuery), switches item tracking on
// DRAVON_EVENT_ENABLEITEMTRACKING (bool), draws its sight cone on
// DRAVON_EVENT_POSTFSERENDER while "DrawSightRange" is set and forgets what
// it saw on DRAVON_EVENT_DIE and when removed from its host.
//
// Lines of sight go through the field of vision's line test
// (DravonFieldOfVision); candidates come from the entity manager's grid. An
// owner without a collidable child neither sees nor hears. Nothing is
// saved; its class name for look-ups is "DravonComponent". Without a
// configuration it acts on the configuration's defaults.
//
// Main thread only: the sighting list is shared by all sensors, so sight
// updates must not run at once or re-enter.
class DravonSensorComponent : public DravonComponent
{
public:
    // Listens to DRAVON_EVENT_UPDATE, DRAVON_EVENT_GETSENSESRANGE,
    // DRAVON_EVENT_POSTFSERENDER, DRAVON_EVENT_ENABLEITEMTRACKING,
    // DRAVON_EVENT_CANBEINRANGE, DRAVON_EVENT_ISINRANGE and DRAVON_EVENT_DIE,
    // in this order.
    explicit DravonSensorComponent(DravonSensorConfig* config);

    // ClearSightTargets, then the base's work.
    void OnRemoveFromHost(DravonComponentHost& host) override;
    void HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                         void* result) override;

    // Who is in sight now, then the two passes over "SightTargets" that
    // raise the sight events, the indicators and "RememberedEnemies".
    void UpdateSight();
    // The live gameplay sounds heard now, then "HearingTargets".
    void UpdateHearing();
    // Every truly seen target loses the observer; "SightTargets" is emptied
    // and its indicators released. No event is raised.
    void ClearSightTargets();
    // The sight cone's two edges as thin debug boxes (or, climbing without
    // an attack target, the debug shape sized by the ladder's sight range),
    // only while "DrawSightRange" is set and the cone has an angle.
    void DrawSightDebug();

    bool IsItemTracking() const { return m_itemTracking; }
    const DravonSensorConfig& Settings() const;

    // The sightings of the last sight update of any sensor: one list reused
    // by every sensor, emptied at the start of each sight update.
    static const DynarraySafe<DravonSighting>& GetSharedSightings();

private:
    DravonGameEntity* GetEntity() const;
    void SetItemTracking(bool on);
    void AnswerInRange(DravonInRangeQuery& query);
    void AnswerCanBeInRange(DravonCanBeInRangeQuery& query) const;

    const DravonSensorConfig* m_sensorConfig;
    bool m_itemTracking = false;
};
