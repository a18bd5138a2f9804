#include "game/items/DravonItemConfig.h"

static const RTTIRegistration<DravonItemConfig> s_itemConfigRegistration;

namespace
{
DravonItemConfig g_itemConfig;
} // namespace

DravonItemConfig& GetDravonItemConfig()
{
    return g_itemConfig;
}
