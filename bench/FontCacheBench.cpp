// Preparing a language-pack font from the baked-font cache (the index check
// and the cache file's read) against baking it, for the characters every
// pack holds: U+0000 to U+00FF at 256 pixels per em. The goal: the cached
// load takes at most 1/20 of the bake ("speedup" of 20 or more).
#include "BenchRatio.h"
#include "filesystem/FileSystem.h"
#include "localization/fonts/FontBaker.h"
#include "localization/fonts/LanguagePackFont.h"
#include "resources/ResourceManager.h"
#include "resources/fonts/ResourceFont.h"
#include "text/UsedCharacterTable.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace
{
// A private "locals" folder with the cache, the resource manager running on
// it, and one pack font of DejaVu Sans whose cache file is already written.
struct CacheSetup
{
    CacheSetup()
    {
        char pattern[] = "/tmp/vx_font_bench_XXXXXX";
        folder = mkdtemp(pattern) != nullptr ? pattern : "";
        std::filesystem::create_directories(folder + "/LocalizationBinFonts");
        FileSystem::Get().MountDirectory("locals", ("/" + folder).c_str());
        ResourceManager::Get().Init(false);
        std::ifstream file(VX_DEJAVU_SANS, std::ios::binary);
        trueType.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        used->Reset();
        font = MakeFont();
        font->Prepare(*used);
        font->ReleaseFont();
    }
    ~CacheSetup()
    {
        font.reset();
        ResourceManager::Get().Close();
        FileSystem::Get().UnmountAll();
        std::filesystem::remove_all(folder);
    }

    std::unique_ptr<LanguagePackFont> MakeFont() const
    {
        auto made = std::make_unique<LanguagePackFont>();
        made->m_fontId.Set("Default");
        made->m_fontName.Set("DejaVuSansBench");
        made->m_trueTypeData.SetSize(static_cast<i32>(trueType.size()));
        std::memcpy(made->m_trueTypeData.Data, trueType.data(), trueType.size());
        return made;
    }

    std::string folder;
    std::vector<u8> trueType;
    std::unique_ptr<UsedCharacterTable> used = std::make_unique<UsedCharacterTable>();
    std::unique_ptr<LanguagePackFont> font;
};

void BM_PrepareFromCacheVersusBake(benchmark::State& state)
{
    CacheSetup setup;
    InterleavedRatio ratio;
    bool ok = true;
    ratio.Run(
        state,
        [&]
        {
            ok = setup.font->Prepare(*setup.used) && ok;
            setup.font->ReleaseFont();
        },
        [&]
        {
            ResourceFont baked("DejaVuSansBaked");
            ok = BakeFont(baked, setup.trueType.data(), static_cast<u32>(setup.trueType.size()),
                          setup.used.get()) &&
                 ok;
        });
    if (!ok)
        state.SkipWithError("a preparation or a bake failed");
}
BENCHMARK(BM_PrepareFromCacheVersusBake)->Unit(benchmark::kMillisecond)->Iterations(10);
} // namespace

BENCHMARK_MAIN();
