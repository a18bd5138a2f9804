#pragma once
#include "platform/Types.h"

class LUAConfigHelper;

// Shared bodies of the settings facade's rows that stand for other platforms'
// and services' features this build does not have: one body per answer, so
// every such row of one answer is the same function. Whatever a script passes
// after self is ignored, so old calls with any arguments keep working; only
// self is checked.
namespace confighelperstubs
{
void AnswerNothing(const LUAConfigHelper& self);
bool AnswerFalse(const LUAConfigHelper& self);
bool AnswerTrue(const LUAConfigHelper& self);
// The empty text, not nil.
const char* AnswerEmptyText(const LUAConfigHelper& self);
// Pushed as nil.
const char* AnswerNil(const LUAConfigHelper& self);
u32 AnswerZero(const LUAConfigHelper& self);
} // namespace confighelperstubs
