#include "audio/sources/SoundSource.h"

#include "core/random/Rand.h"

// The last-played memory, on the main thread: per entry name (sorted without
// regard to letter case), per sound list, the indices played here lately,
// oldest first. The sound entries choose with it so that an entity does not
// repeat itself, while another entity keeps a memory of its own.

namespace
{
char LowerMemoryAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Both sides lower-cased, then compared as unsigned bytes; null reads as "".
int CompareEntryNamesNoCase(const char* a, const char* b)
{
    if (a == nullptr)
        a = "";
    if (b == nullptr)
        b = "";
    for (;; ++a, ++b)
    {
        const unsigned char x = static_cast<unsigned char>(LowerMemoryAscii(*a));
        const unsigned char y = static_cast<unsigned char>(LowerMemoryAscii(*b));
        if (x != y)
            return x < y ? -1 : 1;
        if (x == 0)
            return 0;
    }
}
} // namespace

SoundSource::EntryMemory* SoundSource::FindEntryMemory(const char* entryName, i32* insertAt) const
{
    i32 low = 0;
    i32 high = m_lastPlayed.Size();
    while (low < high)
    {
        const i32 middle = low + (high - low) / 2;
        if (CompareEntryNamesNoCase(m_lastPlayed[middle]->EntryName.c_str(), entryName) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    if (insertAt != nullptr)
        *insertAt = low;
    if (low < m_lastPlayed.Size() &&
        CompareEntryNamesNoCase(m_lastPlayed[low]->EntryName.c_str(), entryName) == 0)
        return m_lastPlayed[low];
    return nullptr;
}

u32 SoundSource::ChooseSound(const char* entryName, i32 listIndex, u32 soundCount, u32 rememberCount) const
{
    if (soundCount == 0)
        return 0;
    const ListMemory* remembered = nullptr;
    if (rememberCount != 0)
    {
        if (const EntryMemory* entry = FindEntryMemory(entryName, nullptr))
        {
            for (const ListMemory* list : entry->Lists)
            {
                if (list->ListIndex == listIndex)
                {
                    remembered = list;
                    break;
                }
            }
        }
    }
    const u32 count = remembered != nullptr ? static_cast<u32>(remembered->Sounds.Size()) : 0;
    if (remembered == nullptr || count >= soundCount)
        return static_cast<u32>(Rand()) % soundCount;

    // A draw among the sounds not remembered, mapped onto the whole list by
    // stepping over the remembered indices. They are walked in the order they
    // were played, not sorted, which is intended and kept: players' repeat
    // patterns follow from it. An index stepped over early can let a later,
    // smaller one be missed, so a draw may land on a remembered sound; the
    // second pass moves it on past every remembered index. The result is
    // always a sound of the list that is not remembered, but two draws may
    // meet on one sound (with 5 sounds and 2, 0, 1 played in that order,
    // both draws give 3 and sound 4 waits for the memory to move on).
    u32 choice = static_cast<u32>(Rand()) % (soundCount - count);
    for (const int index : remembered->Sounds)
    {
        if (static_cast<i64>(choice) >= index)
            ++choice;
    }
    for (bool moved = true; moved;)
    {
        moved = false;
        for (const int index : remembered->Sounds)
        {
            if (static_cast<i64>(choice) == index)
            {
                ++choice;
                moved = true;
            }
        }
    }
    return choice;
}

void SoundSource::RecordPlayed(const char* entryName, i32 listIndex, u32 soundIndex, u32 soundCount,
                               u32 rememberCount)
{
    if (rememberCount == 0 || rememberCount >= soundCount)
        return;
    i32 insertAt = 0;
    EntryMemory* entry = FindEntryMemory(entryName, &insertAt);
    if (entry == nullptr)
    {
        entry = new EntryMemory;
        entry->EntryName.Set(entryName);
        if (m_lastPlayed.InsertAt(entry, insertAt) < 0)
        {
            delete entry;
            return;
        }
    }
    ListMemory* list = nullptr;
    for (ListMemory* candidate : entry->Lists)
    {
        if (candidate->ListIndex == listIndex)
        {
            list = candidate;
            break;
        }
    }
    if (list == nullptr)
    {
        list = new ListMemory;
        list->ListIndex = listIndex;
        if (entry->Lists.Add(list) < 0)
        {
            delete list;
            return;
        }
    }
    // The oldest goes once the list remembers its count. A memory left
    // longer by an entry that now remembers fewer is brought down to the new
    // count, so it cannot grow play after play.
    while (static_cast<u32>(list->Sounds.Size()) >= rememberCount)
        list->Sounds.RemoveAt(0);
    list->Sounds.Add(static_cast<int>(soundIndex));
}
