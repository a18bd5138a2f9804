#include "game/story/entries/DravonDiaryEntryShelterAttacked.h"

static const RTTIRegistration<DravonDiaryEntryShelterAttacked> s_shelterAttackedEntryRegistration;

void DravonDiaryEntryShelterAttacked::RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryShelterAttacked>& builder)
{
    builder.Add("Loss", &DravonDiaryEntryShelterAttacked::m_loss);
}
