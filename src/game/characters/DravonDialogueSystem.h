#pragma once
#include "core/containers/Dynarray.h"
#include "game/characters/DravonDialogueRecords.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

class FileReader;
class FileWriter;
class GameStringGroup;

// The library of the characters' scripted conversations. A final build reads
// it from "Dialogues.bin" in the "Common" mount; other builds rebuild it from
// the master string tree's group "Dialogues", so that writers make dialogues
// by adding strings:
//
//   Dialogues/Meet/A_1, B_1, A_2       -> dialogue "Meet", one unnamed variant
//   Dialogues/Cheer/Sad_00/..., Sad_01/ -> dialogues "Cheer/Sad_00" and
//                                          "Cheer/Sad_01" (one unnamed variant
//                                          each), then "Cheer" with the
//                                          variants "Sad_00" and "Sad_01"
//
// A string's key up to its first "_" is the role that speaks it. Dialogues
// stand in post-order (a group's after those of its child groups).
//
// Main thread only. Nothing changes the library during play; pointers to its
// variants stay valid until it is loaded, rebuilt or cleared.
class DravonDialogueSystem : public RTTIReflected<DravonDialogueSystem, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "DravonDialogueSystem";
    static void RegisterRTTI(RTTIClassBuilder<DravonDialogueSystem>& builder);

    static constexpr const char* kFileName = "Dialogues";
    static constexpr const char* kExtension = "bin";
    static constexpr const char* kMount = "Common";
    static constexpr const char* kStringGroup = "Dialogues";
    // The file is the plain solid form: no layout check value, no CRC-32.
    static constexpr u32 kFileMode = 0;
    // A line's string key is formatted into a buffer of this many bytes; a
    // longer key is left out with a warning naming its group.
    static constexpr u32 kKeyBufferSize = 1024;

    // "Dialogues.bin", the library's data file in the "Common" mount.
    static const char* GetFileName() { return "Dialogues.bin"; }

    // Reads the library from "Dialogues.bin". A missing file changes nothing
    // and logs nothing (false). A file that does not read whole (short,
    // inconsistent, bytes left over) also leaves the library as it was,
    // with an error naming the file (false).
    bool Load();
    // The same from an open reader; `sourceName` names it in the error.
    bool LoadFromReader(FileReader& reader, const char* sourceName);
    // Rebuilds the library from the string manager's master tree (empty when
    // there is no string manager or no "Dialogues" group).
    void BuildFromStrings();
    // Rebuilds the library from the string tree whose root is `root`: its
    // first child group named "Dialogues" (null root or no such group: an
    // empty library). The data build makes "Dialogues.bin" with this.
    void BuildFromGroup(const GameStringGroup* root);
    // Drops every dialogue.
    void Clear();
    // Writes the library in its file form to an open writer; false (nothing
    // written) when the writer holds no open file or the write fails.
    bool SaveToWriter(FileWriter& writer);

    // Fills `out` (emptied first) with the variants of the dialogues named
    // `name`, in library order: every variant when `tags` is empty, else
    // those whose variant name is one of the tags (each once). A dialogue
    // of that name without variants ends the search with what was found
    // before it. The pointers stay valid until the library changes.
    void FindVariants(const NameString& name, const DynarraySafe<NameString>& tags,
                      Dynarray<const DravonDialogueVariant*>& out) const;

    // The dialogues, in build or file order.
    DynarraySafe<DravonDialogue> m_dialogues;
};

// The game's one dialogue library, built before main and destroyed at exit.
DravonDialogueSystem& GetDravonDialogueSystem();
