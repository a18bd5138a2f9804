/*
 * Chooses the sickness and heat parameters in force. The configuration is itself a parameter set
 * and also holds timeline overrides, each a complete set registered through the same
 * AddSickAndHeatKeys. GetCurrentParams evaluates the overrides on every call, so its answer can
 * change as the timeline or the logged events do.
 */
#include "game/config/DravonSickAndHeatConfig.h"

#include "game/flow/DravonGameDelegate.h"

static const RTTIRegistration<DravonTimelineSickAndHeatConfigOverride> s_sickAndHeatOverrideRegistration;
static const RTTIRegistration<DravonSickAndHeatConfig> s_sickAndHeatConfigRegistration;

namespace
{
DravonSickAndHeatConfig g_sickAndHeatConfig;
} // namespace

void DravonTimelineSickAndHeatConfigOverride::RegisterRTTI(
    RTTIClassBuilder<DravonTimelineSickAndHeatConfigOverride>& builder)
{
    builder.Add("Timeline", &DravonTimelineSickAndHeatConfigOverride::m_timeline);
    builder.Add("ActiveFromEvent", &DravonTimelineSickAndHeatConfigOverride::m_activeFromEvent);
    AddSickAndHeatKeys(builder);
}

bool DravonTimelineSickAndHeatConfigOverride::AppliesTo(const NameString& timelineName) const
{
    if (m_timeline != timelineName)
        return false;
    // An event with only one of its names set is no condition.
    const bool eventNamed = !m_activeFromEvent.m_eventGroupId.IsEmpty() && !m_activeFromEvent.m_eventId.IsEmpty();
    // Only -1 holds the override back; a result of 0 days already turns it on.
    return !eventNamed || m_activeFromEvent.GetDaysSince() != -1;
}

void DravonSickAndHeatConfig::RegisterRTTI(RTTIClassBuilder<DravonSickAndHeatConfig>& builder)
{
    AddSickAndHeatKeys(builder);
    builder.Add("Timeline overrides", &DravonSickAndHeatConfig::m_overrides);
}

void DravonSickAndHeatConfig::Reset()
{
    m_overrides.Free();
}

const DravonSickAndHeatParams& DravonSickAndHeatConfig::GetCurrentParams() const
{
    const NameString& timelineName = GetDravonGameDelegate().GetTimelineName();
    for (const DravonTimelineSickAndHeatConfigOverride& candidate : m_overrides)
    {
        // The first match wins, so an override waiting for an event must stand before an
        // unconditional one for the same timeline, or it is never reached.
        if (candidate.AppliesTo(timelineName))
            return candidate;
    }
    // The result refers to this object or to an entry of m_overrides, and Reset destroys the
    // latter.
    return *this;
}

DravonSickAndHeatConfig& GetDravonSickAndHeatConfig()
{
    return g_sickAndHeatConfig;
}
