#include "sequences/SequenceSystem.h"

static const RTTIRegistration<SequenceSystem> s_sequenceSystemRegistration;

void SequenceSystem::RegisterRTTI(RTTIClassBuilder<SequenceSystem>& builder)
{
    builder.AddPolyPointerArray("Sequences", &SequenceSystem::m_sequences, nullptr, Sequence::kRTTIClassName);
}

SequenceSystem::~SequenceSystem() = default;

SequenceSystem& SequenceSystem::GetInstance()
{
    static SequenceSystem s_instance;
    return s_instance;
}

void SequenceSystem::Clear()
{
    m_sequences.Free();
    m_fileName = SharedCString();
    m_fileDirectory = SharedCString();
    m_paused = false;
    m_skipping = false;
    m_parameter = kDefaultParameter;
}

bool SequenceSystem::LoadBinarySequences(const char* name, const char* directory, u32 mode)
{
    Clear();
    m_mode = mode;
    const char* usedDirectory = directory != nullptr ? directory : kDefaultDirectory;
    if (!SolidDeserializeFromFile(name, kFileExtension, usedDirectory, 0))
    {
        // A half-read file must not leave stray sequences behind.
        Clear();
        return false;
    }
    m_fileName.Set(name);
    m_fileDirectory.Set(usedDirectory);
    return true;
}

bool SequenceSystem::LoadSceneSequences(const char* sceneName, bool standaloneBuild)
{
    if (standaloneBuild)
    {
        m_mode = 1;
        return true;
    }
    return LoadBinarySequences(sceneName, nullptr, 1);
}

bool SequenceSystem::AddSequence(Sequence* sequence)
{
    if (sequence == nullptr || m_sequences.Add(sequence) < 0)
    {
        delete sequence;
        return false;
    }
    return true;
}
