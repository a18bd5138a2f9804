#pragma once
#include "core/containers/Dynarray.h"
#include "platform/Types.h"
#include "scene/rendering/EntityRenderingContext.h"

class MeshTemplate;
class SFXDefinition;
class SFXElementDefinition;

// Sub-commands of the effect context's deferred call (render task 39,
// handler SFXContext::DispatchCommand): the handler address, the
// sub-command, the context (8).
enum SFXContextCommand : u32
{
    kSFXContextCommandStart = 0,               // none
    kSFXContextCommandDefinitionChanged = 16, // u32 element index, element definition (8)
};

// One running special effect: the render thread's copy of an effect entity
// or of a template view, with one element context per element of its
// definition (null for a disabled element), built at a matrix.
//
// This is the least form the scene needs: the element contexts are the
// element definitions they were built from; nothing plays or draws yet. The
// context is listed with its definition from construction until Destroy, so
// that changes of the definition rebuild it.
//
// Threads as EntityRenderingContext: construction, BuildElementContexts,
// PostStart and Destroy on the main thread, the rest on the render thread.
class SFXContext : public EntityRenderingContext
{
public:
    // `view`: a template view rather than an entity's context.
    SFXContext(u32 entityId, Entity* entity, u32 creationFlags, SFXDefinition* definition, bool view,
               const EntityTemplate* templateWithoutEntity = nullptr);
    ~SFXContext() override;

    // Leaves the definition's list, then the base release.
    void Destroy() override;

    // One element context per element of the definition, at `world`, in
    // the view mode `view`.
    void BuildElementContexts(const Matrix& world, bool view);
    void PostStart();
    // An edited mesh template: every element context whose definition draws
    // it has the definition refresh its mesh data here, then is rebuilt on
    // the render thread (one command each).
    void NotifyMeshTemplateChanged(const MeshTemplate& meshTemplate);

    // The definition died first.
    void ForgetDefinition() { m_definition = nullptr; }
    SFXDefinition* GetDefinition() const { return m_definition; }
    bool IsViewContext() const { return m_view; }
    const Matrix& GetBuildMatrix() const { return m_buildMatrix; }
    i32 GetElementContextCount() const { return m_elementContexts.Size(); }
    // Null for a disabled element or outside the list.
    const SFXElementDefinition* GetElementContext(i32 index) const;
    // How many times the element contexts were built.
    u32 GetBuildCount() const { return m_buildCount; }

    // ---- Render thread ----

    static void DispatchCommand(u32 subCommand, RenderTaskReader& reader);
    bool IsStarted() const { return m_started; }
    // How many times element context `index` was rebuilt for a changed
    // definition since the contexts were built; 0 outside the list.
    u32 GetElementRebuildCount(i32 index) const;

private:
    SFXDefinition* m_definition = nullptr;
    bool m_view = false;
    bool m_started = false;
    u32 m_buildCount = 0;
    Matrix m_buildMatrix;
    Dynarray<const SFXElementDefinition*> m_elementContexts;
    // Render thread, one per element context.
    Dynarray<u32> m_elementRebuilds;
};
