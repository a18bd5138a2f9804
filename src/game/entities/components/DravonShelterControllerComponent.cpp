/*
 * Adds two jobs to the script-driven parameter component for the shelter's home entity: printing
 * three parameters as debug text, and taking back what guarding dwellers added to the home's
 * parameters. HandleGameEvent keeps the update and reset events to itself and passes the others to
 * the base class. The reset asks each dweller in the running scene for its night job, looks up
 * that job's configured influences and applies them to the home with the sign reversed.
 */
#include "game/entities/components/DravonShelterControllerComponent.h"

#include "core/containers/Dynarray.h"
#include "core/log/GameConsole.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonComponentHost.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonParameterEvents.h"
#include "game/shelter/DravonScene.h"
#include "game/ui/DravonUIScreenInGame.h"
#include "ui/UIElement.h"
#include "ui/UIProperties.h"

#include <cstdio>

static const RTTIRegistration<DravonShelterControllerComponentConfig> s_shelterControllerConfigRegistration;
static const RTTIRegistration<DravonShelterControllerComponent> s_shelterControllerRegistration;

namespace
{
// What a sender leaves in the night-job question: nobody answered.
constexpr i32 kShelterResetNoNightJob = -1;
// One debug line's room, terminator included.
constexpr size_t kDebugLineCapacity = 1024;

bool IsDebugShelterParameter(const NameString& name)
{
    static const NameString s_hygiene("Hygiene");
    static const NameString s_heat("Heat");
    static const NameString s_defense("Defense");
    return name == s_hygiene || name == s_heat || name == s_defense;
}

// A copy of the first configured entry named `jobName` ignoring case, so
// that handlers raised while it is taken back may change the
// configuration; false when there is none or it has no name.
bool FindGuardJobEntry(const char* jobName, DravonNightJobEntry& entry)
{
    // The first match decides, and later entries of the same name are not looked at. If either
    // list cannot be copied the result is false, and the caller drops the partly filled entry.
    if (jobName == nullptr)
        return false;
    const NameString name(jobName);
    for (const DravonNightJobEntry& candidate : GetDravonMainParams().m_nightJobs)
    {
        if (!candidate.m_nightJobName.EqualsNoCase(name))
            continue;
        if (candidate.m_nightJobName.IsEmpty())
            return false;
        entry.m_nightJobName = candidate.m_nightJobName;
        return entry.m_influences.Assign(candidate.m_influences) &&
               entry.m_levelInfluences.Assign(candidate.m_levelInfluences);
    }
    return false;
}
} // namespace

DravonComponent* DravonShelterControllerComponentConfig::CreateComponent(i32 variant)
{
    (void)variant;
    return new DravonShelterControllerComponent(this);
}

DravonShelterControllerComponent::DravonShelterControllerComponent(
    DravonShelterControllerComponentConfig* config)
    : RTTIReflected(kRTTIClassName, config)
{
    // These come on top of the parameter events, which the base constructor has already subscribed
    // to.
    SubscribeTo(DRAVON_EVENT_UPDATE);
    SubscribeTo(DRAVON_EVENT_PARAMETERVALUECHANGED);
    SubscribeTo(DRAVON_EVENT_RESET_SHELTER_STATES_PARAMS);
}

DravonItemEntity* DravonShelterControllerComponent::GetHome() const
{
    // Null when the host is not a game entity, so both callers test the result before using it.
    return DravonItemEntity::From(dynamic_cast<DravonGameEntity*>(GetHost()));
}

void DravonShelterControllerComponent::ShowDebugElement(bool visible)
{
    if (!GetDravonMainParams().m_debugPrintShelterParams)
        return;
    DravonUIScreenInGame* screen = GetDravonGameDelegate().GetInGameScreen();
    if (screen == nullptr)
        return;
    if (UIElement* element = screen->FindHUDElement("DebugShelter"))
        element->SetVisible(visible);
}

void DravonShelterControllerComponent::OnAddToHost(DravonComponentHost& host)
{
    // The base class goes first in both adding and removing; the debug element is touched only
    // afterwards, and only with the debug option on.
    DravonParamComponent::OnAddToHost(host);
    ShowDebugElement(true);
}

void DravonShelterControllerComponent::OnRemoveFromHost(DravonComponentHost& host)
{
    DravonParamComponent::OnRemoveFromHost(host);
    ShowDebugElement(false);
}

void DravonShelterControllerComponent::HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                                                       void* result)
{
    switch (eventId)
    {
    case DRAVON_EVENT_UPDATE:
        PrintDebugParams();
        return;
    case DRAVON_EVENT_PARAMETERVALUECHANGED:
    {
        static const NameString s_heat("Heat");
        const auto* change = static_cast<const DravonParameterValueChange*>(payload);
        // Heat also drives the temperature display, so that is refreshed before the event goes on
        // to the base class. Changes of other parameters are just forwarded.
        if (change != nullptr && change->Name == s_heat)
        {
            if (DravonUIScreenInGame* screen = GetDravonGameDelegate().GetInGameScreen())
                screen->UpdateTemperature();
        }
        DravonParamComponent::HandleGameEvent(host, eventId, payload, result);
        return;
    }
    case DRAVON_EVENT_RESET_SHELTER_STATES_PARAMS:
        ResetShelterStatesParams();
        return;
    default:
        // Needed for the script side: without this call the level, step and death questions would
        // never reach the base class, and their senders would keep the preset answers.
        DravonParamComponent::HandleGameEvent(host, eventId, payload, result);
        return;
    }
}

