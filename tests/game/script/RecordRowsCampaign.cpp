// The records of the campaign state.
#include "RecordTableCheck.h"

const std::vector<RecordRow>& CampaignRecordRows()
{
    static const std::vector<RecordRow> rows = {};
    return rows;
}
