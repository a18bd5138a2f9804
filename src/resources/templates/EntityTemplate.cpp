/*
 * Implements what all entity templates share: their reflected settings, creation by type id, use
 * counting, naming and the default answers for operations that kinds override. CreateOfType turns
 * a type id into a class name, has the class factory build the object, then gives it its resource
 * name and type id. Work that needs live entities or scripts goes through installed interfaces,
 * and falls back to doing nothing, null or false when none is installed. The use count links
 * entities to the directory stub, which is asked to unload a suitably flagged template when its
 * last user leaves.
 */
#include "resources/templates/EntityTemplate.h"

#include "core/containers/TreePath.h"
#include "reflection/SerializationMode.h"
#include "reflection/TemplateTypeTable.h"
#include "resources/ResourceManager.h"
#include "resources/templates/EntityTemplateStub.h"
#include "resources/templates/TemplateFolder.h"
#include "resources/templates/TemplateEntityHooks.h"
#include "script/ScriptCallInterface.h"

#include <cstdio>
#include <cstring>

static const RTTIRegistration<EntityTemplate> s_entityTemplateRegistration;
static const TemplateTypeRegistration s_entityTemplateType(ENTITY_NULL, kNoTemplateTypeParent,
                                                           "EntityTemplate");

namespace
{
// In these tables a name's position is the property's stored value, so "Medium" in the quality
// table is 2. Reordering names changes the meaning of saved values, and the closing null marks the
// end of each table.
const char* const kPassCountNames[] = {"0", "1", "2", "3", "4", "5", nullptr};
const char* const kFaceCameraNames[] = {"None",         "Screen-full",  "Camera-full",  "Fix-X",
                                        "Fix-Y",        "Screen fix-X", "Screen fix-Y", "Camera offset",
                                        "World-ground", nullptr};
const char* const kQualityNames[] = {"Ultra low", "Low", "Medium", "High", "Very high", nullptr};
const char* const kTacticalExtendedNames[] = {"Same as VR", "True", "False", nullptr};

// Editor hints carried in the class record.
constexpr u32 kPropertyColorHint = 0x8;
constexpr u32 kPropertyBoundsHint = 0x2;
} // namespace

void EntityTemplate::RegisterRTTI(RTTIClassBuilder<EntityTemplate>& builder)
{
    using T = EntityTemplate;
    // The number given to a group is how many of the following properties belong to it: 3, 5 and 4
    // here. Adding or removing a property means changing its group's count too.
    builder.AddGroup("Game logic", 3);
    builder.Add("Lua class", &T::m_luaClass);
    builder.Add("Initialization pass count", &T::m_initializationPassCount, kPropertyEnumerated, nullptr,
                kPassCountNames);
    builder.Add("Activates triggers", &T::m_activatesTriggers);
    builder.AddGroup("Rendering", 5);
    builder.Add("Face camera mode", &T::m_faceCameraMode, kPropertyEnumerated, nullptr, kFaceCameraNames);
    builder.Add("Face camera offset", &T::m_faceCameraOffset);
    builder.Add("Wireframe color", &T::m_wireframeColor, kPropertyColorHint);
    builder.Add("Static bounding box", &T::m_staticBounds, kPropertyBoundsHint);
    builder.Add("Sort offset", &T::m_sortOffset);
    builder.AddGroup("Visibility", 4);
    builder.Add("Minimum quality level", &T::m_minimumQualityLevel, kPropertyEnumerated, nullptr,
                kQualityNames);
    builder.Add("Visible in combat view", &T::m_visibleInCombatView);
    builder.Add("Visible in tactical view", &T::m_visibleInTacticalView);
    builder.Add("Visible in tactical extended", &T::m_visibleInTacticalExtended, kPropertyEnumerated, nullptr,
                kTacticalExtendedNames);
}

// Starts without a name because the class factory creates objects by class alone; CreateOfType
// supplies the name afterwards.
EntityTemplate::EntityTemplate() : Resource(nullptr) {}

EntityTemplate::~EntityTemplate()
{
    // The script class name is raw text owned by this object, so it is released through the
    // reflection traits rather than by a member destructor.
    RTTIValueTraits<RTTIText>::Release(m_luaClass);
    delete m_auxiliary;
}

const RTTIClass* EntityTemplate::RegisterProperties()
{
    return GetRTTIClassOf<EntityTemplate>();
}

EntityTemplate* EntityTemplate::CreateOfType(const char* name, u32 typeId)
{
    if (typeId >= kTemplateTypeCount)
        return nullptr;
    // A type id within range may still have no class name, in which case the factory is not
    // called.
    const char* className = GetTemplateTypeTable()[typeId].m_className;
    RTTIPolyBaseClass* object = className != nullptr ? ClassFactory::Create(className) : nullptr;
    if (object == nullptr)
        return nullptr;
    // The factory returns the general reflected base, so the class is checked before the
    // static_cast below, which performs no run-time check. An object of another class is deleted
    // here, as nobody else holds it.
    if (!object->GetRTTIClass()->IsKindOf(RegisterProperties()))
    {
        delete object;
        return nullptr;
    }
    auto* created = static_cast<EntityTemplate*>(object);
    created->SetResourceName(name);
    // The type id doubles as the resource subtype that GetResourceSubtype reports.
    created->m_typeId = typeId;
    return created;
}

