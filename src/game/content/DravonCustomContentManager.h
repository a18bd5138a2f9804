#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/content/BaseWorkshopHelper.h"
#include "game/content/CustomContentFolders.h"
#include "game/content/DravonCustomContentDweller.h"
#include "game/content/DravonCustomContentLocationPack.h"
#include "game/content/DravonCustomContentScenario.h"
#include "platform/Types.h"
#include "reflection/SimpleGUID.h"

#include <memory>

class BaseThread;
class CommandBuffer;
class DravonCustomContentMod;
class DravonCustomContentWorkshopDweller;
class DravonCustomContentWorkshopScenario;

// A panel that hears the manager's workshop events.
using WorkshopEventCallback = void (*)(void* context, const WorkshopEvent& event);

// The player's custom content while the menus are shown: the custom
// characters, custom scenarios and location packs found as record files in
// the content folder, and the custom portrait pictures of the portraits
// folder. The menu state makes one when the menus start (Init, then
// LoadAll) and deletes it when they end; everyone else asks the menu state
// (GetCurrentCustomContentManager) and allows for none.
//
// The folders come from the custom content configuration: the content
// folder is ContentExtraPath + "/" + ContentDirectory, the portraits folder
// ContentExtraPath + "/" + PortraitsDirectory, and the built-in packs
// ("Map Pack 1" to "Map Pack 5", extension "lpk") lie in the program
// folder's ContentDirectory. Since a mod can replace the configuration,
// ContentExtraPath must be "locals" or a folder inside it and the two
// directory names single path components; a folder that breaks the rule is
// refused (logged) and the manager works without it.
//
// The lists hold copies by value and keep their order; pointers the look-ups
// answer stay valid until the list changes. A record file is written on the
// resource manager's worker (StoreData) and replaces the old file whole or
// not at all. Everything else runs on the main thread.
class DravonCustomContentManager : public IWorkshopListener
{
public:
    // The built-in location packs: "Map Pack 1" to "Map Pack 5", ".lpk".
    static constexpr const char* kMapPackNameFormat = "Map Pack %u";
    static constexpr u32 kMapPackCount = 5;
    // The mount of the player's own files, and of the program folder.
    static constexpr const char* kUserMount = "locals";
    static constexpr const char* kProgramMount = "programDir";

    // With the inert workshop helper.
    DravonCustomContentManager();
    // `workshopHelper` null: the inert one.
    explicit DravonCustomContentManager(std::unique_ptr<BaseWorkshopHelper> workshopHelper);
    // Empties the lists. A store still on the worker is carried out in full.
    ~DravonCustomContentManager() override;
    DravonCustomContentManager(const DravonCustomContentManager&) = delete;
    DravonCustomContentManager& operator=(const DravonCustomContentManager&) = delete;

    // Empties the four lists.
    void Clear();
    // Empties the lists; makes the portraits folder and the content folder
    // when missing ("CUSTOM CONTENT:: Couldn't create portraits directory
    // %s/%s", "CUSTOM CONTENT:: Couldn't create custom content directory
    // %s/%s", and goes on); copies each built-in pack present into the
    // content folder unless the player has one of that name; keeps scripts
    // out of the content, portraits and workshop staging folders; then gives
    // the workshop helper this manager as its listener and starts it.
    void Init();
    // Fills the scenarios, dwellers and location packs from the record files
    // of the content folder (in the folder's order; a file that is short,
    // unreadable, fails its CRC or holds another kind is skipped) and the
    // portraits from its "*.jpg" pictures, each made a texture.
    void LoadAll();

    // Keeps the listed record of the argument's ContentGUID, or lists a copy
    // of the argument, and writes that record's file.
    void StoreDweller(const DravonCustomContentDweller& dweller);
    void StoreScenario(const DravonCustomContentScenario& scenario);
    void StoreLocationPack(const DravonCustomContentLocationPack& pack);
    // Posts the job that writes `record`'s file (named from its Name) on the
    // resource manager's worker; nothing when its solid form is empty.
    void WriteContentFile(const DravonCustomContentBase& record);
    // Deletes the record's file (on the worker, after every store posted
    // before it), then the first listed record of its kind and ContentGUID
    // (a workshop character's item is unsubscribed first).
    void DeleteContent(const DravonCustomContentBase& record);

