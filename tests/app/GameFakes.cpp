/*
 * Holds the stepped clock's shared tick count and the hook counter.
 */
#include "GameFakes.h"

#include <algorithm>

namespace fakes
{
i64 SteppedClock::Ticks = 0;

i32 RecordingDelegate::Count(const std::string& hook) const
{
    return static_cast<i32>(std::count(Hooks.begin(), Hooks.end(), hook));
}
} // namespace fakes
