/*
 * Puts the two test component configurations on record with the reflection system during static
 * initialization.
 */
#include "GameplayTestComponents.h"

static const RTTIRegistration<configtest::TestLampComponentConfig> s_testLampComponentRegistration;
static const RTTIRegistration<configtest::TestVoiceComponentConfig> s_testVoiceComponentRegistration;
