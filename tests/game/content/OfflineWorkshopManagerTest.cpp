/*
 * Drives DravonCustomContentManager through OfflineWorkshopHelper and a real OfflineStore, with
 * item folders on disk as input and events, listings and published files as the results. A test
 * writes its folders, calls StartManager and pumps the store again after each further request,
 * since the answers arrive in ProcessData. Events gather in m_events as text and are taken out
 * step by step. The manager's helper rests on the store's workshop, so the fixture drops the
 * manager before it stops or restarts the store.
 */
#include "WorkshopFixture.h"

#include "game/content/DravonCustomContentMod.h"
#include "game/content/OfflineWorkshopHelper.h"
#include "platform/store/OfflineStore.h"
#include "support/OfflineWorkshopFolders.h"
#include "support/image/TestJpeg.h"

#include <filesystem>
#include <string>
#include <vector>

// The custom content manager over the offline store's workshop, as the
// menus run it: item folders in the user folder, callbacks pumped by the
// store, characters fetched from items, listings, and uploads that come back
// as the user's own items.
namespace
{
using testsupport::FileExists;
using testsupport::MakeOfflineWorkshopItem;
using testsupport::OfflineWorkshopRoot;
using testsupport::ReadFileBytes;
using testsupport::SortedNamesIn;
using testsupport::WriteFileBytes;
namespace fs = std::filesystem;

// The context is the fixture's m_events, handed over in StartManager. An event becomes its type
// and its value with a space between, so type 3 with value 1 reads "3 1".
void HearEvent(void* context, const WorkshopEvent& event)
{
    static_cast<std::vector<std::string>*>(context)->push_back(std::to_string(event.Type) + " " +
                                                               std::to_string(event.Value));
}

class OfflineWorkshopManager : public WorkshopFixture
{
protected:
    void SetUp() override
    {
        WorkshopFixture::SetUp();
        StartStore(true);
    }

    void TearDown() override
    {
        // The manager's helper lets go of the store's workshop first.
        m_manager.reset();
        m_store.Shutdown();
        WorkshopFixture::TearDown();
    }

    // The store as the engine starts it: the user folder is "locals".
    void StartStore(bool agreementAccepted)
    {
        m_manager.reset();
        m_store.Shutdown();
        platform::StoreInitOptions options;
        options.storageFolder = m_home.Path() + "/locals";
        options.workshopAgreementAccepted = agreementAccepted;
        ASSERT_TRUE(m_store.Init(options));
        ASSERT_NE(m_store.Workshop(), nullptr);
    }

    // A manager over the offline workshop, started and pumped once.
    void StartManager()
    {
        // The old manager must be destroyed before the new one is built. The assignment below by
        // itself would construct the new helper first, and for that time two helpers would sit on
        // one workshop.
        m_manager.reset();
        m_manager = std::make_unique<DravonCustomContentManager>(
            std::make_unique<OfflineWorkshopHelper>(*m_store.Workshop()));
        // Listening begins before Init and the pump, so m_events already holds the outcome of the
        // first query when this returns. Tests that don't care about it call TakeEvents() to drop
        // it.
        m_manager->AddWorkshopListener(&m_events, &HearEvent);
        m_manager->Init();
        m_store.ProcessData();
    }

    std::string Root() const { return OfflineWorkshopRoot(m_home.Path() + "/locals"); }
    std::string Mods() const { return m_home.Path() + "/locals/Mods"; }

    // The pairs are file names and their bytes, placed beside the item text. Without them the
    // folder holds item.txt alone.
    void MakeItem(const std::string& folder, const std::string& itemText,
                  const std::vector<std::pair<std::string, std::string>>& files = {})
    {
        MakeOfflineWorkshopItem(Root(), folder, itemText, files);
    }

    // Gives the store indexes of the items that pass the filter. No tags lets every item through;
    // with several tags one match is enough, so {"Nothing", "Character"} still finds the
    // characters.
    std::vector<i32> Listed(std::initializer_list<const char*> tags)
    {
        DynarraySafe<NameString> filter;
        for (const char* tag : tags)
            filter.Add(NameString(tag));
        Dynarray<WorkshopItemEntry> entries;
        m_manager->ListWorkshopItems(filter, entries);
        std::vector<i32> indexes;
        for (const WorkshopItemEntry& entry : entries)
            indexes.push_back(entry.ItemIndex);
        return indexes;
    }

