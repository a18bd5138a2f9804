#include "ui/GameStringPartitioner.h"

#include "core/log/GameConsole.h"
#include "localization/StringManager.h"
#include "ui/elements/UITextBase.h"
#include "ui/elements/UITextPayload.h"

namespace
{
// The missing-text warning: severity 3 on the strings' channel.
constexpr u8 kPartitionerWarningSeverity = 3;
constexpr u8 kPartitionerWarningChannel = 3;

// One part: `units` units from `start`, cut to the longest part
// without splitting a surrogate pair.
std::u16string CopyPart(const unichar* start, size_t units)
{
    const size_t kept = Utf16PrefixWithinUnits(start, units, GameStringPartitioner::kMaxPartUnits);
    return std::u16string(start, kept);
}
} // namespace

bool GameStringPartitioner::StartGameStringPartitioning(const char* key, UITextBase* element,
                                                        float totalSeconds)
{
    const bool answer = key != nullptr && element != nullptr;
    if (!key)
        return answer;
    const char* speaker = nullptr;
    const unichar* text =
        g_stringManager ? g_stringManager->GetString(key, LanguageID{}, &speaker, true, true) : nullptr;
    m_speaker = speaker;
    if (!text)
    {
        GameConsole::PrintMessage(kPartitionerWarningSeverity, kPartitionerWarningChannel,
                                  "stringId %s is empty!", key);
        return answer;
    }
    if (!element)
        return answer;

    // A second start replaces the earlier text's parts rather than queueing
    // behind them.
    m_parts.clear();
    const unichar* lineStart = text;
    for (const unichar* at = text;; ++at)
    {
        if (*at == 0)
        {
            m_parts.push_back(CopyPart(lineStart, static_cast<size_t>(at - lineStart)));
            break;
        }
        if (*at != u'\n')
            continue;
        m_parts.push_back(CopyPart(lineStart, static_cast<size_t>(at - lineStart)));
        if (at[1] == 0)
            break;
        lineStart = at + 1;
    }
    m_textElement = element;
    m_secondsPerPart = totalSeconds / static_cast<float>(m_parts.size());
    ShowPart(0);
    return answer;
}

void GameStringPartitioner::Update(float secondsSinceStart)
{
    if (m_currentPart == kFinished)
        return;
    // A time before the start, an empty duration (the quotient is then not a
    // number or infinite) and a time past the end all finish: the quotient
    // is range-checked before it becomes an index.
    const float quotient = secondsSinceStart / m_secondsPerPart;
    if (!(secondsSinceStart >= 0.0f) || !(quotient >= 0.0f) ||
        !(quotient < static_cast<float>(m_parts.size())))
    {
        m_currentPart = kFinished;
        return;
    }
    const i32 part = static_cast<i32>(quotient);
    if (part != m_currentPart)
        ShowPart(part);
}

void GameStringPartitioner::Clear()
{
    UITextBase* element = m_textElement.Get();
    if (!element)
        return;
    element->RemoveAllActions(-1);
    element->CrossFadeToText(m_fadeTime, nullptr, 0, 0);
}

void GameStringPartitioner::ShowPart(i32 index)
{
    if (UITextBase* element = m_textElement.Get())
    {
        element->RemoveAllActions(-1);
        element->CrossFadeToText(m_fadeTime, m_parts[static_cast<size_t>(index)].c_str(),
                                 static_cast<u32>(m_fadeFlags), 0);
    }
    m_currentPart = index;
}
