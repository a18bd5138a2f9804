/*
 * Builds the text of one shader variant by appending to a single string: a generated prologue, the
 * source with its includes expanded, and a generated main. PreprocessShader writes the first and
 * last parts and hands the string to an IncludeExpander, whose Expand and Include call each other
 * once per nested file. The first error adds a message, and false then travels up through every
 * open level without adding another. PreprocessShader clears the text on that path, so a caller
 * never sees a partial result.
 */
#include "renderer/shaders/ShaderPreprocessor.h"

#include "renderer/shaders/ShaderIncludeRecord.h"

namespace
{
// The ASCII ranges are spelled out, so the locale has no say. "SKINNED_2" passes; "2SIDED", "A B"
// and the empty word do not.
bool IsMacroName(const std::string& word)
{
    if (word.empty() || (word[0] >= '0' && word[0] <= '9'))
        return false;
    for (char c : word)
    {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && !(c >= '0' && c <= '9') && c != '_')
            return false;
    }
    return true;
}

// '\r' counts as a blank because lines are split at '\n' only: in a file with CRLF endings each
// line still ends in '\r', which must not count as text after an include name.
bool IsLineBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

// Returns line.size() when nothing but blanks is left, so callers compare the result with the size
// before they index.
size_t SkipLineBlanks(const std::string& line, size_t position)
{
    while (position < line.size() && IsLineBlank(line[position]))
        ++position;
    return position;
}

// Whether a block comment is still open after `line`, given whether one was
// open before it. Line comments end the scan.
bool BlockCommentOpenAfter(const std::string& line, bool open)
{
    // Written as i + 1 < size because size() - 1 would wrap around on an empty line.
    for (size_t i = 0; i + 1 < line.size(); ++i)
    {
        if (open)
        {
            if (line[i] == '*' && line[i + 1] == '/')
            {
                open = false;
                ++i;
            }
        }
        else if (line[i] == '/' && line[i + 1] == '/')
        {
            return false;
        }
        else if (line[i] == '/' && line[i + 1] == '*')
        {
            open = true;
            ++i;
        }
    }
    return open;
}

enum class DirectiveKind
{
    kOther,
    kInclude,
    kVersion,
};

// The preprocessing directive `line` starts with, and where its arguments
// begin.
DirectiveKind ClassifyDirective(const std::string& line, size_t& arguments)
{
    size_t position = SkipLineBlanks(line, 0);
    if (position >= line.size() || line[position] != '#')
        return DirectiveKind::kOther;
    // Blanks are allowed on both sides of the '#', so "  #  include" is recognised too.
    position = SkipLineBlanks(line, position + 1);
    size_t end = position;
    // The word ends at the first character that is not a lower-case letter or '_', so
    // #include"a.glsl" without a blank also works, while "#include_x" is a different word.
    while (end < line.size() && ((line[end] >= 'a' && line[end] <= 'z') || line[end] == '_'))
        ++end;
    const std::string word = line.substr(position, end - position);
    arguments = end;
    if (word == "include")
        return DirectiveKind::kInclude;
    if (word == "version")
        return DirectiveKind::kVersion;
    return DirectiveKind::kOther;
}

// The quoted name of an include directive's arguments; false when the line
// is not `"name"` followed by nothing but blanks or a line comment.
bool ParseIncludeName(const std::string& line, size_t arguments, std::string& name)
{
    size_t position = SkipLineBlanks(line, arguments);
    if (position >= line.size() || line[position] != '"')
        return false;
    const size_t close = line.find('"', position + 1);
    if (close == std::string::npos)
        return false;
    // `name` is already set when the check of the rest of the line fails, so it means something
    // only when the result is true. An empty name ("") passes here and is refused by
    // IsSafeShaderIncludeName.
    name = line.substr(position + 1, close - position - 1);
    position = SkipLineBlanks(line, close + 1);
    return position == line.size() || line.compare(position, 2, "//") == 0;
}

// Holds references only, so the opener, the record and both outputs must outlive it. All nesting
// levels append to the same m_code, which makes the size limit apply to the whole text and not to
// one file.
class IncludeExpander
{
public:
    IncludeExpander(const ShaderIncludeOpener& open, ShaderIncludeRecord& includes, std::string& code,
                    std::vector<std::string>& messages)
        : m_open(open), m_includes(includes), m_code(code), m_messages(messages)
    {
    }

