#pragma once

// The headquarters' "news not yet seen" flag, which its action icon lights
// up for (the broadcast radio keeps its own flags: DravonBroadcastRadioConfig).
// Its owner raises and clears it; everything else only reads it. Run-time
// state, never saved. Main thread only.
struct DravonStoryNewsFlags
{
    bool m_headquartersNews = false;
};

// The program's one set of news flags.
DravonStoryNewsFlags& GetDravonStoryNewsFlags();
