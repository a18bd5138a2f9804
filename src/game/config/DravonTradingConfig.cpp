#include "game/config/DravonTradingConfig.h"

static const RTTIRegistration<DravonTradingConfig> s_tradingConfigRegistration;

namespace
{
DravonTradingConfig g_tradingConfig;
} // namespace

DravonTradingConfig& GetDravonTradingConfig()
{
    return g_tradingConfig;
}
