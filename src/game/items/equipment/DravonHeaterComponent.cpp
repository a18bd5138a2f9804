/*
 * Burns a heater's fuel in steps of one game hour and derives heat and a rounded fuel number from
 * what is left. Update events advance a clock that triggers the ordinary step, while the finish
 * event forces one at once. Other events add fuel or read fuel and heat through their payload.
 * Whatever changes the fuel ends in KeepStateFinite, so that NaN or infinity does not carry over
 * into later steps or saved games. Lua methods are called only where the script class has them.
 */
#include "game/items/equipment/DravonHeaterComponent.h"

#include "app/game/Game.h"
#include "core/log/GameConsole.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonCurrentDateTime.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemEventPayloads.h"
#include "game/items/equipment/DravonSavedStateFlag.h"
#include "game/shelter/DravonScene.h"
#include "script/LuaWrapper.h"

#include <cmath>

static const RTTIRegistration<DravonHeaterComponentConfig> s_heaterConfigRegistration;
static const RTTIRegistration<DravonHeaterComponent> s_heaterComponentRegistration;

void DravonHeaterComponentConfig::RegisterRTTI(RTTIClassBuilder<DravonHeaterComponentConfig>& builder)
{
    using C = DravonHeaterComponentConfig;
    builder.Add("Max Fuel", &C::m_maxFuel);
    builder.Add("BurningCoefficient", &C::m_burningCoefficient);
    builder.Add("BurningCurvature", &C::m_burningCurvature);
    builder.Add("ExpirationTreshold", &C::m_expirationTreshold);
    builder.Add("HeatToFuelRatio", &C::m_heatToFuelRatio);
}

DravonComponent* DravonHeaterComponentConfig::CreateComponent(i32 variant)
{
    (void)variant;
    return new DravonHeaterComponent(this);
}

// These five values are registered as saved; the clock m_timeSinceLastBurn is not among them.
void DravonHeaterComponent::RegisterRTTI(RTTIClassBuilder<DravonHeaterComponent>& builder)
{
    using C = DravonHeaterComponent;
    builder.Add("AnimationID", &C::m_animationID, kPropertySavedInGame);
    builder.Add("Burn", &C::m_burn, kPropertySavedInGame);
    builder.Add("Heat", &C::m_heat, kPropertySavedInGame);
    builder.Add("Temperature", &C::m_temperature, kPropertySavedInGame);
    builder.Add("CurrentFuel", &C::m_currentFuel, kPropertySavedInGame);
}

DravonHeaterComponent::DravonHeaterComponent(DravonHeaterComponentConfig* config)
    : RTTIReflected(kRTTIClassName, config)
{
    SubscribeTo(DRAVON_EVENT_UPDATE);
    SubscribeTo(DRAVON_EVENT_ADDFUEL);
    SubscribeTo(DRAVON_EVENT_GETFUEL);
    SubscribeTo(DRAVON_EVENT_GETHEAT);
    SubscribeTo(DRAVON_EVENT_FINISHHEATER);
}

const DravonHeaterComponentConfig& DravonHeaterComponent::Settings() const
{
    // One shared default object serves heaters without a configuration, so the returned reference
    // does not dangle.
    static const DravonHeaterComponentConfig s_defaults;
    const auto* config = static_cast<const DravonHeaterComponentConfig*>(GetConfig());
    return config != nullptr ? *config : s_defaults;
}

void DravonHeaterComponent::OnAddToHost(DravonComponentHost& host)
{
    DravonComponent::OnAddToHost(host);
    if (HasScriptMethod("InitHeater"))
    {
        // Pushed only once the method is known to exist, since the call is what takes the
        // argument; the count of 1 must match the pushes.
        g_luaWrapper.PushFloat(Settings().m_maxFuel);
        g_luaWrapper.CallClassMethod(1, 0, this, GetLuaClassName(), "InitHeater");
    }
}

void DravonHeaterComponent::OnPostDeserialize(u32 mode)
{
    DravonComponent::OnPostDeserialize(mode);
    // A saved game written before the state was kept finite may hold NaN.
    KeepStateFinite();
    // The script receives the animation number as it was saved; the repair above changes only
    // fuel, burn and heat.
    if (HasScriptMethod("UpdateHeaterAfterLoad"))
    {
        g_luaWrapper.PushInt(m_animationID);
        g_luaWrapper.CallClassMethod(1, 0, this, GetLuaClassName(), "UpdateHeaterAfterLoad");
    }
}

void DravonHeaterComponent::HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload, void* result)
{
    (void)host;
    (void)result;
    switch (eventId)
    {
    case DRAVON_EVENT_UPDATE:
        UpdateHeater(false);
        break;
    case DRAVON_EVENT_FINISHHEATER:
        UpdateHeater(true);
        break;
    case DRAVON_EVENT_ADDFUEL:
        if (payload != nullptr)
            AddFuel(*static_cast<DravonAddFuelRequest*>(payload));
        break;
    case DRAVON_EVENT_GETFUEL:
        if (payload != nullptr)
            *static_cast<float*>(payload) = m_currentFuel;
        break;
    case DRAVON_EVENT_GETHEAT:
        if (payload != nullptr)
            *static_cast<float*>(payload) = m_heat;
        break;
    default:
        break;
    }
}

