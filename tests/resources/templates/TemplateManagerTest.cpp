/*
 * Exercises the template manager over one small tree, reached either by scanning ".template" files
 * or by reading the data build's index. Each test writes its files first, then starts the
 * resources and calls Init, because the directory is built there. Lookups by path or GUID lead to
 * a stub, and the stub holds the loaded template. The later tests follow that held template
 * through loading, use counts, eviction and the references handed to callers.
 */
#include "TemplateTestFiles.h"
#include "filesystem/path/LogicalPath.h"
#include "resources/templates/EntityTemplateStub.h"
#include "resources/templates/TemplateDataWriter.h"
#include "resources/templates/TemplateFolder.h"

#include <cctype>

#include <string>
#include <vector>

using namespace templatetest;

namespace
{
struct FixtureTemplate
{
    const char* path; // below "templates", without extension
    // Becomes the last byte of the GUID, so it must differ between entries; the tests also use
    // these numbers directly, such as 2 for Kitchen.
    u8 order;
    // Null leaves the property unset in the binary record. The ".template" files do not carry it
    // at all.
    const char* luaClass;
};
// One tree, written once as ".template" files and once as the data build's
// index and binary templates.
const FixtureTemplate kTree[] = {
    {"Lamp", 1, "LampClass"},
    {"Rooms/Kitchen", 2, "KitchenClass"},
    {"Rooms/Beds/Bunk", 3, nullptr},
    {"rooms/Beds/attic_bed", 4, nullptr},
};

class TemplateDirectoryTest : public TemplateTest
{
protected:
    // Writes the form that needs unpacked resources, StartResources(false). The body is an empty
    // element, since these files serve the directory scan and not the loading of properties.
    void WriteTemplateFiles()
    {
        for (const FixtureTemplate& entry : kTree)
            folders.Write(std::string("templates/") + entry.path + ".template",
                          StubHeader(MakeGUID(entry.order), 0) + "<EntityTemplate/>\n");
    }
    // Writes the form that needs packed resources, StartResources(true). The index and each binary
    // record must carry the same GUID for an entry.
    void WriteIndexAndBinaries()
    {
        std::vector<TemplateIndexEntry> entries;
        for (const FixtureTemplate& entry : kTree)
        {
            // The entry keeps a pointer to the path, which is a literal in the tree and so
            // outlives the index writing.
            entries.push_back({entry.path, MakeGUID(entry.order), 0});
            folders.Write(std::string("templates/") + entry.path + ".BinaryTemplate",
                          BinaryRecord(MakeGUID(entry.order), 0, entry.luaClass));
        }
        Dynarray<u8> index;
        ASSERT_TRUE(WriteTemplateIndex(entries.data(), static_cast<u32>(entries.size()), "templates", index));
        folders.Write("templates/TemplateInfo.Bin", std::string(reinterpret_cast<const char*>(index.Data),
                                                                static_cast<size_t>(index.Size())));
    }
    std::string PathOf(const EntityTemplateStub* stub)
    {
        char path[kMaxPathLength];
        stub->GetPath(path, sizeof(path));
        return path;
    }
    // Every lookup form of each fixture template finds its one stub.
    void ExpectEveryTemplateFound()
    {
        for (const FixtureTemplate& entry : kTree)
        {
            EntityTemplateStub* stub = templates.FindStubByGUID(MakeGUID(entry.order));
            ASSERT_NE(stub, nullptr) << entry.path;
            // "Rooms/Kitchen" becomes "ROOMS\KITCHEN", which tests separator and letter case in
            // one lookup. The cast to unsigned char matters because toupper is undefined for
            // negative values.
            std::string backslashed = entry.path;
            for (char& c : backslashed)
                c = c == '/' ? '\\' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            EXPECT_EQ(templates.FindStub(entry.path), stub);
            EXPECT_EQ(templates.FindStub(backslashed.c_str()), stub) << backslashed;
        }
        EXPECT_EQ(templates.FindStub("Rooms/Missing"), nullptr);
        // A folder's name alone is not a template, though the folder exists.
        EXPECT_EQ(templates.FindStub("Rooms"), nullptr);
        EXPECT_EQ(templates.FindStub(""), nullptr);
        EXPECT_EQ(templates.FindStubByGUID(MakeGUID(99)), nullptr);
    }
};

// Used where the spelling of a folder depends on which file the disk lists first, so that exact
// case cannot be expected.
std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// What the whole tree looks like: folders and stubs sorted ignoring case.
std::string Describe(const TemplateFolder* folder)
{
    // A folder prints as its name and braces, with its own stubs first, each followed by a space,
    // and then its subfolders in the same form. A folder without a name prints as "".
    std::string text = std::string(folder->GetName() != nullptr ? folder->GetName() : "") + "{";
    for (const EntityTemplateStub* stub : folder->GetStubs())
        text += std::string(stub->GetFileName()) + " ";
    for (const TemplateFolder* subfolder : folder->GetSubfolders())
        text += Describe(subfolder);
    return text + "}";
}
} // namespace