void DravonShelterControllerComponent::PrintDebugParams()
{
    if (!GetDravonMainParams().m_debugPrintShelterParams)
        return;
    const DravonItemEntity* home = GetHome();
    if (home == nullptr)
        return;
    // Rebuilt from nothing on every update, in the order in which the home lists its parameters.
    Dynarray<unichar> text;
    for (const DravonItemParameterEntry& parameter : home->GetParameters())
    {
        if (!IsDebugShelterParameter(parameter.m_name))
            continue;
        char line[kDebugLineCapacity];
        // A Heat value of 12.5 at level 2 gives "Heat: 12.50 [2]". The return value is the full
        // length without the terminator, so 1023 characters still fit and 1024 or more mean a cut
        // line; a negative value is a formatting error, and that parameter is left out.
        const int written = std::snprintf(line, sizeof(line), "%s: %.2f [%d]", parameter.m_name.c_str(),
                                          static_cast<double>(parameter.m_value), parameter.m_level);
        if (written < 0)
            continue;
        // The flag limits the warning to one per component, since this runs on every update. The
        // shortened line is still shown.
        if (static_cast<size_t>(written) >= sizeof(line) && !m_warnedLongDebugLine)
        {
            // snprintf has cut it at the buffer's end.
            m_warnedLongDebugLine = true;
            GameConsole::PrintWarningMessage(
                0, "Debug_ShelterParams: the line of %s is longer than %u characters, cut",
                parameter.m_name.c_str(), static_cast<unsigned>(sizeof(line) - 1));
        }
        // Widened byte by byte: the names and numbers are plain ASCII.
        for (const char* c = line; *c != '\0'; ++c)
            text.Add(static_cast<unichar>(static_cast<unsigned char>(*c)));
        // A line feed ends each parameter's line, the last one included.
        text.Add(static_cast<unichar>(10));
    }
    // Added even when no parameter matched, so the property then receives an empty string and not
    // a null pointer.
    text.Add(static_cast<unichar>(0));
    static const NameString s_property("Debug_ShelterParams");
    GetUIProperties().SetTextUnicharPtr(s_property, text.Data);
}

void DravonShelterControllerComponent::ResetShelterStatesParams()
{
    DravonItemEntity* home = GetHome();
    const DravonScene* scene = GetRunningDravonScene();
    if (home == nullptr || scene == nullptr)
        return;
    // By index and asked anew each time: a handler may change the list.
    for (i32 i = 0; i < scene->GetDwellerCount(); ++i)
    {
        DravonGameEntity* dweller = scene->GetDweller(i);
        if (dweller == nullptr)
            continue;
        // Preset for each dweller, so an unanswered question cannot inherit the job of the dweller
        // before.
        i32 job = kShelterResetNoNightJob;
        dweller->SendGameEvent(DRAVON_EVENT_GET_DWELLER_STATE_INFO, &job, true);
        if (job != DravonItemEntity::kNightJobGuard && job != DravonItemEntity::kNightJobWeaponGuard)
            continue;
        DravonNightJobEntry entry;
        if (!FindGuardJobEntry(DravonItemEntity::NightJobName(job), entry))
            continue;
        // How well the dweller guarded scaled what it added to the values;
        // its level steps were taken as they are.
        float multiplier = 1.0f;
        // Stays at 1 when nobody answers, which takes the configured values back in full.
        dweller->SendGameEvent(DRAVON_EVENT_GET_GUARD_MULTIPLIER, &multiplier, true);
        for (const DravonDwellerStateElementConfigParameterInfluence& influence : entry.m_levelInfluences)
        {
            // Negated to undo the step: a configured influence of 2 is applied as -2. The
            // multiplier plays no part here.
            home->IncreaseParameterLevel(influence.m_name, -influence.m_value,
                                         influence.m_levelChangeBehaviour);
            // Solved after every single change, so that the next influence starts from parameters
            // already brought into line with this one.
            home->SolveParameterDependency(false);
        }
        for (const DravonDwellerStateElementConfigParameterInfluence& influence : entry.m_influences)
        {
            // Read afresh for each influence, because the solving before it may have moved the
            // value. With a value of 50, a multiplier of 0.5 and an influence of 20, the home is
            // set to 50 - 0.5 * 20 = 40; a negative influence raises the value instead.
            const float value = home->GetParameterValue(influence.m_name);
            home->SetParameterValue(influence.m_name, value - multiplier * influence.m_value);
            home->SolveParameterDependency(false);
        }
    }
}
