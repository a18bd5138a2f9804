#include "game/content/DravonCustomContentConfig.h"

static const RTTIRegistration<DravonCustomContentConfig> s_customContentConfigRegistration;

namespace
{
DravonCustomContentConfig g_customContentConfig;
} // namespace

DravonCustomContentConfig& GetDravonCustomContentConfig()
{
    return g_customContentConfig;
}
