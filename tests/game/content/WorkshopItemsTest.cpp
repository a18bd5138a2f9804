/*
 * Drives a content manager over an in-memory helper and checks what comes out: the character list,
 * the files written, the log lines and the events heard. Most tests build packages, turn them into
 * record file bytes, put those in real folders under the temporary home and register each folder
 * as a helper item. The manager is then told about an item by its index, which is the item's place
 * in the helper's list counting from 0, so the order in which a test adds items decides the
 * numbers it expects later. The last test stands apart from the fixture and uses a manager that is
 * given no helper.
 */
#include "WorkshopFixture.h"

#include "game/content/DravonCustomContentWorkshopScenario.h"
#include "support/image/TestJpeg.h"

#include <filesystem>
#include <vector>

// What the workshop helper tells the custom content manager: its events for
// the panels, items read as characters and scenarios, characters listed with
// the portraits they bring, removed items, and the listings.
namespace
{
using testsupport::FileExists;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

// One delivery to one listener, copied out of the event so that it can be compared after the calls
// are over.
struct HeardEvent
{
    std::string listener;
    u64 type;
    u32 value;
    u32 value2;
};

// The context handed to the manager with Hear. Several panels may point at one vector, which then
// also records the order in which the listeners were called.
struct Panel
{
    std::string name;
    std::vector<HeardEvent>* heard;
};

// The manager hands back the context pointer given at registration, so it must be a Panel that
// still exists whenever an event may be raised.
void Hear(void* context, const WorkshopEvent& event)
{
    Panel* panel = static_cast<Panel*>(context);
    EXPECT_EQ(event.Reserved, 0u);
    panel->heard->push_back({panel->name, event.Type, event.Value, event.Value2});
}

class WorkshopItems : public WorkshopFixture
{
protected:
    // A folder of item files under the temporary home, as a fetched item's.
    std::string MakeItemFolder(const std::string& name)
    {
        const std::string folder = m_home.Path() + "/items/" + name;
        std::filesystem::create_directories(folder);
        return folder;
    }

    // An item of the helper's list whose folder holds `files`.
    WorkshopItem& AddItemWithFiles(const std::string& name, std::initializer_list<const char*> tags,
                                   const std::vector<std::pair<std::string, std::string>>& files)
    {
        // The files are written before the item is registered, so a manager told of the new index
        // finds the folder complete. The helper gets the engine's form of the path, while the
        // files are written through the host path.
        const std::string folder = MakeItemFolder(name);
        for (const auto& [fileName, bytes] : files)
            EXPECT_TRUE(WriteFileBytes(folder + "/" + fileName, bytes));
        // The list holds its items by pointer, so the returned reference stays good when further
        // items are added; some tests change an item after adding others.
        return m_helper->AddItem(EngineForm(folder), tags);
    }

