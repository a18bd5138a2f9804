#pragma once
#include "platform/Types.h"

#include <map>
#include <memory>
#include <string>

class DravonAchievement;
class DravonAchievementProfileData;
namespace platform
{
class StoreService;
}

// The game's achievements, unlocked by id text, and the progress counters
// behind the ones that span days or runs.
//
// The list holds no state that outlasts the program: it is built at start-up
// (asking the store which achievements are already unlocked) and destroyed
// at close. The counters live in the logged-in profile's achievement
// progress and reach the disk with that profile's next store; without a
// logged-in profile they do nothing and read 0.
//
// The store is the engine's active store (online/StoreService.h) unless one
// is set. Log lines of the snapshot and of an unlock start with
// kDravonAchievementLogTag.
//
// Main thread only.
class DravonAchievementList
{
public:
    DravonAchievementList();
    ~DravonAchievementList();
    DravonAchievementList(const DravonAchievementList&) = delete;
    DravonAchievementList& operator=(const DravonAchievementList&) = delete;

    // Enters every achievement id once, takes each one's unlocked state from
    // the store and logs the snapshot. Building again first empties the list.
    void BuildList();
    // Deletes every entry; when the store offers statistics, asks it to store
    // statistics and achievements.
    void DestroyList();

    // Unlocks `id`: reports it once to the store and logs "Achievement %s
    // unlocked!" with the snapshot. An id already unlocked is left alone,
    // silently; an unknown id logs the error "Achievement %s not found -
    // cannot unlock" and changes nothing.
    void Unlock(const char* id);
    // Whether `id` is in the list and unlocked.
    bool IsUnlocked(const char* id) const;
    u32 GetCount() const { return static_cast<u32>(m_achievements.size()); }
    // How many entries are unlocked.
    u32 GetUnlockedCount() const;

    // "RadioUsageCounter" of the logged-in profile: one more radio use.
    void IncrementRadioUsage();
    u32 GetRadioUsage() const;
    // "StoryItems" of the logged-in profile: adds `name` unless present. A
    // nameless item is logged and ignored.
    void AddStoryItem(const char* name);
    u32 GetStoryItemCount() const;
    // The graffiti rule of the charity add-on: a new graffiti is recorded in
    // the logged-in profile and answers true (the caller then marks the
    // gallery new and stores the progress). A graffiti already recorded
    // answers false and, when every graffiti the add-on defines has been
    // recorded, unlocks the completion achievement. So the completion comes
    // when a known graffiti is found again after all were found. A nameless
    // graffiti is logged and answers false.
    bool AddUnlockedGraffiti(const char* name);

    // Opens `address` with the desktop's handler. Only absolute http and
    // https addresses (a scheme, "://" and a host) are passed on; anything
    // else is logged and ignored, an empty address silently. This platform
    // has no store overlay to show the page in.
    void OpenWebPage(const char* address);

    // The store to use instead of the engine's active one; null goes back to
    // the active one.
    void SetStoreService(platform::StoreService* store) { m_store = store; }
    // What OpenWebPage hands accepted addresses to; null goes back to
    // ShellOpen.
    using WebPageOpener = bool (*)(const char* address);
    void SetWebPageOpener(WebPageOpener opener) { m_webPageOpener = opener; }

private:
    platform::StoreService* Store() const;
    // Logs the header and one "%s %d" line per entry (id, 1 or 0).
    void LogSnapshot() const;

    // By id text; iteration follows the map's own order.
    std::map<std::string, std::unique_ptr<DravonAchievement>> m_achievements;
    platform::StoreService* m_store = nullptr;
    WebPageOpener m_webPageOpener = nullptr;
};

// Precedes the snapshot header and the unlock lines.
inline constexpr const char* kDravonAchievementLogTag = "[Achievements]";

// Whether `address` is an absolute http or https address with a host and no
// blanks or control characters.
bool IsAbsoluteWebAddress(const char* address);

// Whether every name in the logged-in profile's list of the run's starting
// dwellers is still a dweller of the running scene (an empty list counts as
// all); false without a logged-in profile, or without a scene for a list
// that is not empty.
bool AreInitialDwellersAllPresent();

// The game's one achievement list, built before main and destroyed at exit.
DravonAchievementList& GetDravonAchievementList();
