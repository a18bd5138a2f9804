#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/config/DravonTemperatureSettings.h"
#include "game/flow/DravonTimelineRecords.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

class DravonTimelineDef;

// The war timeline of one run: how many days the war lasts, the days its
// major events begin, its rules by ranges of days (vanishing items, price
// changes, blocked locations) and the outside temperature of every day.
// Filled once from the chosen timeline definition when the new-game set-up
// is built, saved and restored with the set-up, and changed during the run
// only by InjectTemperatureTimeline. The shelter simulation, trading, the
// location list and the HUD read it every day.
//
// Main thread only.
class DravonTimeline : public RTTIReflected<DravonTimeline, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonTimeline";
    static void RegisterRTTI(RTTIClassBuilder<DravonTimeline>& builder);

    // Editor hints on "TemperatureSet"; no effect on the forms.
    static constexpr u32 kTemperatureSetFlags = 0x500000;
    // Degrees of a day the curve cannot answer for.
    static constexpr float kDefaultTemperature = 17.0f;

    // Empties the events and the three rule lists and, with a definition,
    // fills them from it (the events sorted latest first) and takes its war
    // length. The temperature set is kept when it has points; an empty one
    // takes the points of the winter configuration's entry the definition
    // names, and stays empty when there is no such entry.
    void InitFromDefinition(const DravonTimelineDef* definition);

    // Sorts MajorEvents[first..last] by day, latest first (a quicksort with
    // the middle entry as pivot). The order of events of one day is not
    // fixed. Indices outside the list are brought into it.
    void SortMajorEvents(i32 first, i32 last);

    // The outside temperature of `day`, in degrees: between two neighbouring
    // points of the curve, the straight line between them. Before the first
    // point or from the last on, the temperature of the latest point after
    // the first one (the earliest of several on that day; points of day 0
    // never count) cut toward zero to whole degrees. 17 without such a point
    // and for a curve of fewer than two points.
    float GetTemperatureForDay(u32 day) const;

    // Splices the temperature set of the winter configuration's entry
    // `setName` into the curve from the campaign's current day d on: the
    // set's points, shifted by d - 1 days, go before the first point of day
    // d or later (after the last point when there is none), and the old
    // points they cover (up to day d + the set's last day) are removed.
    // Logs the curve before and after (severity 0, channel 0); an unknown
    // name is logged as an error and changes nothing.
    void InjectTemperatureTimeline(const NameString& setName);

    u32 m_warDurationInDays = 25;
    // Kept sorted by day, latest first: the latest event begun by a day is
    // the first one whose day is at most that day.
    DynarraySafe<DravonMajorEvent> m_majorEvents;
    DynarraySafe<DravonVanishItemRule> m_vanishItemRules;
    DynarraySafe<DravonItemPriceChangeRule> m_itemPriceChangeRules;
    DynarraySafe<DravonBlockingLocationsRule> m_blockingLocationsRules;
    // The points of the temperature curve, in increasing day order.
    DynarraySafe<DravonTemperatureSettings> m_temperatureSet;
};
