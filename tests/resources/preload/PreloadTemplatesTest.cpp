/*
 * Checks which entries of a resource list make the preload load an entity template. The test
 * writes an index with its binary templates, starts the resources and the template directory, then
 * stores a serialised list under "scenes" and has it preloaded. The outcome is read back through
 * the directory's stubs, which hold the loaded templates.
 */
#include "reflection/SimpleGUID.h"
#include "resources/preload/ResourceList.h"
#include "resources/templates/EntityTemplateStub.h"
#include "resources/templates/TemplateDataWriter.h"
#include "resources/templates/TemplateTestFiles.h"

using namespace templatetest;

namespace
{
class PreloadTemplatesTest : public TemplateTest
{
protected:
    // The tree as a packed build holds it: the index and binary templates.
    void WriteTemplates(const std::vector<std::string>& paths)
    {
        std::vector<TemplateIndexEntry> entries;
        for (size_t i = 0; i < paths.size(); ++i)
        {
            // The same GUID goes into the index entry and the template's own file. Numbering
            // starts at 1, and the cast keeps the numbers distinct for up to 256 paths.
            const SimpleGUID guid = MakeGUID(static_cast<u8>(i + 1));
            entries.push_back({paths[i].c_str(), guid, 0});
            folders.Write("templates/" + paths[i] + ".BinaryTemplate", BinaryRecord(guid, 0));
        }
        Dynarray<u8> index;
        ASSERT_TRUE(WriteTemplateIndex(entries.data(), static_cast<u32>(entries.size()), "templates", index));
        folders.Write("templates/TemplateInfo.Bin", std::string(reinterpret_cast<const char*>(index.Data),
                                                                static_cast<size_t>(index.Size())));
    }
    static void AddEntry(ResourceArray& section, const char* name)
    {
        const i32 at = section.m_resources.Size();
        // A failed assertion leaves only this helper, not the calling test.
        ASSERT_TRUE(section.m_resources.SetSize(at + 1));
        section.m_resources[at].m_name.Set(name);
    }
    // Null means either that the path has no stub or that its stub holds no template.
    EntityTemplate* Held(const char* path)
    {
        EntityTemplateStub* stub = templates.FindStub(path);
        return stub != nullptr ? stub->GetHeldTemplate() : nullptr;
    }
};

// Template entries name "templates/" and the template's path, in any letter
// case and with either separator; the same path without the prefix is no
// template entry. The preload
// keeps no reference: the directory entry holds the loaded template.
TEST_F(PreloadTemplatesTest, OnlyPrefixedEntriesLoadTheirTemplate)
{
    // Props/Crate is written like the other two, so its missing prefix is the only reason it stays
    // unloaded.
    WriteTemplates({"Shelter/Lamp", "Props/Barrel", "Props/Crate"});
    StartResources(true);
    ASSERT_TRUE(templates.Init());

    ResourceList list;
    AddEntry(list.m_templates, "templates/Shelter/Lamp");
    AddEntry(list.m_templates, "TEMPLATES\\Props\\Barrel");
    AddEntry(list.m_templates, "Props/Crate");
    // Well formed but absent from the index: the preload has to get past it and still log its end.
    AddEntry(list.m_templates, "templates/Props/Unknown");
    Dynarray<u8> image;
    ASSERT_TRUE(list.SolidSerializeToImage(image, ResourceList::kSolidMode));
    folders.Write("scenes/Level.ResList", std::string(reinterpret_cast<const char*>(image.Data),
                                                      static_cast<size_t>(image.CurrentSize)));
    resources.RequestPreloadList("Level", ResourceList::kExtension, "scenes");
    // The checks below read the results directly, so the request has to be worked off first.
    resources.Flush();

    for (const char* path : {"Shelter/Lamp", "Props/Barrel"})
    {
        EntityTemplate* loaded = Held(path);
        ASSERT_NE(loaded, nullptr) << path << log.All();
        EXPECT_EQ(loaded->GetLoadState(), kResourceLoaded) << path;
        EXPECT_EQ(loaded->GetReferenceCount(), 1) << path;
    }
    EXPECT_EQ(Held("Props/Crate"), nullptr);
    EXPECT_TRUE(log.Contains("PreloadResources end"));
}
} // namespace
