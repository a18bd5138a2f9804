// Feeds arbitrary bytes to the directory index reader ("TemplateInfo.Bin"),
// then looks every indexed stub up by GUID (which must find that very stub)
// and by its path (folders out of order may hide it: no check), and ends the
// directory.
//
// With VX_FUZZ_WRITE_SEED set, writes a valid index there and exits.
#include "TemplateFuzzSeeds.h"
#include "resources/templates/EntityTemplateStub.h"
#include "resources/templates/TemplateFolder.h"
#include "resources/templates/TemplateManager.h"

#include <cstring>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    templatefuzz::WriteSeedsIfAsked(templatefuzz::Index());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    TemplateManager& templates = TemplateManager::Get();
    templates.ReadTemplateInfo(data, static_cast<u32>(size));
    for (EntityTemplateStub* stub : templates.GetGUIDIndex())
    {
        if (templates.FindStubByGUID(stub->GetGUID()) != stub)
            __builtin_trap();
        char path[260];
        stub->GetPath(path, sizeof(path));
        // The path below the root, when the stub sits in a named tree.
        const char* relative = std::strchr(path, '/');
        if (relative != nullptr)
            templates.FindStub(relative + 1);
    }
    templates.UnloadAll();
    return 0;
}
