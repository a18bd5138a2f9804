#pragma once

// The answer to DRAVON_GET_TRAUMAINFO: whether the character is
// traumatised and how much trauma it has gathered. Left as filled by the
// asker when no emotional component answers.
struct DravonTraumaInfo
{
    bool traumatised = false;
    float traumaValue = 0.0f;
};
