/*
 * Holds the loaded sequences sorted by name without regard to case, and a separate list of those
 * that are running. Sequences arrive either from a file, after which the list is cleaned and
 * sorted, or one by one through AddSequence, which inserts them in place. Starting looks a
 * sequence up by binary search, so it depends on that order. The clocks and the listener are
 * optional, and each use checks for their absence.
 */
#include "sequences/SequenceSystem.h"

#include "core/log/GameConsole.h"
#include "sequences/SequenceInputs.h"
#include "sequences/SequenceListener.h"

#include <algorithm>

static const RTTIRegistration<SequenceSystem> s_sequenceSystemRegistration;

void SequenceSystem::RegisterRTTI(RTTIClassBuilder<SequenceSystem>& builder)
{
    builder.Add("Sequences", &SequenceSystem::m_sequences);
}

SequenceSystem::~SequenceSystem()
{
    // The listener may already be gone at program end.
    m_listener = nullptr;
    Clear();
}

SequenceSystem& SequenceSystem::GetInstance()
{
    static SequenceSystem s_instance;
    return s_instance;
}

// Empties the system first, so that loaded data replaces the present sequences and nothing keeps
// running from before.
void SequenceSystem::OnPreDeserialize(u32 mode)
{
    (void)mode;
    Clear();
}

void SequenceSystem::OnPostDeserialize(u32 mode)
{
    (void)mode;
    // Null entries must go before sorting, because the comparison reads the name of every element.
    m_sequences.RemoveAll(nullptr);
    SortSequences();
}

void SequenceSystem::Clear()
{
    // Running sequences are also in m_sequences, so they are stopped before that list is freed.
    // The stop must be immediate, as a deferred one would only set a flag.
    StopAllSequences(true, false, false);
    m_fileName = SharedCString();
    m_fileDirectory = SharedCString();
    m_sequences.Free();
    m_globalSemaphores.Free();
    m_semaphoreRecords.Free();
    // A stop requested earlier must not hit the sequences loaded next.
    m_stopRequested = false;
    m_skipPromptShown = false;
    m_skipPromptTimer = kSkipHoldSeconds;
}

// Both file names are stored only after a successful load, so they stay empty after a failure. The
// enabled flag keeps the requested value either way, since Clear does not touch it.
bool SequenceSystem::LoadSequences(const char* sceneName, const char* folder, bool enabled)
{
    Clear();
    m_enabled = enabled;
    const char* usedFolder = folder != nullptr ? folder : kDefaultDirectory;
    if (!SolidDeserializeFromFile(sceneName, kFileExtension, usedFolder, 0))
    {
        // A half-read file must not leave stray sequences behind.
        Clear();
        return false;
    }
    m_fileName.Set(sceneName);
    m_fileDirectory.Set(usedFolder);
    return true;
}

bool SequenceSystem::LoadBinarySequences(const char* name, const char* directory, u32 mode)
{
    // Only whether the mode is zero matters: it becomes the enabled flag and is not passed to the
    // loader.
    return LoadSequences(name, directory, mode != 0);
}

bool SequenceSystem::LoadSceneSequences(const char* sceneName, bool standaloneBuild)
{
    // Nothing is loaded or cleared here, so sequences already present remain.
    if (standaloneBuild)
    {
        m_enabled = true;
        return true;
    }
    return LoadSequences(sceneName, nullptr, true);
}

Sequence* SequenceSystem::GetSequence(i32 index) const
{
    if (index < 0 || index >= m_sequences.Size())
    {
        GameConsole::PrintWarningMessage(kChannelScriptConsole, "SequenceSystem: no sequence %d", index);
        return nullptr;
    }
    return m_sequences[index];
}

// Binary search that ignores case. Among a, b, c, d, e a search for d tries c, continues in the
// upper half and finds d at index 3. If several names differ only in case, any one of them may be
// returned.
i32 SequenceSystem::FindSequence(const NameString& name) const
{
    i32 low = 0;
    i32 high = m_sequences.Size() - 1;
    while (low <= high)
    {
        const i32 middle = low + (high - low) / 2;
        const int order = m_sequences[middle]->GetName().CompareNoCase(name);
        if (order == 0)
        {
            return middle;
        }
        if (order < 0)
        {
            low = middle + 1;
        }
        else
        {
            high = middle - 1;
        }
    }
    return -1;
}

// Goes through the whole list with the equality of NameString instead of the order used for
// sorting. AddSequence uses it to detect duplicates.
i32 SequenceSystem::GetSequenceIndex(const NameString& name) const
{
    for (i32 i = 0; i < m_sequences.Size(); ++i)
    {
        if (m_sequences[i]->GetName() == name)
        {
            return i;
        }
    }
    return -1;
}

void SequenceSystem::SortSequences()
{
    auto before = [](const Sequence* a, const Sequence* b)
    { return a->GetName().CompareNoCase(b->GetName()) < 0; };
    // std::sort may reorder names that compare equal, so leaving a sorted list alone also keeps
    // those where they are.
    if (!std::is_sorted(m_sequences.begin(), m_sequences.end(), before))
    {
        std::sort(m_sequences.begin(), m_sequences.end(), before);
    }
}

