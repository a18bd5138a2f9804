#pragma once

class DravonLevelSequencesDef;

// The level-sequence rule of the day flow: which of the campaign's level
// sequences (DravonGlobalState::m_levelSequences, the running game's copy of
// the timeline's "LevelSequences") is the day's. An entry is active while
// its own test holds (DravonLevelSequencesDef::CanPlay: its first day has
// come, its required event has happened, the running scene is its location,
// and it is unused or was used today); the first active entry in list order
// is the day's. The before-day sequence plays it and marks it used, so that
// the morning after it (the day begin, the day) still finds the same entry
// that day, and no other day does.
//
// Main thread only.

// The first active level sequence of the campaign; null when none is.
const DravonLevelSequencesDef* FindFirstActiveLevelSequence();
// The before-day sequence's use of it: the first active one is marked used
// today and returned; null (and nothing marked) when none is active.
const DravonLevelSequencesDef* UseFirstActiveLevelSequence();
// Whether the first active level sequence skips the morning's day intro
// (its "SkipDayIntro"); false when none is active.
bool ActiveLevelSequenceSkipsDayIntro();
