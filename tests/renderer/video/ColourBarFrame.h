#pragma once
// A decoded video frame computed here: eight colour bars (white, yellow,
// cyan, green, magenta, red, blue, black) left to right over the top three
// quarters and in reverse order over the bottom quarter, so that a frame
// turned upside down or mirrored shows. The planes hold studio-range BT.601
// Y'CbCr (luma 16..235, differences 16..240 around 128), chroma half size
// both ways, laid out as a decoder may hand them over: rows packed, rows
// with padding after them, or rows running upwards in memory (negative
// strides).
#include "platform/Types.h"

#include <array>
#include <cmath>
#include <vector>

namespace videotest
{
class ColourBarFrame
{
public:
    static constexpr u32 kWidth = 64;
    static constexpr u32 kHeight = 48;
    static constexpr u32 kBars = 8;
    static constexpr u32 kBarWidth = kWidth / kBars;
    // The first row of the bottom quarter.
    static constexpr u32 kReversedFromRow = kHeight * 3 / 4;

    enum class Layout
    {
        Packed,
        Padded,
        BottomUp,
    };

    // The bars' encoded R'G'B' bytes.
    static std::array<u8, 3> BarColour(u32 bar)
    {
        static constexpr u8 kColours[kBars][3] = {{255, 255, 255}, {255, 255, 0}, {0, 255, 255}, {0, 255, 0},
                                                  {255, 0, 255},   {255, 0, 0},   {0, 0, 255},   {0, 0, 0}};
        return {kColours[bar][0], kColours[bar][1], kColours[bar][2]};
    }

    // The bar at frame pixel (x, y).
    static u32 BarAt(u32 x, u32 y)
    {
        const u32 bar = x / kBarWidth;
        return y < kReversedFromRow ? bar : kBars - 1 - bar;
    }

    explicit ColourBarFrame(Layout layout)
    {
        Fill(m_y, m_yRows, m_yStride, kWidth, kHeight, layout, 1, &Luma);
        Fill(m_u, m_uRows, m_chromaStride, kWidth / 2, kHeight / 2, layout, 2, &BlueDifference);
        i32 stride = 0;
        Fill(m_v, m_vRows, stride, kWidth / 2, kHeight / 2, layout, 2, &RedDifference);
    }

    const u8* Y() const { return m_yRows; }
    const u8* U() const { return m_uRows; }
    const u8* V() const { return m_vRows; }
    i32 YStride() const { return m_yStride; }
    i32 ChromaStride() const { return m_chromaStride; }

private:
    static float Channel(u8 value) { return static_cast<float>(value) / 255.0f; }
    static float LumaOf(const std::array<u8, 3>& c)
    {
        return 0.299f * Channel(c[0]) + 0.587f * Channel(c[1]) + 0.114f * Channel(c[2]);
    }
    static u8 Byte(float value) { return static_cast<u8>(std::lround(value)); }
    static u8 Luma(const std::array<u8, 3>& c) { return Byte(16.0f + 219.0f * LumaOf(c)); }
    static u8 BlueDifference(const std::array<u8, 3>& c)
    {
        return Byte(128.0f + 224.0f * (Channel(c[2]) - LumaOf(c)) / 1.772f);
    }
    static u8 RedDifference(const std::array<u8, 3>& c)
    {
        return Byte(128.0f + 224.0f * (Channel(c[0]) - LumaOf(c)) / 1.402f);
    }

    // One plane of `width` x `height` whose texel (x, y) covers frame
    // pixels from (x, y) * `step`.
    static void Fill(std::vector<u8>& storage, const u8*& rows, i32& stride, u32 width, u32 height,
                     Layout layout, u32 step, u8 (*value)(const std::array<u8, 3>&))
    {
        const u32 pitch = layout == Layout::Packed ? width : width + 13;
        storage.assign(static_cast<size_t>(pitch) * height, 0xEE);
        for (u32 y = 0; y < height; ++y)
        {
            const u32 memoryRow = layout == Layout::BottomUp ? height - 1 - y : y;
            for (u32 x = 0; x < width; ++x)
                storage[static_cast<size_t>(memoryRow) * pitch + x] =
                    value(BarColour(BarAt(x * step, y * step)));
        }
        if (layout == Layout::BottomUp)
        {
            rows = storage.data() + static_cast<size_t>(height - 1) * pitch;
            stride = -static_cast<i32>(pitch);
        }
        else
        {
            rows = storage.data();
            stride = static_cast<i32>(pitch);
        }
    }

    std::vector<u8> m_y;
    std::vector<u8> m_u;
    std::vector<u8> m_v;
    const u8* m_yRows = nullptr;
    const u8* m_uRows = nullptr;
    const u8* m_vRows = nullptr;
    i32 m_yStride = 0;
    i32 m_chromaStride = 0;
};
} // namespace videotest