    std::vector<std::string> TakeEvents() { return std::exchange(m_events, {}); }

    // The buffer has one more byte than the text for the terminator. Tests use the result as the
    // name of a fetched portrait's file.
    static std::string GuidText(const SimpleGUID& guid)
    {
        char text[SimpleGUID::kTextLength + 1];
        guid.ToString(text, sizeof(text));
        return text;
    }

    platform::OfflineStore m_store;
    std::vector<std::string> m_events;
};

TEST_F(OfflineWorkshopManager, CharactersOfTheItemFoldersArriveAndRefusedPortraitsStayBehind)
{
    const std::string jpeg = testsupport::MakeTestJpeg(8, 8, 5);
    DravonCustomContentWorkshopDweller orla = MakeWorkshopDweller(u"Orla", jpeg);
    // Starts with the same valid JPEG as Orla's, but the 1048576 bytes added behind it push the
    // portrait over 1 MiB, so this case is about size.
    DravonCustomContentWorkshopDweller huge =
        MakeWorkshopDweller(u"Huge", jpeg + std::string(1024 * 1024, '\0'));
    // Small enough, but the bytes are no JPEG, so this case is about the format.
    DravonCustomContentWorkshopDweller fake = MakeWorkshopDweller(u"Fake", "GIF89a not a jpeg");
    MakeItem("orla", "title=Orla\ntags=Character\n", {{"orla.dat", WorkshopPackageFile(orla)}});
    MakeItem("huge", "title=Huge\ntags=Character\n", {{"huge.dat", WorkshopPackageFile(huge)}});
    MakeItem("fake", "title=Fake\ntags=Character\n", {{"fake.dat", WorkshopPackageFile(fake)}});

    StartManager();
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"0 65535"});
    // A refused portrait does not cost the character its place: all three are listed, two of them
    // without a picture.
    ASSERT_EQ(m_manager->GetDwellers().Size(), 3);
    for (const DravonCustomContentDweller& listed : m_manager->GetDwellers())
    {
        // Characters are told apart by their GUID, so the test does not depend on the order in
        // which they were fetched.
        const bool isOrla = listed.m_contentGUID == orla.m_dweller.m_contentGUID;
        SCOPED_TRACE(isOrla ? "orla" : "refused");
        EXPECT_TRUE(listed.m_fromWorkshop);
        // A fetched portrait lies in the content folder under the bare GUID text, with no
        // extension. For a refused one neither the file nor the texture name may exist.
        EXPECT_EQ(FileExists(Content() + "/" + GuidText(listed.m_contentGUID)), isOrla);
        EXPECT_EQ(listed.m_portraitTextureData.m_textureName.IsEmpty(), !isOrla);
    }
    EXPECT_EQ(ReadFileBytes(Content() + "/" + GuidText(orla.m_dweller.m_contentGUID)), jpeg);

    // A second stay of the menus lists each character once again.
    StartManager();
    // The files of the first stay are still on disk here; fetching the same items again must give
    // 3 characters and not 6.
    EXPECT_EQ(m_manager->GetDwellers().Size(), 3);
}

