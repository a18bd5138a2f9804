#pragma once

class StringReplacementContainer;

// The process's default replacement container (scripts know it as
// "gDefaultReplacementContainer"): every UI text element is created with it
// attached, so values set here reach every localised UI text. The game's
// close empties it (Clear without release); the engine's close clears it
// with release. Main thread only.
StringReplacementContainer& GetDefaultReplacementContainer();
