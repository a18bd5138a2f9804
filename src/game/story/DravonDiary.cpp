#include "game/story/DravonDiary.h"

namespace
{
DravonDiary g_diary;
} // namespace

DravonDiary& GetDravonDiary()
{
    return g_diary;
}
