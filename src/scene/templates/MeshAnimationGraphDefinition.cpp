/*
 * Turns the text of "Definition" into the state list of an animation graph. Each line gives a
 * source state, a target state and an animation, separated by whitespace; states are created when
 * first named, and the target indices are resolved once the whole text is read.
 */
#include "core/log/GameConsole.h"
#include "scene/templates/MeshAnimationGraphTemplate.h"

#include <cstring>

namespace
{
// Longer tokens are cut to this many characters.
constexpr size_t kMaxTokenLength = 255;

// A newline is not listed because the caller cuts the text into lines first.
bool IsTokenSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// Copies the next whitespace-separated token of [cursor, end) into `token`,
// terminated; false when only whitespace is left. A carriage return ending a
// line is whitespace.
bool NextToken(const char*& cursor, const char* end, char (&token)[kMaxTokenLength + 1])
{
    while (cursor < end && IsTokenSpace(*cursor))
        ++cursor;
    if (cursor == end)
        return false;
    const char* start = cursor;
    while (cursor < end && !IsTokenSpace(*cursor))
        ++cursor;
    const size_t length = static_cast<size_t>(cursor - start);
    // A token of 300 characters keeps its first 255. The cursor is already past all 300, so the
    // rest does not become the next token.
    const size_t kept = length < kMaxTokenLength ? length : kMaxTokenLength;
    std::memcpy(token, start, kept);
    token[kept] = 0;
    return true;
}
} // namespace

i32 MeshAnimationGraphTemplate::FindOrAddState(const NameString& name)
{
    const i32 found = FindStateIndex(name);
    if (found >= 0)
        return found;
    // Returns the new state's index, or a negative value when the list cannot grow.
    MeshAnimationGraphState state;
    state.m_name = name;
    return m_states.Add(state);
}

void MeshAnimationGraphTemplate::RebuildStatesFromDefinition()
{
    m_states.Free();
    const char* text = m_definition;
    while (text != nullptr && *text != 0)
    {
        const char* lineEnd = std::strchr(text, '\n');
        if (lineEnd == nullptr)
            lineEnd = text + std::strlen(text);
        char tokens[3][kMaxTokenLength + 1];
        const char* cursor = text;
        // Stops reading at the first missing token. A line with fewer than three tokens is
        // skipped, and anything after the third is ignored. "Idle Walk Start" gives Idle a
        // transition to Walk that plays Start.
        bool complete = true;
        for (auto& token : tokens)
            complete = complete && NextToken(cursor, lineEnd, token);
        if (complete)
        {
            const NameString from(tokens[0]);
            const NameString to(tokens[1]);
            MeshAnimationGraphStateTransition transition;
            transition.m_toState = to;
            transition.m_animation = NameString(tokens[2]);
            const i32 fromIndex = FindOrAddState(from);
            // The transition is added before the target state, because adding a state may move the
            // list's storage.
            if (fromIndex < 0 || m_states[fromIndex].m_transitions.Add(transition) < 0 ||
                FindOrAddState(to) < 0)
            {
                GameConsole::PrintErrorMessage(kChannelEngine, "Out of memory building animation graph %s",
                                               GetName() != nullptr ? GetName() : "");
                break;
            }
        }
        // Steps over the newline, or stays on the terminator to end the loop.
        text = *lineEnd == 0 ? lineEnd : lineEnd + 1;
    }
    // Also runs after an early break, so the states built so far get their indices.
    ResolveTransitions();
}
