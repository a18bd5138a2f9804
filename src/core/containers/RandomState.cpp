#include "core/containers/RandomState.h"

#include "platform/Clock.h"

void RandomState::Seed()
{
    Words[0] = static_cast<u32>(platform::ReadMonotonicClock());
    Words[1] = static_cast<u32>(platform::ReadMonotonicClock());
    Words[2] = static_cast<u32>(platform::ReadMonotonicClock() >> 1);
    Words[3] = static_cast<u32>(platform::ReadMonotonicClock() >> 2);
    Words[4] = static_cast<u32>(platform::ReadMonotonicClock() >> 3);
}
