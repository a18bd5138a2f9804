/*
 * Checks how a pool names, indexes, counts and gives up its resources, using the pool and resource
 * doubles from TestResources.h. Names pass through ResourceName, which turns backslashes and cuts
 * long names, and are then found without regard to case. A request hands out a reference, yet
 * releasing the last one deletes nothing: an idle resource stays in the pool until it is detached,
 * collected or destroyed with the pool. Several tests therefore leave references unreleased and
 * rely on the pool's destructor. Deletions are observed through a list shared by the whole
 * process, so tests that read it clear it first.
 */
#include "TestResources.h"
#include "resources/ResourceName.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace
{
// Creates the resource when the name is new and otherwise finds it; either way the caller gets one
// more reference. Tests that need an idle resource must call Release on the result.
Resource* Get(ResourcePool& pool, const char* name, u32 flags = 0)
{
    return pool.GetOrCreate(name, 0, true, flags);
}
} // namespace

TEST(ResourcePool, EverySpellingOfANameFindsTheOneResource)
{
    TestResourcePool pool;
    Resource* first = Get(pool, "Textures\\Walls\\Brick_01.DDS");
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->GetName(), "Textures/Walls/Brick_01.DDS") << "stored with forward slashes";
    for (const char* spelling :
         {"textures/walls/brick_01.dds", "TEXTURES\\WALLS/BRICK_01.dds", "Textures/Walls\\Brick_01.DDS"})
    {
        // Creation is off here, so a spelling that failed to match would give null instead of
        // quietly adding a second resource.
        EXPECT_EQ(pool.GetOrCreate(spelling, 0, false, 0), first) << spelling;
        EXPECT_GE(pool.FindIndex(ResourceName(spelling).Get()), 0) << spelling;
    }
    EXPECT_EQ(pool.GetCount(), 1);
    // One reference from the creating call and one from each of the three spellings make 4. The
    // FindIndex calls in the loop add none.
    EXPECT_EQ(first->GetReferenceCount(), 4) << "every successful call hands out a reference";
    EXPECT_EQ(pool.GetOrCreate("textures/walls/brick_02.dds", 0, false, 0), nullptr);
    EXPECT_EQ(pool.GetOrCreate(nullptr, 0, true, 0), nullptr);
}

// Lower-casing both sides decides the order around "_" and "[", which lie
// between the upper- and lower-case letters.
TEST(ResourcePool, TheIndexIsSortedWithBothSidesLowerCased)
{
    TestResourcePool pool;
    // In lower case the second characters of the "b" names order as "[" (0x5B), "_" (0x5F), "a"
    // (0x61), "z" (0x7A), giving B[ b_x Ba BZ, and "_z" comes before "a". Upper-casing both sides
    // would instead put "_z" last and "Ba" before "B[".
    for (const char* name : {"b_x", "B[", "a", "Ba", "_z", "BZ"})
        Get(pool, name);
    std::string order;
    for (i32 i = 0; i < pool.GetCount(); ++i)
        order += std::string(pool.GetAt(i)->GetName()) + " ";
    EXPECT_EQ(order, "_z a B[ b_x Ba BZ ");
    for (i32 i = 0; i < pool.GetCount(); ++i)
        EXPECT_EQ(pool.FindIndex(pool.GetAt(i)->GetName()), i);
}

TEST(ResourcePool, NamesAreCutAt259CharactersAfterTheSlashesAreTurned)
{
    // Exactly as long as the limit, so whatever is appended to it must disappear.
    const std::string stem(259, 'a');
    EXPECT_EQ(std::string(ResourceName((stem + "\\tail").c_str()).Get()), stem);
    EXPECT_EQ(std::string(ResourceName((std::string(1500, 'b') + "x").c_str()).Get()), std::string(259, 'b'));
    // Each backslash becomes one slash and doubled ones are not merged, so the length stays the
    // same.
    EXPECT_STREQ(ResourceName("a\\b\\\\c").Get(), "a/b//c");

    TestResourcePool pool;
    // The two names differ only in character 260, which is cut off before the lookup, so the
    // second request finds the first resource.
    Resource* first = Get(pool, (stem + "1").c_str());
    EXPECT_EQ(Get(pool, (stem + "2").c_str()), first) << "names equal in their first 259 characters";
    EXPECT_EQ(std::string(first->GetName()), stem);
}

