#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/entities/DravonComponentHost.h"
#include "scene/CompoundEntity.h"
#include "text/StringReplacementContainer.h"

// A game entity: a character, an item or a piece of the shelter. It is a
// compound entity of the scene (its template's elements become its parts)
// and the host of the components its template lists. It is made by its
// template (DravonGameEntityTemplate), never by class name.
//
// So far it carries, besides the two bases, its tag list, which the
// configurations' rules read and write, and the values its story text was
// last set with. Main thread only.
class DravonGameEntity : public RTTIReflected<DravonGameEntity, CompoundEntity>, public DravonComponentHost
{
public:
    static constexpr const char* kRTTIClassName = "DravonGameEntity";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonGameEntity>&) {}

    DravonGameEntity() = default;
    ~DravonGameEntity() override;

    // The game entity behind `entity` (any kind derived from it); null when
    // it is none.
    static DravonGameEntity* From(Entity* entity);

    // Whether the tag list holds `tag`, compared as text (a null text is the
    // empty name).
    bool HasTag(const char* tag) const;
    // The same, compared as interned names.
    bool HasTagName(const NameString& tag) const;
    // Adds `tag` unless the list already holds it.
    virtual void AddTag(const NameString& tag);

    const DynarraySafe<NameString>& GetTags() const { return m_tags; }

    // Called when the template's AI constants change or the template is
    // loaded again: the entity's own constants are to mirror them. The
    // entity keeps no AI constants yet, so there is nothing to update.
    void SyncAIConstantsWithTemplate() {}

    // The values the entity's story text was last set with: its text
    // replacements and two text variants (0 and 0 unless a rule set others).
    // Info boxes about the entity show their texts with them.
    StringReplacementContainer& GetStoryTextReplacements() { return m_storyTextReplacements; }
    const StringReplacementContainer& GetStoryTextReplacements() const { return m_storyTextReplacements; }
    i32 GetStoryTextVariantFirst() const { return m_storyTextVariantFirst; }
    i32 GetStoryTextVariantSecond() const { return m_storyTextVariantSecond; }
    void SetStoryTextVariants(i32 first, i32 second)
    {
        m_storyTextVariantFirst = first;
        m_storyTextVariantSecond = second;
    }

private:
    DynarraySafe<NameString> m_tags;
    StringReplacementContainer m_storyTextReplacements;
    i32 m_storyTextVariantFirst = 0;
    i32 m_storyTextVariantSecond = 0;
};
