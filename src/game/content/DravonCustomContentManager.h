#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/content/DravonCustomContentDweller.h"
#include "platform/Types.h"

#include <memory>

class DravonWorkshopHelper;

// The player's custom content (scenarios, location packs, dwellers), kept in
// the custom content folder of the "locals" mount. The menu state makes one
// for each stay and deletes it when it stops.
//
// Init readies the folders and copies the game's map packs into the custom
// content folder; LoadCustomContent lists the content files found there.
// The content files themselves are read once their records' file form
// exists: until then the lists hold the files' names only. Every operation
// records its call in the game-system call log (GameSystemCallLog.h).
//
// Main thread only.
class DravonCustomContentManager
{
public:
    // The folders Init makes in the "locals" mount.
    static constexpr const char* kPortraitsFolder = "locals/Portraits";
    static constexpr const char* kCustomContentFolder = "locals/CustomContent";
    // Where the game's own map packs are, and how they are named: "Map Pack
    // 1" to "Map Pack 5", extension "lpk".
    static constexpr const char* kMapPackSourceFolder = "common/MapPacks";
    static constexpr const char* kMapPackNameFormat = "Map Pack %u";
    static constexpr const char* kMapPackExtension = "lpk";
    static constexpr u32 kMapPackCount = 5;
    // The extension of the player's content files.
    static constexpr const char* kContentFileExtension = "dat";
    // LoadCustomContent lists at most this many content files (the rest is
    // warned about and left out).
    static constexpr i32 kMaxContentFiles = 4096;

    // With the inert workshop helper.
    DravonCustomContentManager();
    // `workshopHelper` null: the inert one.
    explicit DravonCustomContentManager(std::unique_ptr<DravonWorkshopHelper> workshopHelper);
    ~DravonCustomContentManager();
    DravonCustomContentManager(const DravonCustomContentManager&) = delete;
    DravonCustomContentManager& operator=(const DravonCustomContentManager&) = delete;

    // Empties the lists (scenarios, location packs, dwellers, names).
    void Clear();
    // Empties the lists; makes the portraits and custom content folders
    // (a folder that cannot be made is logged "CUSTOM CONTENT:: Couldn't
    // create portraits directory %s/%s" or "CUSTOM CONTENT:: Couldn't
    // create custom content directory %s/%s", and Init goes on); copies
    // each map pack that is present into the custom content folder (a copy
    // there already is kept); then tells the workshop helper. False when
    // the custom content folder is not there afterwards.
    bool Init();
    // Lists every content file of the custom content folder (by name, in
    // the order the folder lists them) and each map pack there; the lists
    // are emptied first. Nothing is listed when the folder is missing.
    void LoadCustomContent();
    // Lets the resources the custom content still holds for its previews
    // go (at every scene start).
    void ReleasePendingResources();

    // The content files and the map packs LoadCustomContent found.
    const DynarraySafe<NameString>& GetContentFileNames() const { return m_contentFileNames; }
    const DynarraySafe<NameString>& GetLocationPackNames() const { return m_locationPackNames; }

    // ---- Custom characters ----
    // Lists a copy of `dweller` unless a character of its ContentGUID is
    // listed already (Clear and Init empty the list). Content files add
    // theirs once their file form is read.
    void AddCustomDweller(const DravonCustomContentDweller& dweller);
    // The listed character whose ContentGUID is `guid`, or null.
    const DravonCustomContentDweller* FindCustomDweller(const SimpleGUID& guid) const;
    // ---- End of custom characters ----

private:
    std::unique_ptr<DravonWorkshopHelper> m_workshopHelper;
    DynarraySafe<NameString> m_contentFileNames;
    DynarraySafe<NameString> m_locationPackNames;
    DynarraySafe<DravonCustomContentDweller> m_customDwellers;
};

// The custom-content manager the delegate empties at shut-down and tells of
// every scene start, built before main and destroyed at exit.
DravonCustomContentManager& GetDravonCustomContentManager();
