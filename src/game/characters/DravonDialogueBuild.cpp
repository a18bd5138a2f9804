// Building the dialogue library from the master string tree.

#include "core/log/GameConsole.h"
#include "game/characters/DravonDialogueSystem.h"
#include "localization/tree/GameString.h"
#include "localization/tree/GameStringGroup.h"

#include <cstdio>
#include <string>
#include <utility>

namespace
{
// Appends an empty element and answers it; capacity doubles, so building a
// large tree does not reallocate per element. Null when memory runs out.
template <class T> T* DialogueBuildAppend(DynarraySafe<T>& array)
{
    if (array.CurrentSize == array.MaxSize && !array.SetCapacity(array.MaxSize < 2 ? 2 : array.MaxSize * 2))
        return nullptr;
    array.SetSize(array.CurrentSize + 1);
    return &array.Last();
}

// A string key's role: the key up to its first "_", the whole key when it
// has none (Mother_03 is spoken by Mother).
NameString DialogueBuildRole(const NameString& key)
{
    const char* text = key.c_str();
    for (u32 length = 0; text[length] != '\0'; ++length)
    {
        if (text[length] == '_')
        {
            NameString role;
            role.Set(text, length);
            return role;
        }
    }
    return key;
}

// The variant made from the strings of `group`: `variantName` empty gives
// the keys "Dialogues/<dialogue>/<key>", otherwise
// "Dialogues/<dialogue>/<variant>/<key>". A key that does not fit the key
// buffer is left out with a warning naming its group. False when no line
// is left (the variant is not kept).
bool DialogueBuildVariant(const char* rootName, const DravonDialogue& dialogue, const GameStringGroup& group,
                          const NameString& variantName, DravonDialogueVariant& variant)
{
    char key[DravonDialogueSystem::kKeyBufferSize];
    std::string groupPath = std::string(rootName) + "/" + dialogue.m_name.c_str();
    if (!variantName.IsEmpty())
        groupPath += std::string("/") + variantName.c_str();
    for (const GameString* string : group.GetStrings())
    {
        if (string == nullptr)
            continue;
        const int length =
            variantName.IsEmpty()
                ? std::snprintf(key, sizeof(key), "%s/%s/%s", rootName, dialogue.m_name.c_str(),
                                string->GetId().c_str())
                : std::snprintf(key, sizeof(key), "%s/%s/%s/%s", rootName, dialogue.m_name.c_str(),
                                variantName.c_str(), string->GetId().c_str());
        if (length < 0 || static_cast<u32>(length) >= sizeof(key))
        {
            GameConsole::PrintWarningMessage(kChannelGeneral,
                                             "Dialogue line %s of group %s: its key is longer than %u "
                                             "characters, the line is left out",
                                             string->GetId().c_str(), groupPath.c_str(),
                                             DravonDialogueSystem::kKeyBufferSize - 1);
            continue;
        }
        DravonDialogueVariantLine* line = DialogueBuildAppend(variant.m_lines);
        if (line == nullptr)
            return false;
        line->m_line = NameString(key);
        line->m_role = DialogueBuildRole(string->GetId());
        // Runs of one role collapse to one entry: A, A, B, A gives A, B, A.
        if (variant.m_roles.IsEmpty() || variant.m_roles.Last() != line->m_role)
            variant.m_roles.Add(line->m_role);
    }
    variant.m_variantName = variantName;
    return !variant.m_lines.IsEmpty();
}

// One group's dialogue named `prefix` + the group's name, appended after the
// dialogues of its child groups. Each child group holding strings is also a
// variant named after it; the group's own strings make the unnamed variant,
// last. A group with no strings directly below it and no such child makes
// no dialogue of its own.
void DialogueBuildGroup(DynarraySafe<DravonDialogue>& dialogues, const char* rootName,
                        const GameStringGroup& group, const std::string& prefix)
{
    DravonDialogue dialogue;
    const std::string name = prefix + group.GetId().c_str();
    dialogue.m_name = NameString(name.c_str());
    for (const GameStringGroup* child : group.GetGroups())
    {
        if (child == nullptr)
            continue;
        DialogueBuildGroup(dialogues, rootName, *child, name + "/");
        if (child->GetStrings().IsEmpty())
            continue;
        DravonDialogueVariant variant;
        if (!DialogueBuildVariant(rootName, dialogue, *child, child->GetId(), variant))
            continue;
        DravonDialogueVariant* slot = DialogueBuildAppend(dialogue.m_variants);
        if (slot != nullptr)
            *slot = std::move(variant);
    }
    if (!group.GetStrings().IsEmpty())
    {
        DravonDialogueVariant variant;
        if (DialogueBuildVariant(rootName, dialogue, group, NameString(), variant))
        {
            DravonDialogueVariant* slot = DialogueBuildAppend(dialogue.m_variants);
            if (slot != nullptr)
                *slot = std::move(variant);
        }
    }
    if (dialogue.m_variants.IsEmpty())
        return;
    DravonDialogue* slot = DialogueBuildAppend(dialogues);
    if (slot != nullptr)
        *slot = std::move(dialogue);
}
} // namespace

void DravonDialogueSystem::BuildFromGroup(const GameStringGroup* root)
{
    m_dialogues.Free();
    if (root == nullptr)
        return;
    const GameStringGroup* library = nullptr;
    for (const GameStringGroup* group : root->GetGroups())
    {
        if (group != nullptr && group->GetId().Equals(kStringGroup))
        {
            library = group;
            break;
        }
    }
    if (library == nullptr)
        return;
    for (const GameStringGroup* group : library->GetGroups())
    {
        if (group != nullptr)
            DialogueBuildGroup(m_dialogues, library->GetId().c_str(), *group, std::string());
    }
}
