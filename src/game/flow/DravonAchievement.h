#pragma once
#include "core/names/NameString.h"

namespace platform
{
class StoreService;
}

// One of the game's achievements, known by its store id. It only ever goes
// from locked to unlocked: once unlocked it stays so for the rest of the
// program's run, whether or not the store heard of it.
//
// The store calls happen only when the store offers its user and statistics
// interfaces and the user is signed in; otherwise the achievement lives on
// its local flag alone and nothing is sent later. Store errors are logged
// ("Store error: %d, %s, %s") and otherwise ignored.
//
// Main thread only.
class DravonAchievement
{
public:
    explicit DravonAchievement(const char* id) : m_id(id) {}
    virtual ~DravonAchievement() = default;
    DravonAchievement(const DravonAchievement&) = delete;
    DravonAchievement& operator=(const DravonAchievement&) = delete;

    // Whether an unlock may be reported at all; every achievement here may.
    virtual bool IsReportable() const { return true; }

    // Marks the achievement unlocked and tells `store` (may be null). Does
    // nothing when it is already unlocked or not reportable.
    void Report(platform::StoreService* store);
    // Takes the unlocked state the store holds for the signed-in user (may
    // be null: nothing changes).
    void QueryFromStore(platform::StoreService* store);

    const NameString& GetId() const { return m_id; }
    bool IsUnlocked() const { return m_unlocked; }

private:
    NameString m_id;
    bool m_unlocked = false;
};

// Logs the store's pending error, if any, as "Store error: %d, %s, %s".
void LogDravonAchievementStoreError(platform::StoreService& store);
