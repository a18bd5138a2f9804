/*
 * Answers 0 on each call and reads no state.
 */
#include "game/flow/DravonDayProgress.h"

float GetDravonDayProgress()
{
    return 0.0f;
}
