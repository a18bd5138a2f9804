#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/story/DravoDilemmEntry.h"
#include "reflection/RTTIRegistration.h"

// The dilemmas of one story timeline, matched by name against the run's
// timeline.
class DravonDilemmasTimeline : public RTTIReflected<DravonDilemmasTimeline, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonDilemmasTimeline";
    static void RegisterRTTI(RTTIClassBuilder<DravonDilemmasTimeline>& builder);

    DravonDilemmasTimeline() = default;
    // Copies the name and every dilemma.
    DravonDilemmasTimeline(const DravonDilemmasTimeline& other) { *this = other; }
    DravonDilemmasTimeline& operator=(const DravonDilemmasTimeline& other);
    DravonDilemmasTimeline(DravonDilemmasTimeline&&) = default;
    DravonDilemmasTimeline& operator=(DravonDilemmasTimeline&&) = default;

    NameString m_timeline;
    DynarraySafe<DravoDilemmEntry> m_dilemmas;
};
