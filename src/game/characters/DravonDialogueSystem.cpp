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

void DravonDialogueSystem::RegisterRTTI(RTTIClassBuilder<DravonDialogueSystem>& builder)
{
    builder.Add("Dialogues", &DravonDialogueSystem::m_dialogues);
}

void DravonDialogueSystem::FindVariants(const NameString& name, const DynarraySafe<NameString>& tags,
                                        Dynarray<const DravonDialogueVariant*>& out) const
{
    out.Clear();
    for (const DravonDialogue& dialogue : m_dialogues)
    {
        if (dialogue.m_name != name)
            continue;
        if (dialogue.m_variants.IsEmpty())
            return;
        for (const DravonDialogueVariant& variant : dialogue.m_variants)
        {
            if (tags.IsEmpty() || tags.Find(variant.m_variantName) >= 0)
                out.Add(&variant);
        }
    }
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
