// The heritage manager's records.
#include "RecordTableCheck.h"

#include "game/story/heritage/DravonHeritageItem.h"

// Supplies a one-row table that pairs the key State with the text 11 and names its type's check.
const std::vector<RecordRow>& HeritageRecordRows()
{
    static const std::vector<RecordRow> rows = {
        {"DravonHeritageItem", {"IdName", "State"}, {{"State", "11"}}, &CheckRecordType<DravonHeritageItem>},
    };
    return rows;
}
