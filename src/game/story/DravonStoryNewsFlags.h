#pragma once

// The story's "news not yet heard" flags, which the action icons of the
// broadcast radio and the headquarters light up for: the broadcast radio
// holds two (its broadcast and its feedback; opening its panel clears one),
// the headquarters one. Their owners raise and clear them; everything else
// only reads them. Run-time state, never saved. Main thread only.
struct DravonStoryNewsFlags
{
    bool m_broadcastRadioNews = false;
    bool m_broadcastRadioFeedbackNews = false;
    bool m_headquartersNews = false;

    // Either of the broadcast radio's flags.
    bool HasBroadcastRadioNews() const { return m_broadcastRadioNews || m_broadcastRadioFeedbackNews; }
};

// The program's one set of news flags.
DravonStoryNewsFlags& GetDravonStoryNewsFlags();
