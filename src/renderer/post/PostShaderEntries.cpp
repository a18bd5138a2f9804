// The post-processing shader table.
#include "renderer/post/PostShaderEntries.h"

PostShaderEntryDescription DescribePostShaderEntry(u32 entry, const PostShaderTableSettings& settings)
{
    (void)entry;
    (void)settings;
    return PostShaderEntryDescription();
}
