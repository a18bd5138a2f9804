#pragma once
#include "platform/Types.h"

// The walk-link type table as the path search reads it (the main
// parameters' walk-link kinds): whether a path may start on a link of a
// type, whether it may end on one, and what walking one costs. A type past
// the table may do neither and costs 1.
namespace DravonPathLinkTypes
{
constexpr u32 kTypeCount = 10;

bool CanStartPath(u32 type);
bool CanEndPath(u32 type);
// Fills `costs` with the MoveCost of every type of the table.
void MoveCosts(float (&costs)[kTypeCount]);
} // namespace DravonPathLinkTypes
