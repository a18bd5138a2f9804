#pragma once
#include "core/containers/Dynarray.h"
#include "core/containers/SharedCString.h"
#include "core/names/NameString.h"
#include "reflection/RTTIRegistration.h"
#include "sequences/Sequence.h"

class EngineConfig;
class RTTIProperty;
class SequenceInputs;
class SequenceListener;

// Every cinematic sequence of the current scene: starts them by name, plays
// the running ones once per engine update on the game's clocks, lets the
// player skip a skippable one by holding the skip control for two seconds of
// game time, and answers the sequence editor's queries. Loaded from the
// scene's data block or from the scene's "BinarySequences" file; does
// nothing until enabled. One program-wide instance (scripts:
// gSequenceSystem). Main thread only.
class SequenceSystem : public RTTIReflected<SequenceSystem, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "SequenceSystem";
    static void RegisterRTTI(RTTIClassBuilder<SequenceSystem>& builder);

    // The folder sequence files are read from when no other is given.
    static constexpr const char* kDefaultDirectory = "Scenes";
    static constexpr const char* kFileExtension = "BinarySequences";
    // Seconds the skip control must be held.
    static constexpr float kSkipHoldSeconds = 2.0f;
    static constexpr u32 kEscapeKey = 1;
    static constexpr u32 kPadButtonB = 0x2000;
    static constexpr i32 kAnyPad = 256;

    SequenceSystem() = default;
    ~SequenceSystem() override;
    SequenceSystem(const SequenceSystem&) = delete;
    SequenceSystem& operator=(const SequenceSystem&) = delete;

    // The program's sequence system.
    static SequenceSystem& GetInstance();

    // The game's side; null: no notifications, no prompt on screen, clocks
    // at zero and nothing pressed. Not owned.
    void SetListener(SequenceListener* listener) { m_listener = listener; }
    SequenceListener* GetListener() const { return m_listener; }
    void SetInputs(const SequenceInputs* inputs) { m_inputs = inputs; }
    // Where the input mode is read (mode 0 prompts with the pad's button).
    void SetEngineConfig(const EngineConfig* config) { m_config = config; }

    // Reading a stored form clears first and sorts afterwards.
    void OnPreDeserialize(u32 mode) override;
    void OnPostDeserialize(u32 mode) override;

    // Stops every running sequence, deletes every sequence, forgets the file
    // and empties the semaphores; the skip prompt returns to hidden.
    void Clear();
    // Clears, sets `enabled`, then reads "sceneName.BinarySequences" from
    // `folder` (kDefaultDirectory when null). On success keeps copies of the
    // name and folder. A missing or unreadable file leaves the system
    // cleared and unnamed and answers false.
    bool LoadSequences(const char* sceneName, const char* folder, bool enabled);
    // The same with a load mode value: a mode other than 0 enables.
    bool LoadBinarySequences(const char* name, const char* directory, u32 mode);
    // After a scene load: the scene's file in the default folder, enabled; a
    // standalone build reads no file and only enables the system.
    bool LoadSceneSequences(const char* sceneName, bool standaloneBuild);

    void Enable(bool enabled) { m_enabled = enabled; }
    bool IsEnabled() const { return m_enabled; }

    // Starts the named sequence (any letter case) on the gameplay clock or
    // the game clock. Null, with a logged line, when it is missing (only
    // when `reportMissing`), disabled in the editor or already running; null
    // and silent for an empty name.
    Sequence* StartSequence(const NameString& name, bool useGameplayClock, bool reportMissing);
    Sequence* StartSequence(const char* name, bool useGameplayClock, bool reportMissing);
    // Stops every running sequence (unless `keepActions`, which only empties
    // the running list) and, with `clearSemaphores`, the semaphores. A
    // `deferred` stop waits for the next update, which then does nothing else.
    void StopAllSequences(bool clearSemaphores, bool deferred, bool keepActions);
    // Once per engine update: the skip prompt, then the running sequences.
    void Update();

    // Begin and finish one action (disabled actions are only logged).
    void BeginSequenceAction(SequenceAction* action, Sequence* sequence, bool skipping);
    void FinishSequenceAction(SequenceAction* action, Sequence* sequence, bool skipping);

    // Index by name without case (binary search over name order), or -1.
    i32 FindSequence(const NameString& name) const;
    // Index of the exact name, or -1.
    i32 GetSequenceIndex(const NameString& name) const;
    // Re-sorts by name when any pair is out of order.
    void SortSequences();
    // Takes ownership and files the sequence at its place in name order.
    // False (the sequence deleted) when one of exactly that name exists or
    // memory runs out.
    bool AddSequence(Sequence* sequence);

    // The running sequences, names, semaphores and actions, line by line.
    void Log(u8 severity, u8 channel) const;

    // Editor queries by index. Indices outside their lists answer 0, false,
    // null or an empty text and log a warning.
    i32 GetSequenceCount() const { return m_sequences.Size(); }
    Sequence* GetSequence(i32 index) const;
    const char* GetSequenceName(i32 s) const;
    i32 GetTracksCount(i32 s) const;
    i32 GetActionsCount(i32 s, i32 t) const;
    const char* GetActionName(i32 s, i32 t, i32 a) const;
    bool IsActionDisabled(i32 s, i32 t, i32 a) const;
    bool IsSequenceDisabled(i32 s) const;
    bool IsSequenceRepeatingAllowed(i32 s) const;
    // Properties of the action's record and its ancestors up to and
    // including "SequenceAction", the most derived first.
    i32 GetParamCount(i32 s, i32 t, i32 a) const;
    const char* GetParamName(i32 s, i32 t, i32 a, i32 p) const;
    u32 GetParamType(i32 s, i32 t, i32 a, i32 p) const;
    bool GetBoolParamValue(i32 s, i32 t, i32 a, i32 p) const;
    i32 GetIntParamValue(i32 s, i32 t, i32 a, i32 p) const;
    float GetFloatParamValue(i32 s, i32 t, i32 a, i32 p) const;
    const char* GetStringParamValue(i32 s, i32 t, i32 a, i32 p) const;

    i32 GetRunningCount() const { return m_running.Size(); }
    Sequence* GetRunning(i32 index) const { return m_running[index]; }
    bool IsSkipPromptShown() const { return m_skipPromptShown; }
    // Whether a running sequence can be skipped now: the skip control is then
    // this system's (held under the prompt), not the caller's to act on.
    bool IsSkippableSequenceRunning() const;
    float GetSkipPromptTimer() const { return m_skipPromptTimer; }
    const char* GetFileName() const { return m_fileName.c_str(); }
    const char* GetFileDirectory() const { return m_fileDirectory.c_str(); }

    // For sequences: the chosen clock's value, and the stop notification.
    Time GetClockTime(bool gameplayClock) const;
    void NotifySequenceStopped(Sequence* sequence);

private:
    void UpdateSkipPrompt();
    void ShowSkipPrompt();
    void UpdatePlaying();
    bool SkipPressed() const;
    bool SkipReleased() const;
    SequenceAction* FindAction(i32 s, i32 t, i32 a) const;
    // The property at index `p` in the walk from the action's record up to
    // "SequenceAction"; null (warned) outside.
    const RTTIProperty* FindParam(i32 s, i32 t, i32 a, i32 p) const;

    SharedCString m_fileName;
    SharedCString m_fileDirectory;
    DynarrayOfPointers<Sequence> m_sequences;
    Dynarray<Sequence*> m_running;
    DynarraySafe<NameString> m_globalSemaphores;
    struct SemaphoreRecord
    {
        NameString Name;
        u64 Value = 0;
    };
    DynarraySafe<SemaphoreRecord> m_semaphoreRecords;
    bool m_enabled = false;
    bool m_stopRequested = false;
    bool m_stopClearsSemaphores = false;
    float m_skipPromptTimer = kSkipHoldSeconds;
    bool m_skipPromptShown = false;

    SequenceListener* m_listener = nullptr;
    const SequenceInputs* m_inputs = nullptr;
    const EngineConfig* m_config = nullptr;
};
