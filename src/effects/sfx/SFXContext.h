#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/BoundingBox4.h"
#include "core/math/Matrix.h"
#include "core/math/Vector.h"
#include "core/time/Time.h"
#include "platform/Types.h"
#include "scene/rendering/EntityRenderingContext.h"

#include <atomic>

class MeshTemplate;
class SFXDefinition;
class SFXElementContext;
class SFXElementDefinition;
struct RenderFrameTiming;

// Render flags an effect context reads (besides the base's).
inline constexpr u32 kSFXFlagGameplayClock = 0x4;     // plays on the gameplay clock
inline constexpr u32 kSFXFlagSystemClock = 0x8;       // plays on the system clock (wins over 0x4)
inline constexpr u32 kSFXFlagStopWhenNotDrawn = 0x10; // "Offscreen processing" off

// Sub-commands of the effect context's deferred call (render task 39,
// handler SFXContext::DispatchCommand): the handler address (8), the
// sub-command (4), the context (8), then the data given: each command takes
// 20 bytes from the handler address plus its data (kind 0: 22, kind 2: 33).
enum SFXContextCommand : u32
{
    kSFXCommandStart = 0,                  // byte a (not read), byte skip
    kSFXCommandStop = 1,                   // none
    kSFXCommandSwapElements = 2,           // u32 count, array (8), byte first build
    kSFXCommandSpeedMultiplier = 4,        // f32
    kSFXCommandSpawnRateMultiplier = 5,    // f32
    kSFXCommandElementLocalColor = 6,      // colour (16), u32 L, L + 1 bytes of name
    kSFXCommandElementSpeedMultiplier = 7, // f32, u32 L, L + 1 bytes of name
    kSFXCommandBreakLoop = 8,              // u32 N (name length + 1, 0: none), N bytes
    kSFXCommandActivateLoop = 9,           // as kSFXCommandBreakLoop
    kSFXCommandAdvanceTime = 11,           // f32 seconds
    kSFXCommandDefinitionChanged = 16,     // u32 element index, element definition (8)
};

// One playing instance of an effect definition: the rendering context of an
// effect entity, of a template preview or of an embedded-effect element, with
// one element context per element of the definition (null for a disabled
// element or one that made none).
//
// The main thread constructs the context, builds its element contexts and
// posts commands; the render thread swaps element arrays in, advances time
// every frame (UpdateAll, from the frame clock task), computes the bounds,
// answers the scene passes and deletes the context. Embedded contexts are
// driven by their element through the direct calls instead.
class SFXContext : public EntityRenderingContext
{
public:
    // `entity` (may be null) and `entityTemplate` supply the base's data and
    // whether the effect colour multiplier applies; `embedded`: runs inside
    // an embedded-effect element.
    SFXContext(u32 entityId, Entity* entity, const EntityTemplate* entityTemplate, u32 renderFlags,
               bool embedded);
    // Render thread: deletes every element context and leaves the root list.
    ~SFXContext() override;

    // ---- Main thread ----

    // Leaves the definition's list (the embedded children leave theirs),
    // then the base posts the deletion.
    void Destroy() override;
    // Builds one element context per element of `definition` placed at
    // `placement` and hands them to the render thread. The first build links
    // the context to the definition for good. With `keepState` and an equal
    // element count, every element continues where the old one was.
    void BuildElementContexts(SFXDefinition* definition, const Matrix& placement, bool keepState, u8 preview);

    void PostStart(u8 a, u8 skip);
    void PostStop();
    void PostSpeedMultiplier(float multiplier);
    void PostSpawnRateMultiplier(float multiplier);
    void PostElementLocalColor(const char* element, const Vector& colour);
    void PostElementSpeedMultiplier(const char* element, float multiplier);
    // Null: every loop.
    void PostBreakLoop(const char* loop);
    void PostActivateLoop(const char* loop);
    void PostAdvanceTime(float seconds);
    // Every element drawing `meshTemplate` refreshes its mesh data here; its
    // element contexts relink on the render thread.
    void NotifyMeshTemplateChanged(const MeshTemplate& meshTemplate);
    // The render thread's latest bounds (local, grown by 0.01), when it
    // wrote new ones since the last call; false otherwise.
    bool GetCurrentLocalBounds(BoundingBox4& out, u32 first, u32 second) const override;
    // Whether nothing runs any more (written by the render thread).
    bool IsFinished() const { return m_finished.load(std::memory_order_acquire) != 0; }
    // Builds made by every context so far (main thread).
    static u32 GetBuildCount();

    SFXDefinition* GetDefinition() const { return m_definition; }
    bool IsEmbedded() const { return m_embedded; }
    // Contexts of this context's embedded-effect elements, as of the last
    // build.
    const Dynarray<SFXContext*>& GetEmbeddedChildren() const { return m_embeddedChildren; }
    // The definition's list of live contexts.
    SFXContext* GetNextInDefinition() const { return m_nextInDefinition; }

