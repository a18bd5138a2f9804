#pragma once
#include "core/containers/Dynarray.h"
#include "game/characters/DravonDialogueRecords.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

class FileWriter;

// The dwellers' dialogues. A final build reads them from "Dialogues.bin" in
// the "Common" mount; other builds rebuild them from the string tree's group
// "Dialogues". The game does not hold dialogues yet: each operation only
// remembers that it was asked (GetDialogueSystemRequests), so that the load
// order can be checked, and reads and writes nothing.
//
// Main thread only, as the configurations.
enum class DialogueSystemRequest : u8
{
    Load,
    RebuildFromStrings,
    Clear,
    Write,
};

class DravonDialogueSystem : public RTTIReflected<DravonDialogueSystem, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "DravonDialogueSystem";
    static void RegisterRTTI(RTTIClassBuilder<DravonDialogueSystem>& builder);

    static constexpr const char* kFileName = "Dialogues";
    static constexpr const char* kExtension = "bin";
    static constexpr const char* kMount = "Common";
    static constexpr const char* kStringGroup = "Dialogues";

    // Reads the dialogues from their file. False for now: nothing is read.
    bool Load();
    // Rebuilds the dialogues from the string tree's group "Dialogues".
    void RebuildFromStrings();
    // Drops every dialogue.
    void Clear();
    // Writes the dialogues to `writer`. False for now: nothing is written.
    bool Write(FileWriter& writer);

    // Fills `out` (emptied first) with the variants of the dialogues named
    // `name`, in library order: every variant when `tags` is empty, else
    // those whose variant name is one of the tags (each once). A dialogue
    // of that name without variants ends the search with what was found
    // before it. The pointers stay valid until the library changes.
    void FindVariants(const NameString& name, const DynarraySafe<NameString>& tags,
                      Dynarray<const DravonDialogueVariant*>& out) const;

    // The dialogues, in build or file order.
    DynarraySafe<DravonDialogue> m_dialogues;

    // Every request since the last ClearRequests, oldest first.
    const Dynarray<DialogueSystemRequest>& GetRequests() const { return m_requests; }
    void ClearRequests() { m_requests.Clear(); }

private:
    Dynarray<DialogueSystemRequest> m_requests;
};

// The game's one dialogue system, built before main and destroyed at exit.
DravonDialogueSystem& GetDravonDialogueSystem();
