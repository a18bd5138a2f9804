/*
 * Drives the manager's list preload from end to end: a ResourceList is serialised to a file in a
 * temporary "scenes" directory, requested by scene name and flushed. Test resources are added to
 * the manager beforehand, and the preload finds them by name and type. They append "load" and
 * "preheat" lines to one shared event list, which the tests compare with the expected order. Log
 * lines show how far a preload got.
 */
#include "resources/preload/ResourcePreload.h"
#include "filesystem/FileSystem.h"
#include "resources/ResourceManagerFixture.h"
#include "resources/preload/ResourceList.h"
#include "support/TempHome.h"

#include <cstring>
#include <filesystem>
#include <fstream>

namespace
{
// The manager with a private "scenes" mount to hold the lists, and test
// resources that record their loads and preheats.
class ResourcePreloadTest : public ResourceManagerTest
{
protected:
    // The event list is shared by all test resources, so what an earlier test recorded is cleared
    // before this one adds its own.
    void SetUp() override
    {
        ResourceManagerTest::SetUp();
        TestResourceEvents().clear();
        std::filesystem::create_directories(m_home.Path() + "/scenes");
        ASSERT_TRUE(FileSystem::Get().MountDirectory("scenes", ("/" + m_home.Path() + "/scenes").c_str()));
    }
    void TearDown() override
    {
        // The adjuster is installed globally; left in place it would change the shader names of
        // later tests.
        SetShaderNameAdjuster(nullptr);
        ResourceManagerTest::TearDown();
        // Unmounting comes last, so the mount is still there while the base class tears down.
        FileSystem::Get().UnmountAll();
    }

    static void AddEntry(ResourceArray& section, const char* name, u32 flags = 0)
    {
        const i32 at = section.m_resources.Size();
        ASSERT_TRUE(section.m_resources.SetSize(at + 1));
        section.m_resources[at].m_name.Set(name);
        section.m_resources[at].m_flags = flags;
    }

    // Recording has to be switched on before the preload runs. The returned resource lets a test
    // change it further, for example to make its load fail.
    TestResource* AddRecording(const char* name, u32 type)
    {
        TestResource* resource = Add(name, type);
        resource->recordsEvents = true;
        return resource;
    }

    // Writes the list as "scenes/<scene>.ResList" and has the worker preload it.
    void Preload(const ResourceList& list, const char* scene = "Level")
    {
        Dynarray<u8> image;
        // Serialising is not a const operation, hence the cast.
        ASSERT_TRUE(const_cast<ResourceList&>(list).SolidSerializeToImage(image, ResourceList::kSolidMode));
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // the preload opens the file. Truncation lets a test write the same scene twice.
        std::ofstream(m_home.Path() + "/scenes/" + scene + ".ResList", std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(image.Data), image.CurrentSize);
        PreloadWritten(scene);
    }
    // Separate from Preload so that a test can request a list that is absent or that it damaged
    // itself.
    void PreloadWritten(const char* scene)
    {
        manager.RequestPreloadList(scene, ResourceList::kExtension, "scenes");
        manager.Flush();
    }

    std::vector<std::string> Events() const { return TestResourceEvents(); }

