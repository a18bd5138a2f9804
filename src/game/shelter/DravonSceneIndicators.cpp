// The running scene's indicators over dwellers and items.
#include "game/flow/GameSystemCallLog.h"
#include "game/shelter/DravonScene.h"

void DravonScene::SetIndicatorsVisible(bool visible)
{
    RecordGameSystemCall("DravonScene::SetIndicatorsVisible");
    m_indicatorsHidden = !visible;
    if (visible)
        SetItemIconsVisible(true);
    else
        HideItemIcons();
}
