#pragma once
#include "game/story/visits/DravonVisitEntry.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// A visitor who offers the shelter a way out of the war: accepting ends the
// run by escape. Until then the visit stays as it is from day to day: its
// end of day neither closes it nor sends its visitors away.
//
// Main thread only, like every visit.
class DravonEndWarVisitEntry : public RTTIReflected<DravonEndWarVisitEntry, DravonVisitEntry>
{
public:
    static constexpr const char* kRTTIClassName = "DravonEndWarVisitEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonEndWarVisitEntry>& builder);

    // The run's result kind of an escape (DravonGameDelegate::EndGame).
    static constexpr i32 kEscapeResultKind = 2;

    // Nothing: the state and the visitors are kept.
    void Leave() override {}
    i32 GetPanelMode() const override { return kPanelEndWar; }
    // Logs "End game: Escape" and ends the run by escape; no diary entry,
    // no change of state (the run is over).
    void OnAccept() override;
};
