// Text elements: measuring texts on the game side with the resolved font at
// the requested size, corrected by the font's text scale.
#include "core/text/CodePage.h"
#include "localization/StringManager.h"
#include "resources/fonts/ResourceFont.h"
#include "ui/elements/UITextBase.h"
#include "ui/elements/UITextPayload.h"

#include <cstring>

namespace
{
// A zero scale on an axis gives zero there instead of a division by zero.
Vector DivideByScale(const Vector& size, const Vector& scale)
{
    return Vector(scale.x != 0.0f ? size.x / scale.x : 0.0f, scale.y != 0.0f ? size.y / scale.y : 0.0f, 0.0f,
                  0.0f);
}
} // namespace

// Returns the font's size before any text scale; each caller applies that itself. No font or a
// null text gives zero, and a long text is measured only up to kMaxMeasuredTextUnits.
Vector UITextBase::MeasureWide(const unichar* text) const
{
    Vector size(0.0f, 0.0f, 0.0f, 0.0f);
    if (!m_font || !text)
        return size;
    const size_t units = Utf16PrefixWithinUnits(text, Utf16Length(text), kMaxMeasuredTextUnits);
    const std::u16string bounded(text, units);
    m_font->GetTextSizeW(bounded.c_str(), m_fontSize, size, m_characterSpacing, -1, false);
    return size;
}

void UIText::GetTextSize(const char* text, Vector& out) const
{
    const std::u16string wide = DecodeUtf8Within(text, kMaxMeasuredTextUnits);
    out = DivideByScale(MeasureWide(wide.c_str()), GetTextScale());
}

// Runs the full measurement and drops the height; a caller that needs both saves work with
// GetTextSize.
float UIText::GetTextWidth(const char* text) const
{
    Vector size;
    GetTextSize(text, size);
    return size.x;
}

float UIText::GetTextHeight(const char* text) const
{
    Vector size;
    GetTextSize(text, size);
    return size.y;
}

void UIText::GetWideTextSize(const unichar* text, Vector& out) const
{
    out = DivideByScale(MeasureWide(text), GetTextScale());
}

// Placeholders are measured unreplaced, and a key without a text measures as an empty string. The
// text scale multiplies here, while GetTextSize divides by it: a measured 100 at scale 2 gives 200
// here and 50 there.
void UIText::GetLocalizedTextSize(const char* key, Vector& out) const
{
    const std::u16string text = ResolveKeyText(key, false);
    const Vector size = MeasureWide(text.c_str());
    const Vector& scale = GetTextScale();
    out = Vector(size.x * scale.x, size.y * scale.y, 0.0f, 0.0f);
}

float UIText::GetLocalizedTextWidth(const char* key) const
{
    Vector size;
    GetLocalizedTextSize(key, size);
    return size.x;
}

float UIText::GetLocalizedTextHeight(const char* key) const
{
    Vector size;
    GetLocalizedTextSize(key, size);
    return size.y;
}
