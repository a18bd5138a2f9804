#pragma once

// The headquarters panel of the story timelines: the notes of the
// headquarters map and which of them the player has seen.
//
// Least stand-in until the game has the panel: only its new-entry test, which
// answers false (no panel, nothing unseen to show) and records its call in
// the game-system call log.
//
// Main thread only.
class DravonUIPanelHeadquarters
{
public:
    // Whether the panel has an entry the player has not seen yet.
    static bool HasNewEntry();
};
