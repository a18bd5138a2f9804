#pragma once
#include "platform/Types.h"
#include "reflection/SimpleGUID.h"

#include <string>
#include <vector>

// The templates folder's sources: each ".template" file (its stub header line,
// then the template object as XML) becomes the binary template
// "<name>.BinaryTemplate" beside it, and the folder as a whole gets the
// directory index "TemplateInfo.Bin" at its top, which standalone builds read
// in place of scanning the folder. A mesh template's side files beside its
// source ("<name>.skeleton", SkeletonConversion.h, and "<name>.mesh",
// MeshSource.h) go into its binary template and are not packed themselves.
namespace databuild
{
bool IsTemplateSource(const std::string& pathInMount);

class TemplateIndexBuilder
{
public:
    // Converts one source found at `pathInMount` (below the templates
    // folder) into its binary record, renames `pathInMount` to the binary
    // template's name and remembers the template for the index. False, with
    // `error` set, when the source cannot be read.
    bool Convert(const std::string& source, std::string& pathInMount, const std::string& sourceName,
                 std::vector<u8>& record, std::string& error);
    // The index of every template converted so far. False, with `error`
    // set, for a GUID used twice.
    bool WriteIndex(std::vector<u8>& index, std::string& error) const;

    static constexpr const char* kIndexName = "TemplateInfo.Bin";

private:
    struct Entry
    {
        std::string path;
        SimpleGUID guid;
        u32 typeId;
    };
    std::vector<Entry> m_entries;
};
} // namespace databuild
