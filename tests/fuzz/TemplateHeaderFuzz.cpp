// Feeds arbitrary bytes to the stub-header reader as a ".template" file in a
// scratch "templates" mount. An accepted header must have set the file name.
//
// With VX_FUZZ_WRITE_SEED set, writes valid headers there and exits.
#include "TemplateFuzzSeeds.h"
#include "filesystem/FileSystem.h"
#include "resources/templates/EntityTemplateStub.h"
#include "resources/templates/TemplateManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    templatefuzz::WriteSeedsIfAsked(templatefuzz::Header(0), templatefuzz::Header(4096));
    if (!FileSystem::Get().MountDirectory("templates", FuzzScratchFolder().c_str()))
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    if (size > 4096 || !WriteScratchFile(FuzzScratchFolder() + "/Fuzz.template", data, size))
        return 0;
    EntityTemplateStub stub;
    if (TemplateManager::Get().ReadStubHeader(&stub, "Fuzz", "templates") &&
        (stub.GetFileName() == nullptr || std::string(stub.GetFileName()) != "Fuzz"))
        __builtin_trap();
    return 0;
}
