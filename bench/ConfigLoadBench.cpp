// Loading the project configuration from its XML source against loading it
// from its binary file, both from memory, so only the parse and apply differ.
#include "reflection/config/ProjectConfig.h"
#include "reflection/xml/XMLObjectText.h"

#include <benchmark/benchmark.h>

namespace
{
// A project configuration with the lists a shipped project fills.
void Fill(ProjectConfig& config)
{
    config.SetPropertyFromString("Default scene", "Shelter");
    // Five font entries that differ only in language; with the four names below added to two lists
    // each, a load has thirteen list elements to build.
    for (const char* language : {"Polish", "English", "German", "French", "Russian"})
    {
        FontReplacement font;
        font.m_language.Set(language);
        font.SetOriginal("Okuda.ttf");
        font.m_replacement.Set("Replacement.ttf");
        config.m_fontReplacements.Add(font);
    }
    for (const char* name : {"Winter", "Summer", "Night", "Ruins"})
    {
        config.m_sceneVariations.Add(NameString(name));
        config.m_uiPropertyNames.Add(NameString(name));
    }
}

// Both encodings come from one filled object, so the two benchmarks load the same settings.
struct Sources
{
    Sources()
    {
        ProjectConfig config;
        Fill(config);
        XMLSerializeToText(config, xml);
        config.SolidSerializeToImage(binary, 0);
    }
    Dynarray<char> xml;
    Dynarray<u8> binary;
};

const Sources& GetSources()
{
    // Built on the first call and shared afterwards. Each benchmark calls this before its loop, so
    // filling and serialising stay out of the timings.
    static const Sources s_sources;
    return s_sources;
}

void BM_ProjectConfigFromXML(benchmark::State& state)
{
    const Sources& sources = GetSources();
    for (auto _ : state)
    {
        // A fresh object per iteration keeps one load's lists from reaching the next. Its
        // construction and destruction are timed, here and in the binary benchmark alike.
        ProjectConfig config;
        benchmark::DoNotOptimize(XMLDeserializeFromText(config, sources.xml.Data, "bench"));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * sources.xml.CurrentSize);
}
BENCHMARK(BM_ProjectConfigFromXML);

void BM_ProjectConfigFromBinary(benchmark::State& state)
{
    const Sources& sources = GetSources();
    for (auto _ : state)
    {
        ProjectConfig config;
        benchmark::DoNotOptimize(config.SolidDeserializeFromImage(
            sources.binary.Data, static_cast<u32>(sources.binary.CurrentSize), 0));
    }
    // Bytes are counted in this format's own size, so compare the two benchmarks by time per
    // iteration, not by bytes per second.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * sources.binary.CurrentSize);
}
BENCHMARK(BM_ProjectConfigFromBinary);
} // namespace

BENCHMARK_MAIN();