TEST_F(TemplateDirectoryTest, TheScannedTreeIsFoundInAnyLetterCaseAndSeparator)
{
    WriteTemplateFiles();
    // The file is a valid template with a GUID of its own, so a failed lookup of 50 can only mean
    // that it was not registered.
    folders.Write("templates/.svn/Hidden.template", StubHeader(MakeGUID(50), 0));
    folders.Write("templates/notes.txt", "not a template");
    // The header has a GUID but no Type, and must be refused. The log entry expected below also
    // shows that the upper-case extension was recognised as a template.
    folders.Write("templates/Broken.TEMPLATE", "<TemplateStub GUID=\"" + GUIDText(MakeGUID(60)) + "\"/>\n");
    StartResources(false);
    ASSERT_TRUE(templates.Init());

    ExpectEveryTemplateFound();
    // "rooms" and "Rooms" on this disk are one folder, spelt as listed first.
    EXPECT_EQ(Lower(Describe(templates.GetRootFolder())),
              "templates{lamp rooms{kitchen beds{attic_bed bunk }}}");
    EXPECT_EQ(Lower(PathOf(templates.FindStub("ROOMS/beds/bunk"))), "templates/rooms/beds/bunk");
    EXPECT_EQ(templates.FindStubByGUID(MakeGUID(50)), nullptr) << "the version-control folder is skipped";
    EXPECT_TRUE(log.Contains("Unable to load template entity from file: templates/Broken.TEMPLATE"));
    // Only the four entries of the tree count; the hidden, broken and plain text files add none.
    EXPECT_EQ(templates.GetGUIDIndex().Size(), 4);
    EXPECT_STREQ(TemplateManager::GetDefaultShaderPreset(), "Default");
}

TEST_F(TemplateDirectoryTest, ADuplicateGUIDIsDroppedNamingTheTemplateThatHoldsIt)
{
    WriteTemplateFiles();
    // The same GUID as Kitchen under another name in the same folder.
    folders.Write("templates/Rooms/Copy.template", StubHeader(MakeGUID(2), 0));
    StartResources(false);
    ASSERT_TRUE(templates.Init());

    // Listing order decides which one is found first; the other is dropped.
    EntityTemplateStub* holder = templates.FindStubByGUID(MakeGUID(2));
    ASSERT_NE(holder, nullptr);
    // The disk's listing order is not fixed, so the test asks which one was kept and derives the
    // expected loser from it.
    const std::string kept = holder->GetFileName();
    const std::string dropped = kept == "Kitchen" ? "Copy" : "Kitchen";
    // The loser is missing by path as well, not merely by GUID.
    EXPECT_EQ(templates.FindStub(("Rooms/" + dropped).c_str()), nullptr);
    EXPECT_TRUE(log.Contains("Unable to register template due to duplicated GUID: templates/Rooms/" +
                             dropped + ".template (guid used by templates/Rooms/" + kept + ")"))
        << log.All();
}

