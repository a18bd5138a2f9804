// The campaign's radio channels: their heard events and stored names.

#include "game/shelter/DravonGlobalState.h"

void DravonGlobalState::InitRadioChannels()
{
}

void DravonGlobalState::SyncRadioChannels()
{
}

void DravonGlobalState::StoreChannelName(DravonRadioChannelData& element, const NameString& name)
{
    (void)element;
    (void)name;
}

NameString DravonGlobalState::ReadChannelName(const DravonRadioChannelData& element)
{
    (void)element;
    return NameString();
}

void DravonGlobalState::ResizeChannelArray(DynarraySafe<DravonRadioChannelData>& channels, i32 count)
{
    (void)channels;
    (void)count;
}

u8 DravonGlobalState::GetRadioSignal(float frequency) const
{
    (void)frequency;
    return 0;
}

const NameString* DravonGlobalState::GetTodaysRadioText(const NameString& channelName) const
{
    (void)channelName;
    return nullptr;
}

bool DravonGlobalState::MarkRadioEventHeard(const NameString& channelName)
{
    (void)channelName;
    return false;
}

void DravonGlobalState::BuildRadioLog(DynarraySafe<DravonRadioLogLine>& out) const
{
    out.Clear();
}
