#include "game/characters/DravonTraumaSystem.h"

static const RTTIRegistration<DravonTraumaSystem> s_traumaSystemRegistration;

namespace
{
DravonTraumaSystem g_traumaSystem;
} // namespace

DravonTraumaSystem& GetDravonTraumaSystem()
{
    return g_traumaSystem;
}
