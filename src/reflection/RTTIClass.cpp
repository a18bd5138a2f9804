/*
 * Builds the class records at registration and then uses them to find properties, compare objects
 * and read or write their binary form. Register links a record to its base and copies the chain of
 * bases into its sorted ancestor list; AddProperty and the version setters fill in the level.
 * Writing and reading walk the levels in that same ancestor order and leave out properties by the
 * same mode test, which keeps both sides in step in a stream without names. A cached SolidPlan
 * replaces the walk when plans are enabled and one can be built. Layout check values tell whether
 * stored data fits the declarations.
 */
#include "reflection/RTTIClass.h"

#include "core/sync/CriticalSection.h"
#include "filesystem/checksum/Crc32.h"
#include "reflection/EntityReferenceBatch.h"
#include "reflection/NameCompare.h"
#include "reflection/OldSaveRule.h"
#include "reflection/RTTIProperty.h"
#include "reflection/SerializationMode.h"
#include "reflection/SolidPlan.h"
#include "reflection/SolidStream.h"

#include <bit>
#include <cstring>

namespace
{
constexpr u32 kLevelMarker = kSolidLevelMarker;
// Versioned data written before the class carried a version reads as this.
constexpr u32 kUnmarkedLevelVersion = 1;
constexpr u32 kValueBufferSize = 65536;

// First index whose item orders after `key` (upper) or not before it (lower)
// under compare(item, key); the array is sorted by it.
template <class Item, class Key, class Compare>
i32 SearchSorted(const Dynarray<Item>& items, const Key& key, Compare compare, bool upper)
{
    // Items before `low` are known to precede the answer and items from `high` on are not. For the
    // names A, B, B, C and the key B the lower search gives 1 and the upper gives 3. Inserting at
    // the upper index keeps equal names in order of arrival.
    i32 low = 0;
    i32 high = items.CurrentSize;
    while (low < high)
    {
        const i32 mid = low + (high - low) / 2;
        const int order = compare(items[mid], key);
        if (order < 0 || (upper && order == 0))
        {
            low = mid + 1;
        }
        else
        {
            high = mid;
        }
    }
    return low;
}

// The item that compares equal to `key`, or null.
template <class Item, class Key, class Compare>
Item FindSorted(const Dynarray<Item>& items, const Key& key, Compare compare)
{
    const i32 index = SearchSorted(items, key, compare, false);
    // The lower index can be one past the end, or land on the next larger item when the key is
    // absent, so both tests are needed. Among equal items the one inserted first is returned.
    return index < items.Size() && compare(items[index], key) == 0 ? items[index] : nullptr;
}

int ComparePropertyName(const RTTIProperty* property, const char* name)
{
    return CompareNamesNoCase(property->GetName(), name);
}

// Folds a property's type code, flags and name into a record signature.
void FoldIntoSignature(u32& signature, const RTTIProperty* property)
{
    const CRC32Table& table = CRC32::GetDefaultTable();
    const u32 typeCode = property->GetTypeCode();
    const u32 flags = property->GetFlags();
    // The bytes are laid out lowest first by shifting, so the signature is the same on machines of
    // either byte order: 0x0102 is folded as 02 01 00 00.
    const u8 folded[8] = {static_cast<u8>(typeCode),       static_cast<u8>(typeCode >> 8),
                          static_cast<u8>(typeCode >> 16), static_cast<u8>(typeCode >> 24),
                          static_cast<u8>(flags),          static_cast<u8>(flags >> 8),
                          static_cast<u8>(flags >> 16),    static_cast<u8>(flags >> 24)};
    CRC32::Update(table, signature, folded, sizeof(folded));
    // A nameless property still counts through its eight bytes of type and flags.
    if (const char* name = property->GetName())
    {
        CRC32::Update(table, signature, name, std::strlen(name));
    }
}

// A record's own share of its layout check value (without its base's) as
// data of level version `version` saw it: the properties added after that
// version left out.
u32 OwnLayoutValueAt(const RTTIClass& record, u32 version)
{
    // Repeats the sums of AddProperty and GetLayoutMagic for one level. The two must change
    // together, or data of earlier versions would stop matching.
    u32 signature = 0;
    u32 values = 0;
    u32 count = 0;
    for (const RTTIProperty* property : record.GetProperties())
    {
        if (property->GetSinceVersion() > version)
        {
            continue;
        }
        FoldIntoSignature(signature, property);
        values ^= property->GetLayoutMagic();
        ++count;
    }
    return signature ^ values ^ count;
}

// Whether the levels from `level` down to the root can be chosen at earlier
// versions so that their shares change the layout check value by `change`.
bool MatchesEarlierLevels(const RTTIClass* level, u32 change)
{
    // Past the root each level has had its version chosen, so the choice fits only if no
    // difference is left to explain.
    if (level == nullptr)
    {
        return change == 0;
    }
    // Tries this level at its current version first, then at each earlier one, so combinations
    // across several levels are covered.
    if (MatchesEarlierLevels(level->GetBaseClass(), change))
    {
        return true;
    }
    const u32 version = level->GetVersion();
    // Versions 0 and 1 have no earlier version to try, as the loop below starts at 1.
    if (version <= 1)
    {
        return false;
    }
    const u32 current = OwnLayoutValueAt(*level, ~0u);
    for (u32 earlier = kUnmarkedLevelVersion; earlier < version; ++earlier)
    {
        const u32 share = OwnLayoutValueAt(*level, earlier);
        // XOR takes the current share out and puts the earlier one in. With shares 0xC now and 0xA
        // earlier, a change of 0x6 leaves 0 for the bases, which matches. An equal share is passed
        // over because it repeats the attempt made above.
        if (share != current && MatchesEarlierLevels(level->GetBaseClass(), change ^ share ^ current))
        {
            return true;
        }
    }
    return false;
}

int CompareClassName(const RTTIClass* record, const char* name)
{
    return CompareNamesNoCase(record->GetClassName(), name);
}

bool IsLeftOut(const RTTIProperty* property, u32 mode)
{
    return property->IsLeftOutOfSolid(mode);
}
} // namespace

