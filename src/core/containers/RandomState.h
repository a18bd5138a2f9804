#pragma once
#include "platform/Types.h"

// Five words of state for the particle system's fast generators: word 0
// advances by the linear congruential step x * 214013 + 2531011, the others
// by multiply-with-carry steps.
struct RandomState
{
    u32 Words[5] = {};

    // Fills the words from five fresh readings of the monotonic clock: the
    // first two as they are (low 32 bits), the next three shifted right by 1,
    // 2 and 3 bits.
    void Seed();
};
