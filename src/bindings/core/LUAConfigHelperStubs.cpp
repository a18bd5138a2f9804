/*
 * Fixed answers that never read the settings object they receive, so the result is the same for
 * every receiver and no state is kept.
 */
#include "bindings/core/LUAConfigHelperStubs.h"

namespace confighelperstubs
{
void AnswerNothing(const LUAConfigHelper&) {}

bool AnswerFalse(const LUAConfigHelper&)
{
    return false;
}

bool AnswerTrue(const LUAConfigHelper&)
{
    return true;
}

const char* AnswerEmptyText(const LUAConfigHelper&)
{
    return "";
}

const char* AnswerNil(const LUAConfigHelper&)
{
    return nullptr;
}

u32 AnswerZero(const LUAConfigHelper&)
{
    return 0;
}
} // namespace confighelperstubs
