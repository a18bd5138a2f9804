#pragma once
#include "game/items/DravonInventoryElement.h"
#include "game/items/DravonItemConfig.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

// The game's item configuration holding a few definitions ("Wood",
// "Coffee", "Rifle") while a test runs; emptied before and after, so every
// test sees only these.
namespace inventorytest
{
class InventoryItems : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DynarraySafe<DravonItemElementConfig>& entries = GetDravonItemConfig().GetEntries();
        entries.Free();
        for (const char* name : {"Wood", "Coffee", "Rifle"})
        {
            DravonItemElementConfig definition;
            definition.m_name = NameString(name);
            entries.Add(definition);
        }
    }
    void TearDown() override { GetDravonItemConfig().GetEntries().Free(); }

    static const DravonItemElementConfig* Definition(const char* name)
    {
        return GetDravonItemConfig().FindEntry(NameString(name));
    }

    // Appends a definition of `name` with the fields the container reads.
    static void Define(const char* name, u32 stackSize, u32 slot, float hp = -1.0f, float value = 1.0f)
    {
        DravonItemElementConfig definition;
        definition.m_name = NameString(name);
        definition.m_stackSize = stackSize;
        definition.m_slot = slot;
        definition.m_hp = hp;
        definition.m_value = value;
        GetDravonItemConfig().GetEntries().Add(definition);
    }
};

// A piece at `hp`, its two flags as given.
inline DravonInventoryElementEntry Piece(float hp, bool inUse = false, bool storedEquipped = false)
{
    DravonInventoryElementEntry piece(hp);
    piece.m_isEquipped = inUse;
    piece.m_equipped = storedEquipped;
    return piece;
}

// A stack without a definition holding pieces at `hps`.
inline DravonInventoryElement StackOfPieces(const std::vector<float>& hps)
{
    DravonInventoryElement stack;
    for (const float hp : hps)
        stack.AddEntry(Piece(hp));
    return stack;
}

inline std::vector<float> PieceHPs(const DravonInventoryElement& stack)
{
    std::vector<float> hps;
    for (const DravonInventoryElementEntry& piece : stack.GetEntries())
        hps.push_back(piece.m_hp);
    return hps;
}
} // namespace inventorytest
