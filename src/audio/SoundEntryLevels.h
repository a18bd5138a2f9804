#pragma once

// The four numbers of a sound entry that callers read back.
struct SoundEntryLevels
{
    float Volume = 0.0f;
    float RangeMin = 0.0f;
    float RangeMax = 0.0f;
    float Pitch = 0.0f;
};

// How a sound entry repeats: the random delay callers wait between plays
// ("Random delay" plus up to "Random delay var" more) and whether a play
// loops endlessly. The defaults are a new entry's.
struct SoundEntryRepeat
{
    float RandomDelay = 5.0f;
    float RandomDelayVar = 5.0f;
    bool Loop = false;
};
