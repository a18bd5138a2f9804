#pragma once
#include <cstddef>
#include <cstdint>

// The modes of the mods list fuzz target: the first input byte picks one,
// the rest is the file.
//   0: "Mods.list", read, saved and read again;
//   1: a mod's item list "common.dat_items.dat";
//   2: an offline workshop item's "item.txt".
void FuzzModsListFile(const uint8_t* data, size_t size);
void FuzzModItemListFile(const uint8_t* data, size_t size);
void FuzzWorkshopItemText(const uint8_t* data, size_t size);
