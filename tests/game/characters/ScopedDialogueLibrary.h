#pragma once
#include "game/characters/DravonDialogueSystem.h"

#include <utility>

// Keeps the game's dialogue library aside while the object lives: the
// library starts empty and what it held comes back at the end, so a test
// may load, build or fill it freely.
class ScopedDialogueLibrary
{
public:
    ScopedDialogueLibrary() : m_saved(std::move(GetDravonDialogueSystem().m_dialogues)) {}
    ~ScopedDialogueLibrary() { GetDravonDialogueSystem().m_dialogues = std::move(m_saved); }
    ScopedDialogueLibrary(const ScopedDialogueLibrary&) = delete;
    ScopedDialogueLibrary& operator=(const ScopedDialogueLibrary&) = delete;

private:
    DynarraySafe<DravonDialogue> m_saved;
};
