#pragma once
#include "core/names/NameString.h"

// The answer to DRAVON_EVENT_GETPSYCHEINFO: the character's psyche tag, the
// first part of the text keys its cheering and comments are built from, and
// the variant of the psyche in force while it is traumatised (empty when it
// is not, and for kids). Both empty when no emotional component answers.
struct DravonPsycheInfo
{
    NameString psycheTag;
    NameString psycheTagModifier;
};
