/*
 * Asks the delegate for its export files by kind and index, and checks the counts, the names and
 * the bytes that reach the "common" folder. The round trip takes a binary image of the objects
 * before the export, compares the files with those images, clears the objects and loads them again
 * through their own readers. Images and files must therefore be made before anything is cleared.
 * The configurations, the dialogue library and the sound table are reached through global
 * accessors, not owned by the tests.
 */
#include "DistributionFixture.h"
#include "audio/SoundEntriesContainer.h"
#include "filesystem/stream/FileWriter.h"
#include "game/characters/DialogueStringTree.h"
#include "game/characters/DravonDialogueSystem.h"
#include "game/characters/ScopedDialogueLibrary.h"
#include "game/config/DravonGraphicsConfig.h"
#include "game/config/DravonMainParams.h"

// The data-export hooks: how many files of each kind, their names, and the
// binary files they write, read back through the game's own readers.
namespace
{
// Turns an object's whole serialized state into bytes, so two states can be compared with == and
// no list of fields. A failed serialization is recorded but not fatal: the caller still gets
// whatever bytes were produced.
std::vector<u8> Image(RTTIPolyBaseClass& object)
{
    Dynarray<u8> bytes;
    EXPECT_TRUE(object.SolidSerializeToImage(bytes, 0));
    return std::vector<u8>(bytes.Data, bytes.Data + bytes.CurrentSize);
}

using DelegateDataFiles = DistributionFixture;
} // namespace

TEST_F(DelegateDataFiles, CountsAndNamesEachKindAndNothingOutsideIt)
{
    // With 30 files, index 29 is the last to have a name and 30 the first without one; the table
    // below probes both sides of that edge.
    EXPECT_EQ(m_delegate.GetDataFileCount(1), 30u);
    EXPECT_EQ(m_delegate.GetDataFileCount(2), 0u);
    EXPECT_EQ(m_delegate.GetDataFileCount(3), 1u);
    // The neighbours of the range 1 to 3, and the largest u32, which would expose a lookup that
    // wraps or indexes without a bounds check.
    for (u32 kind : {0u, 4u, 0xFFFFFFFFu})
        EXPECT_EQ(m_delegate.GetDataFileCount(kind), 0u) << kind;

    const struct
    {
        u32 kind;
        u32 index;
        const char* expected; // null: no file
    } cases[] = {
        {1, 0, "Dialogues.bin"},
        {1, 1, "MainConfig.bin"},
        {1, 20, "GraphicsConfig.bin"},
        {1, 29, "BroadcastRadioConfig.bin"},
        {1, 30, nullptr},
        {1, 0xFFFFFFFFu, nullptr},
        {2, 0, nullptr}, // no description collected
        {3, 0, "SoundTable.bin"},
        {3, 1, nullptr},
        {0, 0, nullptr},
        {4, 0, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " index " << c.index);
        const char* name = m_delegate.GetDataFileName(c.kind, c.index, "Bunker");
        if (c.expected == nullptr)
            EXPECT_EQ(name, nullptr) << name;
        else
            EXPECT_STREQ(name, c.expected);
    }
}

