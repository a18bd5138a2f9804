#include "scene/entities/Entity.h"

// The "Entity" class record: the serialised keys of every entity, in the
// order files store them. Location parts and bone-mount parts are views of
// the matrices, reached through the setters that keep the caches and the
// subtree in step.

static const RTTIRegistration<Entity> s_entityRegistration;

namespace
{
const char* const kRenderingPassNames[] = {"Pass 0", "Pass 1", "Pass 2", "Pass 3", nullptr};
const char* const kOverrideNames[] = {"Template default", "True", "False", nullptr};

// Property getters hand out pointers; computed values live here until the
// next read. Main thread only, as every entity property.
template <class V> const V* Scratch(const V& value)
{
    static V s_value;
    s_value = value;
    return &s_value;
}

Entity& Mutable(const Entity& entity)
{
    // The lazy caches fill on read; reading is otherwise const.
    return const_cast<Entity&>(entity);
}

// Serialisation flags of the derived location properties: not in snapshots,
// not in XML, not in the binary form, hidden from the plain editor list.
constexpr u32 kDerivedLocationFlags = 0x6440;
constexpr u32 kDerivedMountFlags = 0x6040;
} // namespace

void Entity::RegisterRTTI(RTTIClassBuilder<Entity>& builder)
{
    builder.Add("Flags", &Entity::m_flags, 0x2);
    builder.AddSG<NameString>(
        "Name", [](const Entity& e) { return &e.m_name; },
        [](Entity& e, const NameString& name) { e.SetName(name.GetText()); });
    builder.AddSG<SimpleGUID>(
        "GUID", [](const Entity& e) { return &e.m_guid; },
        [](Entity& e, const SimpleGUID& guid) { e.SetGUID(guid); }, 0x4);
    builder.AddEntityPointer<Entity>(
        "Parent entity", [](const Entity& e) { return e.m_parent; },
        [](Entity& e, Entity* parent) { e.SetParent(parent); });
    builder.Add("Rendering pass", &Entity::m_renderingPass, 0x80, nullptr, kRenderingPassNames);
    builder.Add("Sort offset", &Entity::m_sortOffset);
    builder.Add("Sort offset from Template", &Entity::m_sortOffsetFromTemplate);
    builder.Add("Camera distance sort offset multiplier", &Entity::m_cameraDistanceSortMultiplier);

    builder.AddGroup("Location", 7);
    builder.AddSG<Matrix>(
        "Local location matrix", [](const Entity& e) { return &e.m_local; },
        [](Entity& e, const Matrix& m) { e.SetLocalLocationMatrix(m); });
    builder.AddSG<Vector>(
        "Local position", [](const Entity& e) { return &e.m_local[3]; },
        [](Entity& e, const Vector& v) { e.SetLocalPosition(v); }, kDerivedLocationFlags);
    builder.AddSG<Vector>(
        "Local rotation", [](const Entity& e) { return &Mutable(e).GetLocalRotation(); },
        [](Entity& e, const Vector& v) { e.SetLocalRotation(v); }, kDerivedLocationFlags);
    builder.AddSG<Vector>(
        "Local scale", [](const Entity& e) { return &Mutable(e).GetLocalScale(); },
        [](Entity& e, const Vector& v) { e.SetLocalScale(v); }, kDerivedLocationFlags);
    builder.AddSG<Vector>(
        "Global position", [](const Entity& e) { return &e.m_global[3]; },
        [](Entity& e, const Vector& v) { e.SetGlobalPosition(v); }, kDerivedLocationFlags);
    builder.AddSG<Vector>(
        "Global rotation", [](const Entity& e) { return &Mutable(e).GetGlobalRotation(); },
        [](Entity& e, const Vector& v) { e.SetGlobalRotation(v); }, kDerivedLocationFlags);
    builder.AddSG<Vector>(
        "Global scale", [](const Entity& e) { return &Mutable(e).GetGlobalScale(); },
        [](Entity& e, const Vector& v) { e.SetGlobalScale(v); }, kDerivedLocationFlags);

    builder.Add("Random id", &Entity::m_randomId, 0x5);
    builder.Add("Enforced rendering flags", &Entity::m_enforcedRenderingFlags, 0x2);
    builder.AddSG<u8>(
        "Layer", [](const Entity& e) { return &e.m_layer; },
        [](Entity& e, const u8& layer) { e.SetLayer(layer); }, 0x2);
    builder.AddSG<NameString>(
        "Mount to bone", [](const Entity& e) { return Scratch(e.GetMountBoneName()); },
        [](Entity& e, const NameString& bone) { e.SetMountBoneName(bone); }, 0x8080);
    builder.AddSG<Matrix>(
        "Mount to bone location", [](const Entity& e) { return Scratch(e.GetMountBoneLocation()); },
        [](Entity& e, const Matrix& m) { e.SetMountBoneLocation(m); }, 0x2);
    builder.AddSG<Vector>(
        "Mount to bone position", [](const Entity& e) { return Scratch(e.GetMountBonePosition()); },
        [](Entity& e, const Vector& v) { e.SetMountBonePosition(v); }, kDerivedMountFlags);
    builder.AddSG<Vector>(
        "Mount to bone rotation", [](const Entity& e) { return Scratch(e.GetMountBoneRotation()); },
        [](Entity& e, const Vector& v) { e.SetMountBoneRotation(v); }, kDerivedMountFlags);
    builder.AddSG<Vector>(
        "Mount to bone scale", [](const Entity& e) { return Scratch(e.GetMountBoneScale()); },
        [](Entity& e, const Vector& v) { e.SetMountBoneScale(v); }, kDerivedMountFlags);

    builder.AddGroup("Visibility", 2);
    builder.Add("Visible in combat view", &Entity::m_visibleInCombatView, 0x80, nullptr, kOverrideNames);
    builder.Add("Visible in tactical view", &Entity::m_visibleInTacticalView, 0x80, nullptr, kOverrideNames);
}
