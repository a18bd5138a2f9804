#pragma once

class DravonGameEntity;

// DRAVON_EVENT_GETCHILDINTERACTIONPOINTS, sent to a kid: the interaction
// points `Candidate` has gathered with it. The sender presets Points; the
// kid's child component writes them (nothing answers for a grown-up).
struct DravonChildInteractionPointsQuery
{
    DravonGameEntity* Candidate = nullptr;
    float Points = 0.0f;
};