TEST_F(TemplateDirectoryTest, TheDataBuildIndexGivesTheSameTreeAndLoadsBinaryTemplates)
{
    WriteIndexAndBinaries();
    StartResources(true);
    ASSERT_TRUE(templates.Init());

    ExpectEveryTemplateFound();
    // Compared in exact case, unlike the scanned tree, because the index is written in a fixed
    // order. "Rooms" comes from the second entry, and "rooms/Beds/attic_bed" joins that folder
    // instead of making another.
    EXPECT_EQ(Describe(templates.GetRootFolder()), "templates{Lamp Rooms{Kitchen Beds{attic_bed Bunk }}}");
    EXPECT_EQ(PathOf(templates.FindStub("rooms/kitchen")), "templates/Rooms/Kitchen");

    EntityTemplate* kitchen = templates.GetTemplate("ROOMS\\KITCHEN", true);
    ASSERT_NE(kitchen, nullptr);
    EXPECT_EQ(kitchen->GetLoadState(), static_cast<u32>(kResourceLoaded));
    EXPECT_STREQ(kitchen->GetLuaClass(), "KitchenClass");
    EXPECT_EQ(kitchen->GetGUID(), MakeGUID(2));
    EXPECT_EQ(kitchen->GetBinaryVersion(), kBinaryTemplateVersion);
    // The name uses the stored spelling and slashes, not those of the request.
    EXPECT_STREQ(kitchen->GetName(), "templates/Rooms/Kitchen");
    // `false` forbids loading, so the pointer shows that the template found by path is already
    // held for its GUID.
    EXPECT_EQ(templates.GetTemplateByGUID(MakeGUID(2), false), kitchen);
}

TEST_F(TemplateDirectoryTest, WithoutTheLoadSwitchNothingIsCreated)
{
    WriteIndexAndBinaries();
    StartResources(true);
    ASSERT_TRUE(templates.Init());

    // The index lists Lamp, but a stub without a loaded template yields null unless loading is
    // allowed.
    EXPECT_EQ(templates.GetTemplate("Lamp", false), nullptr);
    EXPECT_EQ(templates.GetTemplateByGUID(MakeGUID(1), false), nullptr);
    EXPECT_EQ(resources.GetResource(kResourceTemplate, "templates/Lamp", 0, false, 0), nullptr);
    // Allowing the load does not help a name that has no stub.
    EXPECT_EQ(templates.GetTemplate("Nowhere", true), nullptr);
    EXPECT_FALSE(templates.RequestTemplate("Nowhere"));
    EXPECT_FALSE(templates.RequestTemplate(""));

    EntityTemplate* lamp = templates.GetTemplate("Lamp", true);
    ASSERT_NE(lamp, nullptr);
    // Once loaded, the template is returned without the switch, in any letter case.
    EXPECT_EQ(templates.GetTemplate("lamp", false), lamp);
    EXPECT_STREQ(lamp->GetLuaClass(), "LampClass");
}