TEST(ResourcePool, FlagsAreOredInOnEveryRequest)
{
    TestResourcePool pool;
    Resource* resource = Get(pool, "a", 0x100);
    Get(pool, "A", 0x2);
    // Flags are merged even when the call may not create: 0x100 | 0x2 | 0x80 gives 0x182, and
    // AddFlagsToAll then brings it to 0x183.
    pool.GetOrCreate("a", 0, false, 0x80);
    EXPECT_EQ(resource->GetFlags(), 0x182u);
    pool.AddFlagsToAll(0x1);
    EXPECT_EQ(resource->GetFlags(), 0x183u);
}

TEST(ResourcePool, ARefusedCreationOrANameClashLeavesTheIndexAsItWas)
{
    TestResourcePool pool;
    EXPECT_EQ(pool.GetOrCreate("refused", TestResourcePool::kRefuse, true, 0), nullptr);
    EXPECT_EQ(pool.GetCount(), 0);

    Resource* indexed = Get(pool, "Shared");
    // Differs from the indexed "Shared" only in case, which is enough to clash. A refused
    // AddResource leaves the object without a pool and still owned by the test, which deletes it
    // below.
    auto* rival = new TestResource("shared", kResourceTexture);
    EXPECT_FALSE(pool.AddResource(rival));
    EXPECT_EQ(rival->GetPool(), nullptr);
    EXPECT_EQ(pool.GetCount(), 1);

    // Removing the outsider must not take the indexed resource of its name.
    pool.RemoveResource(rival);
    // Asking by name again shows that removal went by the object itself and not merely by an equal
    // name.
    EXPECT_EQ(pool.GetOrCreate("shared", 0, false, 0), indexed);
    delete rival;
    EXPECT_EQ(pool.GetCount(), 1);
}

TEST(ResourcePool, DetachingDeletesAnUnreferencedResourceAtOnceAndAReferencedOneWhenCollected)
{
    DeletedTestResources().clear();
    TestResourcePool pool;
    Resource* idle = Get(pool, "idle");
    // The count drops to zero but the object stays alive in the pool, which is why the pointer may
    // still be passed to DetachResource.
    idle->Release();
    pool.DetachResource(idle);
    EXPECT_TRUE(WasDeleted("idle"));

    Resource* busy = Get(pool, "busy");
    // A referenced resource leaves the index at once, so its name is no longer found, and waits in
    // the detached list until its last reference is gone.
    pool.DetachResource(busy);
    pool.DetachResource(busy); // a second request must not list it twice
    EXPECT_FALSE(WasDeleted("busy"));
    EXPECT_EQ(pool.FindIndex("busy"), -1);
    EXPECT_EQ(busy->GetPool(), nullptr);
    EXPECT_EQ(pool.GetDetachedCount(), 1);

    Dynarray<Resource*> unused;
    pool.CollectUnused(unused, 0, 0);
    EXPECT_EQ(unused.Size(), 0) << "still referenced";
    busy->Release();
    pool.CollectUnused(unused, 0, 0);
    ASSERT_EQ(unused.Size(), 1);
    EXPECT_EQ(unused[0], busy);
    EXPECT_EQ(pool.GetDetachedCount(), 0);
    // Collecting hands ownership to the caller: the pool has dropped the resource from its
    // detached list and will not delete it.
    delete busy;
}

TEST(ResourcePool, CollectingTakesTheUnreferencedResourcesWhoseMaskedFlagsMatch)
{
    struct Case
    {
        u32 flagMask;
        u32 flagValue;
        const char* collected;
    };
    // With mask 0 the value is ignored: {0, 0x100} still takes both idle resources, where a plain
    // (flags & mask) == value would take none. With 0x180/0x180, "loading" has only 0x100 of the
    // two bits and stays.
    for (const Case& c : {Case{0, 0, "loading plain "}, Case{0, 0x100, "loading plain "},
                          Case{0x100, 0x100, "loading "}, Case{0x100, 0, "plain "}, Case{0x180, 0x180, ""}})
    {
        TestResourcePool pool;
        Get(pool, "held", 0x100); // keeps its reference
        Get(pool, "loading", 0x100)->Release();
        Get(pool, "plain")->Release();
        Dynarray<Resource*> unused;
        pool.CollectUnused(unused, c.flagMask, c.flagValue);
        std::string names;
        for (Resource* resource : unused)
        {
            names += std::string(resource->GetName()) + " ";
            EXPECT_EQ(resource->GetPool(), nullptr);
            EXPECT_EQ(pool.FindIndex(resource->GetName()), -1);
            delete resource;
        }
        EXPECT_EQ(names, c.collected) << c.flagMask << "/" << c.flagValue;
        // Three resources were added; "held" is still referenced and must stay in each case, so
        // the count falls by exactly the number collected.
        EXPECT_EQ(pool.GetCount(), 3 - static_cast<i32>(unused.Size()));
    }
}

