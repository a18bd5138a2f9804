/*
 * Runs the content manager on real folders and checks what reaches the disk, its lists, the log
 * and the workshop helper. The usual path is to store a record, let the worker write it, then read
 * the file back directly or through a second manager, so that a record has to survive its file and
 * not just sit in memory. Stores are posted to the resource manager's worker, so the disk may be
 * inspected only after WaitForStores. A manager needs Init, which settles the folders and copies
 * built-in packs, before LoadAll, which fills the lists. Each sample record is built with a fresh
 * identity, and identity rather than name decides whether a store adds a record or rewrites a
 * listed one.
 */
#include "CustomContentFolderFixture.h"

#include "core/thread/BaseThread.h"
#include "filesystem/stream/AtomicFileReplace.h"
#include "game/content/BaseWorkshopHelper.h"
#include "game/content/CustomPortraitTextures.h"
#include "game/content/DravonCustomContentManager.h"
#include "game/content/DravonCustomContentMod.h"
#include "game/content/DravonCustomContentWorkshopDweller.h"

#include <cerrno>
#include <future>
#include <memory>
#include <vector>

namespace
{
using testsupport::FileExists;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

// A workshop helper that notes what the manager asks of it.
class RecordingWorkshopHelper : public NullWorkshopHelper
{
public:
    // The call list belongs to the test and is held by reference. It must be declared before the
    // manager that owns this helper, because the manager still calls SetListener while it is being
    // destroyed.
    explicit RecordingWorkshopHelper(std::vector<std::string>& calls) : m_calls(calls) {}
    // The text records whether a listener was already set at this moment, so a single entry shows
    // the order of the two calls.
    void Start() override { m_calls.push_back(m_listener != nullptr ? "Start with listener" : "Start"); }
    void SetListener(IWorkshopListener* listener) override
    {
        // Kept only so that Start can tell whether it came after SetListener; the listener itself
        // is not called.
        m_listener = listener;
        m_calls.push_back(listener != nullptr ? "SetListener" : "SetListener null");
    }
    void Unsubscribe(i32 itemIndex) override
    {
        m_calls.push_back("Unsubscribe " + std::to_string(itemIndex));
    }

private:
    std::vector<std::string>& m_calls;
    IWorkshopListener* m_listener = nullptr;
};

// The duration of 41 days is the mark by which later tests recognise the record as first stored,
// against changes to 7 or 90.
DravonCustomContentScenario SampleScenario(const std::u16string& name)
{
    DravonCustomContentScenario scenario;
    SetContentName(scenario, name);
    scenario.m_warDurationInDays = 41;
    scenario.m_difficulty = 1;
    scenario.m_dwellerIndexes.Add(3);
    SimpleGUID character;
    // A generated identity, and not a null one, so that comparing it after a reload shows the list
    // of identities really went through the file.
    character.Generate();
    scenario.m_customDwellerGuids.Add(character);
    DravonKeyValueNameString location;
    location.m_key.Set("Brickworks");
    location.m_value.Set("Night");
    scenario.m_locationList.Add(location);
    return scenario;
}

DravonCustomContentDweller SampleDweller(const std::u16string& name)
{
    DravonCustomContentDweller dweller;
    SetContentName(dweller, name);
    dweller.m_gender = 1;
    dweller.m_patternName.Set("Tinkerer");
    dweller.m_templateName.Set("Dweller_Orla");
    return dweller;
}

// Two packs of the same name still encode to different bytes, since the location and the identity
// differ. The copy test relies on this to tell whose file it finds.
DravonCustomContentLocationPack SamplePack(const std::u16string& name, const char* location)
{
    DravonCustomContentLocationPack pack;
    SetContentName(pack, name);
    DravonKeyValueNameString entry;
    entry.m_key.Set(location);
    entry.m_value.Set("Day");
    pack.m_locationList.Add(entry);
    return pack;
}

// Adds a ready manager to the folder fixture. The unique_ptr lets a test destroy one manager
// early, or keep two over the same folders at once.
class CustomContentManagerFiles : public CustomContentFolderFixture
{
protected:
    // A manager over the fixture's folders, made ready as the menus make it.
    std::unique_ptr<DravonCustomContentManager> NewLoadedManager()
    {
        auto manager = std::make_unique<DravonCustomContentManager>();
        // Init has to come first: it puts the built-in packs into the content folder, where
        // LoadAll then finds them with the player's own files.
        manager->Init();
        manager->LoadAll();
        return manager;
    }
};

// Follows one record of each kind through store, worker, file and reload. The identities must
// match the originals exactly, because look-ups and repeated stores go by them.
TEST_F(CustomContentManagerFiles, StoredRecordsComeBackInANewManagerWithTheirIdentity)
{
    auto first = NewLoadedManager();
    const DravonCustomContentScenario scenario = SampleScenario(u"Long Winter");
    const DravonCustomContentDweller dweller = SampleDweller(u"Orla");
    const DravonCustomContentLocationPack pack = SamplePack(u"Docks", "Harbour");
    LogCapture log;
    first->StoreScenario(scenario);
    first->StoreDweller(dweller);
    first->StoreLocationPack(pack);
    WaitForStores();
    // The first manager is gone before anything is read, so what follows can come only from the
    // files.
    first.reset();

    // The file form: tag, format word, payload, CRC of the payload.
    const std::string bytes = ReadFileBytes(Content() + "/Long Winter.scn");
    EXPECT_EQ(bytes, EncodedRecord(scenario));
    // Twelve bytes are the tag, the format word and the CRC, four each, so a longer file has a
    // payload. The check also guards the indexing below.
    ASSERT_GT(bytes.size(), 12u);
    // The tag is stored lowest byte first: 0xBEEFDEE1 becomes E1 DE EF BE, so byte 0 is 0xE1 and
    // byte 3 is 0xBE.
    EXPECT_EQ(static_cast<u8>(bytes[0]), 0xE1);
    EXPECT_EQ(static_cast<u8>(bytes[3]), 0xBE);
    EXPECT_TRUE(FileExists(Content() + "/Orla.chr"));
    EXPECT_TRUE(FileExists(Content() + "/Docks.lpk"));
    // The loop only checks the level of lines that are there; the two Contains checks after it
    // make sure that such lines exist.
    for (const LogCapture::Line& line : log.Lines())
    {
        if (line.text.find("Storing data to") != std::string::npos || line.text.rfind("Writing ", 0) == 0)
        {
            EXPECT_EQ(line.severity, 0) << line.text;
            EXPECT_EQ(line.channel, 2) << line.text;
        }
    }
    EXPECT_TRUE(log.Contains("CUSTOM CONTENT:: Storing data to Long Winter.scn"));
    EXPECT_TRUE(log.Contains("Writing Orla.chr"));

    // Drops the lines of the stores, so that the reading line looked for below must come from the
    // second manager.
    log.Clear();
    auto second = NewLoadedManager();
    ASSERT_EQ(second->GetScenarios().Size(), 1);
    const DravonCustomContentScenario& read = second->GetScenarios()[0];
    EXPECT_EQ(ContentNameOf(read), u"Long Winter");
    EXPECT_EQ(read.m_contentGUID, scenario.m_contentGUID);
    EXPECT_EQ(read.m_warDurationInDays, 41u);
    ASSERT_EQ(read.m_customDwellerGuids.Size(), 1);
    EXPECT_EQ(read.m_customDwellerGuids[0], scenario.m_customDwellerGuids[0]);
    ASSERT_EQ(read.m_locationList.Size(), 1);
    EXPECT_TRUE(read.m_locationList[0].m_key.Equals("Brickworks"));

    ASSERT_EQ(second->GetDwellers().Size(), 1);
    const DravonCustomContentDweller& character = second->GetDwellers()[0];
    EXPECT_EQ(character.m_contentGUID, dweller.m_contentGUID);
    EXPECT_EQ(character.m_gender, 1u);
    EXPECT_TRUE(character.m_templateName.Equals("Dweller_Orla"));
    // The workshop members hold their defaults after a load, which marks the character as the
    // player's own.
    EXPECT_FALSE(character.m_fromWorkshop);
    EXPECT_EQ(character.m_workshopItemIndex, -1);
    ASSERT_EQ(second->GetLocationPacks().Size(), 1);
    EXPECT_EQ(second->GetLocationPacks()[0].m_contentGUID, pack.m_contentGUID);

    bool sawReadingLine = false;
    for (const LogCapture::Line& line : log.Lines())
    {
        // The whole text is compared, so the space after the file name counts.
        if (line.text == "CUSTOM CONTENT:: Reading data from Long Winter.scn ")
        {
            sawReadingLine = true;
            EXPECT_EQ(line.severity, 0);
            EXPECT_EQ(line.channel, 2);
        }
    }
    EXPECT_TRUE(sawReadingLine) << log.All();
}

// Storing a record whose identity is already listed writes the list's copy and ignores the
// contents of the argument. To change a stored record, change the listed one and store that, as
// the test of the failing write does.
TEST_F(CustomContentManagerFiles, AListedRecordIsWrittenAsListedWhateverTheArgumentSays)
{
    auto manager = NewLoadedManager();
    DravonCustomContentScenario scenario = SampleScenario(u"Quiet Street");
    manager->StoreScenario(scenario);
    // The second store finds the identity in the list, so the record is written again but not
    // added again.
    manager->StoreScenario(scenario);
    EXPECT_EQ(manager->GetScenarios().Size(), 1);

    // Same identity, another name and length: the list's record is what is
    // written, under the list's name.
    SetContentName(scenario, u"Loud Street");
    scenario.m_warDurationInDays = 7;
    manager->StoreScenario(scenario);
    WaitForStores();
    ASSERT_EQ(manager->GetScenarios().Size(), 1);
    EXPECT_EQ(ContentNameOf(manager->GetScenarios()[0]), u"Quiet Street");
    EXPECT_FALSE(FileExists(Content() + "/Loud Street.scn"));
    // The manager's own list would show 41 days whatever was written, so the file is checked
    // through a fresh manager. It must hold 41 and not the argument's 7.
    auto reread = NewLoadedManager();
    ASSERT_EQ(reread->GetScenarios().Size(), 1);
    EXPECT_EQ(reread->GetScenarios()[0].m_warDurationInDays, 41u);

    // A new identity is a new record.
    DravonCustomContentScenario other = SampleScenario(u"Quiet Street");
    // The same name with a new identity makes a second entry, which shows that the name plays no
    // part in the match.
    manager->StoreScenario(other);
    EXPECT_EQ(manager->GetScenarios().Size(), 2);
}

// Every file here but one has to be passed over without stopping the load, so the good pack must
// still be found among them.
TEST_F(CustomContentManagerFiles, FilesThatAreNotWholeRecordsOfTheThreeKindsAreSkipped)
{
    DravonCustomContentLocationPack good = SamplePack(u"Kept", "Harbour");
    const std::string goodFile = EncodedRecord(good);
    ASSERT_FALSE(goodFile.empty());
    std::string badChecksum = goodFile;
    // Flips one bit in the last byte of the file, which belongs to the CRC. The payload stays
    // intact, so only the checksum comparison can refuse this file.
    badChecksum.back() = static_cast<char>(badChecksum.back() ^ 0x40);
    DravonCustomContentWorkshopDweller package;
    Dynarray<u8> packagePayload;
    ASSERT_TRUE(package.WritePayload(packagePayload));
    const std::string packageBytes(reinterpret_cast<const char*>(packagePayload.Data),
                                   static_cast<size_t>(packagePayload.Size()));
    // Gives the file with no payload a stated CRC of zero instead of a computed one.
    const u32 zeroCrc = 0;
    struct Case
    {
        const char* fileName;
        std::string bytes;
        bool readingLine;
    };
    // Each row fails at another point. Seven bytes do not even fill the eight of tag and format
    // word; the second file has a header and CRC with nothing between. The workshop and mod files
    // have matching checksums but tags for which the manager keeps no list. The last has the right
    // tag and a matching CRC over three bytes that do not make a pack, so only decoding the
    // payload can refuse it. The mod's payload is cut from the good file: 8 bytes off the front
    // and 4 off the end, hence the size less 12.
    const Case cases[] = {
        {"short.lpk", goodFile.substr(0, 7), true},
        {"header only.lpk", RecordFileBytes(DravonCustomContentLocationPack::kFileTag, "", &zeroCrc), true},
        {"bad checksum.lpk", badChecksum, true},
        {"workshop.dat", RecordFileBytes(DravonCustomContentWorkshopDweller::kFileTag, packageBytes), true},
        {"mod.mod",
         RecordFileBytes(DravonCustomContentMod::kFileTag, goodFile.substr(8, goodFile.size() - 12)), true},
        {"not a pack.lpk", RecordFileBytes(DravonCustomContentLocationPack::kFileTag, "\x05\x01\x02"), true},
    };
    std::filesystem::create_directories(Content());
    for (const Case& entry : cases)
        ASSERT_TRUE(WriteFileBytes(Content() + "/" + entry.fileName, entry.bytes)) << entry.fileName;
    ASSERT_TRUE(WriteFileBytes(Content() + "/Kept.lpk", goodFile));
    // A name that cannot be opened: a link to nowhere.
    std::filesystem::create_symlink(Content() + "/missing", Content() + "/unreadable.lpk");
    // The extension alone would match, so the folder shows that entries are also told apart by
    // what they are.
    std::filesystem::create_directories(Content() + "/a folder.lpk");

    LogCapture log;
    auto manager = NewLoadedManager();
    ASSERT_EQ(manager->GetLocationPacks().Size(), 1) << log.All();
    EXPECT_EQ(manager->GetLocationPacks()[0].m_contentGUID, good.m_contentGUID);
    EXPECT_TRUE(manager->GetDwellers().IsEmpty());
    EXPECT_TRUE(manager->GetScenarios().IsEmpty());
    // The reading line is expected even for refused files, since it is logged before the contents
    // are judged. The dead link and the folder must not get as far as that line.
    for (const Case& entry : cases)
        EXPECT_EQ(log.Count(std::string("Reading data from ") + entry.fileName + " "),
                  entry.readingLine ? 1 : 0)
            << entry.fileName;
    EXPECT_EQ(log.Count("unreadable.lpk"), 0);
    EXPECT_EQ(log.Count("a folder.lpk"), 0);
}

// Built-in packs are copied into the player's folder only where no file of that name exists. Pack
// 1 is missing there and gets copied; pack 2 is already there with other contents and must stay as
// it is.
TEST_F(CustomContentManagerFiles, BuiltInPacksAreCopiedOnceAndThePlayersCopyIsKept)
{
    std::filesystem::create_directories(BuiltInPacks());
    const std::string packOne = EncodedRecord(SamplePack(u"Map Pack 1", "Harbour"));
    const std::string packTwo = EncodedRecord(SamplePack(u"Map Pack 2", "Quarry"));
    ASSERT_TRUE(WriteFileBytes(BuiltInPacks() + "/Map Pack 1.lpk", packOne));
    ASSERT_TRUE(WriteFileBytes(BuiltInPacks() + "/Map Pack 2.lpk", packTwo));
    std::filesystem::create_directories(Content());
    const std::string changedTwo = EncodedRecord(SamplePack(u"Map Pack 2", "Changed"));
    ASSERT_TRUE(WriteFileBytes(Content() + "/Map Pack 2.lpk", changedTwo));

    auto manager = NewLoadedManager();
    EXPECT_EQ(ReadFileBytes(Content() + "/Map Pack 1.lpk"), packOne);
    EXPECT_EQ(ReadFileBytes(Content() + "/Map Pack 2.lpk"), changedTwo);
    // A built-in pack that is absent from the program folder must not leave an empty or partial
    // file behind.
    EXPECT_FALSE(FileExists(Content() + "/Map Pack 3.lpk"));
    // One pack was copied and one kept, and both are read from the player's folder. Reading the
    // program folder as well would give more than two.
    EXPECT_EQ(manager->GetLocationPacks().Size(), 2);

    // A second start does not undo the player's change to a copied pack.
    const std::string changedOne = EncodedRecord(SamplePack(u"Map Pack 1", "Mine"));
    ASSERT_TRUE(WriteFileBytes(Content() + "/Map Pack 1.lpk", changedOne));
    // Init runs again on the same manager, as on a second start. It empties the lists, and without
    // a LoadAll after it they stay empty, which the last line checks.
    manager->Init();
    EXPECT_EQ(ReadFileBytes(Content() + "/Map Pack 1.lpk"), changedOne);
    EXPECT_TRUE(manager->GetLocationPacks().IsEmpty());
}

// The listener has to be in place before Start, or the helper could start with nobody to report
// to.
TEST_F(CustomContentManagerFiles, InitMakesBothFoldersAndStartsTheHelperWithItsListener)
{
    std::vector<std::string> calls;
    {
        // The block ends the manager's life while the call list lives on, so the call made during
        // destruction can still be read.
        DravonCustomContentManager manager(std::make_unique<RecordingWorkshopHelper>(calls));
        manager.Init();
        EXPECT_TRUE(std::filesystem::is_directory(Content()));
        EXPECT_TRUE(std::filesystem::is_directory(Portraits()));
        EXPECT_EQ(calls, (std::vector<std::string>{"SetListener", "Start with listener"}));
    }
    // The helper hears of no manager once it is gone.
    EXPECT_EQ(calls.back(), "SetListener null");
}

// The folder names come from configuration and must stay below the user mount. A refused name
// switches off only the folders that depend on it, and storing must still work in memory.
TEST_F(CustomContentManagerFiles, RefusedFolderNamesMakeNoFolderAndStoreNothing)
{
    struct Case
    {
        const char* extraPath;
        const char* contentDirectory;
        const char* portraitsDirectory;
        bool contentAllowed;
        bool portraitsAllowed;
    };
    // A refused first name takes both folders with it, as both are built from it. A bad content or
    // portraits name refuses only its own: "../CustomContent" leaves the portraits usable, and
    // "C:" leaves the content usable. The last row shows that a subfolder of the user mount is
    // allowed. The two rows with content allowed use different folders, so neither loads the
    // other's stored file.
    const Case cases[] = {
        {"//tmp", "CustomContent", "Portraits", false, false},
        {"/locals", "CustomContent", "Portraits", false, false},
        {"locals/../programDir", "CustomContent", "Portraits", false, false},
        {"programDir", "CustomContent", "Portraits", false, false},
        {"", "CustomContent", "Portraits", false, false},
        {"locals", "../CustomContent", "Portraits", false, true},
        {"locals", "Custom/Content", "..", false, false},
        {"locals", "", "Por\\traits", false, false},
        {"locals", "CustomContent", "C:", true, false},
        {"locals/Saves", "CustomContent", "Portraits", true, true},
    };
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(std::string(entry.extraPath) + " | " + entry.contentDirectory + " | " +
                     entry.portraitsDirectory);
        SetFolderNames(entry.extraPath, entry.contentDirectory, entry.portraitsDirectory);
        LogCapture log;
        DravonCustomContentManager manager;
        manager.Init();
        manager.LoadAll();
        const CustomContentFolders& folders = manager.GetFolders();
        EXPECT_EQ(folders.HasContent(), entry.contentAllowed);
        EXPECT_EQ(folders.HasPortraits(), entry.portraitsAllowed);
        // One refusal is enough for the message, so it is missing only when both folders were
        // accepted.
        EXPECT_EQ(log.Contains("CUSTOM CONTENT:: refusing"),
                  !(entry.contentAllowed && entry.portraitsAllowed));
        manager.StoreScenario(SampleScenario(u"Refused"));
        WaitForStores();
        // The record is listed even when it has no file to go to. The count is exactly one because
        // LoadAll found nothing in this row's folder.
        EXPECT_EQ(manager.GetScenarios().Size(), 1);
        if (!entry.contentAllowed)
            EXPECT_TRUE(log.Contains("Unable to open Refused.scn for writing")) << log.All();
    }
    // Nothing was made outside the user folder.
    EXPECT_FALSE(std::filesystem::exists(m_home.Path() + "/programDir/CustomContent"));
    // This is where "locals/../CustomContent" would have led; the check above covers "programDir"
    // used as the first name.
    EXPECT_FALSE(std::filesystem::exists(m_home.Path() + "/CustomContent"));
    EXPECT_TRUE(FileExists(m_home.Path() + "/locals/Saves/CustomContent/Refused.scn"));
}

