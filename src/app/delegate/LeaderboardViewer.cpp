/*
 * Keeps the open leaderboard's entries in a map by position and the player's standings on named
 * boards in a separate list. Opening a board resets the entries but leaves those standings alone.
 * Derived classes fill both through the protected store methods, and the queries read whatever has
 * been stored so far. Lookups go through FindEntry and FindBoard, whose null result becomes a 0, a
 * false or a "---" for the caller.
 */
#include "app/delegate/LeaderboardViewer.h"

#include "ui/elements/UITextBase.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <strings.h>

namespace
{
const char* const kNotLoaded = "---";

void WriteText(UITextBase* text, const char* value)
{
    if (!text)
        return;
    // The text is reset first because the value is then appended.
    text->SetTextUnicharPtr(nullptr);
    text->AppendText(value);
}
} // namespace

void LeaderboardViewer::OpenLeaderboard(GamerProfile* player, const char* leaderboardName,
                                        const char* viewName, u32 maxEntries)
{
    (void)player;
    m_leaderboard = leaderboardName ? leaderboardName : "";
    m_availableEntries = maxEntries;
    if (viewName)
    {
        if (std::strcmp(viewName, "Friends") == 0)
            m_view = View::Friends;
        else if (std::strcmp(viewName, "UserScore") == 0)
            m_view = View::UserScore;
        else if (std::strcmp(viewName, "Overall") == 0)
            m_view = View::Overall;
    }
    m_entries.clear();
    // Clearing the flag is enough: the getters test it before they read the old position and
    // score.
    m_playerEntryKnown = false;
}

void LeaderboardViewer::LoadPlayerStats(GamerProfile* player)
{
    (void)player;
    // Only the flag drops; standings already stored for named boards stay readable.
    m_playerStatValid = false;
}

i64 LeaderboardViewer::GetPlayerScore(const char* name) const
{
    const Board* board = FindBoard(name);
    return board ? board->score : 0;
}

i32 LeaderboardViewer::GetPlayerPosition(const char* name) const
{
    const Board* board = FindBoard(name);
    return board ? board->position : 0;
}

u32 LeaderboardViewer::GetLeaderboardEntryCount(const char* name) const
{
    const Board* board = FindBoard(name);
    return board ? board->entryCount : 0;
}

bool LeaderboardViewer::IsPlayerStatValid(GamerProfile* player) const
{
    (void)player;
    return m_playerStatValid;
}

bool LeaderboardViewer::RequestInterval(i32 from, i32 to)
{
    // A refused request returns before the window is stored, so the previous interval stays in
    // place.
    if (m_view == View::UserScore && !m_playerEntryKnown)
        return false;
    m_intervalFrom = from;
    m_intervalTo = to;
    // Only the two ends are looked up: for 1 to 20, entries 1 and 20 decide the answer.
    return FindEntry(from) && FindEntry(to);
}

void LeaderboardViewer::GetData(i32 position, UITextBase* positionText, UITextBase* nameText,
                                UITextBase* scoreText) const
{
    const Entry* entry = FindEntry(position);
    if (!entry)
    {
        WriteText(positionText, kNotLoaded);
        WriteText(nameText, kNotLoaded);
        WriteText(scoreText, kNotLoaded);
        return;
    }
    char number[32];
    std::snprintf(number, sizeof(number), "%d", entry->position);
    WriteText(positionText, number);
    WriteText(nameText, entry->name.c_str());
    std::snprintf(number, sizeof(number), "%" PRId64, entry->score);
    WriteText(scoreText, number);
}

void LeaderboardViewer::StoreEntry(const Entry& entry)
{
    // A second entry for the same position replaces the first.
    m_entries[entry.position] = entry;
}

void LeaderboardViewer::SetPlayerEntry(i32 position, i64 score)
{
    m_playerPosition = position;
    m_playerScore = score;
    m_playerEntryKnown = true;
}

void LeaderboardViewer::SetBoardStanding(const char* name, i32 position, i64 score, u32 entryCount)
{
    if (!name)
        return;
    // The boards are ours to change; the lookup is const for the queries.
    Board* board = const_cast<Board*>(FindBoard(name));
    if (!board)
        board = &m_boards.emplace_back(Board{name});
    // Adding a board may move the vector's elements, so board pointers are used at once and not
    // kept.
    board->position = position;
    board->score = score;
    board->entryCount = entryCount;
}

// Only positions the open leaderboard can hold count: an entry left over
// beyond the available count is not shown.
const LeaderboardViewer::Entry* LeaderboardViewer::FindEntry(i32 position) const
{
    // The test for positions below 1 comes first, since a negative value cast to u32 would become
    // huge. With 10 available entries, position 11 gives null even if it is stored.
    if (position < 1 || static_cast<u32>(position) > m_availableEntries)
        return nullptr;
    const auto found = m_entries.find(position);
    return found != m_entries.end() ? &found->second : nullptr;
}

const LeaderboardViewer::Board* LeaderboardViewer::FindBoard(const char* name) const
{
    if (!name)
        return nullptr;
    for (const Board& board : m_boards)
    {
        if (strcasecmp(board.name.c_str(), name) == 0)
            return &board;
    }
    return nullptr;
}
