/*
 * Both day-begin hooks only note their call in the system call log.
 */
#include "game/flow/GameSystemCallLog.h"
#include "game/story/DravonDiary.h"

void DravonDiary::OnDayBegin()
{
    RecordGameSystemCall("DravonDiary::OnDayBegin");
}

void DravonDiary::OnDayBeginEnd()
{
    RecordGameSystemCall("DravonDiary::OnDayBeginEnd");
}
