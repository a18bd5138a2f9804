/*
 * Keeps an achievement's local flag in step with the store: Report sends an unlock out,
 * QueryFromStore takes one in. Both first ask for the statistics of a signed-in user and leave the
 * store alone when there are none. Store errors are logged after the calls and never undo the
 * flag.
 */
#include "game/flow/DravonAchievement.h"

#include "core/log/GameConsole.h"
#include "platform/store/StoreService.h"

namespace
{
// The statistics interface of `store` while its user is signed in, or null.
platform::StoreStats* AchievementSignedInStats(platform::StoreService* store)
{
    if (store == nullptr)
    {
        return nullptr;
    }
    platform::StoreUser* user = store->User();
    platform::StoreStats* stats = store->Stats();
    if (user == nullptr || stats == nullptr || !user->SignedIn())
    {
        return nullptr;
    }
    return stats;
}
} // namespace

void LogDravonAchievementStoreError(platform::StoreService& store)
{
    if (const platform::StoreError* error = store.GetError())
    {
        GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "Store error: %d, %s, %s",
                                  static_cast<int>(error->type), error->name.c_str(), error->message.c_str());
    }
}

void DravonAchievement::Report(platform::StoreService* store)
{
    if (m_unlocked || !IsReportable())
    {
        return;
    }
    // Set before the store is looked at, so an unlock made while signed out still counts locally,
    // and a second Report returns above.
    m_unlocked = true;
    platform::StoreStats* stats = AchievementSignedInStats(store);
    if (stats == nullptr)
    {
        return;
    }
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "Store SetAchievement: %s", m_id.c_str());
    stats->SetAchievement(m_id.c_str());
    // Logged between the two calls, so that an error from SetAchievement is not taken for one from
    // storing.
    LogDravonAchievementStoreError(*store);
    stats->StoreStatsAndAchievements();
    LogDravonAchievementStoreError(*store);
}

void DravonAchievement::QueryFromStore(platform::StoreService* store)
{
    platform::StoreStats* stats = AchievementSignedInStats(store);
    if (stats == nullptr)
    {
        return;
    }
    bool unlocked = false;
    u32 unlockTime = 0;
    // A failed query leaves the flag as it was (the error says why): an
    // achievement never goes back to locked.
    if (stats->GetAchievement(m_id.c_str(), unlocked, unlockTime) && unlocked)
    {
        m_unlocked = true;
    }
    LogDravonAchievementStoreError(*store);
}