    static std::string GuidText(const SimpleGUID& guid)
    {
        // One char more than the text length, for the terminating null.
        char text[SimpleGUID::kTextLength + 1];
        guid.ToString(text, sizeof(text));
        return text;
    }
};

TEST_F(WorkshopItems, EventsReachEveryListenerOnceInTheOrderAdded)
{
    std::vector<HeardEvent> heard;
    Panel upload{"upload", &heard};
    Panel select{"select", &heard};
    m_manager->AddWorkshopListener(&upload, &Hear);
    m_manager->AddWorkshopListener(&select, &Hear);
    // The same context and function a second time: the counts below hold only if this adds no
    // second delivery to "upload".
    m_manager->AddWorkshopListener(&upload, &Hear);

    m_manager->OnWorkshopItemsQueried();
    m_manager->OnWorkshopItemInstalled(7); // no such item: the event goes out all the same
    m_manager->OnWorkshopItemsUpdated();
    m_manager->OnWorkshopItemRemoved(7); // never an event
    struct Submitted
    {
        bool success;
        bool accepted;
        u64 type;
        u32 value;
    };
    // The value follows the first flag alone, 1 for success and 0 for failure. The type depends on
    // both: an accepted submission gives 3 or 4 by its success, and one that is not accepted gives
    // 5 either way.
    const Submitted submissions[] = {{true, true, 3, 1}, {false, true, 4, 0}, {true, false, 5, 1}, {false, false, 5, 0}};
    for (const Submitted& submission : submissions)
        m_manager->OnWorkshopItemSubmitted(submission.success, submission.accepted);

    // The queried, installed and updated events come first and carry 0xFFFF as their value. The
    // removal has no entry here, so an event for it would break the size check.
    std::vector<std::pair<u64, u32>> expected = {{0, 0xFFFF}, {1, 0xFFFF}, {2, 0xFFFF}};
    for (const Submitted& submission : submissions)
        expected.push_back({submission.type, submission.value});
    // Three plain events and four submissions make 7, each heard by two listeners: 14 records.
    ASSERT_EQ(heard.size(), expected.size() * 2);
    for (size_t i = 0; i < expected.size(); ++i)
    {
        for (size_t panel = 0; panel < 2; ++panel)
        {
            // Both listeners hear an event before the next one is raised, so event i fills places
            // i * 2 and i * 2 + 1. The first submission, i = 3, is at 6 for "upload" and 7 for
            // "select".
            const HeardEvent& event = heard[i * 2 + panel];
            EXPECT_EQ(event.listener, panel == 0 ? "upload" : "select") << i;
            EXPECT_EQ(event.type, expected[i].first) << i;
            EXPECT_EQ(event.value, expected[i].second) << i;
            EXPECT_EQ(event.value2, 0xFFFFu) << i;
        }
    }
}

TEST_F(WorkshopItems, AnInstalledCharacterIsListedWithItsPortraitWrittenUnderItsGuid)
{
    const std::string portrait = testsupport::MakeTestJpeg(16, 16, 3);
    DravonCustomContentWorkshopDweller package = MakeWorkshopDweller(u"Orla", portrait);
    // Where the uploader's picture lay means nothing here.
    package.m_dweller.m_portraitTextureData.m_textureName.Set("../../elsewhere/orla.jpg");
    // A valid package of another kind: it reads without error, yet its member must not end up in
    // the character list.
    DravonCustomContentWorkshopDweller scenarioMember = MakeWorkshopDweller(u"Member");
    DravonCustomContentWorkshopScenario scenario;
    scenario.m_customDwellers.Add(scenarioMember);
    std::string damaged = WorkshopPackageFile(package);
    // Flipping the lowest bit of the last byte keeps the file's length but makes its reading fail,
    // as the "read FAILED" line below expects.
    damaged.back() = static_cast<char>(damaged.back() ^ 1);
    // The character tag stands second, so an item counts as a character wherever the tag is among
    // its tags. This is item 0.
    AddItemWithFiles("orla", {"Other", "Character"},
                     {{"a-damaged.dat", damaged},
                      {"b-scenario.dat", WorkshopPackageFile(scenario)},
                      {"c-orla.dat", WorkshopPackageFile(package)}});
    std::vector<HeardEvent> heard;
    Panel panel{"select", &heard};
    m_manager->AddWorkshopListener(&panel, &Hear);

    LogCapture log;
    m_manager->OnWorkshopItemInstalled(0);

    ASSERT_EQ(m_manager->GetDwellers().Size(), 1) << log.All();
    const DravonCustomContentDweller& listed = m_manager->GetDwellers()[0];
    EXPECT_EQ(listed.m_contentGUID, package.m_dweller.m_contentGUID);
    EXPECT_EQ(ContentNameOf(listed), u"Orla");
    EXPECT_TRUE(listed.m_fromWorkshop);
    EXPECT_EQ(listed.m_workshopItemIndex, 0);
    const std::string guid = GuidText(package.m_dweller.m_contentGUID);
    // The listed name is built from the GUID, replacing the path that came in the package.
    EXPECT_STREQ(listed.m_portraitTextureData.m_textureName.c_str(), ("locals/CustomContent/" + guid).c_str());
    EXPECT_EQ(ReadFileBytes(Content() + "/" + guid), portrait);
    EXPECT_EQ(GetHeldCustomPortraitTextureCount(), 1u);
    // Nothing but the portrait is written: a fetched character has no record file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Content()), std::filesystem::directory_iterator()), 1);
    // Two steps up from locals/CustomContent is the home folder, so following the package's own
    // path would have led to this place.
    EXPECT_FALSE(std::filesystem::exists(m_home.Path() + "/elsewhere"));
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].type, 1u);

    // The lines of the reading, in order, on the general channel at severity 0.
    const std::vector<std::string> lines = {
        "GetCustomWorkshopDweller [0] [NOT NULL]",
        "GetCustomWorkshopDweller iterator inited [" + EngineForm(m_home.Path() + "/items/orla") + "]",
        "GetCustomWorkshopDweller read a-damaged.dat",
        "GetCustomWorkshopDweller read FAILED",
        "GetCustomWorkshopDweller read b-scenario.dat",
        "GetCustomWorkshopDweller read OK",
        "GetCustomWorkshopDweller read c-orla.dat",
        "GetCustomWorkshopDweller read OK",
        "GetCustomWorkshopDweller magic OK",
        "GetCustomWorkshopDweller ret 1",
        "LoadWorkshopDweller start",
        "LoadWorkshopDweller 1",
        "LoadWorkshopDweller 2 [CustomContent/" + guid + "]",
        "LoadWorkshopDweller 3 [" + std::to_string(portrait.size()) + "]",
        "LoadWorkshopDweller 4 [locals/CustomContent/" + guid + "]",
        "LoadWorkshopDweller 5 [0] [" + guid + "]",
        "LoadWorkshopDweller 6",
        "LoadWorkshopDweller end",
    };
    std::vector<std::string> seen;
    for (const LogCapture::Line& line : log.Lines())
    {
        // rfind with position 0 can match only at the start, which makes it a prefix test. Lines
        // from other sources are passed over.
        if (line.text.rfind("GetCustomWorkshopDweller", 0) == 0 || line.text.rfind("LoadWorkshopDweller", 0) == 0)
        {
            seen.push_back(line.text);
            EXPECT_EQ(line.severity, 0) << line.text;
            EXPECT_EQ(line.channel, 0) << line.text;
        }
    }
    // The listing order of a folder is the system's: the three files' lines
    // are compared as a set, the rest in order. The package read last wins,
    // and the damaged file may come after it: a later file that is no
    // package changes nothing.
    ASSERT_EQ(seen.size(), lines.size()) << log.All();
    // The first 2 lines come before any file is read, so their order is fixed.
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 2),
              std::vector<std::string>(lines.begin(), lines.begin() + 2));
    // Places 2 to 9 hold the 8 lines of the files: two for the damaged one, two for the scenario,
    // four for the character. The size check above must come first, since these iterators assume
    // all 18 lines are there.
    EXPECT_TRUE(std::is_permutation(seen.begin() + 2, seen.begin() + 10, lines.begin() + 2));
    // From place 10 on, the 8 lines of loading the chosen package follow in a fixed order.
    EXPECT_EQ(std::vector<std::string>(seen.begin() + 10, seen.end()),
              std::vector<std::string>(lines.begin() + 10, lines.end()));

    // The same character from a second item is not listed twice; removing
    // an item forgets its character, not the other's, and keeps the portrait.
    AddItemWithFiles("orla-again", {"Character"}, {{"orla.dat", WorkshopPackageFile(package)}});
    DravonCustomContentWorkshopDweller other = MakeWorkshopDweller(u"Ida");
    AddItemWithFiles("ida", {"Character"}, {{"ida.dat", WorkshopPackageFile(other)}});
    m_manager->OnWorkshopItemInstalled(1);
    m_manager->OnWorkshopItemInstalled(2);
    // Two and not three: item 1 brings a GUID that is already listed, so the entry keeps item 0 as
    // its source.
    ASSERT_EQ(m_manager->GetDwellers().Size(), 2);
    m_manager->OnWorkshopItemRemoved(1); // its character came from item 0
    EXPECT_EQ(m_manager->GetDwellers().Size(), 2);
    m_manager->OnWorkshopItemRemoved(0);
    ASSERT_EQ(m_manager->GetDwellers().Size(), 1);
    EXPECT_EQ(m_manager->GetDwellers()[0].m_contentGUID, other.m_dweller.m_contentGUID);
    EXPECT_TRUE(FileExists(Content() + "/" + guid));
}

