#include "game/movement/Dravon.h"

// Placeholder bodies until scripts attach evaluators.
VCDravonWalkingLinkEvaluator* Dravon::AddLinkEvaluator(float, float, const NameString&) { return nullptr; }
VCDravonWalkingLinkEvaluator* Dravon::CreateLinkEvaluator(const NameString&) { return nullptr; }
void Dravon::ReleaseLinkEvaluators() {}