// Portrait textures are held outside any one manager: the release is a static call, and it empties
// the holder while the manager still exists.
TEST_F(CustomContentManagerFiles, PortraitPicturesBecomeHeldTexturesUntilReleased)
{
    std::filesystem::create_directories(Portraits());
    // Plain text will do as contents, because loading only makes the texture and does not decode
    // the picture. The upper-case extension below must be accepted too, and the text file left
    // out.
    ASSERT_TRUE(WriteFileBytes(Portraits() + "/fox.jpg", "not decoded until drawn"));
    ASSERT_TRUE(WriteFileBytes(Portraits() + "/owl.JPG", "x"));
    ASSERT_TRUE(WriteFileBytes(Portraits() + "/notes.txt", "x"));
    // Textures held since an earlier test would raise the count, so the holder is emptied before
    // counting.
    DravonCustomContentManager::ReleaseCustomPortraits();
    LogCapture log;
    auto manager = NewLoadedManager();
    ASSERT_EQ(manager->GetPortraits().Size(), 2) << log.All();
    for (const NameString& portrait : manager->GetPortraits())
    {
        const std::string path = portrait.c_str();
        EXPECT_TRUE(path == "locals/Portraits/fox.jpg" || path == "locals/Portraits/owl.JPG") << path;
        EXPECT_TRUE(log.Contains("CUSTOM CONTENT:: Portraits.Add(" + path + ")"));
    }
    EXPECT_EQ(GetHeldCustomPortraitTextureCount(), 2u);
    EXPECT_TRUE(log.Contains("CUSTOM CONTENT:: reading jpg data from [locals/Portraits]"));
    for (const LogCapture::Line& line : log.Lines())
    {
        if (line.text.find("Portraits.Add") != std::string::npos ||
            line.text.find("jpg data") != std::string::npos)
        {
            // Portrait lines go out at another severity and channel than the lines about record
            // files, which use 0 and 2.
            EXPECT_EQ(line.severity, 4);
            EXPECT_EQ(line.channel, 0);
        }
    }
    DravonCustomContentManager::ReleaseCustomPortraits();
    EXPECT_EQ(GetHeldCustomPortraitTextureCount(), 0u);
}

