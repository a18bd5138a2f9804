// Reads a game entity's saved state from arbitrary bytes, as a saved game
// hands it over, into an initialised entity whose template lists two
// configurations of components that keep a saved state, one of a kind
// that keeps none, and a dweller controller (whose state holds a list of
// recoveries). Whatever is read must leave an entity that still writes
// a state, which a second entity of the same template reads again.
//
// With VX_FUZZ_WRITE_SEED set, writes the state of such an entity there
// (with ".0" appended) and exits: scripts/fuzz uses it as the seed corpus.
#include "FuzzScratch.h"

#include "core/log/GameConsole.h"
#include "filesystem/stream/FileReader.h"
#include "filesystem/stream/FileWriter.h"
#include "game/characters/DravonDwellerControllerComponent.h"
#include "game/characters/DravonDwellerControllerConfig.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityTemplate.h"
#include "game/entities/DravonGameEvents.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace
{
// A component with reflected state of a class whose row keeps it in saved
// games.
class FuzzStatefulComponent : public RTTIReflected<FuzzStatefulComponent, DravonComponent>
{
public:
    static constexpr const char* kRTTIClassName = "FuzzStatefulComponent";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<FuzzStatefulComponent>& builder)
    {
        builder.Add("Charge", &FuzzStatefulComponent::m_charge);
        builder.Add("Notes", &FuzzStatefulComponent::m_notes);
    }
    using RTTIReflected::RTTIReflected;
    i32 m_charge = 0;
    DynarraySafe<NameString> m_notes;
};

class FuzzStatefulConfig : public RTTIReflected<FuzzStatefulConfig, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "FuzzStatefulConfig";
    static void RegisterRTTI(RTTIClassBuilder<FuzzStatefulConfig>& builder)
    {
        builder.Add("ComponentClass", &FuzzStatefulConfig::m_componentClass);
    }
    const char* GetClassName() const override { return kRTTIClassName; }
    DravonComponent* CreateComponent(i32) override
    {
        return new FuzzStatefulComponent(m_componentClass.c_str(), this);
    }
    NameString m_componentClass;
};

const RTTIRegistration<FuzzStatefulComponent> s_componentRegistration;
const RTTIRegistration<FuzzStatefulConfig> s_configRegistration;

DravonGameEntityTemplate& Template()
{
    static DravonGameEntityTemplate* shared = []
    {
        auto* made = new DravonGameEntityTemplate();
        for (const char* componentClass : {"DravonChildComponent", "DravonBuildstationComponent", "Plain"})
        {
            auto* config = new FuzzStatefulConfig();
            config->m_componentClass.Set(componentClass);
            made->GetComponents().Add(config);
        }
        made->GetComponents().Add(new DravonDwellerControllerConfig());
        return made;
    }();
    return *shared;
}

std::unique_ptr<DravonGameEntity> NewEntity()
{
    std::unique_ptr<DravonGameEntity> entity(static_cast<DravonGameEntity*>(Template().CreateEntity()));
    entity->InitFromTemplate(&Template(), CompoundEntity::kCreationFlagNoParts);
    entity->Init();
    return entity;
}

std::string FilePath(const char* name)
{
    return "/" + FuzzScratchFolder() + "/" + name;
}

bool WriteState(DravonGameEntity& entity, const std::string& path)
{
    FileWriter writer(path.c_str(), nullptr, nullptr, kFileFlagNone);
    return entity.WriteSavedState(writer) && writer.Commit();
}

void WriteSeed(const std::string& seedPath)
{
    std::unique_ptr<DravonGameEntity> entity = NewEntity();
    entity->AddTag(NameString("Wounded"));
    static_cast<FuzzStatefulComponent*>(entity->GetComponents()[1])->m_charge = 9;
    DravonApplyRecoveryInfo recovery;
    recovery.ParameterName.Set("Tired");
    recovery.Modifier = -6.0f;
    entity->SendGameEvent(DRAVON_EVENT_APPLYRECOVERY, &recovery, true);
    const std::string path = FilePath("Seed.bin");
    if (!WriteState(*entity, path))
        std::exit(1);
    std::ifstream file(path.substr(1), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::exit(WriteSeedFile(seedPath + ".0", bytes) ? 0 : 1);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Refused states log every time; the fuzzer needs none of it.
    GameConsole::SetMinimumSeverity(5);
    if (const char* seedPath = std::getenv("VX_FUZZ_WRITE_SEED"))
        WriteSeed(seedPath);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    if (size > (1u << 16))
        return 0;
    const std::string input = FuzzScratchFolder() + "/State.bin";
    if (!WriteScratchFile(input, data, size))
        return 0;
    std::unique_ptr<DravonGameEntity> entity = NewEntity();
    {
        FileReader reader(("/" + input).c_str(), nullptr, nullptr, 0);
        if (!reader.IsOpen())
            return 0;
        entity->ReadSavedState(reader);
    }
    const std::string output = FilePath("Again.bin");
    if (!WriteState(*entity, output))
        __builtin_trap(); // whatever was read must write again
    std::unique_ptr<DravonGameEntity> again = NewEntity();
    FileReader reader(output.c_str(), nullptr, nullptr, 0);
    if (!again->ReadSavedState(reader))
        __builtin_trap(); // and read back
    return 0;
}
