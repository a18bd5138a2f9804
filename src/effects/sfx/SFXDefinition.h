#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Vector.h"
#include "reflection/RTTIRegistration.h"

class SFXContext;
class SFXElementDefinition;

// A special effect: its ordered element definitions (drawing and update
// order), a scale for all of them and how long an entity waits before it
// deletes itself after stopping. Owned by an effect template, which stores
// it after its own properties. Element i of the definition is element
// context i of every context built from it; the definition keeps the list
// of its live contexts (linked through the contexts themselves) so that
// changes reach them.
//
// Every definition is in one process-wide registry (creation order) so that
// a new rendering device can rebuild every live context (RebuildAllContexts).
//
// Every path that changes the elements while contexts may draw them first
// lets the render thread finish what it was handed. Main thread.
class SFXDefinition : public RTTIReflected<SFXDefinition, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "SFXDefinition";
    // The element class name the element array stores; written and compared
    // as this very text.
    static constexpr const char* kElementClassName = "class SFXElementDefinition";
    static void RegisterRTTI(RTTIClassBuilder<SFXDefinition>& builder);

    // Empty, appended to the registry.
    SFXDefinition();
    // Deletes every element and leaves the registry. Contexts that outlive
    // the definition lose it (they then play nothing).
    ~SFXDefinition() override;
    SFXDefinition(const SFXDefinition&) = delete;
    SFXDefinition& operator=(const SFXDefinition&) = delete;

    // The base behaviour, then the same call on every element.
    void ResetSafePointers(bool recursive) override;
    void ForwardToOwnedObjects() override;
    // Lets the render thread finish (unless the template loader reads a
    // record no context uses: mode bit 0x4), then drops the elements.
    void OnPreDeserialize(u32 mode) override;
    // Every element learns its owner and is validated (blocking unless mode
    // bit 0x4); live contexts are rebuilt, as their element contexts belong
    // to the elements that were replaced.
    void OnPostDeserialize(u32 mode) override;
    // Lets the render thread finish before a property changes.
    void OnPrePropertyChange() override;
    // Validates the elements (blocking) and rebuilds the live contexts.
    void OnPropertyChanged(const char* propertyName) override;

    // Validate(`blocking`) on every element, in order; the unions become the
    // OR of the elements' PassMask, CastsShadow and ProbeLit.
    void ValidateElements(bool blocking);
    // ReleaseResources(`now`) on every element, in order.
    void ReleaseElementResources(bool now);
    // AddResourceFlags(`flags`) on every element.
    void AddElementResourceFlags(u32 flags);
    // Lets the render thread finish, then PreloadResources on every element.
    void PreloadElementResources();
    // Lets the render thread finish, deletes every disabled element keeping
    // the order of the rest, then rebuilds the live contexts.
    void RemoveDisabledElements();
    // Rebuilds the element contexts of every live context at the identity
    // placement, from time 0.
    void RebuildContexts();
    // Every live context of every definition, keeping playback state (after
    // a device reset); answers how many contexts were rebuilt. Takes the
    // registry lock; the render thread never takes it.
    static u32 RebuildAllContexts();
    // How many definitions exist.
    static u32 GetDefinitionCount();

    // Takes ownership of `element`, appended last.
    void AddElement(SFXElementDefinition* element);
    i32 GetElementCount() const { return m_elements.Size(); }
    SFXElementDefinition* GetElement(i32 index) const;
    const Vector& GetScaleForAllElements() const { return m_scaleForAllElements; }
    float GetDeleteTimeout() const { return m_deleteTimeout; }
    u32 GetPassMaskUnion() const { return m_passMaskUnion; }
    u8 GetCastsShadowUnion() const { return m_castsShadowUnion; }
    u8 GetProbeLitUnion() const { return m_probeLitUnion; }

    // The list of live contexts: appended by a context's first build, left
    // by its Destroy (and by embedded contexts whose parent rebuilds).
    void AddContext(SFXContext* context);
    void RemoveContext(SFXContext* context);
    SFXContext* GetFirstContext() const { return m_firstContext; }
    i32 GetContextCount() const;

private:
    // Deletes every element and empties the list.
    void DeleteElements();
    // The build of every live context, in list order.
    u32 RebuildLiveContexts(bool keepState);

    Dynarray<SFXElementDefinition*> m_elements;
    Vector m_scaleForAllElements{1.0f, 1.0f, 1.0f, 1.0f};
    u32 m_passMaskUnion = 0;
    u8 m_castsShadowUnion = 0;
    u8 m_probeLitUnion = 0;
    float m_deleteTimeout = 1.0f;
    SFXContext* m_firstContext = nullptr;
    SFXContext* m_lastContext = nullptr;
    SFXDefinition* m_prevDefinition = nullptr;
    SFXDefinition* m_nextDefinition = nullptr;
};
