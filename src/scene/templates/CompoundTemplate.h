#pragma once
#include "core/containers/Dynarray.h"
#include "resources/templates/EntityTemplate.h"
#include "scene/templates/CompoundTemplateElement.h"

// The template of compound entities (kind ENTITY_COMPOUND): a tree of
// elements, each naming a template placed relative to its parent element.
// The template resolves and holds the element templates, keeps "Static
// bounding box" around them, carries editor edits to the live compound
// entities, draws itself for debugging and passes resource flags and
// dependency requests on to the templates it uses. "Definition" is free text
// that nothing reads; editing it empties "Elements".
//
// Walks over the elements take one top-level element at a time and visit its
// subtree breadth-first (the element, its children, their children, ...).
// Main thread, except _Load, which runs on the loading thread before the
// template is shared.
class CompoundTemplate : public RTTIReflected<CompoundTemplate, EntityTemplate>
{
public:
    static constexpr const char* kRTTIClassName = "CompoundTemplate";
    static void RegisterRTTI(RTTIClassBuilder<CompoundTemplate>& builder);

    // The 95-character sample line (and newline) a new template's
    // "Definition" holds.
    static const char* const kDefaultDefinition;

    CompoundTemplate();
    ~CompoundTemplate() override;
    CompoundTemplate(const CompoundTemplate&) = delete;
    CompoundTemplate& operator=(const CompoundTemplate&) = delete;

    // The compound template behind `entityTemplate` (any class derived from
    // this one); null when it is none.
    static CompoundTemplate* Of(EntityTemplate* entityTemplate);
    static const CompoundTemplate* Of(const EntityTemplate* entityTemplate);

    const char* GetTemplateClassName() const override { return "CompoundTemplate"; }
    // A new CompoundEntity, without parts.
    Entity* CreateEntity() override;
    const char* GetEntityClassName() const override { return "CompoundEntity"; }
    // The base behaviour (live entities hear of the change); then a "Template
    // name" edit resets the last top-level element's matrix to the identity
    // (whichever element was edited), a "Definition" edit empties the
    // elements; then the element templates are resolved again and the live
    // compound entities rebuilt.
    void OnPropertyChanged(const char* propertyName) override;
    // The base load; then every element with a template name loads and holds
    // its template here and the bounds are grown around them. An element
    // naming a compound whose load runs further up this thread (a cycle) is
    // logged and holds that template as it stands, adding nothing to the
    // bounds.
    bool _Load() override;
    // Asks every element template, whole tree, for its dependencies; the
    // element templates themselves are not loaded here.
    void RequestDependencies() override;
    // This template's flags, then the same flags on every element template.
    void SetResourceFlags(u32 flags) override;
    // Draws each element template not "Hidden" (its children still are) at
    // its place under `matrix`, with the element's shader preset; `name` is
    // not used, `extra` goes to top-level elements only. True when a
    // top-level element's template drew. Under expansion already: true,
    // nothing drawn.
    bool DrawDebug(const Matrix& matrix, const HDRColor& color, u32 flags, const char* name,
                   void* extra) override;
    // Draws every element template, hidden ones too. True when there are
    // top-level elements (or under expansion already).
    bool DrawDebugSimple(const Matrix& matrix, u32 flags) override;
    bool AllowsReadAhead() const override { return false; }

    // Looks every element's template up by "Template name" (loading it when
    // absent) and holds it; "Static bounding box" becomes the box of the
    // found templates' boxes, each under its element's own matrix only, and
    // keeps its value when none is found.
    void ResolveElementTemplates();
    // Destroys the parts of every live compound entity made from this
    // template and creates them again from the current elements.
    void RebuildLiveEntities();
    // Destroys every element; the list becomes empty.
    void DestroyElements();
    // Lets go of the element templates while every resource still lives:
    // compounds that name each other (a cycle in a modder's data) would
    // otherwise release a template the pool had already deleted.
    void OnManagerShutdown(i32 index) override;

    // Visits every element of every top-level element's subtree in walk
    // order (see the class comment). `visit` takes a CompoundTemplateElement&.
    template <class Visit> void ForEachElement(Visit&& visit);
    template <class Visit> void ForEachElement(Visit&& visit) const;

    DynarraySafe<CompoundTemplateElement>& GetElements() { return m_elements; }
    const DynarraySafe<CompoundTemplateElement>& GetElements() const { return m_elements; }
    // Null when there is no text.
    const char* GetDefinition() const { return m_definition; }
    // Replaces the text with a copy of `text` (null: none).
    void SetDefinition(const char* text);

private:
    // Grows `box` by the element template's bounds under the element's own
    // matrix; false when the element has no template.
    static bool GrowBoundsByElement(BoundingBox4& box, const CompoundTemplateElement& element);
    bool DrawElementsDebug(const DynarraySafe<CompoundTemplateElement>& elements, const Matrix& parent,
                           const HDRColor& color, u32 flags, void* extra, bool topLevel);
    void DrawElementsDebugSimple(const DynarraySafe<CompoundTemplateElement>& elements, const Matrix& parent,
                                 u32 flags);

    DynarraySafe<CompoundTemplateElement> m_elements;
    RTTIText m_definition = nullptr;
};

namespace compound_detail
{
// Breadth-first over one subtree with a work list of element addresses.
template <class Element, class Visit> void VisitSubtree(Element& root, Visit& visit)
{
    Dynarray<Element*> work;
    work.Add(&root);
    for (i32 next = 0; next < work.Size(); ++next)
    {
        Element* element = work[next];
        visit(*element);
        for (Element& child : element->m_children)
            work.Add(&child);
    }
}
} // namespace compound_detail

template <class Visit> void CompoundTemplate::ForEachElement(Visit&& visit)
{
    for (CompoundTemplateElement& element : m_elements)
        compound_detail::VisitSubtree(element, visit);
}

template <class Visit> void CompoundTemplate::ForEachElement(Visit&& visit) const
{
    for (const CompoundTemplateElement& element : m_elements)
        compound_detail::VisitSubtree(element, visit);
}
