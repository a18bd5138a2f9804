/*
 * Registers the coffee, cigarette and alcohol settings under their stored keys and holds the one
 * instance the game reads. The groups divide the keys by stimulant, with the craving texts last.
 */
#include "game/config/DravonStimulantsConfig.h"

static const RTTIRegistration<DravonStimulantsConfig> s_stimulantsConfigRegistration;

namespace
{
DravonStimulantsConfig g_stimulantsConfig;
} // namespace

DravonStimulantsConfig& GetDravonStimulantsConfig()
{
    return g_stimulantsConfig;
}

void DravonStimulantsConfig::RegisterRTTI(RTTIClassBuilder<DravonStimulantsConfig>& builder)
{
    // The stored keys keep their spacing.
    using S = DravonStimulantsConfig;
    builder.AddGroup("Coffee", 0);
    builder.Add("Comfort multiplier( didnt drink coffee )", &S::m_comfortMultiplierNoCoffee);
    builder.AddGroup("Cigarettes", 0);
    builder.Add("Comfort multiplier( didnt smoke )", &S::m_comfortMultiplierNoSmoke);
    // Both bounds start at 0, so the daily step removes nothing until a file sets them.
    builder.Add("Remove from", &S::m_removeFrom);
    builder.Add("Remove to", &S::m_removeTo);
    builder.Add("Min cigarettes to trigger trauma", &S::m_minCigarettesToTriggerTrauma);
    builder.Add("Log event ( not smoking for x days )", &S::m_logEventNotSmokingForDays);
    builder.AddGroup("Booze", 0);
    builder.Add("Min booze to trigger trauma", &S::m_minBoozeToTriggerTrauma);
    builder.Add("Depression modifier ( after consumption )", &S::m_depressionModifierAfterConsumption);
    // Acts as a floor, not a ceiling. With the defaults, 5 becomes 15 and is raised to 31, 40
    // becomes 50, and 95 becomes 105 and is capped at 100.
    builder.Add("Depression modifier limit", &S::m_depressionModifierLimit);
    builder.AddGroup("Texts", 0);
    builder.Add("NeedCigaretteText", &S::m_needCigaretteText);
    builder.Add("NeedCoffeeText", &S::m_needCoffeeText);
    builder.Add("NeedCigaretteAndCoffeeText", &S::m_needCigaretteAndCoffeeText);
}
