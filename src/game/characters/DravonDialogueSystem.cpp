#include "game/characters/DravonDialogueSystem.h"

#include "core/log/GameConsole.h"
#include "filesystem/stream/FileReader.h"
#include "filesystem/stream/FileStreams.h"
#include "filesystem/stream/FileWriter.h"
#include "localization/StringManager.h"

#include <utility>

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
    FileReader reader(kFileName, kExtension, kMount, kFileFlagNone);
    if (!reader.IsOpen())
        return false;
    return LoadFromReader(reader, GetFileName());
}

bool DravonDialogueSystem::LoadFromReader(FileReader& reader, const char* sourceName)
{
    // Read into a fresh library first: a file that proves short or
    // inconsistent halfway must not leave half a library behind, nor take
    // away the one that was there. The file holds the library and nothing
    // else, so bytes after it mean it is not the file that was written.
    DravonDialogueSystem fresh;
    u8 beyond = 0;
    if (!fresh.SolidDeserializeFromReader(reader, kFileMode) || reader.Read(&beyond, 1))
    {
        GameConsole::PrintErrorMessage(kChannelGeneral,
                                       "%s does not read whole: the dialogues are kept as they were",
                                       sourceName != nullptr ? sourceName : GetFileName());
        return false;
    }
    m_dialogues = std::move(fresh.m_dialogues);
    GameConsole::PrintMessage(1, kChannelGeneral, "Dialogues loaded: %d dialogues", m_dialogues.Size());
    return true;
}

void DravonDialogueSystem::BuildFromStrings()
{
    BuildFromGroup(g_stringManager != nullptr ? g_stringManager->GetRootGroup() : nullptr);
}

void DravonDialogueSystem::Clear()
{
    m_dialogues.Free();
}

bool DravonDialogueSystem::SaveToWriter(FileWriter& writer)
{
    if (!writer.IsOpen())
        return false;
    return SolidSerializeToWriter(writer, kFileMode);
}
