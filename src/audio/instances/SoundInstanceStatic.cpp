/*
 * Plays sounds from resources loaded whole into memory. The constructor requests the resources,
 * Update waits until they are loaded and of one kind, and StartStatic then sets up the voice. Wave
 * data is handed to the voice directly by SubmitStaticBuffer, while Ogg data passes through
 * m_dataSource and the decoder, which Rewind restarts for every pass. Both routes let
 * ChooseResource pick what a pass plays, and both read the resources' own bytes, so the references
 * are held until the destructor.
 */
#include "audio/instances/SoundInstanceStatic.h"

#include "audio/engine/SoundMixState.h"
#include "audio/instances/SoundInstanceList.h"
#include "audio/resources/ResourceSound.h"
#include "audio/streams/OGGStream.h"
#include "core/log/GameConsole.h"
#include "core/log/repeated/RepeatedLineLog.h"
#include "core/random/Rand.h"
#include "platform/audio/AudioVoiceLayer.h"
#include "resources/ResourceManager.h"

#include <cstring>
#include <set>
#include <string>

namespace
{
// Whether the refusal of `name` as xWMA has been logged; sound thread only.
bool FirstXwmaRefusalOf(const char* name)
{
    static std::set<std::string> logged;
    // The insertion succeeds only for a name not yet in the set, so the first call for a name
    // answers true and later ones false.
    return logged.insert(name).second;
}
} // namespace

SoundInstanceStatic::SoundInstanceStatic(SoundInstanceList& list, SoundSource* source, const char* fileName,
                                         u32 id, const SoundParamWrapper& params, const char* secondName)
    : SoundInstanceDecodableBase(list, source, fileName, id, params, secondName)
{
    ResourceManager& manager = ResourceManager::Get();
    const char* at = fileName != nullptr ? fileName : "";
    for (;;)
    {
        const char* end = std::strchr(at, ';');
        const size_t length = end != nullptr ? static_cast<size_t>(end - at) : std::strlen(at);
        char piece[kMaxPieceLength + 1];
        // A piece that is too long is cut to fit the buffer, but the walk goes on from the real
        // separator, so the pieces after it are still found.
        const size_t kept = length < kMaxPieceLength ? length : kMaxPieceLength;
        std::memcpy(piece, at, kept);
        piece[kept] = '\0';
        // The manager opens the name through the data-facing entry points,
        // which refuse names that would leave the "sounds" mount.
        if (Resource* resource = manager.GetResource(kResourceSound, piece, 0, true, 0))
        {
            if (auto* sound = dynamic_cast<ResourceSound*>(resource))
            {
                // The reference from GetResource now belongs to m_resources and is released in the
                // destructor; a resource of another type is released right here.
                m_resources.Add(sound);
                manager.LoadResourceNow(sound);
            }
            else
                resource->Release();
        }
        if (end == nullptr)
            break;
        at = end + 1;
    }
    // With nothing found the state stays kStateNoData and Update reports the sound as finished. In
    // the other states m_resources therefore has a first element to use.
    if (m_resources.Size() > 0)
        m_state = kStateLoading;
}

SoundInstanceStatic::~SoundInstanceStatic()
{
    // The voice and the decoder read the resources' bytes: they go before
    // the references do.
    DestroyVoiceNow();
    DestroyDecoder();
    for (i32 i = 0; i < m_resources.Size(); ++i)
        m_resources[i]->Release();
    m_resources.Clear();
    m_dataSource.Clear();
}

const char* SoundInstanceStatic::GetName() const
{
    return m_resources.Size() > 0 ? m_resources[0]->GetName() : "Unknown";
}