RTTIClass::~RTTIClass()
{
    DropSolidPlan();
    // m_propertiesByName holds the same pointers, so deleting through this list alone frees each
    // property once.
    for (RTTIProperty* property : m_properties)
    {
        delete property;
    }
    m_properties.Free();
    m_propertiesByName.Free();
    m_ancestors.Free();
}

// The name has to be set before anything else, since both the ancestor list and the registry are
// sorted by it. The base is looked up before this record is entered, so this call cannot find the
// record itself as its own base.
void RTTIClass::Register(const char* className, const char* baseClassName)
{
    m_className = className;
    m_ancestors.Add(this);
    RTTIClassRegistry& registry = RTTIClassRegistry::GetInstance();
    _SetBaseClass(baseClassName != nullptr ? registry.FindClass(baseClassName) : nullptr);
    registry.AddClass(this);
}

void RTTIClass::_SetBaseClass(const RTTIClass* base)
{
    DropSolidPlan();
    m_base = base;
    // The whole chain is copied in, sorted by name and not by depth: a class Mover derived from
    // Actor, itself derived from Object, gets Actor, Mover, Object. Renaming a class can therefore
    // change the order of levels in stored data.
    for (const RTTIClass* ancestor = base; ancestor != nullptr; ancestor = ancestor->m_base)
    {
        m_ancestors.InsertAt(ancestor,
                             SearchSorted(m_ancestors, ancestor->m_className, CompareClassName, true));
    }
}

bool RTTIClass::AddProperty(RTTIProperty* property)
{
    if (property == nullptr)
    {
        return false;
    }
    // Fails before anything is folded in, so the signature keeps describing exactly the properties
    // in the list.
    if (m_properties.Add(property) < 0)
    {
        delete property;
        return false;
    }
    DropSolidPlan();
    // The running checksum depends on the order of the calls, so reordering declarations changes
    // the signature.
    FoldIntoSignature(m_signature, property);
    m_lastProperty = property;
    // A property without a name is still serialised and compared, but cannot be found by name.
    if (const char* name = property->GetName())
    {
        m_propertiesByName.InsertAt(property,
                                    SearchSorted(m_propertiesByName, name, ComparePropertyName, true));
    }
    return true;
}