    // Appends `text` with its includes expanded; false after the first error.
    bool Expand(const std::string& fileName, const std::string& text, u32 depth)
    {
        bool inComment = false;
        size_t start = 0;
        u32 lineNumber = 0;
        while (start < text.size())
        {
            size_t end = text.find('\n', start);
            // A last line without '\n' is still handled and gets one when it is copied, so an
            // included file cannot run into the line after its #include. "a\nb" comes out as
            // "a\nb\n".
            if (end == std::string::npos)
                end = text.size();
            const std::string line = text.substr(start, end - start);
            start = end + 1;
            ++lineNumber;

            size_t arguments = 0;
            const DirectiveKind kind = inComment ? DirectiveKind::kOther : ClassifyDirective(line, arguments);
            inComment = BlockCommentOpenAfter(line, inComment);
            if (kind == DirectiveKind::kVersion)
                return Fail(fileName, lineNumber, "#version is set by the engine; remove it from the source");
            if (kind == DirectiveKind::kInclude)
            {
                if (!Include(fileName, lineNumber, line, arguments, depth))
                    return false;
                // The directive itself is not copied; the file's text already stands in its place.
                continue;
            }
            m_code += line;
            m_code += '\n';
            // Checked after each line, so the text passes the limit by at most one line before the
            // expansion stops. The prologue counts as well.
            if (m_code.size() > kMaxPreprocessedShaderBytes)
                return Fail(fileName, lineNumber, "preprocessed shader exceeds the size limit");
        }
        return true;
    }

private:
    bool Include(const std::string& fileName, u32 lineNumber, const std::string& line, size_t arguments,
                 u32 depth)
    {
        std::string name;
        if (!ParseIncludeName(line, arguments, name))
            return Fail(fileName, lineNumber, "malformed #include; expected #include \"name\"");
        // The name is checked before the opener is called, so the opener only receives names that
        // passed.
        if (!IsSafeShaderIncludeName(name))
            return Fail(fileName, lineNumber,
                        "#include \"" + name + "\" rejected: only relative names inside the shader folder");
        // The main source has depth 0, so includes are followed from depths 0 to 15. A file that
        // includes itself is opened at most 16 times before this message ends it.
        if (depth >= kMaxShaderIncludeDepth)
            return Fail(fileName, lineNumber,
                        "#include \"" + name + "\" nested deeper than " +
                            std::to_string(kMaxShaderIncludeDepth) + " files (an include cycle?)");
        std::string text;
        u64 time = 0;
        if (!m_open(name, text, time))
            return Fail(fileName, lineNumber, "cannot open #include \"" + name + "\"");
        // Recorded before the file is expanded, so a file whose own text then fails is in the
        // record too. PreprocessShader leaves the record filled on an error.
        m_includes.Add(name, time);
        return Expand(name, text, depth + 1);
    }

    // Returns false in every case, so callers can report and leave in one statement. The text
    // reads like "SimpleShader.glsl(12): error: ...", with the line counted within the named file.
    bool Fail(const std::string& fileName, u32 lineNumber, const std::string& what)
    {
        m_messages.push_back(fileName + "(" + std::to_string(lineNumber) + "): error: " + what);
        return false;
    }

    const ShaderIncludeOpener& m_open;
    ShaderIncludeRecord& m_includes;
    std::string& m_code;
    std::vector<std::string>& m_messages;
};
} // namespace

// The same string is searched for in the source and called from the generated main, so it must
// equal the function name the shader sources use.
const char* GetShaderEntryPoint(bool vertexStage)
{
    return vertexStage ? "vertex" : "pixel";
}

ShaderPreprocessResult PreprocessShader(const ShaderPreprocessInput& input, const ShaderIncludeOpener& open,
                                        ShaderIncludeRecord& includes, std::string& code,
                                        std::vector<std::string>& messages)
{
    // Reset before the first return, so no result carries over from an earlier call. `messages` is
    // only appended to.
    includes.Reset();
    code.clear();
    const char* entryPoint = GetShaderEntryPoint(input.vertexStage);
    // A plain text search of the main source, before any include is opened: "pixel (" with a blank
    // does not match, and an entry point that only an included file names is not found.
    if (input.source.find(std::string(entryPoint) + "(") == std::string::npos)
        return ShaderPreprocessResult::kNoEntryPoint;

    // GLSL allows only blanks and comments ahead of #version, so this line has to open the text.
    code = "#version 330 core\n";
    for (const std::string& word : input.optionWords)
    {
        // Words come from the definitions; anything but an identifier would
        // change the text around it.
        if (!IsMacroName(word))
        {
            messages.push_back(input.sourceName + ": error: option \"" + word + "\" is not a macro name");
            code.clear();
            return ShaderPreprocessResult::kError;
        }
        code += "#define " + word + "\n";
    }
    code += "#define MAX_SHADER_SKINNING_BONES 64\n";
    if (input.vertexStage)
        code += "#define VERTEX_SHADER 1\n";

    IncludeExpander includeExpander(open, includes, code, messages);
    if (!includeExpander.Expand(input.sourceName, input.source, 0))
    {
        code.clear();
        return ShaderPreprocessResult::kError;
    }
    // Comes last because GLSL needs a function declared before it is called.
    code += std::string("void main() { ") + entryPoint + "(); }\n";
    return ShaderPreprocessResult::kCode;
}

bool IsSafeShaderIncludeName(const std::string& name)
{
    if (name.empty() || name[0] == '/')
        return false;
    size_t start = 0;
    // The <= gives a name that ends in '/' one more, empty component, which is refused: for "a/"
    // the second pass starts at 2, the size. After an ordinary last component, start is size + 1
    // and the loop ends.
    while (start <= name.size())
    {
        size_t end = name.find('/', start);
        if (end == std::string::npos)
            end = name.size();
        const std::string component = name.substr(start, end - start);
        if (component.empty() || component == "." || component == "..")
            return false;
        for (char c : component)
        {
            // The cast keeps bytes from 0x80 up, as in UTF-8 names, from turning negative where
            // char is signed and being refused as control characters.
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == '\\' || c == ':' || c == '|' ||
                c == '"')
                return false;
        }
        start = end + 1;
    }
    return true;
}
