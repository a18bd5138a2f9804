// databuild <source folder> <output folder>
//     Builds every data container from the readable sources.
// databuild --defaults <class name>
//     Prints the XML form of a class's defaults (a start for a new source).
// databuild --content <source folder> <output folder>
//     Builds the custom content sources of a folder ("Map Pack 1.lpk.xml")
//     into their record files ("Map Pack 1.lpk").
// databuild --mods <source folder> <output folder>
//     Builds a folder of mod sources into the files of a player's "Mods"
//     folder: each mod's containers and indexes, its item list, "Mods.list".
#include "CustomContentConversion.h"
#include "DataBuild.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace
{
int Usage()
{
    std::fprintf(stderr, "usage: databuild <source folder> <output folder>\n"
                         "       databuild --defaults <class name>\n"
                         "       databuild --content <source folder> <output folder>\n"
                         "       databuild --mods <source folder> <output folder>\n");
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
    std::string error;
    if (argc == 3 && std::strcmp(argv[1], "--defaults") == 0)
    {
        std::string xml;
        if (!databuild::WriteDefaultsXML(argv[2], xml, error))
        {
            std::fprintf(stderr, "databuild: %s\n", error.c_str());
            return 1;
        }
        std::fputs(xml.c_str(), stdout);
        return 0;
    }
    if (argc == 4 && std::strcmp(argv[1], "--content") == 0)
    {
        if (!databuild::BuildCustomContentFolder(argv[2], argv[3], error))
        {
            std::fprintf(stderr, "databuild: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    if (argc == 4 && std::strcmp(argv[1], "--mods") == 0)
    {
        if (!databuild::BuildMods(argv[2], argv[3], error))
        {
            std::fprintf(stderr, "databuild: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    if (argc != 3 || argv[1][0] == '-')
    {
        return Usage();
    }
    if (!databuild::BuildData(argv[1], argv[2], error))
    {
        std::fprintf(stderr, "databuild: %s\n", error.c_str());
        return 1;
    }
    std::printf("databuild: %zu containers written to %s\n", databuild::DataContainers().size(), argv[2]);
    return 0;
}
