/*
 * Hands out a single function-local object, built at the first call and shared by later callers.
 */
#include "bindings/LUAConfigHelper.h"

LUAConfigHelper& GetLUAConfigHelper()
{
    static LUAConfigHelper helper;
    return helper;
}
