/*
 * Describes the reflected test classes to the reflection system and gives EveryKind its sample
 * contents. A static registration object stands for each class, and each RegisterRTTI defined here
 * passes property names and member pointers, or accessor functions, to a builder. Fill allocates
 * the text buffers and nodes that EveryKind's destructor later releases, while the entity passed
 * to it is only borrowed. A name used in both RegisterRTTI and Fill, such as "ScriptInt", has to
 * stay the same in both places.
 */
#include "TestClasses.h"

#include "core/memory/Memory.h"

#include <cstring>

// No code refers to these objects by name; their construction as statics is their whole use.
static const RTTIRegistration<TestRecord> s_testRecord;
static const RTTIRegistration<TestNode> s_testNode;
static const RTTIRegistration<TestLeafNode> s_testLeafNode;
static const RTTIRegistration<TestEntityBase> s_testEntityBase;
static const RTTIRegistration<TestEntity> s_testEntity;
static const RTTIRegistration<EveryKind> s_everyKind;
static const RTTIRegistration<ZetaBase> s_zetaBase;
static const RTTIRegistration<AlphaDerived> s_alphaDerived;
static const RTTIRegistration<VersionedThing> s_versionedThing;

void TestRecord::RegisterRTTI(RTTIClassBuilder<TestRecord>& builder)
{
    builder.Add("Count", &TestRecord::m_count);
    builder.Add("Label", &TestRecord::m_label);
}

void TestNode::RegisterRTTI(RTTIClassBuilder<TestNode>& builder)
{
    builder.Add("Weight", &TestNode::m_weight);
}

void TestLeafNode::RegisterRTTI(RTTIClassBuilder<TestLeafNode>& builder)
{
    builder.Add("Tag", &TestLeafNode::m_tag);
}

namespace
{
// Accessors for the "Entity" property, which is reached through functions rather than a member
// pointer. They pass the raw pointer through and take no ownership.
TestEntity* GetEntity(const EveryKind& owner)
{
    return owner.m_entity;
}
void SetEntity(EveryKind& owner, TestEntity* entity)
{
    owner.m_entity = entity;
}
// Returns the address of the member itself, so the result is valid only as long as the owner
// lives.
const i32* GetSkipped(const EveryKind& owner)
{
    return &owner.m_skipped;
}
void SetSkipped(EveryKind& owner, const i32& value)
{
    owner.m_skipped = value;
}
} // namespace

void EveryKind::RegisterRTTI(RTTIClassBuilder<EveryKind>& builder)
{
    builder.AddGroup("Values", 8, "plain values");
    builder.Add("Bool", &EveryKind::m_bool);
    builder.Add("Char", &EveryKind::m_char);
    builder.Add("Byte", &EveryKind::m_byte);
    builder.Add("Short", &EveryKind::m_short);
    builder.Add("Int", &EveryKind::m_int);
    builder.Add("Unsigned", &EveryKind::m_unsigned);
    builder.Add("Float", &EveryKind::m_float);
    builder.AddSeparator();
    builder.Add("Text", &EveryKind::m_text);
    builder.Add("WideText", &EveryKind::m_wideText);
    builder.Add("Name", &EveryKind::m_name);
    builder.Add("Guid", &EveryKind::m_guid);
    builder.Add("Vector", &EveryKind::m_vector);
    builder.Add("Vector2", &EveryKind::m_vector2);
    builder.Add("Vector3", &EveryKind::m_vector3);
    builder.Add("Quaternion", &EveryKind::m_quaternion);
    builder.Add("Matrix", &EveryKind::m_matrix);
    builder.Add("Box", &EveryKind::m_box);
    builder.Add("Colour", &EveryKind::m_colour);
    builder.Add("StaticBits", &EveryKind::m_staticBits);
    builder.Add("Bits", &EveryKind::m_bits);
    builder.AddMemoryBlock("Block", &EveryKind::m_block);
    builder.Add("Ints", &EveryKind::m_ints);
    builder.Add("Names", &EveryKind::m_names);
    builder.Add("Guids", &EveryKind::m_guids);
    builder.Add("Vectors", &EveryKind::m_vectors);
    builder.Add("Units", &EveryKind::m_units);
    builder.Add("Record", &EveryKind::m_record);
    builder.Add("Records", &EveryKind::m_records);
    builder.Add("Node", &EveryKind::m_node);
    builder.Add("Nodes", &EveryKind::m_nodes);
    // The member is declared as TestNode*, but Fill stores a TestLeafNode in it, so the property
    // has to cope with a derived object. The string must match TestNode::kRTTIClassName.
    builder.AddPolyPointer("PolyNode", &EveryKind::m_polyNode, "TestNode");
    builder.AddPolyPointerArray("PolyNodes", &EveryKind::m_polyNodes, "Test", "TestNode");
    builder.AddScriptValue<i32>("ScriptInt", &EveryKind::m_scriptValues);
    builder.Add("SafeEntity", &EveryKind::m_safeEntity);
    builder.Add("SafeEntities", &EveryKind::m_safeEntities);
    builder.AddEntityPointer("Entity", &GetEntity, &SetEntity);
    builder.AddSG<i32>("NotInSolid", &GetSkipped, &SetSkipped, kPropertyNoSolid);
}

// Each release matches the way Fill allocates: MemFree for the MemAlloc text, delete for the nodes
// made with new. m_entity is left alone because the caller owns it.
EveryKind::~EveryKind()
{
    MemFree(m_text);
    MemFree(m_wideText);
    delete m_node;
    delete m_polyNode;
}

