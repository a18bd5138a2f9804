#include "app/startup/CustomContentCrc.h"

const CRC32Table& GetCustomContentCrcTable()
{
    static const CRC32Table s_table = []
    {
        CRC32Table table;
        CRC32::Init(table, kCustomContentCrcPolynomial);
        return table;
    }();
    return s_table;
}

namespace
{
// Builds the table while the program is still single-threaded.
[[maybe_unused]] const CRC32Table& g_customContentCrcTable = GetCustomContentCrcTable();
} // namespace
