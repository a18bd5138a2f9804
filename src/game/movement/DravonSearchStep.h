#pragma once
#include "platform/Types.h"

// One node of a shortest-path search's answer, with the link by which the
// search reached it. The start node has no link: LinkId -1, LinkType 0,
// EvaluatorSet -1, Mandatory 0.
struct DravonSearchStep
{
    i32 Node = -1;
    i32 LinkId = -1;
    i32 LinkType = 0;
    i32 EvaluatorSet = -1;
    u8 Mandatory = 0;
};
