#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/config/DravonConfigBase.h"
#include "game/config/DravonRadioChannel.h"

// The shelter radio: its FM channels in priority order (where bands overlap
// the earlier channel wins) and how far one full turn of the panel's tuning
// knob moves the dial. Its file only overwrites what it holds.
class DravonRadioConfig : public RTTIReflected<DravonRadioConfig, DravonConfigBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonRadioConfig";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    // A file is read into a fresh object first, so the class is created by
    // name.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonRadioConfig>& builder);

    const char* GetFileName() const override { return "RadioConfig"; }
    const char* GetDisplayName() const override { return "Radio Config"; }
    // Destroys every channel; "Rotation speed" keeps its value.
    void Reset() override;

    // Appends to `out`, for each channel in order and each of its timelines
    // named `timelineName`, one list: the channel's "Name", not an AM
    // channel, and a full copy of that timeline's events. A channel with two
    // timelines of that name gives two lists; one with none gives nothing.
    void CollectTimelineEvents(const NameString& timelineName, DynarraySafe<DravonRadioChannelEvents>& out) const;

    // The first channel, in order, whose full band holds `position` (edges
    // included) and for which the running game's set-up holds a non-empty
    // event list; null when there is none.
    const DravonRadioChannel* FindChannelAtFrequency(float position) const;

    float m_rotationSpeed = 1.0f;
    DynarraySafe<DravonRadioChannel> m_fmChannels;
};

// The game's one DravonRadioConfig, built before main and destroyed at exit.
DravonRadioConfig& GetDravonRadioConfig();
