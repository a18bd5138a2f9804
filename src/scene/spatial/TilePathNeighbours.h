#pragma once
#include "platform/Types.h"

// The eight steps of the tile search in the order it tries them, with their
// cost in tiles. The diagonal weight is the single-precision value the
// search has always used (slightly below the square root of 2), so costs
// and tie-breaks come out the same on every platform.
struct TilePathNeighbour
{
    i32 dx;
    i32 dy;
    float weight;
};

inline constexpr float kTilePathDiagonalWeight = 1.4142099f;
inline constexpr u32 kTilePathNeighbourCount = 8;

inline constexpr TilePathNeighbour kTilePathNeighbours[kTilePathNeighbourCount] = {
    {-1, -1, kTilePathDiagonalWeight},
    {-1, 0, 1.0f},
    {-1, 1, kTilePathDiagonalWeight},
    {0, -1, 1.0f},
    {0, 1, 1.0f},
    {1, -1, kTilePathDiagonalWeight},
    {1, 0, 1.0f},
    {1, 1, kTilePathDiagonalWeight},
};
