// INTERIM (screen): replaced by the screen's main side.
#include "ui/UIScreen.h"

#include "ui/UIReferenceSize.h"

namespace
{
float g_gamepadDotMultPower = 2.0f;
Vector g_physicalResolution{0.0f, 0.0f, 0.0f, 0.0f};
} // namespace

UIScreen::UIScreen()
{
    SetLuaClassName("UIScreen");
    RenderState().flags |= UIFLAG_TRANSPARENT;
}

UIScreen::~UIScreen() = default;

void UIScreen::OnRelease()
{
    m_trackingRecords.Clear();
    UIElement::OnRelease();
}

Vector UIScreen::GetFocusSearchOrigin() const
{
    return Vector(0.5f, 0.5f, 0.5f, 0.5f);
}

bool UIScreen::OnPointerDown(const Vector&, u32, i32)
{
    return false;
}
bool UIScreen::OnPointerUp(const Vector&, u32, i32)
{
    return false;
}
bool UIScreen::OnPointerMove(const Vector&, u32, i32)
{
    return false;
}
void UIScreen::SimulateClick(UIElement*) {}
bool UIScreen::OnChar(u32)
{
    return false;
}
void UIScreen::RefreshModalState() {}

void UIScreen::AddToUpdateList(UIElement* element)
{
    m_updateList.Add(SafePointer<UIElement>(element));
}

void UIScreen::RemoveFromUpdateList(UIElement* element)
{
    m_updateList.RemoveAll(SafePointer<UIElement>(element));
}

void UIScreen::UpdateElements()
{
    m_updateList.RemoveAll(SafePointer<UIElement>());
    for (i32 i = 0; i < m_updateList.Size(); ++i)
    {
        if (UIElement* element = m_updateList[i].Get())
            element->Update();
    }
}

i32 UIScreen::UpdatePointedElement(const Vector&)
{
    return 0;
}
i32 UIScreen::GetElementAt(const Vector&, bool*, float*) const
{
    return 0;
}
UIElement* UIScreen::GetElementAtScreenPosition(const Vector&) const
{
    return nullptr;
}
UIElement* UIScreen::FindNearestElement(const Vector&, float*, u32, u32) const
{
    return nullptr;
}
UIElement* UIScreen::FindElementInDirection(const Vector&, const Vector&, float, bool, u32, u32, bool,
                                            const DynarraySafe<SafePointer<UIElement>>*) const
{
    return nullptr;
}
bool UIScreen::GetElementCenter(i32, Vector& out) const
{
    out = Vector(0.0f, 0.0f, 0.0f, 0.0f);
    return false;
}
i32 UIScreen::FindHitAreaByElementId(i32) const
{
    return -1;
}
bool UIScreen::HitAreaContainsPoint(i32, const Vector&) const
{
    return false;
}
void UIScreen::SetGamepadDotMultPower(float power)
{
    g_gamepadDotMultPower = power;
}
float UIScreen::GetGamepadDotMultPower()
{
    return g_gamepadDotMultPower;
}
void UIScreen::_BeginHitAreaGathering() {}
void UIScreen::_EndHitAreaGathering() {}
void UIScreen::_ResetRenderHitAreas() {}
void UIScreen::_AddHitArea(const Vector (&)[4], i32, u32) {}

void UIScreen::SubmitFrame(u32, u32, Time, Time, const Vector&) {}
bool UIScreen::ComputeProjection(u32, u32, Matrix&, Matrix&, Matrix&, Matrix&, float&, float&, float&,
                                 float&) const
{
    return false;
}
void UIScreen::ScreenToCanvas(const Vector& position, u32, u32, Vector& out) const
{
    out = position;
}
void UIScreen::CanvasToScreen(const Vector& point, u32, u32, Vector& out) const
{
    out = point;
}
bool UIScreen::WorldToCanvas(const Vector&, u32, u32, const Matrix&, const Matrix&, Vector&) const
{
    return false;
}
float UIScreen::GetUIScreenWidth()
{
    return UIReferenceSize::Width;
}
float UIScreen::GetUIScreenHeight()
{
    return UIReferenceSize::Height;
}
void UIScreen::SetPhysicalScreenResolution(i32 width, i32 height, bool, bool)
{
    g_physicalResolution = Vector(static_cast<float>(width), static_cast<float>(height), 0.0f, 0.0f);
}
const Vector& UIScreen::GetPhysicalScreenResolution()
{
    return g_physicalResolution;
}
void UIScreen::RefreshAllTexts() {}
void UIScreen::ReloadAllTextFonts() {}

void UIScreen::EnableEntityTracking(UIElement*, UITrackedEntity*, i32, const Vector&, float) {}
void UIScreen::DisableEntityTracking(UIElement*) {}
void UIScreen::GetEntityTrackingOffset(UIElement*, Vector&) const {}
void UIScreen::UpdateEntityTracking(const Matrix&, const Matrix&) {}
