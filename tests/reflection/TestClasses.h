#pragma once
// Reflected classes shared by the reflection tests.
#include "core/containers/Dynarray.h"
#include "core/math/BoundingBox4.h"
#include "core/math/HDRColor.h"
#include "core/math/Matrix.h"
#include "core/math/Quaternion.h"
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "reflection/BitVector.h"
#include "reflection/EntityLookup.h"
#include "reflection/EntityReferenceBatch.h"
#include "reflection/RTTIRegistration.h"
#include "reflection/ReflectedEntity.h"
#include "reflection/SimpleGUID.h"
#include "reflection/properties/EntityPointerProperties.h"

#include <vector>

// A plain record: embedded by value and as array elements.
class TestRecord : public RTTIReflected<TestRecord, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "TestRecord";
    static void RegisterRTTI(RTTIClassBuilder<TestRecord>& builder);

    i32 m_count = 0;
    NameString m_label;
};

// A polymorphic node: owned through pointers, created by name.
class TestNode : public RTTIReflected<TestNode, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "TestNode";
    static void RegisterRTTI(RTTIClassBuilder<TestNode>& builder);

    float m_weight = 0.0f;
    int m_preSerializeCalls = 0;
    int m_postDeserializeCalls = 0;

    void OnPreSerialize(u32) override { ++m_preSerializeCalls; }
    void OnPostDeserialize(u32) override { ++m_postDeserializeCalls; }
};

class TestLeafNode : public RTTIReflected<TestLeafNode, TestNode>
{
public:
    static constexpr const char* kRTTIClassName = "TestLeafNode";
    static void RegisterRTTI(RTTIClassBuilder<TestLeafNode>& builder);

    u16 m_tag = 0;
};

// A reflected object that can be the target of entity references.
class TestEntityBase : public RTTIReflected<TestEntityBase, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "TestEntityBase";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<TestEntityBase>&) {}
};

// An entity the tests place in a lookup.
class TestEntity : public RTTIReflected<TestEntity, TestEntityBase>, public ReflectedEntity
{
public:
    static constexpr const char* kRTTIClassName = "TestEntity";
    static void RegisterRTTI(RTTIClassBuilder<TestEntity>&) {}

    const SimpleGUID& GetGUID() const override { return m_guid; }
    void SetGUID(const SimpleGUID& guid) { m_guid = guid; }
    u32 GetEntityKind() const override { return m_entityKind; }
    void SetEntityKind(u32 kind) { m_entityKind = kind; }

private:
    SimpleGUID m_guid;
    u32 m_entityKind = 0;
};

// A lookup over a list of test entities, installed for the test's lifetime.
class TestEntityLookup : public EntityLookup
{
public:
    TestEntityLookup() { SetEntityLookup(this); }
    ~TestEntityLookup() override { SetEntityLookup(nullptr); }
    ReflectedEntity* FindEntityByGUID(const SimpleGUID& guid) const override
    {
        for (ReflectedEntity* entity : m_entities)
        {
            if (entity->GetGUID() == guid)
            {
                return entity;
            }
        }
        return nullptr;
    }
    std::vector<ReflectedEntity*> m_entities;
};

// Holds one property of every kind.
class EveryKind : public RTTIReflected<EveryKind, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "EveryKind";
    static void RegisterRTTI(RTTIClassBuilder<EveryKind>& builder);

    EveryKind() = default;
    ~EveryKind() override;
    EveryKind(const EveryKind&) = delete;
    EveryKind& operator=(const EveryKind&) = delete;

    // Fills every member with a distinctive value; `entity` becomes the target
    // of the entity references.
    void Fill(TestEntity* entity);

    bool m_bool = false;
    char m_char = 0;
    u8 m_byte = 0;
    u16 m_short = 0;
    i32 m_int = 0;
    u32 m_unsigned = 0;
    float m_float = 0.0f;
    char* m_text = nullptr;
    unichar* m_wideText = nullptr;
    NameString m_name;
    SimpleGUID m_guid;
    Vector m_vector;
    Vector2 m_vector2;
    Vector3 m_vector3;
    Quaternion m_quaternion;
    Matrix m_matrix;
    BoundingBox4 m_box;
    HDRColor m_colour;
    StaticBitVector88 m_staticBits;
    BitVector m_bits;
    u8 m_block[6] = {};
    Dynarray<i32> m_ints;
    DynarraySafe<NameString> m_names;
    DynarraySafe<SimpleGUID> m_guids;
    Dynarray<Vector> m_vectors;
    // UTF-16 units, stored as unsigned 16-bit values.
    Dynarray<char16_t> m_units;
    TestRecord m_record;
    DynarraySafe<TestRecord> m_records;
    TestNode* m_node = nullptr;
    DynarrayOfPointers<TestNode> m_nodes;
    TestNode* m_polyNode = nullptr;
    DynarrayOfPointers<TestNode> m_polyNodes;
    RTTIScriptValueList m_scriptValues;
    SafePointer<TestEntity> m_safeEntity;
    DynarraySafe<SafePointer<TestEntity>> m_safeEntities;
    TestEntity* m_entity = nullptr;
    i32 m_skipped = 77;
};

// A class whose name sorts before its base's: its levels are written in
// alphabetical order, not inheritance order.
class ZetaBase : public RTTIReflected<ZetaBase, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "ZetaBase";
    static void RegisterRTTI(RTTIClassBuilder<ZetaBase>& builder);
    u32 m_zeta = 0;
};

class AlphaDerived : public RTTIReflected<AlphaDerived, ZetaBase>
{
public:
    static constexpr const char* kRTTIClassName = "AlphaDerived";
    static void RegisterRTTI(RTTIClassBuilder<AlphaDerived>& builder);
    u32 m_alpha = 0;
};

// Version 3 of a class: "Middle" appeared in version 2, "Late" in version 3.
class VersionedThing : public RTTIReflected<VersionedThing, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "VersionedThing";
    static void RegisterRTTI(RTTIClassBuilder<VersionedThing>& builder);
    i32 m_early = 0;
    i32 m_middle = 0;
    i32 m_late = 0;
    i32 m_priority = 0;
};
