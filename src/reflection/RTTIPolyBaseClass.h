#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointerRoot.h"
#include "platform/Types.h"

class FileReader;
class FileWriter;
class RTTIClass;
class SolidReader;
class SolidWriter;
class TiXmlElement;

// Base of every reflected, polymorphic object: it knows its class record and
// loads and saves itself through it. It has no data of its own. Subclasses
// normally derive through RTTIReflected (RTTIRegistration.h), which supplies
// GetRTTIClass.
//
// Serialisation runs on the calling thread; objects are used by one thread at
// a time.
class RTTIPolyBaseClass : public SafePointerRoot
{
public:
    RTTIPolyBaseClass() = default;
    ~RTTIPolyBaseClass() override = default;

    virtual const RTTIClass* GetRTTIClass() const = 0;

    // Writes the payload of every class level (measures only while the writer
    // measures). OnPreSerialize runs on the writing pass only; OnPostSerialize
    // does not run on this path.
    virtual void SolidSerializeProperties(SolidWriter& writer);
    // Reads the payload framed by OnPreDeserialize and OnPostDeserialize.
    // False with a logged error when the payload proves short or inconsistent;
    // the object may then be partly read, so callers that must not keep a
    // half-read object read into a fresh one.
    virtual bool SolidDeserializeProperties(SolidReader& reader);

    // Solid file with its header (payload size; in mode bit 0x10 also the
    // layout check value and the payload CRC). False when the file cannot be
    // opened or the object cannot be written (logged); the previous file then
    // stays as it was.
    virtual bool SolidSerializeToFile(const char* name, const char* extension, const char* directory,
                                      u32 mode);
    // Reads a solid file written by SolidSerializeToFile. Every header check
    // runs before anything is applied, so a refused file leaves the object
    // untouched. A payload size of 0 succeeds without touching the object.
    // The file's logical path is the source being read (SerializationSource.h).
    virtual bool SolidDeserializeFromFile(const char* name, const char* extension, const char* directory,
                                          u32 mode);
    // Extension "bin", mode 0.
    virtual bool SolidDeserializeFromBinFile(const char* name, const char* directory);

    // The same framing on already open streams.
    bool SolidSerializeToWriter(FileWriter& writer, u32 mode);
    bool SolidDeserializeFromReader(FileReader& reader, u32 mode);
    // The same framing in memory: the whole file image, and reading one back.
    // `image` is replaced by the file's bytes; false when memory runs out.
    bool SolidSerializeToImage(Dynarray<u8>& image, u32 mode);
    bool SolidDeserializeFromImage(const u8* image, u32 size, u32 mode);

    // XML form (reflection/xml): the object's levels inside `element`, framed
    // by the serialisation hooks as the solid form frames them.
    virtual void XMLSerialize(TiXmlElement& element, u32 mode);
    virtual void XMLDeserialize(const TiXmlElement& element, u32 mode);
    // This object's own level as attributes of `element`; reading applies the
    // attributes of every level.
    virtual void XMLSerializeAttributes(TiXmlElement& element, u32 mode);
    virtual void XMLDeserializeAttributes(const TiXmlElement& element);
    // An XML file holding one top element named after the class (mode 0, no
    // hooks). False when the file cannot be opened or written.
    virtual bool XMLSerializeToFile(const char* name, const char* extension, const char* directory);
    // Reads the first top element named after the class. False, with a logged
    // error, when the file is missing, empty or malformed, or holds no such
    // element; the object keeps its values then. The file's logical path is
    // the source being read (SerializationSource.h).
    virtual bool XMLDeserializeFromFile(const char* name, const char* extension, const char* directory);

    virtual void OnPrePropertyChange() {}
    virtual void OnPropertyChanged(const char* propertyName) { (void)propertyName; }
    // Fills the allowed values of a named property; the base offers none.
    virtual void GetPropertyValueChoices(const char* propertyName, DynarraySafe<NameString>& choices)
    {
        (void)propertyName;
        (void)choices;
    }
    virtual u32 Hook18() { return 0; }
    virtual void OnPreDeserialize(u32 mode) { (void)mode; }
    virtual void OnPostDeserialize(u32 mode) { (void)mode; }
    virtual void OnPreSerialize(u32 mode) { (void)mode; }
    virtual void OnPostSerialize(u32 mode) { (void)mode; }

    // Text get/set by property name through this object's record (see
    // RTTIClass). The returned text is valid until the next call.
    const char* GetPropertyValueAsString(const char* name) const;
    bool SetPropertyFromString(const char* name, const char* text);
};

// Base of plain reflected records: a class record but no virtual behaviour of
// their own; every form reaches them through their record directly, without
// hooks. "RTTIPropertiesBase" is also the base-class name of every root class.
class RTTIPropertiesBase
{
public:
    virtual ~RTTIPropertiesBase() = default;
};

inline constexpr const char* kRootBaseClassName = "RTTIPropertiesBase";