// A version other than 0 makes the level write its header and honour since-versions when read. The
// version is not folded into the signature.
void RTTIClass::SetVersion(u32 version)
{
    DropSolidPlan();
    m_version = version;
}

// Applies to the property most recently added with success, so it must directly follow that
// AddProperty; before the first one it changes no property.
void RTTIClass::SetLastPropertyVersion(u32 version)
{
    DropSolidPlan();
    if (m_lastProperty != nullptr)
    {
        m_lastProperty->SetSinceVersion(version);
    }
}

RTTIProperty* RTTIClass::FindProperty(const char* name) const
{
    if (name == nullptr)
    {
        return nullptr;
    }
    return FindSorted(m_propertiesByName, name, ComparePropertyName);
}

RTTIProperty* RTTIClass::FindPropertyInHierarchy(const char* name) const
{
    if (name == nullptr)
    {
        return nullptr;
    }
    // The nearest level wins, so a property of a derived class hides one of the same name in a
    // base.
    for (const RTTIClass* level = this; level != nullptr; level = level->m_base)
    {
        if (RTTIProperty* property = level->FindProperty(name))
        {
            return property;
        }
    }
    return nullptr;
}

const RTTIClass* RTTIClass::FindAncestor(const char* className) const
{
    if (className == nullptr)
    {
        return nullptr;
    }
    return FindSorted(m_ancestors, className, CompareClassName);
}

bool RTTIClass::IsKindOf(const RTTIClass* other) const
{
    // Compares record addresses, not names. A null `other` gives false, because the loop ends
    // before comparing null.
    for (const RTTIClass* level = this; level != nullptr; level = level->m_base)
    {
        if (level == other)
        {
            return true;
        }
    }
    return false;
}

u32 RTTIClass::GetLayoutMagic() const
{
    // Records whose value is being computed on this thread, outermost first.
    constexpr int kMaxNesting = 64;
    thread_local const RTTIClass* t_inProgress[kMaxNesting];
    thread_local int t_depth = 0;
    // If A embeds B and B embeds A, the inner visit to A stops here with its bare signature. The
    // list is per thread, so another thread computing the same record is not mistaken for a
    // recursion.
    for (int i = 0; i < t_depth; ++i)
    {
        if (t_inProgress[i] == this)
        {
            return m_signature;
        }
    }
    // Deeper nesting gets the same short answer, which keeps the array within bounds.
    if (t_depth == kMaxNesting)
    {
        return m_signature;
    }
    // Each push needs the pop below, so an early return between them would leave the record marked
    // as in progress on this thread.
    t_inProgress[t_depth++] = this;
    u32 magic = m_signature;
    for (const RTTIProperty* property : m_properties)
    {
        // XOR ignores order and lets two equal values cancel out; the signature and the count
        // still register such properties.
        magic ^= property->GetLayoutMagic();
    }
    magic ^= static_cast<u32>(m_properties.Size());
    if (m_base != nullptr)
    {
        magic ^= m_base->GetLayoutMagic();
    }
    --t_depth;
    return magic;
}

bool RTTIClass::AcceptsLayoutMagic(u32 storedMagic) const
{
    const u32 current = GetLayoutMagic();
    // The search over versions runs only on a mismatch and gets the difference it has to explain.
    return storedMagic == current || MatchesEarlierLevels(this, storedMagic ^ current);
}

bool RTTIClass::PropertiesEqual(const void* objectA, const void* objectB) const
{
    for (const RTTIClass* level : m_ancestors)
    {
        // One address serves all levels, as member offsets are measured from the object's
        // reflected address and not from each base.
        for (const RTTIProperty* property : level->m_properties)
        {
            if (!property->Equals(objectA, objectB))
            {
                return false;
            }
        }
    }
    return true;
}

const char* RTTIClass::GetPropertyValueAsString(const void* object, const char* name) const
{
    static char s_valueBuffer[kValueBufferSize];
    const RTTIProperty* property = FindPropertyInHierarchy(name);
    if (property == nullptr)
    {
        return nullptr;
    }
    property->ToString(object, s_valueBuffer, kValueBufferSize);
    return s_valueBuffer;
}

