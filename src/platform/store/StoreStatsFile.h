#pragma once
#include "platform/Types.h"

#include <map>
#include <string>

// The offline store's record of one user's statistics and achievements, and
// its text file:
//
//     kelderwick-store-stats 1
//     int <name> <decimal value>
//     float <name> <value as %.9g>
//     achievement <name> <unlock time, seconds since 1970; 0 = locked>
//
// Lines end with "\n". Names follow IsValidStoreName.
namespace platform
{
struct StoreStatsRecord
{
    std::map<std::string, i32> ints;
    std::map<std::string, float> floats;
    std::map<std::string, u32> achievements; // name -> unlock time (0: locked)
};

inline constexpr u32 kMaxStoreNameLength = 127;
// Larger files are refused as damaged.
inline constexpr u32 kMaxStoreStatsFileBytes = 1u << 20;

bool IsValidStoreName(const char* name);

std::string FormatStoreStats(const StoreStatsRecord& record);
// False, with `record` emptied, for text that is not a whole, well-formed
// record; `error` then says what was wrong.
bool ParseStoreStats(const std::string& text, StoreStatsRecord& record, std::string& error);

// Whole-file helpers on host paths. Saving writes a temporary file beside
// the target and renames it over, so a failed save leaves the old file.
bool LoadStoreStatsFile(const std::string& path, StoreStatsRecord& record, std::string& error);
bool SaveStoreStatsFile(const std::string& path, const StoreStatsRecord& record, std::string& error);
} // namespace platform