TEST_F(WorkshopItems, AReceivedPortraitIsWrittenOnlyWhenItIsAJpegOfAtMostOneMebibyte)
{
    const std::string jpeg = testsupport::MakeTestJpeg(8, 8);
    // Bytes after the picture's end are not read by the decoder: the file
    // is still a JPEG picture, of the size wanted.
    auto padded = [&](size_t size) { return jpeg + std::string(size - jpeg.size(), '\0'); };
    struct Case
    {
        const char* what;
        std::string portrait;
        bool kept;
    };
    const Case cases[] = {
        {"exactly 1 MiB", padded(1024 * 1024), true},
        {"a byte more", padded(1024 * 1024 + 1), false},
        {"not a picture", std::string(600, 'x'), false},
        {"a cut picture", jpeg.substr(0, jpeg.size() / 2), false},
    };
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.what);
        // Each case starts with an empty character list, so the size of 1 checked below counts
        // this case's character alone.
        NewManager();
        DravonCustomContentWorkshopDweller package = MakeWorkshopDweller(u"Mira", entry.portrait);
        package.m_dweller.m_portraitTextureData.m_textureName.Set("locals/Portraits/mira.jpg");
        package.m_dweller.m_portraitEyesClosedTextureData.m_textureName.Set("locals/Portraits/mira-closed.jpg");
        LogCapture log;
        // The package is handed over directly, without an item or a file, so only the portrait's
        // handling differs between the cases.
        m_manager->LoadWorkshopDweller(package);
        ASSERT_EQ(m_manager->GetDwellers().Size(), 1) << "the character comes all the same";
        const DravonCustomContentDweller& listed = m_manager->GetDwellers()[0];
        const std::string file = Content() + "/" + GuidText(package.m_dweller.m_contentGUID);
        EXPECT_EQ(FileExists(file), entry.kept);
        // Both names were set in the package, so an empty one here has been cleared by the
        // manager. A refused portrait takes the eyes-closed name with it.
        EXPECT_EQ(listed.m_portraitTextureData.m_textureName.IsEmpty(), !entry.kept);
        EXPECT_EQ(log.Contains("is not used"), !entry.kept) << log.All();
        if (!entry.kept)
            EXPECT_TRUE(listed.m_portraitEyesClosedTextureData.m_textureName.IsEmpty()) << "without a portrait";
        // For a refused portrait there is no file, and remove then just returns false without an
        // error.
        std::filesystem::remove(file);
    }
}

