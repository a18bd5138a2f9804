// Rebuilding live compounds calls CompoundEntity::DestroyParts and
// CompoundEntity::CreateParts(creation flags) (non-virtual is enough); the
// compound entity's header must keep those two names.
#include "scene/templates/CompoundTemplate.h"

#include "core/log/GameConsole.h"
#include "core/weak/SafePointer.h"
#include "reflection/TemplateTypeTable.h"
#include "resources/templates/EntityTemplateStub.h"
#include "resources/templates/TemplateManager.h"
#include "scene/CompoundEntity.h"
#include "scene/entities/Entity.h"
#include "scene/templates/CompoundExpansionStack.h"

#include <new>
#include <strings.h>

// The records' registrations live here: a program that reads templates links
// this file through the template kind, and its elements must read with it.
static const RTTIRegistration<CompoundTemplateElement> s_elementRegistration;
static const RTTIRegistration<CompoundTemplate> s_compoundTemplateRegistration;
static const TemplateTypeRegistration s_compoundTemplateType(ENTITY_COMPOUND, ENTITY_NULL,
                                                             "CompoundTemplate");

const char* const CompoundTemplate::kDefaultDefinition =
    "<Component Name=\"Test\" Template=\"test/test\" Position=\"0 0 0\" Rotation=\"0 0 0\" "
    "Scale=\"1 1 1\" />\n";

namespace
{
// Property flags of the class record; they are part of its layout check value
// and therefore of the binary format.
constexpr u32 kDefinitionFlags = 0x10000100;
constexpr u32 kElementsFlags = 0x100000;

// Templates whose forwarding walk is running on this thread: a compound that
// reaches itself through its elements forwards once per chain.
thread_local Dynarray<const EntityTemplate*> t_forwarding;
// Compounds whose _Load is running on this thread. Loading one of them again
// from its own elements would wait for itself (or, on the resource worker,
// start its load again without end).
thread_local Dynarray<const EntityTemplate*> t_loading;

// Enters a template into one of the chains above for its scope, unless it is
// on it already (or the chain cannot grow).
class ScopedChainEntry
{
public:
    ScopedChainEntry(Dynarray<const EntityTemplate*>& chain, const EntityTemplate* entityTemplate)
        : m_chain(chain), m_entered(chain.Find(entityTemplate) < 0 && chain.Add(entityTemplate) >= 0)
    {
    }
    ~ScopedChainEntry()
    {
        if (m_entered)
            m_chain.SetSize(m_chain.Size() - 1);
    }
    ScopedChainEntry(const ScopedChainEntry&) = delete;
    ScopedChainEntry& operator=(const ScopedChainEntry&) = delete;
    bool Entered() const { return m_entered; }

private:
    Dynarray<const EntityTemplate*>& m_chain;
    bool m_entered;
};

// The template at `path` when it is a compound whose load is running on this
// thread further up; null otherwise.
EntityTemplate* FindLoadingOnThisThread(TemplateManager& manager, const char* path)
{
    EntityTemplateStub* stub = manager.FindStub(path);
    EntityTemplate* held = stub != nullptr ? stub->GetHeldTemplate() : nullptr;
    return held != nullptr && t_loading.Find(held) >= 0 ? held : nullptr;
}
} // namespace

void CompoundTemplate::RegisterRTTI(RTTIClassBuilder<CompoundTemplate>& builder)
{
    using T = CompoundTemplate;
    builder.Add("Definition", &T::m_definition, kDefinitionFlags);
    builder.Add("Elements", &T::m_elements, kElementsFlags);
}

CompoundTemplate::CompoundTemplate()
{
    SetTypeId(ENTITY_COMPOUND);
    SetDefinition(kDefaultDefinition);
}

CompoundTemplate::~CompoundTemplate()
{
    RTTIValueTraits<RTTIText>::Release(m_definition);
}

CompoundTemplate* CompoundTemplate::Of(EntityTemplate* entityTemplate)
{
    if (entityTemplate == nullptr || !entityTemplate->GetRTTIClass()->IsKindOf(GetStaticRTTIClass()))
        return nullptr;
    return static_cast<CompoundTemplate*>(entityTemplate);
}

const CompoundTemplate* CompoundTemplate::Of(const EntityTemplate* entityTemplate)
{
    return Of(const_cast<EntityTemplate*>(entityTemplate));
}

Entity* CompoundTemplate::CreateEntity()
{
    return new (std::nothrow) CompoundEntity();
}

void CompoundTemplate::SetDefinition(const char* text)
{
    RTTIValueTraits<RTTIText>::Release(m_definition);
    if (text != nullptr)
        RTTIValueTraits<RTTIText>::FromString(text, m_definition);
}

void CompoundTemplate::DestroyElements()
{
    m_elements.Free();
}

void CompoundTemplate::OnManagerShutdown(i32 index)
{
    EntityTemplate::OnManagerShutdown(index);
    DestroyElements();
}

bool CompoundTemplate::GrowBoundsByElement(BoundingBox4& box, const CompoundTemplateElement& element)
{
    const EntityTemplate* elementTemplate = element.GetTemplate();
    if (elementTemplate == nullptr)
        return false;
    box.Expand3D(elementTemplate->GetStaticBounds(), element.GetLocationMatrix());
    return true;
}

void CompoundTemplate::ResolveElementTemplates()
{
    BoundingBox4 box = BoundingBox4::INVALID;
    bool found = false;
    TemplateManager& manager = GetTemplateManager();
    ForEachElement(
        [&](CompoundTemplateElement& element)
        {
            element.SetTemplate(manager.GetTemplate(element.GetTemplateName().c_str(), true));
            found |= GrowBoundsByElement(box, element);
        });
    if (found)
        SetStaticBounds(box);
}