    // ---- Deleting a file only ----
    // Deletes the record's file (named from its Name) and nothing of the
    // lists: what a rename leaves behind. Only once `replacement`'s file
    // reads back whole as a record of the same kind, so a failed store of
    // the renamed record leaves the old file; nothing when both names make
    // one file. On the worker, after every store posted before it; at once
    // when there is no worker.
    void DeleteContentFile(const DravonCustomContentBase& record, const DravonCustomContentBase& replacement);
    // Worker side of DeleteContentFile.
    static void DeleteData(BaseThread* thread, u32 value, CommandBuffer& ring);
    // ---- End of deleting a file only ----

    // 0xBEEFDEE1 scenarios, 0xDEEDEE00 dwellers, 0xFEEDDEE0 location packs;
    // null for any other tag and for an index out of range.
    DravonCustomContentBase* GetContent(u32 fileTag, i32 index);
    DravonCustomContentDweller* FindDwellerByGuid(const SimpleGUID& guid);
    const DravonCustomContentDweller* FindDwellerByGuid(const SimpleGUID& guid) const;
    i32 FindDwellerIndexByGuid(const SimpleGUID& guid) const;
    // By the file name the name makes (compared on 256 characters): a name
    // with "|" and the same name with "_" in its place are one name.
    DravonCustomContentDweller* FindDwellerByName(const u16* name);
    DravonCustomContentScenario* FindScenarioByName(const u16* name);
    DravonCustomContentLocationPack* FindLocationPackByName(const u16* name);

    // Reads one record file (`directory` + "/" + `fileName`, or the name
    // alone without a directory), logging "CUSTOM CONTENT:: Reading data
    // from %s ". True with the tag and the payload (the caller's) when it was
    // read whole and its CRC matched; false, `payload` empty, otherwise.
    static bool ReadContentFile(const char* fileName, const char* directory, u32& fileTag,
                                Dynarray<u8>& payload);

    // Worker side of a store: reads the job's fields from `ring` and writes
    // the file. Touches nothing of any manager, so a job posted before its
    // manager was deleted is still carried out in full.
    static void StoreData(BaseThread* thread, u32 value, CommandBuffer& ring);

    // ---- File-name characters ----
    // Whether a typed character may stand in a content file name as
    // itself: printable ASCII (32-126) but for ! # $ % & ' ( ) * + , . / :
    // ; < = > ? \ | and the double quotation mark. Name entries let only
    // these through, so a name and its file name agree.
    static bool IsCharacterAllowedInFileName(u32 code);
    // ---- End of file-name characters ----

    // Releases every custom portrait texture the program holds (LoadAll
    // takes them) and empties that program-wide list.
    static void ReleaseCustomPortraits();

    const DynarraySafe<DravonCustomContentDweller>& GetDwellers() const { return m_dwellers; }
    const DynarraySafe<DravonCustomContentScenario>& GetScenarios() const { return m_scenarios; }
    const DynarraySafe<DravonCustomContentLocationPack>& GetLocationPacks() const { return m_locationPacks; }
    // The paths of the custom portraits LoadAll found: what a custom
    // character's portrait texture name holds.
    const DynarraySafe<NameString>& GetPortraits() const { return m_portraits; }
    BaseWorkshopHelper& GetWorkshopHelper() { return *m_workshopHelper; }
    // The folders of the custom content configuration, resolved (and any
    // refused name logged) by Init or by the first operation that needs
    // them; empty where refused. A manager without a content folder lists
    // what it is given but reads and writes no record file.
    const CustomContentFolders& GetFolders();

    // -- The workshop (DravonCustomContentManagerWorkshop.cpp) --

    // IWorkshopListener: what the helper tells the manager.
    void LoadWorkshopDwellers() override;
    void OnWorkshopItemsQueried() override;
    void OnWorkshopItemInstalled(i32 itemIndex) override;
    void OnWorkshopItemRemoved(i32 itemIndex) override;
    void OnWorkshopItemsUpdated() override;
    void OnWorkshopItemSubmitted(bool success, bool agreementAccepted) override;

