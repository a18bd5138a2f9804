#include "game/story/DravonDiary.h"

DravonDiary& DravonDiary::operator=(const DravonDiary& other)
{
    if (this == &other)
        return *this;
    return *this;
}
