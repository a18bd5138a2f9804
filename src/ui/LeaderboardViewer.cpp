/*
 * Keeps five pages of entries that slide along the positions, and a small table of standings by
 * board name. OpenLeaderboard creates and places the pages, and until then requests and fills
 * answer false. RequestInterval slides them through EnsurePage, which may note the middle page as
 * pending; a derived class reads that page's start with GetPendingPageStart and answers with
 * FillPage. GetData reads what was filled without moving the pages. Pages move by rotating their
 * owning pointers, so a Page keeps its address and m_pendingPage stays usable.
 */
#include "ui/LeaderboardViewer.h"

#include "ui/elements/UITextBase.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <strings.h>

namespace
{
const char* const kEntryNotLoaded = "---";
constexpr i64 kFriendsPageSize = 101;
constexpr i64 kOtherPageSize = 100;

void WriteEntryText(UITextBase* text, const char* value)
{
    if (text)
        text->SetText(value);
}

// Whole pages from `from` to `to`, rounded towards minus infinity.
i64 PagesBetween(i64 from, i64 to, i64 pageSize)
{
    const i64 distance = to - from;
    // Division truncates towards zero, so a negative distance with a remainder needs one page
    // more: from 1 to 0 with size 100 gives 0, corrected to -1, the page that starts at -99.
    i64 pages = distance / pageSize;
    if (distance % pageSize != 0 && distance < 0)
        --pages;
    return pages;
}
} // namespace

LeaderboardViewer::~LeaderboardViewer() = default;

void LeaderboardViewer::OpenLeaderboard(GamerProfile* player, const char* leaderboardName,
                                        const char* filterName, u32 maxEntries)
{
    (void)player;
    (void)leaderboardName;
    m_maxEntries = maxEntries;
    m_availableEntries = maxEntries;
    // The filter is settled before GetPageSize is called below, since it decides the page size.
    // These names compare with case, unlike board names.
    if (filterName)
    {
        if (std::strcmp(filterName, "Friends") == 0)
            m_filter = kFilterFriends;
        else if (std::strcmp(filterName, "UserScore") == 0)
            m_filter = kFilterUserScore;
        else if (std::strcmp(filterName, "Overall") == 0)
            m_filter = kFilterOverall;
    }
    // The middle page starts at position 1.
    const i64 size = GetPageSize();
    for (u32 i = 0; i < kPageCount; ++i)
    {
        if (!m_pages[i])
        {
            m_pages[i] = std::make_unique<Page>();
            m_pages[i]->entries = AllocateEntries();
            // An override may return null; the qualified call then takes this class's own array,
            // so that FillPage and FindLoadedEntry have storage behind the page.
            if (!m_pages[i]->entries)
                m_pages[i]->entries = LeaderboardViewer::AllocateEntries();
        }
        // With size 100 the pages start at -199, -99, 1, 101 and 201. Those before 1 stay unread
        // because FindLoadedEntry refuses positions below 1.
        ResetPage(*m_pages[i], (static_cast<i64>(i) - kMiddlePage) * size + 1);
    }
    m_pendingPage = nullptr;
    m_playerEntryKnown = false;
}

