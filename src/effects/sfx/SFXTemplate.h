#pragma once
#include "resources/templates/EntityTemplate.h"

class SFXDefinition;
class TiXmlElement;

// Which clock an effect plays on.
enum SFXActivityTimer : u8
{
    kSFXActivityTimerGameplay = 0,
    kSFXActivityTimerSystem = 1,
    kSFXActivityTimerGame = 2,
};

// The template of special effects (kind ENTITY_SFX): it owns one effect
// definition (a list of timed elements) and stores it with itself, in XML
// as a child element "SFXDefinition" after its own properties and in the
// binary form right after its own serialised properties. Resource flags,
// dependency requests and stripping of disabled content go on to the
// definition; a template view plays the effect at the view's matrix.
// Magenta wireframe by default.
//
// Destruction lets the render thread finish every queued command first, as
// those may still refer to the definition. Main thread (or the loading
// thread while it loads).
class SFXTemplate : public RTTIReflected<SFXTemplate, EntityTemplate>
{
public:
    static constexpr const char* kRTTIClassName = "SFXTemplate";
    static void RegisterRTTI(RTTIClassBuilder<SFXTemplate>& builder);

    // The child element of the XML form that holds the definition.
    static constexpr const char* kDefinitionElement = "SFXDefinition";
    // The renderer's drawing selector for effect views.
    static constexpr u32 kViewDrawSelector = 224;

    SFXTemplate();
    ~SFXTemplate() override;
    SFXTemplate(const SFXTemplate&) = delete;
    SFXTemplate& operator=(const SFXTemplate&) = delete;

    // The effect template behind `entityTemplate` (beams included); null
    // when it is none.
    static SFXTemplate* Of(EntityTemplate* entityTemplate);
    static const SFXTemplate* Of(const EntityTemplate* entityTemplate);

    void ResetSafePointers(bool recursive) override;
    void ForwardToOwnedObjects() override;
    void XMLSerialize(TiXmlElement& element, u32 mode) override;
    // Without a "SFXDefinition" child the definition stays as it was.
    void XMLDeserialize(const TiXmlElement& element, u32 mode) override;
    void SolidSerializeProperties(SolidWriter& writer) override;
    bool SolidDeserializeProperties(SolidReader& reader) override;

    const char* GetTemplateClassName() const override { return "SFXTemplate"; }
    // A new SFXEntity.
    Entity* CreateEntity() override;
    const char* GetEntityClassName() const override { return "SFXEntity"; }
    void StripDisabledContent() override;
    void RequestDependencies() override;
    void SetResourceFlags(u32 flags) override;
    // An effect context built at the identity matrix in view mode, started.
    EntityRenderingContext* CreateViewContext() override;
    void ReleaseViewContext(EntityRenderingContext* context) override;
    void DrawViewContext(const Matrix& matrix, const HDRColor& color,
                         EntityRenderingContext* context) override;
    bool AllowsReadAhead() const override { return false; }
    void OnManagerShutdown(i32 index) override;

    SFXDefinition* GetDefinition() const { return m_definition; }
    u8 GetActivityTimer() const { return m_activityTimer; }
    bool IsOffscreenProcessing() const { return m_offscreenProcessing; }
    float GetActivationAtStartDelay() const { return m_activationAtStartDelay; }
    bool IsConstantBoundingBoxUpdateEnabled() const { return m_constantBoundingBoxUpdate; }
    bool UsesFSESFXColorMultiplier() const { return m_useFseSfxColorMultiplier; }

private:
    SFXDefinition* m_definition = nullptr;
    u8 m_activityTimer = kSFXActivityTimerGameplay;
    bool m_offscreenProcessing = false;
    float m_activationAtStartDelay = 0.0f;
    bool m_constantBoundingBoxUpdate = false;
    bool m_useFseSfxColorMultiplier = true;
};
