/*
 * Starts a sound when the start envelope rises above zero, follows it with volume and position,
 * and fades it out when the envelope falls back. The sound id carries that state between updates:
 * kNoSound means the next positive sample may start a sound, while another value means this rise
 * has been served. Init has to run before Update, because playing and moving go through the source
 * it creates. A replacing context can take over the running sound together with its source.
 */
#include "effects/sfx/elements/SFXSoundElement.h"

#include "effects/sfx/elements/SFXSoundPlayer.h"
#include "reflection/records/EnvelopeRecords.h"

#include <new>
#include <utility>

static const RTTIRegistration<SFXSoundElementDefinition> s_soundElementRegistration;

namespace
{
float SampleX(const TEnvelope<Vector>& envelope, const EnvelopeState& state)
{
    Vector value;
    envelope.Sample(state, value);
    return value.x;
}
} // namespace

void SFXSoundElementDefinition::RegisterRTTI(RTTIClassBuilder<SFXSoundElementDefinition>& builder)
{
    using T = SFXSoundElementDefinition;
    builder.Add("Sound entry name", &T::m_soundEntryName);
    builder.Add("Sound channel", &T::m_soundChannel);
    builder.AddCustom(new RTTIEnvelopeProperty<Vector>("Sound start envelope", 0, nullptr),
                      &T::m_startEnvelope);
    builder.AddCustom(new RTTIEnvelopeProperty<Vector>("Volume", 0, nullptr), &T::m_volume);
}

SFXSoundElementDefinition::SFXSoundElementDefinition()
{
    // The start envelope's keys are taken as they are.
    SetUpEnvelope(m_startEnvelope, Vector(1.0f, 0.0f, 0.0f, 0.0f), kEnvelopeConstantNone);
    SetUpEnvelope(m_volume, Vector(1.0f, 0.0f, 0.0f, 0.0f), kEnvelopeConstantMultiply);
}

void SFXSoundElementDefinition::PreloadResources()
{
    if (!m_soundEntryName.IsEmpty())
        GetSFXSoundPlayer().LoadEntrySounds(m_soundEntryName.GetText());
}

SFXElementContext* SFXSoundElementDefinition::CreateContext() const
{
    // Gives null instead of throwing when memory runs out.
    return new (std::nothrow) SFXSoundElementContext(GetSFXSoundPlayer());
}

void SFXSoundElementDefinition::Validate(bool blocking)
{
    SFXElementDefinition::Validate(blocking);
    // Update reads the states back by these same slots; exchanging them here alone would sample
    // each envelope at the other's state.
    AddAnimatedEnvelope(m_startEnvelope, kSFXSlotKindFirst);
    AddAnimatedEnvelope(m_volume, kSFXSlotKindSecond);
}

SFXSoundElementContext::SFXSoundElementContext(SFXSoundPlayer& player)
    : m_player(player), m_soundId(SFXSoundPlayer::kNoSound)
{
}

SFXSoundElementContext::~SFXSoundElementContext()
{
    // The stop comes first because it addresses the sound through the source destroyed next.
    StopSound(0.0f);
    if (m_source != nullptr)
        m_player.DestroySource(m_source);
}

void SFXSoundElementContext::Init(const SFXElementDefinition& definition, const Matrix& placement,
                                  u32 renderFlags, u8 minimumQuality, u8 preview)
{
    SFXElementContext::Init(definition, placement, renderFlags, minimumQuality, preview);
    m_sourceMatrix.Mul(placement, ElementMatrix);
    if (m_source == nullptr)
        m_source = m_player.CreateSource(m_sourceMatrix);
}

void SFXSoundElementContext::StopSound(float fadeSeconds)
{
    if (m_soundId == SFXSoundPlayer::kNoSound)
        return;
    // The id is forgotten at once, even while a fade runs, so a second stop does nothing and a new
    // rise can start another sound.
    m_player.SetVolume(m_soundId, m_source, 0.0f, fadeSeconds);
    m_player.ExitLoop(m_soundId, m_source);
    m_soundId = SFXSoundPlayer::kNoSound;
}

void SFXSoundElementContext::MoveSource(const Matrix& world)
{
    // The stored matrix stands for where the source is, so an unchanged placement costs no player
    // call.
    if (world == m_sourceMatrix)
        return;
    m_sourceMatrix = world;
    m_player.MoveSource(m_source, world);
}

void SFXSoundElementContext::Update(Time clock, float dt, const SFXElementDefinition& definition,
                                    const Matrix& placement)
{
    SFXElementContext::Update(clock, dt, definition, placement);
    const auto& sound = static_cast<const SFXSoundElementDefinition&>(definition);
    const float start = SampleX(sound.GetStartEnvelope(), GetState(kSFXSlotKindFirst));
    Matrix world;
    world.Mul(placement, ElementMatrix);

    // Start samples 0, 1, 1, 0 give: idle, play, follow volume and position, fade out. An empty
    // entry name counts as a fallen envelope.
    if (start > 0.0f && !sound.GetSoundEntryName().IsEmpty())
    {
        if (m_soundId == SFXSoundPlayer::kNoSound)
        {
            if (m_skipNextSound != 0)
            {
                // Counts as playing, without a sound, until the envelope
                // falls: the volume and the stop address id 0, which names
                // no sound.
                m_skipNextSound = 0;
                m_soundId = 0;
                return;
            }
            const float volume = SampleX(sound.GetVolume(), GetState(kSFXSlotKindSecond));
            // Moved before playing, so the sound doesn't begin at last update's place. If
            // PlayEntry returns kNoSound, the next update with a positive start tries again.
            MoveSource(world);
            m_soundId = m_player.PlayEntry(sound.GetSoundEntryName().GetText(), m_source,
                                           sound.GetSoundChannel(), volume, m_baseVolume);
            m_lastVolume = volume;
            return;
        }
    }
    else if (m_soundId != SFXSoundPlayer::kNoSound)
    {
        StopSound(kStopFadeSeconds);
    }

    // Also taken right after the stop above, so no volume write here overrides the fade just
    // requested.
    if (m_soundId == SFXSoundPlayer::kNoSound)
        return;
    const float volume = SampleX(sound.GetVolume(), GetState(kSFXSlotKindSecond));
    // The last volume is kept without the base volume, so the comparison is between plain envelope
    // values.
    if (volume != m_lastVolume)
    {
        m_player.SetVolume(m_soundId, m_source, volume * m_baseVolume, 0.0f);
        m_lastVolume = volume;
    }
    MoveSource(world);
}

void SFXSoundElementContext::CopyStateFrom(SFXElementContext& old)
{
    auto* previous = dynamic_cast<SFXSoundElementContext*>(&old);
    if (previous == nullptr)
        return;
    // Must precede the swap: this context's own sound is tied to the source about to be given
    // away.
    StopSound(0.0f);
    // The sound is addressed through the source it plays at, and a source's
    // last use ends its sounds: the source goes along with the sound.
    std::swap(m_source, previous->m_source);
    // Travels with the source, since MoveSource would otherwise compare against the wrong position
    // and could skip a needed move.
    std::swap(m_sourceMatrix, previous->m_sourceMatrix);
    m_soundId = previous->m_soundId;
    m_lastVolume = previous->m_lastVolume;
    m_baseVolume = previous->m_baseVolume;
    // The old context's destructor then finds no sound to stop and destroys just the source it
    // received in exchange, if there is one.
    previous->m_soundId = SFXSoundPlayer::kNoSound;
}
