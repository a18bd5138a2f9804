/*
 * Keeps one flag for the whole process and hands it out by reference.
 */
#include "game/ui/editors/DravonUIPanelCustomContentEditorParams.h"

bool& CustomDwellerDeletedFlag()
{
    static bool s_deleted = false;
    return s_deleted;
}
