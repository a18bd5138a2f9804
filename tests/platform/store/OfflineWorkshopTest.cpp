/*
 * Tests the offline workshop, which keeps each item as a folder with an item.txt under one root,
 * and the text format of that file. A query scans the root, gives items a lasting index and
 * reports what came and went; a submission copies a staging folder into an item folder. As in the
 * rest of the store, callbacks wait until ProcessData. The fixture builds folders on disk, runs a
 * request, then compares the recorded lines and the files left behind.
 */
#include "platform/store/OfflineStore.h"
#include "platform/store/WorkshopItemText.h"
#include "support/OfflineWorkshopFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace
{
using namespace platform;
using testsupport::FileExists;
using testsupport::MakeOfflineWorkshopItem;
using testsupport::OfflineWorkshopRoot;
using testsupport::ReadFileBytes;
using testsupport::SortedNamesIn;
using testsupport::WriteFileBytes;
namespace fs = std::filesystem;

// Every workshop callback and log line as one line, in delivery order.
class WorkshopRecorder final : public StoreWorkshopListener
{
public:
    void OnWorkshopItemsQueried() override { calls.push_back("queried"); }
    void OnWorkshopItemInstalled(u32 index) override
    {
        // The number is the item's index in the store's list, which tests can pass straight to
        // GetItem.
        calls.push_back("installed " + std::to_string(index));
    }
    void OnWorkshopItemRemoved(u32 index) override { calls.push_back("removed " + std::to_string(index)); }
    void OnWorkshopItemsUpdated() override { calls.push_back("updated"); }
    void OnWorkshopItemSubmitted(bool success, bool accepted) override
    {
        // Two digits follow: success, then whether the agreement is accepted. \"submitted 10\"
        // thus means stored without the agreement, and \"submitted 01\" means failed although it
        // was accepted.
        calls.push_back(std::string("submitted ") + (success ? "1" : "0") + (accepted ? "1" : "0"));
    }
    // The sink is a plain function pointer, so the recorder travels as the context, and SetLogSink
    // must be given a WorkshopRecorder there.
    static void Log(void* context, const char* line)
    {
        static_cast<WorkshopRecorder*>(context)->log.push_back(line);
    }

    // Takes the lines out and leaves the list empty, so each expectation sees what happened since
    // the last one.
    std::vector<std::string> TakeCalls() { return std::exchange(calls, {}); }

    std::vector<std::string> calls;
    std::vector<std::string> log;
};

class OfflineWorkshopTest : public ::testing::Test
{
protected:
    // Tests begin with the agreement accepted; one that needs it otherwise calls Start again.
    void SetUp() override { Start(true); }

    void Start(bool agreementAccepted)
    {
        // A running store refuses Init, so a repeated Start has to shut it down first. The folder
        // stays, which makes a second Start act like a later run of the program.
        m_store.Shutdown();
        StoreInitOptions options;
        options.storageFolder = m_home.Path();
        options.workshopAgreementAccepted = agreementAccepted;
        ASSERT_TRUE(m_store.Init(options));
        // The workshop pointer belongs to the store's current run and is fetched anew after each
        // Init, along with the listener and the log sink.
        m_workshop = m_store.Workshop();
        ASSERT_NE(m_workshop, nullptr);
        m_workshop->SetListener(&m_recorder);
        m_workshop->SetLogSink(&WorkshopRecorder::Log, &m_recorder);
    }

    // The path ends in a slash, so tests append folder names directly.
    std::string Root() const { return OfflineWorkshopRoot(m_home.Path()); }

    void MakeItem(const std::string& folder, const std::string& itemText)
    {
        MakeOfflineWorkshopItem(Root(), folder, itemText);
    }

    // Runs one full scan and returns its callbacks. Lines left over from earlier requests would be
    // included, so tests take those first.
    std::vector<std::string> Query()
    {
        m_workshop->QueryItems();
        m_store.ProcessData();
        return m_recorder.TakeCalls();
    }

    std::string MakeStaging(const std::string& name, const std::vector<std::string>& files)
    {
        const std::string folder = m_home.Path() + "/" + name;
        fs::create_directories(folder);
        // The check is EXPECT because ASSERT returns without a value, which does not compile in a
        // function that returns a string.
        for (const std::string& file : files)
            EXPECT_TRUE(WriteFileBytes(folder + "/" + file, "bytes of " + file));
        return folder;
    }

    // Declared before the store, so that it is destroyed after it.
    testsupport::TempHome m_home;
    OfflineStore m_store;
    StoreWorkshop* m_workshop = nullptr;
    WorkshopRecorder m_recorder;
};

TEST(WorkshopItemTextTest, ReadsBoundedFieldsAndWritesWhatReadsBack)
{
    struct Case
    {
        std::string text;
        const char* title;
        const char* description;
        std::vector<std::string> tags;
        bool owned;
    };
    const std::string longTag(64, 't');
    // The cases cover in turn: escapes for line breaks; spaces and carriage returns trimmed, with
    // unknown lines ignored; the last of two titles winning; control characters dropped while an
    // unknown escape stays as written; tags trimmed, with empty, repeated, 64-byte and
    // line-breaking ones left out; \"yes\" counting as owned, with a title of one line break
    // ending up empty; and an empty text, which is valid.
    const Case cases[] = {
        {"title=Orla\ndescription=A cook\\nand a thief\ntags=Dweller,Mod\nowned=1\n",
         "Orla",
         "A cook\nand a thief",
         {"Dweller", "Mod"},
         true},
        {"title = Spaced \r\nowned=0\r\nnoise\r\nunknown=1\r\n", "Spaced", "", {}, false},
        {"title=first\ntitle=last\n", "last", "", {}, false},
        {"title=a\\\\b\x01\x7F\ttail\ndescription=\\x stays\n", "a\\btail", "\\x stays", {}, false},
        {"tags= A , ,A,B," + longTag + ",C\\nD", "", "", {"A", "B"}, false},
        {"owned=yes\ntitle=\\n\n", "", "", {}, true},
        {"", "", "", {}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        WorkshopItemText item;
        ASSERT_TRUE(ParseWorkshopItemText(c.text, item));
        EXPECT_EQ(item.title, c.title);
        EXPECT_EQ(item.description, c.description);
        EXPECT_EQ(item.tags, c.tags);
        EXPECT_EQ(item.owned, c.owned);
        // Writing and reading again must change nothing, so whatever the parser lets through has
        // to survive the writer's escaping.
        WorkshopItemText again;
        ASSERT_TRUE(ParseWorkshopItemText(FormatWorkshopItemText(item), again));
        EXPECT_EQ(again.title, item.title);
        EXPECT_EQ(again.description, item.description);
        EXPECT_EQ(again.tags, item.tags);
        EXPECT_EQ(again.owned, item.owned);
    }

    std::string manyTags;
    for (int tag = 0; tag < 40; ++tag)
        manyTags += std::to_string(tag) + ",";
    WorkshopItemText item;
    // Oversized fields are cut to their bounds and surplus tags dropped, and the parse still
    // succeeds. Only a text that is too long as a whole is refused, as shown further down.
    ASSERT_TRUE(ParseWorkshopItemText("title=" + std::string(300, 'x') +
                                          "\ndescription=" + std::string(9000, 'd') + "\ntags=" + manyTags,
                                      item));
    EXPECT_EQ(item.title.size(), kMaxWorkshopTitleBytes);
    EXPECT_EQ(item.description.size(), kMaxWorkshopDescriptionBytes);
    EXPECT_EQ(item.tags.size(), kMaxWorkshopTags);
    // A description of nothing but line breaks still fits the file's bound.
    item.description = std::string(kMaxWorkshopDescriptionBytes, '\\');
    // A backslash is written as two, so a full description of them doubles in size. The title and
    // tags are still at their bounds from the parse above, which makes this close to the largest
    // text the writer can produce, and the reader must accept it.
    EXPECT_LE(FormatWorkshopItemText(item).size(), kMaxWorkshopItemTextBytes);

    // Set beforehand to show that a refused text also resets the item.
    item.owned = true;
    EXPECT_FALSE(ParseWorkshopItemText(std::string(kMaxWorkshopItemTextBytes + 1, 'x'), item));
    EXPECT_FALSE(item.owned);
}

TEST(OfflineWorkshopStoreTest, OnlyAStoreWithAStorageFolderHasAWorkshop)
{
    OfflineStore store;
    EXPECT_EQ(store.Workshop(), nullptr);
    // Without a storage folder Init still succeeds; the store just has no place for items and
    // offers no workshop.
    ASSERT_TRUE(store.Init(StoreInitOptions()));
    EXPECT_EQ(store.Workshop(), nullptr);
    store.Shutdown();
}

TEST_F(OfflineWorkshopTest, ListsTheItemFoldersAndSkipsWhatIsNoItem)
{
    MakeItem("Orla the cook", "title=Orla\ntags=Dweller\nowned=1\n");
    ASSERT_TRUE(WriteFileBytes(Root() + "Orla the cook/preview.jpg", "picture"));
    MakeItem("A mod", "title=Lamps\ntags=Mod\n");
    MakeItem(".hidden", "title=Hidden\n");
    MakeItem("semi;colon", "title=Refused name\n");
    // One byte more than 64, which makes the name too long for an item folder.
    MakeItem(std::string(65, 'n'), "title=Name too long\n");
    // The filler alone reaches the size limit, and the title line pushes the file past it.
    MakeItem("huge", "title=x\n" + std::string(kMaxWorkshopItemTextBytes, '#'));
    fs::create_directories(Root() + "no text");
    MakeItem("text is a folder", "");
    // The helper writes a regular item.txt, which is swapped here for a folder of the same name.
    // The linked case below does the same with a symbolic link.
    fs::remove(Root() + "text is a folder/item.txt");
    fs::create_directories(Root() + "text is a folder/item.txt");
    const std::string outside = m_home.Path() + "/elsewhere";
    fs::create_directories(outside);
    ASSERT_TRUE(WriteFileBytes(outside + "/item.txt", "title=Outside\n"));
    // Links are skipped whether the item folder or its text is the link, so a scan does not list
    // content from outside the root.
    fs::create_directory_symlink(outside, Root() + "linked");
    MakeItem("text linked", "");
    fs::remove(Root() + "text linked/item.txt");
    fs::create_symlink(outside + "/item.txt", Root() + "text linked/item.txt");
    ASSERT_TRUE(WriteFileBytes(Root() + "plain file", "title=File\n"));

    m_workshop->QueryItems();
    EXPECT_TRUE(m_recorder.calls.empty()); // callbacks wait for the pump
    m_store.ProcessData();
    EXPECT_EQ(m_recorder.TakeCalls(), (std::vector<std::string>{"queried"}));

    ASSERT_EQ(m_workshop->GetItemCount(), 2u);
    // The first scan numbers items by folder name: \"A mod\" comes before \"Orla the cook\".
    const StoreWorkshopItem* mod = m_workshop->GetItem(0);
    const StoreWorkshopItem* dweller = m_workshop->GetItem(1);
    EXPECT_EQ(m_workshop->GetItem(2), nullptr);
    EXPECT_EQ(mod->title, "Lamps");
    EXPECT_EQ(mod->folder, Root() + "A mod");
    // An item without a preview.jpg has an empty path, not a path to a missing file.
    EXPECT_EQ(mod->previewPath, "");
    EXPECT_FALSE(mod->owned);
    EXPECT_TRUE(mod->installed);
    EXPECT_EQ(dweller->tags, std::vector<std::string>{"Dweller"});
    EXPECT_EQ(dweller->previewPath, Root() + "Orla the cook/preview.jpg");
    EXPECT_TRUE(dweller->owned);
    EXPECT_EQ(m_workshop->ItemRoot(), Root());

    std::string log;
    for (const std::string& line : m_recorder.log)
        log += line + "\n";
    // Each folder named here must be mentioned in the log, so a user can find out why an item is
    // missing.
    for (const char* skipped :
         {"semi;colon", "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn", "huge",
          "no text", "text is a folder", "text linked"})
        EXPECT_NE(log.find(skipped), std::string::npos) << skipped << " in\n" << log;
    // Names that start with a dot are passed over without a log line.
    EXPECT_EQ(log.find("hidden"), std::string::npos) << log;
}

TEST_F(OfflineWorkshopTest, ItemsKeepTheirIndexWhenOthersComeAndGo)
{
    MakeItem("a", "title=A\ntags=Mod\n");
    MakeItem("b", "title=B\n");
    // The first scan reports no item as installed, though it found two; later scans report the
    // differences.
    EXPECT_EQ(Query(), (std::vector<std::string>{"queried"}));

    fs::remove_all(Root() + "a");
    MakeItem("0 first by name", "title=New\n");
    // The new folder sorts before \"b\" but gets index 2, since 0 and 1 are taken. Arrivals are
    // reported before departures, and \"queried\" comes last.
    EXPECT_EQ(Query(), (std::vector<std::string>{"installed 2", "removed 0", "queried"}));
    // The departed item still answers what it was, for its removal.
    ASSERT_NE(m_workshop->GetItem(0), nullptr);
    EXPECT_FALSE(m_workshop->GetItem(0)->installed);
    EXPECT_EQ(m_workshop->GetItem(0)->tags, std::vector<std::string>{"Mod"});
    EXPECT_EQ(m_workshop->GetItem(2)->title, "New");

    MakeItem("a", "title=A again\n");
    // Read before the scan, because the folder returns under its old index and the changed
    // revision is what tells the new content from the old.
    const u32 revision = m_workshop->GetItem(0)->revision;
    EXPECT_EQ(Query(), (std::vector<std::string>{"installed 0", "queried"}));
    EXPECT_EQ(m_workshop->GetItem(0)->title, "A again");
    EXPECT_NE(m_workshop->GetItem(0)->revision, revision);

    // Unsubscribed: gone for the store's life, though the folder stays.
    m_workshop->Unsubscribe(1);
    // Neither the repeat nor the unknown index 7 adds a callback, so one \"removed 1\" is
    // expected.
    m_workshop->Unsubscribe(1);
    m_workshop->Unsubscribe(7);
    m_store.ProcessData();
    EXPECT_EQ(m_recorder.TakeCalls(), (std::vector<std::string>{"removed 1"}));
    // The folder of item 1 is still on disk, yet a new scan does not bring it back.
    EXPECT_EQ(Query(), (std::vector<std::string>{"queried"}));
    EXPECT_FALSE(m_workshop->GetItem(1)->installed);
    EXPECT_TRUE(FileExists(Root() + "b/item.txt"));
}

TEST_F(OfflineWorkshopTest, ASubmissionCopiesTheStagingFilesIntoANewItemOfTheUser)
{
    // The staging folder has its own item.txt, whose text must not reach the item: the stored one
    // is written from the submission's title, description and tags.
    const std::string staging = MakeStaging("staging", {"temp.dat", "item.txt"});
    fs::create_directories(staging + "/sub");
    ASSERT_TRUE(WriteFileBytes(staging + "/sub/deep.dat", "deep"));
    ASSERT_TRUE(WriteFileBytes(m_home.Path() + "/secret", "secret"));
    // Neither the subfolder nor the link may turn up in the item. Following the link would copy a
    // file from outside the staging folder.
    fs::create_symlink(m_home.Path() + "/secret", staging + "/link.dat");
    ASSERT_TRUE(WriteFileBytes(m_home.Path() + "/art.jpg", "jpeg"));
    EXPECT_EQ(Query(), (std::vector<std::string>{"queried"}));

    StoreWorkshopSubmission submission;
    submission.stagingFolder = staging;
    submission.previewPath = m_home.Path() + "/art.jpg";
    submission.title = "Lamps";
    submission.description = "Two lines\nof light";
    submission.tags = {"Mod"};
    ASSERT_TRUE(m_workshop->CanSubmit());
    m_workshop->SubmitNewItem(submission);
    m_store.ProcessData();
    // The submission's result is heard before the list is announced as changed.
    EXPECT_EQ(m_recorder.TakeCalls(), (std::vector<std::string>{"submitted 11", "updated"}));

    ASSERT_EQ(m_workshop->GetItemCount(), 1u);
    const StoreWorkshopItem& item = *m_workshop->GetItem(0);
    // The folder name is a number chosen by the store, not the title.
    EXPECT_EQ(item.folder, Root() + "1");
    EXPECT_TRUE(item.owned);
    EXPECT_TRUE(item.installed);
    EXPECT_EQ(item.title, "Lamps");
    EXPECT_EQ(item.description, "Two lines\nof light");
    // The preview is stored as preview.jpg whatever its source was called; here it was art.jpg.
    EXPECT_EQ(item.previewPath, Root() + "1/preview.jpg");
    EXPECT_EQ(SortedNamesIn(Root() + "1"), (std::vector<std::string>{"item.txt", "preview.jpg", "temp.dat"}));
    EXPECT_EQ(ReadFileBytes(Root() + "1/temp.dat"), "bytes of temp.dat");
    EXPECT_EQ(ReadFileBytes(Root() + "1/preview.jpg"), "jpeg");
    EXPECT_EQ(SortedNamesIn(Root()), std::vector<std::string>{"1"}); // nothing half-made left

    // An update replaces the item's files.
    fs::remove_all(staging);
    MakeStaging("staging", {"common.dat", "sounds.idx"});
    // An update without a preview removes the old one, as the file list and the empty path below
    // confirm.
    submission.previewPath.clear();
    submission.title = "Lamps 2";
    // Index 0 keeps its folder \"1\". The old temp.dat has to go as well, since the new files
    // replace the earlier set and are not added to it.
    m_workshop->SubmitItemUpdate(0, submission);
    m_store.ProcessData();
    EXPECT_EQ(m_recorder.TakeCalls(), (std::vector<std::string>{"submitted 11", "updated"}));
    EXPECT_EQ(SortedNamesIn(Root() + "1"),
              (std::vector<std::string>{"common.dat", "item.txt", "sounds.idx"}));
    EXPECT_EQ(m_workshop->GetItem(0)->title, "Lamps 2");
    EXPECT_EQ(m_workshop->GetItem(0)->previewPath, "");
    EXPECT_EQ(SortedNamesIn(Root()), std::vector<std::string>{"1"});

    // A later store finds the item as the user's own.
    Start(true);
    EXPECT_EQ(Query(), (std::vector<std::string>{"queried"}));
    ASSERT_EQ(m_workshop->GetItemCount(), 1u);
    EXPECT_TRUE(m_workshop->GetItem(0)->owned);
    EXPECT_EQ(m_workshop->GetItem(0)->tags, std::vector<std::string>{"Mod"});
}

TEST_F(OfflineWorkshopTest, ASubmissionFailsWithoutFilesOrForAnotherUsersItem)
{
    MakeItem("theirs", "title=Theirs\nowned=0\n");
    EXPECT_EQ(Query(), (std::vector<std::string>{"queried"}));
    StoreWorkshopSubmission submission;
    submission.title = "Nothing";
    const std::string empty = MakeStaging("empty", {});
    const std::string full = MakeStaging("full", {"temp.dat"});
    const std::string link = m_home.Path() + "/link";
    fs::create_directory_symlink(full, link);
    // A missing folder, an empty one and a link to a good one all fail alike. The link's target
    // holds a usable file, so being a link is the sole reason for its refusal.
    for (const std::string& staging : {m_home.Path() + "/missing", empty, link})
    {
        submission.stagingFolder = staging;
        m_workshop->SubmitNewItem(submission);
        m_store.ProcessData();
        EXPECT_EQ(m_recorder.TakeCalls(), (std::vector<std::string>{"submitted 01"})) << staging;
    }
    submission.stagingFolder = full;
    // Item 0 is marked as not owned and index 5 does not exist. Both are answered with a failure,
    // so a caller waiting for a result gets one.
    m_workshop->SubmitItemUpdate(0, submission);
    m_workshop->SubmitItemUpdate(5, submission);
    m_store.ProcessData();
    EXPECT_EQ(m_recorder.TakeCalls(), (std::vector<std::string>{"submitted 01", "submitted 01"}));
    // Failed submissions leave no new folder behind and do not touch the other user's item.
    EXPECT_EQ(SortedNamesIn(Root()), std::vector<std::string>{"theirs"});
    EXPECT_EQ(SortedNamesIn(Root() + "theirs"), std::vector<std::string>{"item.txt"});

    // Without the agreement the item is stored all the same, and says so.
    Start(false);
    m_workshop->SubmitNewItem(submission);
    m_store.ProcessData();
    EXPECT_EQ(m_recorder.TakeCalls(), (std::vector<std::string>{"submitted 10", "updated"}));
}

TEST_F(OfflineWorkshopTest, ANewListenerDoesNotHearWhatWasQueuedForTheLastOne)
{
    WorkshopRecorder next;
    m_workshop->QueryItems();
    // Changing the listener drops the callback already queued. The query made after it is
    // delivered, so the new listener hears one \"queried\" and not two.
    m_workshop->SetListener(&next);
    m_workshop->QueryItems();
    m_store.ProcessData();
    EXPECT_TRUE(m_recorder.calls.empty());
    EXPECT_EQ(next.calls, (std::vector<std::string>{"queried"}));
    m_workshop->QueryItems();
    // Removing the listener also drops what is waiting, and ProcessData must cope with having no
    // one to call. The count stays at the one line from before.
    m_workshop->SetListener(nullptr);
    m_store.ProcessData();
    EXPECT_EQ(next.calls.size(), 1u);
}
} // namespace