bool SoundInstanceStatic::Update()
{
    // A counted sound ends for good when out of range. An endless one (count 0) may become a
    // zombie instead, and this instance is then finished.
    if (GetParams().LoopCount != 0)
    {
        if (IsBeyondEndRange())
            return false;
    }
    else if (MakeZombieIfFar(0))
        return false;

    if (m_state == kStateNoData)
        return false;
    if (m_state == kStatePlaying)
        return UpdatePlaying();

    // All resources must be loaded, not just the first: their kinds are compared next, and a pass
    // may choose any of them.
    for (i32 i = 0; i < m_resources.Size(); ++i)
        if (m_resources[i]->GetLoadState() != kResourceLoaded)
            return true;
    const ResourceSound* first = m_resources[0];
    // The kind of the first resource decides how StartStatic plays them all, so the kinds cannot
    // be mixed.
    for (i32 i = 1; i < m_resources.Size(); ++i)
    {
        if (m_resources[i]->GetDataKind() != first->GetDataKind())
        {
            List().Lines().PrintErrorMessage(kChannelSound,
                                             "Cannot loop files of different format (%s vs %s)",
                                             first->GetName(), m_resources[i]->GetName());
            return false;
        }
    }
    // Just-load requests leave the data loaded in the resource manager.
    if ((GetParams().Flags & SoundParamWrapper::kFlagJustLoad) != 0)
        return false;
    // A start time of zero ticks means at once; otherwise the loaded sound waits for the clock to
    // reach it.
    if (GetStartTime().Ticks() != 0 && List().Now() < GetStartTime())
        return true;
    if (!StartStatic())
    {
        List().Lines().PrintErrorMessage(kChannelSound, "Unable to start playback of %s", first->GetName());
        return false;
    }
    UpdatePosition();
    m_state = kStatePlaying;
    return true;
}

bool SoundInstanceStatic::StartStatic()
{
    platform::AudioVoiceLayer* output = List().Mix().Output;
    if (output == nullptr)
        return false;
    const ResourceSound* first = m_resources[0];
    SetDataKind(first->GetDataKind());
    switch (GetDataKind())
    {
    case kKindPcm:
    case kKindAdpcm:
        if (!CreateVoice(first->GetFormat()))
            return false;
        UpdatePosition();
        // Data is queued before the voice starts. If that fails, the stopped voice stays set and
        // the destructor destroys it.
        if (!SubmitStaticBuffer(true))
            return false;
        StartVoiceUnlessPaused();
        return true;
    case kKindXwma:
        // The platform has no decoder for xWMA: such a sound never plays.
        if (FirstXwmaRefusalOf(first->GetName()))
            List().Lines().PrintErrorMessage(kChannelSound, "xWMA playback is not supported: %s",
                                             first->GetName());
        return false;
    case kKindOgg:
        SetDecoder(new OGGStream(&m_dataSource));
        // Rewind must come first: it opens the decoder, whose format StartVoice needs to create
        // the voice.
        return Rewind(true) && StartVoice();
    default:
        return false;
    }
}

ResourceSound* SoundInstanceStatic::ChooseResource(bool first) const
{
    // Callers make sure there is at least one resource, since a count of 0 would make the
    // remainder below a division by zero.
    const i32 count = m_resources.Size();
    // Example: with 4 resources and Rand() giving 5, a later pass takes 1 + 5 % 3 = 3; index 0 is
    // not drawn again. A single resource is always index 0, which also keeps count - 1 from being
    // a zero divisor.
    if ((GetParams().Flags & SoundParamWrapper::kFlagFirstSoundFirst) != 0)
        return m_resources[first || count == 1 ? 0 : 1 + Rand() % (count - 1)];
    return m_resources[Rand() % count];
}

bool SoundInstanceStatic::Rewind(bool first)
{
    if (GetDecoder() == nullptr || m_resources.Size() == 0)
        return false;
    const ResourceSound* sound = ChooseResource(first);
    // Whatever the last pass left unread belongs to it, not to this one.
    m_dataSource.Clear();
    m_dataSource.AddPiece(sound->GetSampleData(), sound->GetSampleDataSize());
    return GetDecoder()->Open();
}

bool SoundInstanceStatic::SubmitStaticBuffer(bool first)
{
    if (m_resources.Size() == 0 || IsEndOfData())
        return false;
    SoundParamWrapper& params = Params();
    // Taken before the count is lowered. A count of 2 submits one buffer unmarked and leaves 1;
    // the next call submits the second one marked as last. A count of 0 never gets here as the
    // last pass.
    const bool lastPass = params.LoopCount == 1;
    if (params.LoopCount > 1)
        --params.LoopCount;
    const ResourceSound* sound = ChooseResource(first);
    // Later calls now return false at the top, so UpdatePlaying lets the queue run dry and ends
    // the sound.
    if (lastPass)
        SetEndOfData();
    if (GetDataKind() != kKindPcm && GetDataKind() != kKindAdpcm)
        return false;
    return List().Mix().Output->SubmitBuffer(GetVoice(),
                                             {sound->GetSampleData(), sound->GetSampleDataSize(), lastPass});
}
