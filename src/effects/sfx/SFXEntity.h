#pragma once
#include "core/math/Vector.h"
#include "scene/entities/AnimationItemEffect.h"
#include "scene/entities/Entity.h"

class SFXContext;
class SFXDefinition;
class SFXTemplate;

// Callback codes an effect entity schedules for itself (OnPlaybackFinished).
enum SFXEntityCallback : i32
{
    kSFXCallbackDelayedStart = 1,           // game clock
    kSFXCallbackDelayedStartBreakLoops = 2, // game clock: starts, then plays through once
    kSFXCallbackDeletionCheck = 3,          // game clock, every 1 to 2 seconds
    kSFXCallbackDelete = 4,                 // game clock, "Delete timeout" after the finish
    kSFXCallbackFetchBounds = 5,            // system clock
};

// Enforced rendering flags an effect entity manages.
inline constexpr u32 kSFXEnforcedForward = 0x20;          // pass bits 0x1 or 0x10
inline constexpr u32 kSFXEnforcedGBuffer = 0x40;          // pass bit 0x2
inline constexpr u32 kSFXEnforcedSolidNonDeferred = 0x80; // pass bit 0x8
inline constexpr u32 kSFXEnforcedBoundsKnown = 0x100;     // the render thread's bounds arrived
inline constexpr u32 kSFXEnforcedMeshPass = 0x200;        // pass bit 0x20
inline constexpr u32 kSFXEnforcedPassBits =
    kSFXEnforcedForward | kSFXEnforcedGBuffer | kSFXEnforcedSolidNonDeferred | kSFXEnforcedMeshPass;

// A special effect placed in a scene (kind ENTITY_SFX): its rendering context
// plays the template's effect definition at the entity's matrix.
//
// The entity decides when the effect starts (at once or after the template's
// "Activation at start delay"), restarts it (every restart is a fresh
// context, all timelines at 0), deletes itself a while after the effect has
// finished when "DeleteAtStop" says so, and polls the render thread's bounds
// into its "Local bounding box". Every operation that reaches the effect
// does nothing without a rendering context; scheduled callbacks still run.
// Main thread only.
class SFXEntity : public RTTIReflected<SFXEntity, Entity>, public AnimationItemEffect
{
public:
    static constexpr const char* kRTTIClassName = "SFXEntity";
    static void RegisterRTTI(RTTIClassBuilder<SFXEntity>& builder);

    SFXEntity() = default;
    ~SFXEntity() override = default;
    SFXEntity(const SFXEntity&) = delete;
    SFXEntity& operator=(const SFXEntity&) = delete;

    // The effect entity `entity` is (beams included); null when it is none.
    static SFXEntity* From(Entity* entity);

    // ---- Entity operations ----

    // The base, then Restart(0, true).
    void OnPropertyChanged(const char* propertyName) override;
    // The base, then the context is placed and the world box recomputed.
    void OnPostDeserialize(u32 mode) override;
    // Always the unit box; the computed bounds live in "Local bounding box".
    const BoundingBox4& GetLocalBounds() const override;
    // Starts the effect at once, or stops it and schedules the delayed start.
    void InitInGame() override;
    // Codes of SFXEntityCallback; others go to the base.
    void OnPlaybackFinished(i32 code, i32 first, i32 second) override;
    // Set markers, then the unit box (and "Local bounding box" with
    // "Display real bounding box") in white with draw flag 0x2, else in the
    // template's colour.
    void DrawEditorHelpers(u32 drawFlags) override;
    // Every managed pass flag and the bounds flag set; the effect started.
    void RefreshRenderingState() override;
    // A new effect context of the template's definition at the global
    // matrix, not started; null without an effect template.
    EntityRenderingContext* CreateRenderingContext() override;
    // Passed on to the effect context (nothing without one).
    void NotifyMeshTemplateChanged(MeshTemplate& meshTemplate) override;

    // ---- Script operations ----

    // A fresh context, started with `startByte`; the deletion chain starts
    // over, and with `requestBounds` the bounds are polled at once.
    void Restart(u8 startByte, bool requestBounds);
    // Null: every loop; a pending delayed start then also breaks them.
    void BreakLoop(const char* loop) override;
    void ActivateLoop(const char* loop);
    // Moves a pending delayed start closer (starting the effect when it is
    // reached), else advances the playing effect.
    void AdvanceTime(float seconds);
    // Starts (true) or ends (false) the deletion chain; nothing when equal.
    void SetDeleteAtStop(bool deleteAtStop) override;
    void SetSpeedMultiplier(float multiplier);
    void SetSpawnRateMultiplier(float multiplier);
    void SetElementSpeedMultiplier(const char* element, float multiplier);
    void SetElementLocalColor(const char* element, const Vector& colour);

    // ---- State ----

    bool IsDeleteAtStop() const { return m_deleteAtStop; }
    bool IsStartAtGameInit() const { return m_startAtGameInit; }
    void SetStartAtGameInit(bool on) { m_startAtGameInit = on; }
    bool DisplaysRealBoundingBox() const { return m_displayRealBoundingBox; }
    void SetDisplayRealBoundingBox(bool on) { m_displayRealBoundingBox = on; }
    SFXContext* GetEffectContext() const;
    const SFXTemplate* GetEffectTemplate() const;
    SFXDefinition* GetEffectDefinition() const;

protected:
    // Whether the effect context reports that nothing runs any more (false
    // without one).
    virtual bool IsEffectFinished() const;

private:
    static const BoundingBox4* GetLocalBoundsProperty(const SFXEntity& entity);
    static void SetLocalBoundsProperty(SFXEntity& entity, const BoundingBox4& box);

    // The managed pass flags taken again from the definition's pass union.
    void ApplyPassFlags();
    void ScheduleDeletionCheck();
    void RequestBounds();
    // Remaining seconds of a pending game-clock callback (0 once overdue);
    // negative: none.
    float PendingTime(i32 code);

    bool m_displayRealBoundingBox = false;
    bool m_startAtGameInit = true;
    bool m_deleteAtStop = true;
};
