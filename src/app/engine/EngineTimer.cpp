#include "app/engine/EngineTimer.h"

EngineTimer& GetEngineTimer()
{
    static EngineTimer timer;
    return timer;
}
