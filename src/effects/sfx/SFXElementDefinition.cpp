/*
 * Holds the data shared by the element kinds and derives from it what playback reads. Loading or
 * editing fills the properties, then Validate rebuilds the animated envelope list and the view
 * mask, which element contexts and passes use afterwards. An edit of an owned element runs in a
 * fixed order: flush the render thread, change the value, validate, rebuild the owner's live
 * contexts. The drawing operations are empty here and left to the kinds.
 */
#include "effects/sfx/SFXElementDefinition.h"

#include "core/log/LogSettings.h"
#include "effects/sfx/SFXDefinition.h"
#include "reflection/SerializationMode.h"
#include "reflection/records/EnvelopeRecords.h"
#include "rendercore/RenderTaskStream.h"

static const RTTIRegistration<SFXElementDefinition> s_elementDefinitionRegistration;

namespace
{
// Editor data: shown, never written to the binary form.
constexpr u32 kPropertyEditorOnly = 0x4042;

const char* const kFaceCameraModeNames[] = {"None",         "Screen-full",  "Camera-full",  "Fix-X",
                                            "Fix-Y",        "Screen fix-X", "Screen fix-Y", "Camera offset",
                                            "World-ground", nullptr};
// The entries stand in the order of SFXTacticalExtendedVisibility: entry 0 is
// kSFXTacticalExtendedSameAsTactical, 1 is True, 2 is False. A new enum value needs its name at
// the same index, before the closing null.
const char* const kTacticalExtendedNames[] = {"Same as VR", "True", "False", nullptr};

// An exact test that includes w: (0, 0, 0, 1) is not zero, while -0.0f counts as zero.
bool IsZero(const Vector& v)
{
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f && v.w == 0.0f;
}
} // namespace

void SFXElementDefinition::RegisterRTTI(RTTIClassBuilder<SFXElementDefinition>& builder)
{
    using T = SFXElementDefinition;
    builder.AddCustom(new RTTIEnvelopeProperty<Vector>("Position", 0, nullptr), &T::m_position);
    builder.AddCustom(new RTTIEnvelopeProperty<Vector>("Rotation", 0, nullptr), &T::m_rotation);
    builder.AddCustom(new RTTIEnvelopeProperty<Vector>("Scale", 0, nullptr), &T::m_scale);
    // The trailing space belongs to the name: it keeps the envelope apart from "Pivot", the old
    // single value registered below.
    builder.AddCustom(new RTTIEnvelopeProperty<Vector>("Pivot ", 0, nullptr), &T::m_pivotEnvelope);
    builder.AddCustom(new RTTIEnvelopeProperty<HDRColor>("Color", 0, nullptr), &T::m_color);
    builder.Add("Pivot", &T::m_oldPivot, kPropertyEditorOnly);
    builder.Add("Face camera mode", &T::m_faceCameraMode, kPropertyEnumerated, nullptr, kFaceCameraModeNames);
    builder.Add("Face camera offset", &T::m_faceCameraOffset);
    builder.Add("Description", &T::m_description);
    builder.Add("Visible in tactical extended", &T::m_tacticalExtended, kPropertyEnumerated, nullptr,
                kTacticalExtendedNames);
    builder.Add("Enabled", &T::m_enabled);
    builder.Add("Expands bounding box", &T::m_expandsBoundingBox);
    builder.Add("Use FSE SFX color mult", &T::m_useEffectColorMultiplier);
    builder.Add("Visible in combat view", &T::m_visibleInCombatView);
    builder.Add("Visible in tactical view", &T::m_visibleInTacticalView);
    builder.Add("Scale with parent", &T::m_scaleWithParent);
}

SFXElementDefinition::SFXElementDefinition()
{
    // Each constant is neutral in x, y and z for its mode, 0 where it is added and 1 where it
    // multiplies, so it leaves keyed values unchanged.
    SetUpEnvelope(m_position, Vector(0.0f, 0.0f, 0.0f, 1.0f), kEnvelopeConstantAdd);
    SetUpEnvelope(m_rotation, Vector(0.0f, 0.0f, 0.0f, 0.0f), kEnvelopeConstantAdd);
    SetUpEnvelope(m_scale, Vector(1.0f, 1.0f, 1.0f, 0.0f), kEnvelopeConstantMultiply);
    SetUpEnvelope(m_pivotEnvelope, Vector(0.0f, 0.0f, 0.0f, 0.0f), kEnvelopeConstantAdd);
    SetUpEnvelope(m_color, HDRColor(255, 255, 255, 255, 1.0f), kEnvelopeConstantMultiply);
}

