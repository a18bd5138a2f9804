// The records of comment and trigger timelines, the radio, dilemmas and other configurations.
#include "RecordTableCheck.h"

const std::vector<RecordRow>& StoryRecordRows()
{
    static const std::vector<RecordRow> rows = {};
    return rows;
}
