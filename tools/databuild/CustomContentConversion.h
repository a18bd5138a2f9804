#pragma once
#include "platform/Types.h"

#include <string>
#include <vector>

class RTTIClass;

// Record files of the player's custom content, made from readable sources:
// the built-in location packs the game copies into the player's content
// folder, and sample scenarios and characters for the tests' user folders.
//
// A source is the XML of one record of a kind the game keeps in its content
// folder (a DravonCustomContentLocationPack, DravonCustomContentScenario or
// DravonCustomContentDweller), named after the file it becomes plus ".xml":
// "Map Pack 1.lpk.xml" becomes "Map Pack 1.lpk". The file name must be the
// one the game gives the record (the file name its Name makes, a dot and the
// kind's extension): the game finds, replaces and deletes a record's file by
// that name. Its Name may be written as readable text,
//     <Prop Name="Name" Value="Map Pack 1" />
// (UTF-8), and it must give its ContentGUID: a built record keeps one
// identity from build to build, and scenarios name their characters by it.
namespace databuild
{
// The folder of the data sources holding the built-in packs, and its
// subfolder of sample content.
inline constexpr const char* kContentSourceFolder = "content";
inline constexpr const char* kSampleContentSourceFolder = "samples";
// Where the build puts them, beside the program's folder: the built-in
// packs in the program folder's content folder (the sample custom content
// configuration's ContentDirectory), the samples in a folder of their own
// that the game never reads.
inline constexpr const char* kBuiltInContentFolder = "CustomContent";
inline constexpr const char* kSampleContentFolder = "CustomContentSamples";

// The record class of a content kind the game reads from its content
// folder, by class name; null for any other class.
const RTTIClass* FindCustomContentKind(const char* className);

// Whether a file name has the form of a content source: "<name>.lpk.xml",
// "<name>.scn.xml" or "<name>.chr.xml" with a name before the extensions.
bool IsCustomContentSourceName(const std::string& fileName);

// Converts the content source text `xml` of the file named `sourceFileName`
// (the name alone, no folder) to the whole record file `file` (tag, format
// word, payload, CRC-32) that the game reads. False, with `error` naming
// the source, when it does not parse, holds no content kind the game reads
// from its content folder, has no Name or no ContentGUID, or is not named
// after its record's file.
bool ConvertCustomContentSource(const std::string& xml, const std::string& sourceFileName,
                                std::vector<u8>& file, std::string& error);

// Builds each content source of `sourceFolder` (its own files, not its
// subfolders) into `outputFolder` under its record's file name, creating
// the folder when there is any. A missing source folder builds nothing. A
// file that is no content source fails the build, as does any source that
// does not convert; names starting with "." (placeholders) are left out.
bool BuildCustomContentFolder(const std::string& sourceFolder, const std::string& outputFolder,
                              std::string& error);

// The content folders of the data build: `<source>/content` into
// `<output>/CustomContent` and `<source>/content/samples` into
// `<output>/CustomContentSamples`.
bool BuildCustomContent(const std::string& sourceFolder, const std::string& outputFolder, std::string& error);
} // namespace databuild
