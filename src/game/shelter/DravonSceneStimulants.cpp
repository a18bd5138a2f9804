// The morning's share-out of coffee and smokes.
#include "game/shelter/DravonScene.h"

void DravonScene::ConsumeStimulants()
{
}
