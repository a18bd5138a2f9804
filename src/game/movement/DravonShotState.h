#pragma once

// The answer to DRAVON_EVENT_HASSHOTOCCURED: whether the shot of the
// character's current attack has fired, and whether a hit reaction (or close
// combat) holds the character. The sender clears both.
struct DravonShotState
{
    bool ShotOccurred = false;
    bool HitReactionActive = false;
};
