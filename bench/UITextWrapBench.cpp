// Wrapping a text box's text into lines, against the least work any wrap
// must do: measuring every character once with the font, in the same run,
// on the program's renderer (a font measures only glyphs whose pages are
// textures), headless.
//
// Ours sets the whole text with the text setter and waits until the render
// thread has broken it into lines and measured the lines; the baseline sums
// the advances of the same characters through the font, one call each, and
// counts the lines they would fill. "speedup" = baseline / ours, so its
// inverse is what the wrap costs per character over a bare measure; it stays
// the same from 10,000 to 100,000 characters when the wrap is linear (ours_ns
// grows tenfold), where a wrap that measures the word so far at every
// character grows a hundredfold.
//
// Texts: 0, one word of characters the font lacks (each shown as the
// replacement glyph), much wider than the box, as a script's
// string.rep("\128", n) gives; 1, words of four letters and a space.
#include "BenchRenderer.h"
#include "BenchTextBox.h"
#include "rendercore/RenderTaskStream.h"
#include "resources/fonts/ResourceFont.h"
#include "support/FixedAdvanceFont.h"
#include "ui/elements/UITextBase.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace
{
constexpr u32 kFontSize = 10;
constexpr float kBoxWidth = 200.0f;

// Fixed advances of 6 and the replacement glyph, on one page.
std::unique_ptr<ResourceFont> MakeWrapFont()
{
    FixedAdvanceFontShape shape;
    shape.name = "WrapBenchFont";
    shape.baseSize = kFontSize;
    shape.advance = 6.0f;
    shape.edge = 5.0f;
    std::unique_ptr<ResourceFont> font = MakeFixedAdvanceFont(shape);
    FontGlyph replacement;
    replacement.CharCode = ResourceFont::kReplacementCharacter;
    replacement.Advance = 8.0f;
    replacement.TexRight = 7.0f;
    replacement.TexBottom = 10.0f;
    font->GetGlyphs().Add(replacement);
    return font;
}

std::u16string WrapText(u32 characters, bool words)
{
    std::u16string text;
    text.reserve(characters);
    for (u32 i = 0; i < characters; ++i)
        text.push_back(words ? (i % 5 == 4 ? u' ' : u'a') : u'\u00E9');
    return text;
}

void BM_TextBoxWrap(benchmark::State& state)
{
    BenchRenderer renderer;
    std::string error;
    if (!renderer.Start("vx-text-wrap-bench", 64, 36, error))
    {
        state.SkipWithError(error.c_str());
        return;
    }
    {
        std::unique_ptr<ResourceFont> font = MakeWrapFont();
        auto box = std::make_unique<BenchTextBox>("wrapbench", kFontSize);
        box->SetSize(kBoxWidth, 100.0f);
        box->PostFont(font.get());
        RenderTaskStream::FlushTasks(true);
        const std::u16string text = WrapText(static_cast<u32>(state.range(0)), state.range(1) != 0);
        const unichar* wide = reinterpret_cast<const unichar*>(text.c_str());
        u32 baselineLines = 0;
        InterleavedRatio ratio;
        ratio.Run(
            state,
            [&]
            {
                box->SetTextUnicharPtr(wide);
                RenderTaskStream::FlushTasks(true);
            },
            [&]
            {
                float line = 0.0f;
                baselineLines = 1;
                for (const unichar* at = wide; *at != 0; ++at)
                {
                    Vector size;
                    font->GetTextSizeW(at, kFontSize, size, 0, 1, true);
                    line += size.x;
                    if (line > kBoxWidth)
                    {
                        ++baselineLines;
                        line = size.x;
                    }
                }
                benchmark::DoNotOptimize(baselineLines);
            });
        state.counters["lines"] = static_cast<double>(box->HackGetLinesCount());
        state.counters["baseline_lines"] = baselineLines;
        box.reset();
        RenderTaskStream::FlushTasks(true);
        font.reset();
    }
    renderer.Stop();
}
// {characters, 0: one word of missing characters, 1: four-letter words}.
BENCHMARK(BM_TextBoxWrap)
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->Args({10000, 1})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
