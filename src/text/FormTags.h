#pragma once
#include "platform/Types.h"

// Form selectors: which grammatical form a text is shown in.
inline constexpr u32 kFormMasculine = 0;
inline constexpr u32 kFormFeminine = 1;
inline constexpr u32 kFormNone = 2;

// Resolves the form tags of a text for two selectors (kFormMasculine or
// kFormFeminine each). A tag is "{", a form letter ("m"/"M" masculine, "f"/"F"
// feminine), a selector letter ("s"/"S" tests `primary`, "r"/"R" tests
// `secondary`), the content and "}"; the content is kept when the tested
// selector names the tag's form and dropped otherwise, and a "|" inside kept
// content is dropped. Outside dropped content a space is not repeated after a
// space already produced. An invalid tag is logged and gives an unchanged
// copy of the whole text; a text ending inside a tag gives what was produced
// up to its end; a null or empty text gives an empty one.
//
// Answers a new zero-terminated text from MemAlloc (the caller frees it with
// MemFree); null only when memory runs out.
unichar* ResolveFormTags(const unichar* text, u32 primary, u32 secondary);