bool RTTIClass::SetPropertyFromString(void* object, const char* name, const char* text) const
{
    if (name == nullptr || text == nullptr)
    {
        return false;
    }
    const RTTIProperty* property = FindPropertyInHierarchy(name);
    if (property == nullptr || !property->IsSimple())
    {
        return false;
    }
    property->FromString(object, text);
    return true;
}

void RTTIClass::_SolidSerializeClassProperties(SolidWriter& writer, const void* object) const
{
    // An unversioned level writes no header, so the reader relies on its own record being
    // unversioned too.
    if (m_version != 0)
    {
        writer.WriteU32Raw(kLevelMarker);
        writer.WriteU32Raw(m_version);
    }
    const u32 mode = writer.GetMode();
    for (const RTTIProperty* property : m_properties)
    {
        // Nothing in the stream tells which properties were left out; reading needs a mode that
        // leaves out the same ones.
        if (!IsLeftOut(property, mode))
        {
            property->SolidSerialize(writer, object);
        }
    }
}

const SolidPlan* RTTIClass::GetSolidPlan() const
{
    // The acquire here pairs with the release store below: a thread that sees the pointer also
    // sees the finished plan.
    if (const SolidPlan* plan = m_solidPlan.load(std::memory_order_acquire))
    {
        return plan;
    }
    static CriticalSection s_buildLock;
    const ScopedLock lock(&s_buildLock);
    // Another thread may have built the plan while this one waited. The lock already orders the
    // two, so a relaxed load is enough.
    const SolidPlan* plan = m_solidPlan.load(std::memory_order_relaxed);
    if (plan == nullptr)
    {
        plan = SolidPlan::Build(*this);
        // A failed build stores null again, so the next call makes a new attempt.
        m_solidPlan.store(plan, std::memory_order_release);
    }
    return plan;
}

void RTTIClass::DropSolidPlan()
{
    delete m_solidPlan.exchange(nullptr, std::memory_order_acq_rel);
    // The cached sizes come from the same declarations as the plan and go stale with it.
    for (std::atomic<u32>& least : m_leastSolidSize)
    {
        least.store(kLeastSizeUnknown, std::memory_order_relaxed);
    }
}

const SolidPlan* RTTIClass::PlanForWriting(u32 mode) const
{
    // A plan is used for writing only on a little-endian machine without byte swapping; other
    // writes go property by property.
    if (std::endian::native != std::endian::little || (mode & kModeByteSwap) != 0)
    {
        return nullptr;
    }
    return PlanForReading();
}

const SolidPlan* RTTIClass::PlanForReading() const
{
    return AreSolidPlansEnabled() ? GetSolidPlan() : nullptr;
}

void RTTIClass::SolidSerializeProperties(SolidWriter& writer, const void* object) const
{
    // The plan comes before the test for a single level, so it must honour that mode bit itself.
    // Its bytes must equal those of the loops below, since a reader may take the other path.
    if (const SolidPlan* plan = PlanForWriting(writer.GetMode()))
    {
        plan->Write(writer, object);
        return;
    }
    if (writer.GetMode() & kModeThisLevelOnly)
    {
        _SolidSerializeClassProperties(writer, object);
        return;
    }
    for (const RTTIClass* level : m_ancestors)
    {
        level->_SolidSerializeClassProperties(writer, object);
    }
}

u32 RTTIClass::MeasureSolidProperties(const void* object, u32 mode) const
{
    // Runs the real write against a writer without a buffer, so the size follows the same choices
    // as the payload.
    SolidWriter measure(nullptr, 0, mode);
    SolidSerializeProperties(measure, object);
    return measure.GetSize();
}