// With the resource manager closed no texture can be made. The picture must then be reported and
// left out of the list, so that the list names only portraits that loaded.
TEST_F(CustomContentManagerFiles, APortraitWithoutTextureServiceIsReportedAndNotListed)
{
    ResourceManager::Get().Close();
    std::filesystem::create_directories(Portraits());
    ASSERT_TRUE(WriteFileBytes(Portraits() + "/fox.jpg", "x"));
    LogCapture log;
    auto manager = NewLoadedManager();
    EXPECT_TRUE(manager->GetPortraits().IsEmpty());
    EXPECT_TRUE(log.Contains("CUSTOM CONTENT:: Failed to load custom portrait [locals/Portraits/fox.jpg]"));
    // Started again because TearDown flushes and closes the resource manager after each test.
    ASSERT_TRUE(ResourceManager::Get().Init(false));
}

// Portrait names are checked both when a character is stored and when one is read, since a file
// can hold any text. A refused name is emptied, and the character itself stays.
TEST_F(CustomContentManagerFiles, ACharactersPortraitOutsideThePortraitsFolderIsDropped)
{
    auto manager = NewLoadedManager();
    struct Case
    {
        const char* stored;
        const char* kept;
    };
    // A bare file name is taken to lie in the portraits folder and gets its path put in front. An
    // empty name stays empty. Names that are absolute, climb with ".." or lie in another folder
    // are dropped, even if they begin with the right folder.
    const Case cases[] = {
        {"locals/Portraits/fox.jpg", "locals/Portraits/fox.jpg"},
        {"fox.jpg", "locals/Portraits/fox.jpg"},
        {"", ""},
        {"/etc/passwd", ""},
        {"//home/someone/face.jpg", ""},
        {"locals/Portraits/../../secret.jpg", ""},
        {"..", ""},
        {"locals/Saves/face.jpg", ""},
    };
    i32 index = 0;
    for (const Case& entry : cases)
    {
        // The letter A plus the index gives every row its own name, A to H, and so its own file.
        DravonCustomContentDweller dweller =
            SampleDweller(u"Character " + std::u16string(1, char16_t(u'A' + index)));
        dweller.m_portraitTextureData.m_textureName.Set(entry.stored);
        dweller.m_portraitEyesClosedTextureData.m_textureName.Set(entry.stored);
        LogCapture log;
        manager->StoreDweller(dweller);
        // Each row's character has a new identity and is appended, so the row number is also its
        // place in the list. The index moves on here, after the name was made from it.
        const DravonCustomContentDweller& listed = manager->GetDwellers()[index++];
        EXPECT_STREQ(listed.m_portraitTextureData.m_textureName.c_str(), entry.kept) << entry.stored;
        EXPECT_STREQ(listed.m_portraitEyesClosedTextureData.m_textureName.c_str(), entry.kept)
            << entry.stored;
        // An empty stored name is no refusal, so the message is expected only if a name was given
        // and nothing was kept.
        EXPECT_EQ(log.Contains("is outside the portraits folder"),
                  entry.kept[0] == '\0' && entry.stored[0] != '\0');
    }

    // A file written with a refused name is mended when it is read.
    DravonCustomContentDweller written = SampleDweller(u"From Disk");
    written.m_portraitTextureData.m_textureName.Set("../../etc/face.jpg");
    // Written straight to disk, because StoreDweller would already have emptied the name.
    ASSERT_TRUE(WriteFileBytes(Content() + "/From Disk.chr", EncodedRecord(written)));
    auto reread = NewLoadedManager();
    const DravonCustomContentDweller* fromDisk = reread->FindDwellerByGuid(written.m_contentGUID);
    ASSERT_NE(fromDisk, nullptr);
    EXPECT_TRUE(fromDisk->m_portraitTextureData.m_textureName.IsEmpty());
}