void EntityTemplate::OnPropertyChanged(const char* propertyName)
{
    // Without installed hooks the changed property stays set, but no entity is told.
    if (TemplateEntityHooks* hooks = TemplateEntityHooks::GetInstalled())
        hooks->OnTemplateModified(*this, propertyName);
}

Entity* EntityTemplate::CreateEntity()
{
    TemplateEntityHooks* hooks = TemplateEntityHooks::GetInstalled();
    return hooks != nullptr ? hooks->CreatePlainEntity(*this) : nullptr;
}

void EntityTemplate::SetResourceFlags(u32 flags)
{
    ResourceManager::Get().AddResourceFlags(this, flags);
}

bool EntityTemplate::DrawDebug(const Matrix& matrix, const HDRColor& color, u32 flags, const char* name,
                               void* extra)
{
    (void)matrix;
    (void)color;
    (void)flags;
    (void)name;
    (void)extra;
    return false;
}

bool EntityTemplate::DrawDebugSimple(const Matrix& matrix, u32 flags)
{
    (void)matrix;
    (void)flags;
    return false;
}

void EntityTemplate::DrawViewContext(const Matrix& matrix, const HDRColor& color,
                                     EntityRenderingContext* context)
{
    (void)context;
    // Forwards to the virtual DrawDebug, so a kind that overrides just that one also draws in a
    // view context, with flags 0 and no name.
    DrawDebug(matrix, color, 0, nullptr, nullptr);
}

bool EntityTemplate::IsLoadedClientSide()
{
    ScriptCallInterface* scripts = ScriptCallInterface::GetInstalled();
    if (scripts == nullptr)
        return false;
    const char* className = m_luaClass != nullptr ? m_luaClass : GetEntityClassName();
    bool loaded = false;
    // Both parts must hold: the call has to succeed and the script has to answer true. A missing
    // function therefore gives false.
    return scripts->CallStaticFunction(className, "IsLoadedClientSide", loaded) && loaded;
}

bool EntityTemplate::LoadBinaryExtra(SolidReader& reader, u32 version)
{
    m_binaryVersion = version;
    // Position plus remaining bytes is the whole record's size wherever the reader stands: 100
    // bytes read with 300 left gives 400.
    SetDataSize(reader.GetPosition() + reader.GetRemaining());
    return true;
}

bool EntityTemplate::SaveBinaryExtra(Dynarray<u8>& record, u32 flags)
{
    (void)record;
    (void)flags;
    // The base has nothing to append, and true reports that as success.
    return true;
}

void EntityTemplate::ReleaseUse()
{
    // Guards the unsigned count, which would otherwise wrap from 0 to 4294967295 and keep the
    // template from reaching zero again.
    if (m_useCount == 0)
        return;
    --m_useCount;
    // From 2 users the first release just leaves 1; the second reaches 0 and unloads, provided the
    // flag is set and a stub exists.
    if (m_useCount == 0 && HasFlag(kResourceFlagUnloadWithLastEntity) && m_stub != nullptr)
        m_stub->Unload();
}

void EntityTemplate::GetFullName(char* buffer, u32 size, bool withRoot) const
{
    if (buffer == nullptr || size == 0)
        return;
    // Terminated before anything else, so the buffer is a valid string on each path below.
    buffer[0] = '\0';
    const EntityTemplateStub* stub = GetStub();
    // The path needs a stub with both a folder and a file name; lacking any of them, the
    // resource's own name is used, or an empty string if that is null too.
    if (stub == nullptr || stub->GetFolder() == nullptr || stub->GetFileName() == nullptr)
    {
        std::snprintf(buffer, size, "%s", GetName() != nullptr ? GetName() : "");
        return;
    }
    // The two callbacks tell the path builder how to read a folder's name and how to climb to its
    // parent; an unnamed folder contributes empty text.
    BuildTreePath(
        stub->GetFolder(), buffer, size, withRoot,
        [](const TemplateFolder* folder) { return folder->GetName() != nullptr ? folder->GetName() : ""; },
        [](const TemplateFolder* folder) { return folder->GetParent(); });
    // The file name is appended straight after the folder path, with no separator added here.
    // After "Shelter/" the offset is 8; in a 10-byte buffer 2 bytes remain, so "Bed" is cut to "B"
    // plus the terminator.
    const size_t used = std::strlen(buffer);
    std::snprintf(buffer + used, size - used, "%s", stub->GetFileName());
}
