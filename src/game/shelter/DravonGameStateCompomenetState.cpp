/*
 * Registers the saved component state with RTTI and implements its copy assignment, which the copy
 * constructor also uses.
 */
#include "game/shelter/DravonGameStateCompomenetState.h"

#include "core/containers/DynarrayPlainAssign.h"

static const RTTIRegistration<DravonGameStateCompomenetState> s_gameStateCompomenetStateRegistration;

void DravonGameStateCompomenetState::RegisterRTTI(RTTIClassBuilder<DravonGameStateCompomenetState>& builder)
{
    builder.Add("ClassName", &DravonGameStateCompomenetState::m_className);
    builder.Add("StateData", &DravonGameStateCompomenetState::m_stateData);
}

DravonGameStateCompomenetState&
DravonGameStateCompomenetState::operator=(const DravonGameStateCompomenetState& other)
{
    // Self-assignment leaves early, so the byte array is never asked to copy from itself.
    if (this == &other)
        return *this;
    m_className = other.m_className;
    AssignPlainValues(m_stateData, other.m_stateData);
    return *this;
}