// Deletion takes the file, the list entry and, for a workshop character, the subscription. The
// caller may pass the listed record itself or any record with the same identity.
TEST_F(CustomContentManagerFiles, DeletingRemovesTheFileAndTheFirstRecordOfThatIdentity)
{
    std::vector<std::string> calls;
    DravonCustomContentManager manager(std::make_unique<RecordingWorkshopHelper>(calls));
    manager.Init();
    const DravonCustomContentDweller first = SampleDweller(u"First");
    const DravonCustomContentDweller second = SampleDweller(u"Second");
    const DravonCustomContentDweller third = SampleDweller(u"Third");
    for (const DravonCustomContentDweller* dweller : {&first, &second, &third})
        manager.StoreDweller(*dweller);
    WaitForStores();
    ASSERT_TRUE(FileExists(Content() + "/Second.chr"));

    // Given the listed record itself: it goes away while being deleted.
    manager.DeleteContent(*manager.GetContent(DravonCustomContentDweller::kFileTag, 1));
    WaitForStores();
    EXPECT_FALSE(FileExists(Content() + "/Second.chr"));
    EXPECT_TRUE(FileExists(Content() + "/First.chr"));
    ASSERT_EQ(manager.GetDwellers().Size(), 2);
    // The third record moves up from index 2 to 1. An index kept across a deletion is therefore
    // stale, while the identity still finds the record.
    EXPECT_EQ(manager.FindDwellerIndexByGuid(third.m_contentGUID), 1);
    EXPECT_EQ(manager.FindDwellerIndexByGuid(second.m_contentGUID), -1);

    // A character from the workshop gives its item up first.
    DravonCustomContentDweller* workshop = manager.FindDwellerByGuid(third.m_contentGUID);
    ASSERT_NE(workshop, nullptr);
    // Only the listed record is marked as coming from the workshop; the local "third" passed below
    // is not. Seeing "Unsubscribe 4" proves that the manager consults its list and not the
    // argument.
    workshop->m_fromWorkshop = true;
    workshop->m_workshopItemIndex = 4;
    manager.DeleteContent(third);
    EXPECT_EQ(calls.back(), "Unsubscribe 4");
    EXPECT_EQ(manager.GetDwellers().Size(), 1);

    // A record that is not listed still loses its file.
    DravonCustomContentScenario scenario = SampleScenario(u"Unlisted");
    ASSERT_TRUE(WriteFileBytes(Content() + "/Unlisted.scn", EncodedRecord(scenario)));
    // The file is found by the record's name and kind, so no list entry is needed, and the other
    // lists stay untouched.
    manager.DeleteContent(scenario);
    WaitForStores();
    EXPECT_FALSE(FileExists(Content() + "/Unlisted.scn"));
    EXPECT_EQ(manager.GetDwellers().Size(), 1);
}

