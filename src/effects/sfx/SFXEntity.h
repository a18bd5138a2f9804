#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "scene/entities/AnimationItemEffect.h"
#include "scene/entities/Entity.h"

class SFXContext;
class SFXTemplate;

// What scripts asked of one element of the effect.
struct SFXElementRequest
{
    NameString element;
    float speedMultiplier = 1.0f;
    Vector colour{1.0f, 1.0f, 1.0f, 1.0f};
};

// A special effect placed in a scene (kind ENTITY_SFX): its rendering
// context plays the template's effect definition at the entity's matrix.
//
// This is the least form the scene needs: the context is built and started
// with the entity, and the stop requests of a mesh whose animation spawned
// the effect are kept (delete at stop, loops broken) for the effect playback
// that comes with the effects themselves. Main thread only.
class SFXEntity : public RTTIReflected<SFXEntity, Entity>, public AnimationItemEffect
{
public:
    static constexpr const char* kRTTIClassName = "SFXEntity";
    static void RegisterRTTI(RTTIClassBuilder<SFXEntity>& builder) { (void)builder; }

    SFXEntity() = default;
    ~SFXEntity() override = default;
    SFXEntity(const SFXEntity&) = delete;
    SFXEntity& operator=(const SFXEntity&) = delete;

    // The effect entity `entity` is (beams included); null when it is none.
    static SFXEntity* From(Entity* entity);

    // An effect context of the template's definition, built at the global
    // matrix and started; null without an effect template.
    EntityRenderingContext* CreateRenderingContext() override;
    // Passed on to the effect context (nothing without one).
    void NotifyMeshTemplateChanged(MeshTemplate& meshTemplate) override;

    // ---- AnimationItemEffect ----

    void SetDeleteAtStop(bool deleteAtStop) override { m_deleteAtStop = deleteAtStop; }
    // Remembers the element whose loop ends (null: every element).
    void BreakLoop(const char* element) override;

    bool IsDeleteAtStop() const { return m_deleteAtStop; }
    bool AreAllLoopsBroken() const { return m_allLoopsBroken; }
    // Element names whose loops were broken one by one, in order.
    const DynarraySafe<NameString>& GetBrokenLoops() const { return m_brokenLoops; }
    SFXContext* GetEffectContext() const;
    const SFXTemplate* GetEffectTemplate() const;

    // ---- Playback requests ----
    // Kept, like the stop requests, for the effect playback; each does
    // nothing without an effect context.

    void SetSpeedMultiplier(float multiplier);
    void SetSpawnRateMultiplier(float multiplier);
    void SetElementSpeedMultiplier(const char* element, float multiplier);
    void SetElementLocalColor(const char* element, const Vector& colour);
    // The element's loop runs again: it leaves the broken loops.
    void ActivateLoop(const char* element);
    void AdvanceTime(float seconds);
    // A new context plays the effect from its beginning; the loops and the
    // time advanced start afresh.
    void Restart();

    float GetSpeedMultiplier() const { return m_speedMultiplier; }
    float GetSpawnRateMultiplier() const { return m_spawnRateMultiplier; }
    float GetAdvancedTime() const { return m_advancedTime; }
    // The requests for `element`; null when none was made.
    const SFXElementRequest* FindElementRequest(const NameString& element) const;

private:
    SFXElementRequest* RequestFor(const char* element);

    float m_speedMultiplier = 1.0f;
    float m_spawnRateMultiplier = 1.0f;
    float m_advancedTime = 0.0f;
    DynarraySafe<SFXElementRequest> m_elementRequests;
    bool m_deleteAtStop = false;
    bool m_allLoopsBroken = false;
    DynarraySafe<NameString> m_brokenLoops;
};
