#include "game/config/DravonDiaryConfig.h"

static const RTTIRegistration<DravonDiaryConfig> s_diaryConfigRegistration;

namespace
{
DravonDiaryConfig g_diaryConfig;
} // namespace

DravonDiaryConfig& GetDravonDiaryConfig()
{
    return g_diaryConfig;
}
