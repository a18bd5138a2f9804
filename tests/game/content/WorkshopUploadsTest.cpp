/*
 * Drives the manager's uploads against a helper that records its calls, then checks that record,
 * the item handed over, the log and the files in the staging folder. An upload first asks the
 * helper for permission, then empties and fills the staging folder, and then creates and submits a
 * new item for index -1 or updates the listed item of that index. A refusal at the first step
 * leaves the folder untouched. The folder itself is judged when a manager is made, so a test that
 * changes the staging names has to set them before it calls NewManager.
 */
#include "WorkshopFixture.h"

#include "game/content/DravonCustomContentMod.h"
#include "support/image/TestJpeg.h"

#include <filesystem>
#include <set>
#include <vector>

// Uploads: a character or a mod staged in the staging folder and handed to
// the helper, and the staging folder's own rules.
namespace
{
using testsupport::FileExists;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

class WorkshopUploads : public WorkshopFixture
{
protected:
    // Lists the top level only, so a leftover folder shows up as its own name and the files inside
    // it do not.
    std::set<std::string> StagedFiles() const
    {
        std::set<std::string> names;
        // The iterator throws for a folder that does not exist, so a staging folder not made yet
        // counts as empty.
        if (std::filesystem::exists(Staging()))
        {
            for (const auto& entry : std::filesystem::directory_iterator(Staging()))
                names.insert(entry.path().filename().string());
        }
        return names;
    }

    // A stale file of an earlier upload, which the next upload must not publish.
    void LeaveStaleStaging() const
    {
        // The stale file sits in a subfolder, so the emptying has to be recursive to get rid of
        // it.
        std::filesystem::create_directories(Staging() + "/old");
        ASSERT_TRUE(WriteFileBytes(Staging() + "/old/earlier.dat", "earlier"));
    }

    std::string Mods() const { return m_home.Path() + "/locals/Mods"; }
};

TEST_F(WorkshopUploads, ACharacterIsStagedAsOneRecordFileWithItsPortrait)
{
    const std::string portrait = testsupport::MakeTestJpeg(12, 12, 5);
    std::filesystem::create_directories(Portraits());
    ASSERT_TRUE(WriteFileBytes(Portraits() + "/orla.jpg", portrait));
    DravonCustomContentWorkshopDweller package = MakeWorkshopDweller(u"Orla");
    package.m_dweller.m_portraitTextureData.m_textureName.Set("locals/Portraits/orla.jpg");
    LeaveStaleStaging();
    // Both texts are longer than the item keeps: 127 of the 200 title characters and 7999 of the
    // 9000 description characters remain.
    const std::string longTitle(200, 't');
    const std::string longDescription(9000, 'd');

    LogCapture log;
    // The last two arguments are the visibility and the index of the item to update; -1 asks for a
    // new item.
    m_manager->UploadWorkshopDweller(longTitle.c_str(), longDescription.c_str(), package, 2, -1);

    // The permission check gets the full title; only the item's copy is cut.
    EXPECT_EQ(m_helper->calls,
              (std::vector<std::string>{"CanUpload " + longTitle, "CreateItem", "SubmitNewItem"}));
    // Compares addresses: the helper is handed the caller's own package.
    EXPECT_EQ(m_helper->uploadedRecord, &package);
    ASSERT_TRUE(m_helper->created);
    const WorkshopItem& item = *m_helper->created;
    EXPECT_STREQ(item.DirectoryPath, EngineForm(Staging()).c_str());
    EXPECT_STREQ(item.PreviewPath, EngineForm(Portraits() + "/orla.jpg").c_str());
    EXPECT_EQ(std::string(item.Title), longTitle.substr(0, 127));
    EXPECT_EQ(std::string(item.Description), longDescription.substr(0, 7999));
    ASSERT_EQ(item.Tags.Size(), 1);
    EXPECT_TRUE(item.Tags[0].Equals("Character"));
    EXPECT_EQ(item.Visibility, 2);
    EXPECT_EQ(item.SubmitFlag, 0);

    // Comparing the whole set also proves that the stale "old" folder is gone.
    EXPECT_EQ(StagedFiles(), (std::set<std::string>{"temp.dat"})) << "the staging folder was emptied first";
    const std::string staged = ReadFileBytes(Staging() + "/temp.dat");
    u32 tag = 0;
    const u8* payload = nullptr;
    u32 payloadSize = 0;
    // Unwrapping yields the tag and the payload's range, and ReadPayload below is given only that
    // range, not the whole file.
    ASSERT_TRUE(DecodeCustomContentFile(reinterpret_cast<const u8*>(staged.data()), static_cast<u32>(staged.size()),
                                        tag, payload, payloadSize));
    EXPECT_EQ(tag, DravonCustomContentWorkshopDweller::kFileTag);
    EXPECT_EQ(static_cast<u8>(staged[4]), 0x01) << "the format word";
    DravonCustomContentWorkshopDweller read;
    ASSERT_TRUE(read.ReadPayload(payload, payloadSize));
    EXPECT_EQ(read.m_dweller.m_contentGUID, package.m_dweller.m_contentGUID);
    // The test sets just the texture name, so the upload has to bring in the file's bytes. The
    // explicit length matters because JPEG data can contain zero bytes, which would end a C string
    // early.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(read.m_portraitTextureBuf.Data),
                          static_cast<size_t>(read.m_portraitTextureBuf.Size())),
              portrait);

    EXPECT_TRUE(log.Contains("PrepareWorkshopDwellerForUpload 1 [locals/Portraits] [locals/Portraits/orla.jpg] "
                             "[Portraits]"));
    EXPECT_TRUE(log.Contains("PrepareWorkshopDwellerForUpload 2 [locals/Portraits] [orla] "
                             "[locals/Portraits/orla.jpg]"));
    EXPECT_TRUE(log.Contains("PrepareWorkshopDwellerForUpload 4"));
    EXPECT_TRUE(log.Contains("Writing temp.dat"));
}

