/*
 * Keeps recent speech texts in a ring: adding overwrites the oldest, and age 0 reads the newest.
 */
#include "game/shelter/DravonScene.h"

const NameString& DravonScene::GetRecentSpeechText(i32 age) const
{
    static const NameString s_none;
    if (age < 0 || age >= kRecentSpeechTextCount)
        return s_none;
    // The added counts keep the dividend positive: position 0 with age 0 gives the last slot.
    const i32 index =
        (m_recentSpeechTextPosition - 1 - age + 2 * kRecentSpeechTextCount) % kRecentSpeechTextCount;
    return m_recentSpeechTexts[index];
}

void DravonScene::AddRecentSpeechText(const NameString& text)
{
    m_recentSpeechTexts[m_recentSpeechTextPosition] = text;
    m_recentSpeechTextPosition = (m_recentSpeechTextPosition + 1) % kRecentSpeechTextCount;
}
