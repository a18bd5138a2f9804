// The character sheet's texts of an item entity's parameters.
#include "game/items/DravonItemEntity.h"

bool DravonItemEntity::IsParameterStateShown(const NameString&) const
{
    return true;
}

bool DravonItemEntity::GetParameterLevelTexts(Dynarray<unichar>& text)
{
    text.Add(0);
    return !m_parameters.IsEmpty();
}

bool DravonItemEntity::AppendStateNotes(Dynarray<unichar>&, const NameString&, bool)
{
    return false;
}

void DravonItemEntity::AppendMoraleNote(Dynarray<unichar>&, const NameString&) {}

bool DravonItemEntity::HasDelayedStateNote(const NameString&)
{
    return false;
}
