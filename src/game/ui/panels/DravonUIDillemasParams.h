#pragma once
#include "core/names/NameString.h"
#include "game/ui/panels/DravonUIPanelParams.h"

class DravoDilemmAnswer;
class DravoDilemmEntry;

// What a dilemma panel ("Dillemas" at the end of the night, "Escape" at a
// scavenging location) is opened with: the texts it shows and the answers
// behind its buttons, all taken from one dilemma of the run's list.
//
// A dilemma with fewer than two answers gives empty texts and null
// pointers for the answers it lacks. The pointers point into the campaign
// state's dilemma list; the panel hands `m_dilemma` back to the answer
// operations of the dilemmas configuration, which check it is still one of
// the open dilemmas before reading it.
class DravonUIDillemasParams : public DravonUIPanelParams
{
public:
    ~DravonUIDillemasParams() override = default;
    const char* GetClassName() const override { return "DravonUIDillemasParams"; }

    // Fills every field from `dilemma`.
    void FillFrom(const DravoDilemmEntry& dilemma);

    NameString m_continueText;
    NameString m_title;
    NameString m_answerAText;
    NameString m_answerBText;
    const DravoDilemmAnswer* m_continueAnswer = nullptr;
    const DravoDilemmAnswer* m_answerA = nullptr;
    const DravoDilemmAnswer* m_answerB = nullptr;
    // The dilemma this panel asks; several panels may be open at once.
    const DravoDilemmEntry* m_dilemma = nullptr;
};
