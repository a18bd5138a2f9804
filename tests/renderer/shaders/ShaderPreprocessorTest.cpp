/*
 * Runs the shader preprocessor on source strings and compares the framed code, the result, the
 * messages and the record of included files. Includes are served from a map in memory through an
 * opener that counts its calls, so a test can also prove that a file was never asked for.
 * RunPreprocessor makes one call and gathers its outputs, and AllMessages joins the messages for
 * comparison.
 */
#include "renderer/shaders/ShaderPreprocessor.h"
#include "renderer/shaders/ShaderIncludeRecord.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
// Included files by name, each with a time of its own; counts the opens.
struct IncludeFiles
{
    std::map<std::string, std::string> texts;
    int opens = 0;

    // The returned function keeps a pointer to this object, so the object must outlive it and must
    // not be moved while it is in use. RunPreprocessor uses it only for the length of one call.
    ShaderIncludeOpener Opener()
    {
        return [this](const std::string& name, std::string& text, u64& time)
        {
            // Counted before the lookup, so a failed open counts too. A count of 0 therefore means
            // the preprocessor never tried.
            ++opens;
            const auto found = texts.find(name);
            if (found == texts.end())
                return false;
            text = found->second;
            // Derived from the name so that a test can predict it: "Common.glsl" has 11 characters
            // and gets 1011, "lib/Math.glsl" has 13 and gets 1013.
            time = 1000 + name.size();
            return true;
        };
    }
};

struct Preprocessed
{
    ShaderPreprocessResult result;
    std::string code;
    std::vector<std::string> messages;
    ShaderIncludeRecord includes;
};

Preprocessed RunPreprocessor(const std::string& source, bool vertex, std::vector<std::string> words,
                             IncludeFiles& files)
{
    ShaderPreprocessInput input;
    // Messages about the source itself start with this fixed name; those about an include start
    // with the include's name.
    input.sourceName = "Family.glsl";
    input.source = source;
    input.vertexStage = vertex;
    input.optionWords = std::move(words);
    Preprocessed out;
    out.result = PreprocessShader(input, files.Opener(), out.includes, out.code, out.messages);
    return out;
}

// Ends each message with a newline, so comparing the whole string also checks how many messages
// there are and their order.
std::string AllMessages(const Preprocessed& out)
{
    std::string all;
    for (const std::string& message : out.messages)
        all += message + "\n";
    return all;
}
} // namespace

TEST(ShaderPreprocessor, FramesTheSourceForItsStage)
{
    IncludeFiles files;
    const std::string source = "void vertex() {}\nvoid pixel() {}";
    const Preprocessed vertex = RunPreprocessor(source, true, {"TEXTURE", "CLAMP_OUTPUT"}, files);
    ASSERT_EQ(vertex.result, ShaderPreprocessResult::kCode);
    // #version has to come first in GLSL, so the option defines follow it, in the order given.
    // VERTEX_SHADER is defined for the vertex stage only. The source has no final newline; one is
    // added before the generated main, which calls the entry point of the stage.
    EXPECT_EQ(vertex.code, "#version 330 core\n#define TEXTURE\n#define CLAMP_OUTPUT\n"
                           "#define MAX_SHADER_SKINNING_BONES 64\n#define VERTEX_SHADER 1\n"
                           "void vertex() {}\nvoid pixel() {}\nvoid main() { vertex(); }\n");

    const Preprocessed pixel = RunPreprocessor(source, false, {}, files);
    ASSERT_EQ(pixel.result, ShaderPreprocessResult::kCode);
    EXPECT_EQ(pixel.code, "#version 330 core\n#define MAX_SHADER_SKINNING_BONES 64\n"
                          "void vertex() {}\nvoid pixel() {}\nvoid main() { pixel(); }\n");
    EXPECT_TRUE(pixel.messages.empty());
}

TEST(ShaderPreprocessor, WithoutTheEntryPointGivesNoCodeAndNoMessage)
{
    IncludeFiles files;
    files.texts["Entry.glsl"] = "void pixel() {}";
    // Only the source's own text counts, and only the name directly before "(".
    for (const char* source : {"void vertex() {}", "void pixel () {}", "#include \"Entry.glsl\"\n"})
    {
        const Preprocessed out = RunPreprocessor(source, false, {}, files);
        EXPECT_EQ(out.result, ShaderPreprocessResult::kNoEntryPoint) << source;
        EXPECT_TRUE(out.code.empty());
        EXPECT_TRUE(out.messages.empty());
    }
    // The entry point is looked for before any include is expanded, so even the source whose
    // include holds pixel() opens nothing.
    EXPECT_EQ(files.opens, 0);
}

TEST(ShaderPreprocessor, ExpandsIncludesAndRecordsEachFileOnce)
{
    IncludeFiles files;
    files.texts["Common.glsl"] = "#include \"lib/Math.glsl\"\nfloat common;\n";
    files.texts["lib/Math.glsl"] = "float math;";
    // Covers spaces around "#", a comment after the file name, directives inside a block comment
    // and a CRLF line end. Missing.glsl is not in the map, so treating the commented lines as
    // directives would turn the result into an error.
    const std::string source = "  #  include \"Common.glsl\" // shared\n"
                               "/* #include \"Missing.glsl\"\n#include \"Missing.glsl\" */\n"
                               "#include \"lib/Math.glsl\"\r\n"
                               "void pixel() {}\n";
    const Preprocessed out = RunPreprocessor(source, false, {}, files);
    ASSERT_EQ(out.result, ShaderPreprocessResult::kCode) << AllMessages(out);
    // Math.glsl appears twice, once through Common.glsl and once directly: a repeated include is
    // expanded again. It also gains the final newline its text lacks, which keeps the next line
    // separate.
    EXPECT_NE(out.code.find("float math;\nfloat common;\n/* #include \"Missing.glsl\"\n"
                            "#include \"Missing.glsl\" */\nfloat math;\nvoid pixel() {}\n"),
              std::string::npos)
        << out.code;
    // Each name is recorded once, with "|" before it, in the order of first opening: Common.glsl
    // is opened before the file it includes. The times run parallel to the names.
    EXPECT_EQ(out.includes.GetNames(), "|Common.glsl|lib/Math.glsl");
    EXPECT_EQ(out.includes.GetTimes(), (std::vector<u64>{1000 + 11, 1000 + 13}));
}