TEST_F(OfflineWorkshopManager, ListingsFilterTheItemsAndRemovedItemsLeave)
{
    DravonCustomContentWorkshopDweller ida = MakeWorkshopDweller(u"Ida");
    DravonCustomContentWorkshopDweller ned = MakeWorkshopDweller(u"Ned");
    MakeItem("a-ida", "title=Ida\ntags=Character\n", {{"ida.dat", WorkshopPackageFile(ida)}});
    // Neither a character nor another user's item: it takes index 1 in the listings but adds
    // nothing to the dwellers, which is why two are expected below.
    MakeItem("b-lamps", "title=Lamps\ntags=Mod,Light\nowned=1\n");
    MakeItem("c-ned", "title=Ned\ntags=Character\n", {{"ned.dat", WorkshopPackageFile(ned)}});
    StartManager();
    ASSERT_EQ(m_manager->GetDwellers().Size(), 2);

    EXPECT_EQ(Listed({}), (std::vector<i32>{0, 1, 2}));
    EXPECT_EQ(Listed({"Light"}), (std::vector<i32>{1}));
    // The unknown tag matches nothing and does no harm; "Character" brings in items 0 and 2.
    EXPECT_EQ(Listed({"Nothing", "Character"}), (std::vector<i32>{0, 2}));
    Dynarray<WorkshopItemEntry> entries;
    m_manager->ListWorkshopItems(DynarraySafe<NameString>(), entries);
    ASSERT_EQ(entries.Size(), 3);
    EXPECT_STREQ(entries[1].Title, "Lamps");
    EXPECT_EQ(entries[1].OwnedByUser, 1);

    // Deleting a fetched character unsubscribes its item.
    const DravonCustomContentDweller* first = m_manager->FindDwellerByGuid(ida.m_dweller.m_contentGUID);
    ASSERT_NE(first, nullptr);
    m_manager->DeleteContent(*first);
    m_store.ProcessData();
    // Indexes do not close up after a removal: with item 0 gone, the others are still 1 and 2.
    // Code may therefore keep an index across the removal of another item.
    EXPECT_EQ(Listed({}), (std::vector<i32>{1, 2}));

    // An item folder taken away leaves with its character at the next query.
    fs::remove_all(Root() + "c-ned");
    // Taking the folder away tells the store nothing by itself; the new query makes it look at the
    // disk, and the pump carries the loss to the manager.
    m_store.Workshop()->QueryItems();
    m_store.ProcessData();
    EXPECT_EQ(m_manager->FindDwellerByGuid(ned.m_dweller.m_contentGUID), nullptr);
    // Ida was deleted above and Ned left with his folder, so no character remains, while the mod
    // keeps its index 1.
    EXPECT_EQ(m_manager->GetDwellers().Size(), 0);
    EXPECT_EQ(Listed({}), (std::vector<i32>{1}));
}

TEST_F(OfflineWorkshopManager, AnUploadedCharacterComesBackAsTheUsersOwnItem)
{
    fs::create_directories(Portraits());
    const std::string portrait = testsupport::MakeTestJpeg(8, 8, 9);
    ASSERT_TRUE(WriteFileBytes(Portraits() + "/vera.jpg", portrait));
    DravonCustomContentWorkshopDweller vera = MakeWorkshopDweller(u"Vera");
    // Names the portrait by its path from "locals" on. The upload has to find the file written
    // above through this name, and the published preview must equal it byte for byte.
    vera.m_dweller.m_portraitTextureData.m_textureName.Set("locals/Portraits/vera.jpg");
    StartManager();
    TakeEvents();

    // The last argument is the item to update, and -1 publishes a new one. The first new item gets
    // the folder "1".
    m_manager->UploadWorkshopDweller("Vera", "Keeps the stove\nburning", vera, 0, -1);
    m_store.ProcessData();
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"3 1", "2 65535"}));
    EXPECT_EQ(SortedNamesIn(Root() + "1"), (std::vector<std::string>{"item.txt", "preview.jpg", "temp.dat"}));
    EXPECT_EQ(ReadFileBytes(Root() + "1/preview.jpg"), portrait);
    // The line break in the description is stored as a backslash and an n, which keeps item.txt at
    // one key a line. The Character tag was not passed in by the test; the upload adds it.
    EXPECT_EQ(ReadFileBytes(Root() + "1/item.txt"),
              "title=Vera\ndescription=Keeps the stove\\nburning\ntags=Character\nowned=1\n");

    // Read back from the published item, the character and its portrait
    // are whole.
    DravonCustomContentWorkshopDweller fetched;
    // Goes by item index and reads the published files, so the GUID and the portrait bytes have
    // made the whole way out and back.
    ASSERT_TRUE(m_manager->GetCustomWorkshopDweller(0, fetched));
    EXPECT_EQ(fetched.m_dweller.m_contentGUID, vera.m_dweller.m_contentGUID);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(fetched.m_portraitTextureBuf.Data),
                          static_cast<size_t>(fetched.m_portraitTextureBuf.Size())),
              portrait);

    // The user's own item takes an update; another user's does not.
    MakeItem("theirs", "title=Theirs\ntags=Character\n");
    m_store.Workshop()->QueryItems();
    m_store.ProcessData();
    TakeEvents();
    m_manager->UploadWorkshopDweller("Vera again", "", vera, 0, 0);
    m_manager->UploadWorkshopDweller("Not mine", "", vera, 0, 1);
    m_store.ProcessData();
    // The update of item 0 succeeds with the same two events as a new upload. The attempt on item
    // 1 ends in "4 0" with no list change after it, and that item's folder still holds just its
    // item.txt.
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"3 1", "2 65535", "4 0"}));
    EXPECT_STREQ(m_manager->GetWorkshopHelper().GetItem(0)->Title, "Vera again");
    EXPECT_EQ(SortedNamesIn(Root() + "theirs"), std::vector<std::string>{"item.txt"});

    // A user who has not accepted the agreement hears so.
    StartStore(false);
    StartManager();
    TakeEvents();
    m_manager->UploadWorkshopDweller("Vera", "", vera, 0, -1);
    m_store.ProcessData();
    // Compared with an accepted upload, "5 1" takes the place of "3 1"; the second event still
    // follows.
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"5 1", "2 65535"}));
}

