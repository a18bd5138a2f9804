#pragma once
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// The offline store's item folders as tests lay them out and read them back
// by hand, so that the store's own tests and the game's agree on where items
// live and what an item folder holds.
namespace testsupport
{
// Where the offline store over `storageFolder` keeps its items (ends in "/").
inline std::string OfflineWorkshopRoot(const std::string& storageFolder)
{
    return storageFolder + "/store/workshop/";
}

// Makes the item folder `folder` under `root`, with `itemText` as its
// "item.txt" and `files` (name, bytes) beside it.
inline void MakeOfflineWorkshopItem(const std::string& root, const std::string& folder,
                                    const std::string& itemText,
                                    const std::vector<std::pair<std::string, std::string>>& files = {})
{
    std::filesystem::create_directories(root + folder);
    ASSERT_TRUE(WriteFileBytes(root + folder + "/item.txt", itemText));
    for (const auto& [name, bytes] : files)
        ASSERT_TRUE(WriteFileBytes(root + folder + "/" + name, bytes));
}

// The names of everything in `folder` (files and folders), sorted.
inline std::vector<std::string> SortedNamesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}
} // namespace testsupport
