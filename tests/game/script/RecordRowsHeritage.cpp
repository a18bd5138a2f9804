// The heritage manager's records.
#include "RecordTableCheck.h"

const std::vector<RecordRow>& HeritageRecordRows()
{
    static const std::vector<RecordRow> rows = {};
    return rows;
}
