#pragma once
#include "reflection/RTTIRegistration.h"

class MeshTemplate;
class SFXDefinition;

// One timed element of a special effect (a mesh, a particle system, a light,
// a sound...): the common base of the element kinds. This least form holds
// the element's name and whether it is enabled; the kinds come with the
// effects themselves and answer the resource calls below, which the base
// ignores. Main thread.
class SFXElementDefinition : public RTTIReflected<SFXElementDefinition, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "SFXElementDefinition";
    static void RegisterRTTI(RTTIClassBuilder<SFXElementDefinition>& builder);

    SFXElementDefinition() = default;
    ~SFXElementDefinition() override;
    SFXElementDefinition(const SFXElementDefinition&) = delete;
    SFXElementDefinition& operator=(const SFXElementDefinition&) = delete;

    // Drops the references the element took; `now` goes to render-side
    // deletions.
    virtual void ReleaseResources(bool now) { (void)now; }
    // Asks the templates or sounds the element names to load.
    virtual void PreloadResources() {}
    // ORs resource flags into what the element names.
    virtual void AddResourceFlags(u32 flags) { (void)flags; }
    // The mesh template the element draws; null for none (the base).
    virtual const MeshTemplate* GetMeshTemplate() const { return nullptr; }
    // Re-reads what the element took from its mesh template after that
    // template was edited.
    virtual void RefreshMeshData() {}

    // The element's name (scripts address elements by it); null for none.
    const char* GetDescription() const { return m_description; }
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    SFXDefinition* GetOwner() const { return m_owner; }
    void SetOwner(SFXDefinition* owner) { m_owner = owner; }

private:
    RTTIText m_description = nullptr;
    bool m_enabled = true;
    SFXDefinition* m_owner = nullptr;
};