    // ---- Render thread ----

    static void DispatchCommand(u32 subCommand, RenderTaskReader& reader);
    // Every registered context, once per frame (a frame-timing listener).
    static void UpdateAll(const RenderFrameTiming& timing);
    static void OnFrameTiming(void* owner, const RenderFrameTiming& timing);
    // Direct calls, for callers already on the render thread.
    void Start(u8 skip);
    void Stop();
    void Restart();
    // One frame with the three clocks (system, game, gameplay). The base's
    // per-frame slot stays as it is: effects advance from the frame clocks.
    using EntityRenderingContext::Update;
    void Update(Time systemClock, float systemStep, Time gameClock, float gameStep, Time gameplayClock,
                float gameplayStep);

    // RenderingContextBase: `out` points at the colour (Vector).
    void Draw(const Matrix& world, void* out, u32 flags, u32 passBits) override;
    void DrawWithMirror(bool mirrored, u32 flags, const Matrix& inverseLightView) override;
    u32 GetDrawMask() const override;
    bool DrawInCurrentPass(u32 flags) override;
    // The per-frame hook of elements that take part in it.
    void FrameHook();

    u32 GetElementCount() const { return m_elementCount; }
    SFXElementContext* GetElementContext(u32 index) const;
    bool IsPlaying() const { return m_playing != 0; }
    bool IsRegistered() const { return m_registered != 0; }
    float GetTotalTime() const { return m_totalTime; }
    float GetSpeedMultiplier() const { return m_speedMultiplier; }
    float GetSpawnRateMultiplier() const { return m_spawnRateMultiplier; }
    // How many contexts the per-frame pass updates.
    static u32 GetRegisteredCount();
    // The two placement frames of `placement` under the effect scale `scale`:
    // `scaled` multiplies the axis rows by the scale's components; `unscaled`
    // first brings them to unit length. Both keep the translation row.
    static void BuildPlacementFrames(const Matrix& placement, const Vector& scale, Matrix& scaled,
                                     Matrix& unscaled);

private:
    friend class SFXDefinition;

    // Render thread, one per command.
    void SwapElements(SFXElementContext** contexts, u32 count, bool firstBuild);
    void BreakLoops(const char* loop);
    void ActivateLoops(const char* loop);
    void SetElementLocalColor(const char* element, const Vector& colour);
    void SetElementSpeedMultiplier(const char* element, float multiplier);
    void SetSpawnRateMultiplierNow(float multiplier);
    void SetSpeedMultiplierNow(float multiplier);
    void AdvanceTimeNow(float seconds);
    // The element's facing world matrix for drawing: ElementMatrix, then the
    // frame the element stands in, then its face camera mode.
    Matrix ElementWorld(const SFXElementDefinition& element, const SFXElementContext& context,
                        const Matrix& scaled, const Matrix& unscaled) const;
    // The element's sampled colour in linear form (clamped at 0) with every
    // tint applied; false when its alpha samples 0.
    bool ElementColour(const SFXElementDefinition& element, const SFXElementContext& context,
                       const Vector& handedOn, Vector& out) const;
    // The element definition of element context `index`; null when the
    // context or the definition has none there.
    const SFXElementDefinition* ElementAt(u32 index) const;
    // Begins a command for this context with `dataBytes` after the pointer.
    RenderTaskWriter BeginEffectCommand(u32 subCommand, u32 dataBytes);
    void ApplyCommand(u32 subCommand, RenderTaskReader& reader);
    void Register();
    void Unregister();

    SFXElementContext** m_elementContexts = nullptr;
    u32 m_elementCount = 0;
    SFXContext* m_prevRoot = nullptr;
    SFXContext* m_nextRoot = nullptr;
    u8 m_registered = 0;
    SFXDefinition* m_definition = nullptr;
    u8 m_playing = 0;
    float m_totalTime = 0.0f;
    float m_speedMultiplier = 1.0f;
    float m_spawnRateMultiplier = 1.0f;
    std::atomic<u8> m_finished{0};
    u8 m_useEffectColorMultiplier = 1;
    BoundingBox4 m_realBounds{Vector(-1.0f, -1.0f, -1.0f, 1.0f), Vector(1.0f, 1.0f, 1.0f, 1.0f)};
    std::atomic<u32> m_realBoundsWritten{0};
    mutable std::atomic<u32> m_realBoundsRead{0};
    SFXContext* m_prevInDefinition = nullptr;
    SFXContext* m_nextInDefinition = nullptr;
    bool m_embedded = false;
    // In the definition's list (main thread).
    bool m_linkedInDefinition = false;
    Dynarray<SFXContext*> m_embeddedChildren;
};
