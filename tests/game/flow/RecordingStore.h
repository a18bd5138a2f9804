#pragma once
#include "platform/store/StoreService.h"

#include <set>
#include <string>
#include <vector>

// A store that answers from what the test sets and records every call the
// code under test makes on its user and statistics interfaces, in order:
// "SignedIn", "GetAchievement <id>", "SetAchievement <id>",
// "StoreStatsAndAchievements". Interfaces can be taken away and the user
// signed out; an error can be made to stick after every call.
namespace achievementtest
{
class RecordingStore final : public platform::StoreService,
                             private platform::StoreUser,
                             private platform::StoreStats
{
public:
    bool Init(const platform::StoreInitOptions&) override { return true; }
    const platform::StoreError* GetError() const override { return failing ? &error : nullptr; }
    platform::StoreListenerRegistrar* ListenerRegistrar() override { return nullptr; }
    platform::StoreUser* User() override { return hasUser ? this : nullptr; }
    platform::StoreFriends* Friends() override { return nullptr; }
    platform::StoreStats* Stats() override { return hasStats ? this : nullptr; }
    void ProcessData() override {}
    void Shutdown() override {}

    // The calls naming `id`: "GetAchievement <id>" and "SetAchievement <id>".
    int CountCalls(const std::string& call) const
    {
        int count = 0;
        for (const std::string& recorded : calls)
            count += recorded == call ? 1 : 0;
        return count;
    }

    bool hasUser = true;
    bool hasStats = true;
    bool signedIn = true;
    // Ids the store holds as unlocked.
    std::set<std::string> unlocked;
    bool failing = false;
    platform::StoreError error{7, "FailureError", "the store is unwell"};
    std::vector<std::string> calls;

private:
    void SignIn() override { calls.push_back("SignIn"); }
    bool SignedIn() override
    {
        calls.push_back("SignedIn");
        return signedIn;
    }
    bool IsLoggedOn() override { return signedIn; }
    platform::StoreUserId GetUserId() override { return signedIn ? 1 : 0; }

    void RequestUserStatsAndAchievements() override { calls.push_back("RequestUserStatsAndAchievements"); }
    bool GetStatInt(const char*, i32&) override { return false; }
    bool SetStatInt(const char*, i32) override { return false; }
    bool GetStatFloat(const char*, float&) override { return false; }
    bool SetStatFloat(const char*, float) override { return false; }
    bool GetAchievement(const char* name, bool& isUnlocked, u32& unlockTime) override
    {
        calls.push_back(std::string("GetAchievement ") + name);
        isUnlocked = unlocked.count(name) != 0;
        unlockTime = isUnlocked ? 1 : 0;
        return !failing;
    }
    bool SetAchievement(const char* name) override
    {
        calls.push_back(std::string("SetAchievement ") + name);
        unlocked.insert(name);
        return !failing;
    }
    bool ClearAchievement(const char* name) override
    {
        unlocked.erase(name);
        return true;
    }
    void StoreStatsAndAchievements() override { calls.push_back("StoreStatsAndAchievements"); }
};
} // namespace achievementtest
