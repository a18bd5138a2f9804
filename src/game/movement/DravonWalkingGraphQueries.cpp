#include "game/movement/Dravon.h"

// Placeholder bodies until the walking graph is built.
const DravonWalkingNode* Dravon::GetNode(i32) const { return nullptr; }
DravonWalkingNode* Dravon::GetNode(i32) { return nullptr; }
i32 Dravon::FindClosestWalkingNode(float, float, float, bool) const { return -1; }
i32 Dravon::FindClosestWalkingNode2D(float, float, bool) const { return -1; }
DravonLinkEvaluatorSet* Dravon::GetEvaluatorSet(DravonWalkingLink&, bool) { return nullptr; }
const DravonLinkEvaluatorSet* Dravon::GetEvaluatorSet(i32) const { return nullptr; }
DravonSpecialNodeRecord* Dravon::GetSpecialNodeRecord(i32, bool) { return nullptr; }
const DravonSpecialNodeRecord* Dravon::GetSpecialNodeRecord(const DravonWalkingNode&) const { return nullptr; }
void Dravon::AssignDoorsToNodes(i32, DravonGameEntity*) {}
void Dravon::EnableClosestWalkingNode(float, float, bool) {}
bool Dravon::IsClosestWalkingNodeEnabled(float, float) const { return false; }
void Dravon::AddMaskToClosestWalkingNode(float, float, u32) {}
void Dravon::SetSpecialNodeType(float, float, u32) {}