    testsupport::TempHome m_home;
};

// A has nothing before it to preheat it, so its first event is its load. B and C are each
// preheated once the entry before them has loaded.
TEST_F(ResourcePreloadTest, EntriesLoadInOrderEachPreheatingTheNext)
{
    ResourceList list;
    for (const char* name : {"A", "B", "C"})
    {
        AddRecording(name, kResourceTexture);
        AddEntry(list.m_textures, name, 0x1000);
    }
    Preload(list);
    EXPECT_EQ(Events(), (std::vector<std::string>{"load A", "preheat B", "load B", "preheat C", "load C"}))
        << log.All();
    for (const char* name : {"A", "B", "C"})
    {
        Resource* resource = Find(name);
        ASSERT_NE(resource, nullptr);
        // Loaded with the entry's flags; the preload itself keeps no reference.
        EXPECT_EQ(resource->GetLoadState(), kResourceLoaded);
        EXPECT_TRUE(resource->HasFlag(0x1000));
        EXPECT_EQ(resource->GetReferenceCount(), 1);
        resource->Release();
    }
    EXPECT_TRUE(log.Contains("PreloadResources begin"));
    EXPECT_TRUE(log.Contains("PreloadResources end. Time: "));
}

// The entries are added from template to shader, and the shader still loads first. No preheat
// appears, because each section has a single entry and the last entry of a section does not
// preheat the first of the next.
TEST_F(ResourcePreloadTest, SectionsLoadInTheirOwnOrderNotTheFiles)
{
    ResourceList list;
    const struct
    {
        const char* name;
        u32 type;
        ResourceArray* section;
    } entries[] = {
        {"Tpl", kResourceTemplate, &list.m_templates},    {"Snd", kResourceSound, &list.m_sounds},
        {"Anim", kResourceAnimation, &list.m_animations}, {"Tex", kResourceTexture, &list.m_textures},
        {"Shd", kResourceShader, &list.m_shaders},
    };
    for (const auto& entry : entries)
    {
        AddRecording(entry.name, entry.type);
        AddEntry(*entry.section, entry.name);
    }
    Preload(list);
    // The template entry lacks the "templates/" prefix: not a template path.
    EXPECT_EQ(Events(), (std::vector<std::string>{"load Shd", "load Tex", "load Anim", "load Snd"}))
        << log.All();
}

TEST_F(ResourcePreloadTest, IgnoredSectionsCreateNothing)
{
    ResourceList list;
    AddEntry(list.m_fonts, "Font");
    AddEntry(list.m_streamableSounds, "Stream");
    AddEntry(list.m_voices, "Voice");
    AddEntry(list.m_videos, "Video");
    // The one entry of a loading section proves that the list was read, so the absence of the
    // others is not due to a failed list.
    AddEntry(list.m_textures, "Listed");
    AddRecording("Listed", kResourceTexture);
    Preload(list);
    EXPECT_EQ(Events(), (std::vector<std::string>{"load Listed"}));
    // Searching under every type avoids assuming which type such an entry would have been created
    // with.
    for (u32 type = 0; type < kResourceTypeCount; ++type)
    {
        for (const char* name : {"Font", "Stream", "Voice", "Video"})
            EXPECT_EQ(Find(name, type), nullptr) << name << " of type " << type;
    }
}

// Shaders load before textures, so NoCreator comes first and must not keep the textures from
// loading. The failed load of the second texture still leads to the preheat of the third.
TEST_F(ResourcePreloadTest, FailuresSkipTheirEntryAndTheListGoesOn)
{
    ResourceList list;
    AddRecording("First", kResourceTexture);
    AddRecording("Failing", kResourceTexture)->succeed = false;
    AddRecording("Last", kResourceTexture);
    for (const char* name : {"First", "Failing", "Last"})
        AddEntry(list.m_textures, name);
    // No shader creator is installed: a shader entry creates nothing.
    AddEntry(list.m_shaders, "NoCreator");
    Preload(list);
    EXPECT_EQ(Events(), (std::vector<std::string>{"load First", "preheat Failing", "load Failing",
                                                  "preheat Last", "load Last"}));
    EXPECT_TRUE(log.Contains("Resource loading failed (Failing)"));
}

TEST_F(ResourcePreloadTest, AMissingOrDamagedListLoadsNothing)
{
    PreloadWritten("Missing");
    EXPECT_TRUE(log.Contains("Cannot preload resource list from scenes/Missing.ResList")) << log.All();

    ResourceList list;
    AddRecording("A", kResourceTexture);
    AddEntry(list.m_textures, "A");
    Dynarray<u8> image;
    ASSERT_TRUE(list.SolidSerializeToImage(image, ResourceList::kSolidMode));
    // Three bytes short of the full image. A is registered and would record its load, so an empty
    // event list shows that the damaged list was refused as a whole.
    std::ofstream(m_home.Path() + "/scenes/Cut.ResList", std::ios::binary)
        .write(reinterpret_cast<const char*>(image.Data), image.CurrentSize - 3);
    PreloadWritten("Cut");
    EXPECT_TRUE(Events().empty());
    EXPECT_FALSE(log.Contains("PreloadResources begin"));
}

// Only the adjusted name is registered, so the entry "Water" can load only if the adjuster runs
// before the lookup.
TEST_F(ResourcePreloadTest, ShaderNamesGoThroughTheInstalledAdjuster)
{
    // The bound leaves room for the terminator: "Water" in a buffer of 32 bytes has room for 32 -
    // 5 - 1 = 26 more characters.
    SetShaderNameAdjuster([](char* name, u32 size)
                          { std::strncat(name, "|SHADOWS", size - std::strlen(name) - 1); });
    AddRecording("Water|SHADOWS", kResourceShader);
    ResourceList list;
    AddEntry(list.m_shaders, "Water");
    Preload(list);
    EXPECT_EQ(Events(), (std::vector<std::string>{"load Water|SHADOWS"}));
}
} // namespace