    // Adds a panel to the workshop listeners, once per context; listeners
    // live as long as the manager and hear events in the order added.
    void AddWorkshopListener(void* context, WorkshopEventCallback callback);
    // True when a workshop character was read from the item's files into `target`.
    bool GetCustomWorkshopDweller(i32 itemIndex, DravonCustomContentWorkshopDweller& target);
    // Lists the package's character (with its portrait) unless one of its
    // ContentGUID is listed.
    void LoadWorkshopDweller(DravonCustomContentWorkshopDweller& package);
    // True when a workshop scenario was read from the installed item's files.
    bool GetCustomWorkshopScenario(i32 itemIndex, DravonCustomContentWorkshopScenario& target);
    // Appends every item with any of `filterTags` (every item for an empty filter).
    void ListInstalledWorkshopItems(const DynarraySafe<NameString>& filterTags,
                                    Dynarray<WorkshopItem*>& items);
    void ListWorkshopItems(const DynarraySafe<NameString>& filterTags, Dynarray<WorkshopItemEntry>& entries);
    WorkshopItem* GetItemContent(i32 itemIndex);
    // Stages and submits a character or a mod; `itemIndex` -1 publishes a new item.
    // Every upload is answered by one event 3, 4 or 5: one that stops
    // before its submission (an unavailable workshop among the reasons) by
    // event 4 at once.
    void UploadWorkshopDweller(const char* title, const char* description,
                               DravonCustomContentWorkshopDweller& package, i32 visibility, i32 itemIndex);
    void UploadWorkshopMod(const char* title, const char* description, DravonCustomContentMod& mod,
                           i32 visibility, i32 itemIndex);
    // Whether the workshop can publish at all; the panels offer no upload
    // while it cannot.
    bool IsWorkshopAvailable() const { return m_workshopHelper && m_workshopHelper->IsAvailable(); }
    // The answer to the latest upload (the event of type 3, 4 or 5), so that
    // a panel opened after an answer that came at once still shows it; type
    // 0 while that upload waits and before any.
    const WorkshopEvent& GetLastSubmissionAnswer() const { return m_lastSubmissionAnswer; }
    // Fills the package's portrait bytes from the character's portrait file.
    void PrepareWorkshopDwellerForUpload(DravonCustomContentWorkshopDweller& package);
    // The folder uploads are staged in (logical path), resolved by Init or
    // the first upload; empty when the configuration's names were refused
    // (see WorkshopStagingFolder.h), and no upload is then made.
    const char* GetWorkshopStagingFolder();

private:
    struct WorkshopListener
    {
        void* Context = nullptr;
        WorkshopEventCallback Callback = nullptr;
    };
    void SendWorkshopEvent(u64 type, u32 value);
    // An upload starts: no answer yet.
    void BeginSubmission() { m_lastSubmissionAnswer = WorkshopEvent(); }
    // The uploads' steps; false when the upload stopped before its submission.
    bool SubmitWorkshopDweller(const char* title, const char* description,
                               DravonCustomContentWorkshopDweller& package, i32 visibility, i32 itemIndex);
    bool SubmitWorkshopMod(const char* title, const char* description, DravonCustomContentMod& mod,
                           i32 visibility, i32 itemIndex);
    // Init: the content and portraits folders and the staging folder join the
    // files scripts may not touch.
    void PrepareWorkshopFolders();
    // Empties and makes the staging folder; false (logged) when there is none.
    bool RecreateWorkshopStagingFolder();
    // Writes the staged character's record file "temp.dat".
    void WriteStagedWorkshopDweller(const char* staging, const Dynarray<u8>& payload);
    // The steps both uploads share: empties and makes the staging folder,
    // then takes the item the upload fills (a new one, CreateItem, for an
    // index below 0, else the listed one) with the staging folder as its
    // DirectoryPath; null (logged) when there is no staging folder, it has no
    // path the workshop can take or the helper has no such item.
    WorkshopItem* StageUploadItem(i32 itemIndex, const char* what);
    // Fills the item's texts, tags and flags and submits it.
    void SubmitUpload(WorkshopItem& item, i32 itemIndex, const char* title, const char* description,
                      const NameString& tag, i32 visibility);

    // Reads one file of the content folder and lists its record (LoadAll).
    void LoadContentFile(const char* fileName);
    void LoadPortraits();

    CustomContentFolders m_folders;
    bool m_foldersResolved = false;
    std::unique_ptr<BaseWorkshopHelper> m_workshopHelper;
    DynarraySafe<DravonCustomContentDweller> m_dwellers;
    DynarraySafe<DravonCustomContentScenario> m_scenarios;
    DynarraySafe<DravonCustomContentLocationPack> m_locationPacks;
    DynarraySafe<NameString> m_portraits;
    Dynarray<WorkshopListener> m_workshopListeners;
    WorkshopEvent m_lastSubmissionAnswer;
    char m_workshopStagingFolder[kMaxPathLength] = {};
    bool m_workshopStagingResolved = false;
};

// The manager of the current top-level state (the menu state's), or null.
DravonCustomContentManager* GetCurrentCustomContentManager();
