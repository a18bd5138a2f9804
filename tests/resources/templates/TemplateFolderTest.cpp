// The template directory's folder node on its own: sorted insertion of
// stubs and subfolders whose names differ only in letter case, and the
// lookups that must keep finding the one added first.
#include "resources/templates/TemplateFolder.h"
#include "resources/templates/EntityTemplateStub.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
EntityTemplateStub* NewStub(const char* name)
{
    // The name must be in place before AddStub runs, since the folder picks the sorted position
    // from it.
    auto* stub = new EntityTemplateStub();
    stub->SetFileName(name);
    return stub;
}

std::string StubOrder(const TemplateFolder& folder)
{
    // Names are joined by single spaces, so one string comparison checks both the content and the
    // order; an empty folder gives "".
    std::string order;
    for (const EntityTemplateStub* stub : folder.GetStubs())
        order += std::string(order.empty() ? "" : " ") + stub->GetFileName();
    return order;
}

std::string FolderOrder(const TemplateFolder& folder)
{
    std::string order;
    for (const TemplateFolder* child : folder.GetSubfolders())
        order += std::string(order.empty() ? "" : " ") + child->GetName();
    return order;
}

EntityTemplateStub* Find(const TemplateFolder& folder, const char* name)
{
    return folder.FindStub(name, static_cast<u32>(std::strlen(name)));
}
} // namespace

TEST(TemplateFolderTest, NamesEqualButForCaseKeepTheirOrderOfAdditionAndTheFirstIsFound)
{
    TemplateFolder root("templates", nullptr);
    // "b" is added first and must come out last, which separates sorting from mere order of
    // addition.
    EntityTemplateStub* b = NewStub("b");
    EntityTemplateStub* upper = NewStub("A");
    EntityTemplateStub* lower = NewStub("a");
    for (EntityTemplateStub* stub : {b, upper, lower})
        ASSERT_TRUE(root.AddStub(stub));
    EXPECT_EQ(StubOrder(root), "A a b");
    // "a" is spelt exactly like the second stub, yet the first one added wins: an exact match in
    // case gets no preference.
    EXPECT_EQ(Find(root, "a"), upper);
    EXPECT_EQ(Find(root, "A"), upper);
    EXPECT_EQ(lower->GetFolder(), &root);

    auto* rooms = new TemplateFolder("Rooms", &root);
    auto* roomsAgain = new TemplateFolder("rooms", &root);
    auto* cellar = new TemplateFolder("Cellar", &root);
    for (TemplateFolder* folder : {rooms, roomsAgain, cellar})
        ASSERT_TRUE(root.AddSubfolder(folder));
    EXPECT_EQ(FolderOrder(root), "Cellar Rooms rooms");
    EXPECT_EQ(root.FindSubfolder("rooms", 5), rooms);
    EXPECT_EQ(root.FindSubfolder("ROOMS", 5), rooms);

    // Each folder gets a stub the other lacks, so the path lookups show which one was entered. The
    // search does not go on to the second "rooms" when the first has no Bunk.
    ASSERT_TRUE(roomsAgain->AddStub(NewStub("Bunk")));
    ASSERT_TRUE(rooms->AddStub(NewStub("Kitchen")));
    EXPECT_NE(root.FindByPath("ROOMS/kitchen"), nullptr);
    EXPECT_EQ(root.FindByPath("rooms/Bunk"), nullptr) << "the later folder is hidden by the first";
}

TEST(TemplateFolderTest, NamesSortByLowerCasedUnsignedBytes)
{
    TemplateFolder root(nullptr, nullptr);
    // Lower-casing puts "_" (0x5F) before "a" (0x61); upper-casing would put it after "Z" (0x5A).
    // The byte 0xC3 sorts last only as an unsigned value, since as a signed char it is -61 and
    // would come first.
    for (const char* name : {"ab", "Zebra", "_under", "9lives", "a", "B", "\xC3\xA9t\xC3\xA9"})
        ASSERT_TRUE(root.AddStub(NewStub(name)));
    EXPECT_EQ(StubOrder(root), "9lives _under a ab B Zebra \xC3\xA9t\xC3\xA9");
    for (const EntityTemplateStub* stub : root.GetStubs())
        EXPECT_EQ(Find(root, stub->GetFileName()), stub) << stub->GetFileName();
    // "ab" is a prefix of "abc" and must not match it.
    EXPECT_EQ(Find(root, "abc"), nullptr);
    EXPECT_EQ(Find(root, ""), nullptr);
}
