#pragma once
#include "game/flow/profile/DravonAchievementProfileData.h"
#include "game/flow/profile/DravonGameHistoryProfileData.h"
#include "game/flow/profile/DravonGameLogProfileData.h"
#include "game/flow/profile/DravonSavedGamesProfileData.h"
#include "online/GamerProfile.h"

// The player's profile as the game keeps it: the saved games of the run,
// the game history, the game log and the achievement progress, each stored
// as a profile data file of its own ("blob", DravonProfileBlobs.h) through
// the engine's profile file service, which keeps every blob twice.
//
// Scripts know the class as "VCDravonGamerProfile". Every operation below
// returns false and does nothing while the profile is not logged in, unless
// it says otherwise. Reads are synchronous (the service first waits for the
// queued writes); writes are serialised here and queued to the save worker.
//
// Main thread only.
class DravonGamerProfile final : public VCDravonGamerProfile
{
public:
    static constexpr const char* kScriptClassName = "VCDravonGamerProfile";

    DravonGamerProfile();
    ~DravonGamerProfile() override;

    // Calls the script method "OnRelease", drops the script side's value of
    // the profile and deletes it.
    void DestroyFromScript() override;
    const char* GetLuaClassName() const override { return kScriptClassName; }
    // Logs in (script "OnInit", then the reads unless bit 0 of `flags` is
    // set) and, whether or not that succeeded, raises the history's
    // relevant-games count from the game log.
    bool LogIn(const char* name, u32 flags) override;
    // Deletes every saved game; the other records stay as they are.
    void ResetData() override;
    // The engine's read-everything hook: RetrieveProfileData.
    void RetrieveSavedGames() override { RetrieveProfileData(); }

    // ---- Reads and stores ----

    // Reads all four records; a failed read resets only its own record.
    void RetrieveProfileData();
    // Reads the current mode's saved games; with `loadPrevSave` the older
    // twin. On failure the saved-game list is emptied.
    bool RetrieveSavedGames(bool loadPrevSave);
    bool StoreSavedGames(bool usePrevSave);
    bool StoreGameHistory();
    bool StoreGameLog();
    bool StoreAchievements();
    // The four stores in that order, whatever each answers; always true.
    bool StoreAllProfileData(bool usePrevSave);

    // ---- Saved games ----

    // The morning save of `day`: the history's morning rule and the log's
    // days survived (also when logged out), then the first saved game
    // filled from the running game and stored with the achievements,
    // history and log. On day 0, and after the older saved game was read,
    // everything is stored a second time with the saved games over the
    // newer copy, so that the copy beside it keeps what it held.
    void SaveBeforeDay(u32 day);
    // Fills the first saved game from the running game and stores it.
    void SaveCurrentGame();
    // Applies the first saved game; false when logged out, the list is
    // empty or its first entry is absent.
    bool LoadSavedGame();
    // A new run: deletes every saved game and starts a playthrough.
    void StartNewGame();
    void ClearSavedGames();
    // The first saved game, or null (logged out, empty list, absent entry).
    DravonSavedGameData* GetSavedGame() const;
    // The list is not empty (no logged-in test).
    bool HasSavedGame() const;
    // The timeline of the run saved last; empty when logged out.
    const NameString& GetLastTimelineName() const;
    // True after a read of the older twin, until the next login or full read.
    bool IsPreviousSaveLoaded() const { return m_previousSaveLoaded; }

    // ---- History and log, as the profile offers them ----

    i32 GetComplicationTier() const;
    void SetGameFinished(bool victory);
    void PrintGameHistory() const;

    // ---- Web pages ----
    // Opens `address` in the system browser. Only an https address with a
    // host (no blanks or control characters) is opened; an empty or null
    // address, or any other, opens nothing and logs why. Answers whether
    // the browser was asked. Does not need a logged-in profile.
    bool OpenWebPage(const char* address);
    // What accepted addresses are handed to; null goes back to ShellOpen.
    using WebPageOpener = bool (*)(const char* address);
    static void SetWebPageOpener(WebPageOpener opener);
    // ---- End of web pages ----

    // ---- The records ----

    DravonSavedGamesProfileData& GetSavedGames() { return m_savedGames; }
    const DravonSavedGamesProfileData& GetSavedGames() const { return m_savedGames; }
    DravonGameHistoryProfileData& GetGameHistory() { return m_gameHistory; }
    const DravonGameHistoryProfileData& GetGameHistory() const { return m_gameHistory; }
    DravonGameLogProfileData& GetGameLog() { return m_gameLog; }
    const DravonGameLogProfileData& GetGameLog() const { return m_gameLog; }
    DravonAchievementProfileData& GetAchievementProgress() { return m_achievementProgress; }
    const DravonAchievementProfileData& GetAchievementProgress() const { return m_achievementProgress; }

private:
    // The logged-in part of the morning save: a saved game in the first
    // place, filled, then the saved games, achievements, history and log
    // stored.
    void FillAndStoreCurrentGame();

    bool m_previousSaveLoaded = false;
    DravonSavedGamesProfileData m_savedGames;
    DravonGameHistoryProfileData m_gameHistory;
    DravonGameLogProfileData m_gameLog;
    DravonAchievementProfileData m_achievementProgress;
};

// The game delegate's logged-in profile when it is the game's profile;
// null when none is logged in.
DravonGamerProfile* GetLoggedInDravonProfile();
