#include "game/entities/DravonGameEntity.h"

void DravonGameEntity::StartAI() {}
void DravonGameEntity::StopAI() {}
void DravonGameEntity::SyncAIConstants(const DynarraySafe<DravonAIConstantEntry>& templateConstants)
{
    (void)templateConstants;
}
void DravonGameEntity::SyncAIConstantsWithTemplate() {}
void DravonGameEntity::StepAI() {}
void DravonGameEntity::AgeShooters() {}
void DravonGameEntity::ResetNPCRequestState() {}
void DravonGameEntity::StopTreesAndDropCarriedItem() {}
