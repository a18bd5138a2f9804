#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/EnvelopeTyped.h"
#include "core/math/Matrix.h"
#include "core/math/Vector.h"
#include "reflection/RTTIRegistration.h"

class MeshTemplate;
class SFXDefinition;
class SFXElementContext;
struct LightProbeLighting;

// Playback-state slots of an element context (SFXElementContext::GetState).
// The five common envelopes come first; kinds use the two after them.
enum SFXEnvelopeSlot : u8
{
    kSFXSlotPosition = 0,
    kSFXSlotRotation = 1,
    kSFXSlotScale = 2,
    kSFXSlotPivot = 3,
    kSFXSlotColor = 4,
    kSFXSlotKindFirst = 5,
    kSFXSlotKindSecond = 6,
    kSFXSlotCount = 7,
};

// One envelope of an element definition that runs while the effect plays,
// with the element context's state slot that runs it.
struct SFXAnimatedEnvelope
{
    const Envelope* envelope = nullptr;
    u8 slot = 0;
};

// The scene passes an element draws in unless its kind says otherwise: the
// forward pass and the immediate pass.
inline constexpr u32 kSFXDefaultPassMask = 0x11;

// View-mask bits (ViewMask, and the view bit a pass asks for).
inline constexpr u32 kSFXViewCombat = 0x1;
inline constexpr u32 kSFXViewTactical = 0x2;
inline constexpr u32 kSFXViewTacticalExtended = 0x4;

// "Visible in tactical extended".
enum SFXTacticalExtendedVisibility : u8
{
    kSFXTacticalExtendedSameAsTactical = 0,
    kSFXTacticalExtendedTrue = 1,
    kSFXTacticalExtendedFalse = 2,
};

// What the effect context hands an element definition's Draw: the pass bits
// of the scene pass (kScenePass*), the pass's flags, the context's probe
// lighting and the clock index the meshes animate on.
struct SFXDrawArguments
{
    u32 passBits = 0;
    u32 flags = 0;
    const LightProbeLighting* probeLighting = nullptr;
    u32 clockIndex = 0;
};

