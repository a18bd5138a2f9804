#include "game/flow/DravonGameDelegate.h"

void DravonGameDelegate::EndDay() {}

void DravonGameDelegate::EndGame(i32 resultKind)
{
    m_endGameKind = resultKind;
}

void DravonGameDelegate::EndWar() {}

void DravonGameDelegate::OnGameFinished() {}