// Names are compared in the form they take as file names. Two names that would share a file
// therefore count as the same.
TEST_F(CustomContentManagerFiles, LookUpsGoByTagIdentityAndTheFileNameANameMakes)
{
    auto manager = NewLoadedManager();
    manager->StoreDweller(SampleDweller(u"Ash|Oak"));
    manager->StoreScenario(SampleScenario(u"Dry: Summer"));
    manager->StoreLocationPack(SamplePack(u"Coast", "Harbour"));
    const u16 sameAsBar[] = {u'A', u's', u'h', u'_', u'O', u'a', u'k', 0};
    // The snowman 0x2603 stands where the stored name has a colon. Both turn into an underscore,
    // so both make "Dry_ Summer" and match.
    const u16 sameAsColon[] = {u'D', u'r', u'y', 0x2603, u' ', u'S', u'u', u'm', u'm', u'e', u'r', 0};
    const u16 coast[] = {u'C', u'o', u'a', u's', u't', 0};
    // One letter longer than the stored name, so a comparison that stopped at the shorter length
    // would wrongly match.
    const u16 other[] = {u'C', u'o', u'a', u's', u't', u's', 0};
    // Comparing addresses shows that the look-up hands out the listed record itself and not a
    // copy.
    EXPECT_EQ(manager->FindDwellerByName(sameAsBar), &manager->GetDwellers()[0]);
    EXPECT_EQ(manager->FindScenarioByName(sameAsColon), &manager->GetScenarios()[0]);
    EXPECT_EQ(manager->FindLocationPackByName(coast), &manager->GetLocationPacks()[0]);
    EXPECT_EQ(manager->FindLocationPackByName(other), nullptr);

    EXPECT_EQ(manager->GetContent(DravonCustomContentScenario::kFileTag, 0), &manager->GetScenarios()[0]);
    EXPECT_EQ(manager->GetContent(DravonCustomContentDweller::kFileTag, 0), &manager->GetDwellers()[0]);
    EXPECT_EQ(manager->GetContent(DravonCustomContentLocationPack::kFileTag, 0),
              &manager->GetLocationPacks()[0]);
    // Mods have a tag but no list in the manager, so the tag gives null just as an index out of
    // range does.
    EXPECT_EQ(manager->GetContent(DravonCustomContentMod::kFileTag, 0), nullptr);
    EXPECT_EQ(manager->GetContent(DravonCustomContentScenario::kFileTag, 1), nullptr);
    EXPECT_EQ(manager->GetContent(DravonCustomContentScenario::kFileTag, -1), nullptr);
    WaitForStores();
    EXPECT_TRUE(FileExists(Content() + "/Ash_Oak.chr"));
    EXPECT_TRUE(FileExists(Content() + "/Dry_ Summer.scn"));
}

