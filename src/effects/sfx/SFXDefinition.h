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
// of its live contexts so that changes reach them.
//
// Every path that changes the elements while contexts may draw them first
// lets the render thread finish what it was handed. Main thread.
class SFXDefinition : public RTTIReflected<SFXDefinition, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "SFXDefinition";
    static void RegisterRTTI(RTTIClassBuilder<SFXDefinition>& builder);

    SFXDefinition() = default;
    // Deletes every element.
    ~SFXDefinition() override;
    SFXDefinition(const SFXDefinition&) = delete;
    SFXDefinition& operator=(const SFXDefinition&) = delete;

    // The base behaviour, then the same call on every element.
    void ResetSafePointers(bool recursive) override;
    void ForwardToOwnedObjects() override;
    // Lets the render thread finish before the elements are replaced.
    void OnPreDeserialize(u32 mode) override;
    // Every element learns its owner; live contexts are rebuilt.
    void OnPostDeserialize(u32 mode) override;

    // ReleaseResources(`now`) on every element, in order.
    void ReleaseElementResources(bool now);
    // AddResourceFlags(`flags`) on every element.
    void SetResourceFlags(u32 flags);
    // Lets the render thread finish, then PreloadResources on every element.
    void RequestDependencies();
    // Lets the render thread finish, deletes every disabled element keeping
    // the order of the rest, then rebuilds the live contexts.
    void RemoveDisabledElements();
    // Rebuilds the element contexts of every live context.
    void RebuildContexts();

    // Takes ownership of `element`, appended last.
    void AddElement(SFXElementDefinition* element);
    i32 GetElementCount() const { return m_elements.Size(); }
    SFXElementDefinition* GetElement(i32 index) const;
    const Vector& GetScaleForAllElements() const { return m_scaleForAllElements; }
    float GetDeleteTimeout() const { return m_deleteTimeout; }

    // Live contexts register themselves from construction to destruction.
    void AddContext(SFXContext* context);
    void RemoveContext(SFXContext* context);
    i32 GetContextCount() const { return m_contexts.Size(); }

private:
    // Deletes every element and empties the list.
    void DeleteElements();

    Dynarray<SFXElementDefinition*> m_elements;
    Vector m_scaleForAllElements{1.0f, 1.0f, 1.0f, 1.0f};
    float m_deleteTimeout = 1.0f;
    Dynarray<SFXContext*> m_contexts;
};
