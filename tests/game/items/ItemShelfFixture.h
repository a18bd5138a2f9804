#pragma once
#include "core/random/RandomMWC.h"
#include "game/items/DravonItemConfig.h"

#include <gtest/gtest.h>

#include <initializer_list>

// A small shelf of item definitions in the game's item configuration, the
// one pools and count entries look in, and a fixed seed for RandomMWC. The
// configuration is emptied again afterwards.
//
//  0 Water  1  Drink          class Beverage
//  1 Coffee 2  Drink Hot      class Beverage
//  2 Tea    3  Drink Hot      class Beverage
//  3 Pistol 5  Weapon         class Gun
//  4 Rifle  10 Weapon         class Gun
//  5 Dust   0  Junk
//  6 Ash    -1 Junk Grey
//  7 Rag    1  Junk
//  8 Grain  1  Bulk
//  9 Plain  1  (no tags)
class ItemShelf : public ::testing::Test
{
protected:
    static constexpr u32 kSeedZ = 1234;
    static constexpr u32 kSeedW = 5678;

    void SetUp() override
    {
        Shelve("Water", 1, {"Drink"}, "Beverage");
        Shelve("Coffee", 2, {"Drink", "Hot"}, "Beverage");
        Shelve("Tea", 3, {"Drink", "Hot"}, "Beverage");
        Shelve("Pistol", 5, {"Weapon"}, "Gun");
        Shelve("Rifle", 10, {"Weapon"}, "Gun");
        Shelve("Dust", 0, {"Junk"}, "");
        Shelve("Ash", -1, {"Junk", "Grey"}, "");
        Shelve("Rag", 1, {"Junk"}, "");
        Shelve("Grain", 1, {"Bulk"}, "");
        Shelve("Plain", 1, {}, "");
        SeedRandomMWC(kSeedZ, kSeedW);
    }
    void TearDown() override { GetDravonItemConfig().GetEntries().Free(); }

    // The draw that follows `count` draws from the fixed seed.
    static u32 DrawAfter(u32 count)
    {
        SeedRandomMWC(kSeedZ, kSeedW);
        for (u32 i = 0; i < count; ++i)
            RandomMWC();
        return RandomMWC();
    }

private:
    static void Shelve(const char* name, float value, std::initializer_list<const char*> tags, const char* itemClass)
    {
        DravonItemElementConfig definition;
        definition.m_name.Set(name);
        definition.m_value = value;
        definition.m_class.Set(itemClass);
        for (const char* tag : tags)
            definition.m_tags.Add(NameString(tag));
        GetDravonItemConfig().GetEntries().Add(definition);
    }
};
