#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "platform/Types.h"

// One enabled mod whose files are mounted: where they are and which extra
// item files it lists.
struct DravonMountedMod
{
    // The mod's key, as its mods-list line names it.
    NameString m_key;
    // The mount holding the mod's own files; the paths in m_itemFiles are
    // inside it.
    NameString m_mountName;
    // The lines of the mod's "common.dat_items.dat" in file order, empty
    // lines included (a line ending is LF or CR LF; the last line needs
    // none). Unchecked: whoever opens them decides which are acceptable.
    DynarraySafe<NameString> m_itemFiles;
};

// The installed mods and their mounts.
//
// Still mostly a stand-in: Refresh and Clear record their calls in the
// game-system call log (GameSystemCallLog.h), and Refresh mounts nothing
// yet, so the list of mounted mods stays empty in the running game. A mod
// folder can be mounted directly (MountModFolder); its extra item files are
// then listed for the item configuration.
//
// Main thread only.
class DravonModsManager
{
public:
    // The longest line "common.dat_items.dat" may hold, in bytes; a longer
    // line is dropped with a warning.
    static constexpr u32 kMaxItemListLineLength = 16384;
    // The largest item list read, in bytes; a larger one is not read (warned).
    static constexpr u32 kMaxItemListSize = 1u << 20;

    // Makes sure the mods folder exists, reads the mods list and mounts every enabled mod.
    void Refresh();
    // Drops every mod entry. The mounts stay (mods are not unmounted).
    void Clear();

    // Mounts the host folder `folder` as the files of the enabled mod `key`
    // (mount "mod_<key>"), appends it to the mounted mods and reads its item
    // list "common.dat_items.dat" from that mount when there is one. False,
    // with a warning, for a key that is empty, longer than 64 characters or
    // holds other than letters, digits, "_" and "-", for a key already
    // mounted, and when the folder cannot be mounted (the file system logs
    // why).
    bool MountModFolder(const char* key, const char* folder);

    // The mounted enabled mods in mount order: the order in which their item
    // files are read, later ones overriding earlier ones.
    const DynarraySafe<DravonMountedMod>& GetMountedMods() const { return m_mountedMods; }

private:
    DynarraySafe<DravonMountedMod> m_mountedMods;
};

// The game's one mods manager, built before main and destroyed at exit.
DravonModsManager& GetDravonModsManager();
