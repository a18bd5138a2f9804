// The quality-dependent option words a material's shader request loses:
// the rows of each quality level and platform mode, blanked in place with
// spaces, one whole-word match per word.
#include "renderer/meshes/MeshMaterial.h"

#include <gtest/gtest.h>

#include <string>

namespace meshstriptest
{
struct StripCase
{
    const char* options;
    u32 quality;
    u32 platformMode;
    const char* expected;
};

TEST(MeshShaderStripTest, BlanksTheRowsOfTheQualityLevelAndPlatform)
{
    const StripCase cases[] = {
        // Level 1 keeps row 0 (ENV_MAP); level 0 blanks both; 3 and up
        // nothing of these.
        {"SHADOWMAP_FILTERING ENV_MAP", 1, 0, "                    ENV_MAP"},
        {"SHADOWMAP_FILTERING ENV_MAP", 0, 0, "                           "},
        {"SHADOWMAP_FILTERING ENV_MAP", 3, 0, "SHADOWMAP_FILTERING ENV_MAP"},
        {"SHADOWMAP_FILTERING ENV_MAP", 4, 0, "SHADOWMAP_FILTERING ENV_MAP"},
        {"SHADOWMAP_FILTERING ENV_MAP", 7, 0, "SHADOWMAP_FILTERING ENV_MAP"},
        // A word that goes on is no match; the search resumes after it.
        {"SHADOWMAP_FILTERING SHADOWMAP", 0, 0, "                             "},
        {"ENV_MAPX ENV_MAP", 0, 0, "ENV_MAPX        "},
        // A match inside a longer word counts when the word ends there.
        {"NOSHADOWMAP SHADOWMAP", 0, 0, "NO          SHADOWMAP"},
        // One occurrence per word and row: rows 1 and 2 both name
        // SHADOWMAP_FILTERING.
        {"DESATURATION DESATURATION", 0, 0, "             DESATURATION"},
        {"SHADOWMAP_FILTERING SHADOWMAP_FILTERING", 1, 0, "                                       "},
        {"SHADOWMAP_FILTERING SHADOWMAP_FILTERING", 2, 0, "                    SHADOWMAP_FILTERING"},
        // Platform modes 1 and 2 read rows 5 to 9; any other mode the desktop's.
        {"ENV_MAP SPECULAR DESATURATION", 0, 1, "                 DESATURATION"},
        {"ENV_MAP SPECULAR DESATURATION", 2, 2, "ENV_MAP          DESATURATION"},
        {"ENV_MAP SPECULAR DESATURATION", 0, 3, "        SPECULAR             "},
        {"", 0, 0, ""},
    };
    for (const StripCase& c : cases)
    {
        std::string options = c.options;
        StripMeshShaderOptions(options, c.quality, c.platformMode);
        EXPECT_EQ(options, c.expected)
            << "\"" << c.options << "\" at level " << c.quality << ", mode " << c.platformMode;
    }
}

TEST(MeshShaderStripTest, RowsBeyondTheTableAreEmpty)
{
    EXPECT_STREQ(GetMeshShaderStripRow(1)[2], "SHADOWMAP_FILTERING");
    EXPECT_EQ(GetMeshShaderStripRow(1)[3], nullptr);
    EXPECT_EQ(GetMeshShaderStripRow(10)[0], nullptr);
    EXPECT_EQ(GetMeshShaderStripRow(0xFFFFFFFFu)[0], nullptr);
}
} // namespace meshstriptest