TEST_F(WorkshopUploads, AnUpdateKeepsThePreviewAndACharacterWithoutPortraitTakesTheDefault)
{
    // The second tag and the submit flag of 1 are there to be replaced: afterwards the item must
    // have the one tag "Character" and a flag of 0.
    WorkshopItem& listed = m_helper->AddItem("", {"Character", "Old"});
    std::snprintf(listed.PreviewPath, sizeof(listed.PreviewPath), "//kept/preview.jpg");
    listed.SubmitFlag = 1;
    DravonCustomContentWorkshopDweller package = MakeWorkshopDweller(u"Ida");
    // Index 0 is the item listed above, so the helper sees SubmitItemUpdate and no CreateItem.
    m_manager->UploadWorkshopDweller("Ida", "Again", package, 1, 0);
    EXPECT_EQ(m_helper->calls, (std::vector<std::string>{"CanUpload Ida", "SubmitItemUpdate 0"}));
    EXPECT_STREQ(listed.PreviewPath, "//kept/preview.jpg");
    EXPECT_STREQ(listed.DirectoryPath, EngineForm(Staging()).c_str());
    ASSERT_EQ(listed.Tags.Size(), 1);
    EXPECT_TRUE(listed.Tags[0].Equals("Character"));
    EXPECT_EQ(listed.SubmitFlag, 0);

    // A new character whose portrait is not one of the portraits folder
    // goes without portrait bytes, with the default preview.
    package.m_dweller.m_portraitTextureData.m_textureName.Set("textures/ui/portrait_07");
    m_manager->UploadWorkshopDweller("Ida", "New", package, 1, -1);
    ASSERT_TRUE(m_helper->created);
    EXPECT_STREQ(m_helper->created->PreviewPath,
                 EngineForm(m_home.Path() + "/locals/WorkshopPreviews/CharacterPreview.jpg").c_str());
    EXPECT_TRUE(package.m_portraitTextureBuf.IsEmpty());

    // An update of an item the helper does not have stages nothing more.
    m_helper->calls.clear();
    // Permission is asked before the index is looked up, so CanUpload is still recorded for index
    // 9.
    m_manager->UploadWorkshopDweller("Ida", "Gone", package, 1, 9);
    EXPECT_EQ(m_helper->calls, (std::vector<std::string>{"CanUpload Ida"}));
}

