#include "rendercore/shaders/ShaderConstantHeader.h"

#include "rendercore/device/RenderingDeviceDirectXBase.h"
#include "rendercore/shaders/ShaderConstantRegistry.h"

#include <map>
#include <set>

namespace
{
struct StageNames
{
    const char* blockName;
    const char* instance;
    u32 registers;
};

const StageNames kVertexStageNames = {"VertexRegisters", "vertexRegisters",
                                      RenderingDeviceDirectXBase::kVertexRegisters};
const StageNames kPixelStageNames = {"PixelRegisters", "pixelRegisters",
                                     RenderingDeviceDirectXBase::kPixelRegisters};

std::string RegisterText(const StageNames& stage, u32 base, u32 step, u32 part, bool indexed)
{
    std::string text = std::string(stage.instance) + ".c[" + std::to_string(base + part);
    if (indexed)
        text += step == 1 ? " + (i)" : " + " + std::to_string(step) + " * (i)";
    return text + "]";
}

// The GLSL expression of a member: its registers from `base` on.
std::string MemberExpression(const StageNames& stage, const ShaderConstantMember& member, u32 base)
{
    const u32 step = ShaderConstantKindRegisters(member.kind);
    const bool indexed = member.count > 1;
    if (member.kind == kShaderConstantVector)
        return RegisterText(stage, base, step, 0, indexed);
    std::string text = member.kind == kShaderConstantMatrix ? "mat4(" : "mat2x4(";
    for (u32 part = 0; part < step; ++part)
    {
        if (part != 0)
            text += ", ";
        text += RegisterText(stage, base, step, part, indexed);
    }
    return text + ")";
}

void WriteBlock(std::string& out, const StageNames& stage, const std::string& blockName, u32 blockClass,
                const ShaderConstantLayout& layout)
{
    if (layout.IsEmpty())
        return;
    const u32 start = kShaderBlockStartRegister[blockClass];
    const u32 registers = (layout.GetSize() + 15) / 16;
    out += "// " + blockName + ": c" + std::to_string(start) + "-c" + std::to_string(start + registers - 1) +
           " (" + std::to_string(layout.GetSize()) + " bytes)\n";
    for (const ShaderConstantMember& member : layout.GetMembers())
    {
        const u32 base = start + member.offset / 16;
        out += "#define " + blockName + "_" + member.name.c_str() + (member.count > 1 ? "(i) " : " ") +
               MemberExpression(stage, member, base) + "\n";
    }
}

std::string Alias(const std::string& blockName, const ShaderConstantMember& member)
{
    const std::string name = member.name.c_str();
    if (member.count > 1)
        return "#define " + name + "(i) " + blockName + "_" + name + "(i)\n";
    return "#define " + name + " " + blockName + "_" + name + "\n";
}

void WriteStage(std::string& out, const ShaderConstantRegistry& registry, bool vertexStage)
{
    const StageNames& stage = vertexStage ? kVertexStageNames : kPixelStageNames;
    out += "layout(std140) uniform " + std::string(stage.blockName) + " { vec4 c[" +
           std::to_string(stage.registers) + "]; } " + stage.instance + ";\n\n";

    const std::string frameName = vertexStage ? "GlobalVertexPerFrame" : "GlobalPixelPerFrame";
    const ShaderConstantLayout& frame =
        vertexStage ? registry.GetVertexPerFrameLayout() : registry.GetPixelPerFrameLayout();
    WriteBlock(out, stage, frameName, kShaderBlockPerFrame, frame);
    std::set<std::string> frameMembers;
    for (const ShaderConstantMember& member : frame.GetMembers())
    {
        frameMembers.insert(member.name.c_str());
        out += Alias(frameName, member);
    }
    out += "\n";

    const ShaderConstantRegistry::PrefixBlock objectBlock =
        vertexStage ? ShaderConstantRegistry::kVertexPerObject : ShaderConstantRegistry::kPixelPerObject;
    const ShaderConstantRegistry::PrefixBlock drawCallBlock =
        vertexStage ? ShaderConstantRegistry::kVertexPerDrawCall : ShaderConstantRegistry::kPixelPerDrawCall;
    const char* stageText = vertexStage ? "Vertex" : "Pixel";
    for (const ShaderConstantRegistry::PrefixRecord& record : registry.GetPrefixRecords())
    {
        const std::string prefix = record.prefix.c_str();
        const ShaderConstantLayout& object = record.layouts[objectBlock];
        const ShaderConstantLayout& drawCall = record.layouts[drawCallBlock];
        if (object.IsEmpty() && drawCall.IsEmpty())
            continue;
        const std::string objectName = prefix + stageText + "PerObject";
        const std::string drawCallName = prefix + stageText + "PerDrawCall";
        WriteBlock(out, stage, objectName, kShaderBlockPerObject, object);
        WriteBlock(out, stage, drawCallName, kShaderBlockPerDrawCall, drawCall);

        std::map<std::string, int> uses;
        for (const ShaderConstantLayout* layout : {&object, &drawCall})
        {
            for (const ShaderConstantMember& member : layout->GetMembers())
                ++uses[member.name.c_str()];
        }
        out += "#ifdef USE_CONSTANTS_" + prefix + "\n";
        for (const auto& [layout, blockName] :
             {std::make_pair(&object, &objectName), std::make_pair(&drawCall, &drawCallName)})
        {
            for (const ShaderConstantMember& member : layout->GetMembers())
            {
                const std::string name = member.name.c_str();
                if (uses[name] == 1 && frameMembers.count(name) == 0)
                    out += Alias(*blockName, member);
                else
                    out += "// " + name + ": ambiguous here, use " + *blockName + "_" + name + "\n";
            }
        }
        out += "#endif\n\n";
    }
}
} // namespace

std::string WriteShaderConstantHeader(const ShaderConstantRegistry& registry)
{
    std::string out;
    out += "// Generated from the renderer's constant-block layouts (ShaderConstantRegistry): do not edit.\n"
           "// Rewrite it with:\n"
           "//   VX_REWRITE_SHADER_CONSTANTS=1 test_rendercore --gtest_filter='ShaderConstantHeader.*'\n"
           "//\n"
           "// Each member of a block is a macro named block_member that reads its registers in the\n"
           "// stage's register file; per-frame members also have their bare names. A matrix is\n"
           "// built from its four registers as columns (multiply matrix * vector); an array member\n"
           "// takes the element index. Define USE_CONSTANTS_<prefix> before including this file for\n"
           "// the bare names of that prefix's blocks where they are unambiguous.\n"
           "#ifndef SHADER_CONSTANTS_GLSL\n"
           "#define SHADER_CONSTANTS_GLSL\n\n"
           "#ifdef VERTEX_SHADER\n\n";
    WriteStage(out, registry, true);
    out += "#else\n\n";
    WriteStage(out, registry, false);
    out += "#endif\n\n#endif\n";
    return out;
}
