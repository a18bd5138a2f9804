/*
 * Exercises the table that maps a layer id to the layer that claimed it last, and the masks
 * derived from the layers it lists. Setting an id claims the entry; changing the id or destroying
 * the layer gives the entry up only while that layer still holds it. The table is reached through
 * static calls, so tests share it, and each one's owning pointers release its ids at the end.
 */
#include "scene/layers/EntityLayerTable.h"
#include "scene/layers/EntityLayerSystem.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
std::unique_ptr<EntityLayer> MakeLayer(const char* name, u8 id)
{
    auto layer = std::make_unique<EntityLayer>();
    layer->SetName(name);
    layer->SetId(id);
    return layer;
}

TEST(EntityLayerTable, TheLastClaimantHoldsAnIdAndTheOtherCannotClearIt)
{
    auto first = MakeLayer("First", 40);
    auto second = MakeLayer("Second", 40);
    EXPECT_EQ(EntityLayerTable::Find(40), second.get());
    EXPECT_EQ(first->GetId(), 40) << "the displaced layer keeps its id";

    // Moving or destroying the displaced layer leaves the holder in place.
    first->SetId(41);
    EXPECT_EQ(EntityLayerTable::Find(40), second.get());
    EXPECT_EQ(EntityLayerTable::Find(41), first.get());
    // Claiming 40 again displaces the second layer, so destroying that one below must leave the
    // entry alone.
    first->SetId(40);
    EXPECT_EQ(EntityLayerTable::Find(40), first.get());
    EXPECT_EQ(EntityLayerTable::Find(41), nullptr) << "the old id is let go";
    second.reset();
    EXPECT_EQ(EntityLayerTable::Find(40), first.get());

    first->SetId(0);
    EXPECT_EQ(EntityLayerTable::Find(40), nullptr);
    EXPECT_EQ(EntityLayerTable::Find(0), nullptr) << "id 0 is never entered";
}

TEST(EntityLayerTable, ANewSceneDefaultLayerOutlivesTheOldOnesDestruction)
{
    auto old = std::make_unique<EntityLayerSystem>();
    EntityLayer* oldDefault = old->GetRoot().GetLayer(0);
    EXPECT_EQ(EntityLayerTable::Find(1), oldDefault);
    // The manager makes the new system first, then deletes the old one.
    auto fresh = std::make_unique<EntityLayerSystem>();
    EntityLayer* freshDefault = fresh->GetRoot().GetLayer(0);
    // The old default layer also carries id 1, but no longer holds the entry, so its destruction
    // must not remove the new one.
    old.reset();
    EXPECT_EQ(EntityLayerTable::Find(1), freshDefault);
}

struct MaskCase
{
    const char* what;
    bool visible;
    bool visibleInGame;
    bool frozen;
};

TEST(EntityLayerMasks, EachMaskFollowsItsSwitchAndUnclaimedIdsAreShownNotFrozen)
{
    const MaskCase cases[] = {
        {"shown everywhere", true, true, false},
        {"hidden in the view only", false, true, false},
        {"hidden in game only", true, false, false},
        {"frozen and hidden", false, false, true},
    };
    // The layers must outlive the loop, since a destroyed layer drops out of the table and its id
    // would read as unclaimed.
    std::unique_ptr<EntityLayer> layers[4];
    for (u8 i = 0; i < 4; ++i)
    {
        layers[i] = MakeLayer(cases[i].what, static_cast<u8>(200 + i));
        layers[i]->SetVisible(cases[i].visible);
        layers[i]->SetVisibleInGame(cases[i].visibleInGame);
        layers[i]->SetFrozen(cases[i].frozen);
    }
    const LayerMask visible = EntityLayerSystem::GetVisibleLayersMask();
    const LayerMask inGame = EntityLayerSystem::GetVisibleInGameLayersMask();
    const LayerMask frozen = EntityLayerSystem::GetFrozenLayersMask();
    for (u8 i = 0; i < 4; ++i)
    {
        const u8 id = static_cast<u8>(200 + i);
        EXPECT_EQ(visible.Test(id), cases[i].visible) << cases[i].what;
        EXPECT_EQ(inGame.Test(id), cases[i].visibleInGame) << cases[i].what;
        EXPECT_EQ(frozen.Test(id), cases[i].frozen) << cases[i].what;
    }
    // Bit n is word n / 32, bit n % 32.
    EXPECT_EQ((visible.Words[201 / 32] >> (201 % 32)) & 1u, 0u);
    // Ids 201, 202 and 203 share word 6, at bits 9, 10 and 11.
    EXPECT_EQ((inGame.Words[202 / 32] >> (202 % 32)) & 1u, 0u);
    EXPECT_EQ((frozen.Words[203 / 32] >> (203 % 32)) & 1u, 1u);
    for (u8 id : {u8(0), u8(77), u8(255)})
    {
        EXPECT_TRUE(visible.Test(id)) << int(id);
        EXPECT_TRUE(inGame.Test(id)) << int(id);
        EXPECT_FALSE(frozen.Test(id)) << int(id);
    }

    // A duplicate id: only the holder's switches count.
    auto shadow = MakeLayer("shadow", 203);
    // The new layer is not frozen and now holds 203, so the frozen layer's switch stops counting.
    EXPECT_FALSE(EntityLayerSystem::GetFrozenLayersMask().Test(203));
    shadow.reset();
    // Layer 203 was hidden, so a set bit here shows that the id became unclaimed instead of
    // returning to its earlier holder.
    EXPECT_TRUE(EntityLayerSystem::GetVisibleLayersMask().Test(203))
        << "the shadow let the id go; the frozen layer it displaced is no longer listed";
}

TEST(LayerMask, RemoveClearsTheOtherMasksBits)
{
    LayerMask shown;
    shown.Set(3);
    shown.Set(100);
    LayerMask frozen;
    frozen.Set(100);
    frozen.Set(7);
    shown.Remove(frozen);
    EXPECT_TRUE(shown.Test(3));
    EXPECT_FALSE(shown.Test(100));
    // Bit 7 was set only in the removed mask; toggling bits instead of clearing them would turn it
    // on here.
    EXPECT_FALSE(shown.Test(7));
}
} // namespace
