// The morning's sickness and freezing, drawn from the night's temperatures.
#include "game/shelter/DravonScene.h"

void DravonScene::ProcessSickness()
{
}
