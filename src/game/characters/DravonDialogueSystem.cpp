#include "game/characters/DravonDialogueSystem.h"

static const RTTIRegistration<DravonDialogueSystem> s_dialogueSystemRegistration;

namespace
{
DravonDialogueSystem g_dialogueSystem;
} // namespace

DravonDialogueSystem& GetDravonDialogueSystem()
{
    return g_dialogueSystem;
}

bool DravonDialogueSystem::Load()
{
    m_requests.Add(DialogueSystemRequest::Load);
    return false;
}

void DravonDialogueSystem::RebuildFromStrings()
{
    m_requests.Add(DialogueSystemRequest::RebuildFromStrings);
}

void DravonDialogueSystem::Clear()
{
    m_requests.Add(DialogueSystemRequest::Clear);
}

bool DravonDialogueSystem::Write(FileWriter& writer)
{
    (void)writer;
    m_requests.Add(DialogueSystemRequest::Write);
    return false;
}
