// What the data build refuses in a readable source before converting it:
// keys the engine's reader would pass over (a misspelt property keeps its
// default without a word), reported with the file, the line and the nearest
// known key; and elements nested past what the XML readers accept, reported
// with the file and the line instead of a parser that recurses until the
// stack runs out.
#include "DataBuild.h"
#include "SourceKeyCheck.h"

#include "support/SourcePaths.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
// Parent folders come first because an output stream creates no folders and would then drop the
// bytes. Binary mode keeps the bytes and line breaks as given, which the line numbers in the
// expected messages depend on. The temporary stream closes at the end of its statement, so the
// file is complete when the function returns.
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
    // Starts at 1 because level 0 is the MeshTemplate, closed by the return statement after all
    // the Properties inside it.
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
        // A new home for each case keeps the first deep file out of the second build, where it
        // could be the one reported.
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

// A configuration source with one misspelt key, as an editor would leave it.
TEST(DataBuildSourceChecks, AMisspeltConfigurationKeyFailsTheBuildWithTheNearestKnownKey)
{
    testsupport::TempHome home;
    const std::string sources = home.Path() + "/data";
    WriteSourceFile(sources + "/common/MainConfig.bin.xml",
                    "<DravonMainParams>\n"
                    "    <Properties ClassName=\"DravonMainParams\">\n"
                    "        <Prop Name=\"MenuSceneName\" Value=\"Shelter\" />\n"
                    "        <Prop Name=\"DayDurationInSecond\" Value=\"600.000000\" />\n"
                    "    </Properties>\n"
                    "</DravonMainParams>\n");
    std::string error;
    EXPECT_FALSE(databuild::BuildData(sources, home.Path() + "/build", error));
    // The search text begins at the file name, so the check does not depend on how the temporary
    // folder before it is written.
    EXPECT_NE(error.find("MainConfig.bin.xml:4: unknown key \"DayDurationInSecond\" in DravonMainParams; "
                         "nearest known key \"DayDurationInSeconds\""),
              std::string::npos)
        << error;
}

TEST(DataBuildSourceChecks, AYesNoKeyWrittenAsAWordFailsTheBuildAndANumberPasses)
{
    struct YesNoCase
    {
        const char* value;
        bool refused;
    };
    // Words and an empty value are refused; the digits 1 and 0 are taken.
    const YesNoCase cases[] = {{"true", true}, {"false", true}, {"", true}, {"1", false}, {"0", false}};
    for (const YesNoCase& c : cases)
    {
        SCOPED_TRACE(c.value);
        testsupport::TempHome home;
        const std::string sources = home.Path() + "/data";
        // The value is spliced into the third line of the source, which is the line the refusal
        // has to name.
        WriteSourceFile(sources + "/common/MainConfig.bin.xml",
                        std::string("<DravonMainParams>\n"
                                    "    <Properties ClassName=\"DravonMainParams\">\n"
                                    "        <Prop Name=\"GodMode\" Value=\"") +
                            c.value +
                            "\" />\n"
                            "    </Properties>\n"
                            "</DravonMainParams>\n");
        std::string error;
        // The result is not read here: the checks below look only at whether the message holds the
        // yes/no refusal.
        databuild::BuildData(sources, home.Path() + "/build", error);
        const std::string refusal =
            std::string("MainConfig.bin.xml:3: yes/no key \"GodMode\" in DravonMainParams "
                        "has the value \"") +
            c.value + "\"; write 1 or 0";
        // Each comparison works both ways: the text must be there for a refused value and absent
        // for 1 and 0. The second looks for the bare phrase, so a yes/no complaint about a digit
        // would be caught even if it were worded or placed differently.
        EXPECT_EQ(error.find(refusal) != std::string::npos, c.refused) << error;
        EXPECT_EQ(error.find("yes/no key") != std::string::npos, c.refused) << error;
    }
}

