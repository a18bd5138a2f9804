#include "sequences/SequenceAction.h"

#include "core/log/GameConsole.h"
#include "filesystem/stream/FileReader.h"
#include "filesystem/stream/FileWriter.h"

static const RTTIRegistration<SequenceAction> s_sequenceActionRegistration;

void SequenceAction::RegisterRTTI(RTTIClassBuilder<SequenceAction>& builder)
{
    builder.Add("Time", &SequenceAction::m_duration);
    builder.Add("Start time", &SequenceAction::m_startTime);
    builder.Add("EditorHelperTime", &SequenceAction::m_editorHelperTime);
    builder.Add("Designer comment", &SequenceAction::m_designerComment);
    builder.Add("Editor flags", &SequenceAction::m_editorFlags);
}

SequenceAction::SequenceAction() = default;

SequenceAction::SequenceAction(bool instant) : m_duration(instant ? 0.0f : 1.0f) {}

void SequenceAction::SaveState(FileWriter& writer)
{
    const u8 active = m_active ? 1 : 0;
    writer.Write(&active, 1);
}

void SequenceAction::LoadState(FileReader& reader)
{
    u8 active = 0;
    if (reader.Read(&active, 1))
    {
        m_active = active != 0;
    }
}

void SequenceAction::LogState(u8 severity, u8 channel, i32 index) const
{
    GameConsole::PrintMessage(severity, channel, "\t\t\t\t\t\t%d.) Action: %s, skippable: %s", index,
                              GetClassName(), IsSkippable() ? "true" : "false");
}

bool SequenceAction::Tick(float t, Sequence* sequence, bool skipping)
{
    if (IsDisabled())
    {
        return false;
    }
    float local = t - m_startTime;
    bool running = true;
    if (local >= m_duration || skipping)
    {
        running = false;
        local = m_duration;
    }
    // An action without duration is complete the moment it runs: it gets
    // the fraction 1 rather than 0/0.
    const float fraction = m_duration > 0.0f ? local / m_duration : 1.0f;
    switch (OnUpdate(sequence, local, fraction, skipping))
    {
    case kStatusByDuration:
        return running;
    case kStatusDone:
        return false;
    default:
        return true;
    }
}
