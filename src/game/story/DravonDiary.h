#pragma once

// The diary of the run; scripts reach it as "gDravonDiary".
//
// Least stand-in until the game runs this system: an object scripts can be
// handed, with no operations yet.
//
// Main thread only.
class DravonDiary
{
public:
    static constexpr const char* kScriptClassName = "DravonDiary";
};

// The game's one diary, built before main and destroyed at exit.
DravonDiary& GetDravonDiary();
