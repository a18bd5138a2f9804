#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/content/DravonModEntry.h"
#include "localization/LocalizationMods.h"
#include "platform/Types.h"

class DravonCustomContentManager;
struct WorkshopItem;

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
    DravonModsManager() = default;
    ~DravonModsManager() override;
    DravonModsManager(const DravonModsManager&) = delete;
    DravonModsManager& operator=(const DravonModsManager&) = delete;

    // Makes sure "locals/Mods" exists, reads the list and mounts every mod
    // in list order.
    void InitMods();
    // Reads "Mods.list" anew into the list; mounts nothing.
    void LoadModsList();
    // Writes "Mods.list" anew; nothing while the file on disk could not be
    // read (see m_listUnreadable).
    void SaveModsList();
    // Mounts an enabled mod's containers ("common", "textures",
    // "localizations", "sounds") and reads its item list. A local mod's files
    // are "locals/Mods/<key>_<file>", a workshop mod's "<folder>/<file>"; a
    // workshop folder outside the workshop item root is kept in the list but
    // nothing of it is read (one warning).
    void MountMod(DravonModEntry& mod);

    // Lists (or updates) the workshop item's mod under its folder, mounts it
    // and saves the list. A folder outside the workshop item root, or one
    // the list file cannot hold ("|" or a line break), is refused (logged).
    void AddOrUpdateWorkshopMod(const WorkshopItem& item);
    // Unlists and deletes the workshop mod of `folder` and saves the list;
    // nothing when there is none.
    void RemoveWorkshopMod(const char* folder);
    // Adds every installed workshop mod not yet listed.
    void SyncWorkshopMods(DravonCustomContentManager& contentManager);
    // Removes `mod` from every list and deletes it; `mod` is null
    // afterwards. Nothing is saved or unmounted.
    void RemoveMod(DravonModEntry*& mod);
    // The new index of the first mod with `key`; 0 when none has it.
    i32 MoveModUp(const NameString& key);
    i32 MoveModDown(const NameString& key);
    // Disables every mod and saves the list.
    void DisableAllMods();
    // Appends, once each, the titles of the enabled mods after `mod` that
    // share a file with it.
    void GetOverridingMods(const DravonModEntry& mod, DynarraySafe<NameString>& titles) const;
    // Deletes every mod and forgets the extra item files and which
    // containers were mounted: the program is closing.
    void ClearMods();

    const Dynarray<DravonModEntry*>& GetMods() const { return m_mods; }
    // The item files the enabled mods list, names inside "common", each once
    // (lines that could leave "common" are refused with a warning each); the
    // item configuration reads each as an extra item file. Not emptied by
    // InitMods, only by ClearMods.
    const DynarraySafe<NameString>& GetExtraItemFiles() const { return m_extraItemFiles; }
    const Dynarray<DravonModEntry*>& GetLocalizationMods() const { return m_localizationMods; }
    bool IsModsInUse() const { return m_modsInUse; }
    void SetModsInUse(bool inUse) { m_modsInUse = inUse; }

    // LocalizationModsProvider: the keys of the mods with add-on strings.
    void CollectLocalizationModIds(DynarraySafe<NameString>& ids) const override;

    // ---- Switching the mods off from the menus ----
    // Forgets which mods bring add-on strings, so that no later merge of the
    // string files takes theirs; the mods themselves stay listed.
    void ClearLocalizationMods() { m_localizationMods.Clear(); }
    // ---- End of switching the mods off ----

    // The folder under which a workshop service keeps its items (a host or
    // physical path). A workshop mod's folder is used only when it lies
    // inside it; while it is empty (the default) no workshop folder is.
    void SetWorkshopItemRoot(const char* folder);
    const char* GetWorkshopItemRoot() const { return m_workshopItemRoot.c_str(); }
    // Whether `folder` lies inside the workshop item root (both resolved on
    // disk, so links and ".." cannot lead out of it).
    bool IsInsideWorkshopItemRoot(const char* folder) const;

    // A mod's item list: at most this many bytes, lines of at most this
    // many characters (longer ones are dropped with a warning).
    static constexpr u32 kMaxItemListLineLength = 16384;
    static constexpr u32 kMaxItemListSize = 1u << 20;

private:
    // The container `fileName` of `mod` mounted onto the game's mount of
    // `kind` (once per container file, however often the list is read),
    // then ReadModIndex; whether the container is mounted.
    bool MountModContainer(DravonModEntry& mod, u32 kind, const char* fileName);
    void ReadModIndex(DravonModEntry& mod, u32 kind, const char* containerPath);
    void ReadModItemList(DravonModEntry& mod);
    // Appends `name` to the extra item files unless it is there already.
    void AddExtraItemFile(const char* name);
    // Takes `mod` out of the lists (not deleting it).
    void Unlist(DravonModEntry* mod);
    DravonModEntry* FindWorkshopMod(const char* folder) const;

    Dynarray<DravonModEntry*> m_mods;
    // Workshop mods by key; few enough for a list.
    Dynarray<DravonModEntry*> m_workshopMods;
    Dynarray<DravonModEntry*> m_localizationMods;
    DynarraySafe<NameString> m_extraItemFiles;
    // The physical paths of the containers mounted so far, so that a second
    // InitMods adds none twice; emptied by ClearMods.
    DynarraySafe<NameString> m_mountedContainers;
    NameString m_workshopItemRoot;
    bool m_modsInUse = false;
    // Set by LoadModsList when "Mods.list" exists but cannot be read whole;
    // SaveModsList then leaves the file alone.
    bool m_listUnreadable = false;
};

// The game's one mods manager, built before main and destroyed at exit.
DravonModsManager& GetDravonModsManager();
