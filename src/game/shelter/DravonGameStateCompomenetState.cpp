#include "game/shelter/DravonGameStateCompomenetState.h"

static const RTTIRegistration<DravonGameStateCompomenetState> s_gameStateCompomenetStateRegistration;

void DravonGameStateCompomenetState::RegisterRTTI(RTTIClassBuilder<DravonGameStateCompomenetState>& builder)
{
    builder.Add("ClassName", &DravonGameStateCompomenetState::m_className);
    builder.Add("StateData", &DravonGameStateCompomenetState::m_stateData);
}
