// Feeds arbitrary bytes to the optimised template pack loader as an ".opt"
// file in a scratch "scenes" mount, every set selected, with the resource
// worker reading the records; then releases the pack's templates. Every
// registered stub must be found by its own GUID.
//
// With VX_FUZZ_WRITE_SEED set, writes a valid pack there and exits.
#include "TemplateFuzzSeeds.h"
#include "filesystem/FileSystem.h"
#include "reflection/TemplateTypeTable.h"
#include "resources/ResourceManager.h"
#include "resources/templates/EntityTemplateStub.h"
#include "resources/templates/TemplateManager.h"

namespace
{
// Pack records are made as type 1, whose kind lives in a later library.
class FuzzPackTemplate final : public RTTIReflected<FuzzPackTemplate, EntityTemplate>
{
public:
    static constexpr const char* kRTTIClassName = "FuzzPackTemplate";
    static void RegisterRTTI(RTTIClassBuilder<FuzzPackTemplate>&) {}
};
const RTTIRegistration<FuzzPackTemplate> s_registration;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    templatefuzz::WriteSeedsIfAsked(templatefuzz::Pack());
    if (!FileSystem::Get().MountDirectory("scenes", FuzzScratchFolder().c_str()))
        std::abort();
    if (GetTemplateTypeTable()[1].m_className == nullptr)
        RegisterTemplateType(1, 0, "FuzzPackTemplate");
    if (!ResourceManager::Get().Init(false))
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    if (size > (1u << 20) || !WriteScratchFile(FuzzScratchFolder() + "/Fuzz.opt", data, size))
        return 0;
    TemplateManager& templates = TemplateManager::Get();
    templates.LoadOptimizedTemplates("Fuzz", "scenes", 255);
    for (EntityTemplateStub* stub : templates.GetGUIDIndex())
    {
        if (templates.FindStubByGUID(stub->GetGUID()) != stub || stub->GetHeldTemplate() == nullptr)
            __builtin_trap();
    }
    templates.UnloadAll();
    return 0;
}
