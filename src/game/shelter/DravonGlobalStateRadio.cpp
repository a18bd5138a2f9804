// The campaign's radio channels: their heard events and stored names.
//
// Element i of FmChannels and of AmChannels belongs to channel i of the
// radio configuration; the AmChannels element says which channel that is,
// by name, so that saved games survive a configuration whose channel list
// changed (SyncRadioChannels puts the elements back in line).
#include "game/shelter/DravonGlobalState.h"

#include "core/log/GameConsole.h"
#include "game/config/DravonRadioConfig.h"
#include "game/story/DravonDiary.h"
#include "game/story/ambience/DravonSoundGroupPlayer.h"

#include <algorithm>
#include <cstring>

namespace
{
// Bytes of one event element, the unit a channel name is stored in: its two
// 32-bit fields, Day first.
constexpr u32 kRadioNameElementBytes = 8;
constexpr u32 kRadioNameFieldBytes = 4;

// The events of the set-up's programme for `channelName`: 0 when the set-up
// has none.
i32 RadioProgrammeEventCount(const DravonGameSetup& setup, const NameString& channelName)
{
    const DravonRadioChannelEvents* programme = setup.FindRadioChannelEvents(channelName);
    return programme != nullptr ? programme->m_events.Size() : 0;
}

// Sizes `events` to exactly `count`: added entries are cleared ones, dropped
// ones are cleared and go.
void RadioResizeEvents(DynarraySafe<DravonRadioEventData>& events, i32 count)
{
    const i32 old = events.Size();
    if (count < 0)
        count = 0;
    if (!events.SetSize(count))
        return;
    for (i32 i = old; i < count; ++i)
        events[i] = DravonRadioEventData();
}

// The campaign asks the set-up which event a channel plays today. The
// query is not const: it remembers the event's speech comment for the radio
// panel, whoever asks.
DravonRadioEvent* RadioTodaysEvent(DravonGlobalState& campaign, const NameString& channelName, i32* index,
                                   bool markHeard)
{
    DravonGameSetup& setup = campaign.GetGameSetup();
    return setup.GetRadioEvent(channelName, static_cast<i32>(campaign.GetCurrentDay()), index, markHeard, nullptr);
}
} // namespace

void DravonGlobalState::StoreChannelName(DravonRadioChannelData& element, const NameString& name)
{
    const u32 length = name.GetLength();
    // The text and its terminator, in whole elements.
    const u32 count = (length + 1 + kRadioNameElementBytes - 1) / kRadioNameElementBytes;
    RadioResizeEvents(element.m_events, static_cast<i32>(count));
    if (element.m_events.Size() != static_cast<i32>(count))
        return;
    const char* text = name.c_str();
    for (u32 i = 0; i < count; ++i)
    {
        // The element's eight bytes, the text's zero padding included.
        char bytes[kRadioNameElementBytes] = {};
        const u32 first = i * kRadioNameElementBytes;
        if (first < length)
            std::memcpy(bytes, text + first, std::min(length - first, kRadioNameElementBytes));
        DravonRadioEventData& data = element.m_events[static_cast<i32>(i)];
        std::memcpy(&data.m_day, bytes, kRadioNameFieldBytes);
        std::memcpy(&data.m_log, bytes + kRadioNameFieldBytes, kRadioNameFieldBytes);
    }
}

NameString DravonGlobalState::ReadChannelName(const DravonRadioChannelData& element)
{
    // Bounded by the array's own bytes: a name without a terminator (as a
    // damaged save may hold) takes the whole buffer.
    // (Elements past what an i32 byte count holds could never be a name.)
    const i32 count = std::min(element.m_events.Size(), 0x7FFFFFFF / static_cast<i32>(kRadioNameElementBytes));
    if (count <= 0)
        return NameString();
    DynarrayInPlace<char> bytes;
    if (!bytes.SetSize(count * static_cast<i32>(kRadioNameElementBytes)))
        return NameString();
    for (i32 i = 0; i < count; ++i)
    {
        char* at = bytes.Data + static_cast<u32>(i) * kRadioNameElementBytes;
        std::memcpy(at, &element.m_events[i].m_day, kRadioNameFieldBytes);
        std::memcpy(at + kRadioNameFieldBytes, &element.m_events[i].m_log, kRadioNameFieldBytes);
    }
    u32 length = 0;
    while (length < static_cast<u32>(bytes.Size()) && bytes.Data[length] != '\0')
        ++length;
    NameString name;
    name.Set(bytes.Data, length);
    return name;
}

