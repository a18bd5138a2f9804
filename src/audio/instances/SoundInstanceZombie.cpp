/*
 * Waits out a sound's time beyond hearing, checking the listener's distance at each update, then
 * builds a playing instance through the list's factory and hands the play over to it. Update
 * returns true to keep waiting and false to end.
 */
#include "audio/instances/SoundInstanceZombie.h"

#include "audio/instances/SoundInstanceFactory.h"
#include "audio/instances/SoundInstanceList.h"

SoundInstanceZombie::SoundInstanceZombie(SoundInstanceList& list, const SoundInstanceBase& far, u32 kind)
    : SoundInstanceBase(list, far.GetSource(), far.GetFileName().c_str(), far.GetId(), far.GetParams(),
                        far.GetSecondName().GetText()),
      m_reviveKind(kind)
{
    TakeLifeFrom(far);
}

bool SoundInstanceZombie::Update()
{
    RefreshSourceMatrix();
    if (IsDistanceCulled())
    {
        // Both sides are squared, so no root is needed: with a range of 100 the wait lasts until
        // the distance falls to about 110.
        const float range = GetCullRange();
        if (GetListenerDistanceSquared() > kReviveRangeSquared * range * range)
            return true;
    }
    if (IsStopping())
        return true;
    SoundSource* source = GetSource();
    if (source == nullptr)
        return false;
    // Back in range: the sound plays again from the start of its data.
    SoundInstanceFactory& factory = List().Factory();
    const char* fileName = GetFileName().c_str();
    const char* secondName = GetSecondName().GetText();
    SoundInstanceBase* revived =
        m_reviveKind == kReviveStreamed
            ? factory.CreateStreamed(List(), source, fileName, GetId(), GetParams(), secondName)
            : factory.CreateStatic(List(), source, fileName, GetId(), GetParams(), secondName);
    // When the factory gives null there is no second try, as the zombie ends either way.
    if (revived != nullptr)
        HandOverTo(*revived);
    return false;
}
