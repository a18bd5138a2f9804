/*
 * Checks how weak pointers follow the objects they point to, alone and as elements of a growing
 * array. An object gets one shared link block on its first reference; the object and each pointer
 * to it hold a count on that block, and the block goes away with the last holder. The live link
 * count is global, so tests that use it take its value first and compare against that base at the
 * end.
 */
#include "core/weak/SafePointer.h"
#include "core/containers/Dynarray.h"

#include <gtest/gtest.h>

namespace
{
struct Target : SafePointerRoot
{
    int value = 0;
    explicit Target(int v = 0) : value(v) {}
};

// Tree-like owner: detaches itself, then its child.
struct Owner : SafePointerRoot
{
    Target child{7};
    // The child has a link of its own, so detaching the owner alone would leave pointers to the
    // child working.
    void ResetSafePointers(bool recursive) override
    {
        SafePointerRoot::ResetSafePointers(recursive);
        if (recursive)
            child.ResetSafePointers(recursive);
    }
};
} // namespace

TEST(SafePointer, ReadsNullOnceItsObjectDiesAndTheLastReleaseFreesTheLink)
{
    const i32 links = GetLiveSafePointerLinkCount();
    SafePointer<Target> weak;
    {
        Target object(3);
        weak = &object;
        SafePointer<Target> copy(weak);
        EXPECT_EQ(copy->value, 3);
        // Three holders: the object itself, weak and copy. They share one block, so the live count
        // rises by just one.
        EXPECT_EQ(copy.GetLinkBlock()->References, 3);
        EXPECT_EQ(GetLiveSafePointerLinkCount(), links + 1);
    }
    EXPECT_EQ(weak.Get(), nullptr);
    EXPECT_FALSE(weak);
    // A copy of a dead pointer still holds the link until released.
    SafePointer<Target> copyOfDead(weak);
    EXPECT_TRUE(copyOfDead.HoldsLink());
    EXPECT_EQ(copyOfDead.Get(), nullptr);
    weak.Release();
    EXPECT_EQ(GetLiveSafePointerLinkCount(), links + 1);
    copyOfDead.SetNull();
    EXPECT_EQ(GetLiveSafePointerLinkCount(), links);
}

TEST(SafePointer, ResetKeepsTheObjectButClearsOldPointers)
{
    Owner owner;
    SafePointer<Owner> old(&owner);
    SafePointer<Target> oldChild(&owner.child);
    owner.ResetSafePointers(true);
    EXPECT_EQ(old.Get(), nullptr);
    EXPECT_EQ(oldChild.Get(), nullptr);
    SafePointer<Owner> fresh(&owner);
    EXPECT_EQ(fresh.Get(), &owner);
    // The old pointer still holds its block here, so that address cannot have been reused and the
    // comparison is meaningful.
    EXPECT_NE(fresh.GetLinkBlock(), old.GetLinkBlock());
}

TEST(SafePointer, NeverReferencedObjectsAllocateNoLink)
{
    const i32 links = GetLiveSafePointerLinkCount();
    {
        Target a;
        Target b(a);
        EXPECT_FALSE(a.HasLink());
        SafePointer<Target> none;
        EXPECT_TRUE(none.IsNull());
    }
    EXPECT_EQ(GetLiveSafePointerLinkCount(), links);
}

TEST(SafePointer, CopiedObjectsDoNotShareTheirOriginalsLink)
{
    Target original(1);
    SafePointer<Target> weak(&original);
    Target copy(original);
    EXPECT_FALSE(copy.HasLink());
    copy = original;
    EXPECT_FALSE(copy.HasLink());
    EXPECT_EQ(weak.Get(), &original);
}

TEST(DynarraySafeOfSafePointers, AddGrowsAndHandlesAliasing)
{
    Target a(1);
    Target b(2);
    DynarraySafe<SafePointer<Target>> list;
    list.Add(&a);
    list.Add(&b);
    ASSERT_EQ(list.CurrentSize, list.MaxSize);
    // The array is full, so this Add must reallocate while its argument refers to an element in
    // the old storage. Capacity goes from 2 to 4, and the count on a becomes 3: the object, slot 0
    // and slot 2.
    list.Add(list[0]);
    EXPECT_EQ(list.MaxSize, 4);
    EXPECT_EQ(list[2].Get(), &a);
    EXPECT_EQ(a.GetLink()->References, 3);
}

TEST(DynarraySafeOfSafePointers, RemoveAllByTargetAndEmptyArgumentRemovesTheDead)
{
    const i32 links = GetLiveSafePointerLinkCount();
    {
        Target alive(1);
        DynarraySafe<SafePointer<Target>> list;
        {
            Target dying(2);
            Target alsoDying(3);
            list.Add(&alive);
            list.Add(&dying);
            list.Add(&alive);
            list.Add(&alsoDying);
            list.Add(&alive);
        }
        // An empty pointer compares equal to the entries whose target died, so slots 1 and 3 of
        // the five go and the three live ones close up.
        EXPECT_EQ(list.RemoveAll(SafePointer<Target>()), 2);
        ASSERT_EQ(list.CurrentSize, 3);
        for (const SafePointer<Target>& entry : list)
            EXPECT_EQ(entry.Get(), &alive);
        EXPECT_FALSE(list.Data[3].HoldsLink()); // vacated slots released to null
        EXPECT_EQ(GetLiveSafePointerLinkCount(), links + 1);

        // The argument may be an element of the array itself.
        EXPECT_EQ(list.RemoveAll(list[1]), 3);
        EXPECT_EQ(list.CurrentSize, 0);
        // With the array's entries gone, the one count left is the object's own.
        EXPECT_EQ(alive.GetLink()->References, 1);
    }
    EXPECT_EQ(GetLiveSafePointerLinkCount(), links);
}

TEST(DynarraySafeOfSafePointers, FreeReleasesEverySlot)
{
    const i32 links = GetLiveSafePointerLinkCount();
    {
        DynarraySafe<SafePointer<Target>> list;
        {
            Target gone;
            list.Add(&gone);
            list.Add(&gone);
        }
        list.Free();
        EXPECT_EQ(list.Data, nullptr);
        EXPECT_EQ(list.MaxSize, 0);
    }
    // Counted after the array's scope, with the target already dead: neither the freed slots nor
    // the object may still hold the link.
    EXPECT_EQ(GetLiveSafePointerLinkCount(), links);
}
