#pragma once
#include "effects/sfx/SFXElementContext.h"
#include "effects/sfx/SFXElementDefinition.h"
#include "effects/sfx/elements/SFXTemplateReference.h"
#include "reflection/SimpleGUID.h"

class SFXTemplate;

// An element that plays another effect inside this one: the effect template
// named by "SFX template", started after "Start delay" seconds of the
// parent's scaled time and, with "Restart after" above 0, restarted every
// that many seconds (such an element never finishes). An embedded effect may
// not embed effects itself: the builder refuses those elements.
class SFXEmbeddedSfxElementDefinition final
    : public RTTIReflected<SFXEmbeddedSfxElementDefinition, SFXElementDefinition>
{
public:
    static constexpr const char* kRTTIClassName = "SFXEmbeddedSfxElementDefinition";
    static void RegisterRTTI(RTTIClassBuilder<SFXEmbeddedSfxElementDefinition>& builder);

    SFXEmbeddedSfxElementDefinition() = default;

    const char* GetClassName() const override { return kRTTIClassName; }
    void ReleaseResources(bool now) override;
    // The template's own preload.
    void PreloadResources() override;
    // Handed on to the template.
    void AddResourceFlags(u32 flags) override;
    // The nested effect draws with the colour, flags and pass handed in, at
    // the placement its context took in the last update.
    void Draw(const Matrix& world, const Vector& colour, SFXElementContext& context,
              const SFXDrawArguments& arguments) const override;
    SFXElementContext* CreateContext() const override;
    // Loads the template (blocking when asked); a template that is not an
    // effect is refused (logged) and dropped. The element then draws in
    // every pass the embedded effect draws in; its masks are those of the
    // template held now, never of one held before.
    void Validate(bool blocking) override;
    bool IsEmbeddedSfx() const override { return true; }

    const SimpleGUID& GetTemplateGUID() const { return m_templateGUID; }
    void SetTemplateGUID(const SimpleGUID& guid) { m_templateGUID = guid; }
    // The template Validate holds; null for none.
    SFXTemplate* GetTemplate() const;
    float GetStartDelay() const { return m_startDelay; }
    float GetRestartAfter() const { return m_restartAfter; }

private:
    SimpleGUID m_templateGUID;
    float m_startDelay = 0.0f;
    float m_restartAfter = 0.0f;
    SFXTemplateReference m_template;
};

// The running state of an embedded effect: the nested effect context, owned
// (deleted with this on the render thread), and the time since the start.
class SFXEmbeddedSfxElementContext final : public SFXElementContext
{
public:
    SFXEmbeddedSfxElementContext() = default;
    ~SFXEmbeddedSfxElementContext() override;

    // Builds the nested context (embedded, outside the render grid) at
    // ElementMatrix followed by `placement`.
    void Init(const SFXElementDefinition& definition, const Matrix& placement, u32 renderFlags,
              u8 minimumQuality, u8 preview) override;
    // Starts the nested effect unless it waits for its start delay.
    void Start(u8 skip) override;
    void Stop() override;
    // After the start delay: the nested effect plays at ElementMatrix
    // followed by `placement`, on this element's clock and step; with a
    // restart time it starts over every that many seconds.
    void Update(Time clock, float dt, const SFXElementDefinition& definition,
                const Matrix& placement) override;
    // An element that restarts runs for ever.
    bool KeepsRunning(const SFXElementDefinition& definition, float dt) const override;
    SFXContext* GetEmbeddedContext() override { return m_nested; }

    float GetElapsed() const { return m_elapsed; }

private:
    SFXContext* m_nested = nullptr;
    float m_elapsed = 0.0f;
    u8 m_hasStartDelay = 0;
    u8 m_restarts = 0;
};