TEST_F(WorkshopItems, AScenarioIsReadOnlyFromAnInstalledItem)
{
    DravonCustomContentWorkshopScenario scenario;
    scenario.m_scenario.m_warDurationInDays = 33;
    scenario.m_customDwellers.Add(MakeWorkshopDweller(u"Member"));
    DravonCustomContentWorkshopDweller character = MakeWorkshopDweller(u"Alone");
    // Item 0 holds a character beside the scenario, and the scenario must be found whichever file
    // the folder gives first.
    WorkshopItem& item = AddItemWithFiles(
        "war", {"Scenario"}, {{"war.dat", WorkshopPackageFile(scenario)}, {"alone.dat", WorkshopPackageFile(character)}});
    AddItemWithFiles("character", {"Character"}, {{"alone.dat", WorkshopPackageFile(character)}});

    DravonCustomContentWorkshopScenario read;
    ASSERT_TRUE(m_manager->GetCustomWorkshopScenario(0, read));
    EXPECT_EQ(read.m_scenario.m_warDurationInDays, 33u);
    ASSERT_EQ(read.m_customDwellers.Size(), 1);
    EXPECT_EQ(read.m_customDwellers[0].m_dweller.m_contentGUID, scenario.m_customDwellers[0].m_dweller.m_contentGUID);

    DravonCustomContentWorkshopScenario none;
    EXPECT_FALSE(m_manager->GetCustomWorkshopScenario(1, none)) << "no scenario in the item";
    EXPECT_FALSE(m_manager->GetCustomWorkshopScenario(5, none)) << "no item";
    // The item's files are unchanged and were read a moment ago, so the state alone makes the next
    // call fail.
    item.State = 1;
    EXPECT_FALSE(m_manager->GetCustomWorkshopScenario(0, none)) << "still downloading";
}

