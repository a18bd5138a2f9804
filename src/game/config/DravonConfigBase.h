#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

class DistributionFileList;

// Base of every tuning table of the game. Each configuration is one global
// object, built before main with its class's defaults and destroyed at exit,
// that reads itself from "<GetFileName()>.bin" in the "common" mount. The
// game keeps the 29 of them in one fixed table (DravonConfigRegistry.h) whose
// order is the load order, the reset order and the order of every report.
//
// The base's own class record is never written: each configuration names
// "RTTIPropertiesBase" as its record's base (kRTTIRecordBaseName), so its
// files hold exactly one class level, its own.
//
// Main thread only: configurations are loaded and reset by the game's start,
// reload and close, and are read-only in between.
class DravonConfigBase : public RTTIReflected<DravonConfigBase, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "DravonConfigBase";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonConfigBase>& builder) { (void)builder; }

    // The mount and extension of every configuration file.
    static constexpr const char* kMount = "common";
    static constexpr const char* kExtension = "bin";

    // Reads the configuration from its file (ReadConfigurationFile). True when
    // the file was read and applied, or holds an empty payload; false, with
    // the object untouched, when the file is missing (silently) or refused
    // (logged).
    virtual bool Load();
    // Hook after a load; the shared Load does not call it.
    virtual void AfterLoad() {}
    // The file name without extension.
    virtual const char* GetFileName() const = 0;
    // The name tools show; null keeps a configuration out of the data tables.
    virtual const char* GetDisplayName() const = 0;
    // Empties the configuration: frees every list and its elements, clears its
    // texts and restores the few scalars its class names.
    virtual void Reset() {}
    // Asks the template manager to start loading each template the
    // configuration names (no wait). Takes the common-resource report's
    // arguments and ignores them.
    virtual void ReleaseResources(const char* packageName, DistributionFileList* resources)
    {
        (void)packageName;
        (void)resources;
    }
    // Appends the resource names the configuration refers to.
    virtual void CollectResourceNames(u32 kind, DynarraySafe<NameString>& names)
    {
        (void)kind;
        (void)names;
    }
    // A second such report.
    virtual void CollectMoreResourceNames(u32 kind, DynarraySafe<NameString>& names)
    {
        (void)kind;
        (void)names;
    }
    // The class name under which scripts see the object; null when they do
    // not.
    virtual const char* GetScriptClassName() const { return nullptr; }
};

// Reads `object` from "<fileName>.bin" in the "common" mount: the payload
// size, then the payload in the binary form, mode 0 (no layout value, no
// checksum).
//  - A missing file answers false and logs nothing.
//  - A payload size of 0 answers true and changes nothing.
//  - A file that ends early or whose payload the reader refuses (an
//    inconsistent payload, bytes left over) answers false with an error
//    naming the file, and leaves the object as it was: the payload is first
//    read into a fresh object of the same class, and only a payload read
//    whole is then applied to `object`, with its pre- and post-read hooks.
//  - Every file read is logged as one diagnostic line (severity 0) naming it.
bool ReadConfigurationFile(RTTIPolyBaseClass& object, const char* fileName);