void LeaderboardViewer::LoadPlayerStats(GamerProfile* player)
{
    (void)player;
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

void LeaderboardViewer::UpdatePlayerScore(u32 boardIndex, u32 score)
{
    if (boardIndex < kMaxBoards)
        m_boards[boardIndex].score = std::max(m_boards[boardIndex].score, score);
}

std::unique_ptr<LeaderboardViewer::Entry[]> LeaderboardViewer::AllocateEntries() const
{
    return std::make_unique<Entry[]>(kEntriesPerPage);
}

bool LeaderboardViewer::IsPlayerStatValid(GamerProfile* player) const
{
    (void)player;
    return m_playerStatValid;
}

i32 LeaderboardViewer::GetPageSize() const
{
    return static_cast<i32>(m_filter == kFilterFriends ? kFriendsPageSize : kOtherPageSize);
}

i64 LeaderboardViewer::GetPageStart(u32 page) const
{
    return (page < kPageCount && m_pages[page]) ? m_pages[page]->firstPosition : 0;
}

bool LeaderboardViewer::RequestInterval(i32 from, i32 to)
{
    if (m_filter == kFilterUserScore && !m_playerEntryKnown)
    {
        EnsurePage(1);
        return false;
    }
    m_intervalFrom = from;
    m_intervalTo = to;
    // The page for `to` is not looked at until the one for `from` is loaded. When both are, the
    // middle page covers `to`: for 95 to 105 with size 100 it starts at 101, and page 1 still
    // holds 1 to 100 for GetData.
    return EnsurePage(from) && EnsurePage(to);
}

void LeaderboardViewer::GetData(i32 position, UITextBase* positionText, UITextBase* nameText,
                                UITextBase* scoreText) const
{
    const Entry* entry = FindLoadedEntry(position);
    if (!entry)
    {
        WriteEntryText(positionText, kEntryNotLoaded);
        WriteEntryText(nameText, kEntryNotLoaded);
        WriteEntryText(scoreText, kEntryNotLoaded);
        return;
    }
    char number[32];
    std::snprintf(number, sizeof(number), "%d", entry->position);
    WriteEntryText(positionText, number);
    WriteEntryText(nameText, entry->name);
    std::snprintf(number, sizeof(number), "%" PRId64, entry->score);
    WriteEntryText(scoreText, number);
}

bool LeaderboardViewer::FillPage(i64 firstPosition, const Entry* entries, u32 count)
{
    if (!HasPages())
        return false;
    for (std::unique_ptr<Page>& page : m_pages)
    {
        // The start must match exactly; an answer for a page that has since been recycled to other
        // positions finds no match and is dropped.
        if (page->firstPosition != firstPosition)
            continue;
        const u32 kept = std::min(count, static_cast<u32>(GetPageSize()));
        for (u32 i = 0; i < kept; ++i)
        {
            page->entries[i] = entries[i];
            page->entries[i].name[kNameBytes - 1] = 0;
        }
        // A count of 0 still makes the page loaded: EnsurePage is satisfied, while GetData shows
        // the placeholder for its positions.
        page->entryCount = kept;
        page->loaded = true;
        page->loadedFilter = m_filter;
        if (m_pendingPage == page.get())
            m_pendingPage = nullptr;
        return true;
    }
    return false;
}

void LeaderboardViewer::SetPlayerEntry(i32 position, i64 score)
{
    m_playerPosition = position;
    m_playerScore = score;
    m_playerEntryKnown = true;
}

void LeaderboardViewer::SetBoardStanding(const char* name, i32 position, u32 score, u32 entryCount)
{
    if (!name)
        return;
    u32 index = FindBoardIndex(name);
    if (index == kMaxBoards)
    {
        if (m_names.size() >= kMaxBoards)
            return;
        // Names are not removed, so their count is the next free slot, and a name's place in
        // m_names equals its index in m_boards.
        index = static_cast<u32>(m_names.size());
        m_names.push_back({name, index});
    }
    m_boards[index] = {position, score, entryCount};
}

bool LeaderboardViewer::GetPendingPageStart(i64& firstPosition) const
{
    if (!m_pendingPage)
        return false;
    firstPosition = m_pendingPage->firstPosition;
    return true;
}

void LeaderboardViewer::ResetPage(Page& page, i64 firstPosition)
{
    page.loadedFilter = kFilterNone;
    page.firstPosition = firstPosition;
    page.loaded = false;
    // A recycled page keeps nothing of what it held before: its old entries
    // belong to other positions.
    page.entryCount = 0;
}

bool LeaderboardViewer::Covers(const Page& page, i64 position) const
{
    return position >= page.firstPosition && position < page.firstPosition + GetPageSize();
}

// Moves the pages one at a time towards `position`; a jump of five pages or
// more recycles every page at once, so a far position costs no more than a
// near one.
bool LeaderboardViewer::EnsurePage(i32 position)
{
    if (!HasPages())
        return false;
    const i64 size = GetPageSize();
    // For position 250 with the middle page at 1 and size 100, the shift is 2 and the middle page
    // ends up at 201.
    i64 shift = PagesBetween(m_pages[kMiddlePage]->firstPosition, position, size);
    if (shift >= static_cast<i64>(kPageCount) || shift <= -static_cast<i64>(kPageCount))
    {
        const i64 middleStart = m_pages[kMiddlePage]->firstPosition + shift * size;
        for (u32 i = 0; i < kPageCount; ++i)
            ResetPage(*m_pages[i], middleStart + (static_cast<i64>(i) - kMiddlePage) * size);
        m_pendingPage = nullptr;
        shift = 0;
    }
    for (; shift > 0; --shift)
    {
        // Page 0 comes round as the new last page.
        std::rotate(std::begin(m_pages), std::begin(m_pages) + 1, std::end(m_pages));
        Page& recycled = *m_pages[kPageCount - 1];
        // The page object is about to stand for other positions, so a wait recorded for the old
        // ones is dropped; the pages not recycled keep their entries and any pending mark.
        if (m_pendingPage == &recycled)
            m_pendingPage = nullptr;
        ResetPage(recycled, m_pages[kPageCount - 2]->firstPosition + size);
    }
    for (; shift < 0; ++shift)
    {
        // Page 4 comes round as the new first page.
        std::rotate(std::begin(m_pages), std::end(m_pages) - 1, std::end(m_pages));
        Page& recycled = *m_pages[0];
        if (m_pendingPage == &recycled)
            m_pendingPage = nullptr;
        ResetPage(recycled, m_pages[1]->firstPosition - size);
    }

    Page& middle = *m_pages[kMiddlePage];
    if (middle.loaded && middle.loadedFilter == m_filter)
        return true;
    // One page waits at a time: a later miss replaces the earlier one. In other request states an
    // earlier mark is left as it is.
    if (m_requestState == kRequestStateWaiting)
        m_pendingPage = &middle;
    return false;
}

const LeaderboardViewer::Entry* LeaderboardViewer::FindLoadedEntry(i32 position) const
{
    // The test for positions below 1 comes before the cast, which would turn a negative one into a
    // large unsigned number.
    if (!HasPages() || position < 1 || static_cast<u32>(position) > m_availableEntries)
        return nullptr;
    const Page* page = m_pages[kMiddlePage].get();
    if (Covers(*m_pages[1], position))
        page = m_pages[1].get();
    else if (Covers(*m_pages[3], position))
        page = m_pages[3].get();
    // Only what the page has loaded for the current filter is read: a
    // position the page does not cover, or beyond its entries, reads as
    // not loaded.
    if (!Covers(*page, position) || !page->loaded || page->loadedFilter != m_filter)
        return nullptr;
    // With a page that starts at 201 and holds 50 entries, position 250 is index 49 and is found,
    // while position 251 is index 50 and is refused.
    const i64 index = position - page->firstPosition;
    if (index >= static_cast<i64>(page->entryCount))
        return nullptr;
    return &page->entries[static_cast<size_t>(index)];
}

u32 LeaderboardViewer::FindBoardIndex(const char* name) const
{
    if (!name)
        return kMaxBoards;
    for (const BoardName& known : m_names)
    {
        if (strcasecmp(known.name.c_str(), name) == 0)
            return known.index;
    }
    return kMaxBoards;
}

const LeaderboardViewer::Board* LeaderboardViewer::FindBoard(const char* name) const
{
    const u32 index = FindBoardIndex(name);
    return index < kMaxBoards ? &m_boards[index] : nullptr;
}
