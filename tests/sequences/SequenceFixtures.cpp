/*
 * Recording actions append a line to the global g_calls for each callback they get, while the
 * listener writes to a list of its own. MakeSequence assembles tracks and actions into a sequence
 * ready to be added to a system.
 */
#include "SequenceFixtures.h"

#include <cstdio>

namespace seqtest
{
std::vector<std::string> g_calls;

static const RTTIRegistration<RecordingAction> s_recordingActionRegistration;

void RecordingAction::RegisterRTTI(RTTIClassBuilder<RecordingAction>& builder)
{
    builder.Add("Status", &RecordingAction::m_status);
}

void RecordingAction::OnBegin(Sequence*, bool skipping)
{
    // Gives "a:begin" for label "a", or "a:begin:skip" while skipping.
    g_calls.push_back(m_label + ":begin" + (skipping ? ":skip" : ""));
}

void RecordingAction::OnFinish(Sequence*, bool skipping)
{
    g_calls.push_back(m_label + ":finish" + (skipping ? ":skip" : ""));
}

void RecordingAction::OnStop(Sequence*)
{
    g_calls.push_back(m_label + ":stop");
}

i32 RecordingAction::OnUpdate(Sequence*, float localTime, float fraction, bool skipping)
{
    // Kept unrounded for exact comparison; the recorded line has two decimals, so 1.0 reads
    // ":1.00".
    m_lastLocal = localTime;
    m_lastFraction = fraction;
    char detail[64];
    std::snprintf(detail, sizeof(detail), ":%.2f%s", localTime, skipping ? ":skip" : "");
    g_calls.push_back(m_label + ":update" + detail);
    // The test picks this status, and may change it between updates.
    return m_status;
}

void RecordingListener::SetTextBoxForCinematicTool(const char* tool, const unichar* text)
{
    std::string narrow;
    // Null text gives an empty string. Units are cut to one char, so only ASCII text comes through
    // unchanged.
    for (const unichar* unit = text; unit != nullptr && *unit != 0; ++unit)
    {
        narrow += static_cast<char>(*unit);
    }
    calls.push_back(std::string("text ") + tool + " " + narrow);
}

void RecordingListener::ApplyPresetToCinematicTool(const char* tool, const char* preset, float seconds)
{
    // Lines above 127 characters are truncated.
    char line[128];
    std::snprintf(line, sizeof(line), "preset %s %s %.1f", tool, preset, seconds);
    calls.push_back(line);
}

Sequence* MakeSequence(const char* name, std::vector<std::vector<SequenceAction*>> tracks)
{
    auto* sequence = new Sequence(name);
    for (const auto& actions : tracks)
    {
        auto* track = new SequenceTrack();
        for (SequenceAction* action : actions)
        {
            track->AppendAction(action);
        }
        // Inserting at the current count appends, so tracks keep the order of the lists. With no
        // lists the sequence has no tracks.
        sequence->InsertTrack(track, sequence->GetTrackCount());
    }
    return sequence;
}
} // namespace seqtest
