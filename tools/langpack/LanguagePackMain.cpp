// langpack <language> <strings.txt> <font.ttf> <output.lngp> [<console font.ttf>]
//     Builds a language pack: the language's strings ("key|value" UTF-8
//     lines), the TrueType font its texts are drawn with and, when given,
//     the developer console's font.
#include "LanguagePackTool.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 5 && argc != 6)
    {
        std::fprintf(
            stderr,
            "usage: langpack <language> <strings.txt> <font.ttf> <output.lngp> [<console font.ttf>]\n");
        return 2;
    }
    std::string error;
    if (!langpack::BuildPack({argv[1], argv[2], argv[3], argv[4], argc == 6 ? argv[5] : ""}, error))
    {
        std::fprintf(stderr, "langpack: %s\n", error.c_str());
        return 1;
    }
    std::printf("langpack: %s written\n", argv[4]);
    return 0;
}