TEST_F(TemplateDirectoryTest, IdleTemplatesAreEvictedAndLoadAgainOnRequest)
{
    WriteIndexAndBinaries();
    StartResources(true);
    ASSERT_TRUE(templates.Init());
    EntityTemplate* lamp = templates.GetTemplate("Lamp", true);
    EntityTemplate* kitchen = templates.GetTemplate("Rooms/Kitchen", true);
    ASSERT_TRUE(lamp != nullptr && kitchen != nullptr);
    // The use count is what keeps a template from eviction; Lamp has none and goes.
    kitchen->AddUse();

    templates.ReleaseIdleTemplates();
    EXPECT_TRUE(log.Contains("Removing unused resource: templates/Lamp"));
    EXPECT_FALSE(log.Contains("Removing unused resource: templates/Rooms/Kitchen"));
    EXPECT_TRUE(log.Contains("Unused templates unloaded in"));
    EXPECT_EQ(templates.GetTemplate("Lamp", false), nullptr);
    EXPECT_EQ(templates.GetTemplate("Rooms/Kitchen", false), kitchen) << "still used";

    // `lamp` may point to a destroyed object after the eviction, so it is neither read nor
    // compared here. The stub survives and is linked to the new template.
    EntityTemplate* again = templates.GetTemplate("Lamp", true);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetLoadState(), static_cast<u32>(kResourceLoaded));
    EXPECT_STREQ(again->GetLuaClass(), "LampClass");
    EXPECT_EQ(again->GetStub(), templates.FindStub("Lamp"));
    kitchen->ReleaseUse();
}

TEST_F(TemplateDirectoryTest, TheLastUserOfAFlaggedTemplateUnloadsIt)
{
    WriteIndexAndBinaries();
    StartResources(true);
    ASSERT_TRUE(templates.Init());
    EntityTemplateStub* lampStub = templates.FindStub("Lamp");
    EntityTemplateStub* kitchenStub = templates.FindStub("Rooms/Kitchen");
    EntityTemplate* lamp = lampStub->GetTemplate(true);
    EntityTemplate* kitchen = kitchenStub->GetTemplate(true);
    ASSERT_TRUE(lamp != nullptr && kitchen != nullptr);

    lamp->SetResourceFlags(kResourceFlagUnloadWithLastEntity);
    lamp->AddUse();
    lamp->AddUse();
    kitchen->AddUse();
    // Unload refuses while the use count is above 0. UnloadAll on the root reports false for the
    // same reason, with two uses on Lamp and one on Kitchen.
    EXPECT_FALSE(lampStub->Unload()) << "used by entities";
    EXPECT_FALSE(templates.GetRootFolder()->UnloadAll(true));
    // The count goes from 2 to 1, so the flag has no effect yet; the second release takes it to 0
    // and unloads.
    lamp->ReleaseUse();
    EXPECT_EQ(lampStub->GetHeldTemplate(), lamp);
    lamp->ReleaseUse();
    EXPECT_EQ(lampStub->GetHeldTemplate(), nullptr) << "the last use of a 0x200 template";
    EXPECT_EQ(lamp->GetStub(), nullptr);

    kitchen->ReleaseUse();
    EXPECT_EQ(kitchenStub->GetHeldTemplate(), kitchen) << "without 0x200 it stays";
    kitchen->ReleaseUse(); // a count of 0 stays 0
    EXPECT_EQ(kitchen->GetUseCount(), 0u);
}

TEST_F(TemplateDirectoryTest, LoadTemplateHandsOutAReferenceAndLoadsOnEitherThread)
{
    WriteIndexAndBinaries();
    StartResources(true);
    ASSERT_TRUE(templates.Init());
    // The first pass loads by GUID as a caller on another thread, the second asks by path as the
    // manager's thread. Release gives back only the caller's reference, so the stub still holds
    // the template and the count is 2 again in the second pass.
    for (bool onManagerThread : {false, true})
    {
        EntityTemplate* bunk = onManagerThread ? templates.LoadTemplate("rooms/beds/bunk", true)
                                               : templates.LoadTemplateByGUID(MakeGUID(3), false);
        ASSERT_NE(bunk, nullptr);
        EXPECT_EQ(bunk->GetLoadState(), static_cast<u32>(kResourceLoaded));
        EXPECT_EQ(bunk->GetReferenceCount(), 2) << "the stub's and the caller's";
        bunk->Release();
    }
    EXPECT_EQ(templates.LoadTemplate("Rooms/Nothing", true), nullptr);
    EXPECT_EQ(templates.LoadTemplateByGUID(MakeGUID(77), true), nullptr);
}