// The payload is handed over only after its CRC matched, without tag, format word and CRC. No Init
// is needed, as the caller names the folder.
TEST_F(CustomContentManagerFiles, ReadContentFileHandsOverOnlyAWholeCheckedPayload)
{
    std::filesystem::create_directories(Content());
    const DravonCustomContentLocationPack pack = SamplePack(u"Coast", "Harbour");
    const std::string file = EncodedRecord(pack);
    ASSERT_TRUE(WriteFileBytes(Content() + "/coast.lpk", file));
    std::string broken = file;
    // Byte 10 is the third byte of the payload, which starts at 8. The stored CRC is left alone
    // and no longer fits.
    broken[10] = static_cast<char>(broken[10] ^ 1);
    ASSERT_TRUE(WriteFileBytes(Content() + "/broken.lpk", broken));

    DravonCustomContentManager manager;
    u32 tag = 0;
    Dynarray<u8> payload;
    ASSERT_TRUE(manager.ReadContentFile("coast.lpk", "locals/CustomContent", tag, payload));
    EXPECT_EQ(tag, DravonCustomContentLocationPack::kFileTag);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(payload.Data), static_cast<size_t>(payload.Size())),
              file.substr(8, file.size() - 12));
    // With no folder given, the name is taken as the whole path.
    ASSERT_TRUE(manager.ReadContentFile("locals/CustomContent/coast.lpk", nullptr, tag, payload));
    EXPECT_FALSE(manager.ReadContentFile("broken.lpk", "locals/CustomContent", tag, payload));
    // The array still held the payload of the read before, so a failed read must clear it or the
    // caller could take old bytes for new ones.
    EXPECT_TRUE(payload.IsEmpty());
    EXPECT_FALSE(manager.ReadContentFile("absent.lpk", "locals/CustomContent", tag, payload));
}