TEST_F(WorkshopUploads, ARefusedUploadTouchesNothing)
{
    LeaveStaleStaging();
    m_helper->allowUploads = false;
    DravonCustomContentWorkshopDweller package = MakeWorkshopDweller(u"Ida");
    DravonCustomContentMod mod;
    // A usable key, so that the mod upload can stop only at the refused permission.
    mod.m_mod.m_key.Set("nights");
    m_manager->UploadWorkshopDweller("Ida", "", package, 0, -1);
    m_manager->UploadWorkshopMod("Nights", "", mod, 0, -1);
    EXPECT_EQ(m_helper->calls, (std::vector<std::string>{"CanUpload Ida", "CanUpload Nights"}));
    // The surviving "old" folder shows that emptying comes after the permission check; the other
    // order would lose files for an upload that never happens.
    EXPECT_EQ(StagedFiles(), (std::set<std::string>{"old"}));
}

TEST_F(WorkshopUploads, AModIsStagedFromItsPrefixedFilesUnderTheirOwnNames)
{
    std::filesystem::create_directories(Mods() + "/nights");
    ASSERT_TRUE(WriteFileBytes(Mods() + "/nights_common.dat", "common"));
    ASSERT_TRUE(WriteFileBytes(Mods() + "/nights_sounds.idx", "sounds"));
    // This file and the next are decoys: one has another mod's prefix, the other has the right
    // prefix but an extension that is not staged.
    ASSERT_TRUE(WriteFileBytes(Mods() + "/other_textures.dat", "another mod's"));
    ASSERT_TRUE(WriteFileBytes(Mods() + "/nights_notes.txt", "not a container"));
    LeaveStaleStaging();
    DravonCustomContentMod mod;
    mod.m_mod.m_key.Set("nights");

    // The art is the preview only from 1 to 1,048,575 bytes.
    struct Case
    {
        size_t artSize;
        bool preview;
    };
    // The sizes sit on both sides of each limit: 0 and 1 at the lower end, 1048575 and 1048576 (1
    // MiB) at the upper.
    const Case cases[] = {{0, false}, {1, true}, {1048575, true}, {1048576, false}};
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.artSize);
        ASSERT_TRUE(WriteFileBytes(Mods() + "/nights/art.jpg", std::string(entry.artSize, 'a')));
        // The helper lives through all rounds, so its record has to be emptied for the exact
        // comparison below.
        m_helper->calls.clear();
        LogCapture log;
        m_manager->UploadWorkshopMod("Nights", "Darker", mod, 3, -1);
        EXPECT_EQ(m_helper->calls, (std::vector<std::string>{"CanUpload Nights", "CreateItem", "SubmitNewItem"}));
        const WorkshopItem& item = *m_helper->created;
        // A mod without usable art goes out with an empty preview path, whereas a character falls
        // back to a default picture.
        EXPECT_STREQ(item.PreviewPath, entry.preview ? EngineForm(Mods() + "/nights/art.jpg").c_str() : "");
        EXPECT_EQ(log.Contains("DravonCustomContentManager::UploadWorkshopMod - 2"), entry.preview);
        EXPECT_TRUE(log.Contains("DravonCustomContentManager::UploadWorkshopMod - 1"));
        EXPECT_STREQ(item.DirectoryPath, EngineForm(Staging()).c_str());
        ASSERT_EQ(item.Tags.Size(), 1);
        EXPECT_TRUE(item.Tags[0].Equals("Mod"));
        EXPECT_EQ(item.Visibility, 3);
        // The prefix "nights_" is dropped, so nights_common.dat is staged as common.dat. The later
        // rounds also show that staging again over a filled folder gives the same two files.
        EXPECT_EQ(StagedFiles(), (std::set<std::string>{"common.dat", "sounds.idx"}));
    }
    EXPECT_EQ(ReadFileBytes(Staging() + "/common.dat"), "common");
    EXPECT_EQ(ReadFileBytes(Staging() + "/sounds.idx"), "sounds");

    // A key that is not one file name reaches no other file.
    for (const char* key : {"../nights", "nights/..", "", "//etc", "a/b"})
    {
        SCOPED_TRACE(key);
        mod.m_mod.m_key.Set(key);
        m_helper->calls.clear();
        m_manager->UploadWorkshopMod("Nights", "Darker", mod, 3, -1);
        EXPECT_EQ(m_helper->calls, (std::vector<std::string>{"CanUpload Nights"}));
    }
}

