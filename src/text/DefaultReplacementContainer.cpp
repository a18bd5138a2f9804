/*
 * Creates the shared container on the first call and answers that same object afterwards.
 */
#include "text/DefaultReplacementContainer.h"

#include "text/StringReplacementContainer.h"

StringReplacementContainer& GetDefaultReplacementContainer()
{
    static StringReplacementContainer s_container;
    return s_container;
}