// The worker runs `WaitForGate` until the test opens the gate: jobs posted
// meanwhile wait behind it.
std::shared_future<void> g_workerGate;
// PostCall gets a plain function that can carry no captured state, so the gate has to be a global.
void WaitForGate(BaseThread*, u32, CommandBuffer&)
{
    g_workerGate.wait();
}

// A posted store must carry all it needs, because the manager may be destroyed before the worker
// gets to it. The gate holds the worker back to make that order certain.
TEST_F(CustomContentManagerFiles, AStorePostedByAManagerThatIsGoneIsStillWrittenWhole)
{
    std::promise<void> gate;
    g_workerGate = gate.get_future().share();
    // Posted before the store, so that the store's job queues behind it.
    ASSERT_TRUE(ResourceManager::Get().PostCall(&WaitForGate, 0));
    auto manager = std::make_unique<DravonCustomContentManager>();
    manager->Init();
    const DravonCustomContentScenario scenario = SampleScenario(u"Afterwards");
    manager->StoreScenario(scenario);
    manager.reset();
    // The file cannot exist yet, which proves that the job was still waiting when the manager went
    // away.
    EXPECT_FALSE(FileExists(Content() + "/Afterwards.scn"));
    // The gate has to open before WaitForStores, or the flush would wait for a worker that is
    // itself waiting.
    gate.set_value();
    WaitForStores();
    EXPECT_EQ(ReadFileBytes(Content() + "/Afterwards.scn"), EncodedRecord(scenario));
}