bool RTTIClass::HasSolidContent(u32 mode) const
{
    for (const RTTIClass* level : m_ancestors)
    {
        if ((mode & kModeThisLevelOnly) != 0 && level != this)
        {
            continue;
        }
        // The 8-byte header alone is content, even when the level has no properties.
        if (level->m_version != 0)
        {
            return true;
        }
        for (const RTTIProperty* property : level->m_properties)
        {
            const u32 code = property->GetTypeCode();
            // Groups and separators do not count as content.
            if (!IsLeftOut(property, mode) && code != kTypeGroup && code != kTypeSeparator)
            {
                return true;
            }
        }
    }
    return false;
}

namespace
{
// The fewest bytes one level of `record` takes when read in `mode`. An
// unversioned level reads every property. Without its marker a versioned
// level reads as the unmarked version, so only the properties since then are
// certain to be there; with a marker the stored version may be 0, leaving
// only the properties without a since-version after the 8 header bytes.
u32 LeastLevelSize(const RTTIClass& record, u32 mode)
{
    u64 every = 0;
    u64 unversioned = 0;
    u64 unmarked = 0;
    for (const RTTIProperty* property : record.GetProperties())
    {
        if (IsLeftOut(property, mode))
        {
            continue;
        }
        const u32 least = property->GetLeastSolidSize(mode);
        every += least;
        if (property->GetSinceVersion() == 0)
        {
            unversioned += least;
        }
        if (property->GetSinceVersion() <= kUnmarkedLevelVersion)
        {
            unmarked += least;
        }
    }
    u64 least = every;
    if (record.GetVersion() != 0)
    {
        // With least sizes 4 (since 0), 4 (since 1) and 8 (since 3), the marked form needs 4 + 8 =
        // 12 bytes and the unmarked one 4 + 4 = 8, so 8 is taken. Were the second size 12, the
        // result would be 12 against 16.
        const u64 marked = unversioned + 8;
        least = marked < unmarked ? marked : unmarked;
    }
    return static_cast<u32>(least < 0xFFFFFFFFu ? least : 0xFFFFFFFEu);
}
} // namespace

u32 RTTIClass::GetLeastSolidSize(u32 mode) const
{
    const bool ownLevelOnly = (mode & kModeThisLevelOnly) != 0;
    // The slot is chosen by the skip-flagged bit alone and holds the sum over all levels, so
    // requests for a single level neither read nor fill it.
    std::atomic<u32>& cached = m_leastSolidSize[(mode & kModeSkipFlagged) != 0 ? 1 : 0];
    if (!ownLevelOnly)
    {
        const u32 known = cached.load(std::memory_order_relaxed);
        if (known != kLeastSizeUnknown)
        {
            return known;
        }
    }
    // Nested objects read every level of their own.
    const u32 nestedMode = mode & ~kModeThisLevelOnly;
    u64 total = 0;
    for (const RTTIClass* level : m_ancestors)
    {
        if (!ownLevelOnly || level == this)
        {
            total += LeastLevelSize(*level, nestedMode);
        }
    }
    // Stays one below the "unknown" value, so a huge sum is not taken for an empty slot; adding in
    // 64 bits keeps it from wrapping first.
    const u32 least = static_cast<u32>(total < kLeastSizeUnknown ? total : kLeastSizeUnknown - 1);
    if (!ownLevelOnly)
    {
        // Threads that race here compute the same number, so relaxed order is enough.
        cached.store(least, std::memory_order_relaxed);
    }
    return least;
}

bool RTTIClass::_SolidDeserializeClassProperties(SolidReader& reader, void* object) const
{
    const u32 mode = reader.GetMode();
    u32 storedVersion = 0;
    const bool versioned = m_version != 0;
    if (versioned)
    {
        u32 marker = 0;
        // Peeks because, without a marker, these four bytes already belong to the first property
        // and must stay unread.
        if (reader.PeekU32(marker) && marker == kLevelMarker)
        {
            reader.ReadU32(marker);
            if (!reader.ReadU32(storedVersion))
            {
                return false;
            }
        }
        else
        {
            storedVersion = kUnmarkedLevelVersion;
        }
    }
    const bool oldSaveRule = versioned && IsOldSaveRuleActive();
    for (const RTTIProperty* property : m_properties)
    {
        if (IsLeftOut(property, mode))
        {
            continue;
        }
        if (versioned)
        {
            // Tested apart from the version: a listed property can have a since-version the data
            // claims to cover, yet its bytes are absent. Skipping reads nothing and keeps the
            // object's value.
            if (oldSaveRule && IsOldSaveSkippedProperty(property->GetName(), property->GetSinceVersion()))
            {
                continue;
            }
            // With stored version 4, a property added at 2 is read and one added at 5 keeps its
            // present value. Unversioned levels ignore since-versions.
            if (property->GetSinceVersion() > storedVersion)
            {
                continue;
            }
        }
        // Values carry no names to resynchronise on, so reading stops at the first failure.
        if (!property->SolidDeserialize(reader, object))
        {
            return reader.Fail("inconsistent property value");
        }
    }
    // Also catches a reader that failed although no property reported it.
    return !reader.HasFailed();
}

