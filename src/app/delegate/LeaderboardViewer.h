#pragma once
#include "platform/Types.h"

#include <map>
#include <string>
#include <vector>

class GamerProfile;
class UITextBase;

// The leaderboard reader of the user interface: one open leaderboard seen
// through a view, its entries by position (from 1), and the player's own
// standing. The engine's viewer talks to no service, so nothing it reads is
// ever loaded: the queries answer "not loaded" (false, -1, 0, "---"). An
// online layer derives from it and stores the service's answers through the
// protected operations as they arrive. The delegate owns the viewer it
// holds. Main thread.
class LeaderboardViewer
{
public:
    enum class View : i32
    {
        Friends = 0,
        UserScore = 1,
        Overall = 2,
    };

    struct Entry
    {
        i32 position = 0;
        std::string name;
        i64 score = 0;
    };

    virtual ~LeaderboardViewer() = default;

    // Opens `leaderboardName` through the view `viewName` ("Friends",
    // "UserScore" or "Overall"; any other name, null included, keeps the
    // previous view) with room for `maxEntries` entries. The entries loaded
    // before are dropped and the player's own entry is unknown again.
    // `player` is who asks; this viewer does not read it.
    virtual void OpenLeaderboard(GamerProfile* player, const char* leaderboardName, const char* viewName,
                                 u32 maxEntries);
    // Asks for the player's statistics: not valid until they arrive.
    virtual void LoadPlayerStats(GamerProfile* player);
    // The player's standing on a named leaderboard: 0 for a name the viewer
    // does not know (null included). Names compare without regard to case.
    virtual i64 GetPlayerScore(const char* name) const;
    virtual i32 GetPlayerPosition(const char* name) const;
    virtual u32 GetLeaderboardEntryCount(const char* name) const;

    // The open leaderboard.
    u32 GetEntryCount() const { return m_availableEntries; }
    // -1 while the player's own entry is unknown.
    i32 GetPlayerPosition() const { return m_playerEntryKnown ? m_playerPosition : -1; }
    // 0 while the player's own entry is unknown.
    i64 GetPlayerScore() const { return m_playerEntryKnown ? m_playerScore : 0; }
    bool IsPlayerStatValid(GamerProfile* player) const;
    // Remembers the window of positions the user interface shows, so that the
    // online layer fetches what is missing; true when the entries at both
    // ends are loaded. The "UserScore" view centres on the player, so it
    // answers false while the player's own entry is unknown.
    bool RequestInterval(i32 from, i32 to);
    // Writes the entry at `position` into the given texts (each may be null):
    // its position ("%d"), name ("%s") and score ("%d"), or "---" in each
    // when the entry is not loaded.
    void GetData(i32 position, UITextBase* positionText, UITextBase* nameText, UITextBase* scoreText) const;
    // This platform shows no gamer cards: nothing happens.
    void ShowGamerCardForEntry(i32 position) const { (void)position; }

protected:
    // The online layer's side.
    void StoreEntry(const Entry& entry);
    void SetPlayerEntry(i32 position, i64 score);
    void SetPlayerStatValid(bool valid) { m_playerStatValid = valid; }
    void SetBoardStanding(const char* name, i32 position, i64 score, u32 entryCount);
    View GetView() const { return m_view; }
    const std::string& GetOpenLeaderboard() const { return m_leaderboard; }
    i32 GetRequestedFrom() const { return m_intervalFrom; }
    i32 GetRequestedTo() const { return m_intervalTo; }

private:
    struct Board
    {
        std::string name;
        i32 position = 0;
        i64 score = 0;
        u32 entryCount = 0;
    };

    const Entry* FindEntry(i32 position) const;
    const Board* FindBoard(const char* name) const;

    std::string m_leaderboard;
    View m_view = View::Friends;
    u32 m_availableEntries = 0;
    std::map<i32, Entry> m_entries;
    std::vector<Board> m_boards;
    i32 m_intervalFrom = 0;
    i32 m_intervalTo = 0;
    i32 m_playerPosition = -1;
    i64 m_playerScore = 0;
    bool m_playerEntryKnown = false;
    bool m_playerStatValid = false;
};
