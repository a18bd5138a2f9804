#pragma once

class DravonGameEntity;

// The answer to DRAVON_EVENT_ISINCOVER: whether the character stands in
// cover, and the item entity that covers it.
struct DravonCoverInfo
{
    bool InCover = false;
    DravonGameEntity* CoverItem = nullptr;
};
