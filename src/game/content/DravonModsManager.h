#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/content/DravonModEntry.h"
#include "localization/LocalizationMods.h"
#include "platform/Types.h"

class DravonCustomContentManager;
struct WorkshopItem;

// Goes with the mods manager's own mounting: one mounted mod folder.
struct DravonMountedMod
{
    NameString m_key;
    NameString m_mountName;
    DynarraySafe<NameString> m_itemFiles;
};

// The installed mods: the list file "locals/Mods/Mods.list", the mounting of
// every enabled mod's containers onto the game's own mounts of their kind,
// in list order, the extra item files and add-on string files they bring,
// and which files each mod holds. The game delegate runs InitMods before the
// main script and ClearMods when the program closes; the mods panel and the
// workshop change the list.
//
// Main thread only.
class DravonModsManager : public LocalizationModsProvider
{
public:
    // Makes sure "locals/Mods" exists, reads the list and mounts every mod
    // in list order.
    void InitMods();
    // Reads "Mods.list" anew into the list; mounts nothing.
    void LoadModsList();
    // Writes "Mods.list" anew.
    void SaveModsList();
    // Mounts an enabled mod's containers ("common", "textures",
    // "localizations", "sounds") and reads its item list.
    void MountMod(DravonModEntry& mod);

    void AddOrUpdateWorkshopMod(const WorkshopItem& item);
    void RemoveWorkshopMod(const char* folder);
    // Adds every installed workshop mod not yet listed.
    void SyncWorkshopMods(DravonCustomContentManager& contentManager);
    // Removes `mod` from the lists and deletes it; `mod` is null afterwards.
    // Nothing is saved or unmounted.
    void RemoveMod(DravonModEntry*& mod);
    // The new index of the first mod with `key`; 0 when none has it.
    i32 MoveModUp(const NameString& key);
    i32 MoveModDown(const NameString& key);
    // Disables every mod and saves the list.
    void DisableAllMods();
    // Appends, once each, the titles of the enabled mods after `mod` that
    // share a file with it.
    void GetOverridingMods(const DravonModEntry& mod, DynarraySafe<NameString>& titles) const;
    // Deletes every mod.
    void ClearMods();

    const Dynarray<DravonModEntry*>& GetMods() const { return m_mods; }
    // The item files the enabled mods list, names inside "common"; the item
    // configuration reads each as an extra item file.
    const DynarraySafe<NameString>& GetExtraItemFiles() const { return m_extraItemFiles; }
    const Dynarray<DravonModEntry*>& GetLocalizationMods() const { return m_localizationMods; }
    bool IsModsInUse() const { return m_modsInUse; }
    void SetModsInUse(bool inUse) { m_modsInUse = inUse; }

    // LocalizationModsProvider: the keys of the mods with add-on strings.
    void CollectLocalizationModIds(DynarraySafe<NameString>& ids) const override;

    // Go with the mods manager's own mounting.
    void Refresh();
    void Clear();
    bool MountModFolder(const char* key, const char* folder);
    const DynarraySafe<DravonMountedMod>& GetMountedMods() const { return m_mountedMods; }
    static constexpr u32 kMaxItemListLineLength = 16384;
    static constexpr u32 kMaxItemListSize = 1u << 20;

private:
    DynarraySafe<DravonMountedMod> m_mountedMods;
    Dynarray<DravonModEntry*> m_mods;
    Dynarray<DravonModEntry*> m_localizationMods;
    DynarraySafe<NameString> m_extraItemFiles;
    bool m_modsInUse = false;
};

// The game's one mods manager, built before main and destroyed at exit.
DravonModsManager& GetDravonModsManager();
