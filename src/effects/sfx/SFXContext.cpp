#include "effects/sfx/SFXContext.h"

#include "effects/sfx/SFXDefinition.h"
#include "effects/sfx/SFXElementDefinition.h"

SFXContext::SFXContext(u32 entityId, Entity* entity, u32 creationFlags, SFXDefinition* definition, bool view,
                       const EntityTemplate* templateWithoutEntity)
    : EntityRenderingContext(entityId, entity, creationFlags, templateWithoutEntity),
      m_definition(definition), m_view(view)
{
    if (m_definition != nullptr)
        m_definition->AddContext(this);
}

SFXContext::~SFXContext()
{
    // A context deleted without Destroy (never handed over) leaves the list
    // here.
    if (m_definition != nullptr)
        m_definition->RemoveContext(this);
}

void SFXContext::Destroy()
{
    if (m_definition != nullptr)
        m_definition->RemoveContext(this);
    m_definition = nullptr;
    EntityRenderingContext::Destroy();
}

void SFXContext::BuildElementContexts(const Matrix& world, bool view)
{
    m_view = view;
    m_buildMatrix = world;
    ++m_buildCount;
    m_elementContexts.Clear();
    m_elementRebuilds.Clear();
    if (m_definition == nullptr)
        return;
    for (i32 i = 0; i < m_definition->GetElementCount(); ++i)
    {
        const SFXElementDefinition* element = m_definition->GetElement(i);
        m_elementContexts.Add(element != nullptr && element->IsEnabled() ? element : nullptr);
        m_elementRebuilds.Add(0);
    }
}

const SFXElementDefinition* SFXContext::GetElementContext(i32 index) const
{
    return index >= 0 && index < m_elementContexts.Size() ? m_elementContexts[index] : nullptr;
}

void SFXContext::PostStart()
{
    RenderTaskWriter writer = RenderTaskStream::BeginDeferredCall(
        &SFXContext::DispatchCommand, kSFXContextCommandStart, RenderTaskWriter::kPointerBytes);
    writer.WritePointer(this);
}

void SFXContext::NotifyMeshTemplateChanged(const MeshTemplate& meshTemplate)
{
    for (i32 i = 0; i < m_elementContexts.Size(); ++i)
    {
        const SFXElementDefinition* element = m_elementContexts[i];
        if (element == nullptr || element->GetMeshTemplate() != &meshTemplate)
            continue;
        // The contexts keep the definitions read-only; the definition is
        // the effect's own, found through it.
        SFXElementDefinition* owned = m_definition != nullptr ? m_definition->GetElement(i) : nullptr;
        if (owned == element)
            owned->RefreshMeshData();
        RenderTaskWriter writer = RenderTaskStream::BeginDeferredCall(
            &SFXContext::DispatchCommand, kSFXContextCommandDefinitionChanged,
            RenderTaskWriter::kPointerBytes + sizeof(u32) + RenderTaskWriter::kPointerBytes);
        writer.WritePointer(this);
        writer.Write(static_cast<u32>(i));
        writer.WritePointer(element);
    }
}

u32 SFXContext::GetElementRebuildCount(i32 index) const
{
    return index >= 0 && index < m_elementRebuilds.Size() ? m_elementRebuilds[index] : 0;
}

void SFXContext::DispatchCommand(u32 subCommand, RenderTaskReader& reader)
{
    auto* context = reader.ReadPointer<SFXContext>();
    if (subCommand == kSFXContextCommandStart)
    {
        if (context != nullptr)
            context->m_started = true;
        return;
    }
    if (subCommand == kSFXContextCommandDefinitionChanged)
    {
        const u32 index = reader.Read<u32>();
        const auto* element = reader.ReadPointer<const SFXElementDefinition>();
        // Contexts rebuilt since the command was posted no longer hold that
        // element there: nothing to redo.
        if (context != nullptr && index < static_cast<u32>(context->m_elementContexts.Size()) &&
            context->m_elementContexts[static_cast<i32>(index)] == element)
            ++context->m_elementRebuilds[static_cast<i32>(index)];
    }
}