// One timed element of a special effect: the common base of the eight kinds
// (mesh, particle system, physical effect, point and spot light, quad, sound,
// embedded effect). Every element is placed by its position, rotation, scale
// and pivot envelopes and tinted by its colour envelope; kinds add their own
// envelopes and resources.
//
// The definition is data: Validate (main thread, after every load and edit)
// resolves its references and derives its masks and the list of envelopes
// that run; the render thread then only reads it, through its contexts and
// the draw operations. The base itself is never an element in data: it
// creates no context.
class SFXElementDefinition : public RTTIReflected<SFXElementDefinition, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "SFXElementDefinition";
    static void RegisterRTTI(RTTIClassBuilder<SFXElementDefinition>& builder);

    SFXElementDefinition();
    ~SFXElementDefinition() override;
    SFXElementDefinition(const SFXElementDefinition&) = delete;
    SFXElementDefinition& operator=(const SFXElementDefinition&) = delete;

    // With an owner: lets the render thread finish before the change.
    void OnPrePropertyChange() override;
    // Validates the element, then has the owner rebuild its live contexts.
    void OnPropertyChanged(const char* propertyName) override;
    // Moves an old single "Pivot" value into the pivot envelope.
    void OnPostDeserialize(u32 mode) override;

    // ---- The kinds' operations (main thread unless said) ----

    virtual const char* GetClassName() const { return kRTTIClassName; }
    // Drops the references that Validate took; `now` goes to render-side
    // deletions.
    virtual void ReleaseResources(bool now) { (void)now; }
    // Asks the templates or sounds the element names to load.
    virtual void PreloadResources() {}
    // ORs resource flags into what the element names.
    virtual void AddResourceFlags(u32 flags) { (void)flags; }
    virtual bool IsMeshElement() const { return false; }
    // The mesh template the element draws; null for none.
    virtual const MeshTemplate* GetMeshTemplate() const { return nullptr; }
    // Re-reads what the element took from its mesh template after that
    // template was edited.
    virtual void RefreshMeshData() {}

    // Render thread. `world` is the element's facing world matrix, `colour`
    // its linear colour with the effect's tints applied.
    virtual void DrawHook(const Matrix& world, const Vector& colour, SFXElementContext& context) const;
    virtual void Draw(const Matrix& world, const Vector& colour, SFXElementContext& context,
                      const SFXDrawArguments& arguments) const;
    virtual void DrawShadow(const Matrix& world, SFXElementContext& context) const;
    virtual u32 GetOutlineMask(const SFXElementContext& context) const;
    virtual void DrawOutline(const Matrix& world, SFXElementContext& context) const;

    // Main thread: the kind's run-time context, not yet initialised; null
    // for the base or when memory runs out.
    virtual SFXElementContext* CreateContext() const { return nullptr; }
    // Resolves references (blocking loads when asked) and derives the masks
    // and the animated envelopes. Kinds call the base first.
    virtual void Validate(bool blocking);
    virtual bool IsEmbeddedSfx() const { return false; }

    // ---- Data ----

    const TEnvelope<Vector>& GetPosition() const { return m_position; }
    const TEnvelope<Vector>& GetRotation() const { return m_rotation; }
    const TEnvelope<Vector>& GetScale() const { return m_scale; }
    const TEnvelope<Vector>& GetPivotEnvelope() const { return m_pivotEnvelope; }
    const TEnvelope<HDRColor>& GetColor() const { return m_color; }
    TEnvelope<Vector>& EditPosition() { return m_position; }
    TEnvelope<Vector>& EditRotation() { return m_rotation; }
    TEnvelope<Vector>& EditScale() { return m_scale; }
    TEnvelope<Vector>& EditPivotEnvelope() { return m_pivotEnvelope; }
    TEnvelope<HDRColor>& EditColor() { return m_color; }
    const Vector& GetOldPivot() const { return m_oldPivot; }
    void SetOldPivot(const Vector& pivot) { m_oldPivot = pivot; }
    u32 GetFaceCameraMode() const { return m_faceCameraMode; }
    float GetFaceCameraOffset() const { return m_faceCameraOffset; }
    // The element's name (scripts address elements by it); null for none.
    const char* GetDescription() const { return m_description; }
    void SetDescription(const char* description);
    u8 GetTacticalExtendedVisibility() const { return m_tacticalExtended; }
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool ExpandsBoundingBox() const { return m_expandsBoundingBox; }
    bool UsesEffectColorMultiplier() const { return m_useEffectColorMultiplier; }
    bool IsVisibleInCombatView() const { return m_visibleInCombatView; }
    bool IsVisibleInTacticalView() const { return m_visibleInTacticalView; }
    bool ScalesWithParent() const { return m_scaleWithParent; }
    SFXDefinition* GetOwner() const { return m_owner; }
    void SetOwner(SFXDefinition* owner) { m_owner = owner; }

    // Derived by Validate.
    u32 GetPassMask() const { return m_passMask; }
    u32 GetViewMask() const { return m_viewMask; }
    u8 CastsShadow() const { return m_castsShadow; }
    u8 IsProbeLit() const { return m_probeLit; }
    const Dynarray<SFXAnimatedEnvelope>& GetAnimatedEnvelopes() const { return m_animatedEnvelopes; }

protected:
    // An element envelope as every kind starts it: `constant` combined by
    // `mode` (EnvelopeConstantMode), linear, enabled.
    template <class T> static void SetUpEnvelope(TEnvelope<T>& envelope, const T& constant, u8 mode)
    {
        envelope.SetConstantValue(constant);
        envelope.SetConstantMode(mode);
        envelope.SetInterpolationType(kEnvelopeInterpolationLinear);
        envelope.SetEnabled(true);
    }
    // For kinds' Validate: their own envelopes run after the common five.
    void AddAnimatedEnvelope(const Envelope& envelope, u8 slot);
    void SetPassMask(u32 mask) { m_passMask = mask; }
    void SetCastsShadow(u8 value) { m_castsShadow = value; }
    void SetProbeLit(u8 value) { m_probeLit = value; }

private:
    TEnvelope<Vector> m_position;
    TEnvelope<Vector> m_rotation;
    TEnvelope<Vector> m_scale;
    TEnvelope<Vector> m_pivotEnvelope;
    TEnvelope<HDRColor> m_color;
    Vector m_oldPivot{0.0f, 0.0f, 0.0f, 0.0f};
    u32 m_faceCameraMode = 0;
    float m_faceCameraOffset = 0.0f;
    SFXDefinition* m_owner = nullptr;
    RTTIText m_description = nullptr;
    u8 m_tacticalExtended = kSFXTacticalExtendedFalse;
    bool m_enabled = true;
    bool m_expandsBoundingBox = true;
    bool m_useEffectColorMultiplier = true;
    bool m_visibleInCombatView = true;
    bool m_visibleInTacticalView = true;
    bool m_scaleWithParent = true;
    u32 m_passMask = kSFXDefaultPassMask;
    u32 m_viewMask = 0;
    u8 m_castsShadow = 0;
    u8 m_probeLit = 0;
    Dynarray<SFXAnimatedEnvelope> m_animatedEnvelopes;
};