SFXElementDefinition::~SFXElementDefinition()
{
    // The description is a plain pointer that no member destructor frees, so it is released by
    // hand.
    RTTIValueTraits<RTTIText>::Release(m_description);
}

void SFXElementDefinition::SetDescription(const char* description)
{
    // The cast only fits the argument to RTTIText, which is a non-const character pointer.
    RTTIText source = const_cast<char*>(description);
    RTTIValueTraits<RTTIText>::Assign(m_description, source);
}

void SFXElementDefinition::OnPrePropertyChange()
{
    // The render thread may be drawing this element through a context.
    if (m_owner != nullptr)
        RenderTaskStream::FlushTasks(true);
}

void SFXElementDefinition::OnPropertyChanged(const char* propertyName)
{
    (void)propertyName;
    // Validation must precede the rebuild, because the contexts run on the list and masks derived
    // here. The call is virtual, so a kind's own envelopes are renewed too.
    Validate(true);
    if (m_owner != nullptr)
        m_owner->RebuildContexts();
}

void SFXElementDefinition::OnPostDeserialize(u32 mode)
{
    (void)mode;
    // Older data kept one pivot value; the tools of the standalone build
    // never wrote it.
    if (IsStandaloneBuildSetting() || IsZero(m_oldPivot))
        return;
    Vector constant;
    m_pivotEnvelope.GetConstantValue(constant);
    // The old value moves only into an untouched envelope: old pivot (0, 2, 0, 0) becomes the
    // constant when there are no keys and the constant is zero. Otherwise the envelope's own data
    // wins and the old value is dropped.
    if (m_pivotEnvelope.KeyTimes().Size() == 0 && IsZero(constant))
        m_pivotEnvelope.SetConstantValue(m_oldPivot);
    // Cleared in both cases, so a later pass finds nothing left to move.
    m_oldPivot = Vector(0.0f, 0.0f, 0.0f, 0.0f);
}

void SFXElementDefinition::Validate(bool blocking)
{
    (void)blocking;
    // Starting from an empty list keeps repeated validation from listing an envelope twice, which
    // would advance its state twice per step. It is also why kinds call the base first: their
    // entries would be lost if added before this.
    m_animatedEnvelopes.Clear();
    AddAnimatedEnvelope(m_position, kSFXSlotPosition);
    AddAnimatedEnvelope(m_rotation, kSFXSlotRotation);
    AddAnimatedEnvelope(m_scale, kSFXSlotScale);
    AddAnimatedEnvelope(m_color, kSFXSlotColor);
    AddAnimatedEnvelope(m_pivotEnvelope, kSFXSlotPivot);

    // By default combat and tactical are on and extended is False, giving 0x1 | 0x2 = 0x3.
    // Choosing the same-as-tactical setting gives 0x7, and dropping tactical visibility as well
    // leaves 0x1.
    m_viewMask = 0;
    if (m_visibleInCombatView)
        m_viewMask |= kSFXViewCombat;
    if (m_visibleInTacticalView)
        m_viewMask |= kSFXViewTactical;
    if (m_tacticalExtended == kSFXTacticalExtendedTrue ||
        (m_tacticalExtended == kSFXTacticalExtendedSameAsTactical && m_visibleInTacticalView))
        m_viewMask |= kSFXViewTacticalExtended;
}

// The slot must be below kSFXSlotCount, since GetState answers slot 0, the position, for anything
// larger.
void SFXElementDefinition::AddAnimatedEnvelope(const Envelope& envelope, u8 slot)
{
    SFXAnimatedEnvelope pair;
    // The list points at the envelope itself, so the envelope must live as long as the entry; the
    // members do, as definitions cannot be copied.
    pair.envelope = &envelope;
    pair.slot = slot;
    m_animatedEnvelopes.Add(pair);
}

// The definition is const while drawing and the context is not, so whatever a kind must remember
// between draws goes into the context.
void SFXElementDefinition::DrawHook(const Matrix& world, const Vector& colour,
                                    SFXElementContext& context) const
{
    (void)world;
    (void)colour;
    (void)context;
}

void SFXElementDefinition::Draw(const Matrix& world, const Vector& colour, SFXElementContext& context,
                                const SFXDrawArguments& arguments) const
{
    (void)world;
    (void)colour;
    (void)context;
    (void)arguments;
}

void SFXElementDefinition::DrawShadow(const Matrix& world, SFXElementContext& context) const
{
    (void)world;
    (void)context;
}

u32 SFXElementDefinition::GetOutlineMask(const SFXElementContext& context) const
{
    (void)context;
    // No bits set means the element asks for no outline.
    return 0;
}

void SFXElementDefinition::DrawOutline(const Matrix& world, SFXElementContext& context) const
{
    (void)world;
    (void)context;
}
