// Texts drawn through the renderer's headless device with the English
// pack's DejaVu Sans: a wrapped text box with a colour tag, a shadow and an
// outline over a grey panel, and a line faded in per character up to half
// way. Pixels are classified by colour in the places the layout computes.
#include "localization/fonts/FontBaker.h"
#include "text/UsedCharacterTable.h"
#include "ui/elements/UITextFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

using uitext::Payload;
using uitext::TestTextBox;
using uitext::UITextTest;

namespace
{
constexpr u32 kSize = 32;

// Counts the pixels of a rectangle that `match` accepts, and their mean y.
template <typename Match>
u32 CountPixels(const testsupport::RgbaImage& picture, i32 x0, i32 y0, i32 x1, i32 y1, Match match,
                float* meanY = nullptr)
{
    u32 count = 0;
    double sumY = 0.0;
    for (i32 y = std::max(y0, 0); y < std::min(y1, 360); ++y)
        for (i32 x = std::max(x0, 0); x < std::min(x1, 640); ++x)
        {
            const u8* p = picture.At(static_cast<u32>(x), static_cast<u32>(y));
            if (match(p[0], p[1], p[2]))
            {
                ++count;
                sumY += y;
            }
        }
    if (meanY != nullptr)
        *meanY = count > 0 ? static_cast<float>(sumY / count) : -1.0f;
    return count;
}

bool Red(u8 r, u8 g, u8 b)
{
    return r > 180 && g < 90 && b < 90;
}
bool White(u8 r, u8 g, u8 b)
{
    return r > 200 && g > 200 && b > 200;
}
bool Blue(u8 r, u8 g, u8 b)
{
    return b > 150 && r < 90 && g < 90;
}
bool Dark(u8 r, u8 g, u8 b)
{
    return r < 40 && g < 40 && b < 40;
}

class UITextReadBackTest : public UITextTest
{
protected:
    void SetUp() override
    {
        UITextTest::SetUp();
        if (IsSkipped())
            return;
        std::ifstream file(VX_DEJAVU_SANS, std::ios::binary);
        const std::vector<u8> trueType((std::istreambuf_iterator<char>(file)),
                                       std::istreambuf_iterator<char>());
        ASSERT_FALSE(trueType.empty());
        // The printable ASCII only: the whole font takes long to bake.
        UsedCharacterTable used;
        std::memset(used.Words, 0, sizeof(used.Words));
        for (u32 c = 0x20; c < 0x7F; ++c)
            used.Mark(c);
        m_dejaVu = std::make_unique<ResourceFont>("DejaVuSans");
        ASSERT_TRUE(BakeFont(*m_dejaVu, trueType.data(), static_cast<u32>(trueType.size()), &used));
        m_dejaVu->CreateTextures(true);
    }
    void TearDown() override
    {
        RenderTaskStream::FlushTasks(true);
        m_texts.clear();
        RenderTaskStream::FlushTasks(true);
        m_dejaVu.reset();
        UITextTest::TearDown();
    }

    TestTextBox& MakeDejaVuBox(UIElement& parent, float x, float y, float width)
    {
        auto* box = new TestTextBox(nullptr, "dejavusans", kSize, true, true);
        m_texts.emplace_back(box);
        parent.AddChild(box);
        box->SetPosition(x, y);
        box->SetSize(width, 200.0f);
        box->SetColorMode(UICOLOR_STATIC);
        box->PostFont(m_dejaVu.get());
        return *box;
    }

    float Advance(char16_t c)
    {
        const char16_t text[2] = {c, 0};
        Vector size;
        m_dejaVu->GetTextSizeW(text, kSize, size, 0, -1, true);
        return size.x;
    }

    std::unique_ptr<ResourceFont> m_dejaVu;
};
} // namespace

