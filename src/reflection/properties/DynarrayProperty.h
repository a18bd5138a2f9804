#pragma once
#include "core/containers/Dynarray.h"
#include "reflection/SolidPlan.h"
#include "reflection/SolidStream.h"
#include "reflection/properties/TypedProperty.h"
#include "reflection/xml/XMLEntry.h"

#include <bit>
#include <cstring>
#include <type_traits>

// Shared base of the array kinds: not simple (no one-line text form).
class RTTIDynarrayPropertyBase : public RTTIProperty
{
public:
    using RTTIProperty::RTTIProperty;
    bool IsSimple() const override { return false; }
};

// An array of values (Dynarray or DynarraySafe of V). Elements are handled by
// the value kind of V; plain kinds are copied as one block when the host is
// little-endian and no byte swap is asked for.
template <RTTIValueKind V, class Container> class RTTIDynarrayProperty final : public RTTIDynarrayPropertyBase
{
public:
    using Traits = RTTIValueTraits<V>;
    using RTTIDynarrayPropertyBase::RTTIDynarrayPropertyBase;
    // The elements are copied in and the read value released, and the array
    // frees no element: owned texts would dangle and leak.
    static_assert(!std::is_pointer_v<V>, "no array kind for owned texts");

    u32 GetTypeCode() const override { return kTypeArray; }
    u32 GetElementTypeCode() const { return Traits::kTypeCode; }
    // The count.
    u32 GetLeastSolidSize(u32) const override { return 4; }

    bool Equals(const void* objectA, const void* objectB) const override
    {
        return ArrayElementsEqual(Array(objectA), Array(objectB),
                                  [](const V& a, const V& b) { return Traits::Equals(a, b); });
    }

    void SolidSerialize(SolidWriter& writer, const void* object) const override
    {
        const Container& array = Array(object);
        writer.WriteU32(static_cast<u32>(array.CurrentSize));
        if (CopiesAsBlock(writer.GetMode()))
        {
            writer.WriteBytes(array.Data, static_cast<u32>(sizeof(V)) * static_cast<u32>(array.CurrentSize));
            return;
        }
        if (array.CurrentSize > 0 && CopiesAsStored(writer.GetMode(), static_cast<u32>(array.CurrentSize)))
        {
            // The elements' own encodings are their bytes: one bounds check,
            // or element by element where they do not all fit.
            const u32 bytes = static_cast<u32>(sizeof(V)) * static_cast<u32>(array.CurrentSize);
            if (u8* out = writer.Reserve(bytes))
            {
                std::memcpy(out, array.Data, bytes);
                return;
            }
            if (writer.IsMeasuring())
            {
                return;
            }
        }
        for (i32 i = 0; i < array.CurrentSize; ++i)
        {
            Traits::Write(writer, array.Data[i]);
        }
    }

    bool SolidDeserialize(SolidReader& reader, void* object) const override
    {
        Container& array = Array(object);
        u32 count = 0;
        if (!reader.ReadCount(count, Traits::kMinSolidSize))
        {
            return false;
        }
        array.Free();
        // Block copies take exactly the bytes the count was checked against
        // (a plain element's encoding is its own bytes); element by element,
        // room is made as the elements are read.
        if (CopiesAsBlock(reader.GetMode()))
        {
            static_assert(!Traits::kPlain || sizeof(V) == Traits::kMinSolidSize);
            if (!array.SetSize(static_cast<i32>(count)))
            {
                return reader.Fail("out of memory for an array");
            }
            return count == 0 || reader.ReadBytes(array.Data, static_cast<u32>(sizeof(V)) * count);
        }
        if (count > 0 && CopiesAsStored(reader.GetMode(), count))
        {
            if (const u8* in = reader.TryTake(static_cast<u32>(sizeof(V)) * count))
            {
                if (!array.SetSize(static_cast<i32>(count)))
                {
                    return reader.Fail("out of memory for an array");
                }
                std::memcpy(static_cast<void*>(array.Data), in, static_cast<u32>(sizeof(V)) * count);
                return true;
            }
        }
        for (u32 i = 0; i < count; ++i)
        {
            if (i == static_cast<u32>(array.MaxSize) &&
                !array.SetCapacity(static_cast<i32>(i + NextElementBatch(i, count))))
            {
                return reader.Fail("out of memory for an array");
            }
            V element{};
            const bool ok = Traits::Read(reader, element);
            if (ok)
            {
                array.Add(element);
            }
            Traits::Release(element);
            if (!ok)
            {
                return false;
            }
        }
        return true;
    }

    // One "Entry" per element with its text as "Value" (cut to 1,023
    // characters).
    void XMLSerializeValue(const void* object, TiXmlElement& element, u32) const override
    {
        char buffer[kXMLValueBufferSize];
        for (const V& item : Array(object))
        {
            buffer[0] = 0;
            Traits::ToString(item, buffer, sizeof(buffer));
            XMLEntry::AddValue(element, buffer);
        }
    }
    // An "Entry" without "Value" gives an element as constructed.
    void XMLDeserializeValue(void* object, const TiXmlElement& element, u32) const override
    {
        Container& array = Array(object);
        array.Free();
        const u32 count = XMLEntry::Count(element);
        for (const TiXmlElement* entry = XMLEntry::First(element); entry != nullptr;
             entry = XMLEntry::Next(*entry))
        {
            const u32 done = static_cast<u32>(array.CurrentSize);
            if (done == static_cast<u32>(array.MaxSize) &&
                !array.SetCapacity(static_cast<i32>(done + NextElementBatch(done, count))))
            {
                return;
            }
            V item{};
            if (const char* value = XMLEntry::GetValue(*entry))
            {
                Traits::FromString(value, item);
            }
            array.Add(item);
            Traits::Release(item);
        }
    }

private:
    // Readers never swap, so they copy whenever the layout allows.
    static bool CopiesAsBlock(u32 mode)
    {
        return Traits::kPlain && std::endian::native == std::endian::little && (mode & kModeByteSwap) == 0;
    }
    // Kinds outside the plain list whose encoding is still their own bytes
    // (vectors, GUIDs): the same bytes as element by element, in one copy
    // while the plans are on.
    static bool CopiesAsStored(u32 mode, u32 count)
    {
        if constexpr (kRTTISolidAsStored<V>)
        {
            static_assert(std::is_trivially_copyable_v<V>);
            return std::endian::native == std::endian::little && (mode & kModeByteSwap) == 0 &&
                   count <= 0xFFFFFFFFu / sizeof(V) && AreSolidPlansEnabled();
        }
        else
        {
            (void)mode;
            (void)count;
            return false;
        }
    }
    const Container& Array(const void* object) const
    {
        return *static_cast<const Container*>(GetDataPointer(object));
    }
    Container& Array(void* object) const { return *static_cast<Container*>(GetDataPointer(object)); }
};
