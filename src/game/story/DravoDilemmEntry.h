#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/story/DravoDilemmAnswer.h"
#include "reflection/RTTIRegistration.h"

// One dilemma of a story timeline: a choice put to the player at a location,
// either at the end of the night (`OnEndDay`, panel "Dillemas") or while
// scavenging there (panel "Escape"). The configuration's records never
// change; the campaign state holds the run's copies, whose `Active` is
// cleared when an end-of-day dilemma has been shown.
class DravoDilemmEntry : public RTTIReflected<DravoDilemmEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravoDilemmEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravoDilemmEntry>& builder);

    DravoDilemmEntry() = default;
    // Copies every field, the answers element by element.
    DravoDilemmEntry(const DravoDilemmEntry& other) { *this = other; }
    DravoDilemmEntry& operator=(const DravoDilemmEntry& other);
    DravoDilemmEntry(DravoDilemmEntry&&) = default;
    DravoDilemmEntry& operator=(DravoDilemmEntry&&) = default;

    // Whether the dilemma asks for a diary event first: only when both
    // names are set.
    bool HasRequirement() const { return !m_reqEventGroupName.IsEmpty() && !m_reqEventName.IsEmpty(); }
    // Answer A is the first of the answers, B the second; null when the
    // dilemma has fewer.
    const DravoDilemmAnswer* GetAnswer(i32 index) const;

    // The scene name, compared as text, at which the dilemma comes up.
    NameString m_location;
    NameString m_reqEventGroupName;
    NameString m_reqEventName;
    NameString m_title;
    DravoDilemmAnswer m_continueAnswer;
    DynarraySafe<DravoDilemmAnswer> m_answers;
    bool m_active = true;
    bool m_onEndDay = true;
};
