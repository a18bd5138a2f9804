#include "audio/instances/SoundInstanceZombie.h"

SoundInstanceZombie::SoundInstanceZombie(SoundInstanceList& list, const SoundInstanceBase& far, u32 kind)
    : SoundInstanceBase(list, far.GetSource(), far.GetFileName().c_str(), far.GetId(), far.GetParams(),
                        far.GetSecondName().GetText()),
      m_reviveKind(kind)
{
    TakeLifeFrom(far);
}

bool SoundInstanceZombie::Update()
{
    return GetSource() != nullptr;
}
