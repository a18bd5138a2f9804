#include "game/movement/Dravon.h"

// Placeholder bodies until the world object is built.
Dravon::Dravon() = default;
Dravon::~Dravon() = default;