bool RTTIClass::SolidDeserializeProperties(SolidReader& reader, void* object) const
{
    const u32 mode = reader.GetMode();
    // With the no-batch bit set, the test stops before Begin is called, and this call opens
    // nothing.
    const bool ownsBatch = (mode & kModeNoReferenceBatch) == 0 && BeginEntityPointerDeserialization();
    bool ok = true;
    if (const SolidPlan* plan = PlanForReading())
    {
        ok = plan->Read(reader, object);
    }
    else if (mode & kModeThisLevelOnly)
    {
        ok = _SolidDeserializeClassProperties(reader, object);
    }
    else
    {
        for (const RTTIClass* level : m_ancestors)
        {
            if (!level->_SolidDeserializeClassProperties(reader, object))
            {
                ok = false;
                break;
            }
        }
    }
    // The call that opened the batch closes it even after a failed read, so no batch stays open
    // for later loads; nested calls leave that to the outer one.
    if (ownsBatch)
    {
        ResolveDeserializedEntityPointers();
    }
    return ok;
}

void RTTIClass::SolidSerializeElements(SolidWriter& writer, const void* first, u32 stride, u32 count) const
{
    const u8* element = static_cast<const u8*>(first);
    // The plan is looked up once for the whole array; the loop below decides anew for each
    // element.
    if (const SolidPlan* plan = PlanForWriting(writer.GetMode()))
    {
        plan->WriteElements(writer, element, stride, count);
        return;
    }
    for (u32 i = 0; i < count; ++i, element += stride)
    {
        SolidSerializeProperties(writer, element);
    }
}

bool RTTIClass::SolidDeserializeElements(SolidReader& reader, void* first, u32 stride, u32 count) const
{
    u8* element = static_cast<u8*>(first);
    const SolidPlan* plan = PlanForReading();
    // Each element would open and resolve a batch of its own when none is
    // open: those reads keep to the one-by-one path.
    if (plan != nullptr &&
        ((reader.GetMode() & kModeNoReferenceBatch) != 0 || IsEntityPointerDeserializationOpen()))
    {
        return plan->ReadElements(reader, element, stride, count);
    }
    // Stops at the first bad element; those before it stay read.
    for (u32 i = 0; i < count; ++i, element += stride)
    {
        if (!SolidDeserializeProperties(reader, element))
        {
            return false;
        }
    }
    return true;
}

RTTIClassRegistry& RTTIClassRegistry::GetInstance()
{
    static RTTIClassRegistry s_registry;
    return s_registry;
}

void RTTIClassRegistry::AddClass(RTTIClass* record)
{
    // The record must already have its name. Of two classes with equal names, the one registered
    // first stays in front and is the one FindClass returns.
    m_classes.InsertAt(record, SearchSorted(m_classes, record->GetClassName(), CompareClassName, true));
}

void RTTIClassRegistry::RemoveClass(const RTTIClass* record)
{
    // Removes by address, so another record of the same name stays. The cast only matches the
    // list's element type.
    m_classes.RemoveAll(const_cast<RTTIClass*>(record));
}

RTTIClass* RTTIClassRegistry::FindClass(const char* className) const
{
    if (className == nullptr)
    {
        return nullptr;
    }
    // Register relies on null for an unknown name, which turns the class into a root.
    return FindSorted(m_classes, className, CompareClassName);
}
