// Feeds arbitrary text to an animation graph template as its "Definition"
// and rebuilds the states, as an edit does. Whatever the text, state names
// are unique, non-empty and at most 255 characters, every transition's
// target is the state its "To state" names, every to-state is a state, and
// the number of transitions equals the number of lines with three tokens.
#include "scene/templates/MeshAnimationGraphTemplate.h"

#include <string>

namespace
{
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// Lines of `text` (cut at newlines, and at the first 0 as the template reads
// a terminated text) that hold at least three tokens.
i32 CountCompleteLines(const std::string& text)
{
    i32 lines = 0;
    i32 tokens = 0;
    bool inToken = false;
    for (const char c : text)
    {
        if (c == 0)
            break;
        if (c == '\n')
        {
            lines += tokens >= 3 ? 1 : 0;
            tokens = 0;
            inToken = false;
        }
        else if (IsSpace(c))
            inToken = false;
        else if (!inToken)
        {
            inToken = true;
            ++tokens;
        }
    }
    return lines + (tokens >= 3 ? 1 : 0);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    if (size > 0xFFFF)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    MeshAnimationGraphTemplate graph;
    if (!graph.SetPropertyFromString("Definition", text.c_str()))
        return 0;
    graph.OnPropertyChanged("Definition");

    const DynarraySafe<MeshAnimationGraphState>& states = graph.GetStates();
    i32 transitions = 0;
    for (i32 i = 0; i < states.Size(); ++i)
    {
        const NameString& name = states[i].m_name;
        if (name.IsEmpty() || name.GetLength() > 255 || graph.FindStateIndex(name) != i)
            __builtin_trap();
        for (const MeshAnimationGraphStateTransition& transition : states[i].m_transitions)
        {
            if (transition.m_targetIndex < 0 || transition.m_targetIndex >= states.Size() ||
                !(states[transition.m_targetIndex].m_name == transition.m_toState) ||
                transition.m_animation.IsEmpty())
                __builtin_trap();
            ++transitions;
        }
    }
    if (transitions != CountCompleteLines(text))
        __builtin_trap();
    return 0;
}