void DravonGlobalState::ResizeChannelArray(DynarraySafe<DravonRadioChannelData>& channels, i32 count)
{
    const i32 old = channels.Size();
    if (count < 0)
        count = 0;
    // Dropped elements free their events as their slots are reset.
    if (!channels.SetSize(count))
        return;
    for (i32 i = old; i < count; ++i)
        channels[i].m_events.Free();
}

void DravonGlobalState::InitRadioChannels()
{
    const DynarraySafe<DravonRadioChannel>& configured = GetDravonRadioConfig().m_fmChannels;
    const i32 count = configured.Size();
    ResizeChannelArray(m_fmChannels, 0);
    ResizeChannelArray(m_fmChannels, count);
    ResizeChannelArray(m_amChannels, count);
    if (m_fmChannels.Size() != count || m_amChannels.Size() != count)
        return;
    for (i32 i = 0; i < count; ++i)
    {
        // A channel the set-up gives no events keeps an empty element (and
        // whatever name its name element held).
        const i32 events = RadioProgrammeEventCount(m_gameSetup, configured[i].m_name);
        if (events <= 0)
            continue;
        RadioResizeEvents(m_fmChannels[i].m_events, events);
        StoreChannelName(m_amChannels[i], configured[i].m_name);
    }
}

void DravonGlobalState::SyncRadioChannels()
{
    GetDravonSoundGroupPlayer().StopAll();
    const DynarraySafe<DravonRadioChannel>& configured = GetDravonRadioConfig().m_fmChannels;
    const i32 count = configured.Size();
    if (m_amChannels.Size() < 2)
        ResizeChannelArray(m_amChannels, m_fmChannels.Size());
    if (m_fmChannels.Size() < count)
    {
        ResizeChannelArray(m_fmChannels, count);
        ResizeChannelArray(m_amChannels, count);
    }
    // Both arrays have the same length from here on; a shorter one (a
    // damaged save) is grown to the longer first.
    const i32 length = std::max(m_fmChannels.Size(), m_amChannels.Size());
    ResizeChannelArray(m_fmChannels, length);
    ResizeChannelArray(m_amChannels, length);
    if (m_fmChannels.Size() != length || m_amChannels.Size() != length)
        return;

    for (i32 i = 0; i < count && i < length; ++i)
    {
        const NameString& wanted = configured[i].m_name;
        const NameString stored = ReadChannelName(m_amChannels[i]);
        if (stored != wanted)
        {
            // The channel's data may sit further on (the list was
            // reordered), or a free element may (a channel was inserted).
            if (!stored.IsEmpty())
            {
                for (i32 j = i + 1; j < length; ++j)
                {
                    const NameString other = ReadChannelName(m_amChannels[j]);
                    if (other == wanted || other.IsEmpty())
                    {
                        std::swap(m_fmChannels[i].m_events, m_fmChannels[j].m_events);
                        std::swap(m_amChannels[i].m_events, m_amChannels[j].m_events);
                        break;
                    }
                }
            }
            StoreChannelName(m_amChannels[i], wanted);
        }
        RadioResizeEvents(m_fmChannels[i].m_events, RadioProgrammeEventCount(m_gameSetup, wanted));
    }
    ResizeChannelArray(m_fmChannels, count);
    ResizeChannelArray(m_amChannels, count);
}