// Meant for one call on a fresh object: it appends to the arrays and overwrites owning pointers
// without releasing what they held.
void EveryKind::Fill(TestEntity* entity)
{
    m_bool = true;
    m_char = -5;
    // 200, 0xBEEF and 0xDEADBEEF all have their top bit set, so reading one of them back as signed
    // would give a different, negative number.
    m_byte = 200;
    m_short = 0xBEEF;
    m_int = -123456;
    m_unsigned = 0xDEADBEEF;
    m_float = 2.5f;
    // Five letters plus the terminating zero.
    m_text = static_cast<char*>(MemAlloc(6));
    std::memcpy(m_text, "hello", 6);
    m_wideText = static_cast<unichar*>(MemAlloc(3 * sizeof(unichar)));
    // U+017C does not fit in one byte, so narrowing the text to 8-bit characters would lose it.
    m_wideText[0] = u'\u017C';
    m_wideText[1] = u'x';
    m_wideText[2] = 0;
    m_name.Set("Shelter");
    m_guid.FromString("01234567-89AB-CDEF-0011-223344556677");
    m_vector = Vector(1, 2, 3, 4);
    m_vector2 = Vector2{5, 6};
    m_vector3 = Vector3{7, 8, 9};
    m_quaternion = Quaternion{0.5f, 0.5f, 0.5f, 0.5f};
    for (int i = 0; i < 16; ++i)
    {
        // Numbers the cells row by row: i = 6 lands in rows[1][2], where a transposed matrix would
        // hold 9.
        m_matrix.rows[i / 4][i % 4] = static_cast<float>(i);
    }
    m_box.min = Vector(-1, -2, -3, 0);
    m_box.max = Vector(1, 2, 3, 0);
    m_colour = HDRColor(10, 20, 30, 40, 1.5f);
    // 0x1A sets bits 1, 3 and 4. In the third 32-bit word, 0xFF0000 sets bits 80 to 87, the last
    // eight of the 88.
    m_staticBits.m_words[0] = 0x1A;
    m_staticBits.m_words[2] = 0xFF0000;
    // With 33 bits, index 32 is the last valid one and lies just past the first 32.
    m_bits.Resize(33);
    m_bits.Set(0, true);
    m_bits.Set(32, true);
    for (u8 i = 0; i < 6; ++i)
    {
        m_block[i] = static_cast<u8>(i * 17);
    }
    m_ints.Add(3);
    m_ints.Add(-4);
    m_names.Add(NameString("a"));
    m_names.Add(NameString());
    m_guids.Add(m_guid);
    m_vectors.Add(Vector(9, 8, 7, 6));
    // A letter beyond Latin-1, a surrogate pair and the highest unit.
    for (char16_t unit : {u'\u017C', char16_t(0xD83D), char16_t(0xDE00), char16_t(0xFFFF)})
    {
        m_units.Add(unit);
    }
    m_record.m_count = 42;
    m_record.m_label.Set("inner");
    TestRecord element;
    element.m_count = 7;
    // Added before a label is set, so the first record pairs 7 with an empty label and the second
    // pairs 8 with "eight".
    m_records.Add(element);
    element.m_count = 8;
    element.m_label.Set("eight");
    m_records.Add(element);
    m_node = new TestNode();
    m_node->m_weight = 3.0f;
    m_nodes.Add(new TestNode());
    m_nodes.Add(nullptr);
    auto* leaf = new TestLeafNode();
    leaf->m_tag = 99;
    leaf->m_weight = 0.25f;
    m_polyNode = leaf;
    m_polyNodes.Add(new TestLeafNode());
    m_polyNodes.Add(nullptr);
    m_polyNodes.Add(new TestNode());
    // The list needs its one entry before it can be indexed. The value is stored as the raw bytes
    // of an i32, the type RegisterRTTI declares for "ScriptInt".
    m_scriptValues.SetSize(1);
    m_scriptValues[0].m_name.Set("ScriptInt");
    m_scriptValues[0].m_typeName.Set("int");
    const i32 scriptValue = 31;
    std::memcpy(m_scriptValues[0].m_value, &scriptValue, sizeof(scriptValue));
    m_safeEntity = entity;
    m_safeEntities.Add(SafePointer<TestEntity>(entity));
    m_safeEntities.Add(SafePointer<TestEntity>());
    m_entity = entity;
    // Differs from the initial 77, so a copy still reading 77 shows that this property was not
    // carried over.
    m_skipped = 1;
}

void ZetaBase::RegisterRTTI(RTTIClassBuilder<ZetaBase>& builder)
{
    builder.Add("Zeta", &ZetaBase::m_zeta);
}

void AlphaDerived::RegisterRTTI(RTTIClassBuilder<AlphaDerived>& builder)
{
    builder.Add("Alpha", &AlphaDerived::m_alpha);
}

void VersionedThing::RegisterRTTI(RTTIClassBuilder<VersionedThing>& builder)
{
    // Equals the highest SinceVersion below. "Early" carries no such mark and so belongs to the
    // class from its first version.
    builder.SetVersion(3);
    builder.Add("Early", &VersionedThing::m_early);
    builder.Add("Middle", &VersionedThing::m_middle).SinceVersion(2);
    builder.Add("Late", &VersionedThing::m_late).SinceVersion(3);
    builder.Add("Priority", &VersionedThing::m_priority).SinceVersion(3);
}