// With a maximum of 10, a heater holding 8 refuses 3 more and keeps its 8. An empty heater accepts
// any amount, even 15, and Force skips the limit altogether. A negative amount can take fuel out,
// but not below 0.
void DravonHeaterComponent::AddFuel(DravonAddFuelRequest& request)
{
    if (!request.Force && m_currentFuel > 0.0f && m_currentFuel + request.Amount > Settings().m_maxFuel)
    {
        request.Accepted = false;
        return;
    }
    m_currentFuel += request.Amount;
    if (m_currentFuel < 0.0f)
        m_currentFuel = 0.0f;
    KeepStateFinite();
    request.Accepted = true;
}

bool DravonHeaterComponent::IsHeatingHeld()
{
    DravonGameDelegate& delegate = GetDravonGameDelegate();
    return GetGame().IsPaused() || delegate.GetFlowHoldCounter() > 0 || delegate.IsDuringInteractivePrologue();
}

void DravonHeaterComponent::UpdateHeater(bool forced)
{
    // Holds back forced steps as well, and stops the clock, so held time does not count towards
    // the next burn.
    if (IsHeatingHeld())
        return;
    if (!forced)
    {
        const DravonScene* scene = GetRunningDravonScene();
        const float hour = scene != nullptr ? scene->GetHourDurationInSeconds() : 0.0f;
        // Without an hour to count, an ordinary step would burn on every
        // frame: only forced steps burn then.
        if (!(hour > 0.0f))
            return;
        // The clock also runs while the heater is empty, but stops once it reaches the hour, so
        // fuel added after a long empty spell burns at the next update. The update that completes
        // the hour only adds its time; the burn follows on a later one.
        if (m_timeSinceLastBurn < hour || m_currentFuel <= 0.0f)
        {
            if (m_timeSinceLastBurn < hour)
                m_timeSinceLastBurn += GetGame().GetGameTimer().GetElapsedGameTime();
            return;
        }
    }

    const DravonHeaterComponentConfig& settings = Settings();
    // With coefficient 0.5, curvature 1 and ratio 2, a fuel of 10 burns 5, leaves 5 and gives a
    // heat of 10. If the threshold is 6, the fuel then drops to 0 while the heat stays 10 until
    // the next step.
    m_burn = settings.m_burningCoefficient * std::pow(m_currentFuel, settings.m_burningCurvature);
    m_currentFuel -= m_burn;
    // The heat of this hour is that of the fuel left before it goes out.
    m_heat = m_currentFuel * settings.m_heatToFuelRatio;
    // The second test matters when the threshold is negative: fuel between it and 0 is still
    // cleared.
    if (m_currentFuel < settings.m_expirationTreshold || m_currentFuel < 0.0f)
        m_currentFuel = 0.0f;
    // Must come before the rounding below, where a NaN would fail the comparison and show the
    // largest number.
    KeepStateFinite();

    // Forced steps reset the clock too, so a full hour passes before the next ordinary burn. Time
    // beyond the hour is dropped, not carried over.
    m_timeSinceLastBurn = 0.0f;
    // Half up; a fuel beyond the range of the number shows the largest one.
    const double rounded = std::floor(static_cast<double>(m_currentFuel) + 0.5);
    // A fuel of 2.5 gives 3 and 2.4 gives 2. The range is checked in double, which holds
    // 2147483647 exactly, because converting a larger value to i32 is undefined.
    m_animationID = rounded < 2147483647.0 ? static_cast<i32>(rounded) : 2147483647;

    const DravonTime& now = GetDravonCurrentDateTime().m_time;
    GameConsole::PrintMessage(0, 0, "[UpdateHeater] %d:%d, Burn: %0.2f, CurrentFuel: %0.2f, Heat: %0.2f",
                              static_cast<int>(now.m_hours), static_cast<int>(now.m_minutes),
                              static_cast<double>(m_burn), static_cast<double>(m_currentFuel),
                              static_cast<double>(m_heat));

    // Ordinary hourly steps do not call the script; only the finish event leads here.
    if (forced && HasScriptMethod("Update"))
        g_luaWrapper.CallClassMethod(0, 0, this, GetLuaClassName(), "Update");
}

// Repairs each value on its own. If the power overflows to infinity, the fuel becomes minus
// infinity and is cleared by the threshold test, and this sets burn and heat to 0.
void DravonHeaterComponent::KeepStateFinite()
{
    bool repaired = false;
    for (float* value : {&m_currentFuel, &m_burn, &m_heat})
    {
        if (!std::isfinite(*value))
        {
            *value = 0.0f;
            repaired = true;
        }
    }
    // The warning comes once per component, while the repair still happens on every call.
    if (!repaired || m_warnedNonFinite)
        return;
    m_warnedNonFinite = true;
    const auto* entity = dynamic_cast<const DravonGameEntity*>(GetHost());
    GameConsole::PrintWarningMessage(0,
                                     "Heater of entity %s: fuel or heat is not a finite number (check its "
                                     "BurningCoefficient, BurningCurvature, HeatToFuelRatio and Max Fuel); "
                                     "set to 0",
                                     entity != nullptr ? entity->GetName().c_str() : "(none)");
}

bool DravonHeaterComponent::HasScriptMethod(const char* method)
{
    return g_luaWrapper.HasClassMethod(this, GetLuaClassName(), method);
}