TEST_F(WorkshopItems, ListingsTakeTheItemsWithAnyFilterTag)
{
    WorkshopItem& mod = m_helper->AddItem("mod", {"Mod"});
    std::snprintf(mod.Title, sizeof(mod.Title), "Long Nights");
    std::snprintf(mod.Description, sizeof(mod.Description), "Darker evenings");
    mod.OwnedByUser = 1;
    // The third argument gives this item a state other than installed; the entry for index 1 is
    // expected to say so below.
    m_helper->AddItem("character", {"Character", "Funny"}, 1);
    m_helper->AddItem("untagged", {});
    // The empty slot keeps its number, so the next item has index 4 and not 3. The listings must
    // step over it.
    m_helper->items.push_back(nullptr); // the helper lost this one
    m_helper->AddItem("both", {"Mod", "Character"});

    struct Case
    {
        std::vector<const char*> filter;
        std::vector<i32> indexes;
    };
    // An empty filter takes every item that exists, tagged or not. With "Funny" and "Mod", item 1
    // matches by the first and items 0 and 4 by the second; one shared tag is enough.
    const Case cases[] = {
        {{}, {0, 1, 2, 4}},
        {{"Mod"}, {0, 4}},
        {{"Funny", "Mod"}, {0, 1, 4}},
        {{"Scenario"}, {}},
    };
    for (const Case& entry : cases)
    {
        DynarraySafe<NameString> filter;
        for (const char* tag : entry.filter)
            filter.Add(NameString(tag));
        Dynarray<WorkshopItem*> items;
        m_manager->ListInstalledWorkshopItems(filter, items);
        Dynarray<WorkshopItemEntry> entries;
        m_manager->ListWorkshopItems(filter, entries);
        ASSERT_EQ(items.Size(), static_cast<i32>(entry.indexes.size()));
        ASSERT_EQ(entries.Size(), static_cast<i32>(entry.indexes.size()));
        for (size_t i = 0; i < entry.indexes.size(); ++i)
        {
            const i32 index = entry.indexes[i];
            // Both listings are checked against the same indexes, so item 1 appears in each
            // although it is not installed.
            EXPECT_EQ(items[static_cast<i32>(i)], m_helper->items[static_cast<size_t>(index)].get());
            // The index refers to the helper's list, not to the result: with the filter "Mod" the
            // second entry has ItemIndex 4.
            EXPECT_EQ(entries[static_cast<i32>(i)].ItemIndex, index);
            EXPECT_EQ(entries[static_cast<i32>(i)].Installed, index != 1);
        }
    }
    Dynarray<WorkshopItemEntry> entries;
    m_manager->ListWorkshopItems(DynarraySafe<NameString>(), entries);
    EXPECT_STREQ(entries[0].Title, "Long Nights");
    // EXPECT_EQ on two char pointers compares addresses, where EXPECT_STREQ above compares the
    // text. An entry is therefore usable only as long as its item exists.
    EXPECT_EQ(entries[0].Title, mod.Title) << "the entry points at the item's own text";
    EXPECT_STREQ(entries[0].Description, "Darker evenings");
    EXPECT_EQ(entries[0].OwnedByUser, 1);
    EXPECT_EQ(entries[0].Reserved, nullptr);
}

TEST_F(WorkshopItems, LoadingEveryItemListsEachCharacterOnce)
{
    DravonCustomContentWorkshopDweller first = MakeWorkshopDweller(u"First");
    DravonCustomContentWorkshopDweller second = MakeWorkshopDweller(u"Second");
    AddItemWithFiles("first", {"Character"}, {{"first.dat", WorkshopPackageFile(first)}});
    // An item with the right tag but no files adds no character and must not stop the items after
    // it from being loaded.
    AddItemWithFiles("empty", {"Character"}, {});
    AddItemWithFiles("second", {"Character"}, {{"second.dat", WorkshopPackageFile(second)}});
    AddItemWithFiles("first-again", {"Character"}, {{"first.dat", WorkshopPackageFile(first)}});
    LogCapture log;
    m_manager->LoadWorkshopDwellers();
    ASSERT_EQ(m_manager->GetDwellers().Size(), 2);
    EXPECT_EQ(m_manager->GetDwellers()[0].m_workshopItemIndex, 0);
    // The second character keeps its item's index, 2, though it is at place 1 in the list: the
    // empty item 1 left no entry. Item 3 repeats the first GUID and adds nothing.
    EXPECT_EQ(m_manager->GetDwellers()[1].m_workshopItemIndex, 2);
    // The number logged is that of the items gone through, 4, not that of the characters listed.
    EXPECT_TRUE(log.Contains("LoadWorkshopDwellers start [4]"));
    EXPECT_TRUE(log.Contains("LoadWorkshopDwellers end"));
}

// A plain TEST without the fixture: no configuration is set up, no helper is passed and Init is
// not called.
TEST(WorkshopNullHelper, TheInertHelperOffersNothingAndRefusesUploads)
{
    DravonCustomContentManager manager;
    LogCapture log;
    manager.LoadWorkshopDwellers();
    // All captured lines are compared, not just those with a certain prefix, so loading with no
    // items may log nothing beyond these two.
    const std::vector<std::string> expected = {"LoadWorkshopDwellers start [0]", "LoadWorkshopDwellers end"};
    std::vector<std::string> seen;
    for (const LogCapture::Line& line : log.Lines())
        seen.push_back(line.text);
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(manager.GetDwellers().IsEmpty());
    Dynarray<WorkshopItem*> items;
    manager.ListInstalledWorkshopItems(DynarraySafe<NameString>(), items);
    EXPECT_TRUE(items.IsEmpty());
    DravonCustomContentWorkshopDweller package;
    EXPECT_FALSE(manager.GetCustomWorkshopDweller(0, package));
    // Drops the lines of the earlier calls, so that the check at the end concerns the upload
    // alone.
    log.Clear();
    manager.UploadWorkshopDweller("Title", "Text", package, 0, -1);
    EXPECT_TRUE(log.Lines().empty()) << log.All();
}
} // namespace
