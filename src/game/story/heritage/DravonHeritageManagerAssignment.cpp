#include "game/story/heritage/DravonHeritageManager.h"

DravonHeritageManager& DravonHeritageManager::operator=(const DravonHeritageManager& other)
{
    if (this == &other)
        return *this;
    return *this;
}
