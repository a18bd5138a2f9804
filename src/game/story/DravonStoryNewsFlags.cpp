/*
 * Holds the one news-flags object, built on the first call.
 */
#include "game/story/DravonStoryNewsFlags.h"

DravonStoryNewsFlags& GetDravonStoryNewsFlags()
{
    static DravonStoryNewsFlags flags;
    return flags;
}
