#pragma once
#include "core/names/NameString.h"
#include "game/content/ModFileKeys.h"

// One mod of the mods list, owned by the mods manager.
struct DravonModEntry
{
    // The first field of its line: the prefix of a local mod's files in the
    // Mods folder; for a workshop mod, the folder of its files.
    NameString m_key;
    // For a workshop mod the same text as m_key; empty for a local mod.
    NameString m_workshopFolder;
    NameString m_title;
    NameString m_description;
    bool m_enabled = true;
    // At least one container of the mod was mounted.
    bool m_mounted = false;
    bool m_fromWorkshop = false;
    // The mod's "localizations.dat" was mounted.
    bool m_hasLocalizations = false;
    // A container index of the mod was read into m_fileIndex.
    bool m_indexRead = false;
    // Container kind -> the keys of the files of the mod's container of
    // that kind (the first 32 bits of each index hash).
    ModFileIndex m_fileIndex;
};
