// Saying the lines: skips, the finished test and the next due line.
#include "game/characters/DravonNPCSpeechComponent.h"

#include "core/log/GameConsole.h"
#include "game/characters/DravonNPCDialogueServices.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/story/visits/DravonVisitsSystem.h"

namespace NPCSpeechComponentPlayback
{
// Whether the player asks to skip this update. A mouse click, a held button
// or an active tap comes first; only without them is the pad's accept
// button asked for, which takes (consumes) it even when the line has not
// shown long enough to be skipped.
bool IsSkipAsked(float sinceLineStart)
{
    DravonNPCDialogueServices& services = GetDravonNPCDialogueServices();
    const bool asked = services.WasMouseClicked() || services.IsPointerHeld() || services.TakeGamepadAccept();
    return asked && sinceLineStart > DravonNPCSpeechComponent::kSkipThresholdSeconds;
}

bool AreAllLinesUsed(const DynarraySafe<DravonSpeechDataEntry>& lines)
{
    for (const DravonSpeechDataEntry& line : lines)
    {
        if (!line.m_isUsed)
            return false;
    }
    return true;
}
} // namespace NPCSpeechComponentPlayback

void DravonNPCSpeechComponent::UpdateDialogue(float actionTime)
{
    DynarraySafe<DravonSpeechDataEntry>& lines = m_speechConfig->m_dialogue;
    const float dialogueTime = actionTime + m_dialogueTimeOffset;
    const bool skip = NPCSpeechComponentPlayback::IsSkipAsked(dialogueTime - m_lineStartTime);

    // Finished once every line was said and, unless the player skips, the
    // last one has had its time. Without lines there is nothing to wait for.
    m_dialogueFinished = NPCSpeechComponentPlayback::AreAllLinesUsed(lines);
    if (m_dialogueFinished && !skip && lines.Size() > 0)
        m_dialogueFinished = dialogueTime - m_lineStartTime >= lines[lines.Size() - 1].m_duractionSeconds;
    if (m_dialogueFinished && !m_finishReported)
    {
        m_finishReported = true;
        GetDravonVisitsSystem().OnDialogueFinish(m_owner.Get(), m_user.Get());
    }

    for (i32 index = 0; index < lines.Size(); ++index)
    {
        DravonSpeechDataEntry& line = lines[index];
        if (line.m_isUsed || !(line.m_timeToExecute <= dialogueTime || skip))
            continue;
        line.m_isUsed = true;
        if (skip)
        {
            // The dialogue clock jumps to the skipped-to line; the lines
            // after it keep their spacing.
            m_dialogueTimeOffset = line.m_timeToExecute - actionTime;
            DravonGameEntity* listener = line.m_isOwner ? m_user.Get() : m_owner.Get();
            if (listener != nullptr)
                listener->SendGameEvent(DRAVON_EVENT_SHUTUP, nullptr, true);
        }
        // A line without a text only takes its time; the walk goes on.
        if (line.m_speechText.IsEmpty())
            continue;
        m_lineStartTime = actionTime + m_dialogueTimeOffset;
        SpeakLine(index);
        return;
    }
}

void DravonNPCSpeechComponent::SpeakLine(i32 index)
{
    const DravonSpeechDataEntry& line = m_speechConfig->m_dialogue[index];
    // Texts come from data: the line is cut to a bounded length.
    GameConsole::PrintMessage(0, kChannelGeneral, "cfg->Dialogue[%d].SpeechText: %.200s", index,
                              line.m_speechText.c_str());
    DravonGameEntity* owner = m_owner.Get();
    DravonGameEntity* user = m_user.Get();
    DravonGameEntity* speaker = line.m_isOwner ? owner : user;
    DravonGameEntity* listener = line.m_isOwner ? user : owner;
    if (speaker != nullptr)
        speaker->SpeakWithAllOptions(line.m_speechText, kLineSpeechIdBase + index, false, true,
                                     line.m_duractionSeconds, line.m_isLocalized, listener);
    PlayLineAnimations(index);
}