TEST_F(OfflineWorkshopManager, AnUploadedModHoldsItsContainersAndItsArtUpToTheLimit)
{
    fs::create_directories(Mods() + "/nights");
    // Containers are found by the mod's key: "nights_common.dat" and "nights_sounds.idx" belong to
    // "nights" and are published without the prefix, as common.dat and sounds.idx. The .txt file
    // has the prefix too but must stay behind.
    ASSERT_TRUE(WriteFileBytes(Mods() + "/nights_common.dat", "common"));
    ASSERT_TRUE(WriteFileBytes(Mods() + "/nights_sounds.idx", "sounds"));
    ASSERT_TRUE(WriteFileBytes(Mods() + "/nights_notes.txt", "not a container"));
    DravonCustomContentMod mod;
    mod.m_mod.m_key.Set("nights");
    StartManager();
    TakeEvents();

    // Both sides of the limit: 1048575 bytes are still taken, 1048576, exactly 1 MiB, are not.
    // Both passes publish a new item, so the results lie in the folders "1" and "2".
    for (const size_t artSize : {size_t{1048575}, size_t{1048576}})
    {
        SCOPED_TRACE(artSize);
        ASSERT_TRUE(WriteFileBytes(Mods() + "/nights/art.jpg", std::string(artSize, 'a')));
        m_manager->UploadWorkshopMod("Nights", "Darker", mod, 0, -1);
        m_store.ProcessData();
        EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"3 1", "2 65535"}));
    }
    EXPECT_EQ(SortedNamesIn(Root() + "1"),
              (std::vector<std::string>{"common.dat", "item.txt", "preview.jpg", "sounds.idx"}));
    // Art that is too large is left out without failing the upload: the containers are all there
    // and preview.jpg is missing.
    EXPECT_EQ(SortedNamesIn(Root() + "2"),
              (std::vector<std::string>{"common.dat", "item.txt", "sounds.idx"}));
    EXPECT_EQ(ReadFileBytes(Root() + "2/common.dat"), "common");
    EXPECT_EQ(Listed({"Mod"}), (std::vector<i32>{0, 1}));
}

// A configuration that names the workshop's own folder for staging would
// have every upload wipe the items: the store is protected as the engine
// protects it, and the upload stops, answered at once as failed.
TEST_F(OfflineWorkshopManager, AStagingFolderInTheStorePublishesNothingAndLeavesTheItems)
{
    ProtectFromScripts("locals/store");
    MakeItem("kept", "title=Kept\n");
    SetStagingNames("locals/store", "workshop");
    StartManager();
    TakeEvents();
    DravonCustomContentWorkshopDweller ida = MakeWorkshopDweller(u"Ida");
    // Capturing starts just before the upload, so the message looked for below cannot come from
    // starting the manager.
    LogCapture log;
    m_manager->UploadWorkshopDweller("Ida", "", ida, 0, -1);
    m_store.ProcessData();
    // The failure is the single event; no list change follows because nothing was published.
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"4 0"});
    EXPECT_TRUE(log.Contains("there is no workshop staging folder")) << log.All();
    EXPECT_EQ(m_store.Workshop()->GetItemCount(), 1u);
    EXPECT_EQ(SortedNamesIn(Root()), std::vector<std::string>{"kept"});
    // The folder's name alone would not show that it was spared, so its content is checked as
    // well.
    EXPECT_EQ(SortedNamesIn(Root() + "kept"), std::vector<std::string>{"item.txt"});
}
} // namespace
