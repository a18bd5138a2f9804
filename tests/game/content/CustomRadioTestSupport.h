#pragma once
#include "core/random/RandomLCG.h"
#include "core/random/RandomMWC.h"
#include "game/config/DravonCustomNewsRadioEntry.h"
#include "game/config/DravonRadioEvent.h"
#include "game/content/DravonCustomContentConfig.h"
#include "game/content/DravonGameSetup.h"
#include "game/content/generator/CustomRadioProgramme.h"
#include "game/content/generator/ScenarioGenerator.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

// What the custom radio tests share: a generator state pointing at a
// configuration of the test's own, a fresh set-up, the shared random
// generators seeded (and put back afterwards) and a readable form of a
// channel's programme.
namespace customradiotest
{
inline NameString N(const char* text)
{
    return NameString(text);
}

// One event of a channel as the tests compare it.
struct Broadcast
{
    i32 start;
    i32 end;
    std::string text;

    bool operator==(const Broadcast& other) const
    {
        return start == other.start && end == other.end && text == other.text;
    }
};

inline std::ostream& operator<<(std::ostream& out, const Broadcast& broadcast)
{
    return out << "(" << broadcast.start << ", " << broadcast.end << ", " << broadcast.text << ")";
}

inline std::vector<Broadcast> Broadcasts(const DravonRadioChannelEvents& channel)
{
    std::vector<Broadcast> out;
    for (const DravonRadioEvent& event : channel.m_events)
        out.push_back({event.m_startDay, event.m_endDay, event.m_localizedText.c_str()});
    return out;
}

// The start days of the channel's events with `text`.
inline std::vector<i32> DaysOf(const DravonRadioChannelEvents& channel, const std::string& text)
{
    std::vector<i32> days;
    for (const DravonRadioEvent& event : channel.m_events)
    {
        if (text == event.m_localizedText.c_str())
            days.push_back(event.m_startDay);
    }
    return days;
}

// A news entry whose offset is the range [lo, hi]: whole days, or a share of
// the war.
inline DravonCustomNewsRadioEntry* News(const char* text, u32 mode, float lo, float hi, bool inDays = true)
{
    DravonCustomNewsRadioEntry* entry = new DravonCustomNewsRadioEntry();
    entry->m_localizedEntry = N(text);
    entry->m_occuranceMode = mode;
    entry->m_timeRange = DravonFloatRangeDef(lo, hi);
    entry->m_timeInDays = inDays;
    return entry;
}

inline DravonCustomRandomNewsRadioEntry* RandomNews(const char* text, u32 mode, float days, float probability,
                                                    u32 minWarDuration)
{
    DravonCustomRandomNewsRadioEntry* entry = new DravonCustomRandomNewsRadioEntry();
    entry->m_localizedEntry = N(text);
    entry->m_occuranceMode = mode;
    entry->m_timeRange = DravonFloatRangeDef(days, days);
    entry->m_occuranceProbability = probability;
    entry->m_minWarDurationInDays = minWarDuration;
    return entry;
}

// How many draws each shared generator took since the counter was made (up
// to 64; -1 beyond). The generators' states are left as they are.
class DrawCounter
{
public:
    DrawCounter()
    {
        m_lcg = ReadRandomLCGSeed();
        ReadRandomMWCSeed(m_z, m_w);
    }

    int Lcg() const
    {
        const u32 now = ReadRandomLCGSeed();
        int count = -1;
        SeedRandomLCG(m_lcg);
        for (int n = 0; n <= 64 && count < 0; ++n)
        {
            if (ReadRandomLCGSeed() == now)
                count = n;
            else
                RandomLCG();
        }
        SeedRandomLCG(now);
        return count;
    }

    int Mwc() const
    {
        u32 nowZ = 0;
        u32 nowW = 0;
        ReadRandomMWCSeed(nowZ, nowW);
        int count = -1;
        SeedRandomMWC(m_z, m_w);
        for (int n = 0; n <= 64 && count < 0; ++n)
        {
            u32 z = 0;
            u32 w = 0;
            ReadRandomMWCSeed(z, w);
            if (z == nowZ && w == nowW)
                count = n;
            else
                RandomMWC();
        }
        SeedRandomMWC(nowZ, nowW);
        return count;
    }

private:
    u32 m_lcg = 0;
    u32 m_z = 0;
    u32 m_w = 0;
};

class CustomRadioTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_savedLcg = ReadRandomLCGSeed();
        ReadRandomMWCSeed(m_savedZ, m_savedW);
        Seed(1);
        m_generator.m_config = &m_config;
        m_generator.m_warDuration = 20;
    }
    void TearDown() override
    {
        SeedRandomLCG(m_savedLcg);
        SeedRandomMWC(m_savedZ, m_savedW);
    }

    static void Seed(u32 seed)
    {
        SeedRandomLCG(seed * 7919u + 1u);
        SeedRandomMWC(362436069u + seed, 521288629u + seed * 31u);
    }

    // The temperature curve: one point a day from day 0, in order.
    void Curve(std::initializer_list<float> temperatures) { Curve(std::vector<float>(temperatures)); }
    void Curve(const std::vector<float>& temperatures)
    {
        DynarraySafe<DravonTemperatureSettings>& points = m_setup.GetTimeline().m_temperatureSet;
        points.Free();
        u32 day = 0;
        for (float temperature : temperatures)
        {
            DravonTemperatureSettings& point = points[points.Grow(1, true)];
            point.m_temperature = temperature;
            point.m_day = day++;
        }
    }

    // The set-up's programme of `name`; fails the test when there is none.
    const DravonRadioChannelEvents& Channel(const char* name) const
    {
        const DravonRadioChannelEvents* channel = m_setup.FindRadioChannelEvents(N(name));
        EXPECT_NE(channel, nullptr) << name;
        static const DravonRadioChannelEvents kNone;
        return channel != nullptr ? *channel : kNone;
    }

    DravonCustomContentConfig m_config;
    ScenarioGenerator m_generator;
    DravonGameSetup m_setup;

private:
    u32 m_savedLcg = 0;
    u32 m_savedZ = 0;
    u32 m_savedW = 0;
};
} // namespace customradiotest