TEST(DataBuildSourceChecks, EveryKeyTheReaderWouldPassOverIsReportedWhereverItIsNested)
{
    struct Case
    {
        const char* what;
        const char* source;
        const char* report; // null: the source is clean
    };
    // Line breaks stand only where the expected line is 3; the other sources are a single line.
    // The owner named in a report is the innermost record: the misspelt greeting key belongs to
    // DravonTraderConfig, the entry's class, not to the DravonTradingConfig around it. For the
    // attribute form the owner is the key itself, Version, and its Name attribute is not reported.
    const Case cases[] = {
        {"a clean source",
         "<DravonMainParams><Properties ClassName=\"DravonMainParams\">"
         "<Prop Name=\"MenuSceneName\" Value=\"Shelter\"/></Properties></DravonMainParams>",
         nullptr},
        {"a level of a class that is not the object's",
         "<DravonMainParams><Properties ClassName=\"DravonMainParam\"/></DravonMainParams>",
         "x.xml:1: unknown class level \"DravonMainParam\" in DravonMainParams; nearest known key "
         "\"DravonMainParams\""},
        {"a key of an array entry's record",
         "<DravonTradingConfig><Properties ClassName=\"DravonTradingConfig\">\n"
         "<Prop Name=\"Entries\"><Entry><Properties ClassName=\"DravonTraderConfig\">\n"
         "<Prop Name=\"GreetingSpeech\" Value=\"Hello\"/>"
         "</Properties></Entry></Prop></Properties></DravonTradingConfig>",
         "x.xml:3: unknown key \"GreetingSpeech\" in DravonTraderConfig; nearest known key "
         "\"GreetingsSpeech\""},
        {"an attribute of an embedded attribute-form record (its holder's own are not keys)",
         "<ProjectConfig><Properties ClassName=\"ProjectConfig\">"
         "<Prop Name=\"Version\" Major=\"1\" Minr=\"2\"/></Properties></ProjectConfig>",
         "x.xml:1: unknown attribute \"Minr\" in Version; nearest known key \"Minor\""},
        {"a template's key after its stub header line",
         "<TemplateStub GUID=\"5A1E7C30-0B4D-4E21-9A6F-3C2D8E0F1001\" Type=\"1\"/>\n"
         "<MeshTemplate><Properties ClassName=\"EntityTemplate\">\n"
         "<Prop Name=\"Sort ofset\" Value=\"0.5\"/></Properties></MeshTemplate>",
         "x.xml:3: unknown key \"Sort ofset\" in EntityTemplate; nearest known key \"Sort offset\""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::string error;
        // The text is checked directly, with no file or build, so "x.xml" serves just as the name
        // that opens the report. True means no unknown key was found.
        EXPECT_EQ(databuild::CheckSourceKeys(c.source, "x.xml", error), c.report == nullptr);
        if (c.report != nullptr)
        {
            // Compared whole rather than searched, so a second report or any extra text would fail
            // the case.
            EXPECT_EQ(error, c.report);
        }
    }
}

TEST(DataBuildSourceChecks, KeyDistanceCountsEditsIgnoringLetterCase)
{
    // One missing letter at the end costs one edit.
    EXPECT_EQ(databuild::KeyDistance("DayDurationInSecond", "DayDurationInSeconds"), 1u);
    // Seven letters differ, all of them by case alone, so the distance is 0.
    EXPECT_EQ(databuild::KeyDistance("sort OFFSET", "Sort offset"), 0u);
    EXPECT_EQ(databuild::KeyDistance("Treshold", "Threshold"), 1u);
    // From an empty key each of the five letters has to be inserted.
    EXPECT_EQ(databuild::KeyDistance("", "Grade"), 5u);
    // Two replacements, k to s and e to i, and one added g make 3.
    EXPECT_EQ(databuild::KeyDistance("kitten", "sitting"), 3u);
}

// The scene converter reads its entities itself, and the sequence converter
// its actions; their keys are checked as they are read. The project's own
// scene and sequences, each with one key misspelt.
TEST(DataBuildSourceChecks, AMisspeltKeyOfASceneEntityOrASequenceActionFailsTheBuild)
{
    struct Case
    {
        const char* file;
        const char* key;
        const char* misspelt;
        const char* owner;
    };
    const Case cases[] = {
        {"Shelter.BinaryScene.xml", "Local location matrix", "Local locaton matrix", "Entity"},
        {"Shelter.BinarySequences.xml", "Designer comment", "Designer coment", "SequenceAction"},
    };
    namespace fs = std::filesystem;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        testsupport::TempHome home;
        const std::string sources = home.Path() + "/data";
        // The recursive copy creates each target folder but not a missing parent, so the data
        // folder has to exist first.
        fs::create_directories(sources);
        for (const char* folder : {"scenes", "templates"})
        {
            fs::copy(fs::path(testsupport::DataSourceDir()) / folder, fs::path(sources) / folder,
                     fs::copy_options::recursive);
        }
        const std::string path = sources + "/scenes/" + c.file;
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // The same path is written again below, so the reading stream is closed before that.
        in.close();
        std::string source = text.str();
        // The quotes belong to the search, so a longer name that merely contains the key does not
        // match.
        const std::string quoted = std::string("\"") + c.key + "\"";
        const size_t at = source.find(quoted);
        // Without this stop, a key no longer present in the project's source would make the
        // replacement throw for a position past the end.
        ASSERT_NE(at, std::string::npos);
        source.replace(at, quoted.size(), std::string("\"") + c.misspelt + "\"");
        const long line = 1 + std::count(source.begin(), source.begin() + static_cast<long>(at), '\n');
        WriteSourceFile(path, source);

        std::string error;
        EXPECT_FALSE(databuild::BuildData(sources, home.Path() + "/build", error));
        EXPECT_NE(error.find(std::string(c.file) + ":" + std::to_string(line) + ": unknown key \"" +
                             c.misspelt + "\" in " + c.owner + "; nearest known key \"" + c.key + "\""),
                  std::string::npos)
            << error;
    }
}
