#include "game/movement/Dravon.h"

// Placeholder body until scripts attach evaluators.
VCDravonWalkingLinkEvaluator* Dravon::AddLinkEvaluator(float, float, const NameString&) { return nullptr; }
