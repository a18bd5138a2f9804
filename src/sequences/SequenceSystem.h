#pragma once
#include "core/containers/Dynarray.h"
#include "core/containers/SharedCString.h"
#include "reflection/RTTIRegistration.h"
#include "sequences/Sequence.h"

// The scene's cinematic sequences, loaded from the scene's
// "BinarySequences" file. The sequence framework runs them; this part loads,
// clears and keeps the file's name. Main thread only.
class SequenceSystem : public RTTIReflected<SequenceSystem, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "SequenceSystem";
    static void RegisterRTTI(RTTIClassBuilder<SequenceSystem>& builder);

    // The folder sequence files are read from when no other is given.
    static constexpr const char* kDefaultDirectory = "Scenes";
    static constexpr const char* kFileExtension = "BinarySequences";
    static constexpr float kDefaultParameter = 2.0f;

    SequenceSystem() = default;
    ~SequenceSystem() override;
    SequenceSystem(const SequenceSystem&) = delete;
    SequenceSystem& operator=(const SequenceSystem&) = delete;

    // The program's sequence system.
    static SequenceSystem& GetInstance();

    // Deletes every sequence, forgets the file's name and directory and
    // restores the defaults. The load mode stays.
    virtual void Clear();

    // Clears, stores `mode`, then reads the sequences from "name.BinarySequences"
    // in `directory` (kDefaultDirectory when null). On success keeps copies of
    // the name and of the directory used. A missing or unreadable file leaves
    // the system cleared, the name and directory empty, and returns false.
    bool LoadBinarySequences(const char* name, const char* directory, u32 mode);
    // After a scene load: the scene's sequences in the default directory with
    // mode 1; a standalone build reads no file and only sets the mode to 1.
    bool LoadSceneSequences(const char* sceneName, bool standaloneBuild);

    i32 GetSequenceCount() const { return m_sequences.Size(); }
    Sequence* GetSequence(i32 index) const { return m_sequences[index]; }
    // Takes ownership; false (and deletes it) when memory runs out.
    bool AddSequence(Sequence* sequence);

    const char* GetFileName() const { return m_fileName.c_str(); }
    const char* GetFileDirectory() const { return m_fileDirectory.c_str(); }
    u32 GetMode() const { return m_mode; }
    void SetMode(u32 mode) { m_mode = mode; }
    float GetParameter() const { return m_parameter; }
    void SetParameter(float value) { m_parameter = value; }
    bool IsPaused() const { return m_paused; }
    void SetPaused(bool paused) { m_paused = paused; }
    bool IsSkipping() const { return m_skipping; }
    void SetSkipping(bool skipping) { m_skipping = skipping; }

private:
    Dynarray<Sequence*, DynarrayOfPointersElementManager<Sequence*>> m_sequences;
    SharedCString m_fileName;
    SharedCString m_fileDirectory;
    u32 m_mode = 0;
    bool m_paused = false;
    bool m_skipping = false;
    float m_parameter = kDefaultParameter;
};
