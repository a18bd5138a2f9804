#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Matrix.h"
#include "core/names/NameString.h"
#include "reflection/RTTIRegistration.h"

class EntityTemplate;

// One node of a compound template's element tree: the template it names, its
// placement relative to its parent element (or to the compound entity at the
// top level), what a mesh part made from it starts with, and its visibility
// switches. The resolved template is derived data, never serialised; the
// element holds one reference on it, so copies and destruction move that
// reference with the element. A new element is placed at the identity.
class CompoundTemplateElement : public RTTIReflected<CompoundTemplateElement, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "CompoundTemplateElement";
    static void RegisterRTTI(RTTIClassBuilder<CompoundTemplateElement>& builder);

    CompoundTemplateElement();
    ~CompoundTemplateElement() override;
    // Copies names, matrix, flags and (recursively) the children; the held
    // template becomes the source's, with a reference of its own.
    CompoundTemplateElement(const CompoundTemplateElement& other);
    CompoundTemplateElement& operator=(const CompoundTemplateElement& other);
    // Takes the source's children and template reference; the source is left
    // without either.
    CompoundTemplateElement(CompoundTemplateElement&& other) noexcept;
    CompoundTemplateElement& operator=(CompoundTemplateElement&& other) noexcept;

    // Holds `entityTemplate` (may be null) in place of the current one:
    // releases the old reference and adds one to the new template.
    void SetTemplate(EntityTemplate* entityTemplate);
    // Holds a template whose reference the caller hands over (the result of
    // TemplateManager::LoadTemplate); releases the old reference.
    void AdoptTemplate(EntityTemplate* referencedTemplate);
    EntityTemplate* GetTemplate() const { return m_template; }

    const NameString& GetName() const { return m_name; }
    const NameString& GetTemplateName() const { return m_templateName; }
    const NameString& GetShaderPreset() const { return m_shaderPreset; }
    const NameString& GetAnimation() const { return m_animation; }
    const Matrix& GetLocationMatrix() const { return m_locationMatrix; }
    DynarraySafe<CompoundTemplateElement>& GetChildren() { return m_children; }
    const DynarraySafe<CompoundTemplateElement>& GetChildren() const { return m_children; }
    bool IsHidden() const { return m_hidden; }
    bool IsHiddenInGame() const { return m_hiddenInGame; }

    NameString m_name;
    NameString m_templateName;
    NameString m_shaderPreset;
    NameString m_animation;
    Matrix m_locationMatrix = Matrix::ONE;
    DynarraySafe<CompoundTemplateElement> m_children;
    bool m_hidden = false;
    bool m_hiddenInGame = false;

private:
    void ReleaseTemplate();

    EntityTemplate* m_template = nullptr;
};
