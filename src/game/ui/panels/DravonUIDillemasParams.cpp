/*
 * Fills the panel's parameters from one dilemma: the texts are held by the parameters themselves,
 * while the answers stay pointers that are valid only as long as the dilemma.
 */
#include "game/ui/panels/DravonUIDillemasParams.h"

#include "game/story/DravoDilemmEntry.h"

namespace
{
constexpr i32 kDillemasParamsAnswerA = 0;
constexpr i32 kDillemasParamsAnswerB = 1;

// A null answer gives an empty text, so FillFrom needs no check.
NameString DillemasParamsTextOf(const DravoDilemmAnswer* answer)
{
    return answer != nullptr ? answer->m_text : NameString();
}
} // namespace

void DravonUIDillemasParams::FillFrom(const DravoDilemmEntry& dilemma)
{
    m_dilemma = &dilemma;
    m_continueAnswer = &dilemma.m_continueAnswer;
    m_answerA = dilemma.GetAnswer(kDillemasParamsAnswerA);
    m_answerB = dilemma.GetAnswer(kDillemasParamsAnswerB);
    m_continueText = dilemma.m_continueAnswer.m_text;
    m_title = dilemma.m_title;
    m_answerAText = DillemasParamsTextOf(m_answerA);
    m_answerBText = DillemasParamsTextOf(m_answerB);
}