// Writes fail after the first byte: a replacement that breaks half-way.
ssize_t WriteOneByteThenFail(int fd, const void* data, size_t size)
{
    (void)size;
    // One byte really reaches the file before the error, so the replacement is left incomplete and
    // not merely empty.
    static_cast<void>(::write(fd, data, 1));
    errno = ENOSPC;
    return -1;
}

// A store writes a temporary file and puts it in place only when it is whole. When writing breaks
// off, the old file must remain byte for byte and the temporary must go.
TEST_F(CustomContentManagerFiles, AStoreThatFailsHalfWayLeavesTheOldFileWhole)
{
    auto manager = NewLoadedManager();
    DravonCustomContentScenario scenario = SampleScenario(u"Sturdy");
    manager->StoreScenario(scenario);
    WaitForStores();
    const std::string before = ReadFileBytes(Content() + "/Sturdy.scn");
    ASSERT_FALSE(before.empty());

    auto* listed = static_cast<DravonCustomContentScenario*>(
        manager->GetContent(DravonCustomContentScenario::kFileTag, 0));
    ASSERT_NE(listed, nullptr);
    // Changed in the list itself, because a store writes the listed record whatever the argument
    // holds.
    listed->m_warDurationInDays = 90;
    {
        AtomicFileCalls failing = PosixAtomicFileCalls();
        failing.write = &WriteOneByteThenFail;
        ScopedAtomicFileCalls scope(failing);
        manager->StoreScenario(*listed);
        // Has to stay inside the block: the worker does the writing, and it must do so while the
        // failing calls are in force.
        WaitForStores();
    }
    EXPECT_EQ(ReadFileBytes(Content() + "/Sturdy.scn"), before);
    for (const auto& entry : std::filesystem::directory_iterator(Content()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
    auto reread = NewLoadedManager();
    ASSERT_EQ(reread->GetScenarios().Size(), 1);
    // The list now says 90 days, but the file still holds the 41 of the last store that succeeded.
    EXPECT_EQ(reread->GetScenarios()[0].m_warDurationInDays, 41u);
}

// The name of 300 letters plus ".scn" would make 304 bytes, over the 255 that a file name may
// have. Only the file name is shortened; the record keeps its full name in the payload.
TEST_F(CustomContentManagerFiles, ANameTooLongForThePathIsStoredUnderAShorterFileName)
{
    auto manager = NewLoadedManager();
    const std::u16string longName(300, u'w');
    manager->StoreScenario(SampleScenario(longName));
    WaitForStores();
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Content()))
        names.push_back(entry.path().filename().string());
    ASSERT_EQ(names.size(), 1u);
    // The extension must survive the shortening, since loading depends on it to find the file.
    EXPECT_EQ(names[0].substr(names[0].size() - 4), ".scn");
    EXPECT_LE(names[0].size(), 255u);
    auto reread = NewLoadedManager();
    ASSERT_EQ(reread->GetScenarios().Size(), 1);
    EXPECT_EQ(ContentNameOf(reread->GetScenarios()[0]), longName);
    // The record keeps its file: deleting it finds the same name.
    reread->DeleteContent(reread->GetScenarios()[0]);
    WaitForStores();
    EXPECT_TRUE(std::filesystem::is_empty(Content()));
}
} // namespace
