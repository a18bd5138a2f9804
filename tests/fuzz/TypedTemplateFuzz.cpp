// Reads the typed entity templates (the effect, particle, mesh and scene
// kinds) from arbitrary bytes in their binary record form: the first byte
// picks the kind, the rest is the record. An accepted template must write a
// record that a fresh template of its kind reads again (a mesh template may
// refuse instead, as its buffers cannot be read back here), must write its XML
// form for another fresh one to read, and must survive having its disabled
// content stripped, its resource flags set and the manager's shutdown call
// before it is destroyed.
//
// With VX_FUZZ_WRITE_SEED set, writes a default record of every kind and
// the record of each template source named on the command line (".template"
// files; those of other kinds are skipped) there, with ".0", ".1" ...
// appended, and exits: scripts/fuzz uses them as the seed corpus.
#include "FuzzScratch.h"

#include "core/log/GameConsole.h"
#include "effects/EffectKinds.h"
#include "reflection/ClassFactory.h"
#include "resources/templates/EntityTemplate.h"
#include "resources/templates/TemplateDataWriter.h"
#include "scene/loading/SceneTemplateKinds.h"

#include <tinyxml.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace
{
const char* const kKinds[] = {
    "ParticleTemplate",
    "SFXTemplate",
    "SFXBeamTemplate",
    "PhysicalEffectTemplate",
    "MeshTemplate",
    "FlagTemplate",
    "GraphTemplate",
    "TriggerTemplate",
    "CompoundTemplate",
    "LightTemplate",
    "SceneParametersTemplate",
    "InGameUITemplate",
    "ColorEnvelopeTemplate",
    "VectorEnvelopeTemplate",
    "MeshAnimationGraphTemplate",
    "AmbientSoundTemplate",
};
constexpr u32 kKindCount = sizeof(kKinds) / sizeof(kKinds[0]);

std::unique_ptr<EntityTemplate> Make(u32 kind)
{
    RTTIPolyBaseClass* made = ClassFactory::Create(kKinds[kind % kKindCount]);
    auto* entityTemplate = dynamic_cast<EntityTemplate*>(made);
    if (entityTemplate == nullptr)
    {
        delete made;
        std::abort(); // every listed kind is linked in
    }
    return std::unique_ptr<EntityTemplate>(entityTemplate);
}

std::string Seed(u32 kind, const Dynarray<u8>& record)
{
    return std::string(1, static_cast<char>(kind)) +
           std::string(reinterpret_cast<const char*>(record.Data), static_cast<size_t>(record.Size()));
}

void WriteSeeds(const std::string& path, int argc, char** argv)
{
    bool written = true;
    u32 index = 0;
    auto write = [&](u32 kind, const Dynarray<u8>& record)
    { written = WriteSeedFile(path + "." + std::to_string(index++), Seed(kind, record)) && written; };
    for (u32 kind = 0; kind < kKindCount; ++kind)
    {
        Dynarray<u8> record;
        if (!Make(kind)->WriteBinaryRecord(record))
            std::exit(1);
        write(kind, record);
    }
    for (int i = 1; i < argc; ++i)
    {
        std::ifstream file(argv[i], std::ios::binary);
        const std::string source((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        SimpleGUID guid;
        u32 typeId = 0;
        Dynarray<u8> record;
        if (!file || !ConvertTemplateSource(source.c_str(), argv[i], guid, typeId, record))
            continue;
        std::unique_ptr<EntityTemplate> typed(EntityTemplate::CreateOfType(argv[i], typeId));
        for (u32 kind = 0; typed && kind < kKindCount; ++kind)
        {
            if (std::strcmp(typed->GetRTTIClass()->GetClassName(), kKinds[kind]) == 0)
                write(kind, record);
        }
    }
    std::exit(written ? 0 : 1);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    LinkEffectKinds();
    LinkSceneTemplateKinds();
    // Refused records log every time; the fuzzer needs none of it.
    GameConsole::SetMinimumSeverity(5);
    if (const char* seedPath = std::getenv("VX_FUZZ_WRITE_SEED"))
        WriteSeeds(seedPath, *argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    if (size < 1 || size > (1u << 16))
        return 0;
    const u32 kind = data[0] % kKindCount;
    std::unique_ptr<EntityTemplate> entityTemplate = Make(kind);
    if (!entityTemplate->ReadBinaryRecord(data + 1, static_cast<u32>(size - 1)))
        return 0;
    // Without a renderer a mesh's buffers cannot be read back: its writer
    // refuses a mesh whose block would then not read again.
    Dynarray<u8> record;
    std::unique_ptr<EntityTemplate> again = Make(kind);
    const bool written = entityTemplate->WriteBinaryRecord(record);
    if (written ? !again->ReadBinaryRecord(record.Data, static_cast<u32>(record.Size()))
                : !entityTemplate->IsMeshKind())
        __builtin_trap(); // what was accepted must write and read back
    TiXmlElement element(kKinds[kind]);
    entityTemplate->XMLSerialize(element, 0);
    std::unique_ptr<EntityTemplate> fromXML = Make(kind);
    fromXML->XMLDeserialize(element, 0);
    entityTemplate->StripDisabledContent();
    entityTemplate->SetResourceFlags(0x300);
    entityTemplate->OnManagerShutdown(0);
    return 0;
}