TEST_F(UITextReadBackTest, WrappedTaggedShadowedAndOutlinedBox)
{
    UIScreen screen;
    Add(screen, 1, 0, 0, 640, 360, Vector(0.5f, 0.5f, 0.5f, 1.0f));
    const float m = Advance(u'M');
    ASSERT_GT(m, 10.0f);
    // Two words fit, the third wraps; the colour tag holds across the
    // space and ends before the third word.
    const float width = 9.5f * m;
    TestTextBox& box = MakeDejaVuBox(screen, 20.0f, 20.0f, width);
    box.Post(&UITextBase::_OnRenderCommand, 47, Payload().Add(Vector(3, 3, 0, 0)));
    box.Post(&UITextBase::_OnRenderCommand, 48, Payload().Add(Vector(0, 0, 0, 1)));
    box.Post(&UITextBase::_OnRenderCommand, 49, Payload().Add(Vector(0, 0, 1, 1)).Add(i32{1}));
    uitext::SetBoxText(box, u"|#color=FF0000|MMMM MMMM|#defaultcolor| MMMM");
    ASSERT_EQ(Lines(box).size(), 2u);

    testsupport::RgbaImage picture(640, 360);
    DrawScreen(screen, uiwalk::CanvasOnDisplay(640, 360), &picture);
    const i32 left = 10;
    const i32 right = 30 + static_cast<i32>(width);
    float redY = 0.0f;
    float whiteY = 0.0f;
    const u32 red = CountPixels(picture, left, 0, right, 200, Red, &redY);
    const u32 white = CountPixels(picture, left, 0, right, 200, White, &whiteY);
    EXPECT_GT(red, 300u);
    EXPECT_GT(white, 150u);
    // The red words on the first line, the white one below.
    EXPECT_LT(redY + 0.5f * m, whiteY);
    // The third word only: no red right of its end on the second line.
    EXPECT_EQ(CountPixels(picture, left + static_cast<i32>(5 * m), static_cast<i32>(whiteY) - 5, right,
                          static_cast<i32>(whiteY) + 5, White),
              0u);
    // The outline and the shadow over the grey panel.
    EXPECT_GT(CountPixels(picture, left, 0, right, 200, Blue), 50u);
    EXPECT_GT(CountPixels(picture, left, 0, right, 200, Dark), 100u);
    // Nothing outside the box's lines.
    EXPECT_EQ(CountPixels(picture, 0, 200, 640, 360, Red) + CountPixels(picture, 0, 200, 640, 360, White),
              0u);
}

TEST_F(UITextReadBackTest, PerCharacterBlendInHalfWay)
{
    UIScreen screen;
    const float m = Advance(u'M');
    TestTextBox& box = MakeDejaVuBox(screen, 20.0f, 100.0f, 600.0f);
    uitext::SetBoxText(box, u"MMMMMMMMMM");
    // A blend-in over ten characters with an edge two wide, at half time:
    // c = 2, offset = -1 + 1 + (10 + 2) * 0.5 * 0.5 = 3; characters 0-4
    // full, 5 at half, 6 and later not drawn.
    OnRenderSide([&] { box._SetCharFade(-0.5f, 3.0f); });

    testsupport::RgbaImage picture(640, 360);
    DrawScreen(screen, uiwalk::CanvasOnDisplay(640, 360), &picture);
    const auto lit = [](u8 r, u8 g, u8 b) { return r > 60 || g > 60 || b > 60; };
    const auto full = [](u8 r, u8 g, u8 b) { return r > 220 && g > 220 && b > 220; };
    const i32 x = 20;
    EXPECT_GT(CountPixels(picture, x, 80, x + static_cast<i32>(5 * m) - 2, 160, full), 200u);
    // The sixth character is drawn, but at half strength.
    const i32 sixth = x + static_cast<i32>(5 * m) + 2;
    EXPECT_GT(CountPixels(picture, sixth, 80, sixth + static_cast<i32>(m) - 4, 160, lit), 20u);
    EXPECT_EQ(CountPixels(picture, sixth, 80, sixth + static_cast<i32>(m) - 4, 160, full), 0u);
    EXPECT_EQ(CountPixels(picture, x + static_cast<i32>(6 * m) + 2, 80, 640, 160, lit), 0u);
}