u8 DravonGlobalState::GetRadioSignal(float frequency)
{
    for (const DravonRadioChannel& channel : GetDravonRadioConfig().m_fmChannels)
    {
        u8 quality = 0;
        if (channel.IsFullyTunedAt(frequency))
            quality = 2;
        else if ((channel.m_fadeInBeginFrequency <= frequency && frequency <= channel.m_fadeInEndFrequency) ||
                 (channel.m_fadeOutBeginFrequency <= frequency && frequency <= channel.m_fadeOutEndFrequency))
            quality = 1;
        if (quality == 0)
            continue;
        if (RadioTodaysEvent(*this, channel.m_name, nullptr, false) != nullptr)
            return quality;
    }
    return 0;
}

const NameString* DravonGlobalState::GetTodaysRadioText(const NameString& channelName)
{
    const DravonRadioEvent* event = RadioTodaysEvent(*this, channelName, nullptr, false);
    return event != nullptr ? &event->m_localizedText : nullptr;
}

bool DravonGlobalState::MarkRadioEventHeard(const NameString& channelName)
{
    i32 index = -1;
    const DravonRadioEvent* event = RadioTodaysEvent(*this, channelName, &index, true);
    if (event == nullptr)
        return false;
    i32 element = -1;
    for (i32 i = 0; i < m_amChannels.Size() && element < 0; ++i)
    {
        if (ReadChannelName(m_amChannels[i]) == channelName)
            element = i;
    }
    // A channel the campaign has no element for, or whose heard states do
    // not reach the event, records nothing.
    if (element < 0 || element >= m_fmChannels.Size() || index < 0 || index >= m_fmChannels[element].m_events.Size())
        return false;
    DravonRadioEventData& heard = m_fmChannels[element].m_events[index];
    if (heard.m_day != 0)
        return true;
    heard.m_day = static_cast<i32>(m_currentDay);
    m_logCounter += 1;
    heard.m_log = m_logCounter;

    if (!event->m_locationToUnlock.IsEmpty())
        UnlockLocation(event->m_locationToUnlock, 1, false);
    if (!event->m_eventAfterListen.IsEmpty())
    {
        if (!event->m_eventGroupAfterListen.IsEmpty())
            GetDravonDiary().LogQuestEvent(event->m_eventGroupAfterListen, event->m_eventAfterListen, true, 0);
        else
            GameConsole::PrintErrorMessage(0, "[ERROR] NULL GROUP FOR EVENT %s", event->m_eventAfterListen.c_str());
    }
    return true;
}

void DravonGlobalState::BuildRadioLog(DynarraySafe<DravonRadioLogLine>& out) const
{
    out.Clear();
    const DynarraySafe<DravonRadioChannel>& configured = GetDravonRadioConfig().m_fmChannels;
    for (i32 i = 0; i < configured.Size() && i < m_fmChannels.Size(); ++i)
    {
        const DravonRadioChannel& channel = configured[i];
        if (!channel.m_saveEventsToLog)
            continue;
        const DravonRadioChannelEvents* programme = m_gameSetup.FindRadioChannelEvents(channel.m_name);
        if (programme == nullptr)
            continue;
        const DynarraySafe<DravonRadioEventData>& heard = m_fmChannels[i].m_events;
        for (i32 j = 0; j < heard.Size() && j < programme->m_events.Size(); ++j)
        {
            if (heard[j].m_log <= 0)
                continue;
            const i32 at = out.Grow(1, true);
            if (at < 0)
                return;
            DravonRadioLogLine& line = out[at];
            line.m_text = programme->m_events[j].m_localizedText;
            line.m_channelName = channel.m_nameLocalized;
            line.m_day = heard[j].m_day;
            line.m_log = heard[j].m_log;
        }
    }
    // Newest first; no two lines share a log number.
    std::sort(out.begin(), out.end(),
              [](const DravonRadioLogLine& a, const DravonRadioLogLine& b) { return a.m_log > b.m_log; });
}