TEST(ResourcePool, DestroyingThePoolDeletesEveryResourceWhateverItsCount)
{
    DeletedTestResources().clear();
    {
        TestResourcePool pool;
        Get(pool, "indexed");
        pool.DetachResource(Get(pool, "detached"));
    }
    EXPECT_TRUE(WasDeleted("indexed"));
    EXPECT_TRUE(WasDeleted("detached"));
    // Exactly two entries also show that neither resource was deleted twice.
    EXPECT_EQ(DeletedTestResources().size(), 2u);
}

// Requests find resources through a hash table kept beside the sorted index;
// removals from the middle of its probe runs must leave every other name
// findable.
TEST(ResourcePool, ResourcesStayFindableWhileOthersLeaveInAnyOrder)
{
    TestResourcePool pool;
    constexpr int kCount = 2000;
    for (int i = 0; i < kCount; ++i)
        Get(pool, ("Props/Item_" + std::to_string(i)).c_str())->Release();
    // The lookup takes a reference that is not given back, so these 667 resources go to the
    // detached list, and the later collection must pass them over. The pool's destructor deletes
    // them.
    for (int i = 0; i < kCount; i += 3)
        pool.DetachResource(pool.GetOrCreate(("props/item_" + std::to_string(i)).c_str(), 0, false, 0));
    // Marks the names with i % 3 == 1 and releases them again, so that the masked collection below
    // takes these and leaves the unmarked ones.
    for (int i = 1; i < kCount; i += 3)
        pool.GetOrCreate(("PROPS/ITEM_" + std::to_string(i)).c_str(), 0, false, kResourceFlagLoadingScreen)
            ->Release();
    Dynarray<Resource*> unused;
    pool.CollectUnused(unused, kResourceFlagLoadingScreen, kResourceFlagLoadingScreen);
    for (Resource* resource : unused)
        delete resource;
    for (int i = 0; i < kCount; ++i)
    {
        const std::string name = "Props/Item_" + std::to_string(i);
        Resource* found = pool.GetOrCreate(name.c_str(), 0, false, 0);
        EXPECT_EQ(found != nullptr, i % 3 == 2) << name;
        if (found != nullptr)
        {
            EXPECT_STREQ(found->GetName(), name.c_str());
            found->Release();
        }
    }
    // Indices 2, 5, ... 1997 remain, which is 666, the same as 2000 / 3 rounded down.
    EXPECT_EQ(pool.GetCount(), kCount / 3);
}

// The hash lower-cases eight bytes at a time: every letter in every byte
// position must hash as its lower-case form, and nothing else may change.
TEST(ResourcePool, TheNameHashIgnoresTheCaseOfLettersOnly)
{
    for (int c = 1; c < 256; ++c)
    {
        const char original = static_cast<char>(c);
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : original;
        // Eleven characters make one full block of eight and a rest of three, so both ways of
        // reading the name are covered. Value 0 is left out because it would end the string.
        for (size_t position = 0; position < 11; ++position)
        {
            std::string name(11, 'q');
            name[position] = original;
            std::string expected = name;
            expected[position] = lower;
            EXPECT_EQ(ResourceNameTable::Hash(name.c_str()), ResourceNameTable::Hash(expected.c_str()))
                << c << " at " << position;
        }
    }
    // "[" and "{" differ only in bit 0x20, as "A" and "a" do, so setting that bit without a range
    // check would merge them. 0xC1 is "A" with the top bit set and must not be taken for a letter
    // either.
    EXPECT_NE(ResourceNameTable::Hash("[x]"), ResourceNameTable::Hash("{x}"));
    EXPECT_NE(ResourceNameTable::Hash("\xC1"), ResourceNameTable::Hash("\xE1"));
}
