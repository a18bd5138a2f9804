// What the data build refuses in a readable source before converting it:
// elements nested past what the XML readers accept, reported with the file
// and the line instead of a parser that recurses until the stack runs out.
#include "DataBuild.h"

#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace
{
void WriteSourceFile(const std::string& path, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Line 1 holds `first`, then each of the `levels` elements opens a line.
std::string DeepSource(const std::string& first, u32 levels)
{
    std::string text = first + "\n";
    for (u32 i = 0; i < levels; ++i)
    {
        text += i == 0 ? "<MeshTemplate>\n" : "<Properties>\n";
    }
    for (u32 i = 1; i < levels; ++i)
    {
        text += "</Properties>";
    }
    return text + "</MeshTemplate>\n";
}
} // namespace

TEST(DataBuildSourceChecks, ASourceNestedAHundredThousandDeepIsRefusedWithItsFileAndLine)
{
    struct Case
    {
        const char* path;
        const char* firstLine;
    };
    const Case cases[] = {
        {"templates/Props/Deep.template",
         "<TemplateStub GUID=\"5A1E7C30-0B4D-4E21-9A6F-3C2D8E0F9001\" Type=\"1\"/>"},
        {"common/Deep.bin.xml", "<?xml version=\"1.0\"?>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        testsupport::TempHome home;
        const std::string sources = home.Path() + "/data";
        WriteSourceFile(sources + "/" + c.path, DeepSource(c.firstLine, 100000));
        std::string error;
        EXPECT_FALSE(databuild::BuildData(sources, home.Path() + "/build", error));
        // The element on line 514 is the 513th level.
        EXPECT_NE(error.find(std::string(c.path) + ":514: elements nested deeper than 512 levels"),
                  std::string::npos)
            << error;
    }
}