TEST(ShaderPreprocessor, RefusesIncludesOutsideTheSourceFolder)
{
    // A "|" in a name would be ambiguous in the include record, which uses it as separator.
    const char* names[] = {"../Secret.glsl",
                           "lib/../../Secret.glsl",
                           "/etc/passwd",
                           "\\Windows\\x.glsl",
                           "C:/x.glsl",
                           "lib\\Math.glsl",
                           "./x.glsl",
                           "lib//x.glsl",
                           "",
                           "a|b.glsl"};
    for (const char* name : names)
    {
        IncludeFiles files;
        // The file exists under the very name that is asked for, so the error can only come from
        // the check of the name and not from a failed open.
        files.texts[name] = "float x;";
        const Preprocessed out =
            RunPreprocessor(std::string("#include \"") + name + "\"\nvoid pixel() {}\n", false, {}, files);
        EXPECT_EQ(out.result, ShaderPreprocessResult::kError) << name;
        EXPECT_EQ(files.opens, 0) << name;
        ASSERT_EQ(out.messages.size(), 1u) << name;
        EXPECT_NE(out.messages[0].find(std::string("#include \"") + name + "\" rejected"), std::string::npos)
            << out.messages[0];
        EXPECT_TRUE(out.code.empty());
    }
}

TEST(ShaderPreprocessor, CapsTheIncludeDepth)
{
    // File i includes file i + 1; the source includes file 1.
    const auto chain = [](int length)
    {
        IncludeFiles files;
        for (int i = 1; i <= length; ++i)
            files.texts["F" + std::to_string(i) + ".glsl"] =
                i < length ? "#include \"F" + std::to_string(i + 1) + ".glsl\"\n" : "float deepest;\n";
        return files;
    };
    // Sixteen nested files are exactly at the limit and must still give code.
    IncludeFiles deepest = chain(static_cast<int>(kMaxShaderIncludeDepth));
    EXPECT_EQ(RunPreprocessor("#include \"F1.glsl\"\nvoid pixel() {}", false, {}, deepest).result,
              ShaderPreprocessResult::kCode);

    IncludeFiles tooDeep = chain(static_cast<int>(kMaxShaderIncludeDepth) + 1);
    const Preprocessed out = RunPreprocessor("#include \"F1.glsl\"\nvoid pixel() {}", false, {}, tooDeep);
    EXPECT_EQ(out.result, ShaderPreprocessResult::kError);
    // F16 is the sixteenth file, so its include of F17 is the one refused. The exact match also
    // shows that the error is reported once, not again for each file that led there.
    EXPECT_EQ(AllMessages(out), "F16.glsl(1): error: #include \"F17.glsl\" nested deeper than 16 files "
                                "(an include cycle?)\n");

    IncludeFiles cycle;
    cycle.texts["A.glsl"] = "#include \"B.glsl\"\n";
    cycle.texts["B.glsl"] = "#include \"A.glsl\"\n";
    const Preprocessed cycled = RunPreprocessor("#include \"A.glsl\"\nvoid pixel() {}", false, {}, cycle);
    EXPECT_EQ(cycled.result, ShaderPreprocessResult::kError);
    EXPECT_NE(AllMessages(cycled).find("nested deeper than 16"), std::string::npos);
    // A and B alternate until B is opened as the sixteenth file. Its include of A is refused
    // before the opener is called, so the count stops at 16.
    EXPECT_EQ(cycle.opens, 16);
}

TEST(ShaderPreprocessor, ReportsBadDirectivesWithFileAndLine)
{
    struct Case
    {
        std::string source;
        std::vector<std::string> words;
        std::string message;
    };
    const Case cases[] = {
        {"#version 330 core\nvoid pixel() {}", {}, "Family.glsl(1): error: #version is set by the engine"},
        {"#include \"Versioned.glsl\"\nvoid pixel() {}", {}, "Versioned.glsl(2): error: #version is set"},
        {"\n#include \"Missing.glsl\"\nvoid pixel() {}",
         {},
         "Family.glsl(2): error: cannot open #include "
         "\"Missing.glsl\""},
        {"#include <Versioned.glsl>\nvoid pixel() {}", {}, "Family.glsl(1): error: malformed #include"},
        {"#include \"Versioned.glsl\" x\nvoid pixel() {}", {}, "Family.glsl(1): error: malformed #include"},
        {"void pixel() {}",
         {"A\n#define B"},
         "Family.glsl: error: option \"A\n#define B\" is not a macro name"},
    };
    for (const Case& c : cases)
    {
        IncludeFiles files;
        // Present in every case, so the two malformed includes that name it fail on their form and
        // not because the file is absent.
        files.texts["Versioned.glsl"] = "float x;\n#version 330\n";
        const Preprocessed out = RunPreprocessor(c.source, false, c.words, files);
        EXPECT_EQ(out.result, ShaderPreprocessResult::kError) << c.source;
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test: the first message must begin with the expected text, and the rest of its wording
        // is left open.
        EXPECT_EQ(AllMessages(out).rfind(c.message, 0), 0u) << AllMessages(out);
        EXPECT_TRUE(out.code.empty());
    }
}
