/*
 * Describes the records of the sound table to the reflection system and supplies their copying,
 * display text and script-side filling. An entry holds lists, and each list holds tags and
 * alternative sound names. The registered property names tie the fields to the stored data, while
 * SoundEntryParams gathers the same lists in a plain vector until an entry is made from them.
 */
#include "audio/SoundEntry.h"

#include <cstring>

static const RTTIRegistration<SoundEntrySoundList> s_soundEntrySoundListRegistration;
static const RTTIRegistration<SoundEntry> s_soundEntryRegistration;

namespace
{
// Editor hint of the entry's name: the record's title in lists. The forms
// ignore it, but it is part of the layout check value, so it stays.
constexpr u32 kEntryNameHint = 0x10;

// Appends `text` at `used` within `size` bytes, keeping the terminator; the
// new used length (stops growing once the buffer is full).
u32 AppendCut(char* buffer, u32 size, u32 used, const char* text)
{
    // Needs used to be below size, as the terminator is written even when nothing fits. With size
    // 8 and used 5, appending "tags" has room for 8 - 5 - 1 = 2 characters, copies "ta", ends the
    // text at index 7 and returns 7; later calls then add nothing.
    const u32 length = static_cast<u32>(std::strlen(text));
    const u32 room = used + 1 < size ? size - used - 1 : 0;
    const u32 copied = length < room ? length : room;
    std::memcpy(buffer + used, text, copied);
    buffer[used + copied] = '\0';
    return used + copied;
}
} // namespace

// The reflection base is built anew instead of copied, and the two arrays are filled in the body
// through Assign. A field added to the class must be added here and in operator= as well, or
// copies lose it.
SoundEntrySoundList::SoundEntrySoundList(const SoundEntrySoundList& other)
    : RTTIReflected(), Group(other.Group), RememberLastPlayed(other.RememberLastPlayed)
{
    Tags.Assign(other.Tags);
    Sounds.Assign(other.Sounds);
}

SoundEntrySoundList& SoundEntrySoundList::operator=(const SoundEntrySoundList& other)
{
    // Skipped for the same object, so that no array is assigned from itself.
    if (this != &other)
    {
        Group = other.Group;
        Tags.Assign(other.Tags);
        Sounds.Assign(other.Sounds);
        RememberLastPlayed = other.RememberLastPlayed;
    }
    return *this;
}

void SoundEntrySoundList::GetDisplayText(const SoundEntrySoundList& list, char* buffer, u32 size)
{
    if (buffer == nullptr || size == 0)
        return;
    buffer[0] = '\0';
    if (list.Tags.IsEmpty())
    {
        AppendCut(buffer, size, 0, "[All tags]");
        return;
    }
    u32 used = 0;
    // Tags "day" and "rain" in a buffer of 8 bytes give "day rai": 3 characters, a space, then the
    // 3 that still fit before the terminator.
    for (i32 i = 0; i < list.Tags.Size(); ++i)
    {
        if (i > 0)
            used = AppendCut(buffer, size, used, " ");
        used = AppendCut(buffer, size, used, list.Tags[i].c_str());
    }
}

void SoundEntrySoundList::RegisterRTTI(RTTIClassBuilder<SoundEntrySoundList>& builder)
{
    builder.SetDisplayText<&SoundEntrySoundList::GetDisplayText>();
    builder.Add("Group", &SoundEntrySoundList::Group);
    builder.Add("Tags", &SoundEntrySoundList::Tags);
    builder.Add("Sounds", &SoundEntrySoundList::Sounds);
    builder.Add("Remember last played sounds", &SoundEntrySoundList::RememberLastPlayed, 0,
                "In random play, exclude n last played sounds per entity");
}

void SoundEntry::RegisterRTTI(RTTIClassBuilder<SoundEntry>& builder)
{
    builder.Add("Entry name", &SoundEntry::Name, kEntryNameHint);
    builder.Add("Sound entries", &SoundEntry::Lists);
    builder.Add("Volume", &SoundEntry::Volume);
    builder.Add("Range min", &SoundEntry::RangeMin);
    builder.Add("Range max", &SoundEntry::RangeMax);
    builder.Add("Pitch", &SoundEntry::Pitch);
    builder.Add("Random delay", &SoundEntry::RandomDelay);
    builder.Add("Random delay var", &SoundEntry::RandomDelayVar);
    builder.Add("_2D", &SoundEntry::Is2D);
    builder.Add("Loop", &SoundEntry::Loop);
    builder.Add("Important", &SoundEntry::Important);
    builder.Add("True3D", &SoundEntry::True3D);
    builder.AddGroup("Optimization", 3);
    builder.Add("Streaming", &SoundEntry::Streaming);
    builder.Add("Played sounds limit", &SoundEntry::PlayedSoundsLimit, 0,
                "Limit for sounds played at once, from this SoundEntrySoundList\n0 - no limit");
    builder.Add("Played sounds emiter limit", &SoundEntry::EmitterSoundsLimit, 0,
                "Limit for sounds played at once, from this SoundEntrySoundList, for every emiter\n"
                "0 - no limit");
}

void SoundEntryParams::AddSound(const char* name)
{
    if (name == nullptr)
        return;
    // Repeated calls gather their sounds in the same first list. A list made here has no tags, so
    // it suits any tag set; a list the caller put first keeps its own tags.
    if (Lists.empty())
        Lists.emplace_back();
    Lists.front().Sounds.Add(NameString(name));
}
