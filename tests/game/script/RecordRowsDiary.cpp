// The diary's records.
#include "RecordTableCheck.h"

const std::vector<RecordRow>& DiaryRecordRows()
{
    static const std::vector<RecordRow> rows = {};
    return rows;
}
