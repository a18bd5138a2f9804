// The choice of a new game's home shelter scene.

#include "core/random/RandomLCG.h"
#include "game/config/DravonMainParams.h"
#include "game/flow/ProfileGameHistory.h"

namespace
{
// How often in a row one scene may come: after the third time the choice
// moves on to the next scene.
constexpr i32 kMostRepeatsInARow = 2;

// Process-wide, as the choice is: the scene picked last (-1 none yet) and
// how many times it came again right after.
i32 g_lastHomeSceneIndex = -1;
i32 g_homeSceneRepeatCount = 0;
} // namespace

void ResetHomeSceneRepeatMemory()
{
    g_lastHomeSceneIndex = -1;
    g_homeSceneRepeatCount = 0;
}

NameString DravonMainParams::ChooseHomeSceneName() const
{
    const i32 count = m_homeSceneNames.CurrentSize;
    if (count == 0)
    {
        return m_hackDefaultHomeSceneName;
    }
    // A player's first game always starts in the first scene.
    u32 gamesPlayed = 0;
    if (GetLoggedInProfileGamesPlayed(gamesPlayed) && gamesPlayed == 0)
    {
        return m_homeSceneNames[0];
    }
    // A value in [0, 1) from the generator's state before its step.
    const float random = static_cast<float>(RandomLCG()) / 65536.0f;
    const float share = 1.0f / static_cast<float>(count);
    i32 pick = -1;
    for (i32 i = 0; i < count; ++i)
    {
        if (!(random > share * static_cast<float>(i + 1)))
        {
            pick = i;
            break;
        }
    }
    if (pick < 0)
    {
        // Rounding left the value above the last share's bound.
        return m_homeSceneNames[count - 1];
    }
    if (pick == g_lastHomeSceneIndex)
    {
        if (g_homeSceneRepeatCount < kMostRepeatsInARow)
        {
            ++g_homeSceneRepeatCount;
        }
        else
        {
            pick = (pick + 1) % count;
            g_homeSceneRepeatCount = 0;
        }
    }
    else
    {
        g_homeSceneRepeatCount = 0;
    }
    g_lastHomeSceneIndex = pick;
    return m_homeSceneNames[pick];
}