bool CompoundTemplate::_Load()
{
    if (!EntityTemplate::_Load())
        return false;
    ScopedChainEntry loading(t_loading, this);
    BoundingBox4 box = BoundingBox4::INVALID;
    bool found = false;
    TemplateManager& manager = GetTemplateManager();
    ForEachElement(
        [&](CompoundTemplateElement& element)
        {
            if (element.GetTemplateName().IsEmpty())
                return;
            const char* path = element.GetTemplateName().c_str();
            // A compound that reaches itself is held as it stands: its box is
            // not known yet, so it adds nothing to this one.
            if (EntityTemplate* repeated = FindLoadingOnThisThread(manager, path))
            {
                GameConsole::PrintErrorMessage(kChannelEngine,
                                               "Compound template %s names %s, whose definition leads back "
                                               "to it: the cycle is not loaded again",
                                               GetName() != nullptr ? GetName() : "", path);
                element.SetTemplate(repeated);
                return;
            }
            element.AdoptTemplate(manager.LoadTemplate(path, false));
            found |= GrowBoundsByElement(box, element);
        });
    if (found)
        SetStaticBounds(box);
    return true;
}

void CompoundTemplate::OnPropertyChanged(const char* propertyName)
{
    EntityTemplate::OnPropertyChanged(propertyName);
    if (propertyName != nullptr && strcasecmp(propertyName, "Template name") == 0 && !m_elements.IsEmpty())
    {
        // The editor sets a new element's template name first: this gives the
        // element it appends a placement, whichever element was edited.
        m_elements.Last().m_locationMatrix = Matrix::ONE;
    }
    if (propertyName != nullptr && strcasecmp(propertyName, "Definition") == 0)
        DestroyElements();
    ResolveElementTemplates();
    RebuildLiveEntities();
}

void CompoundTemplate::RebuildLiveEntities()
{
    // Rebuilding creates and destroys entities: collect weak links first.
    DynarraySafe<SafePointer<Entity>> compounds;
    for (Entity* entity : GetLiveEntities())
    {
        if (entity->GetTemplate() == this &&
            IsTemplateTypeDerivedFrom(GetTemplateTypeTable(), GetTypeId(), ENTITY_COMPOUND))
            compounds.Add(SafePointer<Entity>(entity));
    }
    for (const SafePointer<Entity>& entry : compounds)
    {
        Entity* entity = entry.Get();
        if (entity == nullptr)
            continue;
        CompoundEntity* compound = static_cast<CompoundEntity*>(entity);
        compound->DestroyParts();
        compound->CreateParts(0);
        compound->RefreshRenderingState();
    }
}

void CompoundTemplate::RequestDependencies()
{
    ScopedChainEntry forwarding(t_forwarding, this);
    if (!forwarding.Entered())
        return;
    ForEachElement(
        [](CompoundTemplateElement& element)
        {
            if (EntityTemplate* elementTemplate = element.GetTemplate())
                elementTemplate->RequestDependencies();
        });
}

void CompoundTemplate::SetResourceFlags(u32 flags)
{
    EntityTemplate::SetResourceFlags(flags);
    ScopedChainEntry forwarding(t_forwarding, this);
    if (!forwarding.Entered())
        return;
    ForEachElement(
        [flags](CompoundTemplateElement& element)
        {
            if (EntityTemplate* elementTemplate = element.GetTemplate())
                elementTemplate->SetResourceFlags(flags);
        });
}

bool CompoundTemplate::DrawElementsDebug(const DynarraySafe<CompoundTemplateElement>& elements,
                                         const Matrix& parent, const HDRColor& color, u32 flags, void* extra,
                                         bool topLevel)
{
    bool drew = false;
    for (const CompoundTemplateElement& element : elements)
    {
        Matrix child;
        child.Mul(parent, element.GetLocationMatrix());
        EntityTemplate* elementTemplate = element.GetTemplate();
        if (elementTemplate != nullptr && !element.IsHidden())
        {
            const bool elementDrew = elementTemplate->DrawDebug(
                child, color, flags, element.GetShaderPreset().c_str(), topLevel ? extra : nullptr);
            drew |= topLevel && elementDrew;
        }
        DrawElementsDebug(element.GetChildren(), child, color, flags, nullptr, false);
    }
    return drew;
}

void CompoundTemplate::DrawElementsDebugSimple(const DynarraySafe<CompoundTemplateElement>& elements,
                                               const Matrix& parent, u32 flags)
{
    for (const CompoundTemplateElement& element : elements)
    {
        Matrix child;
        child.Mul(parent, element.GetLocationMatrix());
        if (EntityTemplate* elementTemplate = element.GetTemplate())
            elementTemplate->DrawDebugSimple(child, flags);
        DrawElementsDebugSimple(element.GetChildren(), child, flags);
    }
}

bool CompoundTemplate::DrawDebug(const Matrix& matrix, const HDRColor& color, u32 flags, const char* name,
                                 void* extra)
{
    (void)name;
    if (IsCompoundTemplateExpanding(this))
        return true;
    ScopedCompoundExpansion expansion(this);
    return DrawElementsDebug(m_elements, matrix, color, flags, extra, true);
}

bool CompoundTemplate::DrawDebugSimple(const Matrix& matrix, u32 flags)
{
    if (IsCompoundTemplateExpanding(this))
        return true;
    ScopedCompoundExpansion expansion(this);
    DrawElementsDebugSimple(m_elements, matrix, flags);
    return !m_elements.IsEmpty();
}
