// Timing the lines of a conversation.
#include "game/characters/DravonNPCSpeechComponent.h"

#include "core/log/GameConsole.h"
#include "game/config/DravonMainParams.h"
#include "text/LanguageService.h"

namespace NPCSpeechComponentTiming
{
// The characters a line shows: the wide characters of its localised text
// (0 without a string service or a text for the key), or the bytes of the
// text itself when the line is not localised.
u32 SpokenLength(const DravonSpeechDataEntry& line)
{
    if (!line.m_isLocalized)
        return line.m_speechText.GetLength();
    LanguageService* language = GetLanguageService();
    const unichar* localized = language != nullptr
                                   ? language->GetString(line.m_speechText.c_str(), LanguageID(), true, false)
                                   : nullptr;
    u32 length = 0;
    while (localized != nullptr && localized[length] != 0)
        ++length;
    return length;
}

// Seconds a line of `length` characters lasts; never negative, so that a
// strange "Time per character" cannot run the dialogue clock backwards.
float ComputedDuration(u32 length)
{
    const float seconds = static_cast<float>(length) * GetDravonMainParams().m_timePerCharacter *
                          DravonNPCSpeechComponent::kDurationPerCharacterFactor;
    return seconds >= 0.0f ? seconds : 0.0f;
}
} // namespace NPCSpeechComponentTiming

void DravonNPCSpeechComponent::ComputeDurations()
{
    m_dialogueDuration = 0.0f;
    m_dialogueTimeOffset = 0.0f;
    m_lineStartTime = 0.0f;
    m_dialogueFinished = false;
    for (DravonSpeechDataEntry& line : m_speechConfig->m_dialogue)
    {
        line.m_timeToExecute = m_dialogueDuration;
        // Negative (and not a number) asks for the text's own length; the
        // result is kept in the configuration, so it is computed once.
        if (!(line.m_duractionSeconds >= 0.0f))
            line.m_duractionSeconds =
                NPCSpeechComponentTiming::ComputedDuration(NPCSpeechComponentTiming::SpokenLength(line));
        // Texts come from data: the line is cut to a bounded length.
        if (line.m_duractionSeconds == 0.0f)
            GameConsole::PrintMessage(0, kChannelGeneral, "SpeechText %.200s has duration 0",
                                      line.m_speechText.c_str());
        m_dialogueDuration += line.m_duractionSeconds;
        line.m_isUsed = false;
    }
}
