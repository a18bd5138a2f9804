#include "game/config/DravonSoundGroupsParams.h"

static const RTTIRegistration<DravonSoundGroupsParams> s_soundGroupsParamsRegistration;

namespace
{
DravonSoundGroupsParams g_soundGroupsParams;
} // namespace

DravonSoundGroupsParams& GetDravonSoundGroupsParams()
{
    return g_soundGroupsParams;
}