TEST_F(DelegateDataFiles, ExportedConfigurationsLoadBackEqual)
{
    DravonMainParams& mainParams = GetDravonMainParams();
    // Two names rather than one, so the reload has to restore the order as well as the count.
    mainParams.m_homeSceneNames.Add(NameString("Shelter"));
    mainParams.m_homeSceneNames.Add(NameString("Bunker"));
    mainParams.m_menuSceneName.Set("Menu_Scene");
    DravonGraphicsConfig& graphics = GetDravonGraphicsConfig();
    graphics.m_droppedItemTemplate.Set("Shelter/Crate");
    graphics.m_defaultDwellerDeathTextureName.Set("Checker_16x16");

    // Filled in table order, so before[i] belongs to GetConfigurationTable()[i] in the second
    // loop.
    std::vector<std::vector<u8>> before;
    for (DravonConfigBase* config : GetConfigurationTable())
        before.push_back(Image(*config));

    // A library of one dialogue.
    const ScopedDialogueLibrary library;
    GameStringGroup tree;
    AddTreeStrings(tree, {"Dialogues/Meet/A_1", "Dialogues/Meet/B_1"});
    GetDravonDialogueSystem().BuildFromGroup(&tree);
    const std::vector<u8> dialoguesBefore = Image(GetDravonDialogueSystem());
    for (u32 index = 0; index < m_delegate.GetDataFileCount(1); ++index)
    {
        // Building a std::string from null is undefined, so this relies on every index below the
        // count having a name.
        const std::string name = m_delegate.GetDataFileName(1, index, nullptr);
        FileWriter writer(name.c_str(), nullptr, "common", kFileFlagNone);
        ASSERT_TRUE(writer.IsOpen()) << name;
        m_delegate.WriteDataFile(1, index, &writer, nullptr);
        ASSERT_TRUE(writer.Commit()) << name;
    }
    // The dialogues' file is the library's image, and loads back as it.
    EXPECT_EQ(ReadHostFile("common/Dialogues.bin"), dialoguesBefore);
    // Emptied first, so the equal image below can only come from what Load read.
    GetDravonDialogueSystem().Clear();
    EXPECT_TRUE(GetDravonDialogueSystem().Load());
    EXPECT_EQ(Image(GetDravonDialogueSystem()), dialoguesBefore);

    m_delegate.GetConfigRegistry().ClearConfigurations();
    ASSERT_EQ(mainParams.m_homeSceneNames.Size(), 0) << "the load below must restore them";
    for (u32 i = 0; i < kConfigurationCount; ++i)
    {
        DravonConfigBase* config = GetConfigurationTable()[i];
        SCOPED_TRACE(config->GetFileName());
        // The file is exactly the object's binary image.
        EXPECT_EQ(ReadHostFile(std::string("common/") + config->GetFileName() + ".bin"), before[i]);
        EXPECT_TRUE(config->Load());
        EXPECT_EQ(Image(*config), before[i]);
    }
    // Fatal, because the next line reads element 1.
    ASSERT_EQ(mainParams.m_homeSceneNames.Size(), 2);
    EXPECT_EQ(mainParams.m_homeSceneNames[1], NameString("Bunker"));
    EXPECT_EQ(mainParams.m_menuSceneName, NameString("Menu_Scene"));
    EXPECT_EQ(graphics.m_droppedItemTemplate, NameString("Shelter/Crate"));
    EXPECT_EQ(graphics.m_defaultDwellerDeathTextureName, NameString("Checker_16x16"));
}

TEST_F(DelegateDataFiles, TheSoundTableExportsAsItsBinaryFile)
{
    // The table is shared by the whole process. Emptying it at both ends makes the count of 1
    // below exact and leaves no entry behind for other tests.
    SoundEntriesContainer::RemoveAllSoundEntries();
    SoundEntryParams params;
    SoundEntrySoundList list;
    list.Sounds.Add(NameString("step.ogg"));
    params.Lists.push_back(list);
    ASSERT_TRUE(SoundEntriesContainer::AddSoundEntry("Step", params));

    {
        // The inner block destroys the writer before the file is opened for reading.
        FileWriter writer("SoundTable.bin", nullptr, "common", kFileFlagNone);
        m_delegate.WriteDataFile(3, 0, &writer, nullptr);
        ASSERT_TRUE(writer.Commit());
    }
    SoundEntriesContainer readBack;
    // The reader takes the name without ".bin", while the writer above was given it in full.
    ASSERT_TRUE(readBack.SolidDeserializeFromBinFile("SoundTable", "common"));
    ASSERT_EQ(readBack.GetCount(), 1);
    EXPECT_EQ(readBack.GetEntry(0)->Name, NameString("Step"));
    ASSERT_EQ(readBack.GetEntry(0)->Lists.Size(), 1);
    EXPECT_EQ(readBack.GetEntry(0)->Lists[0].Sounds[0], NameString("step.ogg"));
    SoundEntriesContainer::RemoveAllSoundEntries();
}

TEST_F(DelegateDataFiles, AFileOutsideItsKindWritesNothing)
{
    // The same six pairs that have a null name in the first test.
    const struct
    {
        u32 kind;
        u32 index;
    } outside[] = {{1, 30}, {1, 0xFFFFFFFFu}, {2, 0}, {3, 1}, {0, 0}, {4, 0}};
    for (const auto& file : outside)
    {
        SCOPED_TRACE(testing::Message() << "kind " << file.kind << " index " << file.index);
        {
            FileWriter writer("Out.bin", nullptr, "common", kFileFlagNone);
            m_delegate.WriteDataFile(file.kind, file.index, &writer, "Bunker");
            // Writing nothing is not an error for the writer: the commit still succeeds and the
            // file is simply empty.
            ASSERT_TRUE(writer.Commit());
        }
        EXPECT_TRUE(ReadHostFile("common/Out.bin").empty());
    }
    // No writer: nothing, no crash.
    m_delegate.WriteDataFile(1, 1, nullptr, nullptr);
}
