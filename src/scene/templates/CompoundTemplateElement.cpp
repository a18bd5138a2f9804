/*
 * Holds one node of a compound's element tree: its reflected data, its children and one counted
 * reference to the template it uses. Copying adds a reference, moving hands it over, and the
 * destructor gives it back. SetTemplate suits a borrowed pointer and AdoptTemplate one whose
 * reference the caller already owns; both drop the old template through ReleaseTemplate.
 */
#include "scene/templates/CompoundTemplateElement.h"

#include "resources/templates/EntityTemplate.h"

#include <utility>

namespace
{
// Property flags of the element record; they are part of its layout check
// value and therefore of the binary format.
constexpr u32 kTemplatePathFlags = 0x1000;
constexpr u32 kLocationMatrixFlags = 0x10000;
} // namespace

void CompoundTemplateElement::RegisterRTTI(RTTIClassBuilder<CompoundTemplateElement>& builder)
{
    using T = CompoundTemplateElement;
    // m_template is not registered: CompoundTemplate finds it from "Template name" during a load
    // or after an edit.
    builder.Add("Name", &T::m_name);
    builder.Add("Template name", &T::m_templateName, kTemplatePathFlags);
    builder.Add("Location matrix", &T::m_locationMatrix, kLocationMatrixFlags);
    builder.Add("Shader preset", &T::m_shaderPreset);
    builder.Add("Animation", &T::m_animation);
    builder.Add("Children", &T::m_children);
    builder.Add("Hidden", &T::m_hidden);
    builder.Add("HiddenInGame", &T::m_hiddenInGame);
}

CompoundTemplateElement::CompoundTemplateElement() = default;

CompoundTemplateElement::~CompoundTemplateElement()
{
    ReleaseTemplate();
}

// The assignment releases whatever m_template holds, so the member must start as null.
CompoundTemplateElement::CompoundTemplateElement(const CompoundTemplateElement& other) : RTTIReflected()
{
    *this = other;
}

CompoundTemplateElement& CompoundTemplateElement::operator=(const CompoundTemplateElement& other)
{
    if (this == &other)
        return *this;
    m_name = other.m_name;
    m_templateName = other.m_templateName;
    m_shaderPreset = other.m_shaderPreset;
    m_animation = other.m_animation;
    m_locationMatrix = other.m_locationMatrix;
    m_hidden = other.m_hidden;
    m_hiddenInGame = other.m_hiddenInGame;
    SetTemplate(other.m_template);
    m_children.Assign(other.m_children);
    return *this;
}

// Exchanging with null leaves the source nothing to release, so the template's count stays
// unchanged.
CompoundTemplateElement::CompoundTemplateElement(CompoundTemplateElement&& other) noexcept
    : RTTIReflected(), m_name(std::move(other.m_name)), m_templateName(std::move(other.m_templateName)),
      m_shaderPreset(std::move(other.m_shaderPreset)), m_animation(std::move(other.m_animation)),
      m_locationMatrix(other.m_locationMatrix), m_children(std::move(other.m_children)),
      m_hidden(other.m_hidden), m_hiddenInGame(other.m_hiddenInGame),
      m_template(std::exchange(other.m_template, nullptr))
{
}

CompoundTemplateElement& CompoundTemplateElement::operator=(CompoundTemplateElement&& other) noexcept
{
    // Without this test a self-move would release the held template and end with null.
    if (this == &other)
        return *this;
    m_name = std::move(other.m_name);
    m_templateName = std::move(other.m_templateName);
    m_shaderPreset = std::move(other.m_shaderPreset);
    m_animation = std::move(other.m_animation);
    m_locationMatrix = other.m_locationMatrix;
    m_children = std::move(other.m_children);
    m_hidden = other.m_hidden;
    m_hiddenInGame = other.m_hiddenInGame;
    ReleaseTemplate();
    m_template = std::exchange(other.m_template, nullptr);
    return *this;
}

void CompoundTemplateElement::SetTemplate(EntityTemplate* entityTemplate)
{
    // Reference the new one first: it may be the one held.
    if (entityTemplate != nullptr)
        entityTemplate->AddRef();
    // Setting the template already held takes a count of 1 to 2 and back to 1; releasing first
    // would reach 0.
    ReleaseTemplate();
    m_template = entityTemplate;
}

// No AddRef here: a pointer passed without a reference of its own would later be released once too
// often.
void CompoundTemplateElement::AdoptTemplate(EntityTemplate* referencedTemplate)
{
    ReleaseTemplate();
    m_template = referencedTemplate;
}

void CompoundTemplateElement::ReleaseTemplate()
{
    if (m_template != nullptr)
        m_template->Release();
    // Cleared so that a later call, such as the destructor's, releases nothing.
    m_template = nullptr;
}