// Takes ownership in every case: a duplicate or a failed insertion deletes the sequence, so the
// caller must not use its pointer after false.
bool SequenceSystem::AddSequence(Sequence* sequence)
{
    if (sequence == nullptr)
    {
        return false;
    }
    if (GetSequenceIndex(sequence->GetName()) >= 0)
    {
        delete sequence;
        return false;
    }
    auto before = [](const Sequence* a, const Sequence* b)
    { return a->GetName().CompareNoCase(b->GetName()) < 0; };
    // Finds the place that keeps the list sorted, after any name equal but for case. Inserting
    // Beta between Alpha and Gamma gives place 1.
    const i32 place = static_cast<i32>(
        std::upper_bound(m_sequences.begin(), m_sequences.end(), sequence, before) - m_sequences.begin());
    if (m_sequences.InsertAt(sequence, place) < 0)
    {
        delete sequence;
        return false;
    }
    return true;
}

Sequence* SequenceSystem::StartSequence(const char* name, bool useGameplayClock, bool reportMissing)
{
    return StartSequence(NameString(name), useGameplayClock, reportMissing);
}

// Returns null and changes nothing if the name is empty or unknown, or if the sequence is disabled
// or already running. A missing name is logged only when asked for.
Sequence* SequenceSystem::StartSequence(const NameString& name, bool useGameplayClock, bool reportMissing)
{
    if (name.IsEmpty())
    {
        return nullptr;
    }
    const i32 index = FindSequence(name);
    if (index < 0)
    {
        if (reportMissing)
        {
            GameConsole::PrintErrorMessage(kChannelScriptConsole, "Sequence %s cannot be found!",
                                           name.c_str());
        }
        return nullptr;
    }
    Sequence* sequence = m_sequences[index];
    if (sequence->IsDisabledInEditor())
    {
        GameConsole::PrintMessage(3, kChannelScriptConsole, "Skipping sequence %s (disabled in editor).",
                                  name.c_str());
        return nullptr;
    }
    if (sequence->IsRunning())
    {
        GameConsole::PrintErrorMessage(kChannelScriptConsole, "Sequence %s already started!", name.c_str());
        return nullptr;
    }
    // Listed before it is started, so a failed addition leaves the sequence unstarted and the
    // listener uninformed.
    if (m_running.Add(sequence) < 0)
    {
        return nullptr;
    }
    sequence->Start(useGameplayClock, GetClockTime(useGameplayClock));
    if (m_listener != nullptr)
    {
        m_listener->OnSequenceStarted(sequence);
    }
    GameConsole::PrintMessage(1, kChannelScriptConsole, "Sequence %s started.", name.c_str());
    // Each successful start restores the full hold time and marks the prompt as not shown, even
    // while other sequences are running.
    m_skipPromptTimer = kSkipHoldSeconds;
    m_skipPromptShown = false;
    return sequence;
}

// A deferred call only records the request and whether to clear semaphores. With keepActions the
// running list is emptied without calling Stop on its sequences.
void SequenceSystem::StopAllSequences(bool clearSemaphores, bool deferred, bool keepActions)
{
    if (deferred)
    {
        m_stopRequested = true;
        m_stopClearsSemaphores = clearSemaphores;
        return;
    }
    if (!keepActions)
    {
        for (i32 i = 0; i < m_running.Size(); ++i)
        {
            if (m_running[i] != nullptr)
            {
                m_running[i]->Stop(*this);
            }
        }
    }
    m_running.Free();
    if (clearSemaphores)
    {
        m_globalSemaphores.Free();
        m_semaphoreRecords.Free();
    }
}

void SequenceSystem::BeginSequenceAction(SequenceAction* action, Sequence* sequence, bool skipping)
{
    GameConsole::PrintWarningMessage(kChannelEngine, "SequenceSystem:: BeginSequenceAction %s",
                                     action->GetClassName());
    if (!action->IsDisabled())
    {
        // Set before OnBegin, while FinishSequenceAction resets it after OnFinish, so both
        // callbacks see an active action. Disabled actions are logged but get neither callback.
        action->SetActive(true);
        action->OnBegin(sequence, skipping);
    }
}

void SequenceSystem::FinishSequenceAction(SequenceAction* action, Sequence* sequence, bool skipping)
{
    GameConsole::PrintWarningMessage(kChannelEngine, "SequenceSystem:: FinishSequenceAction %s",
                                     action->GetClassName());
    if (!action->IsDisabled())
    {
        action->OnFinish(sequence, skipping);
        action->SetActive(false);
    }
}

Time SequenceSystem::GetClockTime(bool gameplayClock) const
{
    return m_inputs != nullptr ? m_inputs->GetClockTime(gameplayClock) : Time();
}

void SequenceSystem::NotifySequenceStopped(Sequence* sequence)
{
    if (m_listener != nullptr)
    {
        m_listener->OnSequenceStopped(sequence);
    }
}
