#pragma once
#include "platform/Types.h"

#include <memory>
#include <string>
#include <vector>

class GamerProfile;
class UITextBase;

// The paged view of an online leaderboard that the user interface reads:
// five pages of entries in position order around a window of positions,
// the middle page (2) covering the position asked for last, and the
// player's own standing per named leaderboard.
//
// A page covers 101 positions with the "Friends" filter and 100 with the
// others. The engine's viewer talks to no online service: nothing fills its
// pages, so every entry reads "---" and DoWork does nothing. An online layer
// derives from it and stores what the service answers through the
// protected operations. The delegate owns the viewer it holds. Main thread.
class LeaderboardViewer
{
public:
    static constexpr u32 kPageCount = 5;
    static constexpr u32 kMiddlePage = 2;
    // Entries a page can hold (the "Friends" page size).
    static constexpr u32 kEntriesPerPage = 101;
    static constexpr u32 kMaxBoards = 32;
    static constexpr u32 kNameBytes = 128;
    // The request state in which an unready middle page is remembered as
    // the one waiting for the service.
    static constexpr i32 kRequestStateWaiting = 8;

    enum Filter : i32
    {
        kFilterFriends = 0,
        kFilterUserScore = 1,
        kFilterOverall = 2,
        // A page filled for no filter.
        kFilterNone = 3,
    };

    // One row of a page. The name is UTF-8, zero-terminated within the
    // array.
    struct Entry
    {
        u32 reserved = 0;
        i32 position = 0;
        char name[kNameBytes] = {};
        i64 score = 0;
    };

    LeaderboardViewer() = default;
    virtual ~LeaderboardViewer();
    LeaderboardViewer(const LeaderboardViewer&) = delete;
    LeaderboardViewer& operator=(const LeaderboardViewer&) = delete;

    // Opens a leaderboard through a filter ("Friends", "UserScore" or
    // "Overall"; any other name, null included, keeps the previous filter)
    // with `maxEntries` entries available. Every page is emptied and placed
    // so that the middle page starts at position 1; the player's own entry
    // is unknown again. `player` is who asks; this viewer does not read it.
    virtual void OpenLeaderboard(GamerProfile* player, const char* leaderboardName, const char* filterName,
                                 u32 maxEntries);
    // Asks for the player's statistics: not valid until they arrive.
    virtual void LoadPlayerStats(GamerProfile* player);
    // The player's standing on a named leaderboard: 0 for a name the viewer
    // does not know (null included). Names compare without regard to case.
    virtual i64 GetPlayerScore(const char* name) const;
    virtual i32 GetPlayerPosition(const char* name) const;
    virtual u32 GetLeaderboardEntryCount(const char* name) const;
    // The board's score becomes the larger of the two; an index outside
    // the boards does nothing.
    virtual void UpdatePlayerScore(u32 boardIndex, u32 score);
    // A new, empty entry array of kEntriesPerPage entries for one page.
    virtual std::unique_ptr<Entry[]> AllocateEntries() const;

    // The open leaderboard's available entries.
    u32 GetEntryCount() const { return m_availableEntries; }
    // -1 while the player's own entry is unknown.
    i32 GetPlayerPosition() const { return m_playerEntryKnown ? m_playerPosition : -1; }
    // 0 while the player's own entry is unknown.
    i64 GetPlayerScore() const { return m_playerEntryKnown ? m_playerScore : 0; }
    bool IsPlayerStatValid(GamerProfile* player) const;
    Filter GetFilter() const { return m_filter; }
    // Positions a page covers: 101 with "Friends", else 100.
    i32 GetPageSize() const;
    // The first position of page `page` (0..4); 0 before a leaderboard was
    // opened or for a page outside the five.
    i64 GetPageStart(u32 page) const;

    // Remembers the window of positions shown and moves the pages so that
    // the middle page covers `from`, then `to`; true when the pages
    // covering both ends are loaded for the current filter. The "UserScore"
    // filter centres on the player, so while the player's entry is unknown
    // the pages are moved to position 1 and the answer is false.
    bool RequestInterval(i32 from, i32 to);
    // Writes the entry at `position` into the given texts (each may be
    // null): its position ("%d"), name ("%s") and score ("%d"), or "---" in
    // each when the position lies outside the available entries or outside
    // what the page covering it has loaded. Pages 1 and 3 are looked at
    // first, then the middle page.
    void GetData(i32 position, UITextBase* positionText, UITextBase* nameText, UITextBase* scoreText) const;
    // This platform shows no gamer cards: nothing happens.
    void ShowGamerCardForEntry(i32 position) const { (void)position; }
    // The service's periodic work; there is no service here.
    void DoWork() {}

protected:
    // The online layer's side. Fills the page that starts at
    // `firstPosition` with `count` entries (at most the page size; names
    // are cut to fit) loaded for the current filter; false when no page
    // starts there.
    bool FillPage(i64 firstPosition, const Entry* entries, u32 count);
    void SetPlayerEntry(i32 position, i64 score);
    void SetPlayerStatValid(bool valid) { m_playerStatValid = valid; }
    // Stores the standing on a named leaderboard, adding the name (up to
    // kMaxBoards names) when it is new.
    void SetBoardStanding(const char* name, i32 position, u32 score, u32 entryCount);
    void SetRequestState(i32 state) { m_requestState = state; }
    // The start of the page that waits for the service; false when none.
    bool GetPendingPageStart(i64& firstPosition) const;
    u32 GetMaxEntries() const { return m_maxEntries; }
    i32 GetRequestedFrom() const { return m_intervalFrom; }
    i32 GetRequestedTo() const { return m_intervalTo; }

private:
    struct Page
    {
        Filter loadedFilter = kFilterNone;
        i64 firstPosition = 0;
        bool loaded = false;
        u32 entryCount = 0;
        std::unique_ptr<Entry[]> entries;
    };
    struct BoardName
    {
        std::string name;
        u32 index = 0;
    };
    struct Board
    {
        i32 position = 0;
        u32 score = 0;
        u32 entryCount = 0;
    };

    bool HasPages() const { return m_pages[0] != nullptr; }
    static void ResetPage(Page& page, i64 firstPosition);
    bool Covers(const Page& page, i64 position) const;
    bool EnsurePage(i32 position);
    // The page and entry at `position`, when that entry is loaded.
    const Entry* FindLoadedEntry(i32 position) const;
    // The board registered under `name` (any case); kMaxBoards when none is.
    u32 FindBoardIndex(const char* name) const;
    const Board* FindBoard(const char* name) const;

    std::vector<BoardName> m_names;
    std::unique_ptr<Page> m_pages[kPageCount];
    const Page* m_pendingPage = nullptr;
    Board m_boards[kMaxBoards];
    i32 m_intervalFrom = 0;
    i32 m_intervalTo = 0;
    i32 m_playerPosition = -1;
    i64 m_playerScore = 0;
    Filter m_filter = kFilterFriends;
    i32 m_requestState = 0;
    bool m_playerEntryKnown = false;
    bool m_playerStatValid = false;
    u32 m_availableEntries = 0;
    u32 m_maxEntries = 0;
};
