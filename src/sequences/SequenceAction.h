#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "reflection/RTTIRegistration.h"

class FileReader;
class FileWriter;
class Sequence;

// The base of every sequence action: one step on a track's time line with a
// start time and a duration. The sequence system decides when each virtual
// operation runs (begin once, update on every update while active, then
// finish or stop, never both); the game's action classes do the visible work
// in them. Main thread only.
class SequenceAction : public RTTIReflected<SequenceAction, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "SequenceAction";
    static void RegisterRTTI(RTTIClassBuilder<SequenceAction>& builder);

    // Bit of "Editor flags": the action is passed over without any call.
    static constexpr u32 kEditorFlagDisabled = 0x2;

    // What OnUpdate answers.
    enum UpdateStatus : i32
    {
        kStatusByDuration = 0, // the duration decides
        kStatusKeepRunning = 1,
        kStatusDone = 2,
    };

    // Duration 0: what the class factory builds.
    SequenceAction();
    // Duration 0 for an instant action, else one second.
    explicit SequenceAction(bool instant);
    ~SequenceAction() override = default;
    SequenceAction(const SequenceAction&) = delete;
    SequenceAction& operator=(const SequenceAction&) = delete;

    // The class name the logs, the editor and the spawner know the action by.
    virtual const char* GetClassName() const { return kRTTIClassName; }
    // Adds the names of the resources the action will need.
    virtual void ReportResources(DynarraySafe<NameString>& names) { (void)names; }
    // Run state: the active mark, one byte.
    virtual void SaveState(FileWriter& writer);
    virtual void LoadState(FileReader& reader);
    // "\t\t\t\t\t\t<index>.) Action: <class>, skippable: true|false".
    virtual void LogState(u8 severity, u8 channel, i32 index) const;
    virtual bool ReservedQuery() const { return true; }
    // A skippable sequence may be skipped only while every track's current
    // action says yes.
    virtual bool IsSkippable() const { return true; }
    // `skipping`: the sequence is being fast-forwarded; visible effects are
    // left out or shortened.
    virtual void OnBegin(Sequence* sequence, bool skipping)
    {
        (void)sequence;
        (void)skipping;
    }
    virtual void OnFinish(Sequence* sequence, bool skipping)
    {
        (void)sequence;
        (void)skipping;
    }
    // The sequence stopped while the action was active; OnFinish is not called.
    virtual void OnStop(Sequence* sequence) { (void)sequence; }
    // `localTime` counts from the start time, at most the duration;
    // `fraction` is it divided by the duration (1 for an action without
    // duration). While skipping the action must answer 0 or 2.
    virtual i32 OnUpdate(Sequence* sequence, float localTime, float fraction, bool skipping)
    {
        (void)sequence;
        (void)localTime;
        (void)fraction;
        (void)skipping;
        return kStatusByDuration;
    }

    // One update of an active action at sequence time `t`; answers whether it
    // still runs. A disabled action answers false without any call.
    bool Tick(float t, Sequence* sequence, bool skipping);

    bool IsDisabled() const { return (m_editorFlags & kEditorFlagDisabled) != 0; }
    bool IsActive() const { return m_active; }
    void SetActive(bool active) { m_active = active; }
    float GetDuration() const { return m_duration; }
    void SetDuration(float seconds) { m_duration = seconds; }
    float GetStartTime() const { return m_startTime; }
    void SetStartTime(float seconds) { m_startTime = seconds; }
    u32 GetEditorFlags() const { return m_editorFlags; }
    void SetEditorFlags(u32 flags) { m_editorFlags = flags; }

private:
    float m_duration = 0.0f;
    float m_startTime = 0.0f;
    float m_editorHelperTime = 0.0f;
    bool m_active = false;
    NameString m_designerComment;
    u32 m_editorFlags = 0;
};