// The staging folder is deleted with everything in it by every upload: only
// a folder of its own inside "locals" is used.
TEST_F(WorkshopUploads, AStagingFolderOutsideItsOwnPlaceStopsTheUpload)
{
    struct Case
    {
        const char* extraPath;
        const char* directory;
        // A path closed to scripts that overlaps the staging folder, or null where the names alone
        // are the reason for the refusal.
        const char* protectedPath;
    };
    // The last two rows test overlap in both directions: locals/store is itself the protected
    // path, while locals/Kept contains the protected inner.cfg and would delete it when emptied.
    const Case cases[] = {
        {"locals", "", nullptr},
        {"locals", ".", nullptr},
        {"locals", "..", nullptr},
        {"locals", "a/b", nullptr},
        {"locals/..", "x", nullptr},
        {"project", "Staging", nullptr},
        {"programDir", "Staging", nullptr},
        {"//tmp", "Staging", nullptr},
        {"", "Staging", nullptr},
        {"locals", "CustomContent", nullptr},  // the player's records
        {"locals/Portraits", "Stage", nullptr}, // inside the portraits
        {"locals", "store", "locals/store"},
        {"locals", "Kept", "locals/Kept/inner.cfg"},
    };
    std::filesystem::create_directories(Content());
    // This record would be lost if the "CustomContent" row were accepted and emptied; it is read
    // again after all the rows.
    ASSERT_TRUE(WriteFileBytes(Content() + "/Orla.chr", "kept"));
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(std::string(entry.extraPath) + " / " + entry.directory);
        if (entry.protectedPath != nullptr)
            ProtectFromScripts(entry.protectedPath);
        // Names and protection must be in place before NewManager, because the refusal is logged
        // while the manager is being made.
        SetStagingNames(entry.extraPath, entry.directory);
        LogCapture log;
        NewManager();
        EXPECT_STREQ(m_manager->GetWorkshopStagingFolder(), "");
        EXPECT_TRUE(log.Contains("CUSTOM CONTENT:: refusing workshop staging folder")) << log.All();
        DravonCustomContentWorkshopDweller package = MakeWorkshopDweller(u"Ida");
        // Drops the refusal logged by NewManager, so the next message checked comes from the
        // upload.
        log.Clear();
        m_manager->UploadWorkshopDweller("Ida", "", package, 0, -1);
        // One call is expected in each round although nothing here clears the list, so the record
        // must start empty after NewManager.
        EXPECT_EQ(m_helper->calls, (std::vector<std::string>{"CanUpload Ida"}));
        EXPECT_TRUE(log.Contains("there is no workshop staging folder")) << log.All();
    }
    EXPECT_EQ(ReadFileBytes(Content() + "/Orla.chr"), "kept");

    // Without workshop settings there is nothing to refuse, and no upload.
    SetStagingNames("", "");
    LogCapture log;
    NewManager();
    // Two empty names mean that no staging is configured, which is silent; an empty path with a
    // directory name, as in the table, is a refusal.
    EXPECT_FALSE(log.Contains("refusing workshop staging folder"));
    DravonCustomContentWorkshopDweller package = MakeWorkshopDweller(u"Ida");
    m_manager->UploadWorkshopDweller("Ida", "", package, 0, -1);
    EXPECT_EQ(m_helper->calls, (std::vector<std::string>{"CanUpload Ida"}));
    EXPECT_TRUE(log.Contains("there is no workshop staging folder"));
}

TEST_F(WorkshopUploads, ScriptsCannotWriteIntoTheCustomContentOrTheStagingFolder)
{
    // The lower-case "portraits" has to be refused like the folder's usual spelling, and the last
    // path is the staging folder itself, not a file in it.
    for (const char* path : {"locals/CustomContent/Orla.chr", "locals/portraits/fox.jpg",
                             "locals/WorkshopStaging/temp.dat", "locals/WorkshopStaging"})
        EXPECT_NE(ResolveScriptPath(path, ScriptFileMode::Write).refusal, nullptr) << path;
    // The counterpart: a null refusal means the write is allowed, so "locals" as a whole is not
    // closed.
    EXPECT_EQ(ResolveScriptPath("locals/Saves/slot1.sav", ScriptFileMode::Write).refusal, nullptr);

    // The staging folder's own protection does not stop a later manager from
    // using it.
    NewManager();
    EXPECT_STREQ(m_manager->GetWorkshopStagingFolder(), "locals/WorkshopStaging");
}
} // namespace
